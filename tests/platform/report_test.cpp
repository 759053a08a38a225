#include "platform/report/Report.h"

#include "PdfTools.h"
#include "ReportFixture.h"
#include "WarningLog.h"
#include "platform/report/ReportFonts.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace orv;
using namespace std::chrono_literals;

namespace {

constexpr double kHeaderMM = 55.56, kBodyMM = 11, kFooterMM = 12.71;

// The text entry the item put on page n; null when it put none.
const ReportPageEntry* textOf(const ReportDocument& doc, int64_t n, const QString& item) {
    if (const ReportPage* page = doc.PageEntries(n))
        for (const ReportPageEntry& e : page->entries)
            if (e.item == item && e.kind == ReportPageEntry::Kind::Text) return &e;
    return nullptr;
}

// The event list's proportions: a title and a field of the page's first row
// in the header, a row's title in the body, the page number in the footer.
class ReportTest : public testing::Test {
protected:
    void SetUp() override {
        header = std::make_shared<ReportSection>("PageHeader", kHeaderMM);
        body = std::make_shared<ReportSection>("Body", kBodyMM);
        footer = std::make_shared<ReportSection>("PageFooter", kFooterMM);
        header->Add(MakeItem<ReportLabel>("Title", 3, 2, 190, 9, [](auto& l) { l.Text = "EVENT LIST"; }));
        header->Add(MakeItem<ReportField>("FirstN", 3, 20, 30, 5, [](auto& f) { f.DataField = "N"; }));
        frame = MakeItem<ReportRectangleShape>("Frame", 2, 0, 195, 11);
        body->Add(frame);
        title = MakeItem<ReportField>("TITLE", 48, 0, 95, 5, [](auto& f) { f.DataField = "TITLE"; });
        body->Add(title);
        pageNumber = MakeItem<ReportPageNumberLabel>("PageNumberLbl", 76, 3.69, 44, 5.29);
        footer->Add(pageNumber);
        report.SetPageHeader(header);
        report.SetPageFooter(footer);
        auto group = std::make_shared<ReportGroup>("detailGroup");
        group->DetailSection = body;
        report.AddGroup(group);
        report.Now = [] { return Date(2019, 5, 17, 9, 30); };
        report.Fonts = &fonts;
    }
    std::shared_ptr<ReportDocument> run(int rows, const PrinterSetup* setup = nullptr) {
        auto rs = data.Rows(rows);
        EXPECT_TRUE(rs);
        if (!rs) return nullptr;
        Status ran = report.Run(rs.get(), setup);
        EXPECT_TRUE(ran) << ran.Error().toStdString();
        return report.Document();
    }

    const ReportFonts fonts;  // outlives the report's documents
    ReportData data;
    Report report;
    std::shared_ptr<ReportSection> header, body, footer;
    std::shared_ptr<ReportRectangleShape> frame;
    std::shared_ptr<ReportField> title;
    std::shared_ptr<ReportPageNumberLabel> pageNumber;
};

TEST_F(ReportTest, MillimetresBecomeDeviceUnitsAtTheSetupsResolution) {
    EXPECT_DOUBLE_EQ(Report::DeviceUnitsPerMillimetre(nullptr), 2.83464566929);
    struct Case {
        int64_t dpi;  // 0: run without a set-up
        double perMM;
    } cases[] = {{0, 2.83464566929}, {72, 72 / 25.4}, {120, 120 / 25.4}, {300, 300 / 25.4}};
    for (const Case& c : cases) {
        PrinterSetup setup;
        setup.MaxHorizontalResolution = c.dpi;
        auto doc = run(1, c.dpi ? &setup : nullptr);
        ASSERT_TRUE(doc);
        const ReportPageEntry* e = EntryOf(*doc, 1, "Frame");
        ASSERT_TRUE(e) << c.dpi;
        const double top = kHeaderMM * c.perMM;
        EXPECT_NEAR(e->box.left(), 2 * c.perMM, 1e-9) << c.dpi;
        EXPECT_NEAR(e->box.top(), top, 1e-9) << c.dpi;
        EXPECT_NEAR(e->box.width(), 195 * c.perMM, 1e-9) << c.dpi;
        EXPECT_NEAR(e->box.height(), 11 * c.perMM, 1e-9) << c.dpi;
        EXPECT_NEAR(e->borderWidth, (c.dpi ? c.dpi : 72) / 72.0, 1e-9) << "a border of 1 is one point";
        const QImage page = doc->Page(1);
        EXPECT_EQ(page.width(), qRound(210 * c.perMM)) << c.dpi;
        EXPECT_EQ(page.height(), qRound(297 * c.perMM)) << c.dpi;
    }
}

TEST_F(ReportTest, TwentyRowsFitAnA4PortraitPageWithoutMargins) {
    PrinterSetup at300;
    for (const PrinterSetup* setup : std::vector<const PrinterSetup*>{nullptr, &at300}) {
        auto doc = run(45, setup);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->PageCount(), 3);
        EXPECT_EQ(Texts(*doc, 1, "TITLE").size(), 20);
        EXPECT_EQ(Texts(*doc, 2, "TITLE").size(), 20);
        EXPECT_EQ(Texts(*doc, 3, "TITLE"), QStringList({"Row 41", "Row 42", "Row 43", "Row 44", "Row 45"}));
        EXPECT_EQ(Texts(*doc, 2, "TITLE").first(), "Row 21");
    }
}

TEST_F(ReportTest, ARowThatDoesNotFitMovesWholeToTheNextPage) {
    PrinterSetup setup;
    setup.MaxHorizontalResolution = 72;
    setup.Margins = QMarginsF(5, 10, 5, 10);
    body->Height = 100;  // 277 mm inside the margins hold two of them
    report.SetPageHeader(nullptr);
    report.SetPageFooter(nullptr);
    auto doc = run(5, &setup);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->PageCount(), 3);
    const double u = 72 / 25.4;
    const double lowest = (297 - 10) * u;
    for (int p = 1; p <= 3; ++p) {
        const auto frames = Entries(*doc, p, "Frame");
        ASSERT_EQ(frames.size(), p < 3 ? 2u : 1u) << p;
        EXPECT_NEAR(frames[0]->box.top(), 10 * u, 1e-9) << "the page starts inside the top margin";
        EXPECT_NEAR(frames[0]->box.left(), (5 + 2) * u, 1e-9);
        for (const ReportPageEntry* f : frames) EXPECT_LE(f->box.bottom(), lowest + 1e-9) << p;
    }
}

TEST_F(ReportTest, ADetailTallerThanThePageStandsAloneOnItsPage) {
    body->Height = 400;
    auto doc = run(3);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->PageCount(), 3);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(Texts(*doc, p, "TITLE"), QStringList{QString("Row %1").arg(p)});
}

TEST_F(ReportTest, HeaderAndFooterOnEveryPageReadingThePagesFirstRow) {
    auto doc = run(45);
    ASSERT_TRUE(doc);
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const QString firstRows[] = {"1", "21", "41"};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(Texts(*doc, p, "Title"), QStringList{"EVENT LIST"}) << p;
        EXPECT_EQ(Texts(*doc, p, "FirstN"), QStringList{firstRows[p - 1]}) << p;
        EXPECT_EQ(Texts(*doc, p, "PageNumberLbl"), QStringList{QString::number(p)}) << "the bare page number";
        const ReportPageEntry* number = EntryOf(*doc, p, "PageNumberLbl");
        ASSERT_TRUE(number);
        EXPECT_NEAR(number->box.top(), (297 - kFooterMM + 3.69) * u, 1e-9) << "the footer sits at the bottom";
    }
}

TEST_F(ReportTest, AnEmptyRecordSetGivesOnePageWithHeaderAndFooter) {
    auto doc = run(0);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->PageCount(), 1);
    EXPECT_EQ(Texts(*doc, 1, "Title"), QStringList{"EVENT LIST"});
    EXPECT_EQ(Texts(*doc, 1, "PageNumberLbl"), QStringList{"1"});
    EXPECT_TRUE(Texts(*doc, 1, "FirstN").isEmpty());
    EXPECT_TRUE(Entries(*doc, 1, "Frame").empty());

    // The page row heads a page that has no rows of its own, and only that.
    report.PageRow = data.Value("unused");
    doc = run(0);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(Texts(*doc, 1, "FirstN").isEmpty()) << "a page row without the column prints nothing";
    report.PageRow = data.Rows(7);
    report.PageRow->MoveLast();
    doc = run(0);
    ASSERT_TRUE(doc);
    EXPECT_EQ(Texts(*doc, 1, "FirstN"), QStringList{"7"}) << "read at its current row";
    EXPECT_TRUE(Entries(*doc, 1, "Frame").empty()) << "still no row printed";
    doc = run(3);
    ASSERT_TRUE(doc);
    EXPECT_EQ(Texts(*doc, 1, "FirstN"), QStringList{"1"}) << "a page with rows reads its first";
}

TEST_F(ReportTest, PageNumberReplacesThePlaceholderOnly) {
    pageNumber->Text = "Page " + ReportPageNumberLabel::Placeholder + " of the list";
    auto doc = run(25);
    ASSERT_TRUE(doc);
    EXPECT_EQ(Texts(*doc, 2, "PageNumberLbl"), QStringList{"Page 2 of the list"});
}

TEST_F(ReportTest, BeforePrintingOncePerRowInOrderItsChangesKept) {
    auto bar = MakeItem<ReportField>("COLORE", 2.3, 0.5, 3, 10.4, [](auto& f) {
        f.DataField = "COLORE";
        f.HasBackColor = true;
    });
    body->Add(bar);
    QStringList seen;
    bar->BeforePrinting = [&](ReportField& f) {
        seen << f.Text;
        f.BackColor = f.Text.mid(2).toUInt(nullptr, 16);
        f.Text.clear();
    };
    // Title turns red from row 3 on: the handler changes it once.
    title->BeforePrinting = [&](ReportField& f) {
        if (f.Text == "Row 3") f.TextColor = 0xFF0000;
    };
    auto doc = run(25);
    ASSERT_TRUE(doc);
    QStringList expected;
    for (int i = 1; i <= 25; ++i) expected << QString::asprintf("&c%06X", i * 4660);
    EXPECT_EQ(seen, expected);
    const auto bars = Entries(*doc, 1, "COLORE");
    ASSERT_EQ(bars.size(), 20u) << "a coloured box per row and no text";
    EXPECT_EQ(bars[0]->fill, Color(4660));
    EXPECT_EQ(bars[1]->fill, Color(2 * 4660)) << "the second row has its own colour";
    EXPECT_EQ(Entries(*doc, 2, "COLORE")[0]->fill, Color(21 * 4660));
    const auto titles = Entries(*doc, 1, "TITLE");
    EXPECT_EQ(titles[1]->style.color, Color(0));
    EXPECT_EQ(titles[2]->style.color, Color(0xFF0000));
    EXPECT_EQ(titles[3]->style.color, Color(0xFF0000)) << "kept until changed again";
    EXPECT_EQ(Entries(*doc, 2, "TITLE")[0]->style.color, Color(0xFF0000));
}

TEST_F(ReportTest, SqlDateLabelIsTheRunDateInEveryLocale) {
    auto sql =
        MakeItem<ReportDateLabel>("RptDate", 31, 13, 21, 5, [](auto& d) { d.DateStyle = ReportDateStyle::SQLDate; });
    auto shortDate = MakeItem<ReportDateLabel>("Short", 60, 13, 21, 5);
    header->Add(sql);
    header->Add(shortDate);
    const QLocale before;
    struct Case {
        const char* locale;
        const char* shortForm;
    } cases[] = {{"en_US", "5/17/19"}, {"it_IT", "17/05/19"}};
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(c.locale));
        auto doc = run(25);
        ASSERT_TRUE(doc);
        for (int p = 1; p <= 2; ++p) EXPECT_EQ(Texts(*doc, p, "RptDate"), QStringList{"2019-05-17"}) << c.locale;
        EXPECT_EQ(Texts(*doc, 1, "Short"), QStringList{c.shortForm}) << "the locale is in force";
    }
    QLocale::setDefault(before);
}

TEST_F(ReportTest, PicturesStretchToTheirBoxAndBrokenOnesDrawNothing) {
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    two.save(&buffer, "PNG");
    report.SetPageHeader(nullptr);
    report.SetPageFooter(nullptr);
    auto photo = MakeItem<ReportPicture>("FOTO", 20, 0, 40, 10, [](auto& p) {
        p.DataField = "PICTURE";
        p.Stretch = true;
    });
    body->Add(photo);
    body->Height = 12;
    const QList<QByteArray> pictures{png, QByteArray(), QByteArray("\x89PNG\r\n\x1a\n broken", 16),
                                     png.left(png.size() / 2)};
    auto rs = data.Pictures(pictures);
    ASSERT_TRUE(rs);
    ASSERT_TRUE(report.Run(rs.get()));
    const QImage page = report.Document()->Page(1);
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    auto at = [&](double xmm, double ymm) { return page.pixel(int(xmm * u), int(ymm * u)); };
    EXPECT_EQ(at(25, 5), qRgb(255, 0, 0)) << "the left half of the box";
    EXPECT_EQ(at(55, 5), qRgb(0, 0, 255)) << "the right half of the box";
    for (int row = 1; row < 4; ++row) EXPECT_EQ(at(40, row * 12 + 5), qRgb(255, 255, 255)) << row;
    EXPECT_EQ(Texts(*report.Document(), 1, "TITLE").size(), 4) << "the rest of each row prints";
}

// The box that ink covers inside `area` of a page.
QRect inkIn(const QImage& page, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(page.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A one-line text a little wider than its box (a date in a 19 mm column) is
// drawn narrower and shows whole; a much wider one is clipped at the box.
TEST_F(ReportTest, ALittleTooWideLineIsDrawnNarrowerAndAMuchWiderOneClipped) {
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const QRect row(int(40 * u), int((kHeaderMM + 0.5) * u), int(150 * u), int(4 * u));
    title->DataField.clear();
    title->Left = 48;
    const auto inkOf = [&](const char* text, double widthMM) {
        title->Text = text;
        title->Width = widthMM;
        auto doc = run(1);
        return doc ? inkIn(doc->Page(1), row) : QRect();
    };
    const QRect natural = inkOf("2019-05-17", 90);
    ASSERT_FALSE(natural.isEmpty());
    const double box = 0.85 * (natural.right() - int(48 * u)) / u;  // the text is 1/0.85 of it
    const double left = 48 * u, right = (48 + box) * u;
    for (const char* text : {"2019-05-17", "2019-05-17 09:30 2019-05-17 10:00"}) {
        SCOPED_TRACE(text);
        const QRect ink = inkOf(text, box);
        EXPECT_GE(ink.left(), left - 1);
        EXPECT_LE(ink.right(), right + 1) << "nothing is drawn past the box";
        EXPECT_GT(ink.right(), right - 0.1 * (right - left)) << "the text reaches the box's end";
    }
    // Whole: the narrowed date keeps every figure, each a run of inked
    // columns of its own.
    // figures, at a resolution where narrowed figures keep their gaps.
    const auto figures = [&](const char* text, double widthMM) {
        title->Text = text;
        title->Width = widthMM;
        PrinterSetup fine;
        fine.MaxHorizontalResolution = fine.MaxVerticalResolution = 300;
        auto doc = run(1, &fine);
        if (!doc) return 0;
        const QImage page = doc->Page(1);
        const double k = Report::DeviceUnitsPerMillimetre(&fine) / u;
        const QRect at(int(row.left() * k), int(row.top() * k), int(row.width() * k), int(row.height() * k));
        int runs = 0;
        bool inRun = false;
        for (int x = at.left(); x <= at.right(); ++x) {
            bool ink = false;
            for (int y = at.top(); y <= at.bottom() && !ink; ++y) ink = qGray(page.pixel(x, y)) < 160;
            runs += ink && !inRun;
            inRun = ink;
        }
        return runs;
    };
    EXPECT_EQ(figures("2019-05-17", box), figures("2019-05-17", 90));
}

TEST_F(ReportTest, TextLinesAndAlignment) {
    report.SetPageHeader(nullptr);
    report.SetPageFooter(nullptr);
    body->Height = 40;
    frame->Height = 40;  // its border clear of the text's box
    title->Left = 20;
    title->Width = 100;
    title->Height = 30;
    struct Case {
        const char* text;
        bool multiline, wrap;
        ReportAlign align;
        ReportVAlign valign;
        int lines;
    } cases[] = {
        {"One\nTwo\r\nThree", true, false, ReportAlign::Left, ReportVAlign::Top, 3},
        {"One\nTwo\r\nThree", false, false, ReportAlign::Left, ReportVAlign::Top, 1},
        {"word word word word word word word word word word word word", false, true, ReportAlign::Left,
         ReportVAlign::Top, 2},
        {"Middle", false, false, ReportAlign::Center, ReportVAlign::Middle, 1},
        {"Right", false, false, ReportAlign::Right, ReportVAlign::Bottom, 1},
    };
    PrinterSetup setup;
    setup.MaxHorizontalResolution = 150;
    const double u = 150 / 25.4;
    const QRect box(int(20 * u), 0, int(100 * u), int(30 * u));
    for (const Case& c : cases) {
        title->DataField.clear();
        title->Text = c.text;
        title->Multiline = c.multiline;
        title->WordWrap = c.wrap;
        title->HorizontalAlignment = c.align;
        title->VerticalAlignment = c.valign;
        auto doc = run(1, &setup);
        ASSERT_TRUE(doc);
        const QImage page = doc->Page(1);
        const QRect ink = inkIn(page, box.adjusted(0, 3, 0, 0));  // below the frame's top border
        ASSERT_FALSE(ink.isEmpty()) << c.text;
        const double lineHeight = 12 * 150 / 72.0;  // about a line of 12 points
        EXPECT_NEAR(ink.height() / lineHeight, c.lines, 0.75) << c.text;
        switch (c.align) {
        case ReportAlign::Left: EXPECT_LT(ink.left() - box.left(), 8) << c.text; break;
        case ReportAlign::Right: EXPECT_LT(box.right() - ink.right(), 8) << c.text; break;
        case ReportAlign::Center: EXPECT_NEAR(ink.center().x(), box.center().x(), 3) << c.text; break;
        }
        switch (c.valign) {
        case ReportVAlign::Top: EXPECT_LT(ink.top() - box.top(), 12) << c.text; break;
        case ReportVAlign::Bottom: EXPECT_LT(box.bottom() - ink.bottom(), 12) << c.text; break;
        case ReportVAlign::Middle: EXPECT_NEAR(ink.center().y(), box.center().y(), 6) << c.text; break;
        }
    }
}

TEST_F(ReportTest, AFailingRunReturnsFalseAndLeavesNoDocument) {
    ASSERT_TRUE(run(3));
    auto missing = MakeItem<ReportField>("Gone", 0, 0, 10, 5, [](auto& f) { f.DataField = "NO_SUCH_COLUMN"; });
    footer->Add(missing);
    auto rs = data.Rows(3);
    ASSERT_TRUE(rs);
    Status ran = report.Run(rs.get());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ran.Error().contains("NO_SUCH_COLUMN"));
    EXPECT_EQ(report.Document(), nullptr);

    missing->DataField = "n";  // letter case does not matter
    title->BeforePrinting = [](ReportField& f) {
        if (f.Text == "Row 2") throw std::runtime_error("bad colour");
    };
    rs = data.Rows(3);
    ASSERT_TRUE(rs);
    ran = report.Run(rs.get());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ran.Error().contains("bad colour"));
    EXPECT_EQ(report.Document(), nullptr);
    EXPECT_FALSE(report.Run(nullptr));
    EXPECT_EQ(report.Document(), nullptr);

    // Without fonts no page could be drawn as the program draws it.
    title->BeforePrinting = nullptr;
    ASSERT_TRUE(run(3));
    report.Fonts = nullptr;
    rs = data.Rows(3);
    ran = report.Run(rs.get());
    EXPECT_EQ(ran.Error(), "The report has no fonts to draw with");
    EXPECT_EQ(report.Document(), nullptr);
}

TEST_F(ReportTest, RunReadsFromTheCurrentRow) {
    auto rs = data.Rows(5);
    ASSERT_TRUE(rs);
    rs->MoveNext();
    rs->MoveNext();
    ASSERT_TRUE(report.Run(rs.get()));
    EXPECT_EQ(Texts(*report.Document(), 1, "TITLE"), QStringList({"Row 3", "Row 4", "Row 5"}));
    EXPECT_TRUE(rs->AtEOF());
}

TEST_F(ReportTest, LandscapeTurnsThePage) {
    PrinterSetup setup;
    setup.MaxHorizontalResolution = 72;
    setup.Landscape = true;
    auto doc = run(45, &setup);
    ASSERT_TRUE(doc);
    const QImage page = doc->Page(1);
    EXPECT_GT(page.width(), page.height());
    // 210 mm of height: (210 - 55.56 - 12.71) / 11 rows.
    EXPECT_EQ(Texts(*doc, 1, "TITLE").size(), 12);
    EXPECT_TRUE(doc->Page(0).isNull());
    EXPECT_TRUE(doc->Page(doc->PageCount() + 1).isNull());
}

TEST_F(ReportTest, PdfHoldsEveryTextOnItsPageAndLooksLikeThePreview) {
    PrinterSetup setup;
    setup.MaxHorizontalResolution = 100;
    auto doc = run(45, &setup);
    ASSERT_TRUE(doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    ASSERT_TRUE(PrintToPdf(*doc, pdf));

    const auto all = Poppler("pdftotext", {pdf, "-"});
    ASSERT_TRUE(all);
    QStringList pages = all->split('\f');  // a form feed ends every page
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages.last().isEmpty());
    for (int p = 1; p <= 3; ++p) {
        const QString& text = pages[p - 1];
        EXPECT_TRUE(text.contains("EVENT LIST")) << p;
        EXPECT_TRUE(HasWords(text, QString::number(p))) << "the page number on page " << p;
        for (int row = 1; row <= 45; ++row)
            EXPECT_EQ(HasWords(text, QString("Row %1").arg(row)), (row - 1) / 20 + 1 == p)
                << "row " << row << " page " << p;
    }

    ASSERT_TRUE(
        Poppler("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir.filePath("page")}));
    const QImage paper = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    const QImage preview = doc->Page(1);
    ASSERT_FALSE(paper.isNull());
    ASSERT_LE(std::abs(paper.width() - preview.width()), 1);
    ASSERT_LE(std::abs(paper.height() - preview.height()), 1);
    // Rasterisers place an edge a pixel apart now and then: a pixel matches
    // when the other picture has its shade within a pixel of it.
    const int w = std::min(paper.width(), preview.width()), h = std::min(paper.height(), preview.height());
    auto unmatched = [&](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                const int shade = qGray(a.pixel(x, y));
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = std::abs(qGray(b.pixel(x + dx, y + dy)) - shade) <= 64;
                n += !near;
            }
        return n;
    };
    int ink = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ink += qGray(preview.pixel(x, y)) < 128;
    const int total = w * h;
    EXPECT_GT(ink, total / 200) << "the page is not blank";
    EXPECT_LT(unmatched(preview, paper), total / 2000);
    EXPECT_LT(unmatched(paper, preview), total / 2000);
}

// A PDF of the run's first page, its text and its picture at the run's
// resolution (72 dpi).
struct PrintedPage {
    QString text;
    QImage picture;
    QString fonts;  // pdffonts' list
};
std::optional<PrintedPage> PrintPageOne(const ReportDocument& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    if (!PrintToPdf(doc, pdf)) return std::nullopt;
    const auto text = Poppler("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    const auto fonts = Poppler("pdffonts", {pdf});
    if (!text || !fonts ||
        !Poppler("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir.filePath("page")}))
        return std::nullopt;
    return PrintedPage{*text, QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32), *fonts};
}
int InkIn(const QImage& page, const QRectF& area) {
    int n = 0;
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x) n += qGray(page.pixel(x, y)) < 160;
    return n;
}

// A text none of whose lines fits its box by height (the face that stands
// in is taller than the layout's, or the box is small) still prints its
// first line: from the box's top, never above it, cut where its section
// ends; the preview and the paper draw it and the PDF's text holds it.
TEST_F(ReportTest, ATextWhoseLinesAreTallerThanItsBoxPrintsItsFirstLineCut) {
    title->DataField.clear();
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const double sectionBottom = (kHeaderMM + kBodyMM) * u;
    const struct {
        double size;
        double height;  // of the box, in millimetres
        ReportVAlign valign;
        const char* text;
    } cases[] = {
        {12, 4.4, ReportVAlign::Middle, "Headquarters"}, {12, 3, ReportVAlign::Top, "Headquarters"},
        {12, 2, ReportVAlign::Bottom, "Headquarters"},   {12, 3, ReportVAlign::Top, "Headquarters\nthird floor"},
        {40, 5, ReportVAlign::Middle, "Headquarters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " pt in " << c.height << " mm");
        title->TextSize = c.size;
        title->Height = c.height;
        title->VerticalAlignment = c.valign;
        title->Text = c.text;
        title->Multiline = QString(c.text).contains('\n');
        auto doc = run(1);
        ASSERT_TRUE(doc);
        const ReportPageEntry* e = textOf(*doc, 1, "TITLE");
        ASSERT_TRUE(e);
        const auto lines = doc->ShownLines(*e);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "Headquarters");
        EXPECT_NEAR(lines[0].box.top(), e->box.top(), 1e-6);
        EXPECT_LE(lines[0].box.bottom(), sectionBottom + 1e-6);
        const auto printed = PrintPageOne(*doc);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(HasWords(printed->text, "Headquarters")) << printed->text.toStdString();
        EXPECT_FALSE(printed->text.contains("third")) << "only its first line";
        const QRectF row(48 * u, e->box.top(), 95 * u, sectionBottom - e->box.top());
        const QRectF above(48 * u, e->box.top() - 8 * u, 95 * u, 8 * u - 1);
        const QRectF below(48 * u, sectionBottom + 2, 95 * u, 10 * u);
        for (const QImage& page : {doc->Page(1), printed->picture}) {
            EXPECT_GT(InkIn(page, row), 20);
            EXPECT_EQ(InkIn(page, above), 0) << "nothing above its box";
            EXPECT_EQ(InkIn(page, below), 0) << "nothing past its section";
        }
    }
}

// Only whole lines are drawn, and only they are written into the PDF's text:
// a line shows when its top and its baseline lie in its box (a 12-point line
// is 4.7 mm high, its baseline 3.8 mm below its top).
TEST_F(ReportTest, OnlyTheLinesTheBoxHoldsAreDrawnAndWritten) {
    title->DataField.clear();
    title->Text = "Headquarters\nthird floor\nlarge auditorium\nexternal wing";
    title->Multiline = true;
    title->VerticalAlignment = ReportVAlign::Top;
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const QRectF secondLine(48 * u, (kHeaderMM + 5.2) * u, 60 * u, 3.6 * u);
    const struct {
        double height;
        bool second;  // whether the second line shows
    } cases[] = {{10, true}, {8.8, true}, {8, false}, {6.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        title->Height = c.height;
        auto doc = run(1);
        ASSERT_TRUE(doc);
        const auto printed = PrintPageOne(*doc);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(HasWords(printed->text, "Headquarters"));
        EXPECT_EQ(HasWords(printed->text, "third floor"), c.second) << printed->text.toStdString();
        for (const char* hidden : {"large", "auditorium", "external", "wing"})
            EXPECT_FALSE(printed->text.contains(hidden)) << hidden;
        EXPECT_EQ(InkIn(doc->Page(1), secondLine) > 0, c.second) << "the preview draws it whole or not at all";
        EXPECT_EQ(InkIn(printed->picture, secondLine) > 0, c.second) << "and so does the paper";
        const ReportPageEntry* e = textOf(*doc, 1, "TITLE");
        ASSERT_TRUE(e);
        const auto lines = doc->ShownLines(*e);
        ASSERT_EQ(lines.size(), c.second ? 2u : 1u);
        EXPECT_EQ(lines[0].text, "Headquarters");
        // A shown line lies whole in the row, below the frame's top border.
        for (const ReportShownLine& line : lines) {
            EXPECT_GE(line.box.top(), e->box.top());
            EXPECT_LE(line.box.bottom(), (kHeaderMM + kBodyMM) * u);
        }
    }

    // A line far wider than its box keeps the whole words the box holds; one
    // whose first word alone is too wide, the characters of it that fit.
    title->Text = "Headquarters, third floor, large auditorium";
    title->Multiline = false;
    title->Height = 5;
    for (const double width : {40.0, 30.0, 15.0}) {
        SCOPED_TRACE(width);
        title->Width = width;
        auto doc = run(1);
        ASSERT_TRUE(doc);
        const auto narrow = PrintPageOne(*doc);
        ASSERT_TRUE(narrow);
        const ReportPageEntry* e = textOf(*doc, 1, "TITLE");
        ASSERT_TRUE(e);
        const auto lines = doc->ShownLines(*e);
        ASSERT_EQ(lines.size(), 1u);
        const QString shown = lines[0].text;
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_TRUE(title->Text.startsWith(shown)) << shown.toStdString();
        if (width > 15) {
            EXPECT_EQ(title->Text[shown.size()], ' ') << "whole words: " << shown.toStdString();
        } else {
            EXPECT_LT(shown.size(), QString("Headquarters").size()) << shown.toStdString();
        }
        EXPECT_TRUE(narrow->text.contains(shown)) << "the PDF holds what is drawn";
        for (const QString& hidden : title->Text.mid(shown.size()).split(' ', Qt::SkipEmptyParts))
            EXPECT_FALSE(narrow->text.contains(hidden)) << hidden.toStdString();
        EXPECT_LE(lines[0].box.right(), e->box.right() + 0.5);
        // Inside the row's frame, below its top border.
        const QRectF inside(48 * u, (kHeaderMM + 0.6) * u, width * u, 4.4 * u);
        const QRectF past(lines[0].box.right() + 1, (kHeaderMM + 0.6) * u, 60 * u, 4.4 * u);
        EXPECT_GT(InkIn(narrow->picture, inside), 0);
        EXPECT_EQ(InkIn(narrow->picture, past), 0);
        EXPECT_EQ(InkIn(doc->Page(1), past), 0);
    }
}

// A word-wrapped text keeps the lines that run on below its box, as far as
// its section (the 11 mm row) reaches; beyond that they are neither drawn
// nor written.
TEST_F(ReportTest, AWrappedTextRunsOnBelowItsBoxToItsSectionsEnd) {
    title->DataField.clear();
    title->Text = "alpha beta gamma delta";  // one word a line in 15 mm
    title->WordWrap = true;
    title->VerticalAlignment = ReportVAlign::Top;
    title->Width = 15;
    auto doc = run(1);
    ASSERT_TRUE(doc);
    const auto printed = PrintPageOne(*doc);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(HasWords(printed->text, "alpha")) << printed->text.toStdString();
    EXPECT_TRUE(HasWords(printed->text, "beta")) << "the second line, below the 5 mm box";
    EXPECT_FALSE(printed->text.contains("gamma")) << "the third would stand mostly below the row";
    EXPECT_FALSE(printed->text.contains("delta"));
}

// A wrapped heading whose words take more lines in its box than its section
// holds (a wider face than the layout's) is drawn narrower, as a one-line
// text is, so that it wraps into lines the section holds: every word shows,
// no line reaches past the box. One that fits keeps its width.
TEST_F(ReportTest, AWrappedTextTooWideForItsRoomIsDrawnNarrowerAndWhole) {
    title->DataField.clear();
    title->VerticalAlignment = ReportVAlign::Top;
    title->Width = 90;
    title->Text = "Start date";
    auto doc = run(1);
    ASSERT_TRUE(doc);
    const ReportPageEntry* e = textOf(*doc, 1, "TITLE");
    ASSERT_TRUE(e);
    const std::vector<ReportShownLine> one = doc->ShownLines(*e);
    ASSERT_EQ(one.size(), 1u);
    const double natural = one[0].box.right() - e->box.left();  // "Start date", in device units
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    title->Text = "Start date and time";
    title->WordWrap = true;
    const struct {
        double width;  // of the box, as a share of "Start date"
        bool narrowed;
    } cases[] = {{1.05, false}, {0.85, true}};  // 0.85: "Start", "date and", "time" at the box's width
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        title->Width = natural * c.width / u;
        doc = run(1);
        ASSERT_TRUE(doc);
        e = textOf(*doc, 1, "TITLE");
        ASSERT_TRUE(e);
        const std::vector<ReportShownLine> lines = doc->ShownLines(*e);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "Start date");
        EXPECT_EQ(lines[1].text, "and time");
        for (const ReportShownLine& l : lines) EXPECT_LE(l.box.right(), e->box.right() + 0.5);
        EXPECT_NEAR(lines[0].box.width(), c.narrowed ? e->box.width() : natural, 1) << "drawn narrower only to fit";
        const auto printed = PrintPageOne(*doc);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(HasWords(printed->text, "and time")) << printed->text.toStdString();
    }
}

// Characters beyond the sans-serif font (emoji, symbols) come from the
// program's outline fallback: drawn on paper as in the preview, and in the
// PDF's text. Qt's PDF writer maps only characters up to U+FFFF back to
// text, so one beyond (a party popper) is checked as drawn only.
TEST_F(ReportTest, EmojiArePrintedDrawnAndInThePdfText) {
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const QRectF box(48 * u, (kHeaderMM + 0.6) * u, 95 * u, 4.4 * u);  // below the frame's top border
    const QString inText[] = {"\u2615", "\u26BD", "\u2708"};           // hot beverage, soccer ball, airplane
    for (const QString& shown : {inText[0] + " " + inText[1] + " " + inText[2], QString("\U0001F389")}) {
        SCOPED_TRACE(shown.toStdString());
        title->DataField.clear();
        title->Text = shown;
        title->TextSize = 14;
        auto doc = run(1);
        ASSERT_TRUE(doc);
        const auto printed = PrintPageOne(*doc);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(printed->fonts.contains("Symbola")) << printed->fonts.toStdString();
        const int preview = InkIn(doc->Page(1), box), paper = InkIn(printed->picture, box);
        EXPECT_GT(preview, 10) << "the preview draws them";
        EXPECT_GT(paper, preview / 2) << "and the paper draws them too";
        if (shown.size() > 2) {
            for (const QString& e : inText) EXPECT_TRUE(printed->text.contains(e)) << printed->text.toStdString();
        }
    }
}

// The report fonts, with a report of the event list's proportions to draw with them.
using ReportFontNames = ReportTest;

// The layouts' family names are the program's own font files, whatever the
// machine would substitute for them: each family found by its name among
// the files its package installs.
TEST_F(ReportFontNames, HelveticaArialAndTheDefaultAreTheProgramsSans) {
    // Loaded under names of the program's own, which no copy of them elsewhere answers to.
    const QStringList own{"Orvalen Liberation Sans", "Orvalen Symbola", "Orvalen DejaVu Sans"};
    ASSERT_EQ(fonts.Loaded(), own) << "fonts-liberation2, fonts-symbola and fonts-dejavu-core are installed";
    EXPECT_EQ(fonts.Sans(), "Orvalen Liberation Sans");
    for (const char* asked : {"Helvetica", "Arial", "arial", "System", ""})
        EXPECT_EQ(fonts.Families(asked), own) << asked;
    EXPECT_EQ(fonts.Families("Courier"), QStringList({"Courier", "Orvalen Symbola", "Orvalen DejaVu Sans"}));
    const QStringList files = ReportFonts::FilesOf(ReportFonts::Packaged());
    for (const ReportFontFamily& family : ReportFonts::Packaged()) {
        for (const char* name : family.files) {
            const auto found = files.filter(QRegularExpression("/" + QRegularExpression::escape(name) + "$"));
            EXPECT_EQ(found.size(), 1) << family.package << ": " << name;
        }
    }
}

// A family whose package the package manager does not list is said once on
// the error output, with why and what draws in its place, and the list still
// prints; nothing is asked before the first report, and then one lookup
// asks for every package.
TEST_F(ReportFontNames, AFamilyNotFoundIsSaidOnceAndTheListStillPrints) {
    const QStringList packages{"fonts-liberation2", "fonts-symbola", "fonts-dejavu-core"};
    const QString noManager = "dpkg-query could not be run: No such file or directory";
    struct Case {
        QStringList missing;
        QString why;
        QStringList loaded;
        QStringList arial;  // the families asked for Arial
        QStringList said;
    } cases[] = {
        {{"fonts-liberation2"},
         "package 'fonts-liberation2' is not installed",
         {"Orvalen Symbola", "Orvalen DejaVu Sans"},
         {"Arial", "Orvalen Symbola", "Orvalen DejaVu Sans"},
         {"Printed lists: the font Liberation Sans is not loaded (package 'fonts-liberation2' is not installed); "
          "Helvetica, Arial and the default face are drawn with the machine's own font for them instead."}},
        {{"fonts-symbola"},
         "package 'fonts-symbola' is not installed",
         {"Orvalen Liberation Sans", "Orvalen DejaVu Sans"},
         {"Orvalen Liberation Sans", "Orvalen DejaVu Sans"},
         {"Printed lists: the font Symbola is not loaded (package 'fonts-symbola' is not installed); its characters "
          "are drawn with DejaVu Sans where it has them, otherwise with the machine's own fonts instead."}},
        {{"fonts-dejavu-core"},
         "package 'fonts-dejavu-core' is not installed",
         {"Orvalen Liberation Sans", "Orvalen Symbola"},
         {"Orvalen Liberation Sans", "Orvalen Symbola"},
         {"Printed lists: the font DejaVu Sans is not loaded (package 'fonts-dejavu-core' is not installed); its "
          "characters are drawn with the machine's own fonts instead."}},
        {packages,
         noManager,
         {},
         {"Arial"},
         {"Printed lists: the font Liberation Sans is not loaded (" + noManager +
              "); Helvetica, Arial and the default face are drawn with the machine's own font for them instead.",
          "Printed lists: the font Symbola is not loaded (" + noManager +
              "); its characters are drawn with the machine's own fonts instead.",
          "Printed lists: the font DejaVu Sans is not loaded (" + noManager +
              "); its characters are drawn with the machine's own fonts instead."}},
    };
    const double u = Report::DeviceUnitsPerMillimetre(nullptr);
    const QRectF titleBox(3 * u, 2 * u, 190 * u, 9 * u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.join(", ").toStdString());
        std::vector<QStringList> asked;
        const ReportFonts missing([&](const std::vector<ReportFontFamily>& families) {
            QStringList named;
            for (const ReportFontFamily& family : families) named << family.package;
            asked.push_back(named);
            PackageFiles listed = ReportFonts::InstalledFiles(families);
            for (size_t i = 0; i < families.size(); ++i)
                if (c.missing.contains(families[i].package)) listed[i] = Result<QStringList>::Failure(c.why);
            return listed;
        });
        EXPECT_TRUE(asked.empty()) << "nothing is looked up before a report";
        report.Fonts = &missing;
        WarningLog log;
        for (int again = 0; again < 2; ++again) {
            auto doc = run(3);
            ASSERT_TRUE(doc);
            EXPECT_GT(InkIn(doc->Page(1), titleBox), 10) << "the title is printed";
        }
        EXPECT_EQ(asked, std::vector<QStringList>{packages}) << "one lookup for every package";
        EXPECT_EQ(missing.Loaded(), c.loaded);
        EXPECT_EQ(missing.Families("Arial"), c.arial);
        QStringList said;
        for (const QString& w : log.Warnings())
            if (w.contains("Printed lists: ")) said << w;
        EXPECT_EQ(said, c.said);
        report.Fonts = &fonts;
    }
}

// A small program standing in for the package manager.
QString FakeManager(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(("#!/bin/sh\n" + body + "\n").toUtf8()) < 0) return {};
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// One query names every package, and its answer is read package by package:
// one it does not know is that family's failure. A query that cannot be run,
// gives no answer within its bound, says far more than package lists or
// fails as a whole is no answer; then the families' files are found where
// their packages put them, the files the package manager lists.
TEST(ReportFontLookup, OneQueryForEveryPackageWithinItsBound) {
    QTemporaryDir dir;
    const std::vector<ReportFontFamily> packaged = ReportFonts::Packaged();
    const QString lister = FakeManager(dir, "lister",
                                       "echo \"$@\" > \"$0.args\"\n"
                                       "printf '/x/LiberationSans-Regular.ttf\\n/x/doc\\n\\n\\n/y/DejaVuSans.ttf\\n'\n"
                                       "printf 'diverted by other to: /z/DejaVuSans.ttf\\n'\n"
                                       "exit 1");
    const auto listed = ReportFonts::AskPackageManager(packaged, {lister});
    ASSERT_TRUE(listed) << listed.Error().toStdString();
    ASSERT_EQ(listed->size(), 3u);
    EXPECT_EQ((*listed)[0].value_or({}), QStringList({"/x/LiberationSans-Regular.ttf", "/x/doc"}));
    EXPECT_EQ((*listed)[1].Error(), "package 'fonts-symbola' is not installed");
    EXPECT_EQ((*listed)[2].value_or({}), QStringList({"/y/DejaVuSans.ttf"}));
    QFile args(lister + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), "-L fonts-liberation2 fonts-symbola fonts-dejavu-core");

    // Bounds far above what each needs, but the hung one's, which it reaches.
    const struct {
        QString program;
        std::chrono::milliseconds bound;
        const char* why;
    } noAnswer[] = {
        {dir.filePath("none"), 5s, "could not be run"},
        {FakeManager(dir, "hung", "echo $$ > \"$0.pid\"\nexec sleep 60"), 200ms, "gave no answer within 0.2 s"},
        {FakeManager(dir, "flood", "exec yes /usr/share/fonts/truetype"), 60s, "said more than a package list"},
        {FakeManager(dir, "failing", "exit 2"), 60s, "failed with code 2"},
        {FakeManager(dir, "crashing", "kill -KILL $$"), 60s, "ended abnormally"},
    };
    const QStringList installed = ReportFonts::FilesOf(packaged);
    ASSERT_EQ(installed.size(), 7) << "fonts-liberation2, fonts-symbola and fonts-dejavu-core are installed";
    for (const auto& c : noAnswer) {
        SCOPED_TRACE(c.program.toStdString());
        const PackageManager manager{c.program, c.bound};
        const auto answer = ReportFonts::AskPackageManager(packaged, manager);
        ASSERT_FALSE(answer);
        EXPECT_TRUE(answer.Error().contains(c.why)) << answer.Error().toStdString();
        if (QFile pid(c.program + ".pid"); pid.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(QFileInfo::exists("/proc/" + pid.readAll().trimmed())) << "killed and reaped";
        }
        const auto where = [&](const auto& families) { return ReportFonts::InstalledFiles(families, manager); };
        EXPECT_EQ(ReportFonts::FilesOf(packaged, where), installed);
    }

    // The real one, for a package it does not know.
    const auto unknown = ReportFonts::AskPackageManager({{"orvalen-no-such-package", "/nowhere", "None", {"n.ttf"}}});
    ASSERT_TRUE(unknown) << unknown.Error().toStdString();
    ASSERT_EQ(unknown->size(), 1u);
    EXPECT_FALSE(unknown->front());
    EXPECT_TRUE(unknown->front().Error().contains("orvalen-no-such-package")) << unknown->front().Error().toStdString();
}

TEST(ReportNumbers, OutputFormatShapesNumbersOnly) {
    struct Case {
        const char* value;
        const char* format;
        const char* shown;
    } cases[] = {
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-3", "0.0", "-3.0"},
        {"7", "000", "007"},
        {"0.25", "#.##", ".25"},
        {"abc", "#,##0", "abc"},
        {"1234567", "#,##0", "1,234,567"},
        {"-0.001", "0.00", "0.00"},
        {"12", "", "12"},
    };
    ReportData data;
    for (const Case& c : cases) {
        auto rs = data.Value(c.value);
        ASSERT_TRUE(rs);
        ReportField f("F");
        f.DataField = "V";
        f.OutputFormat = c.format;
        f.Fill(ReportContext{rs.get(), 1, Date()});
        EXPECT_EQ(f.Text, c.shown) << c.value << " " << c.format;
    }
}

}  // namespace
