#pragma once
// Pieces that the day picker, the month chooser and the year picker draw
// alike: background, header band, title, arrows, cell marks and texts,
// column lines and frame.
#include "calendar/control/CalendarView.h"

#include <functional>

namespace pickerparts {

constexpr int64_t kHeaderHeight = 39;
constexpr int64_t kTitleBand = 22;

// The whole area in entry 19, or its gradient to entry 30.
void Background(orv::Graphics& g, const CalendarView& v, bool opaqueGradient = false);
// The header band, or the window's background behind a transparent control.
void HeaderBand(orv::Graphics& g, const CalendarView& v, const std::function<void(orv::Graphics&)>& windowBackground);
// The two arrows of the title band.
void Arrows(orv::Graphics& g, orv::Color c);
// Centred in the title band, bold, in entry 2.
void Title(orv::Graphics& g, const CalendarView& v, const QString& text);

// Marks of one cell: today (or the current month) wins over the selection,
// which wins over the hovered or displayed cell; style 5 outlines the hover.
void CellMark(orv::Graphics& g, const CalendarView& v, float cx, float cy, float cw, float ch, bool today,
              bool selected, bool hoverOrShown, bool hover);
// A cell text placed by the alignment (0 left, 1 centred, other right).
void CellText(orv::Graphics& g, const QString& text, int64_t align, float cx, float cy, float cw, float ch,
              double wrap = 0, bool condense = false);
// Lines between `columns` columns of width cw, from y 36 down.
void ColumnLines(orv::Graphics& g, const CalendarView& v, int64_t columns, float cw);
void Frame(orv::Graphics& g, const CalendarView& v);

}  // namespace pickerparts
