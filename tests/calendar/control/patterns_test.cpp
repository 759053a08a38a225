/*
 * Checks the conversion of dates and times to text by pattern, and the collection of weekday and
 * month names from long date texts. ParseDate and ParseTime use the given pattern, then the
 * default pattern, then the date's own long or short form. ParseDate takes its names from lists
 * passed in, and LocaleNames fills such lists by calling a formatter and splitting its text.
 */
#include "calendar/control/CalendarPatterns.h"

#include <gtest/gtest.h>

using calpattern::ParseDate;
using calpattern::ParseTime;
using orv::Date;

namespace {

// Index 0 is a blank, so weekday numbers from 1 for Sunday and month numbers from 1 for January
// index the lists directly.
const std::vector<QString> kDays = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const std::vector<QString> kMonths = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                      "July", "August",  "September", "October", "November", "December"};

}  // namespace

TEST(CalendarPatterns, DateFields) {
    const Date d(2026, 3, 5, 14, 7, 9);  // a Thursday
    // Here w counts from Sunday as 1 and N from Monday as 1, z is the day of the year (31 + 28 + 5
    // = 64) and t the length of the month. A letter repeated after its field is complete stays as
    // text, in either case: "MM" gives "MarM" and "mM" gives "03M". A backslash makes the next
    // character literal and disappears itself when it comes last.
    const struct {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"d/m/yyyy", "05/03/2026"},
        {"j.n.yy", "5.3.26"},
        {"w-N-z-t", "5-4-64-31"},
        {"\\w w", "w 5"},
        {"SQLDate", "2026-03-05"},
        {"SQLDate d", "2026-03-05 d"},
        {"sqldate", "2026-03-05"},
        {"SQLDateTime", "2026-03-05 14:07:09"},
        {"dddd d mmmm", "Thursday 05 March"},
        {"yyyy-mm-dd", "2026-03-Th"},
        {"ddd", "Thu"},
        {"ddddd", "Thursdayd"},
        {"MMMM", "MarMMM"},
        {"MM", "MarM"},
        {"mM", "03M"},
        {"l, F", "Thursday, March"},
        {"\\dd", "dd"},
        {"\\\\", "\\"},
        {"\\\\d", "\\d"},
        {"d\\", "05"},
        {"W", "10"},
        {"Y y", "2026 2026"},
        {"D L 12", "D L 12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDate(d, c.pattern, "", kDays, kMonths), QString::fromUtf8(c.want)) << c.pattern;
    EXPECT_EQ(ParseDate(std::nullopt, "d", "", kDays, kMonths), "");
    EXPECT_EQ(ParseDate(d, "", "SQLDate", kDays, kMonths), "2026-03-05");
    EXPECT_EQ(ParseDate(d, "", "", kDays, kMonths), d.LongDate());
    // The first two characters of the year are dropped: 2026 leaves "26", while 987 leaves only
    // "7".
    EXPECT_EQ(ParseDate(Date(987, 6, 1), "yy", "", kDays, kMonths), "7");
    EXPECT_EQ(ParseDate(Date(2024, 2, 10), "t", "", kDays, kMonths), "29");
    // Names missing or lists too short give empty names, never a crash.
    EXPECT_EQ(ParseDate(d, "dddd|ddd|mmmm|M", "", {}, {"x"}), "|||");
}

TEST(CalendarPatterns, TimeFields) {
    const Date afternoon(2026, 3, 5, 14, 7, 9), morning(2026, 3, 5, 9, 5, 0);
    // An A or a in the pattern switches to the 12-hour clock and sets the case of the marker. With
    // force, a pattern without one gets the marker appended with no space. Doubled letters pad to
    // two digits, single ones do not.
    const struct {
        const char* pattern;
        bool force;
        const char* pm;
        const char* am;
    } cases[] = {
        {"HH:MM", false, "14:07", "09:05"},          {"HH:MM", true, "02:07PM", "09:05AM"},
        {"HH (A)", false, "02 (PM)", "09 (AM)"},     {"h:mm a", false, "2:07 pm", "9:05 am"},
        {"hh:mm:ss", false, "14:07:09", "09:05:00"}, {"H.M", false, "14.7", "9.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTime(afternoon, c.pattern, "", c.force), c.pm) << c.pattern;
        EXPECT_EQ(ParseTime(morning, c.pattern, "", c.force), c.am) << c.pattern;
    }
    // Twelve is subtracted only from hours above 12: 13 becomes 1, noon stays 12 and the hour
    // after midnight stays 0.
    EXPECT_EQ(ParseTime(Date(2026, 1, 1, 0, 30), "h:mm a", "", false), "0:30 am");
    EXPECT_EQ(ParseTime(Date(2026, 1, 1, 12, 0), "h:mm a", "", false), "12:00 pm");
    EXPECT_EQ(ParseTime(Date(2026, 1, 1, 13, 0), "h:mm a", "", false), "1:00 pm");
    EXPECT_EQ(ParseTime(std::nullopt, "HH", "", false), "");
    EXPECT_EQ(ParseTime(morning, "", "HH:MM", false), "09:05");
    EXPECT_EQ(ParseTime(morning, "", "", false), morning.ShortTime());
}

TEST(CalendarPatterns, NamesFromTheLongDate) {
    // English-like texts: weekday, month name, day, year.
    auto english = [](const Date& d) {
        // Month names go in as capitals, so matching kMonths below proves that the case is
        // converted.
        return kDays[size_t(d.DayOfWeek())] + ", " + kMonths[size_t(d.Month())].toUpper() + " " +
               QString::number(d.Day()) + ", " + QString::number(d.Year());
    };
    // The lists are sized beforehand, with the unused index 0 included.
    std::vector<QString> days(8), months(13);
    calpattern::LocaleNames(days, months, english, Date(2026, 3, 5));
    EXPECT_EQ(days, kDays);
    EXPECT_EQ(months, kMonths);  // title case

    // Day before the month name: the third field.
    auto dayFirst = [](const Date& d) {
        // A number in the second field shows that the month name must be in the third. The month
        // number attached to it makes every month's text different.
        return "jeudi " + QString::number(d.Day()) + " mars," + QString::number(d.Month()) + " 2026";
    };
    // The same lists are used again, so names from the first call have to be overwritten.
    calpattern::LocaleNames(days, months, dayFirst, Date(2026, 3, 5));
    EXPECT_EQ(days[5], "jeudi");
    EXPECT_EQ(months[1], "Mars1");  // first comma removed
    EXPECT_EQ(days[0], "");
    EXPECT_EQ(months[0], "");
}
