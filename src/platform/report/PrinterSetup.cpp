/*
 * Holds a print set-up and moves it between its own fields, a line of text and a QPrinter.
 * SetupString and SetSetupString mirror each other, so a field added to one needs the other, and
 * the count of five, changed with it. Both dialogs follow one path: ApplyTo configures a fresh
 * printer, the dialog edits that printer, and TakeFrom copies the choices back only after a
 * confirmation.
 */
#include "platform/report/PrinterSetup.h"

#include "platform/UiServices.h"

#include <QHash>
#include <QPrinter>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <optional>

namespace orv {

namespace {

// The first field of the text names its kind and version; a later version
// gets a new tag, so an older program reads it as foreign and keeps defaults.
const QString kTag = QStringLiteral("OrvalenPrinterSetup/1");
constexpr qsizetype kLongestText = 4096;
constexpr double kLargestPaperMM = 10000;
constexpr int64_t kHighestResolution = 2400;

std::optional<double> number(const QString& text, double low, double high) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < low || v > high) return std::nullopt;
    return v;
}

// "a,b" or "a,b,c,d" of numbers in range, or nothing.
std::optional<std::vector<double>> numbers(const QString& text, int count, double low, double high) {
    // Empty parts are kept, so "210," has two parts and then fails in number().
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) return std::nullopt;
    std::vector<double> out;
    for (const QString& p : parts) {
        auto v = number(p, low, high);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// QString::number writes a dot in every locale, which leaves the comma free to part the numbers.
QString mm(double v) { return QString::number(v, 'f', 2); }

}  // namespace

// A resolution of 600 under a cap of 300 gives 300; the default cap of -1 leaves 600.
int64_t PrinterSetup::HorizontalResolution() const {
    return MaxHorizontalResolution > 0 ? std::min(PrinterResolution, MaxHorizontalResolution) : PrinterResolution;
}

int64_t PrinterSetup::VerticalResolution() const {
    return MaxVerticalResolution > 0 ? std::min(PrinterResolution, MaxVerticalResolution) : PrinterResolution;
}

QSizeF PrinterSetup::PaperSize() const {
    QSizeF size = PageSize.isValid() ? PageSize.size(QPageSize::Millimeter) : QSizeF(210, 297);
    if (Landscape) size.transpose();
    return size;
}

QString PrinterSetup::SetupString() const {
    // The paper is written unturned, its turn apart: A4 landscape gives "paper=210.00,297.00" and
    // "landscape=1".
    const QSizeF paper = PageSize.size(QPageSize::Millimeter);
    QStringList fields{kTag};
    // Encoding keeps a ';' in the name from splitting the field: "A;B" is written as "A%3BB".
    fields << QStringLiteral("printer=") + QString::fromLatin1(QUrl::toPercentEncoding(PrinterName));
    fields << QStringLiteral("paper=") + mm(paper.width()) + QLatin1Char(',') + mm(paper.height());
    fields << QStringLiteral("landscape=") + QLatin1Char(Landscape ? '1' : '0');
    fields << QStringLiteral("margins=") + mm(Margins.left()) + QLatin1Char(',') + mm(Margins.top()) +
                  QLatin1Char(',') + mm(Margins.right()) + QLatin1Char(',') + mm(Margins.bottom());
    fields << QStringLiteral("resolution=") + QString::number(PrinterResolution);
    return fields.join(QLatin1Char(';'));
}

void PrinterSetup::SetSetupString(const QString& text) {
    if (text.size() > kLongestText) return;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.value(0) != kTag) return;
    QHash<QString, QString> values;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const qsizetype eq = fields[i].indexOf(QLatin1Char('='));
        // No member has been touched yet, so a field without a key or without '=' can still refuse
        // the whole text.
        if (eq <= 0) return;
        values.insert(fields[i].left(eq), fields[i].mid(eq + 1));
    }
    // Every field must read, or nothing is taken.
    const auto paper = numbers(values.value(QStringLiteral("paper")), 2, 1, kLargestPaperMM);
    const auto margins = numbers(values.value(QStringLiteral("margins")), 4, 0, kLargestPaperMM);
    const auto resolution = number(values.value(QStringLiteral("resolution")), 1, double(kHighestResolution));
    const QString landscape = values.value(QStringLiteral("landscape"));
    // All five known keys must be there, so a size of five also rules out an unknown one.
    if (values.size() != 5 || !values.contains(QStringLiteral("printer")) || !paper || !margins || !resolution ||
        (landscape != QLatin1String("0") && landscape != QLatin1String("1")))
        return;
    const QSizeF size((*paper)[0], (*paper)[1]);
    // Measured against the shorter side, the margins fit whichever way the paper lies: on 210 x
    // 297, left 100 and right 110 reach 210 and are refused even for landscape.
    if ((*margins)[0] + (*margins)[2] >= std::min(size.width(), size.height()) ||
        (*margins)[1] + (*margins)[3] >= std::min(size.width(), size.height()))
        return;
    PrinterName = QUrl::fromPercentEncoding(values.value(QStringLiteral("printer")).toLatin1());
    PageSize = QPageSize(size, QPageSize::Millimeter);
    Landscape = landscape == QLatin1String("1");
    Margins = QMarginsF((*margins)[0], (*margins)[1], (*margins)[2], (*margins)[3]);
    PrinterResolution = int64_t(std::lround(*resolution));
}

void PrinterSetup::ApplyTo(QPrinter& printer) const {
    // QPrinter turns to PDF on an empty name and to native output on a valid one; the two
    // conditions keep the output format as the caller set it.
    if (!PrinterName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat) printer.setPrinterName(PrinterName);
    // The caps are left out here; they act only through HorizontalResolution and
    // VerticalResolution.
    printer.setResolution(int(PrinterResolution));
    const QPageLayout layout(PageSize, Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, Margins,
                             QPageLayout::Millimeter);
    if (!printer.setPageLayout(layout)) {
        // The printer's own minimum margins win over ours.
        printer.setPageSize(PageSize);
        printer.setPageOrientation(layout.orientation());
    }
}

void PrinterSetup::TakeFrom(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) PrinterName = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    if (layout.pageSize().isValid()) PageSize = layout.pageSize();
    Landscape = layout.orientation() == QPageLayout::Landscape;
    Margins = layout.margins(QPageLayout::Millimeter);
    // Held to the highest value SetSetupString accepts, so that the stored text reads back: 4800
    // becomes 2400.
    if (printer.resolution() > 0) PrinterResolution = std::min<int64_t>(printer.resolution(), kHighestResolution);
}

bool PrinterSetup::PageSetupDialog() {
    QPrinter printer(QPrinter::HighResolution);
    ApplyTo(printer);
    // On a cancel the changes go with the local printer, and the set-up stays as it was.
    if (!Ui().PageSetup(printer)) return false;
    TakeFrom(printer);
    return true;
}

std::unique_ptr<QPrinter> OpenPrinterDialog(PrinterSetup& setup) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setup.ApplyTo(*printer);
    if (!Ui().PrinterDialog(*printer)) return nullptr;
    setup.TakeFrom(*printer);
    return printer;
}

}  // namespace orv
