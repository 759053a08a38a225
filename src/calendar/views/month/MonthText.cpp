/*
 * Works out the capitals, baseline, colour and fit of month texts and paints offscreen pictures,
 * in free functions that keep no state of their own.
 */
#include "calendar/views/month/MonthText.h"

#include "calendar/control/CalendarPaint.h"
#include "calendar/control/CalendarPaintCache.h"

#include <QImage>

namespace monthtext {

QString Titlecase(const QString& s) {
    QString out = s;
    bool start = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            start = true;
        } else if (start) {
            // The rest of the word stays as it is: "mAY" becomes "MAY".
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

double RowBaseline(const orv::Graphics& g, double top, int rowHeight) {
    // Truncated twice to keep the offset whole: 18 less 14.5 gives 3, then 1.
    const int free = int(rowHeight - g.TextHeight());
    return top + free / 2 + g.TextAscent();
}

orv::Color AllDayTextColor(orv::Color eventColor, orv::Color textColor, bool lightStyle) {
    if (lightStyle) return calpaint::mixColor(eventColor, 0x000000, 176);
    const double h = orv::Hue(eventColor), s = orv::Saturation(eventColor);
    // At a value of 0.7, a colour with equal hue and saturation keeps textColor; others get it
    // inverted.
    const double threshold = h == s ? 0.5 : 0.9;
    return orv::Value(eventColor) < threshold ? calpaint::InvertColor(textColor) : textColor;
}

void DrawCondensed(CalendarPaintCache& cache, orv::Graphics& g, const QString& text, double x, double y, double width) {
    if (!text.contains('\n') && !text.contains('\r') && cache.TextWidth(g, text) <= width)
        g.DrawString(text, x, y);
    else
        g.DrawString(text, x, y, width, true);
}

orv::Picture Painted(int w, int h, const std::function<void(orv::Graphics&)>& paint) {
    // At least one pixel each way, as a QImage of zero size is null.
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The scope ends the painting before the image is handed on.
        orv::Graphics g(&image);
        paint(g);
    }
    return orv::Picture(image);
}

}  // namespace monthtext
