#pragma once
// Pictures of the texts drawn in timed boxes, by everything that decides
// their pixels, so that repainting an unchanged box copies pixels instead of
// laying its text out again. Two generations bound it: when the newer one
// is full, the older one is dropped. Each control owns one (CalendarPaintCache).
#include "platform/Picture.h"

#include <QHash>
#include <QString>

namespace weekview {

class TextPictureCache {
public:
    // The picture kept for the key, or null.
    const orv::Picture* Find(const QString& key);
    const orv::Picture& Insert(const QString& key, orv::Picture picture);

private:
    static constexpr qsizetype kGeneration = 1024;
    QHash<QString, orv::Picture> current_, previous_;
};

// The picture cut to the smallest box from its top-left corner that holds
// every pixel drawn; empty when nothing was drawn.
orv::Picture CroppedToDrawn(const QImage& image);

}  // namespace weekview
