/*
 * Paints the parts the picker levels share onto the graphics it is handed, taking colours by index
 * from the view's MyColors. Callers work from back to front: background, header band, arrows and
 * title, then each cell's mark and text, and column lines and frame last so that no fill covers
 * them. Nothing is kept between calls, but ForeColor and, after Title, Bold stay changed on the
 * graphics, so callers set them again before their own text.
 */
#include "calendar/views/year/PickerParts.h"

#include <cmath>

namespace pickerparts {

namespace {
int64_t ceilInt(float v) { return int64_t(std::ceil(double(v))); }
}  // namespace

void Background(orv::Graphics& g, const CalendarView& v, bool opaqueGradient) {
    const auto& c = v.MyColors;
    if (v.MyStyle.GradientBack) {
        const orv::Color top = opaqueGradient ? (c[19] & 0xFFFFFFu) : c[19];
        const orv::Color bottom = opaqueGradient ? (c[30] & 0xFFFFFFu) : c[30];
        CalendarView::gradient(g, 0, g.Height(), top, bottom, true, 0);
    } else {
        g.ForeColor = c[19];
        g.FillRect(0, 0, g.Width(), g.Height());
    }
}

void HeaderBand(orv::Graphics& g, const CalendarView& v, const std::function<void(orv::Graphics&)>& windowBackground) {
    if (v.TransparentBackground) {
        orv::Graphics header = g.Clip(0, 0, g.Width(), double(kHeaderHeight));
        windowBackground(header);
        return;
    }
    g.ForeColor = v.MyColors[10];
    g.FillRect(0, 0, g.Width(), double(v.StyleType() == 5 ? kTitleBand : kHeaderHeight));
}

void Arrows(orv::Graphics& g, orv::Color c) {
    g.ForeColor = c;
    const int W = g.Width();
    g.SetPixel(5, 11, c);
    // Each arrow is a tip pixel plus four lines that grow by two pixels a step: y 10 to 12 at x 6,
    // y 7 to 15 at x 9. The right arrow mirrors these columns from the other edge.
    for (int x = 6; x <= 9; ++x) g.DrawLine(x, 16 - x, x, 6 + x);
    g.SetPixel(W - 6, 11, c);
    for (int j = 6; j <= 9; ++j) g.DrawLine(W - 1 - j, 16 - j, W - 1 - j, 6 + j);
}

void Title(orv::Graphics& g, const CalendarView& v, const QString& text) {
    g.ForeColor = v.MyColors[2];
    g.Bold = true;
    const double w = g.StringWidth(text);
    // The leftover is cut to a whole number before halving, so the text starts on a whole pixel:
    // 200 wide with a text of 61.5 leaves 138, and x is 69.
    const int64_t x = int64_t(std::trunc(double(g.Width()) - w)) / 2;
    const double y = g.TextAscent() + double(int64_t(std::trunc(double(kTitleBand) - g.TextHeight())) / 2);
    g.DrawString(text, double(x), y);
}

void CellMark(orv::Graphics& g, const CalendarView& v, float cx, float cy, float cw, float ch, bool today,
              bool selected, bool hoverOrShown, bool hover) {
    const auto& c = v.MyColors;
    const bool style5 = v.StyleType() == 5;
    // Sizes round up so that fractional columns leave no gap between marks: a cell 28.57 wide is
    // filled 29 wide.
    const double w = double(ceilInt(cw)), h = double(ceilInt(ch));
    auto outline = [&] { g.DrawRoundRect(double(cx) + 1, double(cy) + 1, w - 2, h - 2, 2, 2); };
    if (today) {
        g.ForeColor = c[7];
        g.FillRect(cx, cy, w, h);
    } else if (selected) {
        g.ForeColor = c[20];
        g.FillRect(cx, cy, w, h);
    } else if (hoverOrShown) {
        g.ForeColor = c[21];
        if (style5)
            outline();
        else
            g.FillRect(cx, cy, w, h);
    }
    // Kept out of the chain above so that a hovered cell that is also today or selected gets its
    // outline on top of the fill.
    if (style5 && hover) {
        g.ForeColor = c[21];
        outline();
    }
}

void CellText(orv::Graphics& g, const QString& text, int64_t align, float cx, float cy, float cw, float ch, double wrap,
              bool condense) {
    const double w = g.StringWidth(text);
    const double y = double(cy) + double(int64_t(std::trunc(double(ch) - g.TextHeight())) / 2) + g.TextAscent();
    double x = cx;
    if (align == 1)
        x = double(cx) + double(int64_t(std::trunc(double(cw) - w)) / 2);
    else if (align != 0)
        x = (double(cx) - 1) + double(cw) - 1 - w;
    g.DrawString(text, x, y, wrap, condense);
}

void ColumnLines(orv::Graphics& g, const CalendarView& v, int64_t columns, float cw) {
    const auto& c = v.MyColors;
    const int64_t form = v.MyStyle.PGridLines;
    if (form < 1 || form > 3) return;
    const double H = g.Height();
    for (int64_t k = 1; k < columns; ++k) {
        const float x = float(k) * cw;
        // Set again for each line, since form 3 leaves the colour at entry 25.
        g.ForeColor = c[1];
        if (form == 1) {
            g.DrawLine(x, 36, x, H);
        } else if (form == 2) {
            CalendarView::DrawDottedLine(g, int64_t(x), 36, int64_t(x), int64_t(H));
        } else {
            g.DrawLine(double(x) - 1, 36, double(x) - 1, H);
            g.ForeColor = c[25];
            g.DrawLine(x, 36, x, H);
        }
    }
}

void Frame(orv::Graphics& g, const CalendarView& v) {
    if (!v.Border) return;
    g.ForeColor = v.MyColors[0];
    if (v.TransparentBackground)
        g.DrawRect(0, double(kHeaderHeight), g.Width(), double(g.Height() - kHeaderHeight));
    else
        g.DrawRect(0, 0, g.Width(), g.Height());
}

}  // namespace pickerparts
