/*
 * Declares three plain records that hold the calendar's look and its popup state, and that convert
 * themselves to packed byte images and back. StringValue makes the image and SetStringValue takes
 * one in, each in the byte order its caller names, so both calls must use the same flag. Size is
 * the length of that packed image; sizeof may differ, since padding and QString members count only
 * in memory. Equality compares the members, not the images.
 */
#pragma once
// The calendar's value records: its 31 colours, its style fields and the
// state of the month view's day popup, each with a fixed byte image in the
// machine's (little-endian) order or in big-endian order.
#include "platform/Color.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The declaration order fixes each colour's index, counted from 0: TodayColor is 7 and AccentColor
// 27. The rows of the look tables rely on it, so a colour moved or inserted here shifts the
// meaning of every later entry.
struct CalendarColors {
    using Color = orv::Color;
    Color BorderColor = 0, LineColor = 0, TitleColor = 0, DayNameColor = 0, DayNumberColor = 0, OtherMonthDayColor = 0,
          DayBandColor = 0, TodayColor = 0, NewEventColor = 0, SelectionColor = 0, HeaderBackColor = 0,
          WeekendBackColor = 0, DayBackColor = 0, YearBackColor = 0, WeekNumberColor = 0, WeekNumberBackColor = 0,
          TimeBackColor = 0, TimeColor = 0, OtherMonthBackColor = 0, PickerBackColor = 0, PickerSelectionColor = 0,
          PickerHoverColor = 0, PickerArrowColor = 0, PickerOtherMonthDayColor = 0, PickerDayColor = 0,
          LineHighlightColor = 0, PickerTodayTextColor = 0, AccentColor = 0, HighlightTextColor = 0,
          GradientEndColor = 0, PickerGradientEndColor = 0;

    static constexpr int Count = 31;
    // 31 colours of 4 bytes each: 31 * 4 = 124.
    static constexpr int Size = 124;
    // Entry i in the order above.
    Color& operator[](int i);
    // Returns a copy, so a const record cannot be changed through it.
    Color operator[](int i) const;

    QByteArray StringValue(bool littleEndian) const;
    // False, and nothing changed, for an image of another size.
    bool SetStringValue(const QByteArray& bytes, bool littleEndian);
    bool operator==(const CalendarColors&) const = default;
};

struct CalendarStyles {
    using Color = orv::Color;
    bool SpareFlag0 = false;
    uint8_t EBodyShift = 0;
    uint8_t SpareByte2 = 0;
    bool MOtherMonthFill = false;
    uint8_t MDayNameAlign = 0;
    uint8_t MDayNumberAlign = 0;
    bool MDayBand = false;
    bool SpareFlag7 = false;
    bool MDayEventBold = false;
    // The number in a spare field's name is its byte offset with the fields packed in this order:
    // nine one-byte fields come before this one, so it starts at 9.
    Color SpareColor9 = 0;
    Color MEventAlpha = 0;
    bool MUseEventAlpha = false;
    uint8_t MTimedEventStyle = 0;
    uint8_t MEventHeight = 0;
    uint8_t MEventTextSize = 0;
    bool MFirstDayMonthName = false;
    bool MFirstDayBold = false;
    bool MHighlightSelectedText = false;
    bool MTimeBold = false;
    uint8_t MEventInset = 0;
    uint8_t MDayNumberPadding = 0;
    uint8_t MDayNumberTop = 0;
    bool MEventTitleBold = false;
    uint8_t TextPadding = 0;
    bool PDayNameBold = false;
    uint8_t PDayNameAlign = 0;
    bool PDayNumberBold = false;
    uint8_t PDayNumberAlign = 0;
    uint8_t YPickerTextSize = 0;
    uint8_t SpareByte35 = 0;
    uint8_t PGridLines = 0;
    bool WEventColorText = false;
    uint8_t EShift1 = 0;
    uint8_t EShift2 = 0;
    bool EVerticalGradient = false;
    bool WTitleBold = false;
    uint8_t WTitleTextSize = 0;
    Color WEventAlpha = 0;
    uint8_t EFillMode = 0;
    uint8_t WDayEventHeight = 0;
    uint8_t WHalfHourShift = 0;
    uint8_t WHalfHourStyle = 0;
    uint8_t EHeaderMix = 0;
    uint8_t EHeaderHeight = 0;
    bool WHeaderBold = false;
    QString WHeaderTextFormat;  // 30 bytes in the image
    uint8_t WHeaderTextSize = 0;
    Color EBackColor = 0;
    uint8_t WHourLineLeft = 0;
    bool ERounded = false;
    Color DayEventTextColor = 0;
    uint8_t WTimeAlign = 0;
    QString WTimeFormat;  // 12 bytes in the image
    // Signed, unlike the byte fields around it, so it can hold -128 to 127.
    int8_t WTimeOffset = 0;
    bool WTodayHeader = false;
    uint8_t YWeekLines = 0;
    uint8_t YDayLines = 0;
    uint8_t YTitleTextSize = 0;
    uint8_t YDayTextSize = 0;
    uint8_t MTitleTextSize = 0;
    uint8_t MDayNameTextSize = 0;
    uint8_t WTimeTextSize = 0;
    bool GradientBack = false;

    // 56 one-byte fields, 5 colours of 4 bytes and the two texts: 56 + 20 + 30 + 12 = 118, without
    // padding. A new field changes this sum.
    static constexpr int Size = 118;
    static constexpr int HeaderTextBytes = 30;
    static constexpr int TimeTextBytes = 12;

    QByteArray StringValue(bool littleEndian) const;
    bool SetStringValue(const QByteArray& bytes, bool littleEndian);
    bool operator==(const CalendarStyles&) const = default;
};

struct CalendarMonthPopup {
    bool Visible = false;
    QString SQLDate;  // 10 bytes in the image
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Width = 0;
    int64_t Height = 0;
    int64_t Offset = 0;

    // One byte for the flag, 10 for the date text and five 8-byte numbers: 1 + 10 + 40 = 51.
    static constexpr int Size = 51;

    QByteArray StringValue(bool littleEndian) const;
    bool SetStringValue(const QByteArray& bytes, bool littleEndian);
    bool operator==(const CalendarMonthPopup&) const = default;
};
