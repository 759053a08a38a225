/*
 * Starts the program and holds what its windows share: the user records, the message texts, the
 * menu handlers and the hooks that other layers fill. _Main runs the early stage, then the late
 * one, which asks for the main window, and enters the event loop, from which Open creates cStart
 * and both user records; until then these are null. A menu choice goes by item name through
 * HandleMenu to its handler, and a shell command goes on to its slot in Shell. MainWindow and
 * InstallDockMenu have to be installed before _Main.
 */
#include "foundation/App.h"

#include "foundation/FileTypesEditImage.h"
#include "foundation/MenuBars.h"
#include "foundation/Placeholders.h"
#include "foundation/STARTUP.h"
#include "foundation/mFunz.h"
#include "platform/Localized.h"
#include "platform/NativeMenu.h"
#include "platform/Speech.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>

std::shared_ptr<CurrentUser> App::cCurrUser;
std::shared_ptr<CurrentUser> App::cSelUser;
std::unique_ptr<STARTUP> App::cStart;
std::unique_ptr<orv::NSMenu> App::cTheMenu;
std::unique_ptr<orv::Speech> App::cSpeech;

orv::Speech& App::Speech() {
    if (!cSpeech) cSpeech = std::make_unique<orv::Speech>();
    return *cSpeech;
}
orv::Event<QWidget*()> App::MainWindow;
orv::Event<QDialog*()> App::AboutWindow;
orv::Event<void()> App::LoginWindow;
orv::Event<bool(std::function<QMenu*()>)> App::InstallDockMenu;
bool App::DockMenuInstalled = false;

QString App::LongVersion() { return QStringLiteral("Orvalen 2.1.3 (build 2130)"); }

QString App::kAttenzione() { return orv::Tr("App.kAttenzione", "Attention"); }
QString App::kImposSave() { return orv::Tr("App.kImposSave", "Unable to save"); }
QString App::kImposDel() { return orv::Tr("App.kImposDel", "Unable to delete"); }
QString App::kAppWillBeClosed() { return orv::Tr("App.kAppWillBeClosed", "The program will be closed."); }
QString App::kSeiSicuro() { return orv::Tr("App.kSeiSicuro", "Are you sure?"); }
QString App::kDatiModificati() {
    return orv::Tr("wCliFor.kDatiModificati", "Some data has been modified. You are going to continue without saving.");
}
QString App::kInsCampiObbligatori() {
    return orv::Tr("App.kInsCampiObbligatori", "Complete all required fields (those with yellow background)");
}
QString App::kDataNonValida() { return orv::Tr("App.kDataNonValida", "%1: \"%2\" is not a date. Type it as %3."); }
QString App::kImposSend() { return orv::Tr("App.kImposSend", "Unable to send"); }
QString App::kOperazioneNonRiuscita() { return orv::Tr("App.kOperazioneNonRiuscita", "Operation failed"); }
QString App::kOperazioneRiuscita() { return orv::Tr("App.kOperazioneRiuscita", "Operation successful"); }
QString App::kEmailSentCorrectly() { return orv::Tr("App.kEmailSentCorrectly", "Email correctly sent"); }
QString App::kReOpen() { return orv::Tr("App.kReOpen", "Reopen"); }
QString App::kYes() { return orv::Tr("App.kYes", "Yes"); }
// Under the main window's key, where the shell first said it.
QString App::kCannotOpen() { return orv::Tr("wMain.kCannotOpen", "This could not be opened:"); }

// In "a/b/c" the last "/" has index 3, so the answer is 4; an absent text gives -1 + 1 = 0. An
// empty `find` is answered first, because lastIndexOf would report a match for it.
int64_t App::InStrRev(const QString& text, const QString& find) {
    if (find.isEmpty()) return 0;
    return text.lastIndexOf(find) + 1;
}

int App::_Main() {
    _EarlyStartup();
    _LateStartup();
    // The Open event comes from the event loop, before the main window's
    // first activation.
    QTimer::singleShot(0, [] { Open(); });
    return QApplication::exec();
}

void App::_EarlyStartup() {
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void App::_InitFileTypes() { FileTypesEditImage::_Initialize(); }

void App::_NewAppInstance() {
    QApplication::setApplicationName(PackageInfo());
    QApplication::setApplicationVersion(Version());
    // Closing the main window does not end the program by itself: see
    // MainWindowClosed.
    QApplication::setQuitOnLastWindowClosed(false);
#ifdef NDEBUG
    _SetDebugOutput(false);
#endif
    MenuLogin().CreateDefaultBar();  // the application's own bar
}

void App::_SetDebugOutput(bool shown) {
    // QT_LOGGING_RULES is applied after these rules, so it can show them again.
    QLoggingCategory::setFilterRules(shown ? QString() : QStringLiteral("default.debug=false"));
}

// The table is made at the first call, so a handler can be added whatever the order in which the
// program's static objects are built.
QHash<QString, App::MenuHandler>& App::handlers() {
    static QHash<QString, MenuHandler> h;
    return h;
}

// A second handler under the same name replaces the first.
void App::AddMenuHandler(const QString& name, MenuHandler handler) { handlers().insert(name, std::move(handler)); }
bool App::HasMenuHandler(const QString& name) { return handlers().contains(name); }

// False for a name without a handler as well as for a handler that declined. The end test comes
// first, since the end iterator must not be dereferenced.
bool App::HandleMenu(const QString& name, int index) {
    auto it = handlers().constFind(name);
    return it != handlers().constEnd() && (*it)(index);
}

void App::_ApplicationAddMenuHandlers() {
    AddMenuHandler("FileReopen", [](int index) { return _FileReopen_Action(index); });
    AddMenuHandler("mnuAbout", [](int) { return _mnuAbout_Action(); });
// For mnuEmail this binds the name "mnuEmail" to _mnuEmail_Action and drops the index. The same
// list also makes the declaration, the slot and the definition, so a new command is added there
// once.
#define ORVALEN_BIND_COMMAND(name) AddMenuHandler(#name, [](int) { return _##name##_Action(); });
    ORVALEN_SHELL_COMMANDS(ORVALEN_BIND_COMMAND)
#undef ORVALEN_BIND_COMMAND
}

App::ShellCommands App::Shell;

// The slot is looked at on each choice, not when the handler is bound, so Shell can be filled
// after the start-up stages.
#define ORVALEN_DEFINE_COMMAND(name) \
    bool App::_##name##_Action() { return Shell.name.isSet() ? Shell.name() : true; }
ORVALEN_SHELL_COMMANDS(ORVALEN_DEFINE_COMMAND)
#undef ORVALEN_DEFINE_COMMAND

void App::_LateStartup() {
    // The main window is the windows library's: main() installs it.
    if (!AboutWindow.isSet()) AboutWindow = [] { return PlaceholderAboutWindow::Get(); };
    // Called for its effect only: the window is made here and shown later by Open.
    MainWindow();
}

void App::Open() {
    DockMenuInstalled = InstallDockMenu([] { return getDockMenu(); });
    cStart = std::make_unique<STARTUP>();
    cStart->CreaCartelleProgramma();
    // Two separate blank records, neither logged in. They are made before the window is shown, so
    // that its first activation finds them.
    cCurrUser = std::make_shared<CurrentUser>();
    cSelUser = std::make_shared<CurrentUser>();
    if (QWidget* w = MainWindow()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// Serves both the menu item and the dock's "Reopen"; the index is not used, and the choice counts
// as handled even without a window.
bool App::_FileReopen_Action(int) {
    if (QWidget* w = MainWindow()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return true;
}

bool App::_mnuAbout_Action() {
    QDialog* about = AboutWindow();
    if (!about) return true;
    mFunz::CenterParent(about, MainWindow());
    about->setWindowModality(Qt::ApplicationModal);
    const orv::ModalRound round(about);
    about->exec();
    return true;
}

QMenu* App::getDockMenu() {
    if (!cTheMenu) {
        cTheMenu = std::make_unique<orv::NSMenu>(QString());
        // The tag 0 given here is what handleDockMenuChoice tests for; a further item needs its
        // own tag and a branch there.
        cTheMenu->addItem(std::make_shared<orv::NSMenuItem>(
            kReOpen(), [](orv::NSMenuItem& item) { handleDockMenuChoice(item.getTag().toInt()); }, 0));
    }
    return cTheMenu->getID();
}

void App::handleDockMenuChoice(int tag) {
    if (tag == 0) _FileReopen_Action(1);
}

void App::MainWindowClosed() {
    // Qt's own quitting on the last closed window was switched off in _NewAppInstance, so without
    // a dock menu the program has to be asked to end here.
    if (!DockMenuInstalled) orv::AskToQuit(0);
}

// IsAdmin alone is not enough: the record must also be marked as logged in. Before Open there is
// no record, and the answer is false.
bool App::IsSuperUser() { return cCurrUser && cCurrUser->LoginOK && cCurrUser->IsAdmin; }

bool App::CanSelectUser(int64_t idUtente) {
    if (!cCurrUser) return false;
    // With user 7 logged in and no super user, 7 is accepted and 8 refused.
    return IsSuperUser() || idUtente == cCurrUser->IdUtente;
}

// Copies the pointer, not the record: a change made through either name is then seen through both.
void App::ShareSelUser() { cSelUser = cCurrUser; }

void App::SeparateSelUser() {
    // A selected user that already has his own record is left alone, so calling this again does
    // not lose the selection. Without a current user the new record is blank.
    if (!cSelUser || cSelUser == cCurrUser)
        cSelUser = cCurrUser ? std::make_shared<CurrentUser>(*cCurrUser) : std::make_shared<CurrentUser>();
}

// The speech, the menu handlers, the Shell slots and the installed window hooks are kept; only
// what Open and getDockMenu made is dropped.
void App::Reset() {
    cCurrUser.reset();
    cSelUser.reset();
    cStart.reset();
    cTheMenu.reset();
    DockMenuInstalled = false;
}
