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

// The family the program loads a packaged family under: a name of its own,
// so that Qt never matches a user's copy of the same font in its place.
QString privateFamily(const char* family) { return QStringLiteral("Orvalen ") + QLatin1String(family); }

void putU16(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = char(value >> 8 & 0xFF);
    bytes[at + 1] = char(value & 0xFF);
}

// A name as a name table holds it for the platform: one byte a character
// for the Macintosh's (1), UTF-16 big-endian for the others.
QByteArray encodedName(const QString& name, int platform) {
    if (platform == 1) return name.toLatin1();
    QByteArray out;
    for (const QChar c : name) out += QByteArray({char(c.unicode() >> 8), char(c.unicode() & 0xFF)});
    return out;
}

// The font file's bytes with its family names (those of the name table's
// records 1, 16 and 21) changed to `family`; empty when the file is not a
// font whose name table this can read.
QByteArray withFamily(QByteArray font, const QString& family) {
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= font.size() ? uchar(font[at]) << 8 | uchar(font[at + 1]) : -1;
    };
    const auto u32 = [&](qsizetype at) { return qsizetype(u16(at)) << 16 | u16(at + 2); };
    for (int i = 0, tables = u16(4); i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size()) return {};
        if (font.mid(record, 4) != "name") continue;
        const qsizetype at = u32(record + 8), length = u32(record + 12);
        const int count = u16(at + 2), strings = u16(at + 4);
        if (at < 0 || length < 6 || at + length > font.size() || u16(at) != 0 || 6 + 12 * count > length) return {};
        QByteArray table(6 + 12 * qsizetype(count), '\0'), text;
        putU16(table, 2, count);
        putU16(table, 4, 6 + 12 * count);
        for (int n = 0; n < count; ++n) {
            const qsizetype r = at + 6 + 12 * qsizetype(n);
            const int platform = u16(r), nameId = u16(r + 6);
            QByteArray value = font.mid(at + strings + u16(r + 10), u16(r + 8));
            if (nameId == 1 || nameId == 16 || nameId == 21) value = encodedName(family, platform);
            if (text.size() + value.size() > 0xFFFF) return {};
            table.replace(6 + 12 * n, 8, font.mid(r, 8));
            putU16(table, 6 + 12 * n + 8, int(value.size()));
            putU16(table, 6 + 12 * n + 10, int(text.size()));
            text += value;
        }
        // The new table goes at the file's end, where the old one's record now points.
        font.append(QByteArray((4 - font.size() % 4) % 4, '\0'));
        const qsizetype moved = font.size();
        font += table + text;
        for (int b = 0; b < 4; ++b) font[record + 8 + b] = char(moved >> (24 - 8 * b) & 0xFF);
        for (int b = 0; b < 4; ++b) font[record + 12 + b] = char((table.size() + text.size()) >> (24 - 8 * b) & 0xFF);
        return font;
    }
    return {};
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
            QFile f(file);
            const QByteArray font =
                f.open(QIODevice::ReadOnly) ? withFamily(f.readAll(), privateFamily(packaged[i].family)) : QByteArray();
            const int id = font.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(font);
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
