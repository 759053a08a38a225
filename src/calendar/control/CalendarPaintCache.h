#pragma once
// What one calendar control keeps from paint to paint so that repaints stay
// fast: the stamped fills of event boxes, text widths, the pictures of the
// week view's box texts, and which display list the week grid built last.
// Every control has its own, keyed by value and bounded by its own budget,
// so that two calendars on screen never hand each other a picture or evict
// each other's entries.
#include "calendar/model/CalendarEvent.h"
#include "calendar/views/week/WeekTextCache.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class CalendarPaintCache {
public:
    enum class FillKind { RoundedGradient, RowGradient, ColumnGradient, Texture };
    // Everything that decides the pixels of one fill.
    struct FillKey {
        FillKind fill;
        orv::Color c1, c2, c3;
        int w, h;
        int64_t form;     // what else decides the pixels
        int64_t picture;  // the tile's serial number (QImage::cacheKey), never its address
        bool operator<(const FillKey& o) const;
    };

    // The fill of key.w by key.h, painted by `paint` the first time.
    const orv::Picture& FillPicture(const FillKey& key, const std::function<void(orv::Graphics&)>& paint);
    // StringWidth in g's font, remembered: event texts come back at every paint.
    double TextWidth(const orv::Graphics& g, const QString& text);
    weekview::TextPictureCache& WeekTexts() { return weekTexts_; }

    // The week grid rebuilds the display list at the start of a paint; the
    // event pass of the same paint takes that list instead of sorting again.
    void MarkDisplayList(const std::vector<CalendarEventPtr>& list);
    bool TakeDisplayList(const std::vector<CalendarEventPtr>& list);

private:
    static constexpr int64_t kFillBudget = 2'000'000;  // pixels, about 8 MB
    static constexpr qsizetype kWidthBudget = 50'000;  // texts

    std::map<FillKey, orv::Picture> fills_;
    int64_t fillPixels_ = 0;
    QHash<QString, double> widths_;
    weekview::TextPictureCache weekTexts_;
    struct DisplayListMark {
        const CalendarEventPtr* data = nullptr;
        size_t size = 0;
    } fresh_;
};
