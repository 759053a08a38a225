/*
 * Judges each edit a user makes to a number being typed and words the notice when it is refused.
 * The validator compares the line's new text with the text it remembers, finds the stretch that
 * was replaced and what came in, and has Insert replay that on the remembered text. A refusal
 * shows the notice and returns Invalid; otherwise the text Insert built stands in the line. The
 * remembered text follows textChanged, which QLineEdit emits only after validation, so it is still
 * the old text while validate runs.
 */
#include "zarnfields/NumberEntry.h"

#include "platform/Localized.h"

#include <QLineEdit>
#include <QToolTip>
#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype digitCount(const QString& t) { return std::count_if(t.begin(), t.end(), isAsciiDigit); }

}  // namespace

NumberEntry::Outcome NumberEntry::Insert(const QString& text, int from, int to, const QString& typed) const {
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    QString t = text;
    t.remove(from, to - from);
    int at = from;
    for (const QChar c : typed) {
        // With the caret before an existing "-", nothing may go in: a "5" typed at the start of
        // "-12" is refused.
        const bool signAhead = at == 0 && t.startsWith(QLatin1Char('-'));
        // Both marks become the field's separator, so "1.234,5" pasted into an empty field becomes
        // "1,234" and is refused at its second mark.
        const bool separatorKey = c == QLatin1Char('.') || c == QLatin1Char(',') || QString(c) == separator;
        Refusal refusal = Refusal::NoNumber;
        // Digits are counted after the selection is removed, so with a limit of 4, typing 5 over
        // the "34" of "1234" gives "125".
        if (isAsciiDigit(c))
            refusal = signAhead                                     ? Refusal::NoNumber
                      : maxDigits > 0 && digitCount(t) >= maxDigits ? Refusal::TooManyDigits
                                                                    : Refusal::None;
        else if (c == QLatin1Char('-'))
            refusal = sign && at == 0 && !signAhead ? Refusal::None : Refusal::NoNumber;
        else if (separatorKey)
            refusal = !decimals                            ? Refusal::Decimals
                      : signAhead || t.contains(separator) ? Refusal::NoNumber
                                                           : Refusal::None;
        // The half-built copy is dropped, so a refusal leaves the text as it was given.
        if (refusal != Refusal::None) return {refusal, text, from};
        const QString put = separatorKey ? separator : QString(c);
        t.insert(at, put);
        at += int(put.size());
    }
    return {Refusal::None, t, at};
}

QString NumberEntry::Notice(Refusal r, const QString& typed) const {
    switch (r) {
    case Refusal::None: return QString();
    case Refusal::Decimals:
        return orv::Tr("NumberEntry.kWholeOnly", "Whole numbers only: a decimal separator cannot go here.");
    case Refusal::TooManyDigits:
        return orv::Tr("NumberEntry.kTooManyDigits", "At most %1 digits go here.").arg(maxDigits);
    case Refusal::NoNumber: break;
    }
    QString takes;
    if (decimals && sign)
        takes = orv::Tr("NumberEntry.kTakesSignedDecimal", "digits, a leading \"-\" and one \"%1\"").arg(separator);
    else if (decimals)
        takes = orv::Tr("NumberEntry.kTakesDecimal", "digits and one \"%1\"").arg(separator);
    else if (sign)
        takes = orv::Tr("NumberEntry.kTakesSignedWhole", "digits and a leading \"-\"");
    else
        takes = orv::Tr("NumberEntry.kTakesDigits", "digits only");
    // Both values go in with one arg call, so a "%2" within the typed text is not taken for a
    // placeholder.
    return orv::Tr("NumberEntry.kNoNumber", "\"%1\" is not a number this field takes: %2.").arg(typed, takes);
}

void ShowEntryNotice(QWidget* at, const QString& text) {
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at);
}

NumberEntryValidator::NumberEntryValidator(QLineEdit* line, std::function<NumberEntry()> rule)
    : QValidator(line), line_(line), rule_(std::move(rule)), shown_(line->text()) {
    connect(line, &QLineEdit::textChanged, this, [this](const QString& t) { shown_ = t; });
}

// The line has made the edit when it asks, and `shown_` is the text before
// it. A text the program wrote is not judged: QLineEdit's setText clears the
// user's edits, so the line is then not modified.
QValidator::State NumberEntryValidator::validate(QString& input, int& pos) const {
    if (!line_->isModified() || input == shown_) return Acceptable;
    // The edit is what lies between the parts that stayed at either end; the
    // caret stands just after it, which tells where among equal digits.
    int tail = int(input.size()) - pos;
    // The caret is trusted only if the text after it is the same in both versions; otherwise the
    // longest common ending is used.
    if (tail < 0 || tail > shown_.size() || QStringView(input).right(tail) != QStringView(shown_).right(tail)) {
        tail = 0;
        while (tail < std::min(input.size(), shown_.size()) &&
               input[input.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
            ++tail;
    }
    // The head may not run into the tail. When "11" becomes "111" with the caret at 2, the tail is
    // 1 and the head stops at 1, leaving one "1" as typed.
    const int most = int(std::min(input.size(), shown_.size())) - tail;
    int head = 0;
    while (head < most && input[head] == shown_[head]) ++head;
    // Blanks around a pasted number are no part of it.
    const QString typed = input.mid(head, input.size() - head - tail).trimmed();
    const NumberEntry rule = rule_();
    // A plain deletion arrives with nothing typed, so it is never refused.
    const NumberEntry::Outcome taken = rule.Insert(shown_, head, int(shown_.size()) - tail, typed);
    if (taken.refusal != NumberEntry::Refusal::None) {
        ShowEntryNotice(line_, rule.Notice(taken.refusal, typed));
        return Invalid;
    }
    // The texts differ when a "." became the separator or blanks were trimmed; the caret must then
    // follow the rewritten text.
    if (taken.text != input) {
        input = taken.text;
        pos = taken.cursor;
    }
    return Acceptable;
}
