// The box of one event: fill, border, title band and the hatch over locked
// events. Every view that shows event boxes paints them here; the callers
// write the texts over the box.
#include "calendar/control/CalendarPaint.h"
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/month/MonthText.h"

#include "platform/Graphics.h"

#include <functional>

namespace {

using FillKind = CalendarPaintCache::FillKind;

// Gradients are drawn a line per pixel and rounded outlines are slow; a month
// of boxes in a few colours repeats the same ones, so each fill is painted once
// into a picture of the control's paint cache and stamped.
void stamp(CalendarPaintCache& cache, orv::Graphics& g, int x, int y, const CalendarPaintCache::FillKey& key,
           const std::function<void(orv::Graphics&)>& paint) {
    if (key.w <= 0 || key.h <= 0) return;
    g.DrawPicture(cache.FillPicture(key, paint), x, y);
}

// What decides a box's pixels, worked out once for its fill steps.
struct BoxLook {
    const CalendarStyles& st;
    int W = 0, H = 0;
    int B = 0;              // title band height (week and day views)
    bool band = false;      // the band is drawn (not a dragged box)
    orv::Color source = 0;  // transparency of the fill
    orv::Color ec = 0, c1 = 0, c2 = 0;
    // The flat fills, through the control's own colour arithmetic: the
    // event's colour, its body's lighter colour, its shifted body colour.
    orv::Color fillColour = 0, fillBody = 0, fillShifted = 0;

    orv::Color ToWhite(int amount) const { return calpaint::mixColor(ec, 0xFFFFFF, amount); }
};

void drawRoundedBox(CalendarPaintCache& cache, orv::Graphics& clip, const BoxLook& k) {
    const int W = k.W, H = k.H, B = k.B;
    const auto band = [&](orv::Graphics& on) {
        if (!k.band) return;
        on.ForeColor = k.ToWhite(k.st.EHeaderMix);
        on.FillRoundRect(1, 1, W - 2, B + 1, 6, 6);
        on.FillRect(1, B - 1, W - 2, 3);
    };
    if (k.st.EShift1 != k.st.EShift2) {
        const bool vertical = k.st.EVerticalGradient;
        const int64_t form = int64_t(vertical) | int64_t(k.band ? B : 0) << 1 | int64_t(k.st.EHeaderMix) << 10;
        stamp(cache, clip, 0, 0, {FillKind::RoundedGradient, k.c1, k.c2, k.ec, W, H, form, 0}, [&](orv::Graphics& p) {
            if (vertical)
                calpaint::gradient2(p, 1, B + 1, W - 2, H - B - 2, k.c1, k.c2, true, 0);
            else
                calpaint::gradient2(p, 1, 1, W - 2, H - 2, k.c1, k.c2, false, 0);
            p.ForeColor = k.ec;
            p.DrawRoundRect(0, 0, W, H, 6, 6);
            band(p);
        });
        return;
    }
    clip.ForeColor = k.fillColour;
    clip.FillRoundRect(0, 0, W, H, 6, 6);
    band(clip);
    if (B > 0) {
        clip.ForeColor = k.fillBody;
        clip.FillRoundRect(1, B + 1, W - 2, H - B - 2, 6, 6);
        clip.FillRect(1, B + 1, W - 2, 3);
    }
}

void drawSquareBox(CalendarPaintCache& cache, orv::Graphics& clip, const BoxLook& k, bool dayEvent) {
    const int W = k.W, H = k.H, B = k.B;
    const int64_t t = orv::Red(k.source);
    switch (k.st.EFillMode) {
    case 0:
        clip.ForeColor = k.fillBody;
        clip.FillRect(1, B + 1, W - 2, H - B - 2);
        break;
    case 1:
        // Rows B + 1 down to H, the last one outside the box.
        stamp(cache, clip, 0, B + 1, {FillKind::RowGradient, k.c1, k.c2, 0, W, H - B - 1, t, 0},
              [&](orv::Graphics& p) { calpaint::gradient(p, 0, H - B - 1, k.c1, k.c2, true, t); });
        break;
    case 2:
        stamp(cache, clip, 1, 0, {FillKind::ColumnGradient, k.c1, k.c2, 0, W - 1, H, t, 0},
              [&](orv::Graphics& p) { calpaint::gradient(p, 0, W - 2, k.c1, k.c2, false, t); });
        break;
    case 3:
        clip.ForeColor = k.fillColour;
        clip.FillRect(0, 0, 8, H);
        clip.ForeColor = k.fillShifted;
        clip.FillRect(8, 0, W, H);
        if (dayEvent) {
            clip.ForeColor = 0xFFFFFF;
            clip.FillRect(1, 1, 6, H - 2);
        }
        break;
    default: break;
    }
    if (k.st.EFillMode != 3) {
        clip.ForeColor = k.ec;
        clip.DrawRect(0, 0, W, H);
    }
    if (B > 0) {
        clip.ForeColor = k.ToWhite(k.st.EHeaderMix);
        clip.FillRect(1, 1, W - 2, B);
    }
}

}  // namespace

void CalendarView::DrawEvent(orv::Graphics& g, CalendarEvent& e, int64_t x, int64_t y, int64_t w, int64_t h, bool b) {
    const CalendarStyles& st = MyStyle;
    orv::Graphics clip = g.Clip(double(x), double(y), double(w), double(h));
    const int64_t viewType = ViewType();
    BoxLook look{st};
    look.W = clip.Width();
    look.H = clip.Height();
    look.B = viewType >= 3 ? int(st.EHeaderHeight) : 0;
    look.band = look.B > 0 && !b;
    if (viewType == 2)
        look.source = st.MUseEventAlpha ? st.MEventAlpha : 0;
    else if (viewType >= 3)
        look.source = st.WEventAlpha;
    look.ec = e.EventColor;
    look.c1 = ShiftColor(look.ec, st.EShift1);
    look.c2 = ShiftColor(look.ec, st.EShift2);
    look.fillColour = AlphaColor(look.ec, look.source, false);
    look.fillBody = AlphaColor(look.ToWhite(st.EShift1), look.source, false);
    look.fillShifted = AlphaColor(ShiftColor(look.ec, st.EBodyShift), look.source, false);
    if (st.ERounded)
        drawRoundedBox(*paintCache_, clip, look);
    else
        drawSquareBox(*paintCache_, clip, look, e.DayEvent);

    if (HighlightLockedEvents && !e.Editable && (viewType >= 2 || e.DayEvent)) {
        const bool rowOnly = viewType == 2 || e.DayEvent;
        const orv::Picture* tile = picLockedEvents.get();
        const int64_t serial = tile ? tile->image().cacheKey() : 0;
        stamp(*paintCache_, clip, 0, 0, {FillKind::Texture, 0, 0, 0, look.W, look.H, rowOnly, serial},
              [&](orv::Graphics& p) { calpaint::DrawTexture(p, tile, true, !rowOnly, true); });
    }
}
