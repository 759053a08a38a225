#pragma once
// The texts of the number field: the grouped display form shown while the
// field is left, the plain editing form typed in, and their readings. The
// separators come from a locale handed in, so every form can be checked in
// any locale.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

struct NumberSeparators {
    QString decimal = QStringLiteral(",");
    QString group = QStringLiteral(".");
    static NumberSeparators Of(const QLocale& locale);
};

class NumberText {
public:
    NumberText(NumberSeparators seps, int64_t decimalDigits) : seps_(std::move(seps)), digits_(decimalDigits) {}

    // "1.234,50": grouped, exactly DecimalDigits decimals, a zero integer part
    // left out (",50") unless the number has no decimals at all ("0"). The
    // sign comes from the first character of s alone.
    QString Format(const QString& s) const;
    // "1234,50": the same without grouping.
    QString Normal(const QString& s) const;

    // Local reading: the locale's decimal separator, grouping skipped, an
    // optional leading "-", up to the first character that cannot continue
    // the number; no number reads 0.
    double Read(const QString& s) const;
    // Whether the whole text (blanks around it aside) is one number in either
    // form, grouped or not.
    bool IsNumber(const QString& s) const;
    // The number as the editing form carries it (rounded to DecimalDigits);
    // 0 for an empty text or one that is no number.
    double Value(const QString& s) const;
    // The same number rounded on to a whole one, halves away from zero, read
    // from its digits, so that no digit is lost however long the number; 0
    // for an empty text or one that is no number; none beyond the 64-bit
    // range.
    std::optional<int64_t> WholeValue(const QString& s) const;

    // The longest leading part of s that forms a number with "." as its
    // decimal point (an exponent allowed); 0 without one.
    static double PlainRead(const QString& s);
    // x as locale-free text with "." as decimal point, never in exponent form.
    static QString PlainText(double x);

private:
    // A number as its decimal digits: the forms are written from these, not
    // from a Double, so a long number keeps every digit it was typed with.
    struct Digits {
        bool negative = false;
        QString whole = QStringLiteral("0");  // no leading zeros
        QString fraction;
    };

    QString form(const QString& s, bool grouped) const;
    // Length of the leading number the local reading takes (0: none); its
    // digits go to `digits` (those of 0 for none).
    int scan(const QString& s, Digits* digits) const;
    // The leading number of s rounded to `decimals` decimals, halves away
    // from zero.
    Digits rounded(const QString& s, int decimals) const;

    NumberSeparators seps_;
    int64_t digits_;
};

// A number written by a mask: "#" a digit when present, "0" a digit always,
// "," (anywhere in the whole part) groups the whole part in threes with the
// group separator, "." places the decimal separator; text before the first
// and after the last of these stays as written. The whole part is never cut
// short, and a zero whole part reads "0" unless decimals follow (",5").
// FormatNumberMask(1250, "###,###,###", {",", "."}) is "1.250".
QString FormatNumberMask(double value, const QString& mask, const NumberSeparators& seps);
