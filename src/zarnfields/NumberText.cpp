#include "zarnfields/NumberText.h"

#include <cmath>

NumberSeparators NumberSeparators::Of(const QLocale& locale) {
    return {locale.decimalPoint(), locale.groupSeparator()};
}

static QString grouped(const QString& digits, const QString& sep) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

QString NumberText::form(const QString& s, bool withGroups) const {
    const int decimals = int(std::max<int64_t>(digits_, 0));
    const QString fixed = QString::number(std::fabs(Read(s)), 'f', decimals);
    const int point = fixed.indexOf('.');
    QString whole = point < 0 ? fixed : fixed.left(point);
    // A zero integer part is no digit (",50"), but a whole-number zero stays
    // "0": an empty text would read back as no value at all.
    if (whole == QLatin1String("0") && decimals > 0) whole.clear();
    QString out = withGroups ? grouped(whole, seps_.group) : whole;
    if (point >= 0) out += seps_.decimal + fixed.mid(point + 1);
    if (s.startsWith('-')) out.prepend('-');
    return out;
}

QString NumberText::Format(const QString& s) const { return form(s, true); }
QString NumberText::Normal(const QString& s) const { return form(s, false); }

int NumberText::scan(const QString& s, double* value) const {
    int i = 0;
    const bool negative = s.startsWith('-');
    if (negative) ++i;
    QString plain;
    bool digits = false;
    auto at = [&](const QString& sep) { return !sep.isEmpty() && s.mid(i, sep.size()) == sep; };
    while (i < s.size()) {
        if (s[i].isDigit()) {
            plain += s[i++];
            digits = true;
        } else if (at(seps_.group) && seps_.group != seps_.decimal) {
            i += int(seps_.group.size());
        } else {
            break;
        }
    }
    if (at(seps_.decimal)) {
        const int mark = i;
        i += int(seps_.decimal.size());
        QString fraction;
        while (i < s.size() && s[i].isDigit()) fraction += s[i++];
        if (fraction.isEmpty() && !digits) i = mark;
        plain += '.' + fraction;
        digits = digits || !fraction.isEmpty();
    }
    if (!digits) {
        if (value) *value = 0;
        return 0;
    }
    if (value) *value = (negative ? -1 : 1) * plain.toDouble();
    return i;
}

double NumberText::Read(const QString& s) const {
    double v = 0;
    scan(s, &v);
    return v;
}

bool NumberText::IsNumber(const QString& s) const {
    const QString t = s.trimmed();
    return !t.isEmpty() && scan(t, nullptr) == t.size();
}

double NumberText::Value(const QString& s) const {
    if (s.isEmpty() || !IsNumber(s)) return 0;
    QString normal = Normal(s.trimmed());
    normal.replace(seps_.decimal, QStringLiteral("."));
    return PlainRead(normal);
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
    if (end - i <= (end > intEnd ? 1 : 0)) return 0.0;  // no digit at all
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        int k = end + 1;
        if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
        const int expEnd = digitsFrom(k);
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
    const QString number = mask.mid(first, last - first + 1);
    const qsizetype point = number.indexOf('.');
    const QString wholeMask = point < 0 ? number : number.left(point);
    const QString fracMask = point < 0 ? QString() : number.mid(point + 1);
    const int minWhole = int(wholeMask.count('0'));
    const int maxFrac = int(fracMask.count('#') + fracMask.count('0'));
    const int minFrac = int(fracMask.count('0'));

    const QString fixed = QString::number(std::fabs(value), 'f', maxFrac);
    const qsizetype dot = fixed.indexOf('.');
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString frac = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (frac.size() > minFrac && frac.endsWith('0')) frac.chop(1);
    if (whole == QLatin1String("0") && minWhole == 0 && !frac.isEmpty()) whole.clear();
    while (whole.size() < minWhole) whole.prepend('0');
    if (wholeMask.contains(',')) whole = grouped(whole, seps.group);

    QString out = mask.left(first) + whole;
    if (!frac.isEmpty()) out += seps.decimal + frac;
    // No sign on what shows as zero ("-0").
    const bool zero = fixed.count('0') + (dot < 0 ? 0 : 1) == fixed.size();
    if (value < 0 && !zero) out.prepend('-');
    return out + mask.mid(last + 1);
}
