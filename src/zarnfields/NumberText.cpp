/*
 * Converts between the texts of a number and its values. The member functions rest on one chain:
 * scan reads the leading number into strings of digits, rounded brings those to a given number of
 * decimals, and form writes them out with the locale's separators. Value and WholeValue pass
 * through the editing form first, so they give the number as rounded there, while Read takes the
 * digits unrounded. FormatNumberMask starts from a double instead and shares only the grouping.
 */
#include "zarnfields/NumberText.h"

#include <cmath>
#include <limits>

NumberSeparators NumberSeparators::Of(const QLocale& locale) {
    return {locale.decimalPoint(), locale.groupSeparator()};
}

static QString grouped(const QString& digits, const QString& sep) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

QString NumberText::form(const QString& s, bool withGroups) const {
    const int decimals = int(std::max<int64_t>(digits_, 0));
    // A text without a number scans as zero, so with two decimals an empty text is written ",00".
    const Digits d = rounded(s, decimals);
    QString whole = d.whole;
    // A zero integer part is no digit (",50"), but a whole-number zero stays
    // "0": an empty text would read back as no value at all.
    if (whole == QLatin1String("0") && decimals > 0) whole.clear();
    QString out = withGroups ? grouped(whole, seps_.group) : whole;
    if (decimals > 0) out += seps_.decimal + d.fraction;
    // The sign is kept even when rounding leaves zero: "-0,001" at two decimals becomes "-,00".
    if (s.startsWith('-')) out.prepend('-');
    return out;
}

QString NumberText::Format(const QString& s) const { return form(s, true); }
QString NumberText::Normal(const QString& s) const { return form(s, false); }

static bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int NumberText::scan(const QString& s, Digits* out) const {
    int i = 0;
    const bool negative = s.startsWith('-');
    if (negative) ++i;
    QString whole, fraction;
    // An empty separator must never match: as a group separator it would advance by nothing and
    // the loop below would not end.
    auto at = [&](const QString& sep) { return !sep.isEmpty() && s.mid(i, sep.size()) == sep; };
    while (i < s.size()) {
        // Group separators are skipped without checking their places, so with "." as group
        // "1.2.34" reads as 1234. If both separators are the same, the mark is the decimal one.
        if (isAsciiDigit(s[i]))
            whole += s[i++];
        else if (at(seps_.group) && seps_.group != seps_.decimal)
            i += int(seps_.group.size());
        else
            break;
    }
    // One side of the separator may be empty: "12," and ",5" are taken whole, but "," alone is no
    // number.
    if (at(seps_.decimal)) {
        const int mark = i;
        i += int(seps_.decimal.size());
        while (i < s.size() && isAsciiDigit(s[i])) fraction += s[i++];
        if (fraction.isEmpty() && whole.isEmpty()) i = mark;
    }
    if (whole.isEmpty() && fraction.isEmpty()) {
        if (out) *out = Digits{};
        return 0;
    }
    if (out) {
        qsizetype zeros = 0;
        while (zeros < whole.size() && whole[zeros] == QLatin1Char('0')) ++zeros;
        whole.remove(0, zeros);
        *out = Digits{negative, whole.isEmpty() ? QStringLiteral("0") : whole, fraction};
    }
    return i;
}

NumberText::Digits NumberText::rounded(const QString& s, int decimals) const {
    Digits d;
    scan(s, &d);
    if (d.fraction.size() <= decimals) {
        d.fraction = d.fraction.leftJustified(decimals, QLatin1Char('0'));
        return d;
    }
    // Only the first dropped digit decides, and the sign is not looked at, which sends halves away
    // from zero.
    const bool up = d.fraction[decimals] >= QLatin1Char('5');
    d.fraction.truncate(decimals);
    if (!up) return d;
    // The carry runs through whole part and fraction as one string: "9,995" at two decimals
    // becomes "999", then "1000", and splits into "10" and "00".
    QString all = d.whole + d.fraction;
    qsizetype k = all.size() - 1;
    for (; k >= 0 && all[k] == QLatin1Char('9'); --k) all[k] = QLatin1Char('0');
    if (k < 0)
        all.prepend(QLatin1Char('1'));
    else
        all[k] = QChar(all[k].unicode() + 1);
    // Counting the decimals from the right lets a digit gained by the carry fall into the whole
    // part.
    d.whole = all.left(all.size() - decimals);
    d.fraction = all.right(decimals);
    return d;
}

double NumberText::Read(const QString& s) const {
    Digits d;
    scan(s, &d);
    const double magnitude = (d.whole + QLatin1Char('.') + d.fraction).toDouble();
    return d.negative ? -magnitude : magnitude;
}

bool NumberText::IsNumber(const QString& s) const {
    const QString t = s.trimmed();
    // The empty text needs its own test, since scan's 0 would equal its length.
    return !t.isEmpty() && scan(t, nullptr) == t.size();
}

double NumberText::Value(const QString& s) const {
    if (s.isEmpty() || !IsNumber(s)) return 0;
    QString normal = Normal(s.trimmed());
    normal.replace(seps_.decimal, QStringLiteral("."));
    return PlainRead(normal);
}

// Rounding twice can differ from rounding once: with one decimal, "2,45" becomes "2,5" and then 3.
std::optional<int64_t> NumberText::WholeValue(const QString& s) const {
    if (s.isEmpty() || !IsNumber(s)) return 0;
    // Rounded to the decimals first, as the editing form carries it.
    const Digits d = rounded(Normal(s.trimmed()), 0);
    // Nineteen digits always fit in uint64_t, so the sum below cannot overflow; leading zeros are
    // already gone and do not count.
    if (d.whole.size() > 19) return std::nullopt;
    uint64_t v = 0;
    for (const QChar c : d.whole) v = v * 10 + uint64_t(c.unicode() - '0');
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (d.negative ? 1 : 0);
    if (v > limit) return std::nullopt;
    if (!d.negative) return int64_t(v);
    // The lowest value has no positive counterpart in int64_t, so it is returned directly instead
    // of being negated.
    return v == limit ? std::numeric_limits<int64_t>::min() : -int64_t(v);
}

double NumberText::PlainRead(const QString& s) {
    int i = 0;
    auto digitsFrom = [&](int k) {
        while (k < s.size() && s[k].isDigit()) ++k;
        return k;
    };
    while (i < s.size() && s[i].isSpace()) ++i;
    const int start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const int intEnd = digitsFrom(i);
    int end = intEnd;
    if (end < s.size() && s[end] == '.') end = digitsFrom(end + 1);
    // A point counts as one character but is no digit: "." and "-." give 0, while "5." and ".5" go
    // on.
    if (end - i <= (end > intEnd ? 1 : 0)) return 0.0;  // no digit at all
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        int k = end + 1;
        if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
        const int expEnd = digitsFrom(k);
        // An exponent counts only with digits of its own, so "3e+" reads as 3.
        if (expEnd > k) end = expEnd;
    }
    return s.mid(start, end - start).toDouble();
}

QString NumberText::PlainText(double x) {
    QString t = QString::number(x, 'f', 15);
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // A tiny negative number is cut to "-0" by the fifteen decimals and loses its sign here.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString FormatNumberMask(double value, const QString& mask, const NumberSeparators& seps) {
    const QLatin1String placeholders("#0,.");
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (placeholders.contains(mask[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return mask;
    // Only placeholders count between the first and the last; other characters there are not
    // written out.
    const QString number = mask.mid(first, last - first + 1);
    const qsizetype point = number.indexOf('.');
    const QString wholeMask = point < 0 ? number : number.left(point);
    const QString fracMask = point < 0 ? QString() : number.mid(point + 1);
    const int minWhole = int(wholeMask.count('0'));
    const int maxFrac = int(fracMask.count('#') + fracMask.count('0'));
    const int minFrac = int(fracMask.count('0'));

    // Rounding to the mask's decimals happens here, on the magnitude; the sign is added at the
    // end.
    const QString fixed = QString::number(std::fabs(value), 'f', maxFrac);
    const qsizetype dot = fixed.indexOf('.');
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString frac = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (frac.size() > minFrac && frac.endsWith('0')) frac.chop(1);
    if (whole == QLatin1String("0") && minWhole == 0 && !frac.isEmpty()) whole.clear();
    while (whole.size() < minWhole) whole.prepend('0');
    // Grouping follows the padding, so 7 under "0,000" becomes "0007" and then "0.007" with "." as
    // group separator.
    if (wholeMask.contains(',')) whole = grouped(whole, seps.group);

    QString out = mask.left(first) + whole;
    if (!frac.isEmpty()) out += seps.decimal + frac;
    // No sign on what shows as zero ("-0").
    const bool zero = fixed.count('0') + (dot < 0 ? 0 : 1) == fixed.size();
    // The minus goes before the mask's leading text too: -5 under "EUR 0" gives "-EUR 5".
    if (value < 0 && !zero) out.prepend('-');
    return out + mask.mid(last + 1);
}
