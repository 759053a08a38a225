/*
 * Builds the items of the printed lists, so that a layout gives only what differs from one item to
 * the next. The factories make their item through placed(), which sets name and box; those for
 * texts go through text(), which also writes the look and the fixed text settings. The factory
 * then adds what its kind needs, such as a column or a fill. Nothing here joins an item to a
 * section: the caller keeps the pointer and does that.
 */
#include "reports/layouts/ListItems.h"

#include "platform/Localized.h"

namespace listitems {

namespace {

template <typename T>
std::shared_ptr<T> placed(const char* name, Box box) {
    auto item = std::make_shared<T>(QString::fromUtf8(name));
    item->Left = box.left;
    item->Top = box.top;
    item->Width = box.width;
    item->Height = box.height;
    return item;
}

// Writes each text property outright, so the result does not rest on the defaults of T; a caller
// that wants another value, such as a background, sets it on the returned item.
template <typename T>
std::shared_ptr<T> text(const char* name, Box box, Look look) {
    auto item = placed<T>(name, box);
    item->TextFont = QString::fromUtf8(look.font);
    item->TextSize = look.size;
    item->TextUnit = orv::FontUnit::Default;
    item->Bold = look.bold;
    item->Italic = false;
    item->Underline = false;
    item->TextColor = 0x000000;
    item->HasBackColor = false;
    item->HorizontalAlignment = look.align;
    item->VerticalAlignment = look.valign;
    item->LineSpacing = 0;
    item->Multiline = look.multiline;
    item->WordWrap = look.wordWrap;
    return item;
}

}  // namespace

std::shared_ptr<orv::ReportRectangleShape> Rectangle(const char* name, Box box, orv::Color fill) {
    auto r = placed<orv::ReportRectangleShape>(name, box);
    r->FillColor = fill;
    r->BorderWidth = 1;
    r->BorderColor = 0x000000;
    return r;
}

std::shared_ptr<orv::ReportLabel> Label(const char* name, Box box, const QString& shown, Look look) {
    auto l = text<orv::ReportLabel>(name, box, look);
    l->Text = FirstLine(shown);
    return l;
}

std::shared_ptr<orv::ReportField> Field(const char* name, Box box, const char* column, Look look) {
    auto f = text<orv::ReportField>(name, box, look);
    f->DataField = QString::fromUtf8(column);
    f->OutputFormat.clear();
    return f;
}

std::shared_ptr<orv::ReportDateLabel> RunDate(const char* name, Box box, Look look) {
    auto d = text<orv::ReportDateLabel>(name, box, look);
    d->DateStyle = orv::ReportDateStyle::SQLDate;
    return d;
}

std::shared_ptr<orv::ReportPageNumberLabel> PageNumber(const char* name, Box box, Look look) {
    // Its text stays the engine's placeholder, which becomes the number.
    return text<orv::ReportPageNumberLabel>(name, box, look);
}

std::shared_ptr<orv::ReportPicture> StretchedPicture(const char* name, Box box, const char* column) {
    auto p = placed<orv::ReportPicture>(name, box);
    p->DataField = QString::fromUtf8(column);
    p->Stretch = true;
    p->Image = QImage();
    return p;
}

// The line end itself is dropped: "City\r\nTown" gives "City", and a text that starts with a line
// end gives an empty one.
QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return text.left(i);
    return text;
}

// The key counts only when the language is empty; with any code, even that of the current
// language, the English text comes back without a lookup.
QString ListText(const char* key, const char* english, const QString& language) {
    return language.isEmpty() ? orv::Tr(key, english) : QString::fromUtf8(english);
}

}  // namespace listitems
