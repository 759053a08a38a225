/*
 * Checks that the colour, style and popup records turn into byte strings of fixed length and back.
 * The flag given to StringValue and SetStringValue selects little-endian order when true. Numbers
 * are reversed byte by byte for the other order, while texts and single bytes stay as they are.
 * The tests compare bytes at fixed positions as well as round trips, since a field misplaced in
 * both directions would survive a round trip.
 */
#include "calendar/control/CalendarRecords.h"

#include <gtest/gtest.h>

namespace {

// Puts four bytes together in either order. The cast to uchar matters: a byte of 0x80 or more
// could otherwise be sign-extended and fill the higher bits with ones.
uint32_t word(const QByteArray& b, int at, bool little) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uchar(b[at + i])) << (8 * (little ? i : 3 - i));
    return v;
}

}  // namespace

TEST(CalendarRecords, ImagesHaveTheirFixedSizes) {
    // 124 bytes are 31 colours of 4. The popup's 51 are one flag, 10 characters of date and five
    // integers of 8 bytes.
    EXPECT_EQ(CalendarColors().StringValue(true).size(), 124);
    EXPECT_EQ(CalendarStyles().StringValue(true).size(), 118);
    EXPECT_EQ(CalendarMonthPopup().StringValue(false).size(), 51);
}

TEST(CalendarRecords, ColoursAreReversedInBigEndianAndComeBack) {
    CalendarColors c;
    // Every entry gets its own value and its four bytes differ, so swapped entries or a wrong byte
    // order cannot go unnoticed.
    for (int i = 0; i < CalendarColors::Count; ++i) c[i] = 0x01020300u + uint32_t(i);
    c.PickerGradientEndColor = 0x80336699;
    const QByteArray little = c.StringValue(true), big = c.StringValue(false);
    EXPECT_EQ(word(little, 0, true), 0x01020300u);       // BorderColor at byte 0
    EXPECT_EQ(word(little, 4 * 27, true), 0x0102031Bu);  // AccentColor is entry 27
    EXPECT_EQ(uchar(big[120]), 0x80);                    // the last entry, high byte first
    for (int i = 0; i < 124; i += 4)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(big[i + k], little[i + 3 - k]);
    CalendarColors back;
    ASSERT_TRUE(back.SetStringValue(big, false));
    EXPECT_EQ(back, c);
    ASSERT_TRUE(back.SetStringValue(little, true));
    EXPECT_EQ(back, c);
}

TEST(CalendarRecords, StyleFieldsSitAtTheirBytes) {
    CalendarStyles s;
    s.SpareFlag0 = true;
    s.MEventAlpha = 0x00AABBCC;
    s.WEventAlpha = 0x11223344;
    s.WHeaderTextFormat = "%Start (%Length)";
    s.EBackColor = 0x55667788;
    s.DayEventTextColor = 0x1D1D1D;
    s.WTimeFormat = "HH (A)";
    s.WTimeOffset = -3;
    s.GradientBack = true;
    s.WTimeTextSize = 7;
    const QByteArray b = s.StringValue(true);
    EXPECT_EQ(b[0], 1);
    // Offsets such as 13 and 43 are not multiples of four: the fields follow each other without
    // padding.
    EXPECT_EQ(word(b, 13, true), 0x00AABBCCu);
    EXPECT_EQ(word(b, 43, true), 0x11223344u);
    // The text takes 16 bytes of a 30 byte field and zeros fill the other 14, up to byte 83.
    EXPECT_EQ(b.mid(54, 16), QByteArray("%Start (%Length)"));
    EXPECT_EQ(b.mid(70, 14), QByteArray(14, '\0'));
    EXPECT_EQ(word(b, 85, true), 0x55667788u);
    EXPECT_EQ(word(b, 91, true), 0x1D1D1Du);
    EXPECT_EQ(b.mid(96, 6), QByteArray("HH (A)"));
    // The offset is a single signed byte, so -3 must be read back through a signed type.
    EXPECT_EQ(qint8(b[108]), -3);
    EXPECT_EQ(b[116], 7);
    EXPECT_EQ(b[117], 1);

    const QByteArray big = s.StringValue(false);
    EXPECT_EQ(word(big, 43, false), 0x11223344u);
    EXPECT_EQ(big.mid(54, 30), b.mid(54, 30));  // texts are not reversed
    CalendarStyles back;
    ASSERT_TRUE(back.SetStringValue(big, false));
    EXPECT_EQ(back, s);
}

TEST(CalendarRecords, PopupIntegersReverseAndTextStays) {
    CalendarMonthPopup p;
    p.Visible = true;
    p.SQLDate = "2026-03-05";
    p.Left = 10;
    p.Top = -2;
    p.Width = 300;
    // A value beyond 32 bits shows that all eight bytes are stored.
    p.Height = 1LL << 40;
    const QByteArray little = p.StringValue(true), big = p.StringValue(false);
    // The flag and the date fill the first 11 bytes and are the same in both orders.
    EXPECT_EQ(big.left(11), little.left(11));
    EXPECT_EQ(big.mid(1, 10), QByteArray("2026-03-05"));
    for (int f = 11; f < 51; f += 8)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(big[f + k], little[f + 7 - k]);
    CalendarMonthPopup back;
    ASSERT_TRUE(back.SetStringValue(big, false));
    EXPECT_EQ(back, p);
}

TEST(CalendarRecords, WrongSizeOrLongTextsAreHandled) {
    CalendarStyles s;
    s.TextPadding = 9;
    // One byte too few is refused before any field is written; the filler bytes of 1 would
    // otherwise replace the padding of 9.
    EXPECT_FALSE(s.SetStringValue(QByteArray(117, '\1'), true));
    EXPECT_FALSE(s.SetStringValue(QByteArray(), true));
    EXPECT_EQ(s.TextPadding, 9);  // unchanged

    // A text longer than its field is cut, on a character boundary.
    s.WTimeFormat = QString::fromUtf8("HH:MM \u00e9\u00e9\u00e9\u00e9");  // 6 + 8 bytes
    const QByteArray b = s.StringValue(true);
    CalendarStyles back;
    ASSERT_TRUE(back.SetStringValue(b, true));
    // The field holds 12 bytes, 96 to 107: six for "HH:MM " and two for each accented letter, so
    // three of the four letters fit.
    EXPECT_EQ(back.WTimeFormat, QString::fromUtf8("HH:MM \u00e9\u00e9\u00e9"));
    EXPECT_EQ(b.size(), 118);
}
