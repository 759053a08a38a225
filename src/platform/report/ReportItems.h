#pragma once
// The items a report section holds. Every item is plain data with the
// properties a layout sets; when the report runs, each item fills itself from
// the row and page at hand and puts what it shows on the page as display
// entries (ReportPage.h). Positions and sizes are in the report's unit from
// the section's top-left corner.
#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/Events.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace orv {

class RecordSet;
struct ReportPage;

enum class ReportAlign { Left, Center, Right };
enum class ReportVAlign { Top, Middle, Bottom };
// Text sizes: the default unit is the point.
enum class FontUnit { Default, Point };
enum class ReportDateStyle { ShortDate, SQLDate };

// What an item is filled for: the row (null when there is none, as on the one
// page of an empty record set), the page number and the run's start.
struct ReportContext {
    RecordSet* row = nullptr;
    int64_t page = 1;
    Date runStart;
};

// Where an item lands: its box on the page and the device units of a point.
struct ReportPlacement {
    QRectF box;
    double deviceUnitsPerPoint = 1;
    double sectionBottom = 0;  // where the item's section ends on the page
};

class ReportItem {
public:
    explicit ReportItem(QString name) : Name(std::move(name)) {}
    virtual ~ReportItem();

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    // The record-set column the item reads; empty when it reads none.
    virtual QString BoundColumn() const { return {}; }
    // Takes the row's value and raises the item's events.
    virtual void Fill(const ReportContext&) {}
    // Puts what the item shows on the page.
    virtual void Emit(const ReportContext& context, const ReportPlacement& at, ReportPage& page) const = 0;
};

class ReportRectangleShape : public ReportItem {
public:
    using ReportItem::ReportItem;
    Color FillColor = 0xFFFFFF;
    double BorderWidth = 1;  // points; 0 draws no border
    Color BorderColor = 0x000000;

    void Emit(const ReportContext& context, const ReportPlacement& at, ReportPage& page) const override;
};

// What every text item shares. A text shows the whole lines and whole
// words that its box holds (ReportPainter); only a word-wrapped text
// runs on below its box, to its section's end.
class ReportTextItem : public ReportItem {
public:
    using ReportItem::ReportItem;
    QString Text;
    QString TextFont;     // empty or "System": the default family
    double TextSize = 0;  // in TextUnit; 0 is 12 points
    FontUnit TextUnit = FontUnit::Default;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Color TextColor = 0x000000;
    bool HasBackColor = false;
    Color BackColor = 0xFFFFFF;
    ReportAlign HorizontalAlignment = ReportAlign::Left;
    ReportVAlign VerticalAlignment = ReportVAlign::Top;
    double LineSpacing = 0;  // points added between lines
    bool Multiline = false;  // line ends start new lines; otherwise one line
    bool WordWrap = false;   // lines also break at the box's width

    void Emit(const ReportContext& context, const ReportPlacement& at, ReportPage& page) const override;

protected:
    // The text shown on the given page.
    virtual QString Shown(const ReportContext&) const { return Text; }
};

class ReportLabel : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;
};

// A field shows its column's value of the row. For every row the value is
// put in Text first, then BeforePrinting is raised, and the field is drawn as
// the handler left it; what the handler changes stays until it changes it.
class ReportField : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;
    QString DataField;
    // Empty: the value as it comes. Otherwise a number pattern of "#", "0",
    // "," and "." for a numeric value ("#,##0.00"); other values as they come.
    QString OutputFormat;
    Event<void(ReportField&)> BeforePrinting;

    QString BoundColumn() const override { return DataField; }
    void Fill(const ReportContext& context) override;
};

// The date the run started; its own text, when it has one, instead.
class ReportDateLabel : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;
    ReportDateStyle DateStyle = ReportDateStyle::ShortDate;

protected:
    QString Shown(const ReportContext& context) const override;
};

// The page's number, bare, in place of the placeholder in its text.
class ReportPageNumberLabel : public ReportTextItem {
public:
    static inline const QString Placeholder = QStringLiteral("<page>");
    explicit ReportPageNumberLabel(QString name) : ReportTextItem(std::move(name)) { Text = Placeholder; }

protected:
    QString Shown(const ReportContext& context) const override;
};

// A picture from the encoded image bytes of its column, or its own picture
// when it reads no column. Stretched, it fills the whole box; otherwise it
// stands at the box's corner a point per pixel, clipped to the box. Empty or
// undecodable bytes draw nothing.
class ReportPicture : public ReportItem {
public:
    using ReportItem::ReportItem;
    QString DataField;
    bool Stretch = false;
    QImage Image;

    QString BoundColumn() const override { return DataField; }
    void Fill(const ReportContext& context) override;
    void Emit(const ReportContext& context, const ReportPlacement& at, ReportPage& page) const override;

private:
    QByteArray bytes_;  // the row's value
};

}  // namespace orv
