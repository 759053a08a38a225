/*
 * Turns typed or stored activity entries into numbers, days and status codes. Text goes through
 * ReadNumber, which never fails but falls back to 0, and the callers then bound the result before
 * casting it.
 */
#include "windows/wAttivita/ActivityValues.h"

#include <algorithm>
#include <cmath>

namespace activity {

// Cuts out the longest numeric prefix and converts that alone: " -12.5h" gives -12.5, "12,5" gives
// 12, and a lone sign gives 0.
double ReadNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+')) ++i;
    const auto digits = [&] {
        while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '9') ++i;
    };
    digits();
    if (i < text.size() && text.at(i) == '.') {
        ++i;
        digits();
    }
    bool ok = false;
    const double n = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0.0;
}

StoreValue NumberValue(double n) {
    // Below 9e15 a double holds whole numbers exactly and the cast cannot overflow.
    if (std::trunc(n) == n && std::fabs(n) < 9e15) return StoreValue(static_cast<int64_t>(n));
    return StoreValue(n);
}

int64_t StepPercent(const QString& text, int delta) {
    const double moved = std::trunc(ReadNumber(text) + delta);
    if (delta > 0 && moved > kFullPercent) return kFullPercent;
    if (delta < 0 && moved < 0) return 0;
    // Text "33.7" with 25 gives 58. The clamp keeps huge typed numbers within the cast's range.
    return static_cast<int64_t>(std::clamp(moved, -1e15, 1e15));
}

ActivityStatus StatusOfPercent(int64_t percent) {
    if (percent == kFullPercent) return kStatoCompletata;
    if (percent == 0) return kStatoNonIniziata;
    return kStatoInCorso;
}

// Only the top is bounded: 130 becomes 100, while 33.5 and negative numbers stay.
StoreValue StoredPercent(const QString& text) { return NumberValue(std::min<double>(ReadNumber(text), kFullPercent)); }

int64_t EntryInteger(const StoreValue& v) {
    if (const auto n = v.Integer()) return *n;
    return static_cast<int64_t>(std::clamp(std::trunc(ReadNumber(v.Text())), -9e18, 9e18));
}

std::optional<orv::Date> EntryDate(const StoreValue& v) { return orv::Date::ParseSQLDateTime(v.Text().trimmed()); }

QString StoredDay(const orv::Date& d) { return d.SQLDate() + QStringLiteral(" 00:00:00"); }

}  // namespace activity
