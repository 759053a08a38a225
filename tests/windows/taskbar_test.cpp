// The activities panel: its rows and ids, loading, the selection report and
// the events of clicks and buttons, the panel's lines, and what a row draws
// (stripe, texts, icons), planned as data and painted.
#include "windows/wMain/TaskBar.h"
#include "windows/wMain/TaskBarLayout.h"

#include "controls/cmdIcon.h"
#include "foundation/Pictures.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wMain/ListBarParts.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orv::RGB;
using Log = std::vector<std::string>;

// Builds one activity as the set of values the panel loads. What a test doesn't pass is fixed:
// three days from 5 to 8 March 2024 and 75 percent complete, which the row plan test reads back as
// its dates and "Comp.: 75%". Entries not set here stay as a new ActivityValues has them. The
// colour is text, "&c" and six hex digits, so "&c4986E7" paints a stripe of RGB 49 86 E7.
ActivityValues Activity(const QString& id, const QString& title, const QString& status = "0",
                        const QString& priority = "1", const QString& colour = "&c4986E7") {
    ActivityValues v;
    v[kAttId] = id;
    v[kAttTitolo] = title;
    v[kAttColore] = colour;
    v[kAttDataIni] = QStringLiteral("2024-03-05 00:00:00");
    v[kAttDataFin] = QStringLiteral("2024-03-08 00:00:00");
    v[kAttStato] = status;
    v[kAttPriorita] = priority;
    v[kAttCompletamento] = QStringLiteral("75");
    return v;
}

// A panel of the main window's size whose every event is written to a log.
struct Panel : testing::Test {
    TaskBar bar;
    Log log;

    // Sets every colour explicitly, so that the pixel checks compare against known values. The
    // handlers are attached before the final Paint and the log isn't cleared after it, so an event
    // raised by that first painting would turn up in a test's first Take.
    void SetUp() override {
        orv::SetBundleFolder(ORVALEN_BUNDLE_DIR);
        bar.resize(250, 627);
        bar.ViewBorder = true;
        bar.BackColor = RGB(0xF0, 0xF0, 0xF0);
        bar.SetSelectColor(RGB(0x20, 0x60, 0xC0));
        bar.BorderColor = RGB(0x99, 0x99, 0x99);
        bar.TextColor = RGB(0x10, 0x10, 0x10);
        bar.TextColorSel = RGB(0xFF, 0xFF, 0xFF);
        // Makes a handler for each event that carries a row and an id. It logs the event's name,
        // then the row, then the id, so selecting the third row of Load(3) reads "SelectTask 2
        // 30". The adding event carries neither and gets its own handler below.
        auto rec = [this](const char* name) {
            return [this, name](int64_t row, int64_t id) {
                log.push_back(QString("%1 %2 %3").arg(name).arg(row).arg(id).toStdString());
            };
        };
        bar.ClickTask = rec("ClickTask");
        bar.SelectTask = rec("SelectTask");
        bar.DoubleClickTask = rec("DoubleClickTask");
        bar.ClickTaskMod = rec("ClickTaskMod");
        bar.ClickTaskDel = rec("ClickTaskDel");
        bar.ClickTaskAdd = [this] { log.push_back("ClickTaskAdd"); };
        Paint();
    }
    void TearDown() override { orv::SetBundleFolder({}); }

    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous Take. Tests also call it alone, to drop the events of their preparation.
    Log Take() { return std::exchange(log, {}); }
    // Renders the panel into an image of its own size without showing it. The magenta ground is
    // none of the panel's colours, so a pixel the panel leaves unpainted fails its check instead
    // of passing by chance.
    QImage Paint() {
        QImage img(bar.size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        bar.render(&img);
        return img;
    }
    // Loads n activities with ids 10, 20, 30 and so on. Ids differ from row numbers on purpose:
    // row 1 has id 20, so a mix-up of the two shows in the log.
    void Load(int n) {
        std::vector<ActivityValues> rows;
        for (int i = 1; i <= n; ++i) rows.push_back(Activity(QString::number(i * 10), QString("Task %1").arg(i)));
        bar.CaricaAttivita(rows, "Anna");
    }
    // A point 10 pixels below a row's top edge and near its left end. It is in the list's
    // coordinates, not the panel's, so clicks must be sent to TSK().
    QPoint RowPoint(int64_t row) { return {20, int(row) * taskbar::kRowHeight + 10}; }
};

TEST_F(Panel, IdsAndLoading) {
    // Two different answers for no row: -1, the index of no selection, gives id 0, while an index
    // past the end gives -1. The selected id of an empty list is therefore 0.
    EXPECT_EQ(bar.GetRowID(-1), 0);
    EXPECT_EQ(bar.GetRowID(0), -1) << "an empty list";
    EXPECT_EQ(bar.GetIdSelected(), 0);
    Load(3);
    EXPECT_EQ(bar.Title(), "Tasks \"Anna\"");
    EXPECT_EQ(bar.GetTotalTask(), 3);
    EXPECT_EQ(bar.SelectIndex(), 0);
    EXPECT_EQ(bar.GetRowID(2), 30) << "the set's order";
    EXPECT_EQ(bar.GetRowID(3), -1);
    EXPECT_EQ(Take(), Log{"SelectTask 0 10"}) << "a load reports its first row once";
    bar.AddRow(Activity("", "No id"));
    EXPECT_EQ(bar.GetRowID(3), 0) << "an empty id reads as 0";
    // SelectRow takes an activity's id, whereas SetSelectIndex takes a row number. Id 20 below is
    // the second activity, hence index 1.
    bar.SelectRow(99);
    EXPECT_EQ(bar.SelectIndex(), 0) << "no such id keeps the selection";
    bar.SelectRow(20);
    EXPECT_EQ(bar.SelectIndex(), 1);
    bar.CaricaAttivita({}, "Bruno");
    EXPECT_EQ(bar.Title(), "Tasks \"Bruno\"");
    EXPECT_EQ(bar.GetTotalTask(), 0);
    EXPECT_EQ(bar.SelectIndex(), -1);
    EXPECT_TRUE(bar.cmdDel().isEnabled() && bar.cmdMod().isEnabled()) << "a load keeps the buttons";
}

TEST_F(Panel, TheSelectionIsReportedWhenItChangesNotWhenPainted) {
    Load(3);
    Take();
    bar.SetSelectIndex(2);
    EXPECT_EQ(Take(), Log{"SelectTask 2 30"});
    Paint();
    Paint();
    EXPECT_TRUE(Take().empty()) << "painting reports nothing";
    QTest::mouseClick(&bar.TSK(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(Take(), (Log{"ClickTask 1 20", "SelectTask 1 20"})) << "the click before the selection";
    // The click left id 20 selected, and a load goes back to row 0 with id 10, so the change is
    // reported. The second load selects id 10 again and stays silent: what counts after a load is
    // the activity, not the fact of loading.
    Load(2);
    EXPECT_EQ(Take(), Log{"SelectTask 0 10"});
    Load(2);
    EXPECT_TRUE(Take().empty()) << "the same activity under the selection after a reload";
}

TEST_F(Panel, AddingAndRemovingRows) {
    bar.AddRow(Activity("5", "One"));
    EXPECT_EQ(bar.SelectIndex(), 0);
    EXPECT_EQ(Take(), Log{"SelectTask 0 5"});
    bar.AddRow(Activity("6", "Two"));
    bar.AddRow(Activity("7", "Three"));
    EXPECT_EQ(bar.GetRowID(2), 7) << "a new row goes last";
    EXPECT_EQ(bar.SelectIndex(), 0);
    EXPECT_TRUE(Take().empty());
    bar.SetSelectIndex(2);
    Take();
    // The selected row is also the last one, so the selection moves up to row 1. Removing row 0
    // afterwards shifts id 6 from row 1 to row 0, and that is reported because its row number
    // changed, unlike a reload with the same activity.
    bar.DelRow(2);
    EXPECT_EQ(bar.SelectIndex(), 1);
    EXPECT_EQ(Take(), Log{"SelectTask 1 6"}) << "the new last row";
    bar.DelRow(0);
    EXPECT_EQ(Take(), Log{"SelectTask 0 6"}) << "reported even for the same activity";
    // Only id 6 is left, at row 0, so -1, 1 and 5 are all outside. A removal that didn't check its
    // index would change the count or log a selection.
    for (int64_t outside : {-1, 1, 5}) bar.DelRow(outside);
    bar.ClickOnTask(7);
    EXPECT_EQ(bar.GetTotalTask(), 1) << "rows outside the list do nothing";
    EXPECT_TRUE(Take().empty());
    // Removing the last row disables Delete and Modify, which loading an empty set doesn't do.
    // Adding a row has to enable them again.
    bar.DelRow(0);
    EXPECT_FALSE(bar.cmdDel().isEnabled());
    EXPECT_FALSE(bar.cmdMod().isEnabled());
    EXPECT_TRUE(Take().empty()) << "an emptied list reports nothing";
    bar.AddRow(Activity("8", "Again"));
    EXPECT_TRUE(bar.cmdDel().isEnabled() && bar.cmdMod().isEnabled());
}

TEST_F(Panel, ButtonsAndDoubleClickCarryTheSelectedRow) {
    Paint();
    QTest::mouseClick(&bar.cmdMod(), Qt::LeftButton);
    QTest::mouseClick(&bar.cmdDel(), Qt::LeftButton);
    QTest::mouseClick(&bar.cmdAdd(), Qt::LeftButton);
    EXPECT_EQ(Take(), (Log{"ClickTaskMod -1 0", "ClickTaskDel -1 0", "ClickTaskAdd"})) << "no row selected";
    Load(2);
    bar.SetSelectIndex(1);
    Take();
    // A simulated double click begins with an ordinary press and release, so click events may come
    // first in the log. Only the last entry is checked.
    QTest::mouseDClick(&bar.TSK(), Qt::LeftButton, {}, RowPoint(1));
    const Log clicks = Take();
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), "DoubleClickTask 1 20");
    QTest::mouseClick(&bar.cmdMod(), Qt::LeftButton);
    QTest::mouseClick(&bar.cmdDel(), Qt::LeftButton);
    EXPECT_EQ(Take(), (Log{"ClickTaskMod 1 20", "ClickTaskDel 1 20"}));
}

TEST_F(Panel, PanelLinesFollowItsSize) {
    const QColor back(0xF0, 0xF0, 0xF0), line(0x99, 0x99, 0x99);
    QImage img = Paint();
    // The heights add up from top to bottom of the 627 pixels: title 2 to 25, line at 26, list 27
    // to 600, line at 601, buttons 602 to 625, border at 626. The list reaches x 249, the panel's
    // last column, which is why no right border is drawn.
    EXPECT_EQ(bar.TSK().geometry(), QRect(1, 27, 249, 574));
    EXPECT_EQ(bar.cmdAdd().geometry(), QRect(1, 602, 24, 24));
    EXPECT_EQ(bar.cmdDel().geometry(), QRect(25, 602, 24, 24));
    EXPECT_EQ(bar.cmdMod().geometry(), QRect(49, 602, 24, 24));
    EXPECT_EQ(bar.STS().geometry(), QRect(1, 2, 248, 24));
    EXPECT_EQ(img.pixelColor(0, 300), line) << "left border";
    EXPECT_EQ(img.pixelColor(120, 626), line) << "bottom border";
    EXPECT_EQ(img.pixelColor(120, 26), line) << "under the title";
    EXPECT_EQ(img.pixelColor(150, 601), line) << "above the buttons";
    EXPECT_EQ(img.pixelColor(249, 300), back) << "no right border";
    bar.ViewBorder = false;
    img = Paint();
    EXPECT_EQ(img.pixelColor(0, 300), back);
    EXPECT_EQ(img.pixelColor(120, 626), back);
    EXPECT_EQ(img.pixelColor(120, 26), line);
    EXPECT_EQ(img.pixelColor(150, 601), line);
}

TEST(TaskRowPlan, TextsStripeAndIconsByCode) {
    const taskbar::RowColours colours{RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    const taskbar::RowLabels labels{"Start", "End", "Comp."};
    // PlanRow returns drawing steps as data, so a row can be checked without a widget. The steps
    // are sorted by kind here, keeping their order within each kind. The stripe starts at 227
    // because it takes the last 3 of 230 pixels.
    const auto steps = taskbar::PlanRow(Activity("1", "Title", "2", "2"), 230, 32, colours, labels);
    std::vector<listbar::Text> texts;
    std::vector<listbar::Image> images;
    std::vector<listbar::Fill> fills;
    for (const auto& s : steps) {
        if (auto t = std::get_if<listbar::Text>(&s)) texts.push_back(*t);
        if (auto i = std::get_if<listbar::Image>(&s)) images.push_back(*i);
        if (auto f = std::get_if<listbar::Fill>(&s)) fills.push_back(*f);
    }
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].box, QRect(0, 0, 230, 32));
    EXPECT_EQ(fills[1].box, QRect(227, 0, 3, 32)) << "the stripe at the right edge";
    EXPECT_EQ(fills[1].color, RGB(0x49, 0x86, 0xE7));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Title");
    EXPECT_EQ(texts[0].at, QPoint(3, 13));
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[0].size, 12);
    // The expected date goes through the same ShortDate, so the check holds whatever short format
    // is in force.
    EXPECT_EQ(texts[1].text, "Start: " + orv::Date(2024, 3, 5).ShortDate());
    EXPECT_EQ(texts[1].at, QPoint(4, 27));
    EXPECT_EQ(texts[2].text, "End: " + orv::Date(2024, 3, 8).ShortDate());
    EXPECT_EQ(texts[2].at, QPoint(89, 27));
    EXPECT_EQ(texts[3].text, "Comp.: 75%");
    EXPECT_EQ(texts[3].at, QPoint(169, 27));
    for (const auto& t : texts) EXPECT_EQ(t.color, RGB(2, 2, 2));

    // A null icon means that no picture is planned for that code. An empty priority gives the low
    // icon just as "0" does, while codes outside the table give none. Pictures are compared by
    // address, and the status icon has to come before the priority icon, 16 pixels above it.
    struct Case {
        const char *status, *priority;
        const orv::Picture *statusIcon, *priorityIcon;
    } cases[] = {
        {"2", "2", ICO_ATT_FIN(), ICO_ATT_HIGHT()},
        {"1", "0", ICO_ATT_INIT(), ICO_ATT_LOW()},
        {"3", "", ICO_ATT_MED(), ICO_ATT_LOW()},
        {"0", "1", nullptr, nullptr},
        {"4", "7", nullptr, nullptr},
        {"x", "-1", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<const orv::Picture*, QPoint>> placed;
        for (const auto& s : taskbar::PlanRow(Activity("1", "T", c.status, c.priority), 230, 32, colours, labels))
            if (auto i = std::get_if<listbar::Image>(&s)) placed.push_back({i->picture, i->at});
        std::vector<std::pair<const orv::Picture*, QPoint>> expected;
        if (c.statusIcon) expected.push_back({c.statusIcon, QPoint(212, 0)});
        if (c.priorityIcon) expected.push_back({c.priorityIcon, QPoint(212, 16)});
        EXPECT_EQ(placed, expected) << c.status << "/" << c.priority;
    }
    // A colour that does not read and dates that do not read.
    ActivityValues odd = Activity("1", "T", "0", "1", "");
    odd[kAttDataIni] = QStringLiteral("soon");
    // With status 0 and priority 1 there are no icons, so the positions are fixed: step 1 is the
    // stripe and step 4 the start date. A date that can't be read leaves its label with nothing
    // after it.
    const auto oddSteps = taskbar::PlanRow(odd, 230, 32, colours, labels);
    EXPECT_EQ(std::get<listbar::Fill>(oddSteps[1]).color, RGB(0, 0, 0)) << "black stripe";
    EXPECT_EQ(std::get<listbar::Text>(oddSteps[4]).text, "Start: ");
}

TEST_F(Panel, PaintedRowsAndTheEmptyPartBelow) {
    bar.CaricaAttivita({Activity("1", "A"), Activity("2", "B", "0", "1", "&cFF0000")}, "Anna");
    const QImage img = Paint();
    const QRect list = bar.TSK().geometry();
    const int w = bar.TSK().CellWidth();
    // Reads a pixel by its place in the list, shifted to the panel's image. Row 1 begins at y 32,
    // and two rows end at 64.
    const auto at = [&](int x, int y) { return img.pixelColor(list.x() + x, list.y() + y); };
    EXPECT_EQ(at(w - 2, 10), QColor(0x49, 0x86, 0xE7)) << "row 0's stripe";
    EXPECT_EQ(at(w - 2, 32 + 10), QColor(0xFF, 0, 0)) << "row 1's stripe";
    EXPECT_EQ(at(150, 8), QColor(0x20, 0x60, 0xC0)) << "the selected row";
    EXPECT_EQ(at(150, 32 + 8), QColor(0xF0, 0xF0, 0xF0)) << "the other row";
    EXPECT_EQ(at(150, 31), QColor(0x99, 0x99, 0x99)) << "the line under a row";
    // Below the two rows. 64 + 31 is where a third row's bottom line would be, so this also
    // catches a line drawn for a row that doesn't exist.
    for (int y : {64 + 10, 64 + 31, 200}) {
        EXPECT_EQ(at(150, y), QColor(0xF0, 0xF0, 0xF0)) << y;
        EXPECT_EQ(at(w - 2, y), QColor(0xF0, 0xF0, 0xF0)) << "no stripe below the rows " << y;
    }
}

}  // namespace
