/*
 * Works out a sum key by key, holding the number being typed as text and turning it into an
 * operand only when an operator arrives. Digit, mark and delete keys edit that text, and the kind
 * of the last input decides whether a digit continues it or starts afresh. An operator first
 * settles the one still pending, then waits in its place for the next number.
 */
#include "zarnfields/CalculatorEngine.h"

#include "zarnfields/NumberText.h"

#include <cmath>

QString CalculatorEngine::OperatorCaption(int64_t index) {
    switch (index) {
    case 0: return QStringLiteral("/");
    case 1: return QStringLiteral("X");
    case 2: return QStringLiteral("-");
    case 3: return QStringLiteral("+");
    default: return QStringLiteral("=");
    }
}

double CalculatorEngine::ValueOf(const QString& readout) { return NumberText::PlainRead(readout); }

void CalculatorEngine::StartCalc() {
    PuntoFlag = false;
    NumOps = 0;
    LastInput = Input::NONE;
    OpFlag = QStringLiteral(" ");
    Readout = QStringLiteral("0.");
}

void CalculatorEngine::Clear() {
    Readout = QStringLiteral("0.");
    Op1 = Op2 = 0;
    StartCalc();
}

void CalculatorEngine::PushNumber(int64_t digit) {
    const QString d = QString::number(digit);
    if (LastInput != Input::NUMS) {
        Readout = QStringLiteral(".");
        PuntoFlag = false;
    }
    if (PuntoFlag)
        Readout += d;
    else
        Readout = Readout.left(Readout.indexOf('.')) + d + '.';  // the digit goes before the mark
    // The readout was rebuilt from an empty one above, so the sign goes back on: minus, then 5,
    // gives "-5.".
    if (LastInput == Input::NEG) Readout.prepend('-');
    LastInput = Input::NUMS;
}

void CalculatorEngine::PushPunto() {
    if (LastInput == Input::NEG)
        Readout = QStringLiteral("-0.");
    else if (LastInput != Input::NUMS)
        Readout = QStringLiteral("0.");
    // Typed digits already end with the mark, so "12." stays as it is and a following 5 makes
    // "12.5".
    PuntoFlag = true;
    LastInput = Input::NUMS;
}

void CalculatorEngine::PushDelx() {
    const bool endsWithMark = Readout.endsWith('.');
    if (PuntoFlag) {
        if (endsWithMark)
            PuntoFlag = false;  // the next digits go before the mark again
        else
            Readout.chop(1);
    } else if (endsWithMark) {
        // Removes the digit before the mark: "12." becomes "1.", and "5." falls back to "0.".
        if (Readout.size() > 2)
            Readout.remove(Readout.size() - 2, 1);
        else
            Readout = QStringLiteral("0.");
    }
}

void CalculatorEngine::PushPercent() {
    // The percentage becomes the second operand: 200 X 10 % shows a tenth, and "=" then gives 20.
    Readout = NumberText::PlainText(ValueOf(Readout) / 100.0);
    LastInput = Input::OPS;
    OpFlag = QStringLiteral("%");
    ++NumOps;
    PuntoFlag = true;
}

double CalculatorEngine::combine() {
    if (OpFlag == "+") return Op1 + Op2;
    if (OpFlag == "-") return Op1 - Op2;
    if (OpFlag == "X" || OpFlag == "%") return Op1 * Op2;
    // A number typed after "=" replaces the old result.
    if (OpFlag == "=") return Op2;
    if (OpFlag == "/") {
        if (Op2 == 0) {
            DivideByZero();
            return Op1;
        }
        return Op1 / Op2;
    }
    return Op1;
}

void CalculatorEngine::PushOperator(int64_t index) {
    const QString c = OperatorCaption(index);
    // Only a typed number counts as an operand, so a second operator replaces the first: 5 X + 3 =
    // gives 8.
    if (LastInput == Input::NUMS) ++NumOps;
    if (NumOps == 0) {
        if (c == "-" && LastInput != Input::NEG) {
            Readout.prepend('-');
            LastInput = Input::NEG;
        }
    } else if (NumOps == 1) {
        Op1 = ValueOf(Readout);
        // A minus straight after another operator starts a negative number.
        if (c == "-" && LastInput != Input::NUMS && OpFlag != "=") {
            Readout = QStringLiteral("-");
            LastInput = Input::NEG;
        }
    } else if (NumOps == 2) {
        Op2 = ValueOf(Readout);
        Op1 = combine();
        Readout = NumberText::PlainText(Op1);
        // The result is the first operand of what follows: 5 + 3 X 2 = gives 16.
        NumOps = 1;
    }
    // A minus that opens a negative number leaves the pending operator alone: 5 X - 3 = gives -15.
    if (LastInput != Input::NEG) {
        LastInput = Input::OPS;
        OpFlag = c;
    }
}

CalculatorEngine::Result CalculatorEngine::Take() const {
    Result r;
    r.StringValue = Readout.trimmed();
    r.DoubleValue = ValueOf(r.StringValue);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    r.IntegerValue = std::llround(r.DoubleValue);
    r.SingleValue = float(r.DoubleValue);
    return r;
}
