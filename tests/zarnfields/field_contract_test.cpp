/*
 * Checks the rules shared by the different kinds of edit field. The layout sum is tested alone
 * first. Then a minimal field, which records the calls it receives, shows when the marker strip
 * and the inner control move: a paint applies Required, while the strip's width and colour are
 * taken once, at the first opening. The last test presses the same editing keys in the number,
 * date, text and search fields and compares the text that results.
 */
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditField.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSearchField.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ZarnFieldLayout, StripAndInnerControl) {
    struct Case {
        int width;
        bool required;
        int strip, button;
        // Strip position, then the inner control's position and width. Not required, the strip is
        // parked at -50 and the control gets the whole width less the button: 130 - 30 = 100.
        // Required, the strip's width comes off too: 200 - 8 - 30 = 162.
        ZarnFieldLayout want;
    } cases[] = {
        {130, false, 3, 30, {-50, 0, 100}}, {130, true, 3, 30, {0, 3, 97}},  {130, false, 3, 0, {-50, 0, 130}},
        {130, true, 3, 0, {0, 3, 127}},     {200, true, 8, 30, {0, 8, 162}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZarnFieldLayout::For(c.width, c.required, c.strip, c.button), c.want)
            << c.width << " " << c.required << " " << c.strip << " " << c.button;
}

// The least field: one line edit and an optional side button width.
class Probe : public ZarnEditField {
public:
    explicit Probe(int button) : button_(button) {
        txt = new QLineEdit(this);
        txt->setGeometry(0, 0, 100, kDesignHeight);
    }
    QLineEdit* txt;
    std::vector<std::string> steps;

protected:
    QWidget* innerControl() const override { return txt; }
    int sideButtonWidth() const override { return button_; }
    // The two hooks only note their names, so that a test can check their order against the Open
    // handler.
    void clearLastValue() override { steps.push_back("clear"); }
    void prepareOpening() override { steps.push_back("prepare"); }

private:
    int button_;
};

TEST(ZarnEditField, StripFollowsRequiredAtEachPaint) {
    Probe f(30);
    f.Event_Open();
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->x(), -50);
    EXPECT_EQ(f.txt->geometry(), QRect(0, 0, 100, 22));

    f.Required = true;
    EXPECT_EQ(f.MarkerStrip()->x(), -50) << "nothing moves before the paint";
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(f.txt->geometry(), QRect(3, 0, 97, 22));

    f.resize(200, 30);
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 30));
    // A resize is taken up at the next paint as well: 200 - 3 - 30 = 167 wide, with the full
    // height of 30.
    EXPECT_EQ(f.txt->geometry(), QRect(3, 0, 167, 30));
}

TEST(ZarnEditField, OpeningOrderAndStripTakenOnce) {
    Probe f(0);
    f.RequiredWidth = 6;
    f.RequiredColor = 0x00FF00;
    f.Required = true;
    f.Open = [&] {
        f.steps.push_back("Open");
        EXPECT_EQ(f.MarkerStrip()->width(), 6);
        EXPECT_EQ(StripColor(f.MarkerStrip()), 0x00FF00u);
    };
    EXPECT_EQ(StripColor(f.MarkerStrip()), 0xFB0006u) << "the construction colour";
    f.show();  // the first show opens the field
    // A second opening must change nothing: each step appears once in the list below.
    f.Event_Open();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"clear", "prepare", "Open"}));

    f.RequiredWidth = 10;
    f.RequiredColor = 0x0000FF;
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->width(), 6);
    EXPECT_EQ(StripColor(f.MarkerStrip()), 0x00FF00u);
    // The strip keeps the 6 taken at opening, so the text box gets 130 - 6 = 124.
    EXPECT_EQ(f.txt->geometry(), QRect(6, 0, 124, 22));
}

// Every field's text keeps the editing keys of any text box: select all,
// Home and End (with Shift), the clipboard. The number field's and the date
// field's own key rules play no part in them.
TEST(ZarnEditField, TextEditingKeysWorkInEveryKindOfField) {
    ZarnEditNumber number;
    number.SetDecimalDigits(0);
    ZarnEditDate date;
    ZarnEditText text;
    ZarnSearchField search;
    const struct {
        const char* kind;
        QLineEdit* line;
    } fields[] = {{"number", number.Txt}, {"date", date.Txt()}, {"text", text.Txt}, {"search", search.txtFind}};
    for (const auto& f : fields) {
        // Starts from 12 with the cursor at the end, presses the keys, then types. Where the typed
        // 3 lands shows what was selected or where the cursor stood: 312 after Home, 3 alone after
        // select all.
        auto keys = [&](const std::function<void()>& press, const char* typed) {
            f.line->setText("12");
            press();
            QTest::keyClicks(f.line, typed);
            return f.line->text();
        };
        EXPECT_EQ(keys([&] { QTest::keyClick(f.line, Qt::Key_A, Qt::ControlModifier); }, "3"), "3") << f.kind;
        EXPECT_EQ(keys([&] { QTest::keyClick(f.line, Qt::Key_Home); }, "3"), "312") << f.kind;
        EXPECT_EQ(keys(
                      [&] {
                          QTest::keyClick(f.line, Qt::Key_Home);
                          QTest::keyClick(f.line, Qt::Key_End);
                      },
                      "3"),
                  "123")
            << f.kind;
        EXPECT_EQ(keys([&] { QTest::keyClick(f.line, Qt::Key_Home, Qt::ShiftModifier); }, "3"), "3") << f.kind;
        EXPECT_EQ(keys(
                      [&] {
                          // Selects and copies the 2, then pastes it in front: 12 becomes 212.
                          QTest::keyClick(f.line, Qt::Key_Left, Qt::ShiftModifier);
                          QTest::keyClick(f.line, Qt::Key_C, Qt::ControlModifier);
                          QTest::keyClick(f.line, Qt::Key_Home);
                          QTest::keyClick(f.line, Qt::Key_V, Qt::ControlModifier);
                      },
                      ""),
                  "212")
            << f.kind;
    }
}

}  // namespace
