/*
 * Checks how a picture's name leads to a PNG file in the bundle, and how the accessors load it and
 * keep it. The bundle folder is one setting for the whole process, so the tests that change it
 * reset it at their end.
 */
#include "foundation/Pictures.h"

#include "platform/Files.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Pictures, ResourceNames) {
    EXPECT_EQ(Pictures::ResourceName("ICO_ATT_FIN", true), "ICO_ATT_FIN.png");
    EXPECT_EQ(Pictures::ResourceName("ICO_DB", false), "ICO_DB");
    EXPECT_TRUE(Pictures::ResourceFile("ICO_DB").endsWith("/Pictures/ICO_DB.png"));
    EXPECT_TRUE(Pictures::ResourceFile("ICO_ATT_FIN.png").endsWith("/Pictures/ICO_ATT_FIN.png"));
}

TEST(Pictures, LoadedOnceAndRetriedWhileMissing) {
    QTemporaryDir bundle;
    orv::SetBundleFolder(bundle.path());
    // Needs a picture this process has not loaded yet: once found it stays cached, whatever
    // becomes of its file. A miss is not cached.
    EXPECT_EQ(ICO_SPEAKER_STOP(), nullptr);
    EXPECT_EQ(ICO_SPEAKER_STOP(), nullptr) << "still missing";
    QDir().mkpath(bundle.filePath("Pictures"));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(bundle.filePath("Pictures/ICO_SPEAKER_STOP.png")));
    const orv::Picture* first = ICO_SPEAKER_STOP();
    ASSERT_NE(first, nullptr) << "the next call fills the cache";
    QFile::remove(bundle.filePath("Pictures/ICO_SPEAKER_STOP.png"));
    EXPECT_EQ(ICO_SPEAKER_STOP(), first) << "the same picture from then on";
    orv::SetBundleFolder({});
}

// Every accessor finds its picture in the built bundle.
TEST(Pictures, TheBundleCarriesAllOfThem) {
    orv::SetBundleFolder(ORVALEN_BUNDLE_DIR);
// Expanded once for each entry of the list. A null picture does not stop the test, hence the check
// before its width is read.
#define CHECK_PICTURE(name, png)                       \
    {                                                  \
        const orv::Picture* p = name();                \
        EXPECT_NE(p, nullptr) << #name;                \
        if (p) {                                       \
            EXPECT_GT(p->image().width(), 0) << #name; \
        }                                              \
    }
    ORVALEN_PICTURES(CHECK_PICTURE)
#undef CHECK_PICTURE
    orv::SetBundleFolder({});
}

}  // namespace
