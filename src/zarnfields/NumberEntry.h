#pragma once
// What typing takes into the text of a number being edited, one character
// at a time, and the validator that holds every edit a user makes in a line
// to the same rule: a paste, a drop or a typed key is taken whole as typing
// would take it, or refused with a notice at the line. A text the program
// writes is shown as it is.
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;
class QWidget;

struct NumberEntry {
    QString separator = QStringLiteral(",");  // "." and "," typed both stand for it
    bool decimals = true;                     // false: whole numbers, a separator is refused
    bool sign = true;                         // a "-" may lead the number
    int maxDigits = 0;                        // the most digits the text holds; 0: any number

    enum class Refusal { None, NoNumber, Decimals, TooManyDigits };
    struct Outcome {
        Refusal refusal = Refusal::None;
        QString text;    // with what was typed in it (the separator as `separator`)
        int cursor = 0;  // just after what went in
    };
    // `typed` in place of text[from, to), each character taken as typing
    // takes it where it lands: a digit (not in front of the sign), a "-" in
    // front, one separator. The first character typing would refuse refuses
    // the whole of it; the text around is not judged.
    Outcome Insert(const QString& text, int from, int to, const QString& typed) const;
    // What the notice of a refusal of `typed` says.
    QString Notice(Refusal r, const QString& typed) const;
};

// Shows a refusal where the user looks: at the control, under its text.
void ShowEntryNotice(QWidget* at, const QString& text);

class NumberEntryValidator : public QValidator {
public:
    // The rule is asked at each edit (a field's separator and decimals may
    // change after it was made).
    NumberEntryValidator(QLineEdit* line, std::function<NumberEntry()> rule);

    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* line_;
    std::function<NumberEntry()> rule_;
    QString shown_;  // the text before the edit being judged
};
