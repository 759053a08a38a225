// The printed lists draw with the program's own fonts whatever the machine
// offers: the same list printed under two fontconfig set-ups (DejaVu alone,
// then DejaVu with Helvetica and Arial bound to another face) embeds the same
// fonts, all the program's, and gives the same page pixels. Each set-up
// needs a process of its own, so the test runs this program again under it.
#include "reports/layouts/rptListaEventi.h"

#include "ListFixture.h"
#include "PdfTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace listfixture;

namespace {

const char* const kPdfVariable = "ORVALEN_FONT_SET_PDF";

// A fontconfig set-up that offers only the DejaVu files, with `rules` added.
QString FontSet(const QTemporaryDir& dir, const QString& name, const QString& rules) {
    const QString path = dir.filePath(name + ".conf");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
             "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>" +
             dir.filePath(name + "-cache") + "</cachedir>\n" + rules + "</fontconfig>\n")
                .toUtf8());
    return path;
}

// Helvetica and Arial become DejaVu Serif, as a machine's substitute would.
QString OtherSubstitute() {
    QString rules;
    for (const char* family : {"Helvetica", "Arial"})
        rules += QString("<match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                         "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>DejaVu Serif</string>"
                         "</edit></match>\n")
                     .arg(family);
    return rules;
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
    const bool ran = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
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
        rows.push_back({"2019-05-17", "09:00", "2019-05-17", "10:00",
                        QString("Meeting with the new Wellington tenants, number %1").arg(i),
                        "Headquarters, third floor", "Quarterly review of the accounts \u2615", "&c4986E7"});
    auto rs = data.Events(rows);
    ASSERT_TRUE(rs);
    rptListaEventi report;
    report.Now = [] { return orv::Date(2019, 5, 20, 8, 15); };
    const orv::PrinterSetup paper;
    ASSERT_TRUE(report.Run(rs.get(), &paper));
    ASSERT_TRUE(PrintToPdf(*report.Document(), pdf));
}

TEST(ListFontSet, TwoFontSetsGiveTheSamePagesInTheProgramsFonts) {
    QTemporaryDir dir;
    const QString alone = dir.filePath("alone.pdf"), other = dir.filePath("other.pdf");
    ASSERT_TRUE(PrintUnder(FontSet(dir, "alone", {}), alone));
    ASSERT_TRUE(PrintUnder(FontSet(dir, "other", OtherSubstitute()), other));
    const QSet<QString> fonts = EmbeddedFonts(alone);
    EXPECT_EQ(fonts, EmbeddedFonts(other));
    EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << "the headings";
    EXPECT_TRUE(fonts.contains("LiberationSans")) << "the rows";
    for (const QString& name : fonts)
        EXPECT_TRUE(name.startsWith("LiberationSans") || name.startsWith("Symbola")) << name.toStdString();
    const QImage a = PageOne(alone), b = PageOne(other);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the same pixels under both font sets";
}

}  // namespace
