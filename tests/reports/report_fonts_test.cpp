// The printed lists draw with the program's own fonts whatever the machine
// and its user offer: the same list, Latin, Hebrew, Arabic and an emoji,
// printed under two fontconfig set-ups that offer the program's font files
// (found as the program finds them) but prefer other faces for Helvetica,
// Arial and Arabic, embeds the same fonts, all the program's, and gives the
// same page pixels; and so does it for a user whose fonts folder holds a
// copy of a packaged file. Without the package manager the list prints the
// same, from the files where the packages put them. In a face that stands in
// for the program's (its fonts not found, the machine's taller than their
// boxes) every text of a list prints. Each set-up needs a process of its own,
// so the test runs this program again under it.
#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaEventi.h"

#include "ListFixture.h"
#include "PdfTools.h"
#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace listfixture;

namespace {

const char* const kPdfVariable = "ORVALEN_FONT_SET_PDF";
// A user's own font file that the printing must see and leave alone.
const char* const kUserFontVariable = "ORVALEN_USER_FONT";

// Faces a machine may prefer for the layouts' names and for Arabic.
std::vector<orv::ReportFontFamily> OtherFaces() {
    const char* folder = "/usr/share/fonts/truetype/dejavu";
    return {{"fonts-dejavu-core", folder, "DejaVu Serif", {"DejaVuSerif.ttf"}},
            {"fonts-dejavu-core", folder, "DejaVu Sans Mono", {"DejaVuSansMono.ttf"}}};
}

// A fontconfig set-up that offers only the folders of the files, with
// `rules` added.
QString FontSetOf(const QTemporaryDir& dir, const QString& name, const QStringList& files, const QString& rules) {
    QSet<QString> folders;
    for (const QString& file : files) folders << QFileInfo(file).absolutePath();
    QString dirs;
    for (const QString& folder : folders) dirs += "<dir>" + folder + "</dir>\n";
    const QString path = dir.filePath(name + ".conf");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n" + dirs +
             "<cachedir>" + dir.filePath(name + "-cache") + "</cachedir>\n" + rules + "</fontconfig>\n")
                .toUtf8());
    return path;
}

// The set-up that offers only the folders of the program's font files and of
// the other faces, found as the program finds its own, with `rules` added.
QString FontSet(const QTemporaryDir& dir, const QString& name, const QString& rules) {
    const QStringList others = orv::ReportFonts::FilesOf(OtherFaces());
    EXPECT_EQ(others.size(), 2) << "fonts-dejavu-core is installed";
    return FontSetOf(dir, name, orv::ReportFonts::FilesOf(orv::ReportFonts::Packaged()) + others, rules);
}

// The machine's choice for a family, or for the characters of a language.
QString Prefer(const char* test, const char* value, const char* family) {
    return QString(
               "<match target=\"pattern\"><test name=\"%1\" compare=\"contains\"><string>%2</string></test>"
               "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>%3</string></edit></match>\n")
        .arg(test, value, family);
}

// As one machine would: Arabic in DejaVu Sans, the names as they come.
QString OneMachine() { return Prefer("lang", "ar", "DejaVu Sans"); }

// As another would: Helvetica and Arial in DejaVu Serif, Arabic in DejaVu Sans Mono.
QString OtherMachine() {
    return Prefer("family", "Helvetica", "DejaVu Serif") + Prefer("family", "Arial", "DejaVu Serif") +
           Prefer("lang", "ar", "DejaVu Sans Mono");
}

// Runs the printing below in a process of its own with the variables set;
// what it wrote on its error output goes to `errors` when given.
bool PrintUnder(const std::vector<std::pair<QString, QString>>& variables, const QString& pdf,
                QString* errors = nullptr, const char* printing = "PrintsAWeekToTheNamedPdf") {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables) env.insert(name, value);
    env.insert(kPdfVariable, pdf);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=ListFontSet.DISABLED_%1").arg(printing), "--gtest_also_run_disabled_tests"});
    const bool ran = RanToEnd(child, "the printing to " + pdf);
    const QString said = QString::fromUtf8(child.readAllStandardError());
    EXPECT_TRUE(ran) << child.readAllStandardOutput().toStdString() << said.toStdString();
    if (errors) *errors = said;
    return ran && QFile::exists(pdf);
}

// The names of the fonts the PDF embeds, without their subset tags.
QSet<QString> EmbeddedFonts(const QString& pdf) {
    QSet<QString> names;
    const auto listed = Poppler("pdffonts", {pdf});
    if (!listed) return names;
    const QStringList lines = listed->split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // past the heading and its rule
        QString name = lines[i].section(' ', 0, 0);
        names << name.mid(name.indexOf('+') + 1);
    }
    return names;
}

QImage PageOne(const QString& pdf) {
    const QString stem = pdf + "-page";
    if (!Poppler("pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem})) return {};
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// The variables of a user whose home is `home`, fonts folder included.
std::vector<std::pair<QString, QString>> UserAt(const QString& home) {
    return {{"HOME", home}, {"XDG_DATA_HOME", home + "/.local/share"}, {"XDG_CACHE_HOME", home + "/.cache"}};
}

// A copy of a font file whose glyphs draw twice as large (half the units to
// its em), so that a page printed with it shows it: otherwise the same font.
bool WriteLargerCopy(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray font = in.readAll();
    const auto u16 = [&](qsizetype at) { return (uchar(font[at]) << 8) | uchar(font[at + 1]); };
    const auto u32 = [&](qsizetype at) { return (qsizetype(u16(at)) << 16) | u16(at + 2); };
    for (int i = 0, tables = font.size() > 12 ? u16(4) : 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size() || font.mid(record, 4) != "head") continue;
        const qsizetype unitsPerEm = u32(record + 8) + 18;
        if (unitsPerEm + 2 > font.size()) return false;
        const int half = u16(unitsPerEm) / 2;
        font[unitsPerEm] = char(half >> 8);
        font[unitsPerEm + 1] = char(half & 0xFF);
        QFile out(to);
        return QDir().mkpath(QFileInfo(to).absolutePath()) && out.open(QIODevice::WriteOnly) &&
               out.write(font) == font.size();
    }
    return false;
}

// Whether fontconfig lists the file under the family.
bool FontconfigLists(const char* family, const QString& file) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool listed = false;
    for (int i = 0; fonts && i < fonts->nfont && !listed; ++i) {
        FcChar8* path = nullptr;
        listed = FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
                 QString::fromUtf8(reinterpret_cast<const char*>(path)) == file;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return listed;
}

// Run only by the tests below, in its own process.
TEST(ListFontSet, DISABLED_PrintsAWeekToTheNamedPdf) {
    const QString pdf = qEnvironmentVariable(kPdfVariable);
    ASSERT_FALSE(pdf.isEmpty());
    if (const QString own = qEnvironmentVariable(kUserFontVariable); !own.isEmpty()) {
        ASSERT_TRUE(FontconfigLists("Liberation Sans", own)) << "the user's copy is one of the machine's fonts";
        const QStringList files = orv::ReportFonts::FilesOf(orv::ReportFonts::Packaged());
        EXPECT_FALSE(files.contains(own)) << files.join(", ").toStdString();
        EXPECT_EQ(files.filter("/LiberationSans-Regular.ttf").size(), 1) << "the package's file instead";
    }
    ListData data;
    std::vector<EventRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back(
            {"2019-05-17", "09:00", "2019-05-17", "10:00",
             QString("Meeting with the new Wellington tenants, number %1").arg(i),
             "\u0627\u0644\u0645\u0642\u0631 \u0627\u0644\u0631\u0626\u064A\u0633\u064A",         // head office
             "\u05E1\u05E7\u05D9\u05E8\u05D4 \u05E8\u05D1\u05E2\u05D5\u05E0\u05D9\u05EA \u2615",  // quarterly review
             "&c4986E7"});
    auto rs = data.Events(rows);
    ASSERT_TRUE(rs);
    rptListaEventi report;
    report.Now = [] { return orv::Date(2019, 5, 20, 8, 15); };
    const orv::ReportFonts fonts;
    report.Fonts = &fonts;
    const orv::PrinterSetup paper;
    ASSERT_TRUE(report.Run(rs.get(), &paper));
    ASSERT_TRUE(PrintToPdf(*report.Document(), pdf));
}

// Run only by the test of a face that stands in, in its own process: the
// event list to the named PDF and a customer list beside it, their fonts'
// lookup failing, each of their texts shown whole on its page.
TEST(ListFontSet, DISABLED_PrintsTheListsInAFaceThatStandsIn) {
    const QString pdf = qEnvironmentVariable(kPdfVariable);
    ASSERT_FALSE(pdf.isEmpty());
    const orv::ReportFonts standIn([](const std::vector<orv::ReportFontFamily>& families) {
        return orv::PackageFiles(families.size(), orv::Result<QStringList>::Failure("no package manager answers"));
    });
    ListData data;
    std::vector<EventRow> events;
    std::vector<RegisterRow> customers;
    for (int i = 1; i <= 3; ++i) {
        events.push_back({"2019-05-17", "09:00", "2019-05-17", "10:00", QString("Event %1").arg(i), "Bologna",
                          "Notes of the event", "&c4986E7"});
        customers.push_back({QString("C00%1").arg(i), "Marco", "Rossi", "Rossi Srl", "Via Roma", "43121", "Parma", "PR",
                             "A note", std::nullopt});
    }
    rptListaEventi eventList;
    rptListaCliFor customerList;
    const std::pair<ListReport*, orv::RecordSetPtr> lists[] = {{&eventList, data.Events(events)},
                                                               {&customerList, data.Register(customers)}};
    for (const auto& [report, rows] : lists) {
        ASSERT_TRUE(rows);
        report->Now = [] { return orv::Date(2019, 5, 20, 8, 15); };
        report->Fonts = &standIn;
        const orv::PrinterSetup paper;
        ASSERT_TRUE(report->Run(rows.get(), &paper));
        const orv::ReportDocument& doc = *report->Document();
        for (const orv::ReportPageEntry& e : doc.PageEntries(1)->entries) {
            if (e.kind == orv::ReportPageEntry::Kind::Text && !e.text.isEmpty()) {
                QStringList shown;
                for (const orv::ReportShownLine& line : doc.ShownLines(e)) shown << line.text;
                EXPECT_EQ(shown.join(' ').toStdString(), e.text.simplified().toStdString()) << e.item.toStdString();
            }
        }
        ASSERT_TRUE(PrintToPdf(doc, report == &eventList ? pdf : pdf + "-customers.pdf"));
    }
}

TEST(ListFontSet, TwoFontSetsGiveTheSamePagesInTheProgramsFonts) {
    QTemporaryDir dir;
    const QString one = dir.filePath("one.pdf"), other = dir.filePath("other.pdf");
    ASSERT_TRUE(PrintUnder({{"FONTCONFIG_FILE", FontSet(dir, "one", OneMachine())}}, one));
    ASSERT_TRUE(PrintUnder({{"FONTCONFIG_FILE", FontSet(dir, "other", OtherMachine())}}, other));
    const QSet<QString> fonts = EmbeddedFonts(one);
    EXPECT_EQ(fonts, EmbeddedFonts(other));
    EXPECT_EQ(fonts, QSet<QString>({"LiberationSans-Bold", "LiberationSans", "Symbola", "DejaVuSans"}))
        << "the headings, the rows and the Hebrew, the emoji, the Arabic";
    const QImage a = PageOne(one), b = PageOne(other);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the same pixels under both font sets";
}

// A user's own copy of a packaged file, in the user's fonts folder under
// the package's file name, is one of the machine's fonts, and is neither
// taken nor printed with: the page printed in a home with one is the page
// printed in a home without, in the package's files.
TEST(ListFontSet, AUsersOwnCopyOfAPackagedFileIsNotPrintedWith) {
    const QString packaged = orv::ReportFonts::FilesOf(orv::ReportFonts::Packaged())
                                 .filter(QRegularExpression("/LiberationSans-Regular\\.ttf$"))
                                 .value(0);
    ASSERT_FALSE(packaged.isEmpty()) << "fonts-liberation2 is installed";
    QTemporaryDir dir;
    const QString bare = dir.filePath("bare"), own = dir.filePath("own");
    const QString copy = own + "/.local/share/fonts/LiberationSans-Regular.ttf";
    ASSERT_TRUE(QDir().mkpath(bare));
    ASSERT_TRUE(WriteLargerCopy(packaged, copy));
    const QString without = dir.filePath("without.pdf"), with = dir.filePath("with.pdf");
    ASSERT_TRUE(PrintUnder(UserAt(bare), without));
    auto variables = UserAt(own);
    variables.emplace_back(kUserFontVariable, copy);
    ASSERT_TRUE(PrintUnder(variables, with));
    EXPECT_EQ(EmbeddedFonts(with), EmbeddedFonts(without));
    const QImage a = PageOne(without), b = PageOne(with);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the same pixels for both users";
}

// On a machine without the package manager (none on the path) the list
// prints the same pages in the program's fonts, from the files where their
// packages put them, and nothing is said of them.
TEST(ListFontSet, WithoutThePackageManagerTheListPrintsTheSame) {
    QTemporaryDir dir;
    const QString bare = dir.filePath("bare.pdf"), asked = dir.filePath("asked.pdf");
    QString errors;
    ASSERT_TRUE(PrintUnder({{"PATH", dir.filePath("no-programs")}}, bare, &errors));
    EXPECT_FALSE(errors.contains("Printed lists: ")) << errors.toStdString();
    ASSERT_TRUE(PrintUnder({}, asked));
    EXPECT_EQ(EmbeddedFonts(bare), QSet<QString>({"LiberationSans-Bold", "LiberationSans", "Symbola", "DejaVuSans"}));
    const QImage a = PageOne(bare), b = PageOne(asked);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the same pixels as with the package manager";
}

// Whatever face stands in for the program's, every text of a list prints
// whole: the user's name, the headings (the two-line ones under the dates
// included), each row, the print date and the page number are all in the
// page's text. Two faces stand in: one taller than the lists' one-line boxes
// (Symbola, alone on the machine) and one wider than the layouts' (DejaVu
// Sans and its bold, copied alone into a folder of the test's), in which the
// dates' headings wrap into three lines at their boxes' width.
TEST(ListFontSet, InAFaceThatStandsInEveryTextOfAListPrints) {
    QTemporaryDir dir;
    const std::vector<orv::ReportFontFamily> packaged = orv::ReportFonts::Packaged();
    const QStringList tall = orv::ReportFonts::FilesOf({packaged[1]});
    ASSERT_EQ(tall.size(), 1) << "fonts-symbola is installed";
    QStringList wide;
    for (const QString& file : orv::ReportFonts::FilesOf({packaged[2]})) {
        wide << dir.filePath("dejavu/" + QFileInfo(file).fileName());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("dejavu")) && QFile::copy(file, wide.last()));
    }
    ASSERT_EQ(wide.size(), 2) << "fonts-dejavu-core is installed";
    const struct {
        const char* name;
        QStringList files;
        QSet<QString> embedded;
    } faces[] = {{"tall", tall, {"Symbola"}}, {"wide", wide, {"DejaVuSans-Bold", "DejaVuSans"}}};
    for (const auto& face : faces) {
        SCOPED_TRACE(face.name);
        const QString pdf = dir.filePath(QString(face.name) + ".pdf");
        ASSERT_TRUE(PrintUnder({{"FONTCONFIG_FILE", FontSetOf(dir, face.name, face.files, {})}}, pdf, nullptr,
                               "PrintsTheListsInAFaceThatStandsIn"));
        const struct {
            QString pdf;
            QStringList texts;
        } lists[] = {
            {pdf,
             {"EVENT LIST", "Start date", "and time", "Date and", "time end", "Event 1", "Event 2", "Event 3",
              "Bologna", "09:00", "Event description"}},
            {pdf + "-customers.pdf", {"Customer list", "C001", "C002", "C003", "Rossi Srl", "Business name"}},
        };
        for (const auto& list : lists) {
            SCOPED_TRACE(list.pdf.toStdString());
            EXPECT_EQ(EmbeddedFonts(list.pdf), face.embedded) << "the face that stood in";
            const auto text = Poppler("pdftotext", {list.pdf, "-"});
            ASSERT_TRUE(text);
            for (const QString& shown : list.texts + QStringList{"Studio Ferri & Co.", "Print Date", "2019-05-20", "1"})
                EXPECT_TRUE(HasWords(*text, shown)) << shown.toStdString() << " in " << text->toStdString();
        }
    }
}

}  // namespace
