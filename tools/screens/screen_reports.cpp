// The first page of each printed list over fixture rows (a week of events;
// ten customers, with and without photos): as the preview draws it on the
// left, and as the PDF of the same run comes out of pdftoppm on the right.
#include "Screens.h"

#include "../../tests/reports/ListFixture.h"
#include "platform/report/ReportFonts.h"
#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/layouts/rptListaEventi.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Draws a report's first page twice and sets the results next to each other, so that preview and
// print can be compared by eye. sideBySide runs the report, takes the page from its document and
// passes that same document to paperPage, which prints it to a PDF and has pdftoppm turn it back
// into an image. Both ways use this resolution, which keeps the halves at the same scale.
constexpr int kDpi = 100;

QImage paperPage(const orv::ReportDocument& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (!doc.Print(printer)) return {};
    QProcess p;
    // With -singlefile the output is named page.png, without a page number, which is the name
    // loaded below.
    p.start("pdftoppm",
            {"-r", QString::number(kDpi), "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir.filePath("page")});
    // Waits without a time limit. It also returns false when pdftoppm cannot be started, so a
    // missing tool gives a null image.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return {};
    return QImage(dir.filePath("page.png"));
}

QImage sideBySide(orv::Report& report, orv::RecordSet* rows) {
    // A fixed clock keeps a printed date from changing between runs.
    report.Now = [] { return orv::Date(2019, 5, 20, 8, 15); };
    const orv::ReportFonts fonts;
    // The report only borrows this local, so running, drawing and printing must all finish inside
    // this function.
    report.Fonts = &fonts;
    orv::PrinterSetup setup;
    setup.MaxHorizontalResolution = kDpi;
    setup.MaxVerticalResolution = kDpi;
    if (!rows || !report.Run(rows, &setup)) return {};
    const QImage preview = report.Document()->Page(1);
    const QImage paper = paperPage(*report.Document());
    if (preview.isNull() || paper.isNull()) {
        std::fprintf(stderr, "the list's page could not be drawn or printed\n");
        return {};
    }
    constexpr int gap = 24;
    // As high as the taller page; the gap and the space under a shorter one stay grey.
    QImage both(preview.width() + gap + paper.width(), std::max(preview.height(), paper.height()),
                QImage::Format_RGB32);
    both.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&both);
    p.drawImage(0, 0, preview);
    p.drawImage(preview.width() + gap, 0, paper);
    return both;
}

}  // namespace

ORVALEN_SCREEN("report_event_list") {
    listfixture::ListData data;
    rptListaEventi report;
    auto rows = data.Events(listfixture::AWeek());
    return sideBySide(report, rows.get());
}

ORVALEN_SCREEN("report_customer_list") {
    listfixture::ListData data;
    rptListaCliFor report;
    auto rows = data.Register(listfixture::TenCustomers());
    return sideBySide(report, rows.get());
}

ORVALEN_SCREEN("report_customer_list_photos") {
    listfixture::ListData data;
    rptListaCliForImage report;
    auto rows = data.Register(listfixture::TenCustomers());
    return sideBySide(report, rows.get());
}
