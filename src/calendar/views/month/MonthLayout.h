#pragma once
// The month view's event pass as plain data: which entries show in which
// rows, the bars and the segments of bars that wrap into later weeks, the
// entries hidden behind each day's "+N" label, and the boxes hit testing
// finds them at. Laid out without painting (the tests read it as a table);
// the control's month paint applies it to the entries and draws it.
//
// Day indices and lengths are taken from the dates' wall-clock fields, so that
// a day that is 23 or 25 hours long (a daylight-saving change) still counts
// as one day.
#include "calendar/model/CalendarEvent.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct MonthLayoutInput {
    const std::vector<CalendarEventPtr>* list = nullptr;  // the display list, in its order
    int64_t firstDay = 0;                                 // day number of the first cell
    int64_t weeks = 0;
    float columnWidth = 0;
    float rowHeight = 0;
    int64_t headerHeight = 48;
    int gridWidth = 0;
    // From the style: event row height, the box inset and the text indent,
    // and how far the day number pushes the rows down.
    int eventHeight = 0;
    int inset = 0;
    int indent = 0;
    int64_t dayNumberTop = 0;
    std::optional<int64_t> moreDay;   // day whose label is under the pointer
    std::optional<int64_t> popupDay;  // day listed by the open pop-up
    // Width of a "+N" label in the label's font, bold or not, for its hit
    // box. The label takes the boldness that the text drawn before it left:
    // startBold before any entry, then that of a bar's or a timed entry's title.
    std::function<double(const QString& text, bool bold)> labelWidth;
    bool startBold = false, barBold = false, timedBold = false;
};

// A box as the entries keep it (DrawX is fractional).
struct MonthBox {
    CalendarEventPtr event;
    float x = 0;
    int64_t y = 0, w = 0, h = 0;
};

// One segment of a bar that wraps: the first in the bar's own week, the
// later ones from the left edge of the following weeks.
struct MonthSegment {
    float left = 0, top = 0;
    int64_t width = 0;
    bool titled = false;  // the later segments of an all-day bar repeat its title
    double titleWidth = 0;
};

struct MonthShown {
    CalendarEventPtr event;
    int64_t cell = 0;  // 1-based cell it begins in
    float x = 0, top = 0;
    bool bar = false;                    // across days (else one timed entry of the day)
    bool dayEvent = false;               // an all-day bar: its title alone, no time
    std::vector<MonthSegment> segments;  // empty for a bar that does not wrap
    int64_t boxWidth = 0;                // of a bar that does not wrap
    double textWidth = 0;                // room of the bar's text in its first row
    MonthBox box;                        // where the entry is found
};

struct MonthLabel {
    int64_t cell = 0;
    int64_t count = 0;
    float x = 0, top = 0;
    bool underline = false;
    QString Text() const { return "+" + QString::number(count); }
};

struct MonthLayout {
    std::vector<MonthShown> shown;   // in paint order
    std::vector<MonthLabel> labels;  // in cell order
    std::vector<CalendarEventPtr> hidden;
    std::vector<MonthBox> hiddenBoxes;                       // a hidden entry's own box, at the label of its first day
    std::vector<MonthBox> extraBoxes;                        // later rows of wrapping bars, labels of later days
    std::optional<std::pair<int64_t, int64_t>> popupAnchor;  // top-left of the pop-up's day cell
    float columnWidth = 0;
    bool laidOut = false;  // false where nothing could be laid out (no room, no entries)
};

MonthLayout LayOutMonth(const MonthLayoutInput& in);
