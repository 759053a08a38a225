#pragma once
// The application object: the start-up stages, the two user records, the
// folders, the version data, the shared message constants and the menu
// handlers bound by item name.
#include "foundation/CurrentUser.h"
#include "platform/Events.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMenu;
class QWidget;
class STARTUP;
namespace orv {
class NSMenu;
class Speech;
}  // namespace orv

// The application shell's menu commands, in the order they are bound.
// clang-format off
#define ORVALEN_SHELL_COMMANDS(X)                                                                              \
    X(mnuHomePage) X(mnuEmail) X(mnuEnglish) X(mnuEspanol) X(mnuItaliano) X(mnuClienti) X(mnuStampaClienti)     \
    X(mnuStampaClientiImg) X(mnuFornitori) X(mnuStampaFornitori) X(mnuStampaFornitoriImg) X(mnuUsersCurr)       \
    X(mnuUsersAll) X(mnuDbBackup) X(mnuDbPath) X(mnuDbRestore) X(mnuDbClear)
// clang-format on

class App {
public:
    // Version data.
    static constexpr int MajorVersion = 2, MinorVersion = 1, BugVersion = 3, NonReleaseVersion = 2130;
    static constexpr int StageCode = 3;  // final release
    static QString Version() { return QStringLiteral("2.1.3"); }
    static QString LongVersion();
    static QString PackageInfo() { return QStringLiteral("Orvalen"); }
    // The product's web page.
    static QString HomePage() { return QStringLiteral("https://www.orvalen.org/"); }

    // The logged-in user and the user whose calendar is shown. For a user who
    // is not a super user both hold the one same record (ShareSelUser).
    static std::shared_ptr<CurrentUser> cCurrUser;
    static std::shared_ptr<CurrentUser> cSelUser;
    static std::unique_ptr<STARTUP> cStart;
    static std::unique_ptr<orv::NSMenu> cTheMenu;
    // The program's speech, made at its first use: a reading outlives the
    // window that started it.
    static orv::Speech& Speech();
    static std::unique_ptr<orv::Speech> cSpeech;
    static inline bool UseGDIPlus = false;  // drawing flag, switched on around off-screen pixel reads

    // Shared message constants.
    static QString kAttenzione();
    static QString kImposSave();
    static QString kImposDel();
    static QString kAppWillBeClosed();
    static QString kSeiSicuro();
    // The unsaved-changes question of the register and of the event editor.
    static QString kDatiModificati();
    static QString kInsCampiObbligatori();
    // A date field's text that stands for no day: %1 the field's label, %2
    // the text, %3 the form to type.
    static QString kDataNonValida();
    static QString kImposSend();
    static QString kOperazioneNonRiuscita();
    static QString kOperazioneRiuscita();
    static QString kEmailSentCorrectly();
    static QString kReOpen();
    static QString kYes();
    static QString kCannotOpen();

    // 1-based position of the last `find` in `text`, 0 when absent.
    static int64_t InStrRev(const QString& text, const QString& find);

    // The start-up stages, in order; _Main runs them and the event loop.
    static int _Main();
    static void _EarlyStartup();
    static void _InitFileTypes();
    static void _NewAppInstance();
    // Whether the program's debugging lines (qDebug) reach the terminal: in a
    // release build they do not, unless QT_LOGGING_RULES asks for them
    // ("default.debug=true").
    static void _SetDebugOutput(bool shown);
    static void _ApplicationAddMenuHandlers();
    static void _LateStartup();

    // Application events.
    static void Open();
    static void Close() {}
    static void AppearanceChanged() {}

    // Menu handlers by item name; a handler answers True when it handled the
    // choice.
    using MenuHandler = std::function<bool(int index)>;
    static void AddMenuHandler(const QString& name, MenuHandler handler);
    static bool HandleMenu(const QString& name, int index = 0);
    static bool HasMenuHandler(const QString& name);
    static bool _FileReopen_Action(int index);
    static bool _mnuAbout_Action();
    // The shell's commands put their work in Shell; until then a choice is
    // handled by doing nothing.
#define ORVALEN_DECLARE_COMMAND(name) static bool _##name##_Action();
    ORVALEN_SHELL_COMMANDS(ORVALEN_DECLARE_COMMAND)
#undef ORVALEN_DECLARE_COMMAND
    struct ShellCommands {
#define ORVALEN_COMMAND_SLOT(name) orv::Event<bool()> name;
        ORVALEN_SHELL_COMMANDS(ORVALEN_COMMAND_SLOT)
#undef ORVALEN_COMMAND_SLOT
    };
    static ShellCommands Shell;

    // The dock menu: built once, one item "Reopen" with tag 0.
    static QMenu* getDockMenu();
    static void handleDockMenuChoice(int tag);

    // The windows the application object reaches. Each answers the open
    // window, creating it when none is open. The program's entry installs the
    // main window (foundation cannot reach it); unset, there is none.
    static orv::Event<QWidget*()> MainWindow;
    static orv::Event<QDialog*()> AboutWindow;
    // Shows the login window modally (centred on the main window) and returns
    // when it closed; installed by the login window's side.
    static orv::Event<void()> LoginWindow;
    // Installs the dock (or tray) menu provider; True when the system can show it.
    static orv::Event<bool(std::function<QMenu*()>)> InstallDockMenu;
    static bool DockMenuInstalled;
    // The main window calls this after its close steps. Where nothing can
    // reach "Reopen" (no dock, no tray) the program ends instead of running on
    // with no window.
    static void MainWindowClosed();

    // Someone is logged in and he is a super user.
    static bool IsSuperUser();
    // The selected user may be another user only for a super user.
    static bool CanSelectUser(int64_t idUtente);
    // Makes cSelUser the very record of cCurrUser.
    static void ShareSelUser();
    // Gives cSelUser a record of its own again (a super user logged in after
    // one who is not), starting as a copy of cCurrUser.
    static void SeparateSelUser();

    // Back to the state before Open (tests).
    static void Reset();

private:
    static QHash<QString, MenuHandler>& handlers();
};
