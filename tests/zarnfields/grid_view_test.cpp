// The navigator's grid view: date texts, the grid's columns and rows filled
// from a real database file, the walk between grid rows and browse rows,
// the questions asked before the user leaves a row, and what the cells paint.
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnDataViewShapes.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"

#include "platform/Graphics.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "AppearanceScope.h"
#include "text_fields_support.h"

namespace {

using Kind = ZarnDataView::EnumTypes;

// The result depends on the whole format, not on its codes one by one: DD/MM/YY gives a two-digit
// year, while DD-MM-YY gives 2019 in full. Short years differ too: year 7 becomes 0007 under
// DD/MM/YYYY but 007 under MM-YYYY. A format it does not know, even one with just a space too many
// at its end, gives an empty text.
TEST(FormatDateX, Codes) {
    // The table below holds references to these dates, so they have to outlive it.
    const orv::Date march(2019, 3, 5), august(987, 8, 7), year7(7, 12, 31), late(12345, 3, 5), december(2019, 12, 31);
    struct Case {
        const orv::Date& date;
        const char* format;
        const char* text;
    } cases[] = {
        {march, "DD/MM/YYYY", "05/03/2019"},
        {march, "MM/DD/YY", "03/05/19"},
        {march, "YYYYMMDD", "20190305"},
        {march, "MMDD", "0305"},
        {march, "DD-MM-YY", "05-03-2019"},
        {march, "DD/MM/YY", "05/03/19"},
        {march, "DD.MM.YY", "05.03.19"},
        {march, "YY.MM", "19.03"},
        {march, "MM-YYYY", "03-2019"},
        {december, "DD/MM", "31/12"},
        {december, "MMDD", "1231"},
        {august, "DD/MM/YYYY", "07/08/0987"},
        {august, "DD/MM/YY", "07/08/87"},
        {august, "MM/YYYY", "08/0987"},
        {august, "YYYYMM", "098708"},
        {year7, "DD/MM/YYYY", "31/12/0007"},
        {year7, "MM-YYYY", "12-007"},
        {year7, "YYYY/MM", "007/12"},
        {year7, "DD-MM-YY", "31-12-007"},
        {year7, "MMYY", "1207"},
        {late, "YYYY.MM.DD", "2345.03.05"},
        {late, "YYMMDD", "450305"},
        {march, "dd/mm/yyyy", "05/03/2019"},  // letter case ignored
        {march, "", ""},
        {march, "DD/MM/YYYY ", ""},
        {march, " DD/MM/YYYY", ""},
        {march, "DD//MM/YYYY", ""},
        {march, "DDMM/YYYY", ""},
        {march, "YYYY/DD/MM", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZarnDataControl::FormatDateX(c.date, c.format), c.text) << c.format;
    // No date gives no text, whatever the format.
    EXPECT_EQ(ZarnDataControl::FormatDateX(std::nullopt, "DD/MM/YYYY"), "");
    EXPECT_EQ(ZarnDataControl::FormatDateX(std::nullopt, "nonsense"), "");
}

TEST(GridCellShapes, ProgressBar) {
    // The track sits 1 inside the cell, so a cell of 100 by 20 leaves 98 by 18, and the two grid
    // lines take 1 more from its width and height. The bar is the value's share of the track: 50
    // of 100 gives 98 / 2 = 49, or 97 / 2 = 48.5 with lines.
    struct Case {
        int64_t value, max;
        bool lines;
        QRectF track;
        double bar;
    } cases[] = {
        {50, 100, false, {1, 1, 98, 18}, 49},  {50, 100, true, {1, 1, 97, 17}, 48.5},
        {150, 100, false, {1, 1, 98, 18}, 98},                                        // above the maximum: full
        {0, 100, false, {1, 1, 98, 18}, 0},    {-20, 100, false, {1, 1, 98, 18}, 0},  // no negative width
        {50, 0, false, {1, 1, 98, 18}, 0},                                            // no division by zero
        {50, -5, false, {1, 1, 98, 18}, 0},
    };
    for (const Case& c : cases) {
        const ProgressBarShape s = ProgressBarLayout(100, 20, c.value, c.max, c.lines, c.lines);
        EXPECT_EQ(s.track, c.track) << c.value << "/" << c.max;
        EXPECT_EQ(s.value, QRectF(1, 1, c.bar, c.track.height())) << c.value << "/" << c.max;
        EXPECT_EQ(s.arc, 3);
    }
}

TEST(GridCellShapes, Stars) {
    // Five stars come back though the value is 3; the value decides which are filled. Each has 11
    // points because the last repeats the first, which closes the outline, and each star stands
    // one row height, 20, to the right of the one before.
    const std::vector<StarShape> three = StarRatingLayout(20, 3);
    ASSERT_EQ(three.size(), 5u);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(three[p].filled, p < 3) << p;
        ASSERT_EQ(three[p].points.size(), 11u);
        EXPECT_NEAR(three[p].points[0].x(), 9.2 + 20 * p, 1e-9);
        EXPECT_NEAR(three[p].points[0].y(), 20.0 / 600 * 50 - 1, 1e-9);
        EXPECT_EQ(three[p].points.front(), three[p].points.back());
    }
    // Counts the filled stars: values below 0 fill none, and values above 5 stop at five.
    auto filled = [](int64_t value) {
        int n = 0;
        for (const StarShape& s : StarRatingLayout(20, value)) n += s.filled ? 1 : 0;
        return n;
    };
    EXPECT_EQ(filled(0), 0);
    EXPECT_EQ(filled(-3), 0);
    EXPECT_EQ(filled(4), 4);
    EXPECT_EQ(filled(5), 5);
    EXPECT_EQ(filled(9), 5);
}

// The order of the columns matters: one test inserts whole rows without naming them. In a fresh
// file the key starts at 1, so the nth name inserted has key n.
const char* kSchema = R"(
CREATE TABLE ITEMS (
  IT_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  IT_NAME TEXT,
  IT_PRICE NUMERIC,
  IT_BORN DATE,
  IT_VIP TEXT,
  IT_KIND INTEGER,
  IT_DONE INTEGER,
  IT_STARS INTEGER
);
)";

// A window with a navigator over ITEMS and a grid view coupled to it, as the
// register couples its own: a hidden key column first.
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts such as 1,234.50 need the US separators whatever the machine's own
        // locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        path = dir.filePath("Data.orvalendb");
        // Creates the file and its table over a connection of its own and closes it again. Then
        // two users share the file: the navigator under test, and other, through which the tests
        // add rows and hold locks.
        orv::Database make(path);
        ASSERT_TRUE(make.CreateDatabaseFile().ok());
        ASSERT_TRUE(make.ExecuteScript(kSchema).ok());
        ASSERT_TRUE(make.Close().ok());
        other.SetDatabaseFile(path);
        ASSERT_TRUE(other.Connect().ok());

        nav = new Navigator(&window, log);
        id = new ZarnEditNumber(&window);
        id->SetDecimalDigits(0);
        id->DbField = "IT_ID";
        name = new ZarnEditText(&window);
        name->DbField = "IT_NAME";
        kind = new ZarnEditCombo(&window);
        // Written in lower case, this still has to match the column IT_KIND, whose grid cells take
        // their texts from the combo's Items.
        kind->DbField = "it_kind";
        kind->Items = {"Company", "Person"};
        kind->BuildList(0);
        nav->TableName = "ITEMS";
        nav->SQLQuery = "SELECT * FROM ITEMS ORDER BY IT_ID";
        nav->DatabaseFile = orv::FolderItem(path);
        nav->SetKeyField(id);
        nav->AddStringField(name);
        nav->AddComboField(kind);

        view = new ZarnDataView(&window);
        view->resize(600, 300);
        view->DataControl = nav;
        // Both handlers write to the same log as the navigator, which is what lets the tests check
        // the order of calls across the three. With refuseUnsaved set, a move away from unsaved
        // edits is cancelled here.
        view->BeforeRowSelectChange = [this](int64_t from, int64_t to, bool& cancel) {
            log << QString("Before(%1,%2)").arg(from).arg(to);
            if (refuseUnsaved && nav->ToSave) cancel = true;
        };
        view->AfterRowSelectChange = [this](int64_t from, int64_t to) {
            log << QString("After(%1,%2)").arg(from).arg(to);
        };
    }

    // The hidden key column comes first, so grid column 0 is IT_NAME, the second declaration. The
    // columns are declared before the view is handed to the navigator.
    void registerColumns() {
        view->AddColumn("IT_ID", "Id", 50, "###,###", Kind::Number, 3, false);
        view->AddColumn("IT_NAME", "Name", 120, "", Kind::Text, 1, true);
        view->AddColumn("IT_PRICE", "Price", 90, "#,##0.00", Kind::Number, 3, true);
        nav->SetDataView(view);
    }
    // Adds the rows through the other connection and commits, since the navigator's own connection
    // sees only committed rows. They appear in the grid at the next RunQuery.
    void names(const QStringList& list) {
        for (const QString& n : list) ASSERT_TRUE(other.ExecuteSQL("INSERT INTO ITEMS (IT_NAME) VALUES (?)", {n}).ok());
        ASSERT_TRUE(other.Commit().ok());
    }
    void numbered(int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i) list << QString("Item %1").arg(i, 2, 10, QChar('0'));
        names(list);
    }
    // Hands over the calls logged so far and empties the log, so that each check sees only what
    // happened since the last.
    QString take() {
        const QString s = log.join(' ');
        log.clear();
        return s;
    }
    ZarnDataGrid* grid() const { return view->Grid(); }
    // The bar's current record: its key and its position.
    QString shown() const { return QString("%1@%2").arg(id->StringValue()).arg(nav->RecordCurrent); }
    // Clicks the middle of a row counted from 0, with the grid scrolled to the top.
    void click(int64_t row) {
        const QPoint at(20, int(row * grid()->RowHeight() + grid()->RowHeight() / 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }

    // Logs the grid's calls into the bar, in order.
    class Navigator : public ZarnDataControl {
    public:
        Navigator(QWidget* parent, QStringList& log) : ZarnDataControl(parent), log_(log) {}
        // Calls that come from inside the base class's own matching are left out, so the log shows
        // what the grid itself asked for.
        void CheckToSaveBefore() override {
            if (!inMatch_) log_ << "CheckToSaveBefore";
            ZarnDataControl::CheckToSaveBefore();
        }
        void SetNotToSave() override {
            if (!inMatch_) log_ << "SetNotToSave";
            ZarnDataControl::SetNotToSave();
        }
        void MatchGridAndRecordset() override {
            // Logged before the base class runs, so the number is still the row being left: a move
            // from 3 to 4 gives last 3.
            log_ << QString("Match(last %1)").arg(DataView->LastIndex);
            inMatch_ = true;
            ZarnDataControl::MatchGridAndRecordset();
            inMatch_ = false;
        }

    private:
        QStringList& log_;
        bool inMatch_ = false;
    };

    QTemporaryDir dir;
    QString path;
    orv::Database other;
    QWidget window;
    Navigator* nav = nullptr;
    ZarnEditNumber* id = nullptr;
    ZarnEditText* name = nullptr;
    ZarnEditCombo* kind = nullptr;
    ZarnDataView* view = nullptr;
    QStringList log;
    bool refuseUnsaved = false;
};

TEST_F(Grid, ColumnsComeFromTheVisibleDeclarations) {
    registerColumns();
    EXPECT_EQ(view->TotColHidden, 1);
    names({"Alpha"});
    nav->RunQuery();
    EXPECT_EQ(grid()->ColumnCount(), 2);
    // Each heading is followed by a tab and each width by a comma, the last one included; the
    // hidden key column appears in neither.
    EXPECT_EQ(grid()->InitialValue(), "Name\tPrice\t");
    EXPECT_EQ(grid()->ColumnWidths(), "120,90,");
    EXPECT_EQ(grid()->Heading(0), "Name");
    EXPECT_EQ(grid()->columnWidth(0), 120);
    EXPECT_EQ(grid()->columnWidth(1), 90);
    EXPECT_EQ(grid()->Cell(0, 0), "Alpha");

    // A query that fails keeps the grid; an empty result empties it.
    nav->SQLQuery = "SELECT * FROM NOWHERE";
    nav->RunQuery();
    EXPECT_NE(nav->ErrorCode, 0);
    EXPECT_EQ(grid()->ListCount(), 1);
    nav->SQLQuery = "SELECT * FROM ITEMS WHERE IT_ID < 0";
    nav->RunQuery();
    EXPECT_EQ(grid()->ListCount(), 0);
    EXPECT_EQ(grid()->ListIndex(), -1);
    EXPECT_EQ(grid()->ColumnCount(), 2);
}

TEST_F(Grid, NoVisibleColumnOrNoViewLeavesNothingBehind) {
    view->AddColumn("IT_ID", "Id", 50, "", Kind::Number, 3, false);
    nav->SetDataView(view);
    names({"Alpha"});
    nav->RunQuery();
    EXPECT_EQ(grid()->ColumnCount(), 0);
    EXPECT_EQ(grid()->InitialValue(), "");
    EXPECT_EQ(grid()->ColumnWidths(), "");
    EXPECT_EQ(grid()->ListCount(), 1);  // a row with its key, and no cells
    EXPECT_EQ(grid()->RowTag(0).toString(), "1");

    nav->SetDataView(nullptr);
    names({"Beta"});
    nav->RunQuery();
    // With the view detached the grid keeps its one old row, while the navigator counts both
    // records.
    EXPECT_EQ(grid()->ListCount(), 1);
    EXPECT_EQ(nav->RecordCount, 2);
}

TEST_F(Grid, RowsTakeEveryKindOfCell) {
    view->AddColumn("IT_ID", "Id", 50, "", Kind::Number, 3, false);
    view->AddColumn("IT_NAME", "Name", 100, "", Kind::Text, 1, true);
    view->AddColumn("IT_PRICE", "Price", 60, "#,##0.00", Kind::Number, 3, true);
    view->AddColumn("IT_BORN", "Born", 80, "DD/MM/YYYY", Kind::Date, 2, true);
    view->AddColumn("IT_VIP", "Vip", 40, "", Kind::Boolean, 2, true);
    view->AddColumn("IT_KIND", "Kind", 80, "", Kind::Combo, 1, true);
    view->AddColumn("IT_DONE", "Done", 80, "", Kind::ProgressBar, 1, true);
    view->AddColumn("IT_STARS", "Stars", 100, "", Kind::Reviews, 1, true);
    // A kind outside the enumeration: the column still takes its place and its cells stay empty.
    view->AddColumn("IT_NAME", "Odd", 30, "", static_cast<Kind>(9), 1, true);
    nav->SetDataView(view);
    ASSERT_TRUE(other
                    .ExecuteScript("INSERT INTO ITEMS VALUES (4, 'Rossi', 1234.5, '2019-03-05', 'true', 1, 40, 3);"
                                   "INSERT INTO ITEMS VALUES (9, 'Bianchi', NULL, '', 'yes', 7, NULL, 9);"
                                   "INSERT INTO ITEMS VALUES (12, 'Verdi', 2, 'not a date', 'TRUE', 0, 100, -1);")
                    .ok());
    ASSERT_TRUE(other.Commit().ok());
    nav->RunQuery();

    ASSERT_EQ(grid()->ListCount(), 3);
    EXPECT_EQ(grid()->ListIndex(), 0);
    EXPECT_EQ(shown(), "4@1");
    // Writes a row as one text: the key from the row tag, then the cells, with [x] or [ ] for a
    // check box and # before the value of a cell that carries a tag. Painted kinds have no text,
    // so a progress of 40 reads #40.
    auto row = [this](int r) {
        QStringList cells{grid()->RowTag(r).toString()};
        for (int c = 0; c < grid()->ColumnCount(); ++c) {
            QString cell = grid()->Cell(r, c);
            if (grid()->CellType(r, c) == ZarnDataGrid::CheckBoxCell) cell += grid()->CellCheck(r, c) ? "[x]" : "[ ]";
            if (grid()->CellTag(r, c).isValid()) cell += "#" + grid()->CellTag(r, c).toString();
            cells << cell;
        }
        return cells.join('|');
    };
    EXPECT_EQ(row(0), "4|Rossi|1,234.50|05/03/2019|[x]|Person|#40|#3|");
    // A missing number shows as 0.00, yes does not count as true, and a missing progress becomes
    // 0. The 9 stars are kept as stored; the limit of five applies when they are laid out.
    EXPECT_EQ(row(1), "9|Bianchi|0.00||[ ]||#0|#9|");  // entry 7 of two: empty
    // TRUE counts in either letter case, a text that is no date leaves the cell empty, and value 0
    // is the first combo entry.
    EXPECT_EQ(row(2), "12|Verdi|2.00||[x]|Company|#100|#-1|");
    EXPECT_EQ(grid()->CellAlignment(0, 1), 3);
    EXPECT_EQ(grid()->CellAlignment(0, 2), 2);
}

TEST_F(Grid, PaintedKindFollowsTheColumnsOwnDeclaration) {
    view->AddColumn("IT_ID", "Id", 50, "", Kind::Number, 3, false);
    view->AddColumn("IT_NAME", "Name", 100, "", Kind::Text, 1, true);
    view->AddColumn("IT_PRICE", "Price", 60, "", Kind::Number, 3, false);
    view->AddColumn("IT_DONE", "Done", 100, "", Kind::ProgressBar, 1, true);
    view->AddColumn("IT_STARS", "Stars", 100, "", Kind::Reviews, 1, true);
    nav->SetDataView(view);
    ASSERT_TRUE(other.ExecuteSQL("INSERT INTO ITEMS (IT_NAME, IT_DONE, IT_STARS) VALUES ('A', 50, 2)").ok());
    ASSERT_TRUE(other.Commit().ok());
    nav->RunQuery();
    // Grid columns count the visible declarations alone. With IT_ID and IT_PRICE hidden, grid
    // columns 0, 1 and 2 are declarations 1, 3 and 4; a column past the last gives -1.
    EXPECT_EQ(view->DeclaredColumnOf(0), 1);
    EXPECT_EQ(view->DeclaredColumnOf(1), 3);
    EXPECT_EQ(view->DeclaredColumnOf(2), 4);
    EXPECT_EQ(view->DeclaredColumnOf(3), -1);

    QImage img(100, 20, QImage::Format_RGB32);
    auto painted = [&](int64_t column) {
        img.fill(Qt::white);
        orv::Graphics g(&img);
        return view->Grid_CellTextPaint(g, 0, column, 0, 0);
    };
    EXPECT_FALSE(painted(0));  // text, drawn by the grid
    EXPECT_TRUE(painted(1));   // the progress bar, though grid column 2 is the one after a hidden column
    // Half of the 98-wide track is filled, from 1 to 50, so x 20 lies in the bar and x 80 in the
    // rest.
    EXPECT_EQ(img.pixelColor(20, 10), QColor(126, 192, 251));
    EXPECT_EQ(img.pixelColor(80, 10), QColor(186, 188, 188));
    EXPECT_TRUE(painted(2));
    // At a height of 20 the stars are 20 apart, so x 10, 30 and 50 are inside stars 0, 1 and 2.
    EXPECT_EQ(img.pixelColor(10, 10), QColor(255, 195, 1));    // star 0 filled
    EXPECT_EQ(img.pixelColor(30, 10), QColor(255, 195, 1));    // star 1 filled
    EXPECT_EQ(img.pixelColor(50, 10), QColor(221, 221, 221));  // star 2 empty
}

// The stars' fill and outline colours, on a cell large enough to find them.
TEST(GridCellPaint, StarOutlinesOnlyOnFilledStars) {
    ZarnDataView view;
    view.AddColumn("S", "S", 300, "", Kind::Reviews, 1, true);
    view.SetGridColumnCount(1);
    view.Grid()->AddRow("");
    view.Grid()->SetCellTag(0, 0, 1);
    QImage img(300, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painting before the pixels are read.
        orv::Graphics g(&img);
        ASSERT_TRUE(view.Grid_CellTextPaint(g, 0, 0, 0, 0));
    }
    // Around each star's top point (x 29.6 + 60 p, y 4).
    auto orangeNearTop = [&](int p) {
        // Searches a small box rather than one pixel, as the exact place of a thin line is hard to
        // foretell. Green below 185 tells the outline from the fill, whose green is 195, and blue
        // below 120 rules out white and grey.
        for (int x = 25 + 60 * p; x < 35 + 60 * p; ++x)
            for (int y = 2; y < 9; ++y) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 230 && c.green() < 185 && c.blue() < 120) return true;
            }
        return false;
    };
    EXPECT_TRUE(orangeNearTop(0));
    EXPECT_FALSE(orangeNearTop(1));
    EXPECT_EQ(img.pixelColor(30, 30), QColor(255, 195, 1));
    EXPECT_EQ(img.pixelColor(90, 30), QColor(221, 221, 221));
}

TEST_F(Grid, EvenRowsAreTinted) {
    registerColumns();
    numbered(3);
    view->UseAlternateRows = true;
    window.resize(600, 300);
    window.show();
    nav->RunQuery();
    nav->MoveLast();  // the selection colour on row 2 hides the tint there
    const QImage img = grid()->viewport()->grab().toImage();
    const int h = int(grid()->RowHeight());
    const QColor tint(226, 242, 254);
    // Rows count from 0, so row 0 has the tint and row 1 is plain. Below the three real rows
    // nothing is tinted, not even at the place of row 4, which is even too.
    EXPECT_EQ(img.pixelColor(60, h / 2), tint);
    EXPECT_NE(img.pixelColor(60, h + h / 2), tint);
    EXPECT_NE(img.pixelColor(60, 3 * h + h / 2), tint);  // under the last row
    EXPECT_NE(img.pixelColor(60, 4 * h + h / 2), tint);

    // The host paints after the tint; without the tint it is asked for the
    // rows under the last one too.
    QList<int64_t> asked;
    view->CellBackgroundPaint = [&](orv::Graphics&, int64_t row, int64_t) {
        asked << row;
        return false;
    };
    QImage cell(10, 10, QImage::Format_RGB32);
    orv::Graphics g(&cell);
    for (int64_t r : {0, 1, 5}) EXPECT_FALSE(view->Grid_CellBackgroundPaint(g, r, 0));
    EXPECT_EQ(asked, (QList<int64_t>{0, 1}));
    view->UseAlternateRows = false;
    EXPECT_FALSE(view->Grid_CellBackgroundPaint(g, 5, 0));
    EXPECT_EQ(asked, (QList<int64_t>{0, 1, 5}));
}

// The light default tint would hold light text in the dark appearance; a
// colour of the host's own shows as set.
TEST(GridCellPaint, DarkAppearanceTint) {
    AppearanceScope dark(true);
    ZarnDataView view;
    view.UseAlternateRows = true;
    view.SetGridColumnCount(1);
    view.Grid()->AddRow("");
    QImage img(10, 10, QImage::Format_RGB32);
    auto tint = [&] {
        img.fill(Qt::black);
        orv::Graphics g(&img);
        static_cast<void>(view.Grid_CellBackgroundPaint(g, 0, 0));
        return img.pixelColor(5, 5);
    };
    EXPECT_EQ(tint(), QColor(38, 50, 62));
    view.AlternateColor = orv::RGB(250, 240, 200);
    EXPECT_EQ(tint(), QColor(250, 240, 200));
}

// Rows A to E, B deleted: the grid shows A, C, D, E and the walk over the
// browse rows steps over B without counting it.
TEST_F(Grid, SelectingARowWalksTheBrowseRows) {
    registerColumns();
    names({"A", "B", "C", "D", "E"});
    nav->RunQuery();
    nav->MoveNext();
    ASSERT_EQ(shown(), "2@2");
    ASSERT_TRUE(nav->RecordDelete());
    ASSERT_EQ(grid()->ListCount(), 4);
    ASSERT_EQ(shown(), "1@1");
    EXPECT_EQ(view->LastIndex, 0);

    grid()->SetListIndex(3);
    // Key 5 at position 4: E was the fifth record inserted, but B no longer counts, so position
    // and grid row stay one apart.
    EXPECT_EQ(shown(), "5@4");
    EXPECT_EQ(name->StringValue(), "E");
    grid()->SetListIndex(0);
    EXPECT_EQ(shown(), "1@1");
    grid()->SetListIndex(2);
    EXPECT_EQ(shown(), "4@3");
    // A move of the bar has to carry the grid along too: its row and LastIndex both follow to 1.
    nav->MovePrevious();
    EXPECT_EQ(shown(), "3@2");
    EXPECT_EQ(grid()->ListIndex(), 1);
    EXPECT_EQ(view->LastIndex, 1);
}

TEST_F(Grid, SaveRewritesOnlyTheSelectedRow) {
    registerColumns();
    names({"A", "B", "C"});
    nav->RunQuery();
    nav->MoveNext();
    name->SetStringValue("Bee");
    ASSERT_TRUE(nav->RecordSave(true));
    EXPECT_EQ(grid()->Cell(0, 0), "A");
    EXPECT_EQ(grid()->Cell(1, 0), "Bee");
    EXPECT_EQ(grid()->Cell(2, 0), "C");
    EXPECT_EQ(shown(), "2@2");
    EXPECT_FALSE(name->ToSave);
}

TEST_F(Grid, DownArrowAsksThenFollows) {
    registerColumns();
    numbered(10);
    window.show();
    nav->RunQuery();
    // Drops what the query itself logged.
    take();
    grid()->SetListIndex(3);  // by code: nothing is asked
    ASSERT_EQ(view->LastIndex, 3);
    ASSERT_EQ(shown(), "4@4");
    // A selection made by code skips the two questions, CheckToSaveBefore and Before, but the bar
    // still follows. LastIndex is not yet renewed when Match is called, so Match sees 0.
    EXPECT_EQ(take(), "SetNotToSave After(0,3) Match(last 0)");

    QTest::keyClick(grid(), Qt::Key_Down);
    // The whole order for a move by the user: the navigator asks about unsaved edits, the host may
    // cancel, the edits are marked as not to be saved, the host is told, and only then does the
    // bar go to the new record.
    EXPECT_EQ(take(), "CheckToSaveBefore Before(3,4) SetNotToSave After(3,4) Match(last 3)");
    EXPECT_EQ(view->LastIndex, 4);
    EXPECT_EQ(shown(), "5@5");

    click(7);
    EXPECT_EQ(take(), "CheckToSaveBefore Before(4,7) SetNotToSave After(4,7) Match(last 4)");
    EXPECT_EQ(shown(), "8@8");
    click(7);  // the row already followed
    EXPECT_EQ(take(), "");

    QTest::keyClick(grid(), Qt::Key_End);
    // Already on the last row, so this key adds nothing to the log; the one entry below comes from
    // End.
    QTest::keyClick(grid(), Qt::Key_Down);  // nowhere to go
    EXPECT_EQ(take(), "CheckToSaveBefore Before(7,9) SetNotToSave After(7,9) Match(last 7)");
    EXPECT_EQ(shown(), "10@10");
}

// Every move the user starts asks first; refused, the row and its edits stay.
TEST_F(Grid, RefusedMovesKeepTheRowAndTheEdits) {
    registerColumns();
    numbered(10);
    window.resize(600, 300);
    window.show();
    nav->RunQuery();
    grid()->SetListIndex(3);
    refuseUnsaved = true;
    name->SetStringValue("Edited");
    ASSERT_TRUE(name->ToSave);
    take();

    struct Move {
        const char* what;
        std::function<void()> run;
        // The row the key would lead to. Page Down has -1, because its target depends on how many
        // rows fit in the view, so there just the start of the entry is checked.
        int64_t target;
    } moves[] = {
        {"down", [this] { QTest::keyClick(grid(), Qt::Key_Down); }, 4},
        {"up", [this] { QTest::keyClick(grid(), Qt::Key_Up); }, 2},
        {"page down", [this] { QTest::keyClick(grid(), Qt::Key_PageDown); }, -1},
        {"page up", [this] { QTest::keyClick(grid(), Qt::Key_PageUp); }, 0},
        {"home", [this] { QTest::keyClick(grid(), Qt::Key_Home); }, 0},
        {"end", [this] { QTest::keyClick(grid(), Qt::Key_End); }, 9},
        {"type-ahead", [this] { QTest::keyClick(grid(), Qt::Key_I); }, 4},
        {"click", [this] { click(6); }, 6},
    };
    for (const Move& m : moves) {
        m.run();
        const QString asked = take();
        if (m.target >= 0)
            EXPECT_EQ(asked, QString("CheckToSaveBefore Before(3,%1)").arg(m.target)) << m.what;
        else
            EXPECT_TRUE(asked.startsWith("CheckToSaveBefore Before(3,")) << m.what << " " << asked.toStdString();
        EXPECT_EQ(grid()->ListIndex(), 3) << m.what;
        EXPECT_EQ(view->LastIndex, 3) << m.what;
        // RecordCurrent counts from 1 and ListIndex from 0, so record 4 is row 3.
        EXPECT_EQ(nav->RecordCurrent, 4) << m.what;
        EXPECT_EQ(name->StringValue(), "Edited") << m.what;
        EXPECT_TRUE(name->ToSave) << m.what;
        EXPECT_TRUE(nav->ToSave) << m.what;
    }

    // Let go, the edits of the row left are dropped.
    refuseUnsaved = false;
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(shown(), "5@5");
    EXPECT_EQ(name->StringValue(), "Item 05");
    EXPECT_FALSE(nav->ToSave);
    EXPECT_FALSE(name->ToSave);
}

TEST_F(Grid, MovesByCodeDoNotAsk) {
    registerColumns();
    numbered(4);
    nav->RunQuery();
    take();
    nav->MoveNext();
    nav->MoveLast();
    // No question is asked in either step, yet the host hears of both moves, 0 to 1 and 1 to 3.
    const QString seen = take();
    EXPECT_FALSE(seen.contains("Before(")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("After(0,1)")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("After(1,3)")) << seen.toStdString();
    EXPECT_EQ(grid()->ListIndex(), 3);
    EXPECT_EQ(shown(), "4@4");

    // The rows rebuilt: row 0 selected again, followed.
    nav->RunQuery();
    EXPECT_EQ(shown(), "1@1");
    EXPECT_EQ(view->LastIndex, 0);
    // The new record gets a row of its own at the end, selected by code, so again nobody is asked.
    ASSERT_TRUE(nav->RecordNew());
    EXPECT_EQ(grid()->ListCount(), 5);
    EXPECT_EQ(grid()->ListIndex(), 4);
    EXPECT_EQ(shown(), "5@5");
    EXPECT_FALSE(take().contains("Before("));
}

// A New refused under another copy's lock shows no row and selects none;
// any row picked then shows, the one shown before included, by a click or
// by a key, and the moves count from there.
TEST_F(Grid, ARowPickedAfterARefusedNewShows) {
    registerColumns();
    names({"A", "B", "C"});
    nav->RunQuery();
    nav->SQLiteDatabase->SetBusyTimeout(0);  // the held lock fails at once
    // The other connection takes the write lock, so New fails; the rollback then frees the file
    // for the next pick. What remains is no record at all: an empty key at position 0, no selected
    // row and a disabled field.
    const auto refusedNew = [&] {
        ASSERT_TRUE(other.BeginWrite().ok());
        EXPECT_FALSE(nav->RecordNew());
        ASSERT_TRUE(other.Rollback().ok());
        EXPECT_EQ(grid()->ListIndex(), -1);
        EXPECT_EQ(shown(), "@0");
        EXPECT_FALSE(name->isEnabled());
    };
    const struct {
        const char* what;
        std::function<void()> pick;
        const char *shows, *name;
    } picks[] = {
        {"a click on the row shown before", [&] { click(1); }, "2@2", "B"},
        {"a click on a row after it", [&] { click(2); }, "3@3", "C"},
        {"a click on a row before it", [&] { click(0); }, "1@1", "A"},
        {"Down, from no row", [&] { QTest::keyClick(grid(), Qt::Key_Down); }, "1@1", "A"},
        {"End", [&] { QTest::keyClick(grid(), Qt::Key_End); }, "3@3", "C"},
    };
    // Puts the bar on B first, so that clicking row 1 really is a click on the row shown before.
    nav->MoveNext();
    for (const auto& p : picks) {
        SCOPED_TRACE(p.what);
        refusedNew();
        p.pick();
        EXPECT_EQ(shown(), p.shows);
        EXPECT_EQ(name->StringValue(), p.name);
        EXPECT_TRUE(name->isEnabled());
        EXPECT_EQ(grid()->ListIndex(), nav->RecordCurrent - 1);
    }
    // End left the bar on record 3, so one step back must give 2, in the bar and in the grid
    // alike.
    nav->MovePrevious();
    EXPECT_EQ(shown(), "2@2");
    EXPECT_EQ(grid()->ListIndex(), 1);
}

// Without a navigator the grid still asks and tells its host; a first
// click with no row selected leaves no row, so nothing is asked.
TEST(GridProtocol, WithoutANavigator) {
    ZarnDataView view;
    view.resize(300, 200);
    view.SetGridColumnCount(1);
    for (int i = 0; i < 6; ++i) view.Grid()->AddRow(QString("Row %1").arg(i));
    QStringList log;
    bool refuse = false;
    // This host refuses every move it is asked about while refuse is set, whether or not anything
    // was edited.
    view.BeforeRowSelectChange = [&](int64_t from, int64_t to, bool& cancel) {
        log << QString("Before(%1,%2)").arg(from).arg(to);
        cancel = refuse;
    };
    view.AfterRowSelectChange = [&](int64_t from, int64_t to) { log << QString("After(%1,%2)").arg(from).arg(to); };
    view.show();
    auto click = [&](int row) {
        const int h = int(view.Grid()->RowHeight());
        QTest::mouseClick(view.Grid()->viewport(), Qt::LeftButton, {}, QPoint(10, row * h + h / 2));
        const QString s = log.join(' ');
        log.clear();
        return s;
    };
    EXPECT_EQ(click(2), "After(-1,2)");
    EXPECT_EQ(click(4), "Before(2,4) After(2,4)");
    refuse = true;
    // Refused, the move stops after Before: no After follows, and row 4 stays selected.
    EXPECT_EQ(click(1), "Before(4,1)");
    EXPECT_EQ(view.Grid()->ListIndex(), 4);
    EXPECT_EQ(view.LastIndex, 4);
    // Six rows exist, so the place of row 9 is empty space; the click neither asks nor changes the
    // selection.
    EXPECT_EQ(click(9), "");  // under the last row
    EXPECT_EQ(view.Grid()->ListIndex(), 4);
}

}  // namespace
