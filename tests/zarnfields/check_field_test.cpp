/*
 * Checks a check field and a plain data field: which integers count as checked, how the marker
 * strip and the check box share the width, and what a click has already updated when its callback
 * runs.
 */
#include "zarnfields/ZarnDataField.h"
#include "zarnfields/ZarnEditCheck.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ZarnEditCheck, ValuesAndTheirIntegerForm) {
    ZarnEditCheck f;
    struct Case {
        int64_t written, read;
    } cases[] = {{1, 1}, {2, 0}, {-1, 0}, {0, 0}, {1, 1}};
    // One field takes the rows in turn. A written 1 reads back as 1, while 2 and -1 read back as
    // 0.
    for (const auto& c : cases) {
        f.SetIntegerValue(c.written);
        EXPECT_EQ(f.IntegerValue(), c.read) << c.written;
        EXPECT_EQ(f.BooleanValue(), c.read == 1);
    }
    EXPECT_EQ(f.Caption(), "...");
    EXPECT_EQ(f.TextUnit(), FontUnits::Point);
}

TEST(ZarnEditCheck, StripAndClick) {
    ZarnEditCheck f;
    f.Required = true;
    f.Event_Open();
    // Set after the opening, so the strip stays 3 wide and the box gets 130 - 3 = 127.
    f.RequiredWidth = 6;
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(StripColor(f.MarkerStrip()), 0xFB0106u);
    EXPECT_EQ(f.Chk->geometry(), QRect(3, 0, 127, 22));
    f.resize(200, 22);
    f.Required = false;
    f.grab();
    EXPECT_EQ(f.Chk->geometry(), QRect(0, 0, 200, 22));

    f.show();
    bool sawToSave = false;
    // Copies the flag during the callback, so setting ToSave afterwards would fail the test.
    f.CheckAction = [&] { sawToSave = f.ToSave; };
    QTest::mouseClick(f.Chk, Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_TRUE(f.BooleanValue());
    EXPECT_TRUE(sawToSave);
}

TEST(ZarnDataField, ValueAsTheNavigatorWritesIt) {
    ZarnDataField d;
    EXPECT_EQ(d.FieldName, "");
    EXPECT_FALSE(d.FieldValue.isValid());
    d.FieldName = "AN03_IDUTENTE";
    d.FieldValue = qint64(7);
    EXPECT_EQ(d.FieldValue.toString(), "7");
}

}  // namespace
