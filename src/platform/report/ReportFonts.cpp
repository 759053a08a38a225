#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace orv {

namespace {

// The names the layouts use for the sans-serif face.
bool isSansName(const QString& family) {
    for (const char* name : {"Helvetica", "Arial", "System"})
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return family.isEmpty();
}

template <auto Destroy>
struct FcFree {
    template <typename T>
    void operator()(T* p) const {
        if (p) Destroy(p);
    }
};
using FcConfigPtr = std::unique_ptr<FcConfig, FcFree<FcConfigDestroy>>;
using FcPatternPtr = std::unique_ptr<FcPattern, FcFree<FcPatternDestroy>>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FcFree<FcObjectSetDestroy>>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFree<FcFontSetDestroy>>;

// Where the system's package database lists the files of each package.
constexpr char kPackageLists[] = "/var/lib/dpkg/info";

// The files of the package named `package` as the package database lists
// them, each by its real path, of those whose names are `names`; none when
// the package is not installed.
QSet<QString> packageFiles(const char* package, const std::vector<const char*>& names) {
    const QDir lists{QString::fromLatin1(kPackageLists)};
    const QString name = QString::fromLatin1(package);
    // One list for a package of every architecture, one per architecture for the others.
    const QStringList listed = QStringList{name + QLatin1String(".list")} +
                               lists.entryList({name + QLatin1String(":*.list")}, QDir::Files, QDir::Name);
    QSet<QString> out;
    for (const QString& list : listed) {
        QFile f(lists.filePath(list));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            const QString path = QString::fromUtf8(f.readLine()).trimmed();
            const QString file = QFileInfo(path).fileName();
            if (std::any_of(names.begin(), names.end(), [&](const char* n) { return file == QLatin1String(n); }))
                out << QFileInfo(path).canonicalFilePath();
        }
    }
    out.remove(QString());  // listed, but gone from the disk
    return out;
}

// The family's files that fontconfig lists under its name and its package
// installed, in the package's order: never a copy of one of them elsewhere
// (a user's own fonts folder), so that every user of the machine prints with
// the same files.
QStringList filesOf(FcConfig* config, const ReportFontFamily& family) {
    const QSet<QString> packaged = packageFiles(family.package, family.files);
    const FcPatternPtr pattern(FcPatternCreate());
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (packaged.isEmpty() || !pattern || !objects ||
        !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.family)))
        return {};
    const FcFontSetPtr fonts(FcFontList(config, pattern.get(), objects.get()));
    QStringList listed;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        const QString path = QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).canonicalFilePath();
        if (packaged.contains(path) && !listed.contains(path)) listed << path;
    }
    std::sort(listed.begin(), listed.end());  // the same pick on every run
    QStringList out;
    for (const char* name : family.files) {
        const auto it = std::find_if(listed.cbegin(), listed.cend(),
                                     [&](const QString& f) { return QFileInfo(f).fileName() == QLatin1String(name); });
        if (it != listed.cend()) out << *it;
    }
    return out;
}

}  // namespace

std::vector<ReportFontFamily> ReportFonts::Packaged() {
    return {
        {"fonts-liberation2",
         "Liberation Sans",
         {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
          "LiberationSans-BoldItalic.ttf"}},
        {"fonts-symbola", "Symbola", {"Symbola_hint.ttf"}},
        {"fonts-dejavu-core", "DejaVu Sans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}},
    };
}

QStringList ReportFonts::FilesOf(const std::vector<ReportFontFamily>& families) {
    // The configuration the application's own font lookups use.
    const FcConfigPtr config(FcConfigReference(nullptr));
    QStringList files;
    if (!config) return files;
    for (const ReportFontFamily& family : families) files << filesOf(config.get(), family);
    return files;
}

ReportFonts::ReportFonts() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const FcConfigPtr config(FcConfigReference(nullptr));
    if (!config) return;
    const std::vector<ReportFontFamily> packaged = Packaged();
    for (size_t i = 0; i < packaged.size(); ++i) {
        QString loaded;
        for (const QString& file : filesOf(config.get(), packaged[i])) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0) continue;
            ids_.push_back(id);
            if (loaded.isEmpty()) loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        if (loaded.isEmpty()) continue;
        loaded_ << loaded;
        sansLoaded_ = sansLoaded_ || i == 0;
    }
}

ReportFonts::~ReportFonts() {
    // The application may be gone already at the program's end.
    if (!QCoreApplication::instance()) return;
    for (const int id : ids_) QFontDatabase::removeApplicationFont(id);
}

QString ReportFonts::Sans() const { return sansLoaded_ ? loaded_.value(0) : QString(); }

QStringList ReportFonts::Families(const QString& asked) const {
    QStringList out;
    if (isSansName(asked) && sansLoaded_)
        out << loaded_.first();
    else if (!asked.isEmpty())
        out << asked;
    for (qsizetype i = sansLoaded_ ? 1 : 0; i < loaded_.size(); ++i) out << loaded_[i];
    return out;
}

}  // namespace orv
