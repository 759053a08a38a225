#pragma once
// The pieces the printed lists are made of: each item from its box and look
// in one call, with what every text of the lists shares (black, no
// background, no italic or underline, no line spacing, the default text unit).
#include "platform/Color.h"
#include "platform/report/ReportItems.h"

#include <QString>
#include <memory>

namespace listitems {

// Millimetres from the top-left corner of the item's section.
struct Box {
    double left, top, width, height;
};

struct Look {
    const char* font = "Helvetica";
    double size = 12;
    bool bold = false;
    orv::ReportAlign align = orv::ReportAlign::Left;
    orv::ReportVAlign valign = orv::ReportVAlign::Middle;
    bool multiline = false;
    bool wordWrap = false;
};
inline constexpr Look kPlain{};
inline constexpr Look kBold{.bold = true};
inline constexpr Look kPlainTop{.valign = orv::ReportVAlign::Top};
inline constexpr Look kBoldTop{.bold = true, .valign = orv::ReportVAlign::Top};
inline constexpr Look kBoldCentred{.bold = true, .align = orv::ReportAlign::Center};

// A rectangle with a black border 1 wide, filled with `fill`.
std::shared_ptr<orv::ReportRectangleShape> Rectangle(const char* name, Box box, orv::Color fill);
// A label showing the first line of `text`.
std::shared_ptr<orv::ReportLabel> Label(const char* name, Box box, const QString& text, Look look = kPlain);
// A field showing its column's value as it comes.
std::shared_ptr<orv::ReportField> Field(const char* name, Box box, const char* column, Look look = kPlain);
// The day the run started, year-month-day.
std::shared_ptr<orv::ReportDateLabel> RunDate(const char* name, Box box, Look look = kPlain);
// The page's number alone.
std::shared_ptr<orv::ReportPageNumberLabel> PageNumber(const char* name, Box box, Look look = kBoldCentred);
// The picture of the column's image bytes, stretched over the whole box.
std::shared_ptr<orv::ReportPicture> StretchedPicture(const char* name, Box box, const char* column);

// The text before its first line end (CR, LF or both); the whole text when
// it has none.
QString FirstLine(const QString& text);
// A list's localized text under "<class>.<constant>". Only the English texts
// and the current language's table are built in: a language code other than
// the current language's (empty) gives the English text.
QString ListText(const char* key, const char* english, const QString& language);

}  // namespace listitems
