/*
 * Checks the single-line and multi-line edit fields: where the marker strip, text and button lie,
 * which events typing and assignment raise, and how the length limit works. Layout tests set a
 * property, paint the field and then read the geometry, because painting settles the final
 * positions. Event tests type into the inner Txt control and compare the log, which is emptied at
 * each take. ToSave records that the content changed and stays set until the host clears it.
 */
#include "text_fields_support.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct Geometry {
    int strip;
    QRect txt;
};

Geometry painted(ZarnEditField& f, QWidget* txt) {
    // Grabbing renders the field at once, even when it is not shown. Without it the geometry would
    // be what the last setter left.
    f.grab();
    return {f.MarkerStrip()->x(), txt->geometry()};
}

TEST(ZarnEditText, LayoutWithAndWithoutStripAndButton) {
    ZarnEditText f;
    f.Event_Open();
    auto g = painted(f, f.Txt);
    // A field that is not required parks its strip outside the left edge instead of hiding it.
    EXPECT_EQ(g.strip, -50);
    EXPECT_EQ(g.txt, QRect(0, 0, 100, 22));
    EXPECT_EQ(f.Cmd->geometry(), QRect(100, -1, 30, 22));

    f.Required = true;
    g = painted(f, f.Txt);
    EXPECT_EQ(g.strip, 0);
    EXPECT_EQ(f.MarkerStrip()->width(), 3);
    // The strip takes its 3 from the text alone (100 - 3 = 97), so the button stays put.
    EXPECT_EQ(g.txt, QRect(3, 0, 97, 22));
    EXPECT_EQ(f.Cmd->geometry(), QRect(100, -1, 30, 22));

    f.Required = false;
    f.SetShowButton(false);
    EXPECT_EQ(f.Txt->width(), 130) << "the setter gives the whole width";
    EXPECT_EQ(painted(f, f.Txt).txt, QRect(0, 0, 130, 22));

    // Shown again on a required field: the setter counts the button only,
    // the next paint the strip as well.
    f.Required = true;
    f.SetShowButton(true);
    // 130 less the button's 30. The paint below then takes off the strip's 3 and gives 97.
    EXPECT_EQ(f.Txt->width(), 100);
    EXPECT_EQ(painted(f, f.Txt).txt, QRect(3, 0, 97, 22));

    f.resize(230, 22);
    // 230 - 30 for the button - 3 for the strip = 197.
    EXPECT_EQ(painted(f, f.Txt).txt, QRect(3, 0, 197, 22));
    EXPECT_EQ(f.Cmd->x(), 200) << "the button keeps to the right edge";
}

TEST(ZarnEditText, TypingAndAssignmentRaiseTheirEvents) {
    ZarnEditText f;
    EventLog log;
    log.watchEdits(f);
    f.show();
    QTest::keyClick(f.Txt, Qt::Key_A);
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
    EXPECT_TRUE(f.ToSave);
    EXPECT_EQ(f.StringValue(), "a");

    // A key that changes no text is still framed by BeforeEdit and AfterEdit, only without
    // Changed.
    QTest::keyClick(f.Txt, Qt::Key_Left);
    EXPECT_EQ(log.take(), "BeforeEdit AfterEdit");

    f.ToSave = false;
    f.SetStringValue("Rossi");
    // Assignment raises Changed alone, as no key was pressed.
    EXPECT_EQ(log.take(), "Changed");
    EXPECT_TRUE(f.ToSave);

    // Restoring the old text keeps the flag: only the host clears it.
    f.SetStringValue("a");
    EXPECT_TRUE(f.ToSave);
}

TEST(ZarnEditText, PropertiesReachTheInnerControls) {
    ZarnEditText f;
    EXPECT_EQ(f.TextUnit(), FontUnits::Point);
    f.SetBold(true);
    EXPECT_TRUE(f.Bold());
    EXPECT_TRUE(f.Txt->font().bold());
    EXPECT_TRUE(f.Cmd->font().bold());
    f.SetTextSize(17);
    EXPECT_EQ(f.Txt->font().pointSizeF(), 17);
    EXPECT_EQ(f.Cmd->font().pointSizeF(), 17);

    f.SetPassword(true);
    f.SetStringValue("secret");
    // Masking affects only what is displayed; the value stays readable.
    EXPECT_NE(f.Txt->displayText(), "secret");
    EXPECT_EQ(f.StringValue(), "secret");

    f.SetTextAlignment(3);
    EXPECT_EQ(f.TextAlignment(), 3);
    f.SetLimitText(0);
    EXPECT_EQ(f.LimitText(), 0);
}

// The limit stops typing only: a text set in code (a stored value) is shown
// and kept whole, and typing cannot make it longer; a paste that goes past
// the limit keeps what fits.
TEST(ZarnEditText, TypingLimitLeavesCodeSetTextsWhole) {
    ZarnEditText f;
    f.SetPassword(false);
    f.show();
    f.SetLimitText(8);
    EXPECT_EQ(f.LimitText(), 8);
    f.SetStringValue("2026-12-17");
    EXPECT_EQ(f.StringValue(), "2026-12-17");
    QTest::keyClick(f.Txt, Qt::Key_End);
    QTest::keyClicks(f.Txt, "x");
    EXPECT_EQ(f.StringValue(), "2026-12-17") << "no longer than it was";
    // Deleting works past the limit, but nine characters still exceed eight, so the 7 typed next
    // is refused.
    QTest::keyClick(f.Txt, Qt::Key_Backspace);
    EXPECT_EQ(f.StringValue(), "2026-12-1");
    QTest::keyClicks(f.Txt, "7");
    EXPECT_EQ(f.StringValue(), "2026-12-1") << "still past the limit";

    f.SetStringValue("ab");
    QTest::keyClick(f.Txt, Qt::Key_Home);
    // Two characters leave room for six: the 7 is dropped, and the text behind the cursor is not
    // pushed out.
    QTest::keyClicks(f.Txt, "1234567");
    EXPECT_EQ(f.StringValue(), "123456ab") << "the last typed characters go";
    EXPECT_EQ(f.Txt->cursorPosition(), 6);
    f.SetStringValue("");
    // Stands for a paste: the first eight of ten characters stay.
    f.Txt->insert("abcdefghij");
    EXPECT_EQ(f.StringValue(), "abcdefgh");
    // Zero lifts the limit, so all three further characters fit (8 + 3 = 11).
    f.SetLimitText(0);
    f.Txt->insert("ijk");
    EXPECT_EQ(f.StringValue(), "abcdefghijk");
}

TEST(ZarnEditText, ButtonResultIsIgnoredAndFocusGoesInside) {
    QWidget window;
    QLineEdit other(&window);
    auto* f = new ZarnEditText(&window);
    f->move(0, 40);
    int presses = 0;
    // Counts the press and then returns true; the text must stay the same whatever is returned.
    f->ActionButton = [&] { return ++presses, true; };
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    f->SetStringValue("abc");
    f->Cmd->click();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(f->StringValue(), "abc");

    other.setFocus();
    f->SelectAll();
    EXPECT_EQ(f->Txt->selectedText(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), &other) << "SelectAll does not move the focus";
    // Focus given to the outer field lands in its text control, so a host can treat the field as
    // one widget.
    f->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->Txt);
}

TEST(ZarnEditTextArea, LayoutAndEvents) {
    ZarnEditTextArea f;
    f.Event_Open();
    auto g = painted(f, f.Txt);
    EXPECT_EQ(g.strip, -50);
    // There is no button here, so the text fills the whole width.
    EXPECT_EQ(g.txt, QRect(0, 0, 150, 50));
    f.Required = true;
    g = painted(f, f.Txt);
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 50));
    EXPECT_EQ(g.txt, QRect(3, 0, 147, 50));
    f.resize(200, 80);
    EXPECT_EQ(painted(f, f.Txt).txt, QRect(3, 0, 197, 80));
    EXPECT_EQ(f.MarkerStrip()->height(), 80);

    EventLog log;
    log.watchEdits(f);
    f.show();
    QTest::keyClick(f.Txt, Qt::Key_B);
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
    f.SetStringValue("line one\nline two");
    EXPECT_EQ(log.take(), "Changed");
    EXPECT_EQ(f.StringValue(), "line one\nline two");

    f.ToSave = false;
    // QTextEdit signals a text change for formatting as well, so the field has to keep this one
    // from reaching ToSave and Changed.
    f.SetLineSpacing(1.5);
    EXPECT_FALSE(f.ToSave) << "a format is no change of the note";
    EXPECT_EQ(log.take(), "");
    f.SetTextSize(15);
    EXPECT_EQ(f.TextSize(), 15);
    EXPECT_EQ(f.TextUnit(), FontUnits::Point);
}

TEST(ZarnEditTextArea, StripWidthZeroAndLimit) {
    ZarnEditTextArea f;
    // With a strip width of zero, a required field keeps its full text width.
    f.RequiredWidth = 0;
    f.Required = true;
    f.Event_Open();
    EXPECT_EQ(painted(f, f.Txt).txt, QRect(0, 0, 150, 50));

    f.SetLimitText(5);
    f.SetStringValue("abcdefgh");
    EXPECT_EQ(f.StringValue(), "abcdefgh") << "a text set in code is kept whole";
    f.show();
    f.Txt->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Txt, "ij");
    EXPECT_EQ(f.StringValue(), "abcdefgh");
    f.SetStringValue("ab");
    f.Txt->moveCursor(QTextCursor::Start);
    // Two characters leave room for three under the limit of five, so the 4 is dropped.
    QTest::keyClicks(f.Txt, "1234");
    EXPECT_EQ(f.StringValue(), "123ab");
}

}  // namespace
