// The navigator's date texts: 48 fixed codes, each a layout of day, month
// and year parts joined by one separator.
#include "zarnfields/ZarnDataControl.h"

#include <array>

namespace {

enum class Part { None, Day, Month, Year2, Year4, Year4Short };

struct DateCode {
    const char* code;
    const char* separator;
    std::array<Part, 3> parts;
};

// In the order they are tried. Layouts of a year and a month, and the code
// "DD-MM-YY", pad the year with two zeros only: the year 7 shows as 007.
constexpr std::array<DateCode, 48> kDateFormatCodes = {{
    {"DD/MM/YYYY", "/", {Part::Day, Part::Month, Part::Year4}},
    {"DD-MM-YYYY", "-", {Part::Day, Part::Month, Part::Year4}},
    {"DD.MM.YYYY", ".", {Part::Day, Part::Month, Part::Year4}},
    {"DDMMYYYY", "", {Part::Day, Part::Month, Part::Year4}},
    {"MM/DD/YYYY", "/", {Part::Month, Part::Day, Part::Year4}},
    {"MM-DD-YYYY", "-", {Part::Month, Part::Day, Part::Year4}},
    {"MM.DD.YYYY", ".", {Part::Month, Part::Day, Part::Year4}},
    {"MMDDYYYY", "", {Part::Month, Part::Day, Part::Year4}},
    {"YYYY/MM/DD", "/", {Part::Year4, Part::Month, Part::Day}},
    {"YYYY-MM-DD", "-", {Part::Year4, Part::Month, Part::Day}},
    {"YYYY.MM.DD", ".", {Part::Year4, Part::Month, Part::Day}},
    {"YYYYMMDD", "", {Part::Year4, Part::Month, Part::Day}},
    {"DD/MM/YY", "/", {Part::Day, Part::Month, Part::Year2}},
    {"DD-MM-YY", "-", {Part::Day, Part::Month, Part::Year4Short}},
    {"DD.MM.YY", ".", {Part::Day, Part::Month, Part::Year2}},
    {"DDMMYY", "", {Part::Day, Part::Month, Part::Year2}},
    {"MM/DD/YY", "/", {Part::Month, Part::Day, Part::Year2}},
    {"MM-DD-YY", "-", {Part::Month, Part::Day, Part::Year2}},
    {"MM.DD.YY", ".", {Part::Month, Part::Day, Part::Year2}},
    {"MMDDYY", "", {Part::Month, Part::Day, Part::Year2}},
    {"YY/MM/DD", "/", {Part::Year2, Part::Month, Part::Day}},
    {"YY-MM-DD", "-", {Part::Year2, Part::Month, Part::Day}},
    {"YY.MM.DD", ".", {Part::Year2, Part::Month, Part::Day}},
    {"YYMMDD", "", {Part::Year2, Part::Month, Part::Day}},
    {"DD/MM", "/", {Part::Day, Part::Month, Part::None}},
    {"DD-MM", "-", {Part::Day, Part::Month, Part::None}},
    {"DD.MM", ".", {Part::Day, Part::Month, Part::None}},
    {"DDMM", "", {Part::Day, Part::Month, Part::None}},
    {"MM/DD", "/", {Part::Month, Part::Day, Part::None}},
    {"MM-DD", "-", {Part::Month, Part::Day, Part::None}},
    {"MM.DD", ".", {Part::Month, Part::Day, Part::None}},
    {"MMDD", "", {Part::Month, Part::Day, Part::None}},
    {"MM/YY", "/", {Part::Month, Part::Year2, Part::None}},
    {"MM-YY", "-", {Part::Month, Part::Year2, Part::None}},
    {"MM.YY", ".", {Part::Month, Part::Year2, Part::None}},
    {"MMYY", "", {Part::Month, Part::Year2, Part::None}},
    {"YY/MM", "/", {Part::Year2, Part::Month, Part::None}},
    {"YY-MM", "-", {Part::Year2, Part::Month, Part::None}},
    {"YY.MM", ".", {Part::Year2, Part::Month, Part::None}},
    {"YYMM", "", {Part::Year2, Part::Month, Part::None}},
    {"MM/YYYY", "/", {Part::Month, Part::Year4Short, Part::None}},
    {"MM-YYYY", "-", {Part::Month, Part::Year4Short, Part::None}},
    {"MM.YYYY", ".", {Part::Month, Part::Year4Short, Part::None}},
    {"MMYYYY", "", {Part::Month, Part::Year4Short, Part::None}},
    {"YYYY/MM", "/", {Part::Year4Short, Part::Month, Part::None}},
    {"YYYY-MM", "-", {Part::Year4Short, Part::Month, Part::None}},
    {"YYYY.MM", ".", {Part::Year4Short, Part::Month, Part::None}},
    {"YYYYMM", "", {Part::Year4Short, Part::Month, Part::None}},
}};

// The digits of v after the pad, cut to their last `keep` characters.
QString padded(int64_t v, const char* pad, int keep) { return (QLatin1String(pad) + QString::number(v)).right(keep); }

QString renderPart(Part part, const orv::Date& d) {
    switch (part) {
    case Part::Day: return padded(d.Day(), "00", 2);
    case Part::Month: return padded(d.Month(), "00", 2);
    case Part::Year2: return padded(d.Year(), "00", 2);
    case Part::Year4: return padded(d.Year(), "0000", 4);
    case Part::Year4Short: return padded(d.Year(), "00", 4);
    case Part::None: break;
    }
    return QString();
}

}  // namespace

// Letter case is ignored, as in the grid's other comparisons of names.
QString ZarnDataControl::FormatDateX(const std::optional<orv::Date>& d, const QString& format) {
    if (!d) return QString();
    for (const DateCode& c : kDateFormatCodes) {
        if (format.compare(QLatin1String(c.code), Qt::CaseInsensitive) != 0) continue;
        QString text;
        for (Part part : c.parts) {
            if (part == Part::None) break;
            if (!text.isEmpty()) text += QLatin1String(c.separator);
            text += renderPart(part, *d);
        }
        return text;
    }
    return QString();
}
