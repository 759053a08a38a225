#pragma once
// The fonts a report draws with. The layouts name Helvetica and Arial (or
// the default); fontconfig would give each machine its own substitute
// (DejaVu Sans, Nimbus Sans ...) and its own font for the scripts that face
// lacks, so the same list would wrap, break and look differently. Instead the
// report loads the files of the program's own packages, each under a family
// name of the program's ("Orvalen Liberation Sans"), so that no other copy
// of the font (one in a user's fonts folder) is matched in its place:
// Liberation Sans, metric-compatible with Helvetica and Arial (Latin, Greek,
// Cyrillic, Hebrew), then Symbola, whose outline glyphs (emoji among them) a
// PDF can embed, then DejaVu Sans for the scripts both lack (Arabic among
// them). Preview and PDF so draw the same glyphs.
//
//     const ReportFonts fonts;      // once, by the application
//     report.Fonts = &fonts;        // each report it runs
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// A family of the program's fonts: the package that installs it, the family
// name its files hold and the files of the package it is loaded from.
struct ReportFontFamily {
    const char* package;
    const char* family;
    std::vector<const char*> files;
};

class ReportFonts {
public:
    // The program's families, in the order their glyphs are tried; the first
    // stands for the layouts' sans-serif names.
    static std::vector<ReportFontFamily> Packaged();
    // The files of the families where fontconfig knows them: each family is
    // listed by its name and a file kept when it is one its package installed,
    // as the system's package database lists it (a copy of it in a user's
    // fonts folder is not). A family that is not installed gives none.
    static QStringList FilesOf(const std::vector<ReportFontFamily>& families);

    // Loads the packaged files into the application's font database (a GUI
    // application must exist: without one nothing is loaded). They stay
    // loaded until this object ends, which must outlive every page drawn.
    ReportFonts();
    ~ReportFonts();
    ReportFonts(const ReportFonts&) = delete;
    ReportFonts& operator=(const ReportFonts&) = delete;

    // The families to ask for in place of a layout's family name (empty:
    // the default), in the order their glyphs are tried.
    QStringList Families(const QString& asked) const;
    // The family each packaged one is loaded under, in their order; a family
    // whose files were not found is left out.
    const QStringList& Loaded() const { return loaded_; }
    // The family loaded from the sans-serif files; empty when none was found.
    QString Sans() const;

private:
    std::vector<int> ids_;
    QStringList loaded_;
    bool sansLoaded_ = false;
};

}  // namespace orv
