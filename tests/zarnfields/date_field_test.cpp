// The date field: its opening, layout, value properties, keys and calendar
// button, with the clock and the system's short date injected.
#include "DateTestClock.h"
#include "ScreenEdges.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Make puts a fresh field on the fixture's clock and logs its callbacks as texts in events; the
// tests then press keys or set properties and compare the log. The sequence of the entries is part
// of what they check.
class DateFieldTest : public ::testing::Test {
protected:
    DateTestClock clock;
    std::unique_ptr<ZarnEditDate> field;
    std::vector<std::string> events;

    // The short date has to be in place before show(), since the opening takes the order from it.
    // Showing also raises Open, so the log is cleared last and a test starts with an empty one. A
    // second call replaces the field of the first.
    void Make(const char* shortDate = "31/12/01") {
        clock.shortDate = shortDate;
        field = std::make_unique<ZarnEditDate>(nullptr, clock.Clock());
        // Logs the date, with "nil" for none, then the text handed to the callback. For an empty
        // box the entry is "before nil ", and expected lists must keep that trailing space.
        field->BeforeEdit = [this](std::optional<orv::Date> d, QString t) {
            events.push_back("before " + DateText(d) + " " + t.toStdString());
        };
        field->AfterEdit = [this](std::optional<orv::Date> d, QString t) {
            events.push_back("after " + DateText(d) + " " + t.toStdString());
        };
        field->Changed = [this] { events.push_back("changed"); };
        field->Open = [this] { events.push_back("open"); };
        field->show();
        events.clear();
    }
    QLineEdit* Txt() const { return field->Txt(); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    void Type(const QString& keys) { QTest::keyClicks(Txt(), keys); }
    void Key(Qt::Key key) { QTest::keyClick(Txt(), key); }
};

// A value shown before the opening (a record bound while its window is still
// hidden) reads back as the same date in a month-first system, and the
// opening marks no change of it.
TEST_F(DateFieldTest, ADateShownBeforeTheOpeningReadsBackTheSame) {
    for (const char* shortDate : {"12/31/01", "31/12/01"}) {
        clock.shortDate = shortDate;
        ZarnEditDate f(nullptr, clock.Clock());
        f.SetDateValue(orv::Date(1980, 2, 3));
        f.ToSave = false;
        f.show();
        ASSERT_TRUE(f.DateValue()) << shortDate;
        EXPECT_EQ(f.DateValue()->SQLDate(), "1980-02-03") << shortDate;
        EXPECT_FALSE(f.ToSave) << shortDate;
        // The second field is built under one order and opened under the other. Written month
        // first, 3 February 1980 is "02/03/1980"; if the opening kept that text and switched to
        // day first, it would read as 2 March.
        clock.shortDate = shortDate == std::string("12/31/01") ? "31/12/01" : "12/31/01";
        ZarnEditDate changed(nullptr, clock.Clock());
        changed.SetDateValue(orv::Date(1980, 2, 3));
        clock.shortDate = shortDate;  // the system's order changed before the opening
        changed.show();
        EXPECT_EQ(changed.DateValue()->SQLDate(), "1980-02-03") << shortDate;
    }
}

TEST_F(DateFieldTest, OpeningTakesTheOrderFromTheSystemsShortDate) {
    const struct {
        const char* shortDate;
        ZarnDateOrder order;
        const char* cue;
    } cases[] = {
        {"31/12/01", ZarnDateOrder::DayFirst, "DD/MM/YYYY"},
        {"31.12.2001", ZarnDateOrder::DayFirst, "DD/MM/YYYY"},
        {"12/31/01", ZarnDateOrder::MonthFirst, "MM/DD/YYYY"},
        {"2001-12-31", ZarnDateOrder::MonthFirst, "MM/DD/YYYY"},
    };
    for (const auto& c : cases) {
        Make(c.shortDate);
        EXPECT_EQ(field->TipoData(), c.order) << c.shortDate;
        EXPECT_EQ(Txt()->placeholderText(), c.cue) << c.shortDate;
        EXPECT_EQ(field->Cmd()->y(), -1);
        EXPECT_EQ(field->Cmd()->height(), 22);
        // Ten is the length of DD/MM/YYYY. The limit also keeps a typed "+" or "-" out of a full
        // box, which the step key tests rely on.
        EXPECT_EQ(Txt()->maxLength(), 10);
    }
}

TEST_F(DateFieldTest, OpenIsRaisedOnceAfterTheStripTakesItsSettings) {
    // Built without Make, because the strip settings must go in between construction and show().
    clock.shortDate = "31/12/01";
    field = std::make_unique<ZarnEditDate>(nullptr, clock.Clock());
    field->RequiredWidth = 5;
    field->RequiredColor = 0x00FF00;
    int width = 0;
    field->Open = [&] {
        events.push_back("open");
        // Read inside the callback: a width of 5 here means the strip already had its settings
        // when Open was raised.
        width = field->rctObblStrip()->width();
    };
    field->show();
    field->hide();
    field->show();
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_EQ(width, 5);
    EXPECT_EQ(StripColor(field->rctObblStrip()), 0x00FF00u);
}

TEST_F(DateFieldTest, LayoutOfStripTextBoxAndButton) {
    Make();
    field->resize(153, 22);
    // The button takes 30 of the 153 and the strip 3, so with both shown the text box gets 153 -
    // 30 - 3 = 120. A strip that is not required is parked at -50, left of the field. One field
    // runs through the rows, so each row must also undo the one before.
    const struct {
        bool required, button;
        int stripLeft, txtLeft, txtWidth;
    } table[] = {
        {false, true, -50, 0, 123},
        {true, true, 0, 3, 120},
        {false, false, -50, 0, 153},
        {true, false, 0, 3, 150},
    };
    for (const auto& row : table) {
        field->Required = row.required;
        field->SetShowButton(row.button);
        field->grab();  // a paint lays the field out
        EXPECT_EQ(field->rctObblStrip()->x(), row.stripLeft);
        EXPECT_EQ(Txt()->x(), row.txtLeft);
        EXPECT_EQ(Txt()->width(), row.txtWidth);
        EXPECT_EQ(field->Cmd()->isHidden(), !row.button);
        if (row.button) {
            EXPECT_EQ(field->Cmd()->geometry(), QRect(123, -1, 30, 22));
        }
    }
    // Resized by its host: the text box follows, the button keeps right.
    field->Required = false;
    field->SetShowButton(true);
    field->resize(200, 22);
    field->grab();
    EXPECT_EQ(Txt()->width(), 170);
    EXPECT_EQ(field->Cmd()->x(), 170);
    field->resize(90, 22);
    field->grab();
    EXPECT_EQ(Txt()->width(), 60);
    EXPECT_EQ(field->Cmd()->x(), 60);
}

TEST_F(DateFieldTest, ShowButtonResizesTheTextBoxAtOnceAndTheStripAtThePaint) {
    Make();
    field->Required = true;
    field->grab();
    // SetShowButton sizes the text box without regard to the strip: 130 at once, then 127 when the
    // paint has taken off 3. Showing the button again goes from 100 to 97 in the same way. A
    // grab() between the call and the check would hide the first width of each pair.
    field->SetShowButton(false);
    EXPECT_EQ(Txt()->width(), 130);
    field->grab();
    EXPECT_EQ(Txt()->width(), 127);
    field->SetShowButton(true);
    EXPECT_EQ(Txt()->width(), 100);
    EXPECT_EQ(field->Cmd()->y(), -1);
    field->grab();
    EXPECT_EQ(Txt()->width(), 97);
    // Strip settings written after the opening do not reach the strip.
    field->RequiredWidth = 6;
    field->grab();
    EXPECT_EQ(field->rctObblStrip()->width(), 3);
    EXPECT_EQ(Txt()->x(), 3);
}

TEST_F(DateFieldTest, ValuesAreWrittenInTheFieldFormWithoutEvents) {
    for (const char* shortDate : {"31/12/01", "12/31/01"}) {
        Make(shortDate);
        const bool dayFirst = field->TipoData() == ZarnDateOrder::DayFirst;
        EXPECT_EQ(field->StringValue(), "");
        EXPECT_FALSE(field->DateValue());
        EXPECT_FALSE(field->ToSave);
        field->SetDateValue(orv::Date(2024, 3, 5, 14, 20));
        EXPECT_EQ(field->StringValue(), dayFirst ? "05/03/2024" : "03/05/2024");
        EXPECT_EQ(DateText(field->DateValue()), "2024-03-05");
        EXPECT_EQ(field->DateValue()->SecondsOfDay(), 0);
        EXPECT_EQ(DateText(field->lastDate()), "2024-03-05");
        EXPECT_TRUE(field->ToSave);
        // The empty text leaves the last date as it was.
        field->SetStringValue("");
        EXPECT_EQ(field->StringValue(), "");
        EXPECT_FALSE(field->DateValue());
        EXPECT_EQ(DateText(field->lastDate()), "2024-03-05");
        field->SetStringValue(dayFirst ? "2308" : "0823");
        EXPECT_EQ(field->StringValue(), dayFirst ? "23/08/2025" : "08/23/2025");
        EXPECT_EQ(DateText(field->lastDate()), "2025-08-23");
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(DateFieldTest, YearFirstSystemReadsWhatTheFieldShows) {
    Make("2001-12-31");
    // The system puts the year first, but the field works month first. Day 25 cannot be a month,
    // so a mix-up in writing or reading would show.
    field->SetDateValue(orv::Date(2024, 12, 25));
    EXPECT_EQ(field->StringValue(), "12/25/2024");
    EXPECT_EQ(DateText(field->DateValue()), "2024-12-25");
    field->SetStringValue("12/25/2024");
    EXPECT_EQ(DateText(field->DateValue()), "2024-12-25");
}

TEST_F(DateFieldTest, OtherSeparatorIsWrittenReadAndLetThrough) {
    Make();
    field->Separator = ".";
    field->SetDateValue(orv::Date(2024, 3, 5));
    EXPECT_EQ(field->StringValue(), "05.03.2024");
    EXPECT_EQ(DateText(field->DateValue()), "2024-03-05");
    // Txt_KeyDown returns true for a key it refuses. The filter follows the separator of the
    // moment, so the slash, let through by default, is now refused.
    EXPECT_FALSE(field->Txt_KeyDown("."));
    EXPECT_TRUE(field->Txt_KeyDown("/"));
}

TEST_F(DateFieldTest, KeyFilterLetsThroughOnlyWhatADateNeeds) {
    Make();
    for (const char* key :
         {"0", "5", "9", "/", "+", "-", "d", "D", "\x1c", "\x1d", "\x1e", "\x1f", "\r", "\b", "\t", "\x7f"})
        EXPECT_FALSE(field->Txt_KeyDown(key)) << int(key[0]);
    for (const char* key : {"a", "x", " ", ".", ",", "\x1b", "\x03", "", "e"})
        EXPECT_TRUE(field->Txt_KeyDown(key)) << int(key[0]);
    // Every press is reported, refused or not.
    EXPECT_EQ(events.size(), 25u);
    events.clear();
    // Typed for real: a refused letter does not reach the text, and every
    // release raises AfterEdit.
    Type("1a2");
    EXPECT_EQ(Txt()->text(), "12");
    // A press logs the text before the key, a release the text after it. The refused "a" still
    // gives a pair, with "1" on both sides, and neither "1" nor "12" reads as a date, hence nil.
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil ", "after nil 1", "before nil 1", "after nil 1",
                                                "before nil 1", "after nil 12"}));
    // The box holds ten characters.
    Type("/12/20245");
    EXPECT_EQ(Txt()->text(), "12/12/2024");
}

struct StepCase {
    const char* start;  // day first
    Qt::Key key;
    const char* result;
};

TEST_F(DateFieldTest, StepKeysCarryOverMonthAndYearEnds) {
    Make();
    // Plus and minus move by a day, up and down by a month. A day the new month lacks runs on into
    // the next: 31/01/2024 with Up would be 31 February, two days past the 29th, so 02/03/2024; in
    // 2023, with 28 days, it is 03/03/2023.
    const StepCase cases[] = {
        {"31/12/2024", Qt::Key_Plus, "01/01/2025"},  {"01/03/2023", Qt::Key_Minus, "28/02/2023"},
        {"01/03/2024", Qt::Key_Minus, "29/02/2024"}, {"15/01/2024", Qt::Key_Down, "15/12/2023"},
        {"31/01/2024", Qt::Key_Up, "02/03/2024"},    {"31/01/2023", Qt::Key_Up, "03/03/2023"},
        {"31/03/2023", Qt::Key_Down, "03/03/2023"},  {"15/12/2024", Qt::Key_Up, "15/01/2025"},
    };
    for (const StepCase& c : cases) {
        field->SetStringValue(c.start);
        const std::string held = DateText(field->lastDate());
        events.clear();
        Key(c.key);  // the box is full: "+" and "-" do not enter the text
        EXPECT_EQ(Txt()->text(), c.result) << c.start;
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].substr(0, 6), "after ");
        EXPECT_EQ(DateText(field->lastDate()), held) << "steps leave the last date";
    }
}

TEST_F(DateFieldTest, StepKeysEmptyATextThatIsNoDate) {
    Make();
    Key(Qt::Key_Plus);  // the empty box has room: "+" enters, then the text is emptied
    EXPECT_EQ(Txt()->text(), "");
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil ", "after nil "}));
    EXPECT_TRUE(field->ToSave);
    Type("12/0");
    Key(Qt::Key_Up);
    EXPECT_EQ(Txt()->text(), "");
    // "-" typed as a separator steps back a day at its release.
    Type("12");
    Key(Qt::Key_Minus);
    EXPECT_EQ(Txt()->text(), "");
}

TEST_F(DateFieldTest, KeyDWritesTodayWithoutChanged) {
    Make("12/31/01");
    for (const char* start : {"", "12/0", "01/01/2020"}) {
        // Written straight into the box, past the field's setter, so no last date is set. The
        // final check can then show that the key sets none either.
        Txt()->setText(start);
        events.clear();
        Type("d");
        EXPECT_EQ(Txt()->text(), "03/14/2025");
        EXPECT_EQ(Take().back(), "after 2025-03-14 03/14/2025");
    }
    EXPECT_FALSE(field->lastDate());
}

// Return completes the text between BeforeEdit and AfterEdit, so the first reports "2308" and the
// second the full date. Changed comes after both, and depends on how the day compares with
// lastDate(), which a Return brings up to date.
TEST_F(DateFieldTest, ReturnConfirmsAndRaisesChangedWhenTheDayDiffers) {
    Make();
    Type("2308");
    events.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(Txt()->text(), "23/08/2025");
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil 2308", "after 2025-08-23 23/08/2025", "changed"}));
    EXPECT_EQ(DateText(field->lastDate()), "2025-08-23");
    // The same day again: no Changed.
    Key(Qt::Key_Return);
    EXPECT_EQ(Take().back(), "after 2025-08-23 23/08/2025");
    // Steps raise nothing; the Return after them does.
    Key(Qt::Key_Plus);
    Key(Qt::Key_Minus);
    Key(Qt::Key_Plus);
    EXPECT_EQ(Take().size(), 6u);
    Key(Qt::Key_Return);
    EXPECT_EQ(Take().back(), "changed");
    // A text that reads as a date but not in the field form is rewritten.
    Txt()->setText("5/3/2025");
    Key(Qt::Key_Return);
    EXPECT_EQ(Txt()->text(), "05/03/2025");
    EXPECT_EQ(Take().back(), "changed");
    // Emptied: Changed, and the last date is gone; once more: nothing.
    Txt()->setText("");
    Key(Qt::Key_Return);
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil ", "after nil ", "changed"}));
    EXPECT_FALSE(field->lastDate());
    Key(Qt::Key_Return);
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil ", "after nil "}));
    // Keypad Enter confirms nothing.
    Type("7");
    events.clear();
    QTest::keyClick(Txt(), Qt::Key_Enter);
    EXPECT_EQ(Txt()->text(), "7");
}

TEST_F(DateFieldTest, TenDigitsWithoutSeparatorsGiveTheEmptyField) {
    Make();
    // Gives the Return a last date to compare with. Clearing the box does not touch it, so the
    // empty outcome differs from 23 August and raises Changed.
    field->SetDateValue(orv::Date(2025, 8, 23));
    Txt()->clear();
    Type("2308199712");
    EXPECT_EQ(Txt()->text(), "2308199712");
    events.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(Txt()->text(), "");
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil 2308199712", "after nil ", "changed"}));
}

TEST_F(DateFieldTest, SelectAllLeavesTheFocus) {
    Make();
    field->SetDateValue(orv::Date(2025, 8, 23));
    Txt()->deselect();
    field->SelectAll();
    EXPECT_EQ(Txt()->selectedText(), "23/08/2025");
}

// Calendar button ---------------------------------------------------------------

class DateButtonTest : public DateFieldTest {
protected:
    std::unique_ptr<ZarnEditDateWindow> popup;
    std::function<void(ZarnEditDateWindow&)> user;
    QPoint placedAt;
    std::string startedOn;

    void MakeWithPopup(const char* shortDate = "31/12/01") {
        Make(shortDate);
        popup = std::make_unique<ZarnEditDateWindow>(clock.Clock());
        // Stands in for the modal loop, so a click on the button runs to its end without waiting
        // for input. Position and start date are noted before user acts, and so show the pop-up as
        // it opened; with no user set, it returns without a pick.
        popup->RunModal = [this](ZarnEditDateWindow& w) {
            placedAt = w.pos();
            startedOn = DateText(w.Calendar()->DateSelected);
            if (user) user(w);
        };
        field->PopupWindow = popup.get();
    }
    // A double click is two releases on the same cell, two ticks apart on the injected clock, so
    // no real time has to pass. The search stops short of cell 20 so that an equal day number
    // later in the grid is not taken; a day not found before that clicks nothing.
    void DoubleClickDay(int day) {
        ZarnEditDateCalendar* c = popup->Calendar();
        for (int i = 0; i < ZarnMonthGrid::kCells; ++i) {
            if (c->DaysData()[size_t(i)]->Day() == day && i < 20) {
                c->LblDays_MouseUp(i);
                clock.ticks += 2;
                c->LblDays_MouseUp(i);
                return;
            }
        }
    }
};

TEST_F(DateButtonTest, ActionButtonTrueEndsThePress) {
    MakeWithPopup();
    field->SetStringValue("25/12/2019");
    // True means the press has been dealt with: neither the pop-up nor BeforeEdit follows, and the
    // text stays.
    field->ActionButton = [] { return true; };
    bool shown = false;
    user = [&](ZarnEditDateWindow&) { shown = true; };
    field->Cmd()->click();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Txt()->text(), "25/12/2019");
}

TEST_F(DateButtonTest, DoubleClickedDayIsWrittenWithAfterEditAndChanged) {
    for (const char* shortDate : {"31/12/01", "12/31/01"}) {
        MakeWithPopup(shortDate);
        const bool dayFirst = field->TipoData() == ZarnDateOrder::DayFirst;
        field->SetStringValue(dayFirst ? "25/12/2019" : "12/25/2019");
        field->ActionButton = [] { return false; };
        user = [&](ZarnEditDateWindow&) { DoubleClickDay(3); };
        // The pop-up starts on the date shown, so day 3 is 3 December 2019. BeforeEdit carries the
        // old date, AfterEdit the new one, and Changed comes last.
        field->Cmd()->click();
        EXPECT_EQ(startedOn, "2019-12-25");
        const std::string text = dayFirst ? "03/12/2019" : "12/03/2019";
        EXPECT_EQ(Txt()->text().toStdString(), text);
        EXPECT_EQ(Take(),
                  (std::vector<std::string>{"before 2019-12-25 " + std::string(dayFirst ? "25/12/2019" : "12/25/2019"),
                                            "after 2019-12-03 " + text, "changed"}));
        // A day from the pop-up is not the confirmed value: Return compares
        // with the day held before.
        EXPECT_EQ(DateText(field->lastDate()), "2019-12-25");
    }
}

TEST_F(DateButtonTest, ClosingWithoutAPickWritesNothing) {
    MakeWithPopup();
    // Closing by the button or by deactivation still raises AfterEdit, with the text as it was. In
    // the second half "5/3/2025" reads as 5 March and stays as typed, where a Return would rewrite
    // it to 05/03/2025.
    user = [](ZarnEditDateWindow& w) { w.cmdChiudi()->click(); };
    field->Cmd()->click();
    // The pop-up started on today and the empty field stays empty.
    EXPECT_EQ(startedOn, "2025-03-14");
    EXPECT_EQ(Txt()->text(), "");
    EXPECT_FALSE(field->ToSave);
    EXPECT_EQ(Take(), (std::vector<std::string>{"before nil ", "after nil "}));
    // A date not in the field form is left as typed too.
    Txt()->setText("5/3/2025");
    events.clear();
    user = [](ZarnEditDateWindow& w) { w.Event_Deactivate(); };
    field->Cmd()->click();
    EXPECT_EQ(Txt()->text(), "5/3/2025");
    EXPECT_EQ(Take(), (std::vector<std::string>{"before 2025-03-05 5/3/2025", "after 2025-03-05 5/3/2025"}));
}

TEST_F(DateButtonTest, PopupStartsFromATextRewrittenByBeforeEdit) {
    MakeWithPopup();
    // The box is empty at the click, so a date read before this handler ran would start the pop-up
    // on today, 14 March 2025.
    field->BeforeEdit = [this](std::optional<orv::Date>, QString) { Txt()->setText("01/02/2020"); };
    field->Cmd()->click();
    EXPECT_EQ(startedOn, "2020-02-01");
}

TEST_F(DateButtonTest, PopupIsPlacedUnderTheButtonRightAligned) {
    MakeWithPopup();
    QWidget host;
    host.setGeometry(100, 50, 400, 300);
    field->setParent(&host);
    field->setGeometry(20, 30, 130, 22);
    field->show();
    host.show();
    field->Cmd()->click();
    // Where the host's content really lies on the screen. The field's right edge is at 20 + 130 =
    // 150, and a pop-up 210 wide that ends there starts at -60; its top is at 30 - 1 + 22 = 51,
    // the lower edge of the button.
    const QPoint content = host.mapToGlobal(QPoint(0, 0));
    // The button stands at -1 with height 22 after the opening.
    EXPECT_EQ(placedAt, content + QPoint(20 + 130 - 210, 30 - 1 + 22));
    // A QWidget deletes its children, and host goes out of scope here while the fixture's
    // unique_ptr still owns the field. Without this line the field would be deleted twice.
    field->setParent(nullptr);
}

TEST_F(DateButtonTest, PopupOpensWhollyOnTheScreenAtEachEdge) {
    MakeWithPopup();
    QWidget host;
    host.resize(400, 300);
    field->setParent(&host);
    field->setGeometry(20, 30, 130, 22);
    host.show();
    for (const ScreenEdge& edge : ScreenEdges()) {
        PlaceHolder(host, edge);
        field->Cmd()->click();
        // Worked out afresh for each edge, because the host has just moved. This is the place
        // under the button, which near an edge may lie partly off the screen, so it is passed
        // along with the rectangle the pop-up really took.
        const QPoint anchor = host.mapToGlobal(QPoint(20 + 130 - 210, 30 - 1 + 22));
        ExpectAtTheEdge(edge, QRect(placedAt, popup->size()), anchor);
    }
    field->setParent(nullptr);
}

}  // namespace
