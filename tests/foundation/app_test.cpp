#include "foundation/App.h"

#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "foundation/MenuBars.h"
#include "foundation/Placeholders.h"
#include "foundation/STARTUP.h"
#include "platform/Files.h"
#include "platform/Localized.h"
#include "platform/NativeMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Positions count from 1 and 0 means not found: in "12/05/19" the last slash has zero-based index
// 5, so the answer is 6.
TEST(App, InStrRev) {
    struct Case {
        const char* text;
        int64_t expected;
    } cases[] = {{"12/05/19", 6}, {"a/b/", 4}, {"/", 1}, {"2019", 0}, {"", 0}, {"città/x", 6}};
    for (const auto& c : cases) EXPECT_EQ(App::InStrRev(QString::fromUtf8(c.text), "/"), c.expected) << c.text;
    // An empty search text counts as not found, even in a text that has characters.
    EXPECT_EQ(App::InStrRev("a/b", ""), 0);
}

// A release build's debugging lines ("Removed: 1 events") go to no
// terminal; warnings still do, and a debug build shows them all.
TEST(App, DebugLinesAreShownOnlyWhereAsked) {
    // One reference serves all the checks, because the switch must act on Qt's default category
    // itself, the one plain qDebug lines go through.
    const QLoggingCategory& lines = *QLoggingCategory::defaultCategory();
    App::_SetDebugOutput(false);
    EXPECT_FALSE(lines.isDebugEnabled());
    EXPECT_TRUE(lines.isWarningEnabled());
    App::_SetDebugOutput(true);
    EXPECT_TRUE(lines.isDebugEnabled());
}

TEST(App, VersionAndSharedTexts) {
    EXPECT_EQ(App::Version(), "2.1.3");
    EXPECT_EQ(App::NonReleaseVersion, 2130);
    // The table holds the functions, not their results: each text is looked up when asked for, so
    // a change of language reaches the next call.
    const std::pair<QString (*)(), const char*> texts[] = {
        {App::kAttenzione, "Attention"},
        {App::kImposSave, "Unable to save"},
        {App::kImposDel, "Unable to delete"},
        {App::kAppWillBeClosed, "The program will be closed."},
        {App::kSeiSicuro, "Are you sure?"},
        {App::kInsCampiObbligatori, "Complete all required fields (those with yellow background)"},
        {App::kImposSend, "Unable to send"},
        {App::kOperazioneNonRiuscita, "Operation failed"},
        {App::kOperazioneRiuscita, "Operation successful"},
        {App::kEmailSentCorrectly, "Email correctly sent"},
        {App::kReOpen, "Reopen"},
        {App::kYes, "Yes"},
    };
    for (const auto& [get, english] : texts) EXPECT_EQ(get(), english);
    // With an entry for its key the same function now gives the translation. The lookup above ran
    // without one and fell back to English.
    orv::SetLocalizationTable({{"App.kYes", "Sì"}});
    EXPECT_EQ(App::kYes(), "Sì");
    // The table is shared by the whole process, and later tests compare English texts such as
    // "Reopen", so it is emptied again.
    orv::SetLocalizationTable({});
}

// The application object's view of a main window: one open at a time, a new
// one after a close, the close reported back. (The real one lives in the
// windows library, which foundation does not reach.)
class StandInMainWindow : public QMainWindow {
public:
    // Builds a window when none exists and otherwise returns the same one. It does not show it, so
    // a visible window means that App showed it.
    static QWidget* Get() {
        if (!open_) open_ = new StandInMainWindow;
        return open_;
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        // Posted instead of called, so that App hears of the close only after this event has
        // returned and Qt has finished closing the window.
        QTimer::singleShot(0, [] { App::MainWindowClosed(); });
    }

private:
    // Qt deletes the window after an accepted close. That clears the guarded pointer below, and
    // the next Get builds a new window instead of returning a dangling one.
    StandInMainWindow() { setAttribute(Qt::WA_DeleteOnClose); }
    static inline QPointer<StandInMainWindow> open_;
};

// Puts App in the state a start needs and takes it back afterwards. A test's own hooks, such as
// the dock's, must be set before it calls Open.
class AppRun : public DataFolderTest {
protected:
    void SetUp() override {
        App::MainWindow = [] { return StandInMainWindow::Get(); };
        orv::SetBundleFolder(bundle.path());
        // The real template: showing the main window opens and upgrades it.
        QDir().mkpath(bundle.filePath("IniFiles"));
        QFile::copy(QString(ORVALEN_BUNDLE_DIR) + "/IniFiles/Data.orvalendb",
                    bundle.filePath("IniFiles/Data.orvalendb"));
        App::_ApplicationAddMenuHandlers();
        App::_LateStartup();
    }
    void TearDown() override {
        // The getter builds a window when none is open, so this may create one just to close it.
        if (QWidget* w = App::MainWindow()) w->close();
        // Runs the posted close report while the hooks are still in place; once they are null it
        // would reach an App already taken apart.
        QApplication::processEvents();
        App::InstallDockMenu = nullptr;
        App::MainWindow = nullptr;
        App::Reset();
        // The temporary folder is deleted with the fixture, after this method, so its path is
        // withdrawn first.
        orv::SetBundleFolder({});
    }
    QTemporaryDir bundle;
    ScriptedUiScope s;
};

TEST_F(AppRun, OpenPreparesFoldersAndTwoEmptyUsers) {
    App::Open();
    ASSERT_TRUE(App::cStart);
    EXPECT_TRUE(QFile::exists(App::cStart->pathAppIni() + "Data.orvalendb"));
    ASSERT_TRUE(App::cCurrUser && App::cSelUser);
    // The selected user starts as a record of its own. If both names shared one from the start,
    // choosing another user would overwrite the one logged in.
    EXPECT_NE(App::cCurrUser, App::cSelUser) << "two records";
    for (const auto& u : {App::cCurrUser, App::cSelUser}) {
        EXPECT_EQ(u->IdUtente, 0);
        EXPECT_EQ(u->Username, "");
        EXPECT_FALSE(u->IsAdmin);
        EXPECT_FALSE(u->LoginOK);
        EXPECT_EQ(u->ColoreDefault, 0u);
    }
    EXPECT_TRUE(App::MainWindow()->isVisible());
}

TEST_F(AppRun, ReopenShowsTheOneMainWindow) {
    App::Open();
    QWidget* first = App::MainWindow();
    EXPECT_TRUE(App::HandleMenu("FileReopen", 1));
    EXPECT_TRUE(App::_FileReopen_Action(-5)) << "the index is not used";
    EXPECT_EQ(App::MainWindow(), first);
    QMenu* dock = App::getDockMenu();
    EXPECT_EQ(App::getDockMenu(), dock) << "built once";
    ASSERT_EQ(dock->actions().size(), 1);
    EXPECT_EQ(dock->actions()[0]->text(), "Reopen");
    // This number is the tag that the dock handler acts on; the call with 7 below shows that a
    // different tag is ignored.
    EXPECT_EQ(dock->actions()[0]->data().toInt(), 0);
    first->close();
    s.ui.shown.clear();
    // Lets the posted close report reach App before the dock is asked to reopen.
    QApplication::processEvents();
    App::handleDockMenuChoice(7);  // another tag does nothing
    dock->actions()[0]->trigger();
    // Getting a window proves nothing here, since the getter builds one on demand. Its being
    // visible does, because only the dock's command can have shown it.
    QWidget* second = App::MainWindow();
    EXPECT_TRUE(second->isVisible()) << "a new main window after the old one closed";
}

TEST_F(AppRun, ClosingTheMainWindowEndsTheProgramOnlyWhenNothingCanReopenIt) {
    for (bool dock : {false, true}) {
        // A fresh scope for each pass keeps the counts apart: the first pass expects one quit and
        // the second none.
        ScriptedUiScope local;
        // The hook's answer says whether a dock took the menu. With true the program can be
        // reopened from there and stays alive; with false the close ends it.
        App::InstallDockMenu = [dock](std::function<QMenu*()>) { return dock; };
        App::Open();
        App::MainWindow()->close();
        QApplication::processEvents();
        EXPECT_EQ(local.ui.QuitCount(), dock ? 0 : 1) << (dock ? "with a dock" : "no dock, no tray");
    }
}

TEST_F(AppRun, AboutOpensCentredOverTheMainWindowAndModal) {
    App::Open();
    QWidget* main = App::MainWindow();
    main->setGeometry(100, 100, 900, 700);
    QRect seen;
    bool modal = false;
    // Queued before the command because the About window holds the call below in its own modal
    // loop. This step runs inside that loop, takes the measurements and closes the window; without
    // it the test would never return.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        seen = about->geometry();
        modal = about->isModal();
        about->close();
    });
    EXPECT_TRUE(App::HandleMenu("mnuAbout"));
    EXPECT_TRUE(modal);
    // Half the spare width is added to the main window's left edge: an About window 400 wide gives
    // 100 + (900 - 400) / 2 = 350.
    EXPECT_EQ(seen.x(), int(100 + (900 - seen.width()) / 2));
    EXPECT_EQ(seen.y(), int(100 + (700 - seen.height()) / 2));
    auto* about = PlaceholderAboutWindow::Get();
    auto* version = about->findChild<QLabel*>("version");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->text(), "Ver. 2.1.3");
    about->close();
}

TEST_F(AppRun, StartsThroughItsStagesToTheEventLoop) {
    // Queued before the main routine, which blocks in the event loop until something calls exit.
    // The code 7 must come back as that routine's result.
    QTimer::singleShot(100, [] {
        EXPECT_TRUE(App::cStart) << "Open ran from the event loop";
        EXPECT_TRUE(App::MainWindow()->isVisible());
        App::MainWindow()->close();
        // After the close steps the window posted.
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(App::_Main(), 7);
    EXPECT_EQ(s.ui.QuitCount(), 1) << "no dock or tray: closing the main window ends the program";
    // Qt must not end the program by itself when the last window closes, since App decides that
    // from whether a dock or tray can reopen it.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // Restores Qt's default for the whole process, which the main routine had switched off.
    QApplication::setQuitOnLastWindowClosed(true);
}

// Both flags are needed: the admin mark without a completed login gives no rights, and neither
// does a login without the mark.
TEST(AppUsers, ASuperUserIsOneWhoIsLoggedIn) {
    App::Reset();
    EXPECT_FALSE(App::IsSuperUser()) << "nobody logged in";
    App::cCurrUser = std::make_shared<CurrentUser>();
    App::cCurrUser->IsAdmin = true;
    EXPECT_FALSE(App::IsSuperUser()) << "a super user's login under way again";
    EXPECT_FALSE(App::CanSelectUser(6));
    App::cCurrUser->LoginOK = true;
    EXPECT_TRUE(App::IsSuperUser());
    App::cCurrUser->IsAdmin = false;
    EXPECT_FALSE(App::IsSuperUser());
    App::Reset();
}

TEST(AppUsers, OnlyASuperUserSelectsAnotherUser) {
    App::cCurrUser = std::make_shared<CurrentUser>();
    App::cCurrUser->IdUtente = 5;
    App::cCurrUser->LoginOK = true;
    EXPECT_TRUE(App::CanSelectUser(5));
    EXPECT_FALSE(App::CanSelectUser(6));
    App::cCurrUser->IsAdmin = true;
    EXPECT_TRUE(App::CanSelectUser(6));
    App::cCurrUser->IsAdmin = false;
    App::cSelUser = std::make_shared<CurrentUser>();
    // Makes the selected name point to the current user's record and drops the separate one made
    // above, so a change through either name is seen through both.
    App::ShareSelUser();
    EXPECT_EQ(App::cSelUser, App::cCurrUser) << "one record under both names";
    App::cSelUser->RagSoc = "Anna";
    EXPECT_EQ(App::cCurrUser->RagSoc, "Anna");
    App::Reset();
    // Zero is the id an empty record carries, so with no current user it must not pass as a match.
    EXPECT_FALSE(App::CanSelectUser(0)) << "nobody logged in";
}

// Reads the visibility set on each menu's action, not whether the menu is on screen, so no window
// is needed. Names come in bar order.
QStringList visibleMenus(MenuBarModel& bar) {
    QStringList out;
    for (QMenu* m : bar.Menus())
        if (m->menuAction()->isVisible()) out << m->objectName();
    return out;
}

// Lists hidden entries too, and works for a menu the bar itself hides, as the File menu may be. An
// unknown menu name gives an empty list.
QStringList itemsOf(MenuBarModel& bar, const QString& menu) {
    QStringList out;
    for (QMenu* m : bar.Menus())
        if (m->objectName() == menu)
            for (QAction* a : m->actions()) out << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
    return out;
}

TEST(MenuBars, WhatEachBarShows) {
    // Without the system's application menu (Linux) the main bar shows the
    // File menu, which holds Quit and Reopen; the secondary windows' bar never
    // does (they are modal: nothing to reopen, and Quit keeps its shortcut).
    const QStringList file = orv::HasApplicationMenu() ? QStringList() : QStringList{"FileMenu"};
    EXPECT_EQ(visibleMenus(MenuLogin()), QStringList({"FileMenu"}));
    EXPECT_EQ(visibleMenus(MainMenuBar()),
              file + QStringList({"EditMenu", "mnuCliFor", "mnuUsers", "mnuDatabase", "HelpMenu"}));
    EXPECT_EQ(visibleMenus(MenuFileEdit()), QStringList({"EditMenu"}));
    EXPECT_EQ(MenuFileEdit().Item("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(itemsOf(MainMenuBar(), "FileMenu"), QStringList({"FileReopen=Reopen", "FileQuit=Esci"}));
    EXPECT_EQ(&MenuFileEdit(), &MenuFileEdit()) << "one shared instance";
    EXPECT_EQ(itemsOf(MenuLogin(), "FileMenu"), QStringList({"FileReopen=Reopen", "FileQuit=Esci"}));
    EXPECT_EQ(itemsOf(MainMenuBar(), "EditMenu"),
              QStringList({"EditUndo=&Undo", "-", "EditCut=Cu&t", "EditCopy=&Copy", "EditPaste=&Paste",
                           "EditClear=Elimina", "-", "EditSelectAll=Select &All"}));
    EXPECT_EQ(itemsOf(MainMenuBar(), "mnuDatabase"),
              QStringList({"mnuDbPath=Path database", "-", "mnuDbRestore=Restore database",
                           "mnuDbBackup=Backup database", "-", "mnuDbClear=Clear database events"}));
    EXPECT_EQ(
        itemsOf(MainMenuBar(), "HelpMenu"),
        QStringList({"mnuAbout=About...", "-", "mnuHomePage=Home page", "mnuEmail=Email", "-",
                     "mnuEnglish=English Guide", "mnuEspanol=Manual en Español", "mnuItaliano=Guida in Italiano"}));
    EXPECT_EQ(MainMenuBar().Item("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(MainMenuBar().Item("EditClear")->shortcut().isEmpty());
    EXPECT_EQ(MainMenuBar().Item("mnuCliFor")->text(), "Registries");
}

TEST(MenuBars, ItemsRunTheirHandlersByName) {
    int reopenIndex = -1;
    int clienti = 0;
    App::_ApplicationAddMenuHandlers();
    // Registering a name again replaces its handler, so this must follow the general registration
    // above. The lambda stores the index and then returns true, meaning handled.
    App::AddMenuHandler("FileReopen", [&](int index) { return reopenIndex = index, true; });
    App::Shell.mnuClienti = [&] { return ++clienti, true; };
    MainMenuBar().Item("FileReopen")->trigger();
    MainMenuBar().Item("mnuClienti")->trigger();
    EXPECT_EQ(reopenIndex, 1);
    EXPECT_EQ(clienti, 1) << "the item runs App::_mnuClienti_Action, which runs the shell's command";
    EXPECT_TRUE(App::_mnuClienti_Action());
    EXPECT_EQ(clienti, 2);
    // The command refers to a local counter, so it is removed before that goes away. It also
    // leaves this item without a command for the loop below.
    App::Shell.mnuClienti = nullptr;
    // Every command item of the main bar is bound; without its command it is
    // handled by doing nothing.
    for (const char* name :
         {"mnuAbout", "mnuHomePage", "mnuEmail", "mnuEnglish", "mnuEspanol", "mnuItaliano", "mnuClienti",
          "mnuStampaClienti", "mnuStampaClientiImg", "mnuFornitori", "mnuStampaFornitori", "mnuStampaFornitoriImg",
          "mnuUsersCurr", "mnuUsersAll", "mnuDbBackup", "mnuDbPath", "mnuDbRestore", "mnuDbClear"}) {
        EXPECT_TRUE(MainMenuBar().Item(name)) << name;
        EXPECT_TRUE(App::HasMenuHandler(name)) << name;
        // About would open its modal window and wait, and nothing here closes it, so only its
        // binding is checked.
        if (QString(name) != "mnuAbout") {
            EXPECT_TRUE(App::HandleMenu(name)) << name;
        }
    }
    // False means that no handler is bound, unlike the true a bound item gives when its command is
    // absent.
    EXPECT_FALSE(App::HandleMenu("EditCopy")) << "the Edit items have no handler";
    EXPECT_FALSE(App::HasMenuHandler("FileQuit")) << "the quit item is the system's";
    // The recording handler above holds a reference to a local variable, so the ordinary one is
    // put back before the test ends.
    App::AddMenuHandler("FileReopen", [](int index) { return App::_FileReopen_Action(index); });
}

TEST(MenuBars, ItalianGuideIsEnabledOnlyByTheMainWindow) {
    QAction* it = MainMenuBar().Item("mnuItaliano");
    // The bar is a shared instance, so its rule is kept here and restored at the end.
    auto saved = MainMenuBar().EnableMenuItems;
    MainMenuBar().EnableMenuItems = nullptr;
    it->setEnabled(true);  // as an earlier rule left it
    // Preparing the menus must switch this item off before any rule runs; otherwise the enabled
    // state set above would survive when no rule is present.
    MainMenuBar().PrepareMenus();
    EXPECT_FALSE(it->isEnabled()) << "no rule turns it on this time";
    EXPECT_TRUE(MainMenuBar().Item("mnuEspanol")->isEnabled());
    MainMenuBar().EnableMenuItems = saved;
}

}  // namespace
