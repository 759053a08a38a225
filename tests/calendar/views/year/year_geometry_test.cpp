// Layout tables and colour rules of the year view and the pickers.
#include "calendar/views/year/YearGeometry.h"
#include "platform/Date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Checks the arithmetic behind the year view and the pickers with plain numbers, without opening a
// control. The layout tests feed area sizes and month counts to ComputeYearLayout and compare
// cells, gaps and month origins with values worked out by hand. The day colour tests turn a year
// of day starts and a list of event spans into one entry per day, and compare random lists with a
// slow scan kept in this file. That scan and the tested function both need the spans in order of
// their start days. The rest covers single colour rules and the column counts and name lengths of
// the pickers.
struct ArrangementCase {
    int64_t w, h, months;
    int64_t rows, columns, cellW, cellH;
    double colGap, rowGap;
};

// GoogleTest finds this by its name and prints a failing case as "900x600, 12" instead of as raw
// bytes.
void PrintTo(const ArrangementCase& c, std::ostream* os) { *os << c.w << "x" << c.h << ", " << c.months; }

class YearArrangementTable : public testing::TestWithParam<ArrangementCase> {};

TEST_P(YearArrangementTable, RowsColumnsCellsAndGaps) {
    const auto& c = GetParam();
    const YearLayout l = ComputeYearLayout(c.w, c.h, c.months, 0, 0);
    // The sizes are compared only for a layout that can be drawn.
    ASSERT_TRUE(l.drawable);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.cellWidth, c.cellW);
    EXPECT_EQ(l.cellHeight, c.cellH);
    // The gaps share what is left up to the last pixel. For 900 x 600 that is (899 - 4 * 7 * 32) /
    // 3 = 1.0 across and (599 - 3 * (6 * 29 + 22)) / 2 = 5.5 down. The closing line of a month is
    // not part of this sum, so a gap of 1.0 means that months just touch and -1.0 that they
    // overlap.
    EXPECT_NEAR(l.columnGap, c.colGap, 1e-5);
    EXPECT_NEAR(l.rowGap, c.rowGap, 1e-5);
    // Seven cells and the closing line; the height below adds 22 pixels above the six rows of
    // cells.
    EXPECT_EQ(l.templateWidth, 7 * c.cellW + 1);
    EXPECT_EQ(l.templateHeight, 6 * c.cellH + 22 + 1);
    int64_t rows = 0, cols = 0;
    // The arrangement can also be asked for alone, through reference results, and must agree with
    // the full layout.
    YearArrangement(double(c.w), double(c.h), c.months, rows, cols);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(cols, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Shapes, YearArrangementTable,
                         testing::Values(ArrangementCase{900, 600, 12, 3, 4, 32, 29, 1.0, 5.5},
                                         ArrangementCase{1300, 500, 12, 2, 6, 30, 38, 7.8, -1.0},
                                         ArrangementCase{500, 900, 12, 6, 2, 35, 21, 9.0, 2.2},
                                         ArrangementCase{600, 800, 12, 4, 3, 28, 29, 5.5, 5.0},
                                         ArrangementCase{700, 700, 12, 4, 3, 33, 25, 3.0, 11.0 / 3},
                                         // a single row and column share nothing: no gap at all
                                         ArrangementCase{900, 600, 1, 1, 1, 128, 96, 0.0, 0.0},
                                         ArrangementCase{900, 600, 7, 2, 3, 42, 46, 8.5, 3.0}),
                         [](const testing::TestParamInfo<ArrangementCase>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique, so the sizes are spelled out as
                             // in W900H600Months12.
                             return "W" + std::to_string(i.param.w) + "H" + std::to_string(i.param.h) + "Months" +
                                    std::to_string(i.param.months);
                         });

TEST(YearLayout, MonthOriginsEndOnTheLastPixel) {
    const YearLayout a = ComputeYearLayout(900, 600, 12, 0, 0);
    std::vector<int64_t> xs, ys;
    for (int i = 0; i < 12; ++i) {
        xs.push_back(a.FloorOriginX(i));
        ys.push_back(a.FloorOriginY(i));
    }
    EXPECT_EQ(std::vector<int64_t>(xs.begin(), xs.begin() + 4), (std::vector<int64_t>{0, 225, 450, 675}));
    // Month 4 opens the second row: 6 * 29 + 22 + 5.5 = 201.5. Origins keep their fraction and are
    // floored one by one, so the third row is at 403, not at twice 201.
    EXPECT_DOUBLE_EQ(a.OriginY(4), 201.5);
    EXPECT_EQ(ys[0], 0);
    EXPECT_EQ(ys[4], 201);
    EXPECT_EQ(ys[8], 403);

    // 1300 x 500: the second row overlaps the first by two pixel rows and
    // both the last column and the last row end on the area's last pixel.
    const YearLayout b = ComputeYearLayout(1300, 500, 12, 0, 0);
    EXPECT_EQ(b.FloorOriginY(6), 249);
    EXPECT_EQ(b.FloorOriginX(5) + b.templateWidth - 1, 1299);
    EXPECT_EQ(b.FloorOriginY(11) + b.templateHeight - 1, 499);
    // 5 * (210 + 7.8) = 1089, and a month 211 pixels wide from there ends on 1299.
    EXPECT_DOUBLE_EQ(b.OriginX(5), 1089.0);
}

TEST(YearLayout, MonthsBeyondTheArrangementAreNotPlaced) {
    const YearLayout l = ComputeYearLayout(900, 600, 7, 0, 0);
    // Seven months are arranged as 2 rows of 3, which has no place for the last one.
    EXPECT_EQ(l.monthsShown, 6);  // month 7 would start at y 602, below the view
    EXPECT_EQ(ComputeYearLayout(900, 600, 12, 0, 0).monthsShown, 12);
    EXPECT_EQ(ComputeYearLayout(900, 600, 5, 0, 0).monthsShown, 4);
    // 0 and below read as 12
    EXPECT_EQ(ComputeYearLayout(900, 600, 0, 0, 0).monthsShown, 12);
    EXPECT_EQ(ComputeYearLayout(900, 600, -5, 0, 0).rows, 3);
}

TEST(YearLayout, SmallestAreasAndAbsurdCountsStayFinite) {
    struct Case {
        int64_t w, h, months;
        bool drawable;
    };
    // The huge counts must come out as not drawable, still with at least one row and column, and
    // without the arithmetic running away.
    for (const Case& c : {Case{140, 56, 12, true},   // 2 rows of 6, cells 3 x 1
                          Case{140, 55, 12, false},  // cells 0 pixels high
                          Case{41, 100, 12, false},  // cells 2 wide but below 1 pixel high
                          Case{7, 50, 1, true},      // one month, cells 1 x 4
                          Case{6, 50, 1, false}, Case{900, 600, 1000, false}, Case{900, 600, INT64_MAX, false},
                          Case{0, 0, 12, false}}) {
        const YearLayout l = ComputeYearLayout(c.w, c.h, c.months, 0, 0);
        EXPECT_EQ(l.drawable, c.drawable) << c.w << "x" << c.h << " months " << c.months;
        EXPECT_GE(l.rows, 1);
        EXPECT_GE(l.columns, 1);
        // Cell sizes are promised only for a drawable layout; rows and columns are at least 1 in
        // either case.
        if (l.drawable) {
            EXPECT_GE(l.cellWidth, 1);
            EXPECT_GE(l.cellHeight, 1);
        }
    }
    // 140 / 42 is cut to 3, and (56 - 2 * 22) / 12 is exactly 1. One pixel less in height leaves
    // 11 / 12, which is cut to 0 and makes the layout undrawable.
    EXPECT_EQ(ComputeYearLayout(140, 56, 12, 0, 0).cellWidth, 3);
    EXPECT_EQ(ComputeYearLayout(140, 56, 12, 0, 0).cellHeight, 1);
}

TEST(YearLayout, MinimumGapsNarrowTheCells) {
    const YearLayout l = ComputeYearLayout(900, 600, 12, 15, 10);
    EXPECT_EQ(l.cellWidth, 30);   // (900 - 45) / 28
    EXPECT_EQ(l.cellHeight, 28);  // (600 - 66 - 20) / 18
    // The minimum only narrows the cells. The real gap is then (899 - 4 * 210) / 3 = 19.67, more
    // than the 15 asked for, and the last month still ends on the last pixel.
    EXPECT_EQ(l.FloorOriginX(3) + l.templateWidth - 1, 899);
}

TEST(YearDayNumber, ContrastRule) {
    // Brightness alone does not decide: the grey of value 0.8 is not inverted, but the red of
    // value 0.85 is.
    struct Case {
        orv::Color day;
        bool inverted;
    };
    for (const Case& c : {Case{orv::RGB(77, 77, 77), true},      // grey of value 0.3
                          Case{orv::RGB(204, 204, 204), false},  // grey of value 0.8
                          Case{orv::RGB(217, 0, 0), true},       // red of value 0.85
                          Case{orv::RGB(0, 100, 242), false},    // blue of value 0.95
                          Case{orv::RGB(0, 0, 0), true}, Case{orv::RGB(255, 255, 255), false},
                          Case{YearHeatColor(1, 1), false}, Case{YearHeatColor(3, 7), false}})
        EXPECT_EQ(YearDayNumberInverted(c.day), c.inverted) << std::hex << c.day;
}

TEST(YearHeatMap, HuesFollowTheBusiestDay) {
    const orv::Color one = YearHeatColor(1, 1);
    // Hue runs from 0 to 1 here, with red at 0 and yellow near 0.16. The tolerance covers the
    // rounding to whole colour channels.
    EXPECT_NEAR(orv::Hue(one), 0.16, 0.005);
    EXPECT_NEAR(orv::Saturation(one), 1.0, 0.005);
    EXPECT_NEAR(orv::Value(one), 1.0, 0.005);
    EXPECT_EQ(YearHeatColor(1, 4), one);  // a single event is yellow whatever the busiest day

    // From two events on the saturation drops to a half, and the hue moves towards red as the
    // count nears the busiest day's.
    const orv::Color two = YearHeatColor(2, 4), four = YearHeatColor(4, 4);
    EXPECT_NEAR(orv::Hue(two), 0.07, 0.005);
    EXPECT_NEAR(orv::Saturation(two), 0.5, 0.005);
    EXPECT_NEAR(orv::Hue(four), 0.0, 0.005);
    EXPECT_EQ(orv::Red(four), 255);  // half-saturated red
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(orv::Green(four), 128, 1);
    EXPECT_NEAR(orv::Blue(four), 128, 1);
    EXPECT_EQ(orv::Transparency(two), 0);
}

TEST(YearStripes, ThreeColoursInACellOf21) {
    // The stripes start one pixel below the cell's top and share the other 20, so they are 6.6667
    // apart.
    EXPECT_NEAR(YearStripeTop(100, 21, 3, 0), 101.0, 1e-4);
    EXPECT_NEAR(YearStripeTop(100, 21, 3, 1), 107.6667, 1e-4);
    EXPECT_NEAR(YearStripeTop(100, 21, 3, 2), 114.3333, 1e-4);
    // The height is a whole number, 7 for a step of 6.6667, so neighbouring stripes leave no row
    // open between them.
    EXPECT_EQ(YearStripeHeight(21, 3), 7);
    EXPECT_EQ(YearStripeHeight(29, 1), 28);
}

// Day starts of the year from 1 January, 366 days, as the control's range gives them.
std::vector<double> dayStarts(int64_t year) {
    // Day n is at index n, counted from 1. Slot 0 is only a filler, and the results are indexed
    // the same way.
    std::vector<double> t(367, 0.0);
    orv::Date d(year, 1, 1);
    for (int n = 1; n <= 366; ++n) {
        t[n] = d.TotalSeconds();
        d.AddDays(1);
    }
    return t;
}

double at(int64_t y, int64_t m, int64_t d, int64_t h = 0, int64_t min = 0, int64_t s = 0) {
    return orv::Date(y, m, d, h, min, s).TotalSeconds();
}

// The day-by-day scan the colours are defined by, kept naive on purpose.
std::vector<std::shared_ptr<CalendarYearColors>> reference(const std::vector<double>& t,
                                                           const std::vector<YearColorSpan>& ev, YearColorMode mode) {
    std::vector<std::shared_ptr<CalendarYearColors>> out(367);
    // This is -1 for an empty list, which keeps the loops over events from running.
    const int64_t last = int64_t(ev.size()) - 1;
    if (mode == YearColorMode::HeatMap) {
        std::vector<int64_t> count(367, 0);
        // The scan of a day starts at event s. Events before it ended before that day and cannot
        // matter again.
        int64_t largest = 0, s = 0;
        if (last >= 0)
            for (int n = 1; n <= 366; ++n) {
                int64_t c = 0;
                for (int64_t k = s; k <= last; ++k) {
                    // This event starts after the day's last second, and as the list is in order
                    // of start days so do all events behind it.
                    if (ev[k].start > t[n] + 86399) {
                        // Moving s on is allowed only if nothing was counted today. An event still
                        // running may reach into tomorrow and must be looked at again.
                        if (c == 0) s = k;
                        break;
                    }
                    // An end exactly at midnight still counts for the day that begins there.
                    if (ev[k].end >= t[n]) ++c;
                }
                count[n] = c;
                largest = std::max(largest, c);
            }
        // The colours need a second pass, because the largest count is known only after the last
        // day.
        for (int n = 1; n <= 366; ++n)
            if (count[n] > 0) out[n] = std::make_shared<CalendarYearColors>(YearHeatColor(count[n], largest));
        return out;
    }
    const bool single = mode == YearColorMode::SingleColor;
    // Only the single colour mode moves s. With multiple colours each day scans from the first
    // event, since a long event may stand in front of many that have ended.
    int64_t s = 0;
    for (int n = 1; n <= 366; ++n)
        for (int64_t k = s; k <= last; ++k) {
            if (ev[k].start > t[n] + 86399) {
                if (single) s = k;
                break;
            }
            if (ev[k].end >= t[n]) {
                if (!out[n])
                    out[n] = std::make_shared<CalendarYearColors>(ev[k].color);
                else
                    out[n]->AppendColor(ev[k].color, true);
                // The first running event in the list gives the day its colour.
                if (single) break;
            } else if (single) {
                // The loop gets this far only if all events from s up to k have ended, so the next
                // day can start at k.
                s = k;
            }
        }
    return out;
}

void expectSame(const std::vector<std::shared_ptr<CalendarYearColors>>& a,
                const std::vector<std::shared_ptr<CalendarYearColors>>& b) {
    // An ASSERT leaves the function it stands in, which therefore has to return void. Here it also
    // keeps the loop from reading past the shorter vector.
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) {
        // A day without colours is a null pointer, so both sides must be null or both set before
        // the lists are compared.
        ASSERT_EQ(bool(a[n]), bool(b[n])) << "day " << n;
        if (a[n]) {
            EXPECT_EQ(a[n]->EventColor, b[n]->EventColor) << "day " << n;
        }
    }
}

constexpr orv::Color kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr YearColorMode kModes[] = {YearColorMode::HeatMap, YearColorMode::SingleColor, YearColorMode::MultipleColors};

TEST(YearDayColors, NoEventsLeaveEveryDayEmpty) {
    for (YearColorMode m : kModes) {
        const auto c = ComputeYearDayColors(dayStarts(2026), {}, m);
        ASSERT_EQ(c.size(), 367u);
        EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](const auto& p) { return !p; }));
    }
}

TEST(YearDayColors, DayBoundaries) {
    // Day 69 is 10 March: 31 + 28 + 10. The boundaries are the same in all three modes.
    const auto t = dayStarts(2026);
    for (YearColorMode m : kModes) {
        // 22:00 to midnight of the next day colours both days
        auto c = ComputeYearDayColors(t, {{at(2026, 3, 10, 22), at(2026, 3, 11), kRed}}, m);
        EXPECT_TRUE(c[69] && c[70] && !c[68] && !c[71]);
        // a moment at midnight colours its own day only
        c = ComputeYearDayColors(t, {{at(2026, 3, 10), at(2026, 3, 10), kRed}}, m);
        EXPECT_TRUE(c[69] && !c[68] && !c[70]);
        // several days: every day from the start to the end
        c = ComputeYearDayColors(t, {{at(2026, 1, 30, 9), at(2026, 2, 2, 9), kRed}}, m);
        for (int n = 30; n <= 33; ++n) EXPECT_TRUE(c[n]) << n;
        EXPECT_FALSE(c[34]);
        // from before the range into it
        c = ComputeYearDayColors(t, {{at(2025, 12, 20), at(2026, 1, 2, 8), kRed}}, m);
        // The days before 1 January have no entry, and slot 0 must not collect them.
        EXPECT_TRUE(c[1] && c[2] && !c[3]);
        EXPECT_FALSE(c[0]);
    }
}

TEST(YearDayColors, EntryAfterDecemberBelongsToTheNextJanuary) {
    // 2026 has 365 days: entry 366 is 1 January 2027
    const auto t = dayStarts(2026);
    // The event reaches two hours into 1 January, so it colours the extra entry too; the one below
    // ends in December and does not.
    auto c = ComputeYearDayColors(t, {{at(2026, 12, 31, 20), at(2027, 1, 1, 2), kRed}}, YearColorMode::SingleColor);
    EXPECT_TRUE(c[365] && c[366]);
    c = ComputeYearDayColors(t, {{at(2026, 12, 31, 20), at(2026, 12, 31, 22), kRed}}, YearColorMode::SingleColor);
    EXPECT_TRUE(c[365] && !c[366]);
}

TEST(YearDayColors, HeatMapCounts) {
    const auto t = dayStarts(2026);
    // busiest day with one event: every coloured day is yellow
    auto c = ComputeYearDayColors(
        t, {{at(2026, 1, 5, 9), at(2026, 1, 5, 10), kRed}, {at(2026, 1, 7, 9), at(2026, 1, 7, 10), kBlue}},
        YearColorMode::HeatMap);
    // A heat map day holds one colour made from the counts, not the colour of its event.
    EXPECT_EQ(c[5]->Count(), 1);
    EXPECT_EQ(c[5]->FirstColor(), YearHeatColor(1, 1));
    EXPECT_EQ(c[7]->FirstColor(), YearHeatColor(1, 1));

    // four events on the 6th, two on the 5th, one on the 4th
    std::vector<YearColorSpan> ev = {
        {at(2026, 1, 4, 9), at(2026, 1, 4, 10), kRed},  {at(2026, 1, 5, 9), at(2026, 1, 6, 10), kRed},
        {at(2026, 1, 5, 11), at(2026, 1, 5, 12), kRed}, {at(2026, 1, 6, 8), at(2026, 1, 6, 9), kRed},
        {at(2026, 1, 6, 10), at(2026, 1, 6, 11), kRed}, {at(2026, 1, 6, 12), at(2026, 1, 6, 13), kRed}};
    c = ComputeYearDayColors(t, ev, YearColorMode::HeatMap);
    EXPECT_EQ(c[4]->FirstColor(), YearHeatColor(1, 4));
    EXPECT_EQ(c[5]->FirstColor(), YearHeatColor(2, 4));
    // Three events start on the 6th, and the one from the 5th that runs until 10:00 makes four.
    EXPECT_EQ(c[6]->FirstColor(), YearHeatColor(4, 4));
    EXPECT_FALSE(c[7]);
}

TEST(YearDayColors, SingleAndMultipleColours) {
    const auto t = dayStarts(2026);
    // list order: a long event 1st-10th, a shorter one inside it, then others
    std::vector<YearColorSpan> ev = {{at(2026, 6, 1, 8), at(2026, 6, 10, 18), kRed},
                                     {at(2026, 6, 1, 9), at(2026, 6, 3, 10), kBlue},
                                     {at(2026, 6, 2, 9), at(2026, 6, 2, 10), kRed},
                                     {at(2026, 6, 2, 11), at(2026, 6, 2, 12), kGreen}};
    // 31 + 28 + 31 + 30 + 31 days come before June in 2026, so 1 June is day 152.
    const int june1 = 152;
    auto single = ComputeYearDayColors(t, ev, YearColorMode::SingleColor);
    for (int n = june1; n < june1 + 10; ++n) {
        ASSERT_TRUE(single[n]);
        // The long event is first in the list and covers all ten days, so the others never show.
        EXPECT_EQ(single[n]->EventColor, std::vector<orv::Color>{kRed}) << n;
    }
    auto multi = ComputeYearDayColors(t, ev, YearColorMode::MultipleColors);
    EXPECT_EQ(multi[june1]->EventColor, (std::vector<orv::Color>{kRed, kBlue}));
    // Colours keep the order of the list. The second red event of that day adds nothing, because
    // its colour is already there.
    EXPECT_EQ(multi[june1 + 1]->EventColor, (std::vector<orv::Color>{kRed, kBlue, kGreen}));
    EXPECT_EQ(multi[june1 + 3]->EventColor, std::vector<orv::Color>{kRed});  // after the 3rd
    EXPECT_EQ(multi[june1 + 9]->EventColor, std::vector<orv::Color>{kRed});
    EXPECT_FALSE(multi[june1 + 10]);
}

TEST(YearDayColors, AgreesWithTheDayByDayScan) {
    // A fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const auto t = dayStarts(2024);  // a leap year: 366 days of its own
    for (int round = 0; round < 40; ++round) {
        std::vector<YearColorSpan> ev;
        // The count can be 0, so empty lists may occur as well.
        const int count = int(rng() % 60);
        for (int i = 0; i < count; ++i) {
            // Starts range from five days before 1 January to 367 days after it, so some events
            // lie partly or wholly outside the year.
            const double start = t[1] - 5 * 86400.0 + double(rng() % (372u * 86400u));
            // About one event in four may last up to 40 days; the others stay under 20000 seconds,
            // a little over five and a half hours.
            const double len = (rng() % 4 == 0) ? double(rng() % (40u * 86400u)) : double(rng() % 20000u);
            // With five colours to choose from, events on one day often share one, which tries the
            // skipping of repeats.
            ev.push_back({start, start + len, orv::Color(rng() % 5)});
        }
        // the list is in order of start days, as the display list is
        std::stable_sort(ev.begin(), ev.end(), [&](const auto& a, const auto& b) {
            // Only the day number is compared, so events of one day stay in random order of time
            // and the result must not depend on it. Floor matters for starts before the year: half
            // a day early is day -1, where cutting the fraction would give 0.
            return std::floor((a.start - t[1]) / 86400) < std::floor((b.start - t[1]) / 86400);
        });
        for (YearColorMode m : kModes) expectSame(ComputeYearDayColors(t, ev, m), reference(t, ev, m));
    }
}

TEST(YearDayColorsObject, AppendAndCount) {
    CalendarYearColors c(kRed);
    EXPECT_EQ(c.Count(), 1);
    // With true a colour is added only if it is not there yet; with false, as further down, it is
    // added in any case.
    c.AppendColor(kRed, true);
    EXPECT_EQ(c.Count(), 1);
    c.AppendColor(kRed | 0x40000000u, true);  // the transparency makes it another colour
    EXPECT_EQ(c.Count(), 2);
    c.AppendColor(kRed, false);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.FirstColor(), kRed);
    c.EventColor.clear();
    // With no colours left there is no first one, and the call throws instead of returning a
    // default.
    EXPECT_THROW(c.FirstColor(), std::out_of_range);
}

// A case gives the width of the control, the width of one label and the number of columns expected
// from them.
struct ColumnsCase {
    double width, label;
    int64_t expected;
};

// The count never falls below 1, even for a width of 0 or one narrower than the label.
TEST(YearPickerColumns, Decades) {
    for (const auto& c : {ColumnsCase{200, 28, 6}, ColumnsCase{200, 35, 5}, ColumnsCase{400, 28, 12},
                          ColumnsCase{20, 28, 1}, ColumnsCase{31, 28, 1}, ColumnsCase{0, 28, 1}})
        EXPECT_EQ(YearPickerDecadeColumns(c.width, c.label), c.expected) << c.width << " " << c.label;
}

// There are ten digits to place, so a width with room for far more labels still gives 10.
TEST(YearPickerColumns, YearDigits) {
    for (const auto& c : {ColumnsCase{200, 7, 10}, ColumnsCase{100, 7, 5}, ColumnsCase{40, 7, 4}, ColumnsCase{24, 7, 2},
                          ColumnsCase{10, 7, 1}, ColumnsCase{5, 7, 1}})
        EXPECT_EQ(YearPickerYearColumns(c.width, c.label), c.expected) << c.width;
}

// The results expected here all divide twelve, so the rows come out full: a width of 200 gives 6
// columns although fourteen bare labels of 14 would fit.
TEST(YearPickerColumns, Months) {
    for (const auto& c : {ColumnsCase{250, 14, 12}, ColumnsCase{200, 14, 6}, ColumnsCase{100, 14, 6},
                          ColumnsCase{90, 14, 4}, ColumnsCase{50, 14, 2}, ColumnsCase{10, 14, 1}})
        EXPECT_EQ(YearPickerMonthColumns(c.width, c.label), c.expected) << c.width;
}

TEST(PickerDayNames, AbbreviationLength) {
    // 10 pixels a character, W 15 and X 50
    auto width = [](const QString& s) {
        // The function gets its text widths through this callable, so the test needs no font.
        double w = 0;
        for (QChar ch : s) w += ch == 'W' ? 15 : ch == 'X' ? 50 : 10;
        return w;
    };
    const std::vector<QString> names = {"Monday", "Tue", "Wednesday", "Thursday", "Friday", "Sa", "Sunday"};
    // "Wednesday" is the widest at 15 + 8 * 10 = 95. A result of 0 means that no name is cut.
    EXPECT_EQ(PickerDayNameLength(100, names, width), 0);  // all fit
    // Six letters of "Wednesday" would fit into 65, but a name that is too long as a whole is cut
    // to three at most.
    EXPECT_EQ(PickerDayNameLength(65, names, width), 3);   // the longer names need 3
    // one name needs 3 and a later one 2: all are cut to 2
    EXPECT_EQ(PickerDayNameLength(35, {"Abcd", "WWWW"}, width), 2);
    // a first character that fits exactly cuts every name to 1
    EXPECT_EQ(PickerDayNameLength(10, names, width), 1);
    // a name of which not even one character fits leaves the length to the others
    EXPECT_EQ(PickerDayNameLength(35, {"Xyz", "Abcd", "Ab"}, width), 3);
}

}  // namespace
