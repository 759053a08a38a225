/*
 * Implements ShellHost by pairing real objects with a text log. The accessors hand out pointers to
 * members, while the command overrides append their name and arguments to calls, so a test can
 * compare both the calls and their order. EliminaTotEventi also deletes rows through db, and
 * StorePendingMove keeps a separate count. Tests steer the answers through public fields such as
 * pendingMove, panel and now, and step in through two optional hooks.
 */
#pragma once
// A main window for the shell's tests: a real calendar, settings holder and
// database object, and a record of every other call the shell makes.
#include "calendar/control/CalendarView.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "windows/wMain/ShellHost.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>

// Shares the global namespace with QString so that GoogleTest finds it by argument lookup and
// prints readable text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FakeHost : public ShellHost {
public:
    FakeHost() {
        window.resize(1050, 700);
        calendar.resize(540, 600);
        ini.nameFileIni = "Orvalen.ini";
        ini.nameDb = "Data.orvalendb";
        // The settings get the same window and database that Window() and DB() return, so shell
        // and settings act on one set of objects.
        ini.Window = &window;
        ini.DB = &db;
    }
    QWidget* Window() override { return &window; }
    CalendarView* CalView() override { return &calendar; }
    INI* iniFile() override { return &ini; }
    ::DB* DB() override { return &db; }
    void CaricaUtenti(const QString& where) override { calls << "CaricaUtenti(" + where + ")"; }
    void ClickOnUser(int64_t row) override { calls << QString("ClickOnUser(%1)").arg(row); }
    void SelectRow(int64_t id) override { calls << QString("SelectRow(%1)").arg(id); }
    void ReClickOnUser() override { calls << "ReClickOnUser"; }
    void GestioneUtenti(int64_t id) override {
        calls << QString("GestioneUtenti(%1)").arg(id);
        if (onUsersWindow) onUsersWindow();
    }
    // A bool is formatted as a number, so true is logged as "CaricaEventiDaDb(1)".
    void CaricaEventiDaDb(bool all) override { calls << QString("CaricaEventiDaDb(%1)").arg(all); }
    // As the events store deletes: in a write scope of the shared connection.
    orv::Status EliminaTotEventi() override {
        calls << "EliminaTotEventi";
        // Runs before the write scope opens, so a test can change the database's state and see how
        // the deletion copes.
        if (beforeClear) beforeClear();
        orv::ConnectionScope scope(&db, orv::ConnectionScope::Write);
        if (!scope) return scope.Opened();
        if (orv::Status done = db.ExecuteSQL("DELETE FROM EV01_EVENTI"); !done) return done;
        return scope.Commit();
    }
    // As the main window answers: stored, or why not (a held file).
    orv::Status StorePendingMove() override {
        // Counted rather than logged, so tests that compare calls are not affected by it.
        ++pendingMoveStores;
        return pendingMove;
    }
    void SetStatusText(const QString& text, int64_t part) override {
        calls << QString("SetStatusText(%1, %2)").arg(text).arg(part);
    }
    void ApplyUserRights() override { calls << "ApplyUserRights"; }
    TaskPanelGeometry TaskPanel() override { return panel; }
    void ShowTaskPanel(bool visible, int64_t width) override {
        calls << QString("ShowTaskPanel(%1, %2)").arg(visible).arg(width);
        // The next TaskPanel() reports this width; visible is only logged.
        panel.calendarWidth = width;
    }
    void ShowNewEvent(const CalendarEventPtr& ev) override {
        calls << "ShowNewEvent";
        newEvent = ev;
    }
    void ShowPrint() override { calls << "ShowPrint"; }
    void ShowAllCalendars() override { calls << "ShowAllCalendars"; }
    void ShowQuickFind(const QString& text) override { calls << "ShowQuickFind(" + text + ")"; }
    void ShowSettings() override { calls << "ShowSettings"; }
    void ShowCliFor(int64_t kind) override { calls << QString("ShowCliFor(%1)").arg(kind); }
    void ShowListaCliFor(int64_t kind, bool images) override {
        calls << QString("ShowListaCliFor(%1, %2)").arg(kind).arg(images);
    }
    orv::Date Now() override { return now; }

    QWidget window;
    CalendarView calendar;
    INI ini;
    ::DB db;
    TaskPanelGeometry panel{1050, 255, 795, 5, 250};
    // A fixed time, 14 March 2024 at 14:37:12, keeps results independent of the day the tests run.
    orv::Date now{2024, 3, 14, 14, 37, 12};
    CalendarEventPtr newEvent;
    orv::Status pendingMove;
    int pendingMoveStores = 0;
    std::function<void()> onUsersWindow;
    std::function<void()> beforeClear;
    QStringList calls;
};
