#include "platform/report/ReportFonts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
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

// The paths of `family`'s package whose names are its files, each by its
// real path, from the package's list; why there is none.
Result<QSet<QString>> packageFiles(const Result<QStringList>& listed, const ReportFontFamily& family) {
    if (!listed) return listed.Why();
    QSet<QString> out;
    for (const QString& path : *listed) {
        const QFileInfo file(path);
        const auto named = [&](const char* n) { return file.fileName() == QLatin1String(n); };
        if (std::any_of(family.files.begin(), family.files.end(), named)) out << file.canonicalFilePath();
    }
    out.remove(QString());  // listed, but gone from the disk
    return out;
}

// The packages of the families, each once, in their order.
QStringList packagesOf(const std::vector<ReportFontFamily>& families) {
    QStringList out;
    for (const ReportFontFamily& family : families)
        if (!out.contains(QLatin1String(family.package))) out << QLatin1String(family.package);
    return out;
}

// More than the lists of a few packages: a program that says this much is
// not the package manager answering.
constexpr qsizetype kMostAnswerBytes = 4 << 20;

// What the started query writes on its standard output until it ends, read
// as it comes so that no answer grows past kMostAnswerBytes; a failure when
// it does not end by `deadline` (which the bound set) or says too much: the
// caller kills it then.
Result<QByteArray> answerOf(QProcess& query, const QDeadlineTimer& deadline, std::chrono::milliseconds bound) {
    QByteArray out;
    for (;;) {
        out += query.readAllStandardOutput();
        if (out.size() > kMostAnswerBytes)
            return Result<QByteArray>::Failure(QStringLiteral("%1 said more than a package list").arg(query.program()));
        if (query.state() == QProcess::NotRunning) return out;
        if (deadline.hasExpired())
            return Result<QByteArray>::Failure(
                QStringLiteral("%1 gave no answer within %2 s").arg(query.program()).arg(double(bound.count()) / 1000));
        (void)query.waitForReadyRead(int(deadline.remainingTime()));  // data, its end or the deadline: all seen above
    }
}

// The lists of `packages` in the answer of `dpkg-query -L` naming them: one
// block of lines a package, in their order, each but the last followed by an
// empty line; a package it does not know has an empty block.
std::vector<QStringList> blocksOf(const QByteArray& answer, qsizetype packages) {
    std::vector<QStringList> out(static_cast<size_t>(packages));
    size_t at = 0;
    for (const QByteArray& line : answer.split('\n')) {
        if (line.isEmpty())
            ++at;
        else if (at < out.size() && line.startsWith('/'))  // a diverted file's note ("diverted by ...") is no path
            out[at] << QFile::decodeName(line);
    }
    return out;
}

// Each family's files where its package puts them, in place of the package
// manager's lists, which `why` says it did not give.
PackageFiles filesWherePut(const std::vector<ReportFontFamily>& families, const QString& why) {
    PackageFiles out;
    for (const ReportFontFamily& family : families) {
        QStringList found;
        for (const char* name : family.files)
            if (const QString path = QLatin1String(family.folder) + QLatin1Char('/') + QLatin1String(name);
                QFileInfo(path).isFile())
                found << path;
        if (found.isEmpty())
            out.push_back(Result<QStringList>::Failure(
                QStringLiteral("%1, and none of its files is in %2").arg(why, QLatin1String(family.folder))));
        else
            out.push_back(found);
    }
    return out;
}

// The family's files that fontconfig lists under its name and its package
// installed (`packaged`), in the package's order: never a copy of one of
// them elsewhere (a user's own fonts folder), so that every user of the
// machine prints with the same files.
QStringList filesOf(FcConfig* config, const ReportFontFamily& family, const QSet<QString>& packaged) {
    const FcPatternPtr pattern(FcPatternCreate());
    const FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (!config || packaged.isEmpty() || !pattern || !objects ||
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

// The ids of the family's files, from its package's list, loaded under the
// program's name for it, the first one's family first; why none was loaded
// when none was.
Result<std::vector<int>> loadFamily(FcConfig* config, const ReportFontFamily& family,
                                    const Result<QStringList>& listed) {
    const Result<QSet<QString>> packaged = packageFiles(listed, family);
    if (!packaged) return packaged.Why();
    const QString package = QLatin1String(family.package);
    if (packaged->isEmpty())
        return Result<std::vector<int>>::Failure(QStringLiteral("%1 lists none of its files").arg(package));
    const QStringList files = filesOf(config, family, *packaged);
    if (files.isEmpty())
        return Result<std::vector<int>>::Failure(
            QStringLiteral("fontconfig offers none of the files of %1").arg(package));
    std::vector<int> ids;
    for (const QString& file : files) {
        QFile f(file);
        const QByteArray font =
            f.open(QIODevice::ReadOnly) ? withFamily(f.readAll(), privateFamily(family.family)) : QByteArray();
        const int id = font.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(font);
        if (id >= 0) ids.push_back(id);
    }
    if (ids.empty() || QFontDatabase::applicationFontFamilies(ids.front()).isEmpty()) {
        for (const int id : ids) QFontDatabase::removeApplicationFont(id);
        return Result<std::vector<int>>::Failure(QStringLiteral("its files could not be loaded"));
    }
    return ids;
}

// The line that says a packaged family is not loaded, why, and what draws
// in its place: the machine's own face for the layouts' names where the
// sans-serif is missing; for another, the loaded families after it, then
// the machine's fonts, as Families() orders them.
QString missingLine(const std::vector<ReportFontFamily>& packaged, const std::vector<bool>& loaded, size_t missing,
                    const QString& why) {
    QString instead;
    if (missing == 0) {
        instead =
            QStringLiteral("Helvetica, Arial and the default face are drawn with the machine's own font for them");
    } else {
        QStringList after;
        for (size_t i = missing + 1; i < packaged.size(); ++i)
            if (loaded[i]) after << QLatin1String(packaged[i].family);
        instead = after.isEmpty() ? QStringLiteral("its characters are drawn with the machine's own fonts")
                                  : QStringLiteral(
                                        "its characters are drawn with %1 where it has them, otherwise "
                                        "with the machine's own fonts")
                                        .arg(after.join(QStringLiteral(", then ")));
    }
    return QStringLiteral("Printed lists: the font %1 is not loaded (%2); %3 instead.")
        .arg(QLatin1String(packaged[missing].family), why, instead);
}

}  // namespace

std::vector<ReportFontFamily> ReportFonts::Packaged() {
    return {
        {"fonts-liberation2",
         "/usr/share/fonts/truetype/liberation2",
         "Liberation Sans",
         {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
          "LiberationSans-BoldItalic.ttf"}},
        {"fonts-symbola", "/usr/share/fonts/truetype/ancient-scripts", "Symbola", {"Symbola_hint.ttf"}},
        {"fonts-dejavu-core",
         "/usr/share/fonts/truetype/dejavu",
         "DejaVu Sans",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}},
    };
}

Result<PackageFiles> ReportFonts::AskPackageManager(const std::vector<ReportFontFamily>& families,
                                                    const PackageManager& manager) {
    const QStringList packages = packagesOf(families);
    // The whole lookup within the bound: a tenth of it kept for the end of a killed query.
    const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(manager.bound);
    const QDeadlineTimer answered(bound - bound / 10), reaped(bound);
    QProcess query;
    query.setProgram(manager.program);
    query.setArguments(QStringList{QStringLiteral("-L")} + packages);
    // Its messages are not read: what it lists and its exit code say enough.
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(QIODevice::ReadOnly);
    if (!query.waitForStarted(int(answered.remainingTime())))
        return Result<PackageFiles>::Failure(
            QStringLiteral("%1 could not be run: %2").arg(manager.program, query.errorString()));
    const Result<QByteArray> answer = answerOf(query, answered, bound);
    if (!answer) {
        query.kill();
        // Reaping the killed query; its answer is lost already.
        (void)query.waitForFinished(int(reaped.remainingTime()));
        return answer.Why();
    }
    // 0: every package listed; 1: some not installed; else it failed as a whole.
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() > 1)
        return Result<PackageFiles>::Failure(
            query.exitStatus() != QProcess::NormalExit
                ? QStringLiteral("%1 ended abnormally").arg(manager.program)
                : QStringLiteral("%1 failed with code %2").arg(manager.program).arg(query.exitCode()));
    const std::vector<QStringList> blocks = blocksOf(*answer, packages.size());
    PackageFiles out;
    for (const ReportFontFamily& family : families) {
        const QString package = QLatin1String(family.package);
        const QStringList& listed = blocks[size_t(packages.indexOf(package))];
        if (listed.isEmpty())
            out.push_back(Result<QStringList>::Failure(QStringLiteral("package '%1' is not installed").arg(package)));
        else
            out.push_back(listed);
    }
    return out;
}

PackageFiles ReportFonts::InstalledFiles(const std::vector<ReportFontFamily>& families, const PackageManager& manager) {
    Result<PackageFiles> listed = AskPackageManager(families, manager);
    return listed ? *listed : filesWherePut(families, listed.Error());
}

PackageQuery ReportFonts::ThePackageManager() {
    return [](const std::vector<ReportFontFamily>& families) { return InstalledFiles(families); };
}

QStringList ReportFonts::FilesOf(const std::vector<ReportFontFamily>& families, const PackageQuery& query) {
    // The configuration the application's own font lookups use.
    const FcConfigPtr config(FcConfigReference(nullptr));
    const PackageFiles listed = query ? query(families) : PackageFiles();
    QStringList files;
    for (size_t i = 0; i < families.size() && i < listed.size(); ++i)
        if (const Result<QSet<QString>> packaged = packageFiles(listed[i], families[i]); packaged)
            files << filesOf(config.get(), families[i], *packaged);
    return files;
}

ReportFonts::ReportFonts(PackageQuery query) : query_(std::move(query)) {}

const ReportFonts::Set& ReportFonts::set() const {
    if (!set_) set_ = load();
    return *set_;
}

ReportFonts::Set ReportFonts::load() const {
    Set out;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
    const FcConfigPtr config(FcConfigReference(nullptr));
    const std::vector<ReportFontFamily> packaged = Packaged();
    const PackageFiles listed = query_ ? query_(packaged) : PackageFiles();  // one lookup for all of them
    std::vector<bool> isLoaded(packaged.size(), false);
    std::vector<QString> why(packaged.size());
    for (size_t i = 0; i < packaged.size(); ++i) {
        const Result<std::vector<int>> ids =
            i < listed.size() ? loadFamily(config.get(), packaged[i], listed[i])
                              : Result<std::vector<int>>::Failure(QStringLiteral("the package query left it out"));
        if (!ids) {
            why[i] = ids.Error();
            continue;
        }
        out.ids.insert(out.ids.end(), ids->begin(), ids->end());
        out.families << QFontDatabase::applicationFontFamilies(ids->front()).value(0);
        isLoaded[i] = true;
    }
    out.sansLoaded = isLoaded.front();
    // Said here, so once for the program's one set of report fonts.
    for (size_t i = 0; i < packaged.size(); ++i)
        if (!isLoaded[i]) qWarning("%s", qPrintable(missingLine(packaged, isLoaded, i, why[i])));
    return out;
}

ReportFonts::~ReportFonts() {
    // The application may be gone already at the program's end.
    if (!set_ || !QCoreApplication::instance()) return;
    for (const int id : set_->ids) QFontDatabase::removeApplicationFont(id);
}

QString ReportFonts::Sans() const {
    const Set& loaded = set();
    return loaded.sansLoaded ? loaded.families.value(0) : QString();
}

QStringList ReportFonts::Families(const QString& asked) const {
    const Set& loaded = set();
    QStringList out;
    if (isSansName(asked) && loaded.sansLoaded)
        out << loaded.families.first();
    else if (!asked.isEmpty())
        out << asked;
    for (qsizetype i = loaded.sansLoaded ? 1 : 0; i < loaded.families.size(); ++i) out << loaded.families[i];
    return out;
}

}  // namespace orv
