// The navigator's date texts: 48 fixed codes, each a layout of day, month
// and year parts joined by one separator.
#include "zarnfields/ZarnDataControl.h"

#include <algorithm>
#include <array>

namespace {

// Turns a date into text by looking up a format code in a fixed table of layouts. FormatDateX
// finds the entry, then walks its parts from left to right, putting the separator between them;
// appendPart picks the number and its width, and appendPadded writes the digits. The two
// four-digit year kinds differ only in how many zeros go in front of a short year. Nothing is kept
// between calls.
enum class Part { None, Day, Month, Year2, Year4, Year4Short };

// One layout: the code a host writes and how its text is built. A new entry also needs the array's
// size raised.
struct DateCode {
    const char* code;
    const char* separator;
    // Unused places are None and must come last, since the loop in FormatDateX stops at the first
    // one.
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

// The digits of v after `pad` zeros, cut to their last `keep` characters.
// Written digit by digit: the grid makes one such text per row.
void appendPadded(QString& text, int64_t v, int pad, int keep) {
    // A minus sign counts as a character here: -5 with pad 4 and keep 4 gives "00-5".
    if (v < 0) {
        text += (QString(pad, QLatin1Char('0')) + QString::number(v)).right(keep);
        return;
    }
    // An int64_t that is not negative has at most 19 digits, so 20 places suffice.
    std::array<char, 20> digits{};
    int n = 0;
    // Digits are stored lowest first; the n == 0 test makes the value 0 yield one digit.
    for (uint64_t u = uint64_t(v); n == 0 || u > 0; u /= 10) digits[size_t(n++)] = char('0' + u % 10);
    const int whole = pad + n;
    // Starts far enough in to leave the last keep characters. Year 2024 with pad 2 and keep 2:
    // whole is 6, i runs over 4 and 5, giving "24".
    for (int i = std::max(0, whole - keep); i < whole; ++i)
        text += QLatin1Char(i < pad ? '0' : digits[size_t(n - 1 - (i - pad))]);
}

void appendPart(QString& text, Part part, const orv::Date& d) {
    switch (part) {
    case Part::Day: return appendPadded(text, d.Day(), 2, 2);
    case Part::Month: return appendPadded(text, d.Month(), 2, 2);
    case Part::Year2: return appendPadded(text, d.Year(), 2, 2);
    case Part::Year4: return appendPadded(text, d.Year(), 4, 4);
    // Two zeros, four kept: 2024 stays whole, 45 becomes 0045 and 7 becomes 007, where Year4 gives
    // 0007.
    case Part::Year4Short: return appendPadded(text, d.Year(), 2, 4);
    case Part::None: return;
    }
}

}  // namespace

// Letter case is ignored, as in the grid's other comparisons of names.
QString ZarnDataControl::FormatDateX(const std::optional<orv::Date>& d, const QString& format) {
    if (!d) return QString();
    for (const DateCode& c : kDateFormatCodes) {
        const QLatin1String code(c.code);
        // The whole code must match, so "DD/MM" is not taken for the start of "DD/MM/YYYY";
        // comparing lengths first skips most entries cheaply.
        if (format.size() != code.size() || format.compare(code, Qt::CaseInsensitive) != 0) continue;
        QString text;
        // Each part keeps at most as many characters as its letters in the code, so the text never
        // outgrows this.
        text.reserve(format.size());
        for (size_t i = 0; i < c.parts.size() && c.parts[i] != Part::None; ++i) {
            // Written before every part but the first, so none trails: "MM/YY" for March 2024
            // gives "03/24".
            if (i > 0) text += QLatin1String(c.separator);
            appendPart(text, c.parts[i], *d);
        }
        return text;
    }
    // An unknown code looks the same to the caller as a missing date; a grid date cell is then
    // blank.
    return QString();
}
