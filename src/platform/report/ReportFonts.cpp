#include "platform/report/ReportFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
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

// The family's files that fontconfig lists, in the package's order; of two
// copies of one file the first path in order, so every run picks the same.
QStringList filesOf(FcConfig* config, const ReportFontFamily& family) {
    const FcPatternPtr pattern(FcPatternCreate());
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (!pattern || !objects ||
        !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.family)))
        return {};
    const FcFontSetPtr fonts(FcFontList(config, pattern.get(), objects.get()));
    QStringList listed;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            listed << QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    std::sort(listed.begin(), listed.end());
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
