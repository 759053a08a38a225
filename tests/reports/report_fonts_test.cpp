// The printed lists draw with the program's own fonts whatever the machine
// offers: the same list, Latin, Hebrew, Arabic and an emoji, printed under two
// fontconfig set-ups that offer the program's font files (found as the
// program finds them) but prefer other faces for Helvetica, Arial and Arabic,
// embeds the same fonts, all the program's, and gives the same page pixels.
// Each set-up needs a process of its own, so the test runs this program again
// under it.
#include "reports/layouts/rptListaEventi.h"

#include "ListFixture.h"
#include "PdfTools.h"
#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace listfixture;

namespace {

const char* const kPdfVariable = "ORVALEN_FONT_SET_PDF";

// Faces a machine may prefer for the layouts' names and for Arabic.
std::vector<orv::ReportFontFamily> OtherFaces() {
    return {{"fonts-dejavu-core", "DejaVu Serif", {"DejaVuSerif.ttf"}},
            {"fonts-dejavu-core", "DejaVu Sans Mono", {"DejaVuSansMono.ttf"}}};
}

// A fontconfig set-up that offers only the folders of the program's font
// files and of the other faces, found as the program finds its own, with
// `rules` added.
QString FontSet(const QTemporaryDir& dir, const QString& name, const QString& rules) {
    const QStringList others = orv::ReportFonts::FilesOf(OtherFaces());
    EXPECT_EQ(others.size(), 2) << "fonts-dejavu-core is installed";
    QSet<QString> folders;
    for (const QString& file : orv::ReportFonts::FilesOf(orv::ReportFonts::Packaged()) + others)
        folders << QFileInfo(file).absolutePath();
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

// Runs the printing below in a process of its own under the font set.
bool PrintUnder(const QString& fontSet, const QString& pdf) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", fontSet);
    env.insert(kPdfVariable, pdf);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ListFontSet.DISABLED_PrintsAWeekToTheNamedPdf", "--gtest_also_run_disabled_tests"});
    const bool ran = RanToEnd(child, "the printing under " + fontSet);
    EXPECT_TRUE(ran) << child.readAllStandardOutput().toStdString() << child.readAllStandardError().toStdString();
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

// Run only by the test below, in its own process.
TEST(ListFontSet, DISABLED_PrintsAWeekToTheNamedPdf) {
    const QString pdf = qEnvironmentVariable(kPdfVariable);
    ASSERT_FALSE(pdf.isEmpty());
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

TEST(ListFontSet, TwoFontSetsGiveTheSamePagesInTheProgramsFonts) {
    QTemporaryDir dir;
    const QString one = dir.filePath("one.pdf"), other = dir.filePath("other.pdf");
    ASSERT_TRUE(PrintUnder(FontSet(dir, "one", OneMachine()), one));
    ASSERT_TRUE(PrintUnder(FontSet(dir, "other", OtherMachine()), other));
    const QSet<QString> fonts = EmbeddedFonts(one);
    EXPECT_EQ(fonts, EmbeddedFonts(other));
    EXPECT_EQ(fonts, QSet<QString>({"LiberationSans-Bold", "LiberationSans", "Symbola", "DejaVuSans"}))
        << "the headings, the rows and the Hebrew, the emoji, the Arabic";
    const QImage a = PageOne(one), b = PageOne(other);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the same pixels under both font sets";
}

}  // namespace
