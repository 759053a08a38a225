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
#include <vector>

class QPainter;
class QTextLine;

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
    double roomBottom = 0;  // how far a word-wrapped text may run on; 0: its box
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

struct LaidText;

// Draws pages onto a painter whose device has `scale` device units per unit
// of the display list, from the painter's origin, in the given fonts. It
// keeps the fonts and the laid-out texts it has met, so the texts that come
// back page after page (headings, dates, places) are laid out once per
// printing.
class ReportPainter {
public:
    ReportPainter(QPainter& painter, double scale, const ReportFonts& fonts);
    ~ReportPainter();
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    void Paint(const ReportPage& page);

private:
    struct Caches;
    // The entry's text laid out in its box, kept for the texts that return.
    const LaidText& laidText(const ReportPageEntry& e, const QRectF& box);
    void paintBox(const ReportPageEntry& e);
    void paintText(const ReportPageEntry& e);
    // The line from `at`, only as far as it lies between `left` and `right`.
    void drawShownPart(const QTextLine& line, QPointF at, double left, double right);
    void paintPicture(const ReportPageEntry& e);

    QPainter& painter_;
    double scale_;
    const ReportFonts& fonts_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace orv
