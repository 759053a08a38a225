#pragma once
// A laid-out page as a display list: what to draw, in drawing order, in the
// device units of the run. A page is drawn from it when it is asked for, onto
// a picture or a printer, so a long report never holds its pages as pictures.
#include "platform/Color.h"
#include "platform/report/ReportItems.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orv {

class ReportFonts;

struct ReportTextStyle {
    QString family;  // empty: the default family
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = 0;
    ReportAlign align = ReportAlign::Left;
    ReportVAlign valign = ReportVAlign::Top;
    double lineSpacing = 0;  // device units
    bool multiline = false;
    bool wordWrap = false;
};

struct ReportPageEntry {
    enum class Kind : uint8_t { Box, Text, Picture };
    Kind kind = Kind::Box;
    QRectF box;
    // Box: filled when `filled`; a border of `borderWidth` inside the box.
    bool filled = false;
    Color fill = 0xFFFFFF;
    Color border = 0;
    double borderWidth = 0;
    // Text.
    QString text;
    ReportTextStyle style;
    // Where the item's section ends: a word-wrapped text may run on below its
    // box as far as this, and no line of a text passes it; 0: its box's end.
    double roomBottom = 0;
    // Picture: encoded bytes, or a picture of its own when there are none.
    QByteArray encoded;
    QImage image;
    bool stretch = false;
    double pixelSize = 1;  // device units per pixel when not stretched
    // The item that put the entry here (for tests and hit lookups).
    QString item;
};

struct ReportPage {
    std::vector<ReportPageEntry> entries;
};

// A line of a text entry as its page shows it: what it covers and where its
// baseline runs, in the units of the display list, and the characters drawn.
struct ReportShownLine {
    QRectF box;
    double baseline = 0;
    QString text;
};

struct LaidText;
struct TextPlan;

// Draws pages onto a painter whose device has `scale` device units per unit
// of the display list, from the painter's origin, in the given fonts. It
// keeps the fonts and the laid-out texts it has met, so the texts that come
// back page after page (headings, dates, places) are laid out once per
// printing.
//
// A text shows only whole lines and whole words, so that nothing is drawn
// cut by its box or by the border beside it, and the PDF's text holds
// exactly what the page shows: a line shows when its top and its baseline
// lie in the box (its descenders may pass below, never past its section).
// A text none of whose lines fits so (the face that stands in for the
// program's is taller) still shows its first line, from its box's top, cut
// where its section ends: no text is left out.
// A one-line text a little wider than its box is drawn narrower, down to
// three quarters, to show whole; so is a wrapped one whose room does not
// hold its lines, where that wraps it into lines the room holds.
// A line wider than its box keeps its beginning, from the box's edge where
// its script starts, and shows the words and numbers that lie wholly inside
// it; one whose first word alone is too wide, the characters of it that do.
class ReportPainter {
public:
    ReportPainter(QPainter& painter, double scale, const ReportFonts& fonts);
    ~ReportPainter();
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    void Paint(const ReportPage& page);
    // The lines of a text entry that Paint draws; none for another entry.
    std::vector<ReportShownLine> ShownLines(const ReportPageEntry& e);

private:
    struct Caches;
    // The entry's text laid out in its box, a wrapped one in lines
    // `wrapWidth` wide, kept for the texts that return.
    LaidText& laidText(const ReportPageEntry& e, const QRectF& box, double wrapWidth);
    // Which lines and characters of the text show where; null when its box is empty.
    std::optional<TextPlan> planOf(const ReportPageEntry& e);
    void paintBox(const ReportPageEntry& e);
    void paintText(const ReportPageEntry& e);
    void paintPicture(const ReportPageEntry& e);

    QPainter& painter_;
    double scale_;
    const ReportFonts& fonts_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace orv
