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

}  // namespace

void CalendarView::DrawEvent(orv::Graphics& g, CalendarEvent& e, int64_t x, int64_t y, int64_t w, int64_t h, bool b) {
    const CalendarStyles& st = MyStyle;
    orv::Graphics clip = g.Clip(double(x), double(y), double(w), double(h));
    const int W = clip.Width(), H = clip.Height();
    const int64_t viewType = ViewType();
    const int B = viewType >= 3 ? int(st.EHeaderHeight) : 0;
    orv::Color source = 0;
    if (viewType == 2)
        source = st.MUseEventAlpha ? st.MEventAlpha : 0;
    else if (viewType >= 3)
        source = st.WEventAlpha;
    const orv::Color ec = e.EventColor;
    const auto fill = [&](orv::Color c) { return AlphaColor(c, source, false); };
    const auto toWhite = [&](int amount) { return calpaint::mixColor(ec, 0xFFFFFF, amount); };
    const orv::Color c1 = ShiftColor(ec, st.EShift1), c2 = ShiftColor(ec, st.EShift2);

    if (st.ERounded) {
        const auto band = [&](orv::Graphics& on) {
            if (B > 0 && !b) {
                on.ForeColor = toWhite(st.EHeaderMix);
                on.FillRoundRect(1, 1, W - 2, B + 1, 6, 6);
                on.FillRect(1, B - 1, W - 2, 3);
            }
        };
        if (st.EShift1 != st.EShift2) {
            const bool vertical = st.EVerticalGradient;
            const int64_t form = int64_t(vertical) | int64_t(B > 0 && !b ? B : 0) << 1 | int64_t(st.EHeaderMix) << 10;
            stamp(*paintCache_, clip, 0, 0, {FillKind::RoundedGradient, c1, c2, ec, W, H, form, 0},
                  [&](orv::Graphics& p) {
                      if (vertical)
                          calpaint::gradient2(p, 1, B + 1, W - 2, H - B - 2, c1, c2, true, 0);
                      else
                          calpaint::gradient2(p, 1, 1, W - 2, H - 2, c1, c2, false, 0);
                      p.ForeColor = ec;
                      p.DrawRoundRect(0, 0, W, H, 6, 6);
                      band(p);
                  });
        } else {
            clip.ForeColor = fill(ec);
            clip.FillRoundRect(0, 0, W, H, 6, 6);
            band(clip);
            if (B > 0) {
                clip.ForeColor = fill(toWhite(st.EShift1));
                clip.FillRoundRect(1, B + 1, W - 2, H - B - 2, 6, 6);
                clip.FillRect(1, B + 1, W - 2, 3);
            }
        }
    } else {
        const int64_t t = orv::Red(source);
        switch (st.EFillMode) {
        case 0:
            clip.ForeColor = fill(toWhite(st.EShift1));
            clip.FillRect(1, B + 1, W - 2, H - B - 2);
            break;
        case 1:
            // Rows B + 1 down to H, the last one outside the box.
            stamp(*paintCache_, clip, 0, B + 1, {FillKind::RowGradient, c1, c2, 0, W, H - B - 1, t, 0},
                  [&](orv::Graphics& p) { calpaint::gradient(p, 0, H - B - 1, c1, c2, true, t); });
            break;
        case 2:
            stamp(*paintCache_, clip, 1, 0, {FillKind::ColumnGradient, c1, c2, 0, W - 1, H, t, 0},
                  [&](orv::Graphics& p) { calpaint::gradient(p, 0, W - 2, c1, c2, false, t); });
            break;
        case 3:
            clip.ForeColor = fill(ec);
            clip.FillRect(0, 0, 8, H);
            clip.ForeColor = fill(ShiftColor(ec, st.EBodyShift));
            clip.FillRect(8, 0, W, H);
            if (e.DayEvent) {
                clip.ForeColor = 0xFFFFFF;
                clip.FillRect(1, 1, 6, H - 2);
            }
            break;
        default: break;
        }
        if (st.EFillMode != 3) {
            clip.ForeColor = ec;
            clip.DrawRect(0, 0, W, H);
        }
        if (B > 0) {
            clip.ForeColor = toWhite(st.EHeaderMix);
            clip.FillRect(1, 1, W - 2, B);
        }
    }

    if (HighlightLockedEvents && !e.Editable && (viewType >= 2 || e.DayEvent)) {
        const bool rowOnly = viewType == 2 || e.DayEvent;
        const orv::Picture* tile = picLockedEvents.get();
        const int64_t serial = tile ? tile->image().cacheKey() : 0;
        stamp(*paintCache_, clip, 0, 0, {FillKind::Texture, 0, 0, 0, W, H, rowOnly, serial},
              [&](orv::Graphics& p) { calpaint::DrawTexture(p, tile, true, !rowOnly, true); });
    }
}
