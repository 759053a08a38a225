#pragma once
// Small text rules shared by the month grid, its event rows and the day pop-up.
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QString>
#include <functional>

class CalendarPaintCache;

namespace monthtext {

// First letter of every word in capitals.
QString Titlecase(const QString& s);

// Baseline of a text in an event row whose top is `top` and height `rowHeight`.
double RowBaseline(const orv::Graphics& g, double top, int rowHeight);

// Text colour of an all-day title over a box of `eventColor`: in the light
// style (5) the event colour darkened; otherwise `textColor`, inverted when the
// box is too dark for it.
orv::Color AllDayTextColor(orv::Color eventColor, orv::Color textColor, bool lightStyle);

// DrawString condensed to one line of at most `width`; a text known to fit
// (by the widths the control's cache remembers) is drawn without measuring it again.
void DrawCondensed(CalendarPaintCache& cache, orv::Graphics& g, const QString& text, double x, double y, double width);

// A transparent picture of w by h with what `paint` draws into it.
orv::Picture Painted(int w, int h, const std::function<void(orv::Graphics&)>& paint);

}  // namespace monthtext
