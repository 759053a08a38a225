#pragma once
// The printer set-up a report runs with: printer, paper, orientation, margins
// and resolution, kept between prints as a versioned text of our own.
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <cstdint>
#include <memory>

class QPrinter;

namespace orv {

class PrinterSetup {
public:
    // Without a stored set-up: A4 portrait, no margins, 300 dpi, the
    // system's printer.
    PrinterSetup() = default;

    QString PrinterName;  // empty: the system's default printer
    QPageSize PageSize{QPageSize::A4};
    bool Landscape = false;
    QMarginsF Margins;  // millimetres
    int64_t PrinterResolution = 300;
    // Caps on the resolution pages are laid out and pictured at; 0 or less
    // caps nothing.
    int64_t MaxHorizontalResolution = -1;
    int64_t MaxVerticalResolution = -1;

    // The resolutions the set-up gives a run, in dots per inch.
    int64_t HorizontalResolution() const;
    int64_t VerticalResolution() const;
    // The paper as it lies (landscape turned), in millimetres.
    QSizeF PaperSize() const;

    // The set-up as text, and back. An empty, foreign or damaged text
    // changes nothing; reading never fails.
    QString SetupString() const;
    void SetSetupString(const QString& text);

    // The page set-up dialog for this set-up; True when the user confirmed,
    // and the set-up then holds the choices.
    [[nodiscard]] bool PageSetupDialog();

    // A printer configured as this set-up says, and the set-up taken back
    // from one (after a dialog).
    void ApplyTo(QPrinter& printer) const;
    void TakeFrom(const QPrinter& printer);
};

// The printer dialog for the set-up: the chosen printer (the set-up taking
// the dialog's choices), or null when the user cancelled.
[[nodiscard]] std::unique_ptr<QPrinter> OpenPrinterDialog(PrinterSetup& setup);

}  // namespace orv
