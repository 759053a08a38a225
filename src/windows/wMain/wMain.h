#pragma once
// The main window: the user side bar, the calendar of the shown user and the
// activities panel side by side between two splitter bars, the status bar
// along the bottom. Its first showing is the program's start-up (settings,
// geometry, database, login, layout by rights, loading); its close writes
// the settings back. The login window, the editors, the users window and the
// shell's toolbar are reached through the hooks of Services, which their own
// code installs; an unset hook leaves that part out.
#include "calendar/control/CalendarView.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "foundation/SingleWindow.h"
#include "platform/Events.h"
#include "platform/Placement.h"
#include "platform/StatusBarKit.h"
#include "stores/ATTIVITA.h"
#include "stores/EVENTI.h"
#include "stores/UTENTI.h"
#include "windows/wEventi/wEventiHost.h"
#include "windows/wLogin/wLogin.h"
#include "windows/wMain/ListBar.h"
#include "windows/wMain/ShellHost.h"
#include "windows/wMain/TaskBar.h"
#include "windows/wMain/wMainTexts.h"
#include "windows/wSetting/wSetting.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

class imSplitter;
class QToolBar;

// One delayed call of a method: armed once, it runs after its delay unless
// cancelled; arming while it is pending keeps the earlier deadline, which is
// what a row of separate pending calls amounts to when the first to run
// cancels the rest.
class DelayedCall {
public:
    explicit DelayedCall(int ms, std::function<void()> action);
    void Arm();
    void Cancel();
    bool Pending() const { return held_ ? heldPending_ : timer_.isActive(); }
    int Delay() const { return timer_.interval(); }
    // Runs the pending call now, as its timer would (tests).
    void Fire();
    // From now on the call runs only through Fire(), never on its timer, so
    // a test's slow steps cannot let the delay run out under it (tests).
    void Hold();

private:
    QTimer timer_;
    std::function<void()> action_;
    bool held_ = false;
    bool heldPending_ = false;
};

class wMain : public QMainWindow, public wMainTexts {
public:
    // The open main window, created when none is open.
    static wMain* Get();
    // The open one, or null.
    static wMain* Existing();
    ~wMain() override;

    // What other windows give the main window. Each may be unset.
    struct Hooks {
        // The login of the start-up: the remembered login handed over, the
        // silent login tried, the login window shown modally when needed.
        // False when nobody logged in (the login has asked for the quit).
        orv::Event<bool(wMain&)> RunLogin;
        // The shell's native toolbar, built for this window (may be null).
        orv::Event<QToolBar*(wMain&)> MakeMainToolbar;
        // The calendar shows another view or range: the toolbar's view switch follows.
        orv::Event<void(wMain&, int64_t viewType)> ViewShown;
        // The event editor: a new event, an existing one (both modal).
        orv::Event<void(CalendarEventPtr)> ShowNewEvent;
        orv::Event<void(CalendarEventPtr)> ShowModifyEvent;
        // The users window, modal, in its mode `stato` (1 adding a user, 2
        // managing one); in management the user to select first (-1: the
        // shown user); -1 when adding one.
        orv::Event<void(wMain&, int64_t stato, int64_t idToSelect)> ShowUsers;
        // The activity editor: a new activity, an activity by id (modal).
        orv::Event<void()> ShowNewActivity;
        orv::Event<void(const QString& id)> ShowModifyActivity;
        // The windows of the drawn bar and the shell (both through Shell()):
        // print (not modal), all calendars, login settings, the event search
        // (on TextSearched).
        orv::Event<void()> ShowPrint, ShowAllCalendars, ShowSettings, ShowQuickFind;
        // The customers (0) or suppliers (1) register, modal, centred.
        orv::Event<void(int64_t kind)> ShowCliFor;
        // The printed list of the customers (0) or suppliers (1), previewed.
        orv::Event<void(int64_t kind, bool withImages)> ShowListaCliFor;
    };
    static Hooks Services;

    // ---- controls ----
    orv::StatusBarKit* StBar = nullptr;
    ListBar* LST = nullptr;
    CalendarView* CalView = nullptr;
    TaskBar* tskBar = nullptr;
    imSplitter* imSplitTask = nullptr;
    imSplitter* imSplit = nullptr;
    QToolBar* MainToolbar = nullptr;  // null until the shell gives one
    QWidget* WinToolbar = nullptr;    // the shell's drawn bar, kept out of sight

    // ---- stored properties ----
    CalendarEventPtr lastDragEvent;
    QString lastEventID = QStringLiteral("0");
    // The text last confirmed in the toolbar's search field.
    QString TextSearched;
    bool IsDarkCehcked = false;

    // ---- start-up and shutdown ----
    void Event_Activate();
    void Event_Close();
    void Event_Maximize();
    void Event_Minimize();
    void Event_Restore();

    // ---- side bar ----
    // Every user, or those whose display name holds the text (bound; a "%",
    // "_" or "\" in it matches only itself).
    void CaricaUtenti(const std::optional<QString>& search = std::nullopt);
    void LST_ClickUser(int64_t row, int64_t id);
    void LST_ClickUserAdd();
    void LST_ClickUserMod(int64_t row, int64_t id);
    void LST_ClickUserDel(int64_t row, int64_t id);

    // ---- activities panel ----
    void tskBar_ClickTaskAdd();
    void tskBar_ClickTaskMod(int64_t row, int64_t id);
    void tskBar_ClickTaskDel(int64_t row, int64_t id);

    // ---- calendar ----
    void CalView_Open();
    void CalView_NewEvent(const orv::Date& start, const orv::Date& end);
    CalendarEventPtr CalView_EditEvent(const CalendarEventPtr& e);
    void CalView_DragEvent(const CalendarEventPtr& e);
    // Escape put the dragged event back: nothing of the drag stays stored.
    void CalView_DragCancelled(const CalendarEventPtr& e);
    // The release of a press on an event, after a drag too.
    void CalView_EventClicked(const CalendarEventPtr& e);
    void CaricaEventiDaDb(bool all);
    void UpdateEventInDB();
    // A dragged event's store still pending, done now: a command is about to
    // change the database file, and the move belongs to this one. Waits for a
    // held file as the store does; when the file stays held, the move stays
    // pending, shown where it was dropped, and this says why.
    [[nodiscard]] orv::Status StorePendingMove();
    // The delayed store of a dragged event (1,000 ms).
    DelayedCall& StoreCall() { return storeCall_; }
    // Whether a mouse button is down now; the platform's state unless set.
    orv::Event<bool()> MouseButtonDown;
    // How the window's frame is known: the window system's unless replaced.
    orv::FrameOf WindowFrame = orv::WindowSystemFrame;

    // ---- linked contact ----
    // The linked customer or supplier: ten texts; empty when the linked row is
    // gone; none for no event, no link or a failed read.
    std::optional<QStringList> GetValoriEvento(const QString& id);

    // ---- shared operations ----
    // The platform's copy: a file over `destination` (nothing to do when both
    // name one file), a folder into the folder `destination` under its own
    // name, the links in it as links.
    [[nodiscard]] static orv::Status CopyFileOrFolder(const std::filesystem::path& source,
                                                      const std::filesystem::path& destination);
    // The user's colour from the users store; after the error box of a failed
    // connection or read, the menus' highlight colour.
    orv::Color GetColorUser(int64_t id);
    void AggiornaCalendario();
    void GestioneUtenti(int64_t id);
    void CaricaAttivitaDaDb();

    // ---- drawn button bar and menus ----
    // The command of a drawn button's identifier; `selectViewButton` runs
    // after a view command (the bar's group selection).
    void WinToolbar_Action(const QString& id, const std::function<void()>& selectViewButton = {});
    void Event_EnableMenuItems();
    // The activities panel shown or hidden beside the calendar.
    void ToggleTaskPanel();
    void ShowTaskPanel(bool visible, int64_t calendarWidth);
    // The content area under the menu bar and toolbar, where the controls sit.
    QWidget* Content() const { return content_; }

    // True when the logged-in user is a super user.
    static bool IsSuperUser();
    // After a new login: side bar, panels, events and menus as the logged-in
    // user's rights want them.
    void ApplyUserRights();

    // What the login, settings and editor windows and the shell take from this window.
    LoginHost& LoginHostOf() { return *loginHost_; }
    SettingHost& SettingHostOf() { return *settingHost_; }
    wEventiHost& EditorHost() { return *editorHost_; }
    ShellHost& Shell() { return *shellHost_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The start-up places the window before its window manager has framed
    // it: once its frame is told, the window is kept on the screen by it.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    wMain();
    void CreateControls();
    void WireControls();
    void StBar_Open();
    // Start-up steps.
    void ApplyAppearance();
    void ApplyCalendarColours(bool dark);
    bool ReadSettings();
    void OpenDatabase();
    bool Login();
    // The logged-in user's name in the status bar and the delete guard on him.
    void ShowLoggedInUser();
    void LayoutByRights();
    void LoadUsersAndEvents();
    void AlignColumns();
    void CreateStoresAndToolbar();
    // The moved times of the dragged event into its row.
    [[nodiscard]] Result<int64_t> StoreMovedTimes(CalendarEvent& e);
    // The store of the last dragged event; `keepWhenHeld`: a file still held
    // keeps the move pending, and the failure is answered.
    [[nodiscard]] orv::Status storeDragged(bool keepWhenHeld);

    // What the editor, the login and settings windows and the shell see of this window.
    class EditorSide;
    class LoginSide;
    class SettingSide;
    class ShellSide;
    static std::unique_ptr<wEventiHost> MakeEditorHost(wMain& w);
    static std::unique_ptr<LoginHost> MakeLoginHost(wMain& w);
    static std::unique_ptr<SettingHost> MakeSettingHost(wMain& w);
    static std::unique_ptr<ShellHost> MakeShellHost(wMain& w);

    // The connection, the settings and the stores are this window's own.
    std::unique_ptr<::DB> DB;
    std::unique_ptr<UTENTI> oUtenti;
    std::unique_ptr<INI> iniFile;
    std::unique_ptr<EVENTI> oEventi;
    std::unique_ptr<ATTIVITA> oAttivita;

    QWidget* content_ = nullptr;
    std::unique_ptr<wEventiHost> editorHost_;
    std::unique_ptr<LoginHost> loginHost_;
    std::unique_ptr<SettingHost> settingHost_;
    std::unique_ptr<ShellHost> shellHost_;
    DelayedCall storeCall_;
    // A step of the current drag was stored while the button was still down.
    bool dragStored_ = false;
    // The start-up fills the side bar: its click on the first row loads nothing.
    bool fillingSideBar_ = false;
    bool activating_ = false, closeAsked_ = false, closed_ = false;
    // The one main window; a closed one deletes itself.
    static inline SingleWindow<wMain> instance_;
    friend class MainWindowTest;
};

// Makes wMain the application's main window (App::MainWindow) and puts the
// login, login settings, event editor, lookup and users windows behind its
// hooks and behind the application's login after a database change.
void InstallMainWindow();
