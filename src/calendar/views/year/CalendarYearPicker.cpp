/*
 * Paints the year picker: a background and header, then decades, final year digits and months as
 * rows of labels with the current ones marked. Draw passes one baseline, y, down through the
 * sections, and each leaves it where the next caption is measured from. Text size, weight and
 * colour live on the shared graphics object, so Caption and Labels have to alternate in the order
 * Draw uses.
 */
#include "calendar/views/year/CalendarYearPicker.h"

#include "calendar/control/CalendarView.h"
#include "calendar/views/year/PickerParts.h"
#include "calendar/views/year/YearGeometry.h"

#include <QBrush>
#include <QPalette>
#include <cmath>

namespace pp = pickerparts;

CalendarYearPicker::CalendarYearPicker(const QString& decades, const QString& years, const QString& months)
    : strDecades(decades), strYears(years), strMonths(months) {}

namespace {

// One section: labels in rows of `columns` cells, the marked one filled.
struct Section {
    orv::Graphics& g;
    const CalendarView& v;
    double x0 = 0, x = 0, e = 0;
    // Has to be at least 1: the cell width is divided by it, and the drawing loops take remainders
    // by it.
    int64_t columns = 1;

    Section(orv::Graphics& graphics, const CalendarView& view, int64_t n) : g(graphics), v(view), columns(n) {
        const double W = g.Width();
        // With a border, one pixel is kept free on each side: a width of 202 and 5 columns give
        // cells of 40 starting at 1.
        e = view.Border ? double(float((W - 2) / double(n))) : double(float(W / double(n)));
        x0 = view.Border ? 1 : 0;
        x = x0;
    }

    void Label(const QString& text, bool marked, int64_t& y) {
        const auto& c = v.MyColors;
        if (marked) {
            g.ForeColor = c[20];
            g.FillRect(x, double(y) - g.TextAscent() + 2, e, g.TextAscent());
            // The text colour Labels sets, so the labels after the marked one need no reset.
            g.ForeColor = c[24];
        }
        g.DrawString(text, x + (e - g.StringWidth(text)) / 2, double(y));
    }

    void NextRow(int64_t& y) {
        // x0 is read again for each row, which lets a caller move the start of the next row.
        // Truncating keeps the baseline whole: 56 plus an ascent of 20.6 gives 76.
        x = x0;
        y = int64_t(std::trunc(g.TextAscent() + double(y)));
    }
};

// The captions and label settings shared by the three sections.
struct PickerText {
    orv::Graphics& g;
    const CalendarView& v;

    // Leaves bold and the caption colour set, so Labels has to follow before any label is measured
    // or drawn.
    void Caption(const QString& text, int64_t baseline) {
        g.TextSize = v.MyStyle.YPickerTextSize;
        g.ForeColor = v.MyColors[3];
        g.Bold = true;
        g.DrawString(text, double(int64_t(std::trunc(g.Width() - g.StringWidth(text))) / 2), double(baseline));
    }

    void Labels() {
        g.TextSize = v.MyStyle.YPickerTextSize;
        g.Bold = v.MyStyle.PDayNumberBold;
        g.ForeColor = v.MyColors[24];
    }

    // A caption below the last row, over its band except in style 5.
    void SectionCaption(const QString& text, int64_t& y) {
        // The caption's baseline lies one text height below y. The band is filled before the text
        // that stands on it, and y ends one ascent further down, on the section's first row.
        const int64_t s = int64_t(std::trunc(g.TextHeight() + double(y)));
        if (v.StyleType() != 5) {
            g.ForeColor = v.MyColors[10];
            g.FillRect(0, double(s) - g.TextAscent() + 2, g.Width(), g.TextAscent());
        }
        Caption(text, s);
        y = int64_t(std::trunc(g.TextAscent() + double(s)));
    }
};

void drawDecades(orv::Graphics& g, const CalendarView& view, int64_t Y, int64_t& y) {
    const double W = g.Width();
    // The column count comes from the width of a year in the current font, so the label settings
    // must already be in place.
    Section sec(g, view, YearPickerDecadeColumns(W, g.StringWidth(QString::number(Y))));
    // Twelve decades, beginning about a century back: 2015 gives 1910 to 2020, with 2010 marked.
    int64_t decade = ((Y - 100) / 10) * 10;
    const int64_t current = int64_t(std::floor(double(Y) / 10.0)) * 10;
    for (int64_t i = 1; i <= 12; ++i, decade += 10) {
        sec.Label(QString::number(decade), current == decade, y);
        // Leaving before the row change keeps y on the last row, from which the next caption is
        // placed.
        if (i == 12) break;
        if (i % sec.columns != 0) {
            sec.x += sec.e;
        } else {
            // A last row shorter than the others is centred.
            if (12 - i < sec.columns) sec.x0 = std::trunc((W - sec.e * double(12 - i)) / 2);
            // Has to follow the change of x0, which it copies into x. With 5 columns of 40 in a
            // width of 200, two decades remain after the tenth and start at (200 - 80) / 2 = 60.
            sec.NextRow(y);
        }
    }
}

void drawYears(orv::Graphics& g, const CalendarView& view, int64_t Y, int64_t& y) {
    Section sec(g, view, YearPickerYearColumns(g.Width(), g.StringWidth("0")));
    const QString digits = QString::number(Y);
    for (int64_t j = 0; j <= 9; ++j) {
        // Only the last digit of the year is marked: 2015 marks 5.
        sec.Label(QString::number(j), digits.endsWith(QString::number(j)), y);
        if ((j + 1) % sec.columns != 0)
            sec.x += sec.e;
        else
            sec.NextRow(y);
    }
}

void drawMonths(orv::Graphics& g, const CalendarView& view, int64_t month, int64_t& y) {
    // Measured with a two-digit number, so that the months from 10 to 12 count in the choice of
    // columns.
    Section sec(g, view, YearPickerMonthColumns(g.Width(), g.StringWidth("12")));
    for (int64_t k = 1; k <= 12; ++k) {
        sec.Label(QString::number(k), k == month, y);
        if (k % sec.columns != 0)
            sec.x += sec.e;
        else
            sec.NextRow(y);
    }
}

}  // namespace

void CalendarYearPicker::Draw(orv::Graphics& g, CalendarView& view) {
    const double W = g.Width();
    const orv::Date d = view.FirstDate();
    const int64_t Y = d.Year();
    const auto& c = view.MyColors;

    if (view.MyStyle.GradientBack) {
        gradient(g, 0, g.Height(), c[19], c[30], true);
    } else {
        g.ForeColor = c[19];
        g.FillRect(0, 0, W, g.Height());
    }
    // The header band receives the window's background as a callback, so the picker's header can
    // show what the window around it shows.
    pp::HeaderBand(g, view, [&](orv::Graphics& h) { DrawBackground(h, view); });
    pp::Title(g, view, CalendarNameAt(view.MonthNames, d.Month()) + " " + QString::number(Y));

    PickerText text{g, view};
    text.Caption(strDecades, 36);
    // Read after Caption has set the text size, on which the ascent depends.
    int64_t y = int64_t(std::trunc(36 + g.TextAscent()));
    text.Labels();
    drawDecades(g, view, Y, y);

    text.SectionCaption(strYears, y);
    text.Labels();
    drawYears(g, view, Y, y);

    text.SectionCaption(strMonths, y);
    text.Labels();
    drawMonths(g, view, d.Month(), y);

    pp::Frame(g, view);
}

orv::Color CalendarYearPicker::GetWindowColor(CalendarView& view) {
    const QWidget* w = view.window();
    // Only a palette set on the window itself counts, and only if it has a window brush;
    // otherwise, or when the view is its own window, the fixed grey is returned. Masking drops the
    // transparency bits.
    if (w && w != &view && w->testAttribute(Qt::WA_SetPalette) &&
        w->palette().isBrushSet(QPalette::Active, QPalette::Window))
        return orv::fromQColor(w->palette().color(QPalette::Window)) & 0xFFFFFFu;
    return 0xEDEDED;
}

void CalendarYearPicker::DrawBackground(orv::Graphics& g, CalendarView& view) {
    g.ForeColor = GetWindowColor(view);
    // The plain colour goes down first and remains wherever the texture is missing or does not
    // reach.
    g.FillRect(0, 0, g.Width(), g.Height());
    // A window's backdrop is the texture of its background brush.
    const QWidget* w = view.window();
    if (!w || w == &view || !w->testAttribute(Qt::WA_SetPalette)) return;
    const QImage backdrop = w->palette().brush(QPalette::Active, QPalette::Window).textureImage();
    // The view's position in its window selects the part of the texture to copy, so that the
    // pattern continues from the window without a break. A view starting beyond the texture keeps
    // the plain colour.
    const QPoint at = view.mapTo(w, QPoint(0, 0));
    if (backdrop.isNull() || at.x() >= backdrop.width() || at.y() >= backdrop.height()) return;
    g.DrawPicture(orv::Picture(backdrop), 0, 0, g.Width(), g.Height(), at.x(), at.y(), g.Width(), g.Height());
}

void CalendarYearPicker::gradient(orv::Graphics& g, int64_t start, int64_t length, orv::Color c1, orv::Color c2,
                                  bool vertical) {
    // The control's gradient, with the colours' own transparency dropped.
    CalendarView::gradient(g, start, length, c1 & 0xFFFFFFu, c2 & 0xFFFFFFu, vertical, 0);
}
