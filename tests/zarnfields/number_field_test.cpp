/*
 * Drives a number field with simulated keys, clicks, pastes and calculator runs, and checks the
 * text shown, the events raised and the number a save would store. The field sits in a Form beside
 * a plain line edit, and moving the focus between the two switches it between its editing and
 * display forms. The paste and typing tables then compare the stored number with the one the shown
 * text stands for, so the two can't drift apart. The calculator cases put a script in place of the
 * modal loop, so a click on the button runs to its end inside the test.
 */
#include "ScreenEdges.h"
#include "ScriptedUi.h"
#include "text_fields_support.h"
#include "zarnfields/ZarnEditNumCalculator.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Decimal comma and points between thousands: 1234.5 reads 1.234,50 here and 1,234.50 in the
// locale below.
const QLocale kComma(QLocale::Italian, QLocale::Italy);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// A number field beside a second line in an active window, so that the focus
// can come and go.
struct Form {
    // Doesn't open the field: a test that needs the opened state calls Event_Open itself.
    explicit Form(const QLocale& l, int digits = 2) {
        f = new ZarnEditNumber(&window);
        f->SetNumberLocale(l);
        f->SetDecimalDigits(digits);
        other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        // The focus starts outside the field, so a later setFocus on Txt is a real focus change
        // and brings the editing form.
        other->setFocus();
    }
    // Types into the field, which takes the focus first.
    QString type(const QString& keys) {
        // With empty keys this just moves the focus in, which one test uses for that alone.
        f->Txt->setFocus();
        QTest::keyClicks(f->Txt, keys);
        return f->StringValue();
    }
    // A mark in the notice, so that a notice shown after it can be told.
    void markNotice() { QToolTip::showText(window.mapToGlobal(QPoint(0, 0)), "-", &window); }
    // Gives an empty text while the mark is still up or no tooltip is shown; anything else is a
    // notice raised since markNotice.
    QString notice() const { return QToolTip::text() == "-" ? QString() : QToolTip::text(); }
    // The number a save would store, as the field writes it.
    QString stored() const {
        // Without decimals the number goes through the integer store, otherwise through the double
        // one. "refused" can't be mistaken for a number, so a failed store shows up as a mismatch.
        if (f->DecimalDigits() == 0) {
            const orv::Result<int64_t> v = f->IntegerToStore();
            return v ? QString::number(*v) : "refused";
        }
        const orv::Result<double> v = f->DoubleToStore();
        return v ? NumberText::PlainText(*v) : "refused";
    }
    QWidget window;
    // Children of window, which deletes them; Form needs no destructor.
    ZarnEditNumber* f;
    QLineEdit* other;
};

// Characters that have no place are dropped one by one and the rest is kept. Either separator key
// gives the locale's own decimal separator, once: 12.5., in the comma locale turns the first point
// into a comma, then drops the later point and comma, leaving 12,5.
TEST(ZarnEditNumber, KeyFilter) {
    struct Case {
        const char* typed;
        bool comma;
        QString shown;
    } cases[] = {
        {"12a b+=", true, "12"},
        {"12.", true, "12,"},
        {"12.5.,", true, "12,5"},
        {"12,", false, "12."},
        {"1,5,.", false, "1.5"},
        {"-12", true, "-12"},
        {"--12", true, "-12"},
        // A minus after digits would be dropped at the next rewrite: refused.
        {"12-", true, "12"},
        {"1-2", false, "12"},
    };
    for (const auto& c : cases) {
        // A new form for each row, so no text or cursor position carries over.
        Form form(c.comma ? kComma : kPoint);
        form.f->Event_Open();
        EXPECT_EQ(form.type(c.typed), c.shown) << c.typed;
    }
    Form form(kComma);
    form.type("12");
    // Home puts the cursor before the 1, the one place where a minus is taken.
    QTest::keyClick(form.f->Txt, Qt::Key_Home);
    QTest::keyClick(form.f->Txt, Qt::Key_Minus);
    EXPECT_EQ(form.f->StringValue(), "-12") << "a sign typed in front is kept";
    // Escape and Enter must neither undo nor rewrite what was typed.
    QTest::keyClick(form.f->Txt, Qt::Key_Escape);
    QTest::keyClick(form.f->Txt, Qt::Key_Enter);
    EXPECT_EQ(form.f->StringValue(), "-12");
}

// A key raises BeforeEdit and AfterEdit whether or not it is accepted. Changed comes between them
// when the text differs from the one seen at the previous key release.
TEST(ZarnEditNumber, EventsOfTypingAndOfAssignment) {
    Form form(kComma);
    form.f->Event_Open();
    // take gives the events logged since the last take, so each check below covers just the step
    // before it.
    EventLog log;
    log.watchEdits(*form.f);
    form.type("7");
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
    QTest::keyClick(form.f->Txt, Qt::Key_A);
    EXPECT_EQ(log.take(), "BeforeEdit AfterEdit") << "a refused key changes nothing";
    QTest::keyClick(form.f->Txt, Qt::Key_Left);
    EXPECT_EQ(log.take(), "BeforeEdit AfterEdit");

    // Cleared first, so that the check below proves the assignment sets it again.
    form.f->ToSave = false;
    form.f->SetIntegerValue(5);
    EXPECT_EQ(log.take(), "") << "a written value raises nothing";
    EXPECT_TRUE(form.f->ToSave);
    // The text moved away from the one the last release saw: the next
    // release reports it even for a key that changes nothing.
    QTest::keyClick(form.f->Txt, Qt::Key_Right);
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
}

// The display form groups the thousands and the editing form doesn't; both carry the two decimals.
TEST(ZarnEditNumber, FormsFollowTheFocus) {
    Form form(kComma);
    form.f->Event_Open();
    // The focus is on the other line, so the value appears in display form at once.
    form.f->SetDoubleValue(1234.5);
    EXPECT_EQ(form.f->StringValue(), "1.234,50");
    form.f->Txt->setFocus();
    EXPECT_EQ(form.f->StringValue(), "1234,50");
    form.other->setFocus();
    EXPECT_EQ(form.f->StringValue(), "1.234,50");

    form.type(QString());
    // Set on the line edit directly, so the single decimal stays until something rewrites the
    // text.
    form.f->Txt->setText("12,5");
    QTest::mouseClick(form.f->Txt, Qt::LeftButton);
    EXPECT_EQ(form.f->StringValue(), "12,50") << "a click rewrites even with the focus inside";

    // Leaves, enters and leaves again, since a rewrite in either direction could fill the field:
    // NumberText itself formats an empty text as ,00.
    form.f->Txt->clear();
    form.other->setFocus();
    form.f->Txt->setFocus();
    form.other->setFocus();
    EXPECT_EQ(form.f->StringValue(), "") << "an empty field stays empty";

    // A menu bar or a menu that takes the focus is not the field left: the
    // typed text and its selection stay for the Edit items, and the display
    // form comes once the focus lands elsewhere.
    auto* bar = new QMenuBar(&form.window);
    QMenu menu;
    menu.addAction("Copy");
    form.type("12345");
    // Start 1 and length 3 select 234 out of 12345.
    form.f->Txt->setSelection(1, 3);
    // popup returns at once, unlike exec, so the field can be looked at while the menu is open.
    menu.popup(form.window.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    // Without an active popup the next check would pass with the focus never having been
    // disturbed.
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_EQ(form.f->Txt->selectedText(), "234") << "while a menu is open";
    menu.hide();
    QApplication::processEvents();
    EXPECT_EQ(form.f->Txt->selectedText(), "234") << "back from the menu";
    bar->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(form.f->StringValue(), "12345") << "while the bar has the keyboard";
    form.f->Txt->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(form.f->StringValue(), "12345");
    bar->setFocus(Qt::MenuBarFocusReason);
    // The focus goes from the bar to the other line, so the field gets no focus-out event at this
    // moment and must still write its display form.
    form.other->setFocus();
    EXPECT_EQ(form.f->StringValue(), "12.345,00") << "left from the bar";
}

TEST(ZarnEditNumber, LayoutWithTheStrip) {
    ZarnEditNumber f;
    f.Required = true;
    f.Event_Open();
    f.grab();
    // The widths add up to 130: 3 for the strip, 97 for the text and 30 for the button.
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(f.Txt->geometry(), QRect(3, 0, 97, 22));
    EXPECT_EQ(f.Cmd->geometry(), QRect(100, -1, 30, 22));
    f.Required = false;
    f.SetShowButton(false);
    f.grab();
    // With neither strip nor button the text takes the whole 130.
    EXPECT_EQ(f.Txt->geometry(), QRect(0, 0, 130, 22));
    EXPECT_EQ(f.TextAlignment(), 3);
}

// One pasted text and what four fields show for it after the focus leaves: whole or two decimals,
// in each of the two locales.
struct EntryCase {
    QString text;
    const char *wholeComma, *wholePoint, *decimalComma, *decimalPoint;
};

// Marks a refusal in the table; runPastes then expects the old text to stay and a notice to
// appear.
const char* const kRefused = "";

// A lone comma or point counts as the decimal separator in both locales, so 2.5 gives 2,50 or
// 2.50. A whole-number field refuses it, neither rounding to 3 nor joining the digits to 25. Texts
// with both separators are refused even in the locale they fit, and so is 1e308, although a double
// could hold it.
const EntryCase kPasted[] = {
    {"42", "42", "42", "42,00", "42.00"},
    {"  42  ", "42", "42", "42,00", "42.00"},
    {"-5", "-5", "-5", "-5,00", "-5.00"},
    {"1,5", kRefused, kRefused, "1,50", "1.50"},
    {"2.5", kRefused, kRefused, "2,50", "2.50"},
    {"1234", "1.234", "1,234", "1.234,00", "1,234.00"},
    {"1e400", kRefused, kRefused, kRefused, kRefused},
    {"1e308", kRefused, kRefused, kRefused, kRefused},
    {"NaN", kRefused, kRefused, kRefused, kRefused},
    {"inf", kRefused, kRefused, kRefused, kRefused},
    {"0x1F", kRefused, kRefused, kRefused, kRefused},
    {"--5", kRefused, kRefused, kRefused, kRefused},
    {QString::fromUtf8("٤٢"), kRefused, kRefused, kRefused, kRefused},
    {"1.234,50", kRefused, kRefused, kRefused, kRefused},
    {"1,234.50", kRefused, kRefused, kRefused, kRefused},
};

// The number the shown text stands for, as the field's stores write it.
QString numberOf(const QString& shown, const QLocale& l, int digits) {
    QString plain = shown;
    // Grouping has to go before the decimal separator is turned into a point. 1.234,50 becomes
    // 1234,50 and then 1234.50; the other way round the new point would be removed too, leaving
    // 123450.
    plain.remove(l.groupSeparator());
    plain.replace(l.decimalPoint(), ".");
    if (digits == 0) return plain;
    // The round trip through a double drops trailing zeros, as stored does: 42.00 gives 42.
    return NumberText::PlainText(plain.toDouble());
}

// Runs the whole table for one way of pasting; how names that way in the failure messages.
void runPastes(const std::function<void(Form&)>& paste, const char* how) {
    for (const EntryCase& c : kPasted) {
        const struct {
            const QLocale& locale;
            int digits;
            const char* shown;
        } fields[] = {{kComma, 0, c.wholeComma},
                      {kPoint, 0, c.wholePoint},
                      {kComma, 2, c.decimalComma},
                      {kPoint, 2, c.decimalPoint}};
        for (const auto& k : fields) {
            const std::string what = std::string(how) + " " + c.text.toStdString() + " into " +
                                     k.locale.name().toStdString() + "/" + std::to_string(k.digits);
            Form field(k.locale, k.digits);
            field.f->Event_Open();
            field.f->Txt->setFocus();
            QTest::keyClicks(field.f->Txt, "7");
            // The selected 7 is replaced by an accepted paste and stays after a refused one, so
            // the two outcomes can't look alike.
            field.f->Txt->selectAll();
            QApplication::clipboard()->setText(c.text);
            // Marked after typing and just before the paste, so a notice found later comes from
            // the paste.
            field.markNotice();
            paste(field);
            const bool refused = QString(k.shown).isEmpty();
            if (refused) {
                // Still 7 and not 7,00, because the focus hasn't left the field.
                EXPECT_EQ(field.f->StringValue(), "7") << what;
                EXPECT_FALSE(field.notice().isEmpty()) << what << ": refused where the user sees it";
                continue;
            }
            EXPECT_EQ(field.notice(), "") << what;
            // Leaving brings the display form, which is what the table lists.
            field.other->setFocus();
            EXPECT_EQ(field.f->StringValue(), k.shown) << what;
            EXPECT_EQ(field.stored(), numberOf(k.shown, k.locale, k.digits)) << what;
        }
    }
}

TEST(ZarnEditNumber, PastedNumbersAreTakenAsShownOrRefused) {
    // This way sends a key event. The other calls paste on the line edit with no key involved, so
    // a check made on keys alone would miss it.
    runPastes([](Form& field) { QTest::keyClick(field.f->Txt, Qt::Key_V, Qt::ControlModifier); }, "Ctrl+V");
    // The context menu's Paste.
    runPastes([](Form& field) { field.f->Txt->paste(); }, "menu");
}

// Typing takes the characters of a number where they can go and drops the
// others, as the field always did; a decimal separator in a whole number is
// told at the field. Either way the field stores what it shows.
TEST(ZarnEditNumber, TypedNumbersAreStoredAsShown) {
    // Typed, 1e400 loses its e and becomes 1400, while the same text pasted is refused whole. A
    // second minus vanishes without a notice; a separator in a whole number gives one, because 1,5
    // turning into 15 changes the number.
    const struct {
        const char* typed;
        const QLocale& locale;
        int digits;
        const char* shown;
        bool notice;
    } cases[] = {
        {"1,5", kComma, 0, "15", true},      {"2.5", kPoint, 0, "25", true},       {"1,5", kPoint, 2, "1.50", false},
        {"2.5", kComma, 2, "2,50", false},   {"1e400", kComma, 0, "1.400", false}, {"-5-", kPoint, 0, "-5", false},
        {" 42 ", kPoint, 2, "42.00", false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.typed) + " in " + c.locale.name().toStdString();
        Form field(c.locale, c.digits);
        field.f->Event_Open();
        field.f->Txt->setFocus();
        field.markNotice();
        QTest::keyClicks(field.f->Txt, c.typed);
        EXPECT_EQ(!field.notice().isEmpty(), c.notice) << what;
        field.other->setFocus();
        EXPECT_EQ(field.f->StringValue(), c.shown) << what;
        EXPECT_EQ(field.stored(), numberOf(c.shown, c.locale, c.digits)) << what;
    }
}

// What the program writes is shown as it is, however it reads.
TEST(ZarnEditNumber, TextsTheProgramWritesAreNotJudged) {
    Form field(kComma, 0);
    field.f->Event_Open();
    field.markNotice();
    // Rounded to the field's zero decimals, half away from zero, and without a notice.
    field.f->SetDoubleValue(2.5);
    EXPECT_EQ(field.f->StringValue(), "3");
    // The focus never enters this field, so nothing rewrites the text afterwards.
    field.f->Txt->setText("1.234,5x");
    EXPECT_EQ(field.f->StringValue(), "1.234,5x");
    EXPECT_EQ(field.notice(), "");
}

// The calculator run by a script in place of its modal loop.
struct CalculatorButton {
    CalculatorButton() {
        // The callbacks hold this, so the object must stay where it was built: a copy or a move
        // would leave them pointing at the old one.
        calc.ModalRunner = [this](ZarnEditNumCalculator& c) {
            // Read before the script runs, while the calculator stands where the field put it.
            shownAt = c.pos();
            if (script) script(c);
        };
        form.f->SetCalculator(&calc);
        form.f->Event_Open();
        log.watchEdits(*form.f);
        form.f->ActionButton = [this] {
            log.seen << "ActionButton";
            return stop;
        };
    }
    Form form{kComma};
    ZarnEditNumCalculator calc;
    std::function<void(ZarnEditNumCalculator&)> script;
    QPoint shownAt;
    // The answer of ActionButton: true keeps the calculator from opening.
    bool stop = false;
    EventLog log;
};

TEST(ZarnEditNumber, CalculatorResultAndCancel) {
    CalculatorButton b;
    b.form.f->CalculatorBackColor = 0x102030;
    b.script = [](ZarnEditNumCalculator& c) {
        // The field hands its colour over before the calculator runs.
        EXPECT_EQ(c.BackColorResult(), 0x102030u);
        // This minus is the operator. The next one comes before any digit of the second number and
        // so becomes its sign.
        for (int64_t code : {'7', '.', '5', '-'}) c.TastoPremuto(code);
        c.TastoPremuto('-');
        c.TastoPremuto('1');
        c.TastoPremuto('5');
        c.TastoPremuto(13);  // 7.5 - -15 = 22.5
        c.CmdOk_Action();
    };
    // Far from the screen edges nothing pushes the calculator away from its usual place.
    PlaceHolder(b.form.window, {"away from the edges", {300, 300}});
    b.form.f->Cmd->click();
    // Here Changed follows AfterEdit, whereas typing raises it between the two.
    EXPECT_EQ(b.log.take(), "ActionButton BeforeEdit AfterEdit Changed");
    EXPECT_EQ(b.form.f->StringValue(), "22,50");
    const QPoint fieldRight = b.form.f->mapToGlobal(QPoint(b.form.f->width(), 0));
    // The right edges of calculator and field line up, and the calculator's top is at the button's
    // bottom.
    EXPECT_EQ(b.shownAt.x() + b.calc.width(), fieldRight.x());
    EXPECT_EQ(b.shownAt.y(), b.form.f->Cmd->mapToGlobal(QPoint(0, b.form.f->Cmd->height())).y());

    b.script = [](ZarnEditNumCalculator& c) {
        c.TastoPremuto('9');
        c.CancelCalc();
    };
    b.form.f->Cmd->click();
    // Changed is raised after a cancel as well, so a host can't take it as proof of a new text.
    EXPECT_EQ(b.log.take(), "ActionButton BeforeEdit AfterEdit Changed");
    EXPECT_EQ(b.form.f->StringValue(), "22,50") << "a cancel leaves the text";

    b.stop = true;
    b.script = [](ZarnEditNumCalculator&) { ADD_FAILURE() << "the calculator opened"; };
    b.form.f->Cmd->click();
    EXPECT_EQ(b.log.take(), "ActionButton");
}

TEST(ZarnEditNumber, CalculatorOpensWhollyOnTheScreenAtEachEdge) {
    CalculatorButton b;
    b.script = [](ZarnEditNumCalculator& c) { c.CancelCalc(); };
    ZarnEditNumber& f = *b.form.f;
    for (const ScreenEdge& edge : ScreenEdges()) {
        PlaceHolder(b.form.window, edge);
        f.Cmd->click();
        // The place the calculator would take if no edge were in the way; ExpectAtTheEdge weighs
        // the real place against it.
        const QPoint anchor(f.mapToGlobal(QPoint(f.width(), 0)).x() - b.calc.width(),
                            f.Cmd->mapToGlobal(QPoint(0, f.Cmd->height())).y());
        ExpectAtTheEdge(edge, QRect(b.shownAt, b.calc.size()), anchor);
    }
}

TEST(ZarnEditNumber, CalculatorNegativeResult) {
    CalculatorButton b;
    b.script = [](ZarnEditNumCalculator& c) {
        // An operator pushed before any number makes the number after it negative, so 7, point, 5
        // end as -7.5.
        c.PushOperator(2);
        c.PushNumber(7);
        c.PushPunto();
        c.PushNumber(5);
        c.CmdOk_Action();
    };
    b.form.f->Cmd->click();
    // The calculator writes a point whatever the locale; the field turns it into its own
    // separator.
    EXPECT_EQ(b.calc.StringValue, "-7.5");
    EXPECT_EQ(b.form.f->StringValue(), "-7,50");
}

}  // namespace
