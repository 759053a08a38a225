// The main window against real files: its start-up steps and shutdown, the
// layout by rights, the side bar's loading and selection, the delayed store
// of dragged events, the user delete, the linked contact and the file copy.
#include "CalendarPointer.h"
#include "CountingClock.h"
#include "HotJournal.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "WarningLog.h"
#include "foundation/ZarnMojave.h"
#include "stores/CLIFORx.h"
#include "stores/EVENTI.h"

#include "controls/imSplitter.h"
#include "foundation/MenuBars.h"
#include "platform/Files.h"
#include "platform/WaitPolicy.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Runs the real main window on prepared settings and database files and checks what it shows, what
// it asks and what it leaves in the files. A test usually fills the data folder, writes the
// settings, calls Start, drives the window through its handlers and reads the table or the
// settings again after CloseWindow, which writes them back. Answers to questions are queued in the
// scripted interface before the handler that asks. Delayed stores are run by firing their call, so
// the one-second delay is not waited for. The copy tests at the end need no window and work in a
// temporary folder.
void WriteIni(const QString& path, const QString& db, int64_t view, int64_t state) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream(&f) << db << "\n0\n" << view << "\n0\n100\n80\n1100\n700\n" << state << "\n";
}

QStringList IniLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n');
}

// ---- start-up and shutdown ----

TEST_F(MainWindowTest, FirstRunWithoutSettingsFileWritesDefaultsAndShowsTheWeek) {
    ASSERT_FALSE(QFile::exists(IniFile()));
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_TRUE(QFile::exists(IniFile())) << "written with its defaults";
    EXPECT_EQ(w->CalView->ViewType(), 3);
    EXPECT_FALSE(w->CalView->Animate) << "the calendar's opening switches the slide off";
    EXPECT_EQ(w->StBar->PartCount(), 2);
    EXPECT_EQ(w->StBar->PartBox(0).width(), 210) << "20 percent of the bar at its opening";
    EXPECT_TRUE(StoresMade(*w));
    EXPECT_FALSE(w->MainToolbar) << "no shell toolbar installed";
    EXPECT_FALSE(w->tskBar->isVisible());
    EXPECT_FALSE(w->imSplitTask->isVisible());
    EXPECT_EQ(w->CalView->x() + w->CalView->width(), w->centralWidget()->width()) << "calendar to the right edge";
    // A second activation runs nothing again.
    w->CalView->SetViewType(1);
    // The view was just set to 1, unlike the 3 the start-up chose. A start-up that ran a second
    // time would put 3 back, so the 1 read below shows that it did not.
    w->Event_Activate();
    EXPECT_EQ(w->CalView->ViewType(), 1);
}

// The calendar takes the appearance's style and the palette's entries, over
// the defaults of its own opening.
TEST_F(MainWindowTest, CalendarStyleFollowsTheAppearance) {
    // The light turn comes first on the palette as it is, then a dark one made by a Window colour
    // of 0x32 in each channel. The palette has to be set before Start, because the calendar takes
    // its style while the window opens.
    for (const bool dark : {false, true}) {
        const QPalette old = QApplication::palette();
        if (dark) {
            QPalette p = old;
            p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
            QApplication::setPalette(p);
        }
        wMain* w = Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->CalView->StyleType(), dark ? 3 : 5) << dark;
        EXPECT_EQ(w->CalView->MyColors[7],
                  dark ? ZarnMojave::GetLeftBarBackColor() : ZarnMojave::GetMenuBackColorOver());
        EXPECT_EQ(w->CalView->MyColors[10], ZarnMojave::GetWindowBackColor());
        CloseWindow();
        // The palette belongs to the whole application, so it is put back once the window is
        // closed; otherwise later tests would start with the dark one.
        QApplication::setPalette(old);
    }
}

// Each pair is the view number stored and the one shown. 1 to 4 are taken as they are, while 0, 5
// and -1 lie outside the range and give view 2.
TEST_F(MainWindowTest, EachRememberedViewTypeAndOutOfRangeOnes) {
    PrepareDataFolder();
    const std::pair<int64_t, int64_t> cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {-1, 2}};
    for (const auto& [stored, shown] : cases) {
        WriteIni(IniFile(), DataDb(), stored, 0);
        wMain* w = Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->CalView->ViewType(), shown) << "stored " << stored;
        CloseWindow();
        // An out-of-range number does not survive a run: a stored 5 is shown as view 2 and written
        // back as 2, while a stored 4 comes back as 4.
        const int64_t saved = stored >= 1 && stored <= 4 ? stored : 2;
        EXPECT_EQ(IniLines(IniFile()).value(2), QString::number(saved)) << "the close writes the view back";
    }
}

// State 1 starts maximized. State 2, minimized, is recorded when it happens but opens as a normal
// window at the stored 1100 x 700, so the program does not start out of sight. The first close
// writes state 1 together with the normal width of 1100, which leaves a size to restore to.
TEST_F(MainWindowTest, WindowStatesOfTheSettings) {
    PrepareDataFolder();
    WriteIni(IniFile(), DataDb(), 3, 1);
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isMaximized()) << "state 1";
    EXPECT_EQ(w->Shell().iniFile()->iniWinState, 1);
    CloseWindow();
    QStringList lines = IniLines(IniFile());
    EXPECT_EQ(lines.value(8), "1");
    EXPECT_EQ(lines.value(6), "1100") << "a maximized close keeps the normal frame";

    WriteIni(IniFile(), DataDb(), 3, 2);
    w = Start();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isMinimized()) << "a window closed minimized does not start so";
    EXPECT_EQ(w->size(), QSize(1100, 700));
    // The state kept in memory follows the window's events: 0 after the restore, then 2 after the
    // minimize, without a close in between.
    w->Event_Restore();
    EXPECT_EQ(w->Shell().iniFile()->iniWinState, 0);
    w->Event_Minimize();
    EXPECT_EQ(w->Shell().iniFile()->iniWinState, 2);
}

// A remembered place that no screen shows any more (a monitor unplugged, a
// smaller one), or a remembered size larger than the screen: the window opens
// wholly on the screen, at the remembered size where that fits, and closing
// it keeps the remembered size for a larger screen.
TEST_F(MainWindowTest, RememberedPlacesOpenWhollyOnAScreen) {
    PrepareDataFolder();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QRect remembered;
        // True when the remembered size fits the screen and only the place has to change; false
        // when the size must be cut as well.
        bool sizeKept;
    } cases[] = {
        {"off every screen", {screen.right() + 3000, screen.bottom() + 2000, 1100, 700}, true},
        {"partly off the screen", {screen.right() - 200, screen.top() + 10, 1100, 700}, true},
        {"larger than the screen",
         {screen.left() + 20, screen.top() + 10, screen.width() + 300, screen.height()},
         false},
    };
    for (const Case& c : cases) {
        const QRect& r = c.remembered;
        // View 3, then left, top, width and height, then state 0, so the window opens in its
        // normal state and the place is really applied. A maximized start would hide what became
        // of it.
        PutFile(IniFile(), QStringLiteral("%1\n0\n3\n0\n%2\n%3\n%4\n%5\n0\n")
                               .arg(DataDb())
                               .arg(r.left())
                               .arg(r.top())
                               .arg(r.width())
                               .arg(r.height())
                               .toUtf8());
        wMain* w = Start();
        ASSERT_TRUE(w);
        // frameGeometry is used rather than geometry, so that any frame known to the window system
        // has to lie on the screen too, not just the window's content.
        EXPECT_TRUE(screen.contains(w->frameGeometry()))
            << c.what << ": " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
            << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        if (c.sizeKept) {
            EXPECT_EQ(w->size(), r.size()) << c.what;
        }
        CloseWindow();
        // On a screen 1280 wide, the third case remembers a width of 1580. The window opens no
        // wider than 1280, yet the close writes 1580 again, so one session on a small screen does
        // not shrink the window for good.
        EXPECT_EQ(IniLines(IniFile()).mid(6, 2), QStringList({QString::number(r.width()), QString::number(r.height())}))
            << c.what << ": the remembered size is stored again, not the one cut to fit";
    }
}

// The start-up places the window before a window manager has framed it, so
// no frame is known then. Once the window system tells its frame (here a
// window manager's: 20 above, 5 below), the whole frame, title bar and foot,
// lies in the screen's area: on a first start with the window as large as
// the area (the least size on a 1000 x 600 screen), and on a second start from
// a remembered place at the top. A remembered place whose frame fits is kept.
TEST_F(MainWindowTest, TheWholeFrameLiesOnTheScreenOnceTheWindowManagerFramedIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QMargins takes left, top, right and bottom in that order. This frame therefore adds 2 to the
    // width and 25 to the height: a content of 1100 x 700 fills 1102 x 725 on the screen.
    const QMargins manager(1, 20, 1, 5);
    const struct {
        const char* what;
        std::optional<QRect> remembered;  // none: a first start
    } cases[] = {
        {"first start as large as the area", std::nullopt},
        {"remembered at the top", QRect(area.left() + 100, area.top(), 1100, 700)},
        {"remembered where its frame fits", QRect(area.left() + 100, area.top() + 100, 1100, 700)},
    };
    // The first start has to be the first case. Closing a window writes the settings file, so
    // after one turn there would be a remembered place and no first start any more.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const std::optional<QRect>& r = c.remembered) {
            PutFile(IniFile(), QStringLiteral("%1\n0\n3\n0\n%2\n%3\n%4\n%5\n0\n")
                                   .arg(DataDb())
                                   .arg(r->left())
                                   .arg(r->top())
                                   .arg(r->width())
                                   .arg(r->height())
                                   .toUtf8());
        }
        wMain* made = wMain::Get();
        // The frame's margins are replaced on the window before Start shows it. Start goes on with
        // the window that Get made, which the ASSERT_EQ below confirms; a hook set on another
        // window would not be asked.
        made->WindowFrame = [&](const QWidget&) { return manager; };
        if (!c.remembered) made->resize(area.size());
        wMain* w = Start();
        ASSERT_EQ(w, made);
        // The outer frame is worked out by hand, since no window manager draws one here: the
        // content's corner moved 1 left and 20 up, the size grown by the margins on both sides.
        const QRect frame(w->geometry().topLeft() - QPoint(manager.left(), manager.top()), w->size().grownBy(manager));
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (!c.remembered) {
            // A window as large as the area loses exactly the 25 that the title bar and foot need.
            // An equal height shows that it was not cut further than that.
            EXPECT_EQ(frame.height(), area.height()) << "cut by the frame only";
        } else if (c.remembered->top() > area.top()) {
            // This is for the case placed 100 below the top, where the 20 above the content have
            // room. The case at the very top has to be moved, so its place is not compared.
            EXPECT_EQ(QRect(w->pos(), w->size()), *c.remembered) << "a place that fits stays";
        }
        const QSize wanted = c.remembered ? c.remembered->size() : area.size();
        CloseWindow();
        EXPECT_EQ(IniLines(IniFile()).mid(6, 2),
                  QStringList({QString::number(wanted.width()), QString::number(wanted.height())}))
            << "the remembered size is the wanted one, not the one cut to fit";
    }
}

// No database anywhere and none chosen: the start-up ends with the quit,
// before the upgrade and the login.
TEST_F(MainWindowTest, NoDatabaseChosenEndsTheStartUpThere) {
    PrepareDataFolder();
    WriteIni(IniFile(), data.path("gone/Data.orvalendb"), 3, 0);
    // Nor can the default file be there.
    ASSERT_TRUE(QFile::remove(DataDb()));
    // A folder now occupies the name of the default file, so no database can be opened under it or
    // put in its place. With the settings naming a path in a folder that was not made, the chooser
    // is what remains.
    ASSERT_TRUE(QDir().mkpath(DataDb()));
    int logins = 0;
    // The login is replaced by a counter that also declines. The count of 0 below proves that the
    // start-up ended before reaching it, which the quit alone would not show.
    wMain::Services.RunLogin = [&](wMain&) { return ++logins, false; };
    // An empty answer stands for a cancelled file chooser.
    scripted.ui.AnswerFile("");
    ASSERT_TRUE(Start());
    EXPECT_EQ(scripted.ui.QuitCount(), 1);
    EXPECT_EQ(logins, 0);
    const auto shown = scripted.ui.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Operation canceled") << Shown();
}

TEST_F(MainWindowTest, DeclinedLoginQuitsAndKeepsTheLastUser) {
    PrepareDataFolder();
    WriteIni(IniFile(), DataDb(), 4, 0);
    loginPassword = "wrong";  // SUPER has none
    // SUPER starts without a password, so one is stored for the login to fail against; the text
    // "wrong" does not match it. The row must be changed before Start, as the login runs inside
    // it.
    ASSERT_TRUE(Exec("UPDATE AN02_UTENTI SET AN02_PASSWORD = 'x'"));
    wMain* w = Start();
    EXPECT_EQ(scripted.ui.QuitCount(), 1);
    ASSERT_TRUE(w);
    CloseWindow();
    EXPECT_EQ(IniLines(IniFile()).value(1), "0");
}

TEST_F(MainWindowTest, CompositionFollowsTheWindowAndTheStatusBarParts) {
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->minimumSize(), QSize(1000, 600));
    EXPECT_EQ(w->windowTitle(), "Orvalen");
    QWidget* content = w->centralWidget();
    // The gap to the right of the calendar is measured before the resize and compared after it. An
    // unchanged gap in a window 200 wider means the calendar took the extra width, as the side bar
    // stays at 250.
    const int calRight = content->width() - (w->CalView->x() + w->CalView->width());
    w->resize(w->width() + 200, w->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(w->StBar->y() + w->StBar->height(), content->height()) << "the status bar stays at the bottom";
    EXPECT_EQ(w->StBar->width(), content->width());
    EXPECT_EQ(w->LST->width(), 250) << "the side bar keeps its width";
    EXPECT_EQ(content->width() - (w->CalView->x() + w->CalView->width()), calRight) << "the calendar takes the rest";
    EXPECT_EQ(w->StBar->PartBox(0).width(), 210) << "part 0 keeps its width";
    EXPECT_FALSE(w->StBar->Is3D(0));
    w->StBar->ClickedPart(0);
    EXPECT_TRUE(w->StBar->Is3D(0));
    EXPECT_FALSE(w->StBar->Is3D(1)) << "one part never changes the other";
    w->StBar->ClickedPart(0);
    EXPECT_FALSE(w->StBar->Is3D(0));
    w->WinToolbar_Action("TASKS");
    EXPECT_TRUE(w->tskBar->isVisible());
    // With the panel shown, the width is made up of the calendar's right edge, 5 for the splitter
    // and 250 for the panel. Hiding it again must give both parts back to the calendar.
    EXPECT_EQ(w->CalView->x() + w->CalView->width() + 5 + 250, content->width());
    w->WinToolbar_Action("TASKS");
    EXPECT_FALSE(w->tskBar->isVisible());
    EXPECT_EQ(w->CalView->x() + w->CalView->width(), content->width());
    ForgetMessages();
    // An action the window does not know is answered with a box showing its name, so a mistyped
    // toolbar key becomes visible instead of doing nothing.
    w->WinToolbar_Action("NOPE");
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(scripted.ui.Messages()[0].text, "NOPE");
}

// ---- layout by rights ----

TEST_F(MainWindowTest, NormalUserSeesOnlyHisOwnCalendar) {
    PrepareDataFolder();
    // The digits after "&c" are hexadecimal, so this colour is read as 0x00FF00. It is compared
    // below as the colour for new events.
    const int64_t anna = AddUser("anna", "Anna Rossi", false, 0, "&c00FF00");
    const int64_t other = AddUser("bruno", "Bruno Bianchi", false);
    ASSERT_TRUE(
        Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN) VALUES "
             "(?, 'mine', '2027-01-04 09:00:00', '2027-01-04 10:00:00'), "
             "(?, 'his', '2027-01-04 09:00:00', '2027-01-04 10:00:00')",
             {static_cast<long long>(anna), static_cast<long long>(other)}));
    loginUser = "anna";
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->LST->isVisible());
    EXPECT_FALSE(w->LST->isEnabled());
    EXPECT_EQ(w->LST->width(), 0);
    EXPECT_FALSE(w->imSplit->isVisible());
    EXPECT_EQ(w->CalView->x(), 0);
    EXPECT_EQ(w->CalView->width(), w->centralWidget()->width());
    // The pointers are compared, not the ids. For a normal user the selected and the logged-in
    // user are one record, so a change made through either is seen through the other.
    EXPECT_EQ(App::cSelUser.get(), App::cCurrUser.get()) << "one record for both";
    ASSERT_EQ(w->CalView->GetEvents().size(), 1u);
    EXPECT_EQ(w->CalView->GetEvents().front()->Title, "mine");
    EXPECT_EQ(w->CalView->MyColors.NewEventColor, 0x00FF00u);
    EXPECT_EQ(w->LST->RowCount(), 0) << "other users' records stay out of reach";

    // Every user's events, other users' records and the database commands
    // are not his, whoever asks.
    w->CaricaEventiDaDb(true);
    EXPECT_EQ(w->CalView->GetEvents().size(), 1u);
    w->CaricaUtenti();
    EXPECT_EQ(w->LST->RowCount(), 0);
    // The count over both users must stay at 2. Checking the calendar alone would not show whether
    // rows of somebody else had been removed from the table.
    w->WinToolbar_Action("RECYCLE");
    EXPECT_EQ(Select("SELECT COUNT(*) AS n FROM EV01_EVENTI")->Field("n").IntegerValue(), 2);
    // The items' enabled states are worked out when the menus are prepared, so they must be
    // prepared before they are read.
    MainMenuBar().PrepareMenus();
    for (const char* name : {"mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear", "mnuUsersAll"})
        EXPECT_FALSE(MainMenuBar().Item(name)->isEnabled()) << name;
    for (const char* name : {"mnuAbout", "mnuClienti", "mnuUsersCurr"})
        EXPECT_TRUE(MainMenuBar().Item(name)->isEnabled()) << name;
    w->LST_ClickUser(-1, other);
    EXPECT_EQ(App::cSelUser->IdUtente, anna) << "a click naming another user selects nobody else";
}

// A super user gets two separate records and the full layout. The calendar starts at 255, which is
// the side bar's 250 and the splitter's 5.
TEST_F(MainWindowTest, SuperUserHasSideBarAndTheDatabaseCommands) {
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->LST->isVisible());
    EXPECT_TRUE(w->imSplit->isVisible());
    EXPECT_EQ(w->CalView->x(), 255);
    EXPECT_NE(App::cSelUser.get(), App::cCurrUser.get());
    EXPECT_EQ(w->LST->y(), w->CalView->y());
    EXPECT_EQ(w->LST->height(), w->CalView->height());
    MainMenuBar().PrepareMenus();
    for (const char* name : {"mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear", "mnuUsersAll"})
        EXPECT_TRUE(MainMenuBar().Item(name)->isEnabled()) << name;
    // Logged in after a user who was not one (the two records were one):
    // choosing another user's calendar leaves his own record as it is.
    const int64_t other = AddUser("other", "Other", false);
    const int64_t me = App::cCurrUser->IdUtente;
    // Makes the two records one, as a normal user's login does. ApplyUserRights has to part them
    // again: otherwise the click below would load the other user into the logged-in user's record
    // and take his id and admin flag with it.
    App::ShareSelUser();
    w->ApplyUserRights();
    EXPECT_NE(App::cSelUser.get(), App::cCurrUser.get());
    w->LST_ClickUser(-1, other);
    EXPECT_EQ(App::cSelUser->IdUtente, other);
    EXPECT_EQ(App::cCurrUser->IdUtente, me);
    EXPECT_TRUE(App::cCurrUser->IsAdmin);
}

// The users window learns its mode and, to manage one, whom to select.
TEST_F(MainWindowTest, TheUsersWindowIsToldWhomToSelect) {
    std::vector<std::pair<int64_t, int64_t>> opened;  // stato, id
    // The window that would open is replaced by a list of what it was called with, so the calls
    // can be compared as a whole and in their order.
    wMain::Services.ShowUsers = [&](wMain&, int64_t stato, int64_t id) { opened.emplace_back(stato, id); };
    wMain* w = Start();
    ASSERT_TRUE(w);
    const int64_t other = AddUser("other", "Other", false);
    w->GestioneUtenti(other);
    w->GestioneUtenti(App::cCurrUser->IdUtente);
    w->LST_ClickUserAdd();
    // Managing a user passes 2 and that user's id, be it another user or oneself. Adding one
    // passes 1 and -1, as there is nobody to select yet.
    EXPECT_EQ(opened, (std::vector<std::pair<int64_t, int64_t>>{{2, other}, {2, App::cCurrUser->IdUtente}, {1, -1}}));
}

// ---- side bar ----

// The typed "%" and "_" match only themselves, as in the lookup: "_" alone
// does not list every user.
TEST_F(MainWindowTest, CaricaUtentiSearchTextIsBoundAndMatchesOnlyItself) {
    PrepareDataFolder();
    AddUser("u1", "O'Brien & Co", false);
    AddUser("u2", "100% Office", false);
    AddUser("u3", "Ab_cd", false);
    AddUser("u4", "Abxcd", false);
    wMain* w = Start();
    ASSERT_TRUE(w);
    const int64_t all = w->LST->RowCount();
    // The four users added here and SUPER.
    EXPECT_EQ(all, 5);
    struct Case {
        QString text;
        int64_t rows;
    } cases[] = {{"O'Brien", 1}, {"'", 1},  {"%", 1}, {"100%", 1}, {"_", 1},
                 {"b_c", 1},     {"\\", 0}, {"", 5},  {"zzz", 0},  {"'; DROP TABLE AN02_UTENTI; --", 0}};
    // As wildcards, "%" and "_" would each list five rows, and "b_c" would find "Abxcd" beside
    // "Ab_cd"; each must give one. A lone backslash matches nothing and causes no error. The text
    // with DROP TABLE is only searched for: it comes last, and the "Abx" search after the loop
    // still finds its row.
    for (const Case& c : cases) {
        ForgetMessages();
        w->CaricaUtenti(c.text);
        EXPECT_EQ(w->LST->RowCount(), c.rows) << c.text.toStdString();
        EXPECT_TRUE(scripted.ui.Messages().empty()) << c.text.toStdString();
    }
    // The last text of the loop matched nobody, so no user is selected whose events could be
    // shown. The next search with a match has to enable the calendar again.
    EXPECT_FALSE(w->CalView->isEnabled()) << "no match disables the calendar";
    w->CaricaUtenti("Abx");
    EXPECT_TRUE(w->CalView->isEnabled());
    EXPECT_EQ(App::cSelUser->RagSoc, "Abxcd") << "the first match is selected";
}

TEST_F(MainWindowTest, ClickingAUserLoadsHisCalendarAndGuardsDeletingOneself) {
    PrepareDataFolder();
    const int64_t anna = AddUser("anna", "Anna", false, 0, "&c0000FF");
    ASSERT_TRUE(
        Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN) VALUES "
             "(?, 'a', '2027-01-04 09:00:00', '2027-01-04 10:00:00')",
             {static_cast<long long>(anna)}));
    wMain* w = Start();
    ASSERT_TRUE(w);
    // Selecting the row and clicking it again goes through the side bar's own path, which also
    // sets the state of the delete button. Calling the window's handler directly would leave the
    // button out of the test.
    w->LST->SelectRow(anna);
    w->LST->ReClickOnUser();
    EXPECT_EQ(App::cSelUser->IdUtente, anna);
    EXPECT_EQ(w->CalView->GetEvents().size(), 1u);
    EXPECT_EQ(w->CalView->MyColors.NewEventColor, 0x0000FFu);
    EXPECT_TRUE(w->LST->cmdDel().isEnabled());
    w->LST->SelectRow(App::cCurrUser->IdUtente);
    w->LST->ReClickOnUser();
    EXPECT_FALSE(w->LST->cmdDel().isEnabled()) << "the logged-in user's row";
    // The side bar is given the id of the row that cannot be deleted, so it can switch its button
    // off by itself when that row is chosen.
    EXPECT_EQ(w->LST->UndeletableID(), App::cCurrUser->IdUtente);
    ForgetMessages();
    // The handler checks again whatever the button says.
    w->LST_ClickUserDel(0, App::cCurrUser->IdUtente);
    EXPECT_TRUE(scripted.ui.Messages().empty()) << "not even asked\n" << Shown();
}

TEST_F(MainWindowTest, DeletingAUserFromTheSideBar) {
    PrepareDataFolder();
    const int64_t priv = AddUser("p", "Private", false, 1);
    const int64_t shared = AddUser("s", "Shared", false, 0);
    // Both users get the same four rows, one each in events, activities, customers and suppliers.
    // What remains afterwards can then differ only through the kind of register or the refused
    // delete.
    for (int64_t u : {priv, shared}) {
        const long long id = static_cast<long long>(u);
        ASSERT_TRUE(Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (?, 'e')", {id}));
        ASSERT_TRUE(Exec("INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO) VALUES (?, 't')", {id}));
        ASSERT_TRUE(Exec("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_RAGSOC) VALUES (?, 'c')", {id}));
        ASSERT_TRUE(Exec("INSERT INTO AN04_FORNITORI (AN04_ID_AN02, AN04_RAGSOC) VALUES (?, 'f')", {id}));
    }
    wMain* w = Start();
    ASSERT_TRUE(w);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text,
    // while the id is bound. The names come only from the literals in this test.
    auto count = [this](const char* table, const char* owner, int64_t id) {
        return Select(QString("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(table, owner),
                      {static_cast<long long>(id)})
            ->Field("n")
            .IntegerValue();
    };
    // Selects the row, clears earlier messages and queues the Yes before the handler runs, because
    // the question is asked and answered inside that call. The message counts afterwards therefore
    // belong to this delete alone.
    auto deleteFromBar = [&](int64_t id) {
        w->LST->SelectRow(id);
        ForgetMessages();
        scripted.ui.AnswerButton(App::kYes());
        w->LST_ClickUserDel(0, id);
    };
    deleteFromBar(priv);
    EXPECT_EQ(scripted.ui.Messages().size(), 1u) << "the question only\n" << Shown();
    EXPECT_EQ(count("AN02_UTENTI", "AN02_ID", priv), 0);
    EXPECT_EQ(count("EV01_EVENTI", "EV01_ID_AN02", priv), 0);
    EXPECT_EQ(count("AN03_CLIENTI", "AN03_ID_AN02", priv), 0) << "a private register's customers go";
    EXPECT_EQ(count("AN04_FORNITORI", "AN04_ID_AN02", priv), 1) << "his suppliers stay";
    // The same store class serves customers and suppliers; the table and the column prefix set
    // here point it at the suppliers. Both have to be set before the read.
    CLIFORx suppliers;
    suppliers.DB = w->Shell().DB();
    suppliers.TABELLA = "AN04_FORNITORI";
    suppliers.PREFIX = "AN04";
    const Result<orv::RecordSetPtr> seen =
        suppliers.LeggiCliFor(orv::Condition::Compare("AN04_ID_AN02", "=", static_cast<long long>(priv)), {}, {});
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)->RowCount(), 1) << "and a super user sees them";
    EXPECT_EQ(App::cSelUser->IdUtente, App::cCurrUser->IdUtente) << "the side bar back on the logged-in user";

    // A refused delete is reported with the database's reason; nothing goes.
    ASSERT_TRUE(Exec("CREATE TRIGGER refuse BEFORE DELETE ON AN02_UTENTI BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    deleteFromBar(shared);
    const auto msgs = scripted.ui.Messages();
    ASSERT_EQ(msgs.size(), 2u) << Shown();
    EXPECT_EQ(msgs[1].title, "Error");
    EXPECT_EQ(msgs[1].text, "Unable to delete");
    // The database's own text, the 'kept' of the trigger, comes after " - " at the end of the
    // explanation, so the user can read why the delete was refused.
    EXPECT_TRUE(msgs[1].explanation.endsWith(" - kept")) << msgs[1].explanation.toStdString();
    EXPECT_EQ(count("AN02_UTENTI", "AN02_ID", shared), 1);
    // The event is still there along with the user row. A delete refused at the user must not
    // leave him without the events that would have gone with him.
    EXPECT_EQ(count("EV01_EVENTI", "EV01_ID_AN02", shared), 1);
}

TEST_F(MainWindowTest, AUsersColourAndTheFallbackAfterAFailedConnection) {
    PrepareDataFolder();
    const int64_t blue = AddUser("b", "Blue", false, 0, "&c4986E7");
    const int64_t none = AddUser("n", "None", false, 0, "");
    wMain* w = Start();
    ASSERT_TRUE(w);
    ForgetMessages();
    // The stored "&c4986E7" read as a hexadecimal number: 0x49 * 65536 + 0x86 * 256 + 0xE7 =
    // 4784128 + 34304 + 231 = 4818663. An empty colour and an id without a row both give 0,
    // without a message.
    EXPECT_EQ(w->GetColorUser(blue), 4818663u);
    EXPECT_EQ(w->GetColorUser(none), 0u);
    EXPECT_EQ(w->GetColorUser(9999), 0u);
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    // Pointing the connection at a file that does not exist makes the next connect fail. The
    // result is then the menu colour rather than 0, which keeps a failed connection apart from a
    // user without a colour.
    w->Shell().DB()->SetDatabaseFile(data.path("missing.orvalendb"));
    EXPECT_EQ(w->GetColorUser(blue), ZarnMojave::GetMenuBackColorOver());
    // The real file is set again before the test ends, so that the window closes on a database it
    // can open.
    w->Shell().DB()->SetDatabaseFile(DataDb());
    const auto msgs = scripted.ui.Messages();
    ASSERT_EQ(msgs.size(), 1u) << Shown();
    EXPECT_EQ(msgs[0].title, "Error");
    EXPECT_EQ(msgs[0].text, "Connection Error - GetColorUser()");
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << "the caller goes on with the fallback";
}

// Two guards protect a user row: one for the logged-in user's own row, one for the last super
// user. The test has to get past the first to reach the second, hence the changed id of the
// current user.
TEST_F(MainWindowTest, TheLastSuperUserCannotBeDeleted) {
    PrepareDataFolder();
    const int64_t anna = AddUser("anna", "Anna", false);
    wMain* w = Start();
    ASSERT_TRUE(w);
    const int64_t super = App::cCurrUser->IdUtente;
    // Another super user asks to delete SUPER: the guard answers.
    ASSERT_TRUE(
        Exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = 'False' WHERE AN02_ID <> ?", {static_cast<long long>(super)}));
    App::cCurrUser->IdUtente = anna;  // as if anna were the super user logged in
    w->LST->SelectRow(super);
    ForgetMessages();
    scripted.ui.AnswerButton(App::kYes());
    w->LST_ClickUserDel(0, super);
    const auto msgs = scripted.ui.Messages();
    // The question comes first and the refusal second, so this guard speaks only after the Yes,
    // unlike the guard on one's own row, which does not even ask.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[1].title, "User");
    EXPECT_EQ(msgs[1].explanation, "Unique super user");
    EXPECT_EQ(Select("SELECT COUNT(*) AS n FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(super)})
                  ->Field("n")
                  .IntegerValue(),
              1);
}

// ---- delayed store ----

class DelayedStore : public MainWindowTest {
protected:
    // Set by SetUp to the started window, with the events already loaded.
    wMain* w = nullptr;
    // The events as the calendar held them after the start: a single one and a daily series. A
    // reload can replace the calendar's objects, so tests that expect one look the event up again
    // with FindEvent instead of reading these.
    CalendarEventPtr a, b;
    void SetUp() override {
        MainWindowTest::SetUp();
        PrepareDataFolder();
        ASSERT_TRUE(
            Exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, "
                 "EV01_RICORRENZA) VALUES (1, 1, 'A', '2027-01-04 09:00:00', '2027-01-04 10:00:00', ''), "
                 "(2, 1, 'B', '2027-01-05 09:00:00', '2027-01-05 10:00:00', 'FREQ=DAILY;COUNT=5')"));
        w = Start();
        ASSERT_TRUE(w);
        // A drag step counts as part of a running drag only while the mouse button is down. No
        // real mouse is used here, so the window's question is answered with yes; a test that
        // wants the release replaces the answer.
        w->MouseButtonDown = [] { return true; };
        a = FindEvent("1");
        b = FindEvent("2");
        ASSERT_TRUE(a && b);
    }
    // Returns the first event with that id among those loaded, or null when there is none, which
    // callers assert before using it. Occurrences made for display are looked for in DisplayEvents
    // instead.
    CalendarEventPtr FindEvent(const QString& id) {
        for (const CalendarEventPtr& e : w->CalView->GetEvents())
            if (e->ID == id) return e;
        return nullptr;
    }
    // Reads the start from the table, not from the calendar, so a move that is only shown can be
    // told from one that is stored. The id must exist, since the row is read without a check.
    QString StoredStart(const QString& id) {
        return Select("SELECT EV01_DATAINI FROM EV01_EVENTI WHERE EV01_ID = ?", {id})
            ->Field("EV01_DATAINI")
            .StringValue();
    }
};

// The event goes from 9:00 to 11:00 and then to 11:05 before the call runs. Only 11:05 is written:
// the call reads the event when it fires, not when it was armed. The table also keeps the time as
// text in a column of its own, which has to follow the same move.
TEST_F(DelayedStore, FirstStepArmsOneSecondLaterStepsKeepTheDeadline) {
    a->StartDate->SetHour(11);
    a->EndDate->SetHour(12);
    w->CalView_DragEvent(a);
    EXPECT_TRUE(w->StoreCall().Pending());
    EXPECT_EQ(w->StoreCall().Delay(), 1000);
    a->StartDate->SetMinute(5);
    w->CalView_DragEvent(a);
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00") << "nothing before the delay";
    w->StoreCall().Fire();
    EXPECT_EQ(StoredStart("1"), "2027-01-04 11:05:00") << "the times it has when the call runs";
    EXPECT_EQ(Select("SELECT EV01_ORAINI FROM EV01_EVENTI WHERE EV01_ID = 1")->Field("EV01_ORAINI").StringValue(),
              "11:05");
    EXPECT_FALSE(w->StoreCall().Pending());
    // The pending event is let go after the store. Otherwise the step below would look like a
    // later step of the same drag and not arm the call.
    EXPECT_FALSE(w->lastDragEvent);
    a->StartDate->SetHour(13);
    w->CalView_DragEvent(a);
    EXPECT_TRUE(w->StoreCall().Pending()) << "the next step arms again";
}

// There is one delayed call and one remembered event. Before the second event can take that place,
// the first must be written, or its move to 15:00 would be lost.
TEST_F(DelayedStore, DraggingAnotherEventStoresThePendingOneAtOnce) {
    a->StartDate->SetHour(15);
    w->CalView_DragEvent(a);
    w->CalView_DragEvent(b);
    EXPECT_EQ(StoredStart("1"), "2027-01-04 15:00:00");
    EXPECT_TRUE(w->StoreCall().Pending());
    // The call still pending belongs to the second event now.
    EXPECT_EQ(w->lastEventID, "2");
}

// A step that arrives with the button already up is not a drag any more. The pending call is
// dropped, so 15:00 is not stored, and the events are read again, which returns the event to 9:00
// in the calendar.
TEST_F(DelayedStore, ButtonReleasedDropsThePendingStoreAndReloads) {
    a->StartDate->SetHour(15);
    w->CalView_DragEvent(a);
    w->MouseButtonDown = [] { return false; };
    w->CalView_DragEvent(a);
    EXPECT_FALSE(w->StoreCall().Pending());
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00");
    ASSERT_TRUE(FindEvent("1"));
    EXPECT_EQ(FindEvent("1")->StartDate->Hour(), 9) << "shown at its stored place again";
}

// Covers Escape before and after the delay has run out. In the first case dropping the pending
// call is enough; in the second the row already holds 15:00 and has to be written again.
TEST_F(DelayedStore, EscapeStoresNothingAndUndoesAStepStoredDuringAPause) {
    const auto move = [&](int from, int to) {
        a->StartDate->SetHour(from);
        a->EndDate->SetHour(to);
    };
    move(15, 16);
    w->CalView_DragEvent(a);
    move(9, 10);  // the calendar put it back
    w->CalView->DragCancelled(a);
    EXPECT_FALSE(w->StoreCall().Pending());
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00");

    // The button held still past the delay stored a step; Escape writes the
    // times back.
    move(15, 16);
    w->CalView_DragEvent(a);
    w->StoreCall().Fire();
    ASSERT_EQ(StoredStart("1"), "2027-01-04 15:00:00");
    move(9, 10);
    // Nothing is pending at this point, so there is no call to drop. The window has to write the
    // event's times, which the calendar has set back to 9:00 before it reports the cancel.
    w->CalView->DragCancelled(a);
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00");
    EXPECT_FALSE(w->StoreCall().Pending());
}

// The trigger makes the UPDATE fail with the text 'locked'. The user gets one box that names the
// failed step and the reason, and the events are read again, so the calendar does not go on
// showing 15:00 for a row that holds 9:00.
TEST_F(DelayedStore, FailedStoreIsReportedAndTheEventGoesBack) {
    ASSERT_TRUE(Exec("CREATE TRIGGER refuse BEFORE UPDATE ON EV01_EVENTI BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    a->StartDate->SetHour(15);
    w->CalView_DragEvent(a);
    ForgetMessages();
    w->StoreCall().Fire();
    const auto msgs = scripted.ui.Messages();
    ASSERT_EQ(msgs.size(), 1u) << Shown();
    EXPECT_EQ(msgs[0].title, "Error");
    EXPECT_TRUE(msgs[0].text.contains("SpostaEvento")) << Shown();
    EXPECT_TRUE(msgs[0].explanation.contains("locked")) << Shown();
    ASSERT_TRUE(FindEvent("1"));
    EXPECT_EQ(FindEvent("1")->StartDate->Hour(), 9);
}

// The delay runs out inside another operation on the connection (the events
// of a box it shows): the move is kept, no box, and stored after it.
TEST_F(DelayedStore, AStoreDueInsideAnotherOperationIsKeptAndStoredAfterIt) {
    a->StartDate->SetHour(15);
    w->CalView_DragEvent(a);
    ForgetMessages();
    {
        // Holds the window's connection open, as an operation still running would. The store that
        // falls due inside this block must neither use the connection nor report an error: it
        // stays pending with its event. The connection is free again at the closing brace, and the
        // next Fire writes the move.
        const orv::ConnectionScope running(w->Shell().DB());
        ASSERT_TRUE(running);
        w->StoreCall().Fire();
        EXPECT_TRUE(w->StoreCall().Pending());
        EXPECT_EQ(w->lastDragEvent, a);
    }
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00");
    w->StoreCall().Fire();
    EXPECT_EQ(StoredStart("1"), "2027-01-04 15:00:00");
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

// Another copy of the program holds the file and writes while the window's
// connection waits for it: the window's own wait step, its events running,
// the wait's length counted by the test's clock. `during` runs at each piece;
// the holder lets go once the clock has counted `heldMs`.
class HeldWhileDragging : public DelayedStore {
protected:
    static constexpr int kHeldMs = 2000;
    void SetUp() override {
        // The window must be started, the table made and the drag begun before the holder takes
        // the file. In another order these steps would themselves have to wait for it.
        DelayedStore::SetUp();
        ASSERT_TRUE(Exec("CREATE TABLE held (b BLOB)"));
        a->StartDate->SetHour(15);
        a->EndDate->SetHour(16);
        w->CalView_DragEvent(a);
        ASSERT_TRUE(w->StoreCall().Pending());
        holder = std::make_unique<hotjournal::Holder>(DataDb());
        ASSERT_TRUE(holder->Holding());
        ForgetMessages();
        // Replaces the connection's wait with one that only counts. Each piece adds its
        // milliseconds to waitedMs without sleeping, and the second function gives that count as
        // the clock, so two seconds of waiting pass almost at once while the window's events still
        // run between the pieces.
        w->Shell().DB()->SetWaitStep(KeepingEventsRunningBy(
            [this](int ms) {
                // The pointer shows the wait from its first 200 ms on.
                const QCursor* pointer = QGuiApplication::overrideCursor();
                const bool busy = pointer && pointer->shape() == Qt::BusyCursor;
                // Stays true only if the busy pointer was present at each piece from
                // kPointerAfterMs on and absent at each one before it. A single piece that differs
                // turns it false for good.
                pointerShown &= busy == (waitedMs >= orv::WaitPolicy::kPointerAfterMs);
                // Called before the piece is added, so the first call gets 0. The tests use that
                // value to queue their action exactly once.
                if (during) during(waitedMs);
                waitedMs += ms;
                // Once 2000 ms are counted the holder lets go, and the next try on the connection
                // succeeds. The check on Holding keeps a later piece from releasing a second time.
                if (waitedMs >= kHeldMs && holder->Holding()) {
                    EXPECT_TRUE(holder->Release());
                }
                return 0;
            },
            [this] { return int64_t(waitedMs); }));
    }
    void TearDown() override {
        // If a test ended early the file may still be held. It is released before the base class
        // tears down, so that the steps there do not meet a held file.
        if (holder && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
        DelayedStore::TearDown();
    }
    std::unique_ptr<hotjournal::Holder> holder;
    // Optional; a test sets it to act at each piece of the wait, and gets the milliseconds counted
    // so far.
    std::function<void(int waitedMs)> during;
    int waitedMs = 0;
    bool pointerShown = true;
};

// The drag's delay runs out while another step (a reader of the events, as
// an editor opening) waits on the connection: the store keeps the move
// without a box and stores it once the file is free, where the calendar
// shows it.
TEST_F(HeldWhileDragging, ADragsStoreDuringAnotherWaitIsKeptAndStoredAfterIt) {
    bool fired = false, keptWhileWaiting = false;
    // The call is queued rather than made here, so it runs from the event processing of the wait,
    // as a timer running out would. Firing directly would test a call from inside the wait step
    // instead.
    during = [&](int waited) {
        if (waited == 0)
            QMetaObject::invokeMethod(
                w,
                [&] {
                    w->StoreCall().Fire();
                    fired = true;
                    keptWhileWaiting = w->StoreCall().Pending() && w->lastDragEvent == a;
                },
                Qt::QueuedConnection);
    };
    EVENTI events;
    events.DB = w->Shell().DB();
    // Reading the rule of event 2 is the other operation: it is the one that waits for the holder.
    // Its correct result shows that the store falling due in between did not disturb it.
    const Result<QString> rule = events.GetStringRecurrenceFromId(2);
    ASSERT_TRUE(rule) << rule.Error().toStdString();
    EXPECT_EQ(*rule, "FREQ=DAILY;COUNT=5");
    EXPECT_GE(waitedMs, kHeldMs);
    EXPECT_TRUE(fired) << "the events ran during the wait";
    EXPECT_TRUE(keptWhileWaiting);
    EXPECT_TRUE(pointerShown);
    // The busy pointer is an override for the whole application, so it has to be taken off again
    // when the wait ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(StoredStart("1"), "2027-01-04 09:00:00") << "nothing reached the file during the wait";
    ASSERT_TRUE(w->StoreCall().Pending());
    w->StoreCall().Fire();  // its delay runs out again, the file free
    EXPECT_EQ(StoredStart("1"), "2027-01-04 15:00:00");
    ASSERT_TRUE(FindEvent("1"));
    EXPECT_EQ(FindEvent("1")->StartDate->SQLDateTime(), StoredStart("1")) << "the calendar and the table agree";
    EXPECT_FALSE(w->StoreCall().Pending());
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

// The window closed by the events of its store's wait stays open until the
// store is done, then closes.
TEST_F(HeldWhileDragging, TheWindowClosedDuringItsStoresWaitClosesAfterTheStore) {
    // QPointer turns null when the window is deleted, so the test can still ask about it after the
    // close. The plain pointer w must not be used for that.
    const QPointer<wMain> window(w);
    bool openWhileWaiting = true;
    during = [&](int waited) {
        if (waited == 0) QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        // Checked at each piece of the wait. The close asked for during the first piece must not
        // take effect while the store further up the call stack still uses the window.
        openWhileWaiting &= !window.isNull() && window->isVisible();
    };
    w->StoreCall().Fire();
    EXPECT_GE(waitedMs, kHeldMs);
    EXPECT_TRUE(openWhileWaiting);
    EXPECT_EQ(StoredStart("1"), "2027-01-04 15:00:00") << "stored once the file was free";
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    // The postponed close needs the event loop to run, so the test turns it until the window is
    // deleted, for at most 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 60000)) << "closed after the wait";
}

// The series runs from 5 to 9 January. Its occurrence of the 7th is moved to the 8th at 14:30 with
// a length of 7200 seconds. Only the time of day and the length reach the row: it becomes the 5th,
// 14:30 to 16:30, and the rule stays. Storing the dropped day would shift the first day of the
// whole series.
TEST_F(DelayedStore, AnOccurrenceMovesTheSeriesTimeAndKeepsItsFirstDayAndRule) {
    w->CalView->SetViewType(3);
    w->CalView->SetDisplayDate(orv::Date(2027, 1, 7));
    orv::Date from(2027, 1, 6), to(2027, 1, 9);
    // Fills DisplayEvents with the occurrences between the two dates. The events as loaded hold
    // the series once, so a single day of it can only be picked from here.
    w->CalView->SortEvents(from, to, false, false);
    CalendarEventPtr occurrence;
    for (const CalendarEventPtr& e : w->CalView->DisplayEvents)
        if (e->ID == "2" && e->RecurrenceParent.lock() && e->StartDate->Day() == 7) occurrence = e;
    ASSERT_TRUE(occurrence) << "the occurrence of 7 January";
    occurrence->StartDate = orv::Date(2027, 1, 8, 14, 30);
    occurrence->SetLength(7200);
    w->CalView_DragEvent(occurrence);
    w->StoreCall().Fire();
    orv::RecordSetPtr rs = Select("SELECT * FROM EV01_EVENTI WHERE EV01_ID = 2");
    EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue(), "2027-01-05 14:30:00");
    EXPECT_EQ(rs->Field("EV01_DATAFIN").StringValue(), "2027-01-05 16:30:00");
    EXPECT_EQ(rs->Field("EV01_RICORRENZA").StringValue(), "FREQ=DAILY;COUNT=5");
    EXPECT_EQ(occurrence->StartDate->Day(), 8) << "mid-drag the calendar keeps what the pointer shows";

    // Stored after the button came up: the calendar shows the series as the row holds it.
    w->MouseButtonDown = [] { return true; };
    // The second move is dragged with the button down and stored with it up. The calendar may then
    // leave the dragged picture, and the series is shown again from the row at the new 15:00.
    occurrence->StartDate = orv::Date(2027, 1, 8, 15, 0);
    occurrence->SetLength(3600);
    w->CalView_DragEvent(occurrence);
    w->MouseButtonDown = [] { return false; };
    w->StoreCall().Fire();
    w->CalView->SortEvents(from, to, false, false);
    QStringList shown;
    for (const CalendarEventPtr& e : w->CalView->DisplayEvents)
        if (e->ID == "2") shown << e->StartDate->SQLDateTime();
    shown.sort();
    // The range ends at the start of 9 January, so of the days from the 5th to the 9th only the
    // 6th, 7th and 8th are shown. The 8th appears once: the dragged box has not stayed beside the
    // regular occurrence.
    EXPECT_EQ(shown, QStringList({"2027-01-06 15:00:00", "2027-01-07 15:00:00", "2027-01-08 15:00:00"}));
}

// ---- events dragged by their body ----

// Every Friday 10:00-14:30 from 3 December 2027 (row 1) and a single event of
// the same hours on Wednesday 15 December (row 2), moved with the mouse in the
// week view: pressed at 10:40, far above the rows that change the end, and
// let go a day earlier and an hour later.
class DragByBody : public MainWindowTest {
protected:
    wMain* w = nullptr;
    void SetUp() override {
        MainWindowTest::SetUp();
        PrepareDataFolder();
        ASSERT_TRUE(
            Exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, "
                 "EV01_DATAFIN, EV01_ORAFIN, EV01_RICORRENZA) VALUES "
                 "(1, 1, 'weekly', '2027-12-03 10:00:00', '10:00', '2027-12-03 14:30:00', '14:30', 'FREQ=WEEKLY'), "
                 "(2, 1, 'single', '2027-12-15 10:00:00', '10:00', '2027-12-15 14:30:00', '14:30', '')"));
        w = Start();
        ASSERT_TRUE(w);
        // Week view, so that the day before lies in a column beside the event and can be reached
        // by the mouse.
        w->CalView->SetViewType(3);
    }
    // Drags the box shown on `day` to the day before; the delayed store runs
    // while the button is still down or after the release.
    void MoveADayBackAnHourOn(const orv::Date& day, bool storeWhileDown) {
        CalendarView* cal = w->CalView;
        cal->SetDisplayDate(day);
        (void)cal->grab();
        // The press is 40 minutes below the event's start and the release 40 minutes past 11:00 a
        // day earlier. The event moves by the difference, so it lands at 11:00, not at 11:40. The
        // day before is found by subtracting 1 from the day number, so the date passed must not be
        // the first of a month.
        const std::optional<QPoint> from = PointFor(*cal, orv::Date(day.Year(), day.Month(), day.Day(), 10, 40));
        const std::optional<QPoint> to = PointFor(*cal, orv::Date(day.Year(), day.Month(), day.Day() - 1, 11, 40));
        // Both points must be visible in the drawn week; a time outside it has no point to press
        // or release at.
        ASSERT_TRUE(from && to);
        Drag(cal, *from, *to);
        ASSERT_TRUE(w->StoreCall().Pending()) << "the drag moved the event";
        // Drag leaves the button down, so the store can run either here, in the middle of the
        // drag, or after the release below. Both orders happen to a user, depending on how long
        // the button is held.
        if (storeWhileDown) w->StoreCall().Fire();
        QTest::mouseRelease(cal, Qt::LeftButton, {}, *to);
        QApplication::processEvents();
        if (!storeWhileDown) w->StoreCall().Fire();
    }
    // Dates, separate time texts and rule in one string, so a single comparison catches a column
    // that did not follow the others. An empty rule leaves the string ending in " | ".
    std::string Stored(int id) {
        const orv::RecordSetPtr rs = Select("SELECT * FROM EV01_EVENTI WHERE EV01_ID = ?", {id});
        return QStringList({rs->Field("EV01_DATAINI").StringValue(), rs->Field("EV01_ORAINI").StringValue(),
                            rs->Field("EV01_DATAFIN").StringValue(), rs->Field("EV01_ORAFIN").StringValue(),
                            rs->Field("EV01_RICORRENZA").StringValue()})
            .join(" | ")
            .toStdString();
    }
    // What the calendar draws now of an event: start and end of each box.
    std::string Shown(const QString& title) {
        (void)w->CalView->grab();
        QStringList out;
        // Takes the boxes from DisplayEvents after the drawing above, so these are the events the
        // calendar has just laid out and not those it loaded.
        for (const CalendarEventPtr& e : w->CalView->DisplayEvents)
            if (e->Title == title) out << e->StartDate->SQLDateTime() + " " + e->EndDate->SQLDateTime();
        return out.join(", ").toStdString();
    }
};

TEST_F(DragByBody, AnOccurrenceMovesItsSeriesTimeOfDayKeepingTheLengthAndShowsTheRow) {
    for (const bool storeWhileDown : {true, false}) {
        SCOPED_TRACE(storeWhileDown ? "stored while the button was down" : "stored after the release");
        // The second turn must start at 10:00 again, since the first one left the series at 11:00.
        // The calendar is then refreshed, because it does not see a change made directly in the
        // table.
        ASSERT_TRUE(
            Exec("UPDATE EV01_EVENTI SET EV01_DATAINI = '2027-12-03 10:00:00', "
                 "EV01_DATAFIN = '2027-12-03 14:30:00' WHERE EV01_ID = 1"));
        w->AggiornaCalendario();
        // 24 December is the fourth Friday of the series and is dropped on Thursday the 23rd. The
        // row keeps 3 December and goes from 10:00-14:30 to 11:00-15:30, so the box is shown on
        // the 24th again, an hour later.
        MoveADayBackAnHourOn(orv::Date(2027, 12, 24), storeWhileDown);
        EXPECT_EQ(Stored(1), "2027-12-03 11:00:00 | 11:00 | 2027-12-03 15:30:00 | 15:30 | FREQ=WEEKLY")
            << "the series keeps its first day and takes the new time of day";
        EXPECT_EQ(Shown("weekly"), "2027-12-24 11:00:00 2027-12-24 15:30:00") << "as the row holds it";
    }
}

// Without a rule the day counts as well: the 15th becomes the 14th, and 10:00-14:30 becomes
// 11:00-15:30, the length of four and a half hours kept.
TEST_F(DragByBody, ASingleEventMovesToTheDayAndTimeItWasDroppedAt) {
    MoveADayBackAnHourOn(orv::Date(2027, 12, 15), true);
    EXPECT_EQ(Stored(2), "2027-12-14 11:00:00 | 11:00 | 2027-12-14 15:30:00 | 15:30 | ");
    EXPECT_EQ(Shown("single"), "2027-12-14 11:00:00 2027-12-14 15:30:00");
}

// ---- Edit menu ----

// The Edit items act on the focused text field and are off over the
// calendar, which has none of them; no item ends in a warning.
TEST_F(MainWindowTest, EditUndoUndoesTheTypingOfAFieldAndIsOffOverTheCalendar) {
    wMain* w = Start();
    ASSERT_TRUE(w);
    w->activateWindow();
    // Keyboard focus works only in an active window, and activation arrives through events. The
    // loop processes them until it has, at most 100 times, and the assertion after it stops the
    // test if it has not.
    for (int turn = 0; turn < 100 && !w->isActiveWindow(); ++turn) QApplication::processEvents();
    ASSERT_TRUE(w->isActiveWindow());
    // Collects warnings from here on, so those of the start-up do not count.
    const WarningLog log;
    QAction* undo = MainMenuBar().Item("EditUndo");
    int undoChosen = 0;
    QObject::connect(undo, &QAction::triggered, [&] { ++undoChosen; });
    QLineEdit& field = w->LST->txtSearch().Field();
    field.setFocus();
    QTest::keyClicks(&field, "ann");
    // The item's state depends on which control has the focus, so the menus are prepared again
    // after the field has got it.
    MainMenuBar().PrepareMenus();
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(field.text(), "") << "the typing undone";

    // The shortcut comes while the item is still on from the field.
    QTest::keyClicks(&field, "x");
    MainMenuBar().PrepareMenus();
    w->CalView->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->CalView);
    QTest::keyClick(w->CalView, Qt::Key_Z, Qt::ControlModifier);
    // One from the trigger on the field and one from Ctrl+Z over the calendar. The second count
    // matters: without it, the unchanged "x" could simply mean that the shortcut never reached the
    // item.
    EXPECT_EQ(undoChosen, 2) << "the shortcut chose the item";
    EXPECT_EQ(field.text(), "x") << "nothing undone elsewhere";
    MainMenuBar().PrepareMenus();
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        QAction* item = MainMenuBar().Item(name);
        EXPECT_FALSE(item->isEnabled()) << name;
        item->setEnabled(true);  // as a shortcut finds an item prepared for another control
        item->trigger();
    }
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text();
}

// ---- linked contact ----

TEST_F(MainWindowTest, GetValoriEventoOutcomes) {
    // The six events cover the ways a link can look: none, a customer, a customer id without a
    // row, customer and supplier together, a supplier only, and a text where a number belongs.
    PrepareDataFolder();
    ASSERT_TRUE(
        Exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_EMAIL) "
             "VALUES (12, '', 'Ada', 'Ada srl', NULL)"));
    ASSERT_TRUE(Exec("INSERT INTO AN04_FORNITORI (AN04_ID, AN04_COGNOME, AN04_NOME) VALUES (7, 'Neri', 'Po')"));
    ASSERT_TRUE(
        Exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN03, EV01_ID_AN04) VALUES "
             "(1, NULL, NULL), (2, 12, NULL), (3, 99, NULL), (4, 12, 7), (5, NULL, 7), (6, 'x', NULL)"));
    wMain* w = Start();
    ASSERT_TRUE(w);
    ForgetMessages();
    EXPECT_FALSE(w->GetValoriEvento("1")) << "no link";
    EXPECT_FALSE(w->GetValoriEvento("42")) << "no event";
    EXPECT_FALSE(w->GetValoriEvento("6")) << "a link that is no number";
    const auto cli = w->GetValoriEvento("2");
    ASSERT_TRUE(cli);
    // Ten texts, read by position: the contact's id at 0, the surname and name at 1, and the kind,
    // CLI or FOR, at 9. The size is asserted first so that the reads below stay in range.
    ASSERT_EQ(cli->size(), 10);
    EXPECT_EQ(cli->at(0), "12");
    // The surname is empty, but the space between the two names stays, so the text starts with it.
    EXPECT_EQ(cli->at(1), " Ada");
    EXPECT_EQ(cli->at(7), "");
    EXPECT_EQ(cli->at(9), "CLI");
    const auto gone = w->GetValoriEvento("3");
    // A link to a row that has gone gives an empty list, while an event without a link gives no
    // list at all. Callers have to tell the two apart before reading positions.
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isEmpty()) << "the linked row is gone";
    EXPECT_EQ(w->GetValoriEvento("4")->at(9), "CLI") << "the customer wins";
    EXPECT_EQ(w->GetValoriEvento("5")->at(1), "Neri Po");
    EXPECT_EQ(w->GetValoriEvento("5")->at(9), "FOR");
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
}

// ---- file copy ----

TEST(CopyFileOrFolder, SameFileByIdentityTemporaryCopyAndFailures) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    auto put = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    auto get = [](const fs::path& p) {
        std::ifstream f(p);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    put(root / "a.db", "data");
    fs::create_directory(root / "sub");
    // The two paths differ as text but lead to the same file, so comparing the strings would not
    // be enough. The copy succeeds without doing anything.
    EXPECT_TRUE(wMain::CopyFileOrFolder(root / "a.db", root / "sub" / ".." / "a.db")) << "one file by two paths";
    EXPECT_EQ(get(root / "a.db"), "data");
    // A hard link is a second name of the same data. Opening it for writing would empty the source
    // before a byte was read, so the files have to be compared by identity here too.
    fs::create_hard_link(root / "a.db", root / "link.db");
    EXPECT_TRUE(wMain::CopyFileOrFolder(root / "a.db", root / "link.db"));
    EXPECT_EQ(get(root / "a.db"), "data") << "never truncated through its other name";

    put(root / "b.db", "old");
    ASSERT_TRUE(wMain::CopyFileOrFolder(root / "a.db", root / "b.db"));
    EXPECT_EQ(get(root / "b.db"), "data");
    // The copy is written under the ".copying" name beside the destination, and nothing of that
    // name may remain once it has succeeded.
    EXPECT_FALSE(fs::exists(root / "b.db.copying"));

    // The source does not exist. The call fails with a reason and the destination keeps the "data"
    // of the copy before, so it is not touched until there is something to replace it with.
    const orv::Status missing = wMain::CopyFileOrFolder(root / "none.db", root / "b.db");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.Error().isEmpty());
    EXPECT_EQ(get(root / "b.db"), "data") << "a failed copy leaves the destination";
    // The destination's folder is not created on the way; its absence makes the copy fail.
    EXPECT_FALSE(wMain::CopyFileOrFolder(root / "a.db", root / "no" / "folder" / "x.db"));

    put(root / "sub" / "c.txt", "c");
    fs::create_directory(root / "out");
    // A folder copied into an existing folder goes below it under its own name: "sub" ends up as
    // out/sub, and its files are not spilled into "out" itself.
    ASSERT_TRUE(wMain::CopyFileOrFolder(root / "sub", root / "out"));
    EXPECT_EQ(get(root / "out" / "sub" / "c.txt"), "c");

    // A path naming nothing, given twice, is one file: nothing to copy.
    EXPECT_TRUE(wMain::CopyFileOrFolder(root / "none.db", root / "none.db"));
    // Links are copied as links, a folder written with its trailing "/" into
    // a folder of its own name.
    fs::create_directory(root / "linked");
    fs::create_symlink(root / "a.db", root / "linked" / "to-a");
    fs::create_directory_symlink(root / "sub", root / "linked" / "to-sub");
    fs::create_directory(root / "out2");
    // A path that ends in "/" has an empty last part in std::filesystem. The folder's name has to
    // be found all the same, or the content would land in "out2" directly and not in out2/linked.
    ASSERT_TRUE(wMain::CopyFileOrFolder(fs::path((root / "linked").string() + "/"), root / "out2"));
    EXPECT_TRUE(fs::is_symlink(root / "out2" / "linked" / "to-a"));
    // The copied link still names the original target. Following it instead would have put a
    // second copy of the file there.
    EXPECT_EQ(fs::read_symlink(root / "out2" / "linked" / "to-a"), root / "a.db");
    EXPECT_TRUE(fs::is_symlink(root / "out2" / "linked" / "to-sub"));
}

}  // namespace
