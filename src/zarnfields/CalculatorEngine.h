#pragma once
// The arithmetic of the pop-up calculator: a readout text that every key
// rewrites, two operands, the pending operator and the kind of the last
// input. Operations run left to right without precedence; "=" combines the
// pending operation, "OK" takes the readout as it stands.
#include "platform/Events.h"

#include <QString>
#include <cstdint>

class CalculatorEngine {
public:
    enum class Input { NONE, NUMS, OPS, NEG };

    // What the "Ok" key hands back.
    struct Result {
        int64_t IntegerValue = 0;
        double DoubleValue = 0;
        float SingleValue = 0;
        QString StringValue;
    };

    // The captions of the operator keys, by index: "/", "X", "-", "+", "=".
    static QString OperatorCaption(int64_t index);
    // The value of a readout text: its leading number with "." as the
    // decimal mark; 0 when it starts with none.
    static double ValueOf(const QString& readout);

    // A fresh entry: "0.", no operand taken. Op1 and Op2 stay.
    void StartCalc();
    // The "C" key: operands to 0, then a fresh entry.
    void Clear();
    void PushNumber(int64_t digit);
    void PushPunto();
    void PushDelx();
    void PushPercent();
    void PushOperator(int64_t index);
    // The readout trimmed and read, as "Ok" hands it back.
    Result Take() const;

    // A division by an exact 0 was asked; the dividend stays.
    orv::Event<void()> DivideByZero;

    QString Readout = QStringLiteral("0");
    double Op1 = 0;
    double Op2 = 0;
    Input LastInput = Input::NONE;
    QString OpFlag = QStringLiteral(" ");
    bool PuntoFlag = false;
    int64_t NumOps = 0;

private:
    double combine();
};
