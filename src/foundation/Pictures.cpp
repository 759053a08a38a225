/*
 * Defines one accessor for each entry of the picture list, with a static cache that loads the file
 * from the bundle on the first call and gives the same pointer afterwards.
 */
#include "foundation/Pictures.h"

#include "platform/Files.h"

#include <QImage>
#include <memory>

namespace Pictures {

QString ResourceName(const char* accessor, bool png) { return QString::fromLatin1(accessor) + (png ? ".png" : ""); }

QString ResourceFile(const QString& resourceName) {
    // "ICO_DB" has no dot and becomes "ICO_DB.png"; "ICO_ATT_FIN.png" stays as it is.
    const QString file = resourceName.contains('.') ? resourceName : resourceName + ".png";
    return orv::BundleFolder() + "/Pictures/" + file;
}

namespace {
// Loads once; a failed load leaves the cache empty so that the next call tries again.
const orv::Picture* cached(std::unique_ptr<orv::Picture>& cache, const char* name, bool png) {
    if (!cache) {
        QImage img(ResourceFile(ResourceName(name, png)));
        if (!img.isNull()) cache = std::make_unique<orv::Picture>(img);
    }
    // The cache keeps ownership, so callers must not delete the picture.
    return cache.get();
}
}  // namespace

}  // namespace Pictures

#define ORVALEN_DEFINE_PICTURE(name, png)           \
    const orv::Picture* name() {                    \
        static std::unique_ptr<orv::Picture> cache; \
        return Pictures::cached(cache, #name, png); \
    }
ORVALEN_PICTURES(ORVALEN_DEFINE_PICTURE)
#undef ORVALEN_DEFINE_PICTURE
