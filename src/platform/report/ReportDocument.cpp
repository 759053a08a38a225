/*
 * Turns stored page display lists into images or printer output, with all drawing left to
 * ReportPainter. Entries stay in the run's device units: Page and ShownLines draw them at scale 1
 * on an image set to the run's resolution, while Print scales them to the printer's. Page numbers
 * count from 1 in the interface and from 0 in the vector.
 */
#include "platform/report/Report.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace orv {

ReportDocument::ReportDocument(std::vector<ReportPage> pages, QPageSize paper, QPageLayout::Orientation orientation,
                               double resolution, const ReportFonts& fonts)
    : pages_(std::move(pages)),
      paper_(std::move(paper)),
      orientation_(orientation),
      resolution_(resolution),
      fonts_(&fonts) {}

const ReportPage* ReportDocument::PageEntries(int64_t n) const {
    return n >= 1 && n <= PageCount() ? &pages_[size_t(n - 1)] : nullptr;
}

QSizeF ReportDocument::PageSize() const {
    QSizeF mm = paper_.size(QPageSize::Millimeter);
    if (orientation_ == QPageLayout::Landscape) mm.transpose();
    // Device units per inch over millimetres per inch: A4 portrait at 72 dpi gives about 595.3 by
    // 841.9, which Page rounds to 595 by 842.
    return mm * (resolution_ / 25.4);
}

namespace {

// A picture of the size, in the pictures' own format so that showing a page
// copies nothing, whose fonts measure their points in the run's resolution.
QImage canvas(QSize size, double resolution) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};  // too large to hold
    // QImage takes dots per metre and an inch is 0.0254 m, so 72 dpi becomes 2835.
    const int dotsPerMeter = int(std::lround(resolution / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

std::vector<ReportShownLine> ReportDocument::ShownLines(const ReportPageEntry& e) const {
    // Nothing shown is drawn here; the single pixel only gives the painter a device with the run's
    // resolution to measure text by.
    QImage image = canvas(QSize(1, 1), resolution_);
    QPainter painter(&image);
    return ReportPainter(painter, 1, *fonts_).ShownLines(e);
}

QImage ReportDocument::Page(int64_t n) const {
    const ReportPage* page = PageEntries(n);
    if (!page) return {};
    const QSizeF size = PageSize();
    QImage image = canvas(
        QSize(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height())))), resolution_);
    if (image.isNull()) return {};
    QPainter painter(&image);
    ReportPainter(painter, 1, *fonts_).Paint(*page);
    return image;
}

Status ReportDocument::Print(QPrinter& printer) const {
    // Puts the origin at the paper's corner instead of the printable area's, and must precede
    // painting.
    printer.setFullPage(true);
    if (!printer.setPageLayout(QPageLayout(paper_, orientation_, QMarginsF(), QPageLayout::Millimeter))) {
        // A printer that refuses no margins still gets the paper and its turn.
        printer.setPageSize(paper_);
        printer.setPageOrientation(orientation_);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return Status::Failure(QStringLiteral("The printer cannot be drawn on"));
    // A 72 dpi run on a 1200 dpi printer is enlarged about 16.7 times.
    ReportPainter pages(painter, printer.resolution() / resolution_, *fonts_);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Beginning the painter already opened the first page, so a break comes only before later
        // ones.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return Status::Failure(QStringLiteral("The printer did not start page %1").arg(i + 1));
        }
        pages.Paint(pages_[i]);
    }
    if (!painter.end()) return Status::Failure(QStringLiteral("The printer did not finish the document"));
    return {};
}

}  // namespace orv
