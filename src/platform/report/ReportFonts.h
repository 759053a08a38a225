#pragma once
// The fonts a report draws with. The layouts name Helvetica and Arial (or
// the default); fontconfig would give each machine its own substitute
// (DejaVu Sans, Nimbus Sans ...), so the same list would wrap and break
// differently. Instead the report loads the files of the program's own
// packages into the application once and asks for them by the family they
// hold: Liberation Sans, metric-compatible with Helvetica and Arial, then
// Symbola, whose outline glyphs (emoji among them) a PDF can embed, for the
// characters the first lacks. Preview and PDF so draw the same glyphs.
#include <QObject>
#include <QString>
#include <QStringList>

namespace orv {

class ReportFonts : public QObject {
    Q_OBJECT
public:
    // The application's set, loaded on first use; null without a GUI
    // application (no fonts can be loaded then).
    static const ReportFonts* Of();

    // The families to ask for in place of a layout's family name (empty:
    // the default), in the order their glyphs are tried.
    QStringList Families(const QString& asked) const;
    // The family loaded from the sans-serif files; empty when none was found.
    const QString& Sans() const { return sans_; }
    const QString& Symbols() const { return symbols_; }

private:
    // The loaded files stay the application's until it ends.
    explicit ReportFonts(QObject* app);

    QString sans_, symbols_;
};

}  // namespace orv
