/*
 * Turns the calendar's records into byte images of fixed layout and back. One field list serves
 * both directions: it is walked with a Writer that appends bytes or a Reader that consumes them,
 * so the two cannot drift apart. An image holds no names or tags; position alone tells what a byte
 * means, so changing the order, type or width of a field makes existing images read differently or
 * be refused. Reading fills a copy first and replaces the record at the end.
 */
#include "calendar/control/CalendarRecords.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace {

// Writes fields one after the other, multi-byte ones in the chosen order.
struct Writer {
    bool littleEndian;
    QByteArray out;

    template <typename T>
    void number(T v) {
        using U = std::make_unsigned_t<T>;
        // The unsigned form keeps the bit pattern of negative values and makes the shifts below
        // well defined.
        U u = U(v);
        for (size_t i = 0; i < sizeof(T); ++i) {
            // Byte i is the i-th lowest in little-endian order and the i-th highest otherwise:
            // 0x01020304 is written as 04 03 02 01 or as 01 02 03 04.
            const size_t shift = littleEndian ? i : sizeof(T) - 1 - i;
            out.append(char((u >> (8 * shift)) & 0xFF));
        }
    }
    void operator()(const bool& v) { out.append(char(v ? 1 : 0)); }
    void operator()(const uint8_t& v) { out.append(char(v)); }
    void operator()(const int8_t& v) { out.append(char(v)); }
    void operator()(const uint32_t& v) { number(v); }
    void operator()(const int64_t& v) { number(v); }
    // Takes up exactly length bytes whatever the text, so the fields behind it keep their offsets.
    // The length counts UTF-8 bytes, not characters.
    void text(const QString& s, int length) {
        QByteArray bytes = s.toUtf8();
        if (bytes.size() > length) {
            // Cut at a character boundary so the text reads back whole.
            int cut = length;
            while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80) --cut;
            // With length 4, "abcé" has five bytes; the byte at 4 continues the é, so the cut
            // moves back to 3 and "abc" remains, followed by one zero byte.
            bytes.truncate(cut);
        }
        out.append(bytes);
        out.append(QByteArray(length - int(bytes.size()), '\0'));
    }
};

// Walks through the image with at as its position and does no bounds checks of its own; readImage
// compares the size beforehand. It refers to the caller's bytes without copying them, so they must
// outlive it.
struct Reader {
    bool littleEndian;
    const QByteArray& in;
    int at = 0;

    template <typename T>
    T number() {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            const size_t shift = littleEndian ? i : sizeof(T) - 1 - i;
            // The uchar step keeps a byte above 0x7F from being sign-extended over the higher
            // bytes of the result.
            u |= U(uchar(in[at + int(i)])) << (8 * shift);
        }
        at += int(sizeof(T));
        return T(u);
    }
    // These references bind to the exact type only, so a record field of another integer type
    // fails to compile instead of being read at the wrong width.
    void operator()(bool& v) { v = in[at++] != 0; }
    void operator()(uint8_t& v) { v = uint8_t(in[at++]); }
    void operator()(int8_t& v) { v = int8_t(in[at++]); }
    void operator()(uint32_t& v) { v = number<uint32_t>(); }
    void operator()(int64_t& v) { v = number<int64_t>(); }
    void text(QString& s, int length) {
        QByteArray bytes = in.mid(at, length);
        const int nul = bytes.indexOf('\0');
        // Zero bytes are padding. A text that fills its whole field has none and is taken in full.
        if (nul >= 0) bytes.truncate(nul);
        s = QString::fromUtf8(bytes);
        // Advances by the field's width, not by the length of the text found.
        at += length;
    }
};

// The fields of each record in image order, for both directions.
template <typename S, typename V>
void eachField(S& s, V& v) {
    // S is const when writing and plain when reading; removing the const lets both directions take
    // the same branch.
    if constexpr (std::is_same_v<std::remove_const_t<S>, CalendarColors>) {
        for (int i = 0; i < CalendarColors::Count; ++i) v(s[i]);
    } else if constexpr (std::is_same_v<std::remove_const_t<S>, CalendarStyles>) {
        // The comma operator evaluates from left to right, so the fields travel in the order
        // written here. The spare ones still take up their bytes: dropping one would shift all
        // fields behind it.
        v(s.SpareFlag0), v(s.EBodyShift), v(s.SpareByte2), v(s.MOtherMonthFill), v(s.MDayNameAlign);
        v(s.MDayNumberAlign), v(s.MDayBand), v(s.SpareFlag7), v(s.MDayEventBold), v(s.SpareColor9);
        v(s.MEventAlpha), v(s.MUseEventAlpha), v(s.MTimedEventStyle), v(s.MEventHeight), v(s.MEventTextSize);
        v(s.MFirstDayMonthName), v(s.MFirstDayBold), v(s.MHighlightSelectedText), v(s.MTimeBold);
        v(s.MEventInset), v(s.MDayNumberPadding), v(s.MDayNumberTop), v(s.MEventTitleBold), v(s.TextPadding);
        v(s.PDayNameBold), v(s.PDayNameAlign), v(s.PDayNumberBold), v(s.PDayNumberAlign), v(s.YPickerTextSize);
        v(s.SpareByte35), v(s.PGridLines), v(s.WEventColorText), v(s.EShift1), v(s.EShift2);
        v(s.EVerticalGradient), v(s.WTitleBold), v(s.WTitleTextSize), v(s.WEventAlpha), v(s.EFillMode);
        v(s.WDayEventHeight), v(s.WHalfHourShift), v(s.WHalfHourStyle), v(s.EHeaderMix), v(s.EHeaderHeight);
        v(s.WHeaderBold);
        v.text(s.WHeaderTextFormat, CalendarStyles::HeaderTextBytes);
        v(s.WHeaderTextSize), v(s.EBackColor), v(s.WHourLineLeft), v(s.ERounded), v(s.DayEventTextColor);
        v(s.WTimeAlign);
        v.text(s.WTimeFormat, CalendarStyles::TimeTextBytes);
        v(s.WTimeOffset), v(s.WTodayHeader), v(s.YWeekLines), v(s.YDayLines), v(s.YTitleTextSize);
        v(s.YDayTextSize), v(s.MTitleTextSize), v(s.MDayNameTextSize), v(s.WTimeTextSize), v(s.GradientBack);
    } else {
        // The remaining record, CalendarMonthPopup, lands here, as would any new type that is
        // given no branch of its own.
        v(s.Visible);
        v.text(s.SQLDate, 10);
        v(s.Left), v(s.Top), v(s.Width), v(s.Height), v(s.Offset);
    }
}

template <typename S>
QByteArray imageOf(const S& s, bool littleEndian) {
    Writer w{littleEndian, {}};
    eachField(s, w);
    return w.out;
}

template <typename S>
bool readImage(S& s, const QByteArray& bytes, bool littleEndian) {
    // Size must equal the sum of the field widths above, since this is the only guard against
    // reading past the end.
    if (bytes.size() != S::Size) return false;
    // Starting from the present values keeps members that the image does not carry.
    S copy = s;
    Reader r{littleEndian, bytes};
    eachField(copy, r);
    s = copy;
    return true;
}

using ColorMember = orv::Color CalendarColors::*;
// The position in this table is both the index for operator[] and the place in the image, so new
// colours belong at the end, with Count raised to match. Too many entries fail to compile, but too
// few leave null member pointers that show up only when used.
constexpr std::array<ColorMember, CalendarColors::Count> kColorEntries = {&CalendarColors::BorderColor,
                                                                          &CalendarColors::LineColor,
                                                                          &CalendarColors::TitleColor,
                                                                          &CalendarColors::DayNameColor,
                                                                          &CalendarColors::DayNumberColor,
                                                                          &CalendarColors::OtherMonthDayColor,
                                                                          &CalendarColors::DayBandColor,
                                                                          &CalendarColors::TodayColor,
                                                                          &CalendarColors::NewEventColor,
                                                                          &CalendarColors::SelectionColor,
                                                                          &CalendarColors::HeaderBackColor,
                                                                          &CalendarColors::WeekendBackColor,
                                                                          &CalendarColors::DayBackColor,
                                                                          &CalendarColors::YearBackColor,
                                                                          &CalendarColors::WeekNumberColor,
                                                                          &CalendarColors::WeekNumberBackColor,
                                                                          &CalendarColors::TimeBackColor,
                                                                          &CalendarColors::TimeColor,
                                                                          &CalendarColors::OtherMonthBackColor,
                                                                          &CalendarColors::PickerBackColor,
                                                                          &CalendarColors::PickerSelectionColor,
                                                                          &CalendarColors::PickerHoverColor,
                                                                          &CalendarColors::PickerArrowColor,
                                                                          &CalendarColors::PickerOtherMonthDayColor,
                                                                          &CalendarColors::PickerDayColor,
                                                                          &CalendarColors::LineHighlightColor,
                                                                          &CalendarColors::PickerTodayTextColor,
                                                                          &CalendarColors::AccentColor,
                                                                          &CalendarColors::HighlightTextColor,
                                                                          &CalendarColors::GradientEndColor,
                                                                          &CalendarColors::PickerGradientEndColor};

}  // namespace

// at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and is
// caught the same way.
orv::Color& CalendarColors::operator[](int i) { return this->*kColorEntries.at(size_t(i)); }
orv::Color CalendarColors::operator[](int i) const { return this->*kColorEntries.at(size_t(i)); }

// Both byte orders give images of equal length, so reading with the wrong flag is not noticed: the
// call returns true and multi-byte values come out reversed. Writer and reader have to agree on
// the flag.
QByteArray CalendarColors::StringValue(bool littleEndian) const { return imageOf(*this, littleEndian); }
bool CalendarColors::SetStringValue(const QByteArray& b, bool le) { return readImage(*this, b, le); }
QByteArray CalendarStyles::StringValue(bool littleEndian) const { return imageOf(*this, littleEndian); }
bool CalendarStyles::SetStringValue(const QByteArray& b, bool le) { return readImage(*this, b, le); }
QByteArray CalendarMonthPopup::StringValue(bool littleEndian) const { return imageOf(*this, littleEndian); }
bool CalendarMonthPopup::SetStringValue(const QByteArray& b, bool le) { return readImage(*this, b, le); }
