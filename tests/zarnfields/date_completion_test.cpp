// Completion and reading of typed date texts, with today fixed.
#include "zarnfields/ZarnEditDateText.h"

#include <gtest/gtest.h>

namespace {

const ZarnDateForm kDayFirst{ZarnDateOrder::DayFirst, "/"};
const ZarnDateForm kMonthFirst{ZarnDateOrder::MonthFirst, "/"};

// Completes the text and writes the result back in the same form, so that a row can be compared as
// plain text. No date gives a null QString, which Qt compares equal to the empty text the rows
// expect.
QString Completed(const QString& typed, const ZarnDateForm& form, const orv::Date& today = orv::Date(2025, 3, 14)) {
    const auto d = ZarnDateText::CompleteTypedDate(typed, form, today);
    return d ? ZarnDateText::FieldFormText(*d, form) : QString();
}

constexpr bool kFallback = true;

// What the completion must write for a typed text. A row marked fallback expects a date from
// CompleteTypedDate but none from ReadTypedDate, so a new row needs the flag whenever its date is
// not the one typed.
struct CompletionCase {
    ZarnDateOrder order;
    const char* typed;
    const char* result;
    bool fallback = false;  // the result is the fixed parts, not the typed ones
};

// Today 14 March 2025: the completion table of the date field.
const CompletionCase kCompletion[] = {
    {ZarnDateOrder::DayFirst, "", ""},
    {ZarnDateOrder::DayFirst, "/", ""},
    {ZarnDateOrder::DayFirst, "- . /", ""},
    {ZarnDateOrder::DayFirst, "7", "07/03/2025"},
    {ZarnDateOrder::DayFirst, "23", "23/03/2025"},
    {ZarnDateOrder::DayFirst, "0", "01/03/2025", kFallback},
    {ZarnDateOrder::DayFirst, "5/8", "01/03/2025", kFallback},
    {ZarnDateOrder::DayFirst, "15/8", "15/08/2025"},
    {ZarnDateOrder::DayFirst, "x9", "01/03/2025", kFallback},
    {ZarnDateOrder::DayFirst, "23.8", "23/08/2025"},
    {ZarnDateOrder::DayFirst, "2308", "23/08/2025"},
    {ZarnDateOrder::DayFirst, "23-13", "01/01/2025", kFallback},
    {ZarnDateOrder::DayFirst, "23/08/7", "23/08/2007"},
    {ZarnDateOrder::DayFirst, "23 08 97", "23/08/2097"},
    {ZarnDateOrder::DayFirst, "23/08/197", "23/08/2197"},
    {ZarnDateOrder::DayFirst, "23-08-1997", "23/08/1997"},
    {ZarnDateOrder::DayFirst, "1997-08-23", "01/01/2001", kFallback},
    {ZarnDateOrder::DayFirst, "2011-12-05", "20/11/1205"},
    {ZarnDateOrder::DayFirst, "31", "31/03/2025"},
    {ZarnDateOrder::DayFirst, "30/02/2024", "01/01/2001", kFallback},
    {ZarnDateOrder::DayFirst, "29/02/2024", "29/02/2024"},
    {ZarnDateOrder::DayFirst, "2308ab", "01/01/2001", kFallback},
    // A rest of only white space leaves year 0, which is no date.
    {ZarnDateOrder::DayFirst, "2308\t", "01/01/2001", kFallback},
    // Nine characters or more are read by no rule: the empty field.
    {ZarnDateOrder::DayFirst, "230819970", ""},
    {ZarnDateOrder::DayFirst, "2308199712", ""},
    {ZarnDateOrder::MonthFirst, "", ""},
    {ZarnDateOrder::MonthFirst, "7", "03/07/2025"},
    {ZarnDateOrder::MonthFirst, "123", "12/03/2025"},
    {ZarnDateOrder::MonthFirst, "08/23", "08/23/2025"},
    {ZarnDateOrder::MonthFirst, "8/23/97", "01/01/2001", kFallback},
    {ZarnDateOrder::MonthFirst, "08.23.1997", "08/23/1997"},
    {ZarnDateOrder::MonthFirst, "13/01", "01/01/2025", kFallback},
    {ZarnDateOrder::MonthFirst, "0823199712", ""},
};

// A save reads the typing only where the completion took no fixed parts.
TEST(DateCompletion, TableInBothOrders) {
    // Each row goes through both functions with the same form and the same today. Day first,
    // "15/8" gives 15/08/2025 from both, while "5/8" completes to 01/03/2025 and reads as no date.
    for (const CompletionCase& c : kCompletion) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" order " + std::to_string(int64_t(c.order)));
        const ZarnDateForm form{c.order, "/"};
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(Completed(typed, form), QString::fromLatin1(c.result));
        const auto read = ZarnDateText::ReadTypedDate(typed, form, orv::Date(2025, 3, 14));
        EXPECT_EQ(read ? ZarnDateText::FieldFormText(*read, form) : QString(),
                  c.fallback ? QString() : QString::fromLatin1(c.result));
    }
}

// The day drops to the 1st; it is not cut to the 30th or carried into May. A lone number is the
// day in both orders, so the month-first line differs just in how 1 April is written.
TEST(DateCompletion, DayBeyondTheCurrentMonthFallsBackToItsFirst) {
    // April has 30 days.
    EXPECT_EQ(Completed("31", kDayFirst, orv::Date(2025, 4, 10)), "01/04/2025");
    EXPECT_EQ(Completed("31", kMonthFirst, orv::Date(2025, 4, 10)), "04/01/2025");
}

TEST(DateCompletion, ResultNeverDependsOnTodaysDay) {
    // "2308" brings its own day and month, so today supplies the year alone. The days tried run
    // from the first to the last of February 2025, which has 28.
    for (int day : {1, 14, 28}) EXPECT_EQ(Completed("2308", kDayFirst, orv::Date(2025, 2, day)), "23/08/2025");
}

TEST(DateCompletion, FieldFormComesBackUnchanged) {
    // Both texts mean 5 March 2024. Day and month are below 13, so a completion that swapped them
    // would still find a date, 3 May, and the comparison would show it.
    EXPECT_EQ(Completed("05/03/2024", kDayFirst), "05/03/2024");
    EXPECT_EQ(Completed("03/05/2024", kMonthFirst), "03/05/2024");
}

TEST(DateCompletion, OtherSeparatorIsRemovedAndUsed) {
    // The separators come off before the length counts: "23::08::1997" has twelve characters, more
    // than the table above lets through, but leaves the eight digits 23081997. Slashes are taken
    // off under a dot form too, and the result is written with the form's own separator.
    const ZarnDateForm dots{ZarnDateOrder::DayFirst, "."};
    EXPECT_EQ(Completed("23.08.1997", dots), "23.08.1997");
    EXPECT_EQ(Completed("23/08/1997", dots), "23.08.1997");
    const ZarnDateForm word{ZarnDateOrder::DayFirst, "::"};
    EXPECT_EQ(Completed("23::08::1997", word), "23::08::1997");
}

TEST(DateFieldForm, PadsEveryPart) {
    EXPECT_EQ(ZarnDateText::FieldFormText(orv::Date(2024, 3, 5), kDayFirst), "05/03/2024");
    EXPECT_EQ(ZarnDateText::FieldFormText(orv::Date(2024, 3, 5), kMonthFirst), "03/05/2024");
    // The year 987 is filled up to four digits, and the time of 13:40 leaves no trace in the text.
    EXPECT_EQ(ZarnDateText::FieldFormText(orv::Date(987, 11, 25, 13, 40), kDayFirst), "25/11/0987");
    EXPECT_EQ(ZarnDateText::FieldFormText(orv::Date(2024, 3, 5), ZarnDateForm{ZarnDateOrder::DayFirst, "-"}),
              "05-03-2024");
}

struct ReadCase {
    ZarnDateOrder order;
    const char* text;
    const char* sql;  // empty: no date
};

// The field reads its own order and separator, whatever the system's.
const ReadCase kRead[] = {
    {ZarnDateOrder::DayFirst, "05/03/2024", "2024-03-05"},
    {ZarnDateOrder::DayFirst, "5/3/2024", "2024-03-05"},
    {ZarnDateOrder::DayFirst, "5/3/24", "2024-03-05"},
    {ZarnDateOrder::DayFirst, "29/02/2023", ""},
    {ZarnDateOrder::DayFirst, "31/04/2024", ""},
    {ZarnDateOrder::DayFirst, "00/03/2024", ""},
    {ZarnDateOrder::DayFirst, "05/03/0000", ""},
    {ZarnDateOrder::DayFirst, "05-03-2024", ""},
    {ZarnDateOrder::DayFirst, "2024/03/05", ""},
    {ZarnDateOrder::DayFirst, "05/03/2024/1", ""},
    {ZarnDateOrder::DayFirst, "x5/03/2024", ""},
    {ZarnDateOrder::DayFirst, " 5/03/2024", ""},
    {ZarnDateOrder::DayFirst, "+05/03/2024", ""},
    {ZarnDateOrder::DayFirst, "05/03/20245", ""},
    {ZarnDateOrder::DayFirst, "", ""},
    {ZarnDateOrder::MonthFirst, "03/05/2024", "2024-03-05"},
    {ZarnDateOrder::MonthFirst, "12/31/2001", "2001-12-31"},
    {ZarnDateOrder::MonthFirst, "31/12/2001", ""},
};

// Unlike the completion, this reading takes no separator but the form's and refuses stray
// characters: "05-03-2024" is no date under a slash form. Leading zeros may be missing and a
// two-digit year falls in the 2000s, so "5/3/24" is 5 March 2024.
TEST(DateFieldRead, FollowsTheFieldsOrderAndSeparator) {
    for (const ReadCase& c : kRead) {
        const auto d = ZarnDateText::ReadFieldDate(QString::fromLatin1(c.text), ZarnDateForm{c.order, "/"});
        EXPECT_EQ(d ? d->SQLDate() : QString(), QString::fromLatin1(c.sql)) << c.text;
        if (d) {
            EXPECT_EQ(d->SecondsOfDay(), 0) << c.text;
        }
    }
    EXPECT_EQ(ZarnDateText::ReadFieldDate("05-03-2024", ZarnDateForm{ZarnDateOrder::DayFirst, "-"})->SQLDate(),
              "2024-03-05");
}

TEST(DateOrderDetection, FromTheShortDateOf31December2001) {
    // Day first is expected where the text starts with 31, the day of the sample date. The
    // year-first, one-character and empty texts come out month first, so there is no third order
    // to handle.
    const struct {
        const char* shortDate;
        ZarnDateOrder order;
    } cases[] = {
        {"31/12/01", ZarnDateOrder::DayFirst},     {"31.12.2001", ZarnDateOrder::DayFirst},
        {"31-12-2001", ZarnDateOrder::DayFirst},   {"12/31/01", ZarnDateOrder::MonthFirst},
        {"2001-12-31", ZarnDateOrder::MonthFirst}, {"01/12/31", ZarnDateOrder::MonthFirst},
        {"3", ZarnDateOrder::MonthFirst},          {"", ZarnDateOrder::MonthFirst},
    };
    for (const auto& c : cases) EXPECT_EQ(ZarnDateText::OrderFromShortDate(c.shortDate), c.order) << c.shortDate;
    // The cue is chosen by the order alone and shows slashes, whatever separator a form has.
    EXPECT_EQ(ZarnDateText::CueText(ZarnDateOrder::DayFirst), "DD/MM/YYYY");
    EXPECT_EQ(ZarnDateText::CueText(ZarnDateOrder::MonthFirst), "MM/DD/YYYY");
}

}  // namespace
