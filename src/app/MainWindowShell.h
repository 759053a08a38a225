#pragma once
// The shell on the program's main window: the menu and database commands
// act on the main window there is now, through what it gives the shell
// (wMain::Shell()), and each main window gets the native toolbar and the
// drawn bar at the end of its first activation.
#include "app/ShellCommands.h"
#include "windows/wMain/ShellHost.h"

#include <QPointer>

class QToolBar;
class wMain;

class MainWindowShell : public ShellHost {
public:
    // Binds the commands to the menus and installs the toolbar hook.
    MainWindowShell();
    ~MainWindowShell() override;
    MainWindowShell(const MainWindowShell&) = delete;
    MainWindowShell& operator=(const MainWindowShell&) = delete;

    ShellCommands& Commands() { return commands_; }
    // The main window the shell acts on now (null between two windows).
    wMain* Target() const;

    QWidget* Window() override;
    CalendarView* CalView() override;
    INI* iniFile() override;
    ::DB* DB() override;
    void CaricaUtenti(const QString& where) override;
    void ClickOnUser(int64_t row) override;
    void SelectRow(int64_t idUtente) override;
    void ReClickOnUser() override;
    void GestioneUtenti(int64_t idUtente) override;
    void CaricaEventiDaDb(bool all) override;
    orv::Status EliminaTotEventi() override;
    orv::Status StorePendingMove() override;
    void SetStatusText(const QString& text, int64_t part) override;
    void ApplyUserRights() override;
    TaskPanelGeometry TaskPanel() override;
    void ShowTaskPanel(bool visible, int64_t calendarWidth) override;
    void ShowNewEvent(const CalendarEventPtr& event) override;
    void ShowPrint() override;
    void ShowAllCalendars() override;
    void ShowQuickFind(const QString& text) override;
    void ShowSettings() override;
    void ShowCliFor(int64_t kind) override;
    void ShowListaCliFor(int64_t kind, bool withImages) override;

private:
    // The native toolbar and the hidden drawn bar of a main window.
    QToolBar* Install(wMain& w);
    ShellHost* host() const;
    // Each command goes to the main window there is now; none without one.
    template <class Call>
    void forward(Call call) {
        if (ShellHost* h = host()) call(*h);
    }

    QPointer<wMain> window_;
    ShellCommands commands_{*this};
};
