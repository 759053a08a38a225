/*
 * Keeps painted fills and measured text widths between paints, and passes a note from the code
 * that builds the display list to the code that draws from it. Both caches are emptied whole when
 * they outgrow their budget, instead of dropping single entries.
 */
#include "calendar/control/CalendarPaintCache.h"

#include "calendar/views/month/MonthText.h"

#include <tuple>

bool CalendarPaintCache::FillKey::operator<(const FillKey& o) const {
    // A field left out here would let two different fills share one picture.
    return std::tie(fill, c1, c2, c3, w, h, form, picture) <
           std::tie(o.fill, o.c1, o.c2, o.c3, o.w, o.h, o.form, o.picture);
}

const orv::Picture& CalendarPaintCache::FillPicture(const FillKey& key,
                                                    const std::function<void(orv::Graphics&)>& paint) {
    if (auto it = fills_.find(key); it != fills_.end()) return it->second;
    const int64_t size = int64_t(key.w) * key.h;
    if (fillPixels_ + size > kFillBudget) {
        // Clearing destroys the stored pictures, so a reference returned earlier must not be kept
        // across another call.
        fills_.clear();
        fillPixels_ = 0;
    }
    fillPixels_ += size;
    return fills_.emplace(key, monthtext::Painted(key.w, key.h, paint)).first->second;
}

double CalendarPaintCache::TextWidth(const orv::Graphics& g, const QString& text) {
    const QString key = text + QChar(0x1F) + g.TextFont + QChar(0x1F) + QString::number(g.TextSize) +
                        (g.Bold ? "b" : "") + (g.Italic ? "i" : "");
    auto it = widths_.constFind(key);
    if (it != widths_.constEnd()) return *it;
    if (widths_.size() > kWidthBudget) widths_.clear();
    return *widths_.insert(key, g.StringWidth(text));
}

void CalendarPaintCache::MarkDisplayList(const std::vector<CalendarEventPtr>& list) {
    fresh_ = {list.data(), list.size()};
}

bool CalendarPaintCache::TakeDisplayList(const std::vector<CalendarEventPtr>& list) {
    const bool same = fresh_.data == list.data() && fresh_.size == list.size();
    // The mark is good for one question, whatever the answer.
    fresh_ = {};
    return same;
}
