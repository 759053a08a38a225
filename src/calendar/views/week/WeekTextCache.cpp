/*
 * Keeps rendered texts in two generations, so that those still in use survive when old ones are
 * dropped. Find moves a hit from the older generation into the newer through Insert, which may
 * itself swap the generations; a returned pointer or reference should therefore be used before the
 * next call to either.
 */
#include "calendar/views/week/WeekTextCache.h"

#include <QImage>

#include <algorithm>

namespace weekview {

const orv::Picture* TextPictureCache::Find(const QString& key) {
    if (auto it = current_.find(key); it != current_.end()) return &it.value();
    if (auto it = previous_.find(key); it != previous_.end()) {
        // Taken out before Insert runs, because Insert may replace previous_ and destroy the
        // entry.
        orv::Picture kept = std::move(it.value());
        previous_.erase(it);
        return &Insert(key, std::move(kept));
    }
    return nullptr;
}

const orv::Picture& TextPictureCache::Insert(const QString& key, orv::Picture picture) {
    if (current_.size() >= kGeneration) {
        previous_ = std::move(current_);
        current_.clear();
    }
    return current_.insert(key, std::move(picture)).value();
}

orv::Picture CroppedToDrawn(const QImage& image) {
    int right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            right = std::max(right, x);
            bottom = y;
        }
    }
    // Left and top are not trimmed, so the text keeps its place when the picture is drawn at the
    // box's corner.
    if (right < 0) return orv::Picture();
    return orv::Picture(image.copy(0, 0, right + 1, bottom + 1));
}

}  // namespace weekview
