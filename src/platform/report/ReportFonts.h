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
// Nothing is looked up or loaded until a report first asks for a family, so
// a start that never prints pays for none of it; then one query of the
// package manager, bounded, lists every package.
//
//     const ReportFonts fonts;      // once, by the application
//     report.Fonts = &fonts;        // each report it runs
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orv {

// A family of the program's fonts: the package that installs it, the folder
// it puts the files in, the family name its files hold and the files of the
// package it is loaded from.
struct ReportFontFamily {
    const char* package;
    const char* folder;
    const char* family;
    std::vector<const char*> files;
};

// For each family asked, in their order: the paths its package installs, or
// why there are none (the package is not installed, no package manager
// answered).
using PackageFiles = std::vector<Result<QStringList>>;
// The package files of the families, asked for all of them at once.
using PackageQuery = std::function<PackageFiles(const std::vector<ReportFontFamily>& families)>;

// How the package manager is asked: the program run, and how long the whole
// lookup may take, a killed program's end included.
struct PackageManager {
    QString program = QStringLiteral("dpkg-query");
    std::chrono::milliseconds bound{2000};
};

class ReportFonts {
public:
    // The program's families, in the order their glyphs are tried; the first
    // stands for the layouts' sans-serif names.
    static std::vector<ReportFontFamily> Packaged();
    // The paths of the families' packages as one `dpkg-query -L` naming
    // them all lists them. A failure when it cannot be run, gives no answer
    // within the bound (it is killed then) or fails as a whole; a package it
    // does not know is its family's failure.
    static Result<PackageFiles> AskPackageManager(const std::vector<ReportFontFamily>& families,
                                                  const PackageManager& manager = {});
    // The package manager's answer; where it gives none (there is none on
    // the path), each family's files where its package puts them.
    static PackageFiles InstalledFiles(const std::vector<ReportFontFamily>& families,
                                       const PackageManager& manager = {});
    // InstalledFiles as the program asks: dpkg-query on the path, within 2 s.
    static PackageQuery ThePackageManager();
    // The files of the families where fontconfig knows them: each family is
    // listed by its name and a file kept when it is one its package installed,
    // as `query` lists it (a copy of it in a user's fonts folder is not). A
    // family that is not installed gives none.
    static QStringList FilesOf(const std::vector<ReportFontFamily>& families,
                               const PackageQuery& query = ThePackageManager());

    // Asks `query` for the packages' files when a family is first asked for,
    // and loads them then into the application's font database (a GUI
    // application must exist by then: without one nothing is loaded). A
    // family whose files are not found is said once, on the error output,
    // with what draws in its place. The fonts stay loaded until this object
    // ends, which must outlive every page drawn.
    explicit ReportFonts(PackageQuery query = ThePackageManager());
    ~ReportFonts();
    ReportFonts(const ReportFonts&) = delete;
    ReportFonts& operator=(const ReportFonts&) = delete;

    // The families to ask for in place of a layout's family name (empty:
    // the default), in the order their glyphs are tried.
    QStringList Families(const QString& asked) const;
    // The family each packaged one is loaded under, in their order; a family
    // whose files were not found is left out.
    const QStringList& Loaded() const { return set().families; }
    // The family loaded from the sans-serif files; empty when none was found.
    QString Sans() const;

private:
    struct Set {
        std::vector<int> ids;
        QStringList families;
        bool sansLoaded = false;
    };
    // The loaded set, looked up and loaded on the first call.
    const Set& set() const;
    Set load() const;

    PackageQuery query_;
    // Filled on first use by the const accessors: what they answer does not
    // change, only when its cost is paid.
    mutable std::optional<Set> set_;
};

}  // namespace orv
