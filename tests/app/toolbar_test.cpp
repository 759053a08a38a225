// The main toolbar: its identifier lists, the items its factory builds, the
// index tables of its segments and pull-downs, and what each does through
// the main window's side of the shell.
#include "FakeHost.h"
#include "ScriptedUi.h"
#include "app/NSToolbarItems.h"
#include "app/NSToolbarMain.h"
#include "app/NSToolbarModule.h"
#include "app/ShellCommands.h"
#include "foundation/App.h"
#include "foundation/Pictures.h"
#include "foundation/mFunz.h"
#include "platform/Localized.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds toolbar controls over a fake host, operates them as clicks and keys would, and reads back
// what reached the host: recorded calls, the calendar's state or a new event. Control flows from a
// segment or pull-down through the shell commands to the host, so most tests compare the host's
// call list in order. The current and the selected user are globals shared with the code under
// test; the fixture sets both for each test and drops them afterwards. Tests that change the
// application palette or the localization table put them back, because those outlive a test too.
class ToolbarTest : public testing::Test {
protected:
    // Runs after the members are constructed, so the toolbar already exists when the users are
    // set. Controls are built later, on request, and that is when rights and colour can be read
    // from these globals.
    ToolbarTest() {
        App::cCurrUser = std::make_shared<CurrentUser>();
        // The ids of the two users differ on purpose: a recorded call with 3 came from the current
        // user, one with 5 from the selected user.
        App::cCurrUser->IdUtente = 3;
        App::cCurrUser->LoginOK = true;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->ColoreDefault = 0x40A0C0;
        App::cSelUser = std::make_shared<CurrentUser>();
        App::cSelUser->IdUtente = 5;
    }
    ~ToolbarTest() override {
        App::cCurrUser.reset();
        App::cSelUser.reset();
    }
    // Requests a fresh item on each call and returns its view as T. The result is null both for an
    // identifier the factory does not know and for a view of another type, so a null check in a
    // test covers both.
    template <typename T>
    T* Make(const QString& id) {
        NSToolbarItem* item = toolbar.itemForItemIdentifier(id, true);
        return item ? qobject_cast<T*>(item->view.data()) : nullptr;
    }
    // Declaration order matters: the commands are constructed from the host and the toolbar from
    // the commands, and destruction runs the other way round.
    FakeHost host;
    ShellCommands commands{host};
    NSToolbarMain toolbar{commands};
};

}  // namespace

TEST_F(ToolbarTest, IdentifierListsAndItems) {
    const QString flex = NSToolbarModule::NSToolbarFlexibleSpaceItemIdentifier;
    // Twelve identifiers, of which two are the same flexible space. Only the other ten stand for
    // items the factory builds.
    const QStringList expected{"display", "navigate", "command", "task",  flex,       "searchfield",
                               "audio",   flex,       "clifor",  "users", "database", "setting"};
    EXPECT_EQ(toolbar.toolbarDefaultItemIdentifiers(), expected);
    EXPECT_EQ(toolbar.toolbarAllowedItemIdentifiers(), expected);
    struct Case {
        const char* id;
        const char* label;
    } cases[] = {{"display", "Calendar"},
                 {"navigate", "Navigation"},
                 {"command", "Command"},
                 {"task", "Tasks"},
                 {"searchfield", "Search"},
                 {"audio", "Voice search"},
                 {"clifor", "Customers/Suppliers"},
                 {"users", "Users"},
                 {"database", "Database"},
                 {"setting", "Settings"}};
    for (const Case& c : cases) {
        NSToolbarItem* item = toolbar.itemForItemIdentifier(c.id, false);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->identifier, c.id);
        EXPECT_EQ(item->label, c.label);
        EXPECT_EQ(item->paletteLabel, c.label);
        ASSERT_TRUE(item->view) << c.id;
        // The search field is the one item with size limits: its width may vary from 140 to 250
        // while its height stays 23. For the other items both optionals must be empty.
        const bool search = QString(c.id) == "searchfield";
        EXPECT_EQ(item->MinSize.has_value(), search) << c.id;
        EXPECT_EQ(item->MaxSize.has_value(), search) << c.id;
        if (search) {
            EXPECT_EQ(*item->MinSize, QSize(140, 23));
            EXPECT_EQ(*item->MaxSize, QSize(250, 23));
        }
    }
    // Ten successful requests leave twenty entries, and the failed requests below must not add to
    // them.
    EXPECT_EQ(toolbar.myItems.size(), 20);
    // Three ways to be unknown: a null string, a made-up name, and the real flexible space
    // identifier. The last one is in both lists and still yields no item, so code that walks the
    // lists has to expect null.
    for (const QString& unknown : {QString(), QString("flex"), flex}) {
        EXPECT_EQ(toolbar.itemForItemIdentifier(unknown, true), nullptr);
        EXPECT_EQ(toolbar.myItems.size(), 20) << "nothing kept for an unknown identifier";
    }
}

// Every icon of the toolbar says what it is when the pointer rests on it: a
// segment its own label, any other item the item's label.
TEST_F(ToolbarTest, EveryIconHasItsLabelAsTooltip) {
    // The position of a label is the index of its segment, so a reordered segment fails here even
    // if every label is still present.
    const std::pair<const char*, QStringList> segments[] = {
        {"display", {"Day", "Week", "Month", "Year"}},
        {"navigate", {"Far back", "Back", "Today", "Forward", "Far forward"}},
        {"command", {"New event", "Clear database events", "Print", "All calendars"}},
    };
    for (const auto& [id, labels] : segments) {
        auto* control = Make<NSSegmentedControl>(id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_EQ(control->segmentCount(), labels.size()) << id;
        for (int i = 0; i < labels.size(); ++i) EXPECT_EQ(control->segmentButton(i)->toolTip(), labels[i]) << id;
    }
    for (const char* id : {"task", "audio", "clifor", "users", "database", "setting", "searchfield"}) {
        NSToolbarItem* item = toolbar.itemForItemIdentifier(id, true);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->view->toolTip(), item->label) << id;
    }
}

TEST_F(ToolbarTest, EachRequestBuildsNewControlsAndTheLastCommandSegmentIsKept) {
    // Both items are alive when compared, so different addresses prove different objects and not a
    // reused allocation. The flag differs between the requests, and the second one still replaces
    // the kept segment.
    NSToolbarItem* a = toolbar.itemForItemIdentifier("command", true);
    NSToolbarItem* b = toolbar.itemForItemIdentifier("command", false);
    EXPECT_NE(a, b);
    EXPECT_NE(a->view, b->view);
    EXPECT_EQ(toolbar.BtCommand, b->view.data());
    // The earlier view stays in the list although the toolbar's pointer has moved on to the newer
    // one.
    EXPECT_TRUE(toolbar.myItems.contains(a->view.data()));
}

TEST_F(ToolbarTest, LocalizedClientsAndSuppliersMakeTheLabel) {
    // The table has to be filled before the request, since the label is composed from the two
    // command texts, with a slash between them, when the item is made. Emptying it afterwards
    // keeps later tests on the built-in English texts.
    orv::SetLocalizationTable({{"wMain.kCmdClienti", "Clienti"}, {"wMain.kCmdFornitori", "Fornitori"}});
    EXPECT_EQ(toolbar.itemForItemIdentifier("clifor", true)->label, "Clienti/Fornitori");
    orv::SetLocalizationTable({});
}

TEST_F(ToolbarTest, ShownItemsAreTheDefaultsInOrder) {
    toolbar.ShowDefaultItems();
    QStringList shown;
    // Ten items come from twelve default identifiers: the two flexible spaces do not appear among
    // the shown items.
    for (NSToolbarItem* item : toolbar.items()) shown << item->identifier;
    EXPECT_EQ(shown, (QStringList{"display", "navigate", "command", "task", "searchfield", "audio", "clifor", "users",
                                  "database", "setting"}));
}

TEST_F(ToolbarTest, TemplateIconsTakeTheTextColourOfTheAppearance) {
    const orv::Picture* picture = ICO_TLB_USERS_24();
    ASSERT_NE(picture, nullptr);
    // Made once, before the palette changes. The same icon must follow both colours, so the colour
    // has to be looked up when a pixmap is drawn and not when the icon is created.
    const QIcon icon = NSToolbarModule::TemplateIcon(picture);
    const QPalette saved = QApplication::palette();
    // One dark and one light text colour, both neutral greys, which is why comparing red and blue
    // is enough further down.
    for (const QColor text : {QColor(Qt::black), QColor(0xF0, 0xF0, 0xF0)}) {
        QPalette p = saved;
        p.setColor(QPalette::ButtonText, text);
        QApplication::setPalette(p);
        const QImage img = icon.pixmap(QSize(16, 16)).toImage();
        ASSERT_EQ(img.size(), QSize(16, 16));
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = img.pixelColor(x, y);
                // Faint edge pixels are skipped: with low alpha, converting back from
                // premultiplied values loses too much precision to compare colours.
                if (c.alpha() < 200) continue;
                ++inked;
                // Premultiplied pixels round by a step or two.
                EXPECT_LE(std::abs(c.red() - text.red()) + std::abs(c.blue() - text.blue()), 4);
            }
        // Without this count, a fully transparent image would pass, as no pixel would have been
        // compared.
        EXPECT_GT(inked, 0);
    }
    QApplication::setPalette(saved);
}

TEST_F(ToolbarTest, DisplaySegmentSelectsTheRememberedViewAndSetsTheCalendar) {
    struct Case {
        // Views count from 1 for the year to 4 for the day, while segments run from day to year,
        // so the segment is 4 minus the view: view 3 (week) gives segment 1. The values 0 and 5
        // lie outside the range and select nothing, shown as -1.
        int64_t remembered;
        int selected;
    } cases[] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {0, -1}, {5, -1}};
    for (const Case c : cases) {
        // Set before the control is built, because the initial selection is taken from the
        // remembered view at that moment.
        host.ini.nVisCalend = c.remembered;
        auto* display = Make<NSToolbarDisplaySegment>("display");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->selectedSegment(), c.selected) << c.remembered;
        EXPECT_EQ(display->segmentCount(), 4);
        EXPECT_EQ(display->trackingMode(), NSSegmentedControl::SelectOne);
        EXPECT_EQ(display->size(), QSize(137, 24));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(display->tagForSegment(i), i);
            EXPECT_EQ(display->widthForSegment(i), 32);
        }
    }
    host.ini.nVisCalend = 2;
    auto* display = Make<NSToolbarDisplaySegment>("display");
    // Clicks through all four segments, ending on the year view, so the remembered value of 2
    // checked below would show any write made on the way.
    for (const auto& [segment, view] : {std::pair{0, 4}, {1, 3}, {2, 2}, {3, 1}}) {
        display->segmentButton(segment)->click();
        EXPECT_EQ(host.calendar.ViewType(), view);
        EXPECT_EQ(display->selectedSegment(), segment);
    }
    EXPECT_EQ(host.ini.nVisCalend, 2) << "the remembered view is the main window's to write";
}

TEST_F(ToolbarTest, NavigationStepsByView) {
    using Step = NSToolbarNavigateSegment::Step;
    // The amount counts units of the view shown: a far step is 12 months, 4 weeks or 7 days. The
    // year view has no far step, and an unknown view (5) or a segment outside 0 to 4 gives the
    // default step, which moves nothing.
    struct Case {
        int segment;
        int64_t view;
        Step step;
    } cases[] = {
        {1, 1, {Step::Scroll, -1}},
        {3, 2, {Step::Scroll, 1}},
        {2, 3, {Step::Today, 0}},
        {0, 2, {Step::Scroll, -12}},
        {0, 3, {Step::Scroll, -4}},
        {0, 4, {Step::Scroll, -7}},
        {0, 1, {}},
        {4, 2, {Step::Scroll, 12}},
        {4, 3, {Step::Scroll, 4}},
        {4, 4, {Step::Scroll, 7}},
        {4, 1, {}},
        {4, 5, {}},
        {5, 2, {}},
        {-1, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSToolbarNavigateSegment::StepFor(c.segment, c.view), c.step) << c.segment << " in " << c.view;
}

TEST_F(ToolbarTest, NavigationMovesARealCalendar) {
    auto* nav = Make<NSToolbarNavigateSegment>("navigate");
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->trackingMode(), NSSegmentedControl::Momentary);
    EXPECT_EQ(nav->size(), QSize(170, 24));
    CalendarView& cal = host.calendar;
    // Reads the display date afresh on each call, so it gives the date after the click.
    auto shown = [&cal] { return cal.DisplayDate()->SQLDate(); };
    struct Case {
        int64_t view;
        int segment;
        const char* from;
        const char* to;
    } cases[] = {
        {3, 4, "2024-05-10", "2024-06-07"},                                      // four weeks
        {4, 4, "2024-05-10", "2024-05-17"},                                      // seven days
        {4, 1, "2024-05-10", "2024-05-09"}, {2, 4, "2024-05-10", "2025-05-01"},  // a year later, from its first day
        {1, 0, "2024-05-10", "2024-05-10"},                                      // no far step in the year view
        {1, 4, "2024-05-10", "2024-05-10"}, {1, 3, "2024-05-10", "2025-05-01"},
        {1, 2, "2020-01-01", "2024-03-14"},  // today, in the view shown
    };
    for (const Case& c : cases) {
        // View and date are both set for each case, because the cases share one calendar and the
        // previous click has moved it.
        cal.SetViewType(c.view);
        cal.SetDisplayDate(*orv::Date::ParseSQLDate(c.from));
        nav->segmentButton(c.segment)->click();
        EXPECT_EQ(shown(), c.to) << "view " << c.view << " segment " << c.segment;
        EXPECT_EQ(cal.ViewType(), c.view);
        EXPECT_EQ(nav->selectedSegment(), -1) << "momentary";
    }
}

TEST_F(ToolbarTest, CommandSegmentIndexesAndCommands) {
    auto* cmd = Make<NSToolbarCommandSegment>("command");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ((std::vector<int64_t>{cmd->EVE_NEW, cmd->EVE_DEL_DB, cmd->EVE_PRINT, cmd->EVE_ALLCALENDARS}),
              (std::vector<int64_t>{0, 1, 2, 3}));
    cmd->segmentButton(2)->click();
    cmd->segmentButton(3)->click();
    EXPECT_EQ(host.calls, (QStringList{"ShowPrint", "ShowAllCalendars"}));
    EXPECT_EQ(cmd->selectedSegment(), -1);
    // The answer is queued before the click, since the question is asked and answered within the
    // click itself. The No must stop the command before it reaches the host.
    ScriptedUiScope s;
    s.ui.AnswerButton("No");
    cmd->segmentButton(1)->click();
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].title, "Attention");
    EXPECT_EQ(s.ui.Messages()[0].text, "You are about to delete all database events.");
    EXPECT_EQ(s.ui.Messages()[0].explanation, "Are you sure?");
    EXPECT_FALSE(host.calls.contains("EliminaTotEventi"));
}

TEST_F(ToolbarTest, NewEventIsOneHourFromNowInTheUsersColour) {
    auto* cmd = Make<NSToolbarCommandSegment>("command");
    cmd->segmentButton(0)->click();
    ASSERT_TRUE(host.newEvent);
    EXPECT_EQ(host.newEvent->Title, "New event");
    // The host's present moment is fixed, so exact times can be compared. Minutes and seconds are
    // kept, not rounded to a full hour.
    EXPECT_EQ(host.newEvent->StartDate->SQLDateTime(), "2024-03-14 14:37:12");
    EXPECT_EQ(host.newEvent->EndDate->SQLDateTime(), "2024-03-14 15:37:12");
    EXPECT_TRUE(host.newEvent->Editable);
    EXPECT_EQ(host.newEvent->EventColor, 0x40A0C0u);
    EXPECT_TRUE(host.newEvent->Location.isEmpty() && host.newEvent->Description.isEmpty() &&
                host.newEvent->ID.isEmpty());
}

TEST_F(ToolbarTest, NewEventLateInTheDayStaysOnItsDay) {
    // The end is one hour later but no later than 23:59:59 of the same day. From 22:59:59 the hour
    // just fits; from 23:00:00 it would reach midnight, so the end is cut by one second.
    struct Case {
        orv::Date now;
        const char* end;
    } cases[] = {
        {{2024, 3, 14, 22, 59, 59}, "2024-03-14 23:59:59"}, {{2024, 3, 14, 23, 0, 0}, "2024-03-14 23:59:59"},
        {{2024, 3, 14, 23, 30, 0}, "2024-03-14 23:59:59"},  {{2024, 12, 31, 23, 59, 59}, "2024-12-31 23:59:59"},
        {{2024, 3, 14, 22, 0, 0}, "2024-03-14 23:00:00"},
    };
    for (const Case& c : cases) {
        const auto [start, end] = mFunz::NewEventRange(c.now);
        EXPECT_EQ(start, c.now);
        EXPECT_EQ(end.SQLDateTime(), c.end) << c.now.SQLDateTime().toStdString();
        // Equality is allowed: an event begun at 23:59:59 also ends then and has no length.
        EXPECT_GE(end, start);
    }
}

// The five numbers are window width, calendar left edge, calendar width, splitter and panel. A
// calendar that fills the window (795 = 1050 - 255) means the panel is hidden, so toggling shows
// it and leaves 1050 - 255 - 5 - 250 = 540. Any narrower calendar means the panel is shown, so
// toggling hides it and gives back 795.
TEST_F(ToolbarTest, TaskPanelWidthArithmetic) {
    // Layout widths: window 1050, calendar from 255, splitter 5, panel 250.
    EXPECT_EQ(NSToolbarTaskButton::Toggle({1050, 255, 795, 5, 250}), std::pair(true, int64_t(540)));
    EXPECT_EQ(NSToolbarTaskButton::Toggle({1050, 255, 540, 5, 250}), std::pair(false, int64_t(795)));
    // After the splitter was dragged: shown again with the widths of that moment.
    EXPECT_EQ(NSToolbarTaskButton::Toggle({1050, 255, 600, 5, 190}), std::pair(false, int64_t(795)));
    // The calendar fills this wider window (1200 - 255 = 945), so the panel comes back at its
    // dragged width: 945 - 5 - 190 = 750.
    EXPECT_EQ(NSToolbarTaskButton::Toggle({1200, 255, 945, 5, 190}), std::pair(true, int64_t(750)));
    auto* task = Make<NSToolbarTaskButton>("task");
    task->click();
    // The second click works from the layout as the first one left it, hence the opposite action.
    task->click();
    EXPECT_EQ(host.calls, (QStringList{"ShowTaskPanel(1, 540)", "ShowTaskPanel(0, 795)"}));
}

TEST_F(ToolbarTest, SearchFieldSearchesOnReturnOnly) {
    auto* field = Make<NSToolbarSearchField>("searchfield");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "dentist");
    EXPECT_TRUE(host.calls.isEmpty()) << "typing opens nothing";
    QTest::keyClick(field, Qt::Key_Return);
    // The keypad's Enter counts as Return, and the text is still in the field after the first
    // search. An empty field searches too, with empty text.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(host.calls, (QStringList{"ShowQuickFind(dentist)", "ShowQuickFind(dentist)", "ShowQuickFind()"}));
    EXPECT_EQ(field->SearchMenu, nullptr);
    EXPECT_TRUE(field->items.isEmpty());
}

TEST_F(ToolbarTest, DictationFocusesTheSearchFieldOnce) {
    std::vector<std::function<void()>> pending;
    // Collects the delayed calls instead of waiting, so the test decides when each one runs.
    toolbar.CallLater = [&pending](int ms, std::function<void()> fn) {
        EXPECT_EQ(ms, 500);
        pending.push_back(std::move(fn));
    };
    QWidget window;
    toolbar.setParent(&window);
    toolbar.ShowDefaultItems();
    window.show();
    // A widget reports keyboard focus only inside an active window, so the toolbar needs a shown
    // and activated parent here.
    QApplication::setActiveWindow(&window);
    NSButton* audio = nullptr;
    QWidget* search = nullptr;
    // The controls are taken from the shown items. Make would build new ones that are not in this
    // window and could not receive its focus.
    for (NSToolbarItem* item : toolbar.items()) {
        if (item->identifier == "audio") audio = qobject_cast<NSButton*>(item->view.data());
        if (item->identifier == "searchfield") search = item->view;
    }
    ASSERT_TRUE(audio && search);
    audio->click();
    audio->click();
    EXPECT_TRUE(toolbar.AudioActive);
    EXPECT_TRUE(search->hasFocus());
    ASSERT_EQ(pending.size(), 2u);
    pending[0]();
    EXPECT_FALSE(toolbar.AudioActive);
    // Two clicks queued two calls. The second finds dictation already off and must leave it off,
    // so the call has to clear the flag, not flip it.
    pending[1]();
    EXPECT_FALSE(toolbar.AudioActive);
    toolbar.setParent(nullptr);  // the fixture owns it
}

TEST_F(ToolbarTest, SettingsButtonOpensTheLoginSettings) {
    Make<NSToolbarSettingButton>("setting")->click();
    EXPECT_EQ(host.calls, QStringList{"ShowSettings"});
}

TEST_F(ToolbarTest, UsersPullDownByRights) {
    for (const bool admin : {false, true}) {
        // Changed before the control is built, as the list of titles depends on the rights at that
        // time.
        App::cCurrUser->IsAdmin = admin;
        auto* users = Make<NSToolbarUsersPopup>("users");
        const QStringList titles =
            admin ? QStringList{" ", "Current user", "Users management"} : QStringList{" ", "Current user"};
        EXPECT_EQ(users->itemTitles(), titles);
        EXPECT_TRUE(users->pullsDown());
        EXPECT_EQ(users->size(), QSize(40, 23));
        EXPECT_FALSE(users->itemAtIndex(0)->icon().isNull());
        EXPECT_EQ(users->menu()->actions().size(), titles.size() - 1) << "the face is no choice";
    }
}

TEST_F(ToolbarTest, UsersPullDownReadsTheRecordAgainAfterTheWindow) {
    auto* users = Make<NSToolbarUsersPopup>("users");
    users->Choose(1);
    // Set only after the first choice: 5 must still be the selected user when the second window
    // opens. The row selected afterwards is 9, which shows that the id is read again once the
    // window is done. Choosing the face, index 0, calls nothing.
    host.onUsersWindow = [] { App::cSelUser->IdUtente = 9; };  // browsed to user 9
    users->Choose(2);
    users->Choose(0);
    EXPECT_EQ(host.calls, (QStringList{"GestioneUtenti(3)", "SelectRow(3)", "ReClickOnUser", "GestioneUtenti(5)",
                                       "SelectRow(9)", "ReClickOnUser"}));
}

TEST_F(ToolbarTest, RegistersPullDownIndexTable) {
    auto* clifor = Make<NSToolbarCliForPopup>("clifor");
    EXPECT_EQ(clifor->itemTitles(),
              (QStringList{" ", "Customers list", "Print customers", "Print customers with images", "  ",
                           "Suppliers list", "Print suppliers", "Print suppliers with images"}));
    EXPECT_EQ(
        (std::vector<int64_t>{clifor->ANA_CLIENTI, clifor->ANA_PRINTCLIENTI, clifor->ANA_PRINTCLIENTIIMAGE,
                              clifor->ANA_FORNITORI, clifor->ANA_PRINTFORNITORI, clifor->ANA_PRINTFORNITORIIMAGE}),
        (std::vector<int64_t>{1, 2, 3, 5, 6, 7}));
    // Eight choices give six calls: the face at 0 and the separator at 4 do nothing. The first
    // argument is 0 for customers and 1 for suppliers, the second is 1 for a print with images.
    for (int i = 0; i < 8; ++i) clifor->Choose(i);
    EXPECT_EQ(host.calls, (QStringList{"ShowCliFor(0)", "ShowListaCliFor(0, 0)", "ShowListaCliFor(0, 1)",
                                       "ShowCliFor(1)", "ShowListaCliFor(1, 0)", "ShowListaCliFor(1, 1)"}));
}

TEST_F(ToolbarTest, DatabasePullDownIndexTableAndRights) {
    auto* db = Make<NSToolbarDatabasePopup>("database");
    auto* cmd = Make<NSToolbarCommandSegment>("command");
    EXPECT_TRUE(cmd->segmentButton(1)->isEnabled());
    // The blank entries have one, two and three spaces because a pull-down keeps one item per
    // title; equal blanks would collapse into one and shift the indexes.
    EXPECT_EQ(db->itemTitles(), (QStringList{" ", "Path database", "  ", "Restore database", "Backup database", "   ",
                                             "Clear database events"}));
    orv::SetLocalizationTable({{"wMain.kCmdPercorsoDB", "Percorso"}, {"wMain.kCmdDelEventiDB", "Cancella"}});
    auto* localized = Make<NSToolbarDatabasePopup>("database");
    // Emptied before the texts are read, so the titles must have been fixed when the control was
    // built.
    orv::SetLocalizationTable({});
    EXPECT_EQ(localized->itemAtIndex(NSToolbarDatabasePopup::kPath)->text(), "Percorso");
    EXPECT_EQ(localized->itemAtIndex(NSToolbarDatabasePopup::kClear)->text(), "Cancella");
    for (int index : {1, 3, 4, 6}) EXPECT_TRUE(db->itemAtIndex(index)->isEnabled());
    App::cCurrUser->IsAdmin = false;
    // Rights changed after building take effect through this call. It must reach the first
    // pull-down as well, although another was built since.
    toolbar.ApplyUserRights();
    for (int index : {1, 3, 4, 6}) EXPECT_FALSE(db->itemAtIndex(index)->isEnabled()) << index;
    EXPECT_FALSE(cmd->segmentButton(1)->isEnabled()) << "clearing the events is a super user's";
    EXPECT_TRUE(cmd->segmentButton(0)->isEnabled());
}

TEST(PopUpButton, KeepsOneItemPerTitle) {
    NSPopUpButton b(0, 0, 40, 23);
    // Adding the second blank removes the first and appends it anew, so the later position wins:
    // "a", blank, "b". The blank then carries its position, 1, as data.
    b.addItemsWithTitles({" ", "a", " ", "b"});
    EXPECT_EQ(b.itemTitles(), (QStringList{"a", " ", "b"}));
    EXPECT_EQ(b.itemAtIndex(1)->data().toInt(), 1);
    EXPECT_EQ(b.itemAtIndex(9), nullptr);
}

TEST_F(ToolbarTest, SelectedViewSegmentShowsInBothAppearances) {
    const QPalette saved = QApplication::palette();
    // The colour inside a segment, clear of its frame and glyph.
    const auto inside = [](QToolButton* b) {
        b->resize(32, 24);
        QImage img(b->size(), QImage::Format_ARGB32);
        // Magenta has equal red and blue, so a pixel the button leaves unpainted cannot pass for
        // the blue of a selected segment.
        img.fill(Qt::magenta);
        b->render(&img);
        return img.pixelColor(4, 12);
    };
    for (const bool dark : {false, true}) {
        QPalette p = saved;
        if (dark) {
            // The dark palette is made of pure greys, so a clear excess of blue over red can only
            // come from the selection's own colour.
            p.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
            p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
            p.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
        }
        QApplication::setPalette(p);
        // View 2 corresponds to segment 2, which is why that button is expected to be checked.
        host.ini.nVisCalend = 2;
        auto* display = Make<NSToolbarDisplaySegment>("display");
        ASSERT_NE(display, nullptr);
        QToolButton* selected = display->segmentButton(2);
        QToolButton* other = display->segmentButton(0);
        ASSERT_TRUE(selected->isChecked());
        if (!dark) {
            // The light look keeps the style's own checked segment.
            EXPECT_FALSE(selected->testAttribute(Qt::WA_SetPalette));
            continue;
        }
        const QColor on = inside(selected), off = inside(other);
        EXPECT_GT(on.blue() - on.red(), 60) << on.name().toStdString();
        EXPECT_LT(std::abs(off.blue() - off.red()), 10) << off.name().toStdString();
        // The highlight must move with the click: the new segment turns blue and the old one goes
        // back to grey, so its colour has to be taken away again.
        other->click();
        EXPECT_GT(inside(other).blue() - inside(other).red(), 60) << "the selection follows the click";
        EXPECT_LT(std::abs(inside(selected).blue() - inside(selected).red()), 10);
    }
    QApplication::setPalette(saved);
}
