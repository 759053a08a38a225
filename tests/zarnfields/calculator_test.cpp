/*
 * Checks a calculator at two levels: the engine, fed key sequences through press, and the window
 * around it, fed key codes, button clicks and events. The engine tests compare the readout, the
 * operands and the taken results. The window tests put a script in ModalRunner, which ShowModal
 * runs on the same calculator, and then read Canceled and the result fields. An entry still being
 * typed reads with a trailing point, as in "12.", while a finished result reads without one, as in
 * "8".
 */
#include "ScriptedUi.h"
#include "text_fields_support.h"
#include "zarnfields/CalculatorEngine.h"
#include "zarnfields/ZarnEditNumCalculator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Presses the keys of a sequence written as in "5 + 3 =", with "point",
// "delete", "C" and "%" for those keys; a number of several digits stands
// for its digits.
void press(CalculatorEngine& e, const QString& sequence) {
    // Skipping empty parts lets an empty sequence press nothing and makes k[0] valid. A token
    // starting with a digit is fed digit by digit, so it can't hold a decimal point. An operator
    // goes in as its place in the list, "/" being 0 and "=" 4, the same index that finds the "="
    // button on the keypad.
    for (const QString& k : sequence.split(' ', Qt::SkipEmptyParts)) {
        if (k == "point")
            e.PushPunto();
        else if (k == "delete")
            e.PushDelx();
        else if (k == "%")
            e.PushPercent();
        else if (k == "C")
            e.Clear();
        else if (k[0].isDigit())
            for (QChar d : k) e.PushNumber(d.digitValue());
        else
            e.PushOperator(QStringList{"/", "X", "-", "+", "="}.indexOf(k));
    }
}

// Operators work from left to right, so 2 + 3 X 4 gives 20, and a second operator replaces the
// first. A minus before any digit of an operand is its sign, but after "=" it subtracts. Percent
// divides the entry by 100 and turns a pending + or - into a product: 200 + 10 % = is 200 times
// 0.1, or 20. Delete takes off the point as a step of its own, which is why 7 then makes "17.".
TEST(CalculatorEngine, KeySequences) {
    struct Case {
        const char* keys;
        QString readout;
    } cases[] = {
        {"", "0."},
        {"1 point 2 5", "1.25"},
        {"1 point 2 5 point", "1.25"},
        {"1 point 2 5 delete", "1.2"},
        {"1 point 2 5 delete delete delete", "1."},
        {"1 point 2 5 delete delete delete 7", "17."},
        {"125 delete", "12."},
        {"7 delete", "0."},
        {"delete", "0."},
        {"0 5", "05."},
        {"5 + 3 =", "8"},
        {"5 + 3 = =", "8"},
        {"5 + 3 +", "8"},
        {"5 + 3 + 2 =", "10"},
        {"2 + 3 X 4 =", "20"},
        {"-", "-0."},
        {"- 5", "-5."},
        {"- 5 X 2 =", "-10"},
        {"5 X -", "-"},
        {"5 X - 3 =", "-15"},
        {"5 + 3 = - 2 =", "6"},
        {"5 X - point 5", "-0.5"},
        {"5 X - point 5 =", "-2.5"},
        {"200 + 10 %", "0.1"},
        {"200 + 10 % =", "20"},
        {"200 - 10 % =", "20"},
        {"10 %", "0.1"},
        {"5 + X 2 =", "10"},
        {"5 + 3", "3."},
        {"5 delete delete", "0."},
        {"- 5 delete", "-."},
        {"1 point delete delete", "0."},
        {"0.1 + 0.2 =", "0.3"},
        {"3 + 4 C", "0."},
    };
    for (const auto& c : cases) {
        CalculatorEngine e;
        e.StartCalc();
        // Decimals are respelled for press, so "0.1 + 0.2 =" becomes "point 1 + point 2 =". In
        // doubles that sum is 0.30000000000000004, yet the readout must say 0.3.
        press(e, QString(c.keys).replace("0.1", "point 1").replace("0.2", "point 2"));
        EXPECT_EQ(e.Readout, c.readout) << c.keys;
    }
}

TEST(CalculatorEngine, DivisionByZeroKeepsTheDividend) {
    CalculatorEngine e;
    int messages = 0;
    e.DivideByZero = [&] { ++messages; };
    e.StartCalc();
    press(e, "8 / 0 =");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(e.Readout, "8");
    EXPECT_EQ(e.Op1, 8);
    // One operand stays held, as after a finished "=", so the "+ 1 =" below carries on from 8.
    EXPECT_EQ(e.NumOps, 1);
    EXPECT_EQ(e.LastInput, CalculatorEngine::Input::OPS);
    EXPECT_EQ(e.OpFlag, "=");
    press(e, "+ 1 =");
    EXPECT_EQ(e.Readout, "9");
}

// StartCalc resets the readout but leaves the 10 in Op1; only Clear zeroes the operands too.
TEST(CalculatorEngine, OperandsOutliveAFreshEntryButNotClear) {
    CalculatorEngine e;
    e.StartCalc();
    press(e, "6 + 4 =");
    e.StartCalc();
    EXPECT_EQ(e.Readout, "0.");
    EXPECT_EQ(e.Op1, 10);
    e.Clear();
    EXPECT_EQ(e.Op1, 0);
    EXPECT_EQ(e.Op2, 0);
    EXPECT_EQ(e.LastInput, CalculatorEngine::Input::NONE);
}

// Taking a result doesn't finish a pending operation: 5 + 3 without "=" hands back 3. The integer
// is rounded, not cut off, and -2.5 goes to -3, away from zero.
TEST(CalculatorEngine, TakenResults) {
    struct Case {
        const char* keys;
        QString text;
        int64_t integer;
        double value;
    } cases[] = {
        {"", "0.", 0, 0},
        {"12", "12.", 12, 12},
        {"2 point 4", "2.4", 2, 2.4},
        {"2 point 6", "2.6", 3, 2.6},
        {"5 + 3", "3.", 3, 3},
        {"- 2 point 5", "-2.5", -3, -2.5},
    };
    for (const auto& c : cases) {
        CalculatorEngine e;
        e.StartCalc();
        press(e, c.keys);
        const auto r = e.Take();
        EXPECT_EQ(r.StringValue, c.text) << c.keys;
        EXPECT_EQ(r.IntegerValue, c.integer) << c.keys;
        EXPECT_DOUBLE_EQ(r.DoubleValue, c.value) << c.keys;
        EXPECT_EQ(r.SingleValue, float(c.value)) << c.keys;
    }
}

// Code 13 acts as "=" and 8 as delete, and both comma and dot give the point. The letters x and X,
// the "=" character, 127 and 3 change nothing, so 6 x X 2 reads "62.".
TEST(ZarnEditNumCalculator, KeyTable) {
    struct Case {
        std::vector<int64_t> codes;
        QString readout;
    } cases[] = {
        {{'7', '+', '2', 13}, "9"},  {{'3', ',', '5'}, "3.5"},          {{'3', '.', '5'}, "3.5"},
        {{'6', '*', '2', 13}, "12"}, {{'6', 'x', 'X', '2', 13}, "62."}, {{'6', '/', '4', 13}, "1.5"},
        {{'9', '-', '4', 13}, "5"},  {{'5', '0', '%'}, "0.5"},          {{'1', '2', 8}, "1."},
        {{'1', '2', 127}, "12."},    {{'1', '+', '1', '='}, "1."},      {{'1', '+', '1', 3}, "1."},
    };
    ZarnEditNumCalculator calc;
    for (const auto& c : cases) {
        // One calculator serves all the cases, so each needs a fresh entry.
        calc.Engine().StartCalc();
        for (int64_t code : c.codes) calc.TastoPremuto(code);
        EXPECT_EQ(calc.Readout->text(), c.readout) << c.readout.toStdString();
    }
}

TEST(ZarnEditNumCalculator, KeypadLayout) {
    const auto keys = ZarnEditNumCalculator::Keypad();
    ASSERT_EQ(keys.size(), 20u);
    QRect covered;
    // Uniting rectangles gives their bounding box, and the null one it starts from adds nothing.
    // The 25 above and the 175 covered make up the window's height of 200.
    for (const auto& k : keys) covered |= k.place;
    EXPECT_EQ(covered, QRect(0, 25, 140, 175)) << "the keys fill the window under the readout";
    ZarnEditNumCalculator calc;
    EXPECT_EQ(calc.size(), QSize(140, 200));
    EXPECT_EQ(calc.KeyButton(ZarnEditNumCalculator::Key::Role::Number, 7)->geometry(), QRect(0, 60, 35, 35));
    EXPECT_EQ(calc.KeyButton(ZarnEditNumCalculator::Key::Role::Operator, 4)->text(), "=");
    EXPECT_EQ(calc.KeyButton(ZarnEditNumCalculator::Key::Role::Ok)->geometry(), QRect(0, 165, 35, 35));
    for (const auto& k : keys) {
        if (k.role == ZarnEditNumCalculator::Key::Role::Number) {
            // Among the digits, only 7 has no back colour of its own.
            EXPECT_EQ(k.backColor.has_value(), k.index != 7) << k.index;
        }
    }
    EXPECT_EQ(calc.BackColorResult(), 0x333333u);
    EXPECT_EQ(calc.TextColorResult(), 0xFFFFFFu);
}

TEST(ZarnEditNumCalculator, ButtonsOkAndCancel) {
    ZarnEditNumCalculator calc;
    calc.ModalRunner = [](ZarnEditNumCalculator& c) {
        EXPECT_EQ(c.Readout->text(), "0.") << "each showing starts fresh";
        c.KeyButton(ZarnEditNumCalculator::Key::Role::Number, 4)->click();
        c.KeyButton(ZarnEditNumCalculator::Key::Role::Punto)->click();
        c.KeyButton(ZarnEditNumCalculator::Key::Role::Number, 2)->click();
        c.KeyButton(ZarnEditNumCalculator::Key::Role::Ok)->click();
    };
    calc.ShowModal();
    EXPECT_FALSE(calc.Canceled);
    EXPECT_EQ(calc.StringValue, "4.2");
    EXPECT_EQ(calc.IntegerValue, 4);

    calc.ModalRunner = [](ZarnEditNumCalculator& c) {
        c.TastoPremuto('8');
        QTest::keyClick(&c, Qt::Key_Escape);
    };
    // The second showing must also wipe the 4.2 left by the first, since Escape hands back no
    // result.
    calc.ShowModal();
    EXPECT_TRUE(calc.Canceled);
    EXPECT_EQ(calc.StringValue, "");
    EXPECT_EQ(calc.DoubleValue, 0);
}

TEST(ZarnEditNumCalculator, LeavingTheWindowCancels) {
    ZarnEditNumCalculator calc;
    calc.ModalRunner = [](ZarnEditNumCalculator& c) {
        // The window has to be showing first, or finding it hidden afterwards would prove nothing.
        c.show();
        c.TastoPremuto('5');
        c.TastoPremuto('+');
        c.TastoPremuto('3');
        QEvent leave(QEvent::WindowDeactivate);
        QApplication::sendEvent(&c, &leave);
        EXPECT_FALSE(c.isVisible());
    };
    calc.ShowModal();
    EXPECT_TRUE(calc.Canceled) << "no stale result is handed back";
    EXPECT_EQ(calc.StringValue, "");
}

// A message box that, like a real one, takes the activation from the
// calculator while it shows.
class StealingUi : public ScriptedUi {
public:
    // Not owned; it must be set before the first message, as ShowMessage sends its event there.
    QWidget* from = nullptr;
    int ShowMessage(const orv::MessageSpec& msg) override {
        // Sent before the base class answers, so the calculator is deactivated while still inside
        // its own call for the message.
        QEvent leave(QEvent::WindowDeactivate);
        QApplication::sendEvent(from, &leave);
        return ScriptedUi::ShowMessage(msg);
    }
};

// The same deactivation that cancels in the test above must be ignored while the calculator's own
// message is up.
TEST(ZarnEditNumCalculator, DivisionMessageDoesNotEndTheCalculation) {
    ZarnEditNumCalculator calc;
    auto ui = std::make_unique<StealingUi>();
    // The ui is moved into SetUi below, so this reference is the test's only way to its messages.
    StealingUi& stealing = *ui;
    stealing.from = &calc;
    stealing.AcknowledgeNotices(true);
    auto previous = orv::SetUi(std::move(ui));
    calc.ModalRunner = [](ZarnEditNumCalculator& c) {
        c.show();
        for (int64_t code : {int64_t('8'), int64_t('/'), int64_t('0'), int64_t(13)}) c.TastoPremuto(code);
        QEvent back(QEvent::WindowActivate);  // the box has closed
        QApplication::sendEvent(&c, &back);
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(c.Readout->text(), "8") << "the calculation goes on";
        c.TastoPremuto('+');
        // The dividend 8 is still held, so + 1 gives the 9 that OK hands back.
        c.TastoPremuto('1');
        c.TastoPremuto(13);
        c.CmdOk_Action();
    };
    calc.ShowModal();
    ASSERT_EQ(stealing.Messages().size(), 1u);
    EXPECT_EQ(stealing.Messages()[0].text, "Can't divide by zero");
    // The messages are read before this call, while the scripted ui is still installed.
    orv::SetUi(std::move(previous));
    EXPECT_FALSE(calc.Canceled);
    EXPECT_EQ(calc.StringValue, "9");
}

}  // namespace
