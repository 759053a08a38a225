/*
 * Drives the user side bar with simulated mouse and key input and checks its rows, its selection,
 * the events it raises and the pixels it paints. The SideBar fixture hooks the bar's events to a
 * log; a test acts, then calls Take(), which also empties the log, so an expectation covers only
 * what happened since the previous Take(). Painting is part of the control flow: a selection moved
 * by index, click or key is reported through SelectUser at the next paint, while adding or
 * deleting rows can report at once. The ListBarLayout tests check positions mostly as plain data,
 * and the Painted fixture adds fixed sizes and colours so that single pixels can be compared.
 */
#include "windows/wMain/ListBar.h"
#include "windows/wMain/ListBarLayout.h"

#include "foundation/Pictures.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orv::RGB;

// The defaults describe a user without badges; "1", "0", "1" would give all three.
struct User {
    QString name;
    int64_t id;
    QString admin = "0", tipo = "1", psw = "0";
};

// A side bar whose every event is written to a log, as "Event row id".
struct SideBar : testing::Test {
    // Built before SetUp runs, so the handlers and the bundle folder are set on a bar that already
    // exists.
    ListBar bar;
    std::vector<std::string> log;

    void SetUp() override {
        orv::SetBundleFolder(ORVALEN_BUNDLE_DIR);
        // Makes a handler that logs under the given name. It keeps only the pointer, so the name
        // must outlive the bar's handlers, as a string literal does.
        auto rec = [this](const char* name) {
            return [this, name](int64_t row, int64_t id) {
                log.push_back(QString("%1 %2 %3").arg(name).arg(row).arg(id).toStdString());
            };
        };
        bar.ClickUser = rec("ClickUser");
        bar.SelectUser = rec("SelectUser");
        bar.DoubleClickUser = rec("DoubleClickUser");
        bar.ClickUserMod = rec("ClickUserMod");
        bar.ClickUserDel = rec("ClickUserDel");
        bar.ClickUserAdd = [this] { log.push_back("ClickUserAdd"); };
        bar.CaricaUtenti = [this](const QString& t) { log.push_back(("CaricaUtenti " + t).toStdString()); };
        Paint();  // a hidden widget takes its size, and gives its children theirs, when it is first drawn
    }
    // The bundle folder is set outside the fixture and would otherwise carry over into the next
    // test.
    void TearDown() override { orv::SetBundleFolder({}); }

    // The e-mail is built from the name, so a name with a | in it puts one into a second field as
    // well.
    void Add(const User& u) {
        bar.AddRow(u.name, u.id, "12", "0521 1", "333 1", u.name + "@office.example", "&c4986E7", u.admin, u.tipo,
                   u.psw);
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> n;
        for (int64_t r = 0; r < bar.RowCount(); ++r)
            n.push_back(QString("%1:%2").arg(bar.GetRowNome(r)).arg(bar.GetRowID(r)).toStdString());
        return n;
    }
    // Returns the log and leaves it empty in one step; a test that skips this call sees older
    // events in its next expectation.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Paints the whole side bar, children included, as the screen would.
    QImage Paint() {
        // The magenta ground makes an area that nobody painted differ from the colours the tests
        // expect. Calling this can also add a SelectUser line to the log.
        QImage img(bar.size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        bar.render(&img);
        return img;
    }
    void Press(QWidget& w, QPoint at) { QTest::mouseClick(&w, Qt::LeftButton, {}, at); }
    void Key(Qt::Key k) { QTest::keyClick(&bar.LST(), k); }
    // A point inside the row, in the list's own coordinates. It holds only while the list is not
    // scrolled.
    QPoint RowPoint(int64_t row) { return {20, int(row) * listbar::kRowHeight + 20}; }
};

using Names = std::vector<std::string>;
using Log = std::vector<std::string>;

// Ids are compared as text, so for two users named Rossi 10 comes before 9, because "1" sorts
// before "9".
TEST_F(SideBar, RowOrder) {
    struct Case {
        const char* what;
        std::vector<User> users;
        Names order;
    } cases[] = {
        {"by display name, letter case aside",
         {{"carla", 3}, {"Anna", 1}, {"bruno", 2}},
         {"Anna:1", "bruno:2", "carla:3"}},
        {"equal names by the text of their ids", {{"Rossi", 9}, {"Rossi", 10}}, {"Rossi:10", "Rossi:9"}},
        {"a name that begins another comes first", {{"Anna", 2}, {"Ann", 1}}, {"Ann:1", "Anna:2"}},
        {"a | in a name moves no field", {{"B|2|x", 7}, {"A", 1}}, {"A:1", "B|2|x:7"}},
    };
    for (const Case& c : cases) {
        bar.DelAllRows();
        for (const User& u : c.users) Add(u);
        EXPECT_EQ(Rows(), c.order) << c.what;
    }
    // These checks read the rows left by the last case, where "A" is row 0 and "B|2|x" is row 1. A
    // case added after it would change what they see.
    EXPECT_EQ(bar.GetRowInterno(1), "12") << "the fields after a | keep their places";
    EXPECT_EQ(bar.GetRowEmail(1), "B|2|x@office.example");
}

// Adding a row keeps the selected index, not the selected user. SelectUser is raised at once, but
// only if the user now at that index is not the one last reported.
TEST_F(SideBar, AddingKeepsTheSelectedIndexAndReportsTheUserUnderIt) {
    Add({"Bruno", 2});
    EXPECT_EQ(bar.SelectIndex(), 0) << "the first row is selected";
    EXPECT_TRUE(bar.cmdMod().isEnabled());
    EXPECT_TRUE(bar.cmdDel().isEnabled());
    Add({"Carla", 3});
    bar.SetSelectIndex(1);
    // Two rows were added but only Bruno was reported, because Carla sorted in below him.
    EXPECT_EQ(Take(), (Log{"SelectUser 0 2"})) << "setting the index raises nothing";
    Paint();
    EXPECT_EQ(Take(), (Log{"SelectUser 1 3"})) << "painting reports Carla";
    // Anna sorts to row 0 and pushes Bruno from 0 to 1, so the unchanged index 1 passes from Carla
    // to Bruno.
    Add({"Anna", 1});
    EXPECT_EQ(bar.SelectIndex(), 1);
    EXPECT_EQ(bar.GetIdSelected(), 2) << "row 1 is Bruno now";
    EXPECT_EQ(Take(), (Log{"SelectUser 1 2"}));
    Add({"Zeno", 26});
    EXPECT_TRUE(Take().empty()) << "still Bruno under the selection";
}

// The user last reported is remembered across DelAllRows. A host that clears and refills the list
// therefore gets no second event when the same user comes up first.
TEST_F(SideBar, AReloadThatStartsWithTheUserLastReportedRaisesNothing) {
    Add({"Anna", 1});
    Add({"Bruno", 2});
    Take();
    bar.DelAllRows();
    EXPECT_EQ(bar.SelectIndex(), -1);
    // This differs from deleting the last single row with DelRow, which does disable both buttons.
    EXPECT_TRUE(bar.cmdDel().isEnabled()) << "buttons keep their state";
    Add({"Anna", 1});
    EXPECT_TRUE(Take().empty());
    bar.DelAllRows();
    Add({"Bruno", 2});
    EXPECT_EQ(Take(), (Log{"SelectUser 0 2"}));
}

TEST_F(SideBar, DeletingARowSelectsTheOneInItsPlace) {
    struct Case {
        const char* what;
        // Row numbers before the deletion; selectedAfter is counted in the shortened list. In the
        // third case Carla moves from row 2 to row 1 and is reported again although she was the
        // last one reported.
        int64_t selected, deleted;
        int64_t selectedAfter;
        Log events;
    } cases[] = {
        {"the last row: the new last", 2, 2, 1, {"SelectUser 1 2"}},
        {"a middle row: the one that took its place", 1, 1, 1, {"SelectUser 1 3"}},
        {"another row: reported even for the same user", 2, 1, 1, {"SelectUser 1 3"}},
    };
    for (const Case& c : cases) {
        bar.DelAllRows();
        for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 3}}) Add(u);
        bar.SetSelectIndex(c.selected);
        Paint();  // the selected user is the one last reported
        // Setting the index logs nothing and the paint logs the selected user; dropping that
        // leaves only what DelRow itself raises.
        Take();
        const auto r = bar.DelRow(c.deleted);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(bar.RowCount(), 2) << c.what;
        EXPECT_EQ(bar.SelectIndex(), c.selectedAfter) << c.what;
        EXPECT_EQ(Take(), c.events) << c.what;
    }
    // Two rows remain from the last case. The first deletion still leaves a user to report, the
    // second leaves none.
    ASSERT_TRUE(bar.DelRow(0).ok());
    Take();
    ASSERT_TRUE(bar.DelRow(0).ok());
    EXPECT_EQ(bar.SelectIndex(), -1);
    EXPECT_FALSE(bar.cmdMod().isEnabled());
    EXPECT_FALSE(bar.cmdDel().isEnabled());
    EXPECT_TRUE(Take().empty()) << "nothing is reported for an empty list";
}

TEST_F(SideBar, RowsOutsideTheListAreCallerErrorsThatChangeNothing) {
    Add({"Anna", 1});
    // With one row in the list, 1 is the first index past the end.
    EXPECT_FALSE(bar.DelRow(1).ok());
    EXPECT_FALSE(bar.DelRow(-1).ok());
    EXPECT_FALSE(bar.SetRowNome(3, "X").ok());
    EXPECT_FALSE(bar.SetRowID(-1, 4).ok());
    EXPECT_FALSE(bar.GetRowData(1).ok());
    // The plain getters have no error to return, so a missing row reads as id -1 or an empty name.
    EXPECT_EQ(bar.GetRowID(5), -1);
    EXPECT_EQ(bar.GetRowNome(5), "");
    EXPECT_EQ(Rows(), (Names{"Anna:1"}));
    const auto d = bar.GetRowData(0);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d->Colore, "&c4986E7");
    EXPECT_EQ(d->Admin, "0");
}

TEST_F(SideBar, AnEmptySideBarAnswersAsTheHostExpects) {
    // Two different answers stand for no user: index -1, which is the selection of an empty list,
    // gives id 0, while an index past the end gives -1.
    EXPECT_EQ(bar.GetRowID(-1), 0);
    EXPECT_EQ(bar.GetRowID(0), -1);
    EXPECT_EQ(bar.GetIdSelected(), 0);
    EXPECT_EQ(bar.GetRowNome(-1), "");
    bar.ReClickOnUser();
    bar.ClickOnUser(0);
    Press(bar.cmdMod(), {12, 12});
    Press(bar.cmdDel(), {12, 12});
    // The first, third and fourth entries carry the empty selection, row -1 with id 0.
    // ClickOnUser(0) passes its own row on and gets id -1, so handlers must cope with both.
    EXPECT_EQ(Take(), (Log{"ClickUser -1 0", "ClickUser 0 -1", "ClickUserMod -1 0", "ClickUserDel -1 0"}));
    Add({"Anna", 1});
    Take();
    bar.ClickOnUser(4);
    EXPECT_TRUE(Take().empty()) << "no row 4";
}

TEST_F(SideBar, SetOperationsWriteInPlaceAndSelectTheRow) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 3}}) Add(u);
    // The new name stays at row 0 although it sorts last. Each of these setters moves the
    // selection to the row it wrote, which is why the index is 2 after the last one.
    ASSERT_TRUE(bar.SetRowNome(0, "Zeno").ok());
    EXPECT_EQ(bar.SelectIndex(), 0);
    ASSERT_TRUE(bar.SetRowTelefono(1, "0521 9").ok());
    ASSERT_TRUE(bar.SetRowID(2, 30).ok());
    EXPECT_EQ(bar.SelectIndex(), 2);
    EXPECT_EQ(bar.GetRowTelefono(1), "0521 9");
    EXPECT_EQ(Rows(), (Names{"Zeno:1", "Bruno:2", "Carla:30"})) << "no sort until the next AddRow";
    // Adding sorts the whole list and not just the new row: Zeno goes from row 0 to row 3.
    Add({"Dario", 4});
    EXPECT_EQ(Rows(), (Names{"Bruno:2", "Carla:30", "Dario:4", "Zeno:1"}));
}

// Bruno at row 1 and Carla at row 2 share id 2, and the search from the top stops at Bruno.
// Unknown ids and indexes leave the selection as it was.
TEST_F(SideBar, SelectRowTakesTheUpperOfEqualIdsAndIgnoresUnknownOnes) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 2}}) Add(u);
    bar.SelectRow(2);
    EXPECT_EQ(bar.SelectIndex(), 1);
    bar.SelectRow(99);
    EXPECT_EQ(bar.SelectIndex(), 1);
    bar.SetSelectIndex(7);
    EXPECT_EQ(bar.SelectIndex(), 1) << "no row 7";
}

TEST_F(SideBar, AClickIsReportedBeforeTheSelectionMovesAndPaintingReportsTheNewUserOnce) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 3}}) Add(u);
    Take();
    // No selection index is -2, since an empty selection is -1, so a handler that never ran can't
    // pass the check below.
    int64_t indexSeen = -2;
    // Replaces the logging handler to record the selection as it stands during the callback. A
    // handler that needs the clicked user must use its arguments, because the selection still
    // names the earlier one.
    bar.ClickUser = [&](int64_t row, int64_t id) {
        indexSeen = bar.SelectIndex();
        log.push_back(QString("ClickUser %1 %2").arg(row).arg(id).toStdString());
    };
    Press(bar.LST(), RowPoint(2));
    EXPECT_EQ(indexSeen, 0) << "the handler still sees the earlier row";
    EXPECT_EQ(bar.SelectIndex(), 2);
    EXPECT_EQ(Take(), (Log{"ClickUser 2 3"}));
    Paint();
    Paint();
    EXPECT_EQ(Take(), (Log{"SelectUser 2 3"})) << "once, at the first paint of the row";
    Press(bar.LST(), {20, 3 * listbar::kRowHeight + 5});
    EXPECT_TRUE(Take().empty()) << "below the last row";
    EXPECT_EQ(bar.SelectIndex(), 2);
}

// With no handler set, the paint still notes Bruno as the user last reported. If it did not, the
// reload at the end would log "SelectUser 0 2".
TEST_F(SideBar, WithoutAHandlerTheLastReportedUserStillFollows) {
    bar.SelectUser = nullptr;
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}}) Add(u);
    bar.SetSelectIndex(1);
    Paint();
    bar.SelectUser = [&](int64_t row, int64_t id) {
        log.push_back(QString("SelectUser %1 %2").arg(row).arg(id).toStdString());
    };
    Paint();
    bar.DelAllRows();
    Add({"Bruno", 2});
    EXPECT_TRUE(Take().empty());
}

// The keys raise no ClickUser, and rows passed between two paints are not reported: Carla was
// selected for a moment, but only Bruno, selected at the paint, is logged.
TEST_F(SideBar, ArrowKeysMoveTheSelectionWithoutAClick) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 3}}) Add(u);
    Take();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar.SelectIndex(), 2) << "stops at the last row";
    Key(Qt::Key_Up);
    EXPECT_EQ(bar.SelectIndex(), 1);
    Paint();
    EXPECT_EQ(Take(), (Log{"SelectUser 1 2"}));
}

// The main window disables delete while the clicked user is the one logged in.
TEST_F(SideBar, TheDeleteGuardFollowsAKeyboardMoveOntoTheLoggedInUser) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}, User{"Carla", 3}}) Add(u);
    const int64_t me = 2;
    // Arrow keys raise no ClickUser, so the handler below can't correct the button after a key
    // press. With the id known to the bar, the button follows the selection itself.
    bar.SetUndeletableID(me);
    bar.ClickUser = [&](int64_t, int64_t id) { bar.CambiaStatoCmdElimina(id != me); };
    Press(bar.LST(), RowPoint(0));
    EXPECT_TRUE(bar.cmdDel().isEnabled());
    Key(Qt::Key_Down);
    ASSERT_EQ(bar.GetIdSelected(), me);
    EXPECT_FALSE(bar.cmdDel().isEnabled());
    Take();
    Press(bar.cmdDel(), {12, 12});
    EXPECT_TRUE(Take().empty());
    Key(Qt::Key_Down);
    EXPECT_TRUE(bar.cmdDel().isEnabled());
    Press(bar.cmdDel(), {12, 12});
    EXPECT_EQ(Take(), (Log{"ClickUserDel 2 3"}));
    bar.SelectRow(me);
    EXPECT_FALSE(bar.cmdDel().isEnabled()) << "any move of the selection";
    // The bar's own rule wins over the host's request as long as the selected row has the
    // undeletable id.
    bar.CambiaStatoCmdElimina(true);
    EXPECT_FALSE(bar.cmdDel().isEnabled()) << "never enabled on that row";
}

TEST_F(SideBar, ButtonsRaiseTheirEventsForTheSelectedRow) {
    for (const User& u : {User{"Anna", 1}, User{"Bruno", 2}}) Add(u);
    bar.SetSelectIndex(1);
    Take();
    Press(bar.cmdAdd(), {12, 12});
    Press(bar.cmdMod(), {12, 12});
    Press(bar.cmdDel(), {12, 12});
    // From here until it is enabled again the delete button takes no press, so the first log holds
    // a single ClickUserDel.
    bar.CambiaStatoCmdElimina(false);
    Press(bar.cmdDel(), {12, 12});
    EXPECT_EQ(Take(), (Log{"ClickUserAdd", "ClickUserMod 1 2", "ClickUserDel 1 2"}));
    bar.CambiaStatoCmdElimina(true);
    Press(bar.cmdDel(), {12, 12});
    // A double click reaches the host as a click followed by a double click on the same row, so
    // the click handler runs first.
    QTest::mouseDClick(&bar.LST(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_EQ(Take(), (Log{"ClickUserDel 1 2", "ClickUser 0 1", "DoubleClickUser 0 1"}));
    bar.ClickUserMod = nullptr;
    Press(bar.cmdMod(), {12, 12});
    EXPECT_TRUE(Take().empty());
}

TEST_F(SideBar, TheSearchFieldAsksTheHostToReload) {
    // The % goes to the host as typed. Return and the magnifier send the text; the clear box
    // empties the field first and then asks with an empty text.
    bar.txtSearch().Field().setText("Ro%");
    QTest::keyClick(&bar.txtSearch().Field(), Qt::Key_Return);
    Press(bar.txtSearch(), bar.txtSearch().MagnifierBox().center());
    // The clear box must be read while the field still holds text; once the field is empty its
    // rectangle is empty too.
    Press(bar.txtSearch(), bar.txtSearch().ClearBox().center());
    EXPECT_EQ(Take(), (Log{"CaricaUtenti Ro%", "CaricaUtenti Ro%", "CaricaUtenti "}));
    EXPECT_EQ(bar.txtSearch().Field().text(), "");
    EXPECT_TRUE(bar.txtSearch().ClearBox().isEmpty());
}

TEST(ListBarLayout, ChildrenKeepTheirDistancesToTheEdges) {
    struct Case {
        int w, h;
        // For a size of w by h the list is w - 1 wide and h - 53 high, and the buttons start at h
        // - 25. With h = 300 that gives 247 and 275, leaving single pixel rows free at 26, 274 and
        // 299 for the lines.
        QRect search, list, add, del, mod;
    } cases[] = {
        {200, 300, {0, 0, 199, 26}, {0, 27, 199, 247}, {0, 275, 24, 24}, {24, 275, 24, 24}, {48, 275, 24, 24}},
        {250, 627, {0, 0, 249, 26}, {0, 27, 249, 574}, {0, 602, 24, 24}, {24, 602, 24, 24}, {48, 602, 24, 24}},
    };
    for (const Case& c : cases) {
        const auto l = listbar::LayOutContainer(c.w, c.h, true, 0, 0);
        EXPECT_EQ(l.search, c.search);
        EXPECT_EQ(l.list, c.list);
        EXPECT_EQ(l.add, c.add);
        EXPECT_EQ(l.del, c.del);
        EXPECT_EQ(l.mod, c.mod);
    }
    // The real widget must arrive at the same rectangles as the calculation for 250 by 627, and it
    // does so only once it has been rendered.
    ListBar bar;
    bar.resize(250, 627);
    QImage img(bar.size(), QImage::Format_ARGB32);
    bar.render(&img);
    EXPECT_EQ(bar.LST().geometry(), QRect(0, 27, 249, 574));
    EXPECT_EQ(bar.cmdMod().geometry(), QRect(48, 602, 24, 24));
}

// The images of a row's plan, as (x, y) of each picture that is one of `of`.
std::vector<QPoint> Placed(const std::vector<listbar::Step>& steps, std::initializer_list<const orv::Picture*> of) {
    std::vector<QPoint> at;
    // Steps that are not images are skipped. Pictures are matched by address, so two of equal size
    // and content still count as different; the result keeps the order of the plan.
    for (const auto& s : steps)
        if (auto* i = std::get_if<listbar::Image>(&s))
            for (const orv::Picture* p : of)
                if (i->picture == p) at.push_back(i->at);
    return at;
}

TEST(ListBarLayout, BadgesByTheRowsFlags) {
    const orv::Picture super(16, 16), share(16, 16), lock(16, 16);
    listbar::RowPictures pics;
    pics.super = &super;
    pics.share = &share;
    pics.lock = &lock;
    // Each flag has its own place and a missing badge does not move the others up: tipo "0" alone
    // stays at y 17. Only exact texts count, so "yes" and "true" set nothing and an empty tipo is
    // not "0". The x is 200 - 16 - 3 = 181.
    struct Case {
        const char *admin, *tipo, *psw;
        std::vector<QPoint> badges;
    } cases[] = {
        {"1", "0", "1", {{181, 1}, {181, 17}, {181, 33}}},
        {"0", "1", "0", {}},
        {"1", "", "0", {{181, 1}}},
        {"yes", "0", "true", {{181, 17}}},
    };
    for (const Case& c : cases) {
        ListBarRowData row{"Anna", 1, "", "", "", "", "", c.admin, c.tipo, c.psw};
        EXPECT_EQ(Placed(listbar::PlanRow(row, 200, 54, {}, pics), {&super, &share, &lock}), c.badges)
            << c.admin << c.tipo << c.psw;
    }
}

TEST(ListBarLayout, ContactsAndTextsAtTheirPlaces) {
    const orv::Picture pic(16, 16);
    // One picture fills all the roles, so Placed finds whatever image the plan draws. Exactly four
    // positions therefore also prove that no badge was planned.
    listbar::RowPictures pics{&pic, &pic, &pic, &pic, &pic, &pic, &pic};
    ListBarRowData row{"Anna", 1, "12", "0521", "333", "a@b", "&c4986E7", "0", "1", "0"};
    const auto steps = listbar::PlanRow(row, 200, 54, {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)}, pics);
    std::vector<std::pair<QString, QPoint>> texts;
    for (const auto& s : steps)
        if (auto* t = std::get_if<listbar::Text>(&s)) texts.push_back({t->text, t->at});
    EXPECT_EQ(texts,
              (std::vector<std::pair<QString, QPoint>>{
                  {"Anna", {11, 15}}, {"12", {31, 29}}, {"a@b", {126, 29}}, {"0521", {32, 46}}, {"333", {126, 46}}}));
    EXPECT_EQ(Placed(steps, {&pic}), (std::vector<QPoint>{{11, 18}, {106, 18}, {11, 35}, {106, 35}}))
        << "contact pictures also for empty fields; no badge for this user";
}

// After "&c" or "&h" the six hex digits are red, green and blue. A plain decimal number also
// counts, with blue in the lowest byte, so "255" is pure blue. Empty or unreadable text gives
// black.
TEST(ListBarLayout, StripColourFromTheColourText) {
    EXPECT_EQ(StripColour("&c4986E7"), RGB(0x49, 0x86, 0xE7));
    EXPECT_EQ(StripColour("&hC0C0C0"), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(StripColour(""), RGB(0, 0, 0));
    EXPECT_EQ(StripColour("blue"), RGB(0, 0, 0));
    EXPECT_EQ(StripColour("255"), RGB(0, 0, 255));
}

// All six values differ, so an exact pixel match tells which setting painted it. Keep them
// distinct when changing one.
constexpr orv::Color kSel = RGB(0x24, 0x7F, 0xF4), kUnsel = RGB(0xF5, 0xF4, 0xF5), kBack = RGB(0xF0, 0xF0, 0xF0),
                     kLine = RGB(0xB4, 0xB4, 0xB4), kText = RGB(0x21, 0x21, 0x21), kTextSel = RGB(0xF4, 0xF4, 0xF4);

// The fixed size of 250 by 400 is what the pixel positions in the tests rest on: the list starts
// at y 27 and the buttons at 400 - 25 = 375. Anna is selected and has all three badges; Bruno has
// no badge, no colour and no contacts.
struct Painted : SideBar {
    void SetUp() override {
        SideBar::SetUp();
        bar.resize(250, 400);
        bar.ViewBorder = true;
        bar.BorderColor = kLine;
        bar.SetSelectColor(kSel);
        bar.SetUnselectColor(kUnsel);
        bar.SetTextColor(kText);
        bar.TextColorSel = kTextSel;
        bar.BackColor = kBack;
        Add({"Anna", 1, "1", "0", "1"});
        bar.AddRow("Bruno", 2, "", "", "", "", "", "0", "1", "0");
        // Some settings are plain fields that reach the children only when the bar paints, so a
        // test starts from a bar that has painted once with them.
        Paint();
    }
    static orv::Color At(const QImage& img, int x, int y) { return orv::fromQColor(img.pixelColor(x, y)); }
    // Tells whether something other than the background was painted in the box, not what. The
    // edges are included, so the box must stay clear of strips and separators.
    static bool Ink(const QImage& img, QRect box, orv::Color background) {
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (At(img, x, y) != background) return true;
        return false;
    }
};

TEST_F(Painted, RowsBackgroundsStripsSeparatorsAndBadges) {
    const QImage img = Paint();
    const int top = 27, row1 = top + listbar::kRowHeight;
    EXPECT_EQ(At(img, 100, top + 5), kSel) << "selected row";
    EXPECT_EQ(At(img, 100, row1 + 5), kUnsel);
    EXPECT_EQ(At(img, 2, top + 30), RGB(0x49, 0x86, 0xE7)) << "the user's colour strip";
    EXPECT_EQ(At(img, 2, row1 + 30), RGB(0, 0, 0)) << "an empty colour text is black";
    EXPECT_EQ(At(img, 100, top + 53), kLine) << "separator at the row's foot";
    // The list is 249 wide, so a 16 pixel badge with 3 pixels to its right starts at 230; three of
    // them stacked make the height of 48.
    EXPECT_TRUE(Ink(img, {249 - 16 - 3, top + 1, 16, 48}, kSel)) << "badges of the super user";
    EXPECT_FALSE(Ink(img, {249 - 16 - 3, row1 + 1, 16, 48}, kUnsel)) << "none for Bruno";
    EXPECT_TRUE(Ink(img, {11, top + 2, 60, 14}, kSel)) << "the name";
    EXPECT_TRUE(Ink(img, {11, row1 + 18, 16, 16}, kUnsel)) << "contact picture of an empty field";
    EXPECT_EQ(At(img, 100, row1 + listbar::kRowHeight + 10), kBack) << "below the last user: BackColor";
}

TEST_F(Painted, BorderLinesFollowViewBorder) {
    QImage img = Paint();
    EXPECT_EQ(At(img, 249, 200), kLine) << "right border";
    // For a height of 400 the bottom border is row 399 and the line above the buttons is 400 - 26
    // = 374. The point at y 390 lies to the right of the buttons, which end before x 72.
    EXPECT_EQ(At(img, 100, 399), kLine) << "bottom border";
    EXPECT_EQ(At(img, 100, 26), kLine) << "under the search field";
    EXPECT_EQ(At(img, 100, 374), kLine) << "above the buttons";
    EXPECT_EQ(At(img, 100, 390), kBack) << "beside the buttons";
    bar.ViewBorder = false;
    img = Paint();
    EXPECT_EQ(At(img, 249, 200), kBack);
    EXPECT_EQ(At(img, 100, 399), kBack);
    EXPECT_NE(At(img, 100, 26), kLine);
    EXPECT_EQ(At(img, 100, 374), kLine) << "the line above the buttons stays";
}

TEST_F(Painted, ChildrenTakeTheSideBarsColours) {
    for (SideBarButton* b : {&bar.cmdAdd(), &bar.cmdDel(), &bar.cmdMod()}) EXPECT_EQ(b->UnselectColor(), kBack);
    EXPECT_EQ(bar.txtSearch().BackgroundColor(), kBack);
    EXPECT_EQ(bar.txtSearch().TextColor(), kText);
    EXPECT_EQ(bar.txtSearch().IconColor(), kLine);
    const orv::Color other = RGB(0x2D, 0x2D, 0x2D), hover = RGB(0x00, 0x56, 0xD9);
    // BackColor is a plain field, so the children learn of it at the next paint. The select colour
    // goes through a setter, which passes it on at once.
    bar.BackColor = other;
    bar.SetSelectColor(hover);
    EXPECT_EQ(bar.cmdMod().SelectColor(), hover) << "the hover colour at once";
    EXPECT_EQ(bar.txtSearch().FocusColor(), hover);
    EXPECT_EQ(bar.cmdMod().UnselectColor(), kBack) << "the idle colour at the next paint";
    Paint();
    EXPECT_EQ(bar.cmdMod().UnselectColor(), other);
    EXPECT_EQ(bar.txtSearch().BackgroundColor(), other);
}

TEST_F(Painted, ADisabledButtonShowsItsDisabledPicture) {
    // The place of the delete button at this size: second from the left, 400 - 25 down.
    const QRect del(24, 375, 24, 24);
    const QImage on = Paint().copy(del);
    bar.CambiaStatoCmdElimina(false);
    const QImage off = Paint().copy(del);
    EXPECT_NE(on, off);
    bar.CambiaStatoCmdElimina(true);
    EXPECT_EQ(Paint().copy(del), on);
}

TEST_F(Painted, TheListScrollsWhenTheRowsOverflow) {
    EXPECT_FALSE(bar.LST().ScrollBarShown());
    // The numbers are padded to two digits because rows sort as text: "User 10" would come before
    // "User 3". With padding, User 12 is the last row, index 11.
    for (int i = 3; i <= 12; ++i)
        bar.AddRow(QString("User %1").arg(i, 2, 10, QChar('0')), i, "", "", "", "", "", "0", "1", "0");
    EXPECT_TRUE(bar.LST().ScrollBarShown());
    EXPECT_LT(bar.LST().CellWidth(), bar.LST().width());
    bar.SetSelectIndex(11);
    EXPECT_GT(bar.LST().ScrollOffset(), 0) << "the selected row is brought into view";
    // The list's last pixel line belongs to row 11, so the scrolling brought the selected row in
    // at the bottom edge.
    EXPECT_EQ(bar.LST().RowAt(bar.LST().height() - 1), 11);
}

}  // namespace

namespace {

// The mean lightness of a button's glyph: its pixels that differ from the
// button's background.
int GlyphLightness(SideBarButton& b) {
    b.resize(24, 24);
    QImage img(b.size(), QImage::Format_ARGB32);
    b.render(&img);
    // The corner pixel stands for the background, so the glyph must not reach it.
    const QColor back = img.pixelColor(0, 0);
    int sum = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Pixels close to the background are left out so that they don't pull the mean towards
            // it. On a background of lightness 45 those from 22 to 68 are skipped.
            if (std::abs(c.lightness() - back.lightness()) < 24) continue;
            sum += c.lightness();
            ++n;
        }
    // With no glyph pixel found the answer is -1, which is no lightness and also avoids a division
    // by zero.
    return n ? sum / n : -1;
}

}  // namespace

TEST(SideBarButtons, EnabledStandsOutFromDisabledInBothAppearances) {
    orv::SetBundleFolder(ORVALEN_BUNDLE_DIR);
    const QPalette saved = QApplication::palette();
    for (const bool dark : {false, true}) {
        QPalette p = saved;
        p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
        QApplication::setPalette(p);
        // Built after the palette is set, and anew in each round, so the bar starts out in the
        // appearance under test.
        ListBar bar;
        SideBarButton& b = bar.cmdDel();
        b.SetUnselectColor(dark ? 0x2D2D2D : 0xF5F4F5);
        b.setEnabled(true);
        const int enabled = GlyphLightness(b);
        b.setEnabled(false);
        const int disabled = GlyphLightness(b);
        // Without this check a button that painted no glyph could pass in the light round, since
        // -1 is far below the disabled value.
        ASSERT_GE(enabled, 0);
        ASSERT_GE(disabled, 0);
        // Enabled is the one further from the bar's background.
        if (dark)
            EXPECT_GT(enabled, disabled + 20) << enabled << " " << disabled;
        else
            EXPECT_LT(enabled, disabled - 20) << enabled << " " << disabled;
    }
    // The palette belongs to the whole application, so later tests would otherwise run with the
    // dark one.
    QApplication::setPalette(saved);
}
