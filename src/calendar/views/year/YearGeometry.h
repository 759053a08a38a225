#pragma once
// Layout and colour rules of the year view and the pickers, kept apart from
// the drawing so that the control's hit testing and the tests share them.
#include "calendar/views/year/CalendarYearColors.h"
#include "platform/Color.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// How the small months of the year view are arranged and sized.
struct YearLayout {
    int64_t rows = 0;
    int64_t columns = 0;
    // False when a day cell would be narrower or lower than one pixel: then
    // only the background is painted.
    bool drawable = false;
    int64_t cellWidth = 0;
    int64_t cellHeight = 0;
    // Space left between two months; 0 where there is a single column or row,
    // since no neighbour shares it.
    double columnGap = 0;
    double rowGap = 0;
    int64_t templateWidth = 0;
    int64_t templateHeight = 0;
    int64_t headerHeight = 22;
    // Months that have a place in the arrangement; further ones are not drawn.
    int64_t monthsShown = 0;

    // Top-left corner of month index i (0 for the first), worked out in whole
    // numbers so that the last month ends exactly on the last pixel.
    double OriginX(int64_t i) const;
    double OriginY(int64_t i) const;
    int64_t FloorOriginX(int64_t i) const;
    int64_t FloorOriginY(int64_t i) const;

private:
    friend YearLayout ComputeYearLayout(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t);
    int64_t colSpare_ = 0;  // pixels the cells leave, shared out by the gaps
    int64_t rowSpare_ = 0;
};

// Rows and columns of `months` small months in a width x height area.
void YearArrangement(double width, double height, int64_t months, int64_t& rows, int64_t& columns);

YearLayout ComputeYearLayout(int64_t width, int64_t height, int64_t months, int64_t minHGap, int64_t minVGap,
                             int64_t headerHeight = 22);

// Whether a day number on a day coloured `dayColor` takes the inverse of the
// usual number colour to stay readable.
bool YearDayNumberInverted(orv::Color dayColor);

// Heat-map colour of a day with `count` events when the busiest day has `largest`.
orv::Color YearHeatColor(int64_t count, int64_t largest);

// Top and height of stripe k of n in a cell whose row starts at `top`.
double YearStripeTop(double top, int64_t cellHeight, int64_t n, int64_t k);
int64_t YearStripeHeight(int64_t cellHeight, int64_t n);

enum class YearColorMode { HeatMap, SingleColor, MultipleColors };

// One entry of the display list as the day colours read it.
struct YearColorSpan {
    double start = 0;  // TotalSeconds
    double end = 0;
    orv::Color color = 0;
};

// The colours of days 1 to 366 (index 0 stays empty) whose days start at
// dayStart[1..366], from the display list in its order: one pass over the
// list, each entry marking the run of days it covers.
std::vector<std::shared_ptr<CalendarYearColors>> ComputeYearDayColors(const std::vector<double>& dayStart,
                                                                      const std::vector<YearColorSpan>& spans,
                                                                      YearColorMode mode);

// Column counts of the year picker's three sections for a width and the
// width of one label; never below 1.
int64_t YearPickerDecadeColumns(double width, double labelWidth);
int64_t YearPickerYearColumns(double width, double digitWidth);
int64_t YearPickerMonthColumns(double width, double labelWidth);

// How many characters the picker's weekday names keep (0 = whole names) in
// a room of `room` pixels, measured with `widthOf`.
int64_t PickerDayNameLength(double room, const std::vector<QString>& names,
                            const std::function<double(const QString&)>& widthOf);

// Each word's first letter in upper case, the rest in lower case.
QString CalendarTitleCase(const QString& s);

// The entry i of a name list, empty where there is none.
QString CalendarNameAt(const std::vector<QString>& names, int64_t i);
