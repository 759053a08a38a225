#include "platform/report/ReportFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace orv {

namespace {

// Where the packages put the files (fonts-liberation2, fonts-symbola).
constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kSymbolaFolder = "/usr/share/fonts/truetype/ancient-scripts/";

// The names the layouts use for the sans-serif face.
bool isSansName(const QString& family) {
    for (const char* name : {"Helvetica", "Arial", "System"})
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return family.isEmpty();
}

constexpr const char* kOwnName = "orv_report_fonts";

}  // namespace

const ReportFonts* ReportFonts::Of() {
    QCoreApplication* app = QGuiApplication::instance();
    if (!qobject_cast<QGuiApplication*>(app)) return nullptr;
    if (auto* fonts = app->findChild<ReportFonts*>(QString::fromLatin1(kOwnName), Qt::FindDirectChildrenOnly)) return fonts;
    return new ReportFonts(app);
}

ReportFonts::ReportFonts(QObject* app) : QObject(app) {
    setObjectName(QString::fromLatin1(kOwnName));
    const QString liberation = QLatin1String(kLiberationFolder), symbola = QLatin1String(kSymbolaFolder);
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        const QString file = liberation + QStringLiteral("LiberationSans-%1.ttf").arg(QLatin1String(face));
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && sans_.isEmpty()) sans_ = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    for (const char* file : {"Symbola_hint.ttf", "Symbola.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(symbola + QLatin1String(file));
        if (id < 0) continue;
        symbols_ = QFontDatabase::applicationFontFamilies(id).value(0);
        break;
    }
}

QStringList ReportFonts::Families(const QString& asked) const {
    QStringList out;
    if (isSansName(asked) && !sans_.isEmpty())
        out << sans_;
    else if (!asked.isEmpty())
        out << asked;
    if (!symbols_.isEmpty()) out << symbols_;
    return out;
}

}  // namespace orv
