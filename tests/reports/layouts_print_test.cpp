// What the three printed lists put on their pages over fixture rows.
#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/layouts/rptListaEventi.h"

#include "ListFixture.h"
#include "PdfTools.h"
#include "platform/Localized.h"
#include "platform/report/ReportFonts.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

using namespace orv;
using namespace listfixture;

namespace {

const Date kRunStart(2019, 5, 20, 8, 15);

// The display entries an item put on page n, and their texts.
std::vector<const ReportPageEntry*> entries(const ReportDocument& doc, int64_t n, const QString& item,
                                            ReportPageEntry::Kind kind) {
    std::vector<const ReportPageEntry*> out;
    if (const ReportPage* page = doc.PageEntries(n))
        for (const auto& e : page->entries)
            if (e.item == item && e.kind == kind) out.push_back(&e);
    return out;
}
QStringList texts(const ReportDocument& doc, int64_t n, const QString& item) {
    QStringList out;
    for (const auto* e : entries(doc, n, item, ReportPageEntry::Kind::Text)) out << e->text;
    return out;
}

QString numbered(const char* prefix, int i) { return QString("%1%2").arg(prefix).arg(i, 3, 10, QChar('0')); }

// One of the three lists, with rows numbered from 1 that it prints.
struct ListCase {
    const char* name;
    std::function<std::unique_ptr<ListReport>()> make;
    std::function<RecordSetPtr(ListData&, int)> rows;
    const char* rowItem;  // the item that prints numbered(rowPrefix, i)
    const char* rowPrefix;
    const char* titleItem;  // the item that prints `title`
    const char* title;
    QStringList userItems;  // the user's name and city
};

std::vector<ListCase> lists() {
    auto events = [](ListData& data, int n) {
        std::vector<EventRow> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({"2019-05-17", "09:00", "2019-05-17", "10:00", numbered("Event ", i), "Office",
                            "Notes of the event", "&c4986E7"});
        return data.Events(rows);
    };
    auto customers = [](ListData& data, int n) {
        std::vector<RegisterRow> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({numbered("C", i), "Marco", "Rossi", "Rossi Srl", "Via Roma", "43121", "Parma", "PR",
                            "A note", std::nullopt});
        return data.Register(rows);
    };
    auto registerList = [&](const char* name, std::function<std::unique_ptr<ListReport>()> make) {
        return ListCase{name, std::move(make), customers,       "CODICE",
                        "C",  "TITOLO",        "Customer list", {"RAGSOCUT", "LOCUT"}};
    };
    return {
        {"event list",
         [] { return std::make_unique<rptListaEventi>(); },
         events,
         "EV01_TITOLO",
         "Event ",
         "LblTitolo",
         "EVENT LIST",
         {"AN02_RAGSOC", "AN02_LOCALITA"}},
        registerList("customer list", [] { return std::make_unique<rptListaCliFor>(); }),
        registerList("customer list with photos", [] { return std::make_unique<rptListaCliForImage>(); }),
    };
}

// The lists run in the program's fonts, which outlive every page of a test.
class PrintedLists : public testing::Test {
protected:
    std::shared_ptr<ReportDocument> runOver(Report& report, RecordSet* rs, const PrinterSetup* setup = nullptr) {
        report.Now = [] { return kRunStart; };
        report.Fonts = &fonts;
        if (!rs) {
            ADD_FAILURE() << "no record set";
            return nullptr;
        }
        const Status ran = report.Run(rs, setup);
        EXPECT_TRUE(ran) << ran.Error().toStdString();
        return report.Document();
    }
    // The event list of a week at 300 dpi.
    std::shared_ptr<ReportDocument> aWeekOfEvents() {
        ListData data;
        rptListaEventi report;
        auto rs = data.Events(AWeek());
        const PrinterSetup paper;
        return runOver(report, rs.get(), &paper);
    }

    const ReportFonts fonts;
};
using ListPages = PrintedLists;
using EventListPage = PrintedLists;
using ListLabels = PrintedLists;
using CustomerListPhotos = PrintedLists;
using CustomerListPage = PrintedLists;
using ListPdf = PrintedLists;

TEST_F(ListPages, RowsPerA4PortraitPage) {
    const PrinterSetup paper;  // A4 portrait at 300 dpi, the engine's margins (none)
    PrinterSetup margins;
    margins.Margins = QMarginsF(10, 10, 10, 10);
    // (297 - header - footer) / body, and with 10 mm taken off top and bottom.
    struct Case {
        int list;
        const PrinterSetup* setup;
        int perPage;
    } cases[] = {
        {0, nullptr, 20},  {0, &paper, 20}, {0, &margins, 18}, {1, nullptr, 17}, {1, &paper, 17},
        {1, &margins, 15}, {2, nullptr, 6}, {2, &paper, 6},    {2, &margins, 5},
    };
    const auto all = lists();
    for (const Case& c : cases) {
        const ListCase& list = all[size_t(c.list)];
        SCOPED_TRACE(list.name);
        ListData data;
        auto report = list.make();
        const int rows = c.perPage * 2 + 1;
        auto rs = list.rows(data, rows);
        auto doc = runOver(*report, rs.get(), c.setup);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->PageCount(), 3);
        EXPECT_EQ(texts(*doc, 1, list.rowItem).size(), qsizetype(c.perPage));
        EXPECT_EQ(texts(*doc, 3, list.rowItem), QStringList{numbered(list.rowPrefix, rows)});
    }
}

TEST_F(ListPages, EveryPageHasTheSameHeaderTheRunDateAndItsBareNumber) {
    for (const ListCase& list : lists()) {
        ListData data;
        auto report = list.make();
        auto rs = list.rows(data, 45);
        auto doc = runOver(*report, rs.get());
        ASSERT_TRUE(doc);
        ASSERT_GE(doc->PageCount(), 3) << list.name;
        for (int64_t p = 1; p <= doc->PageCount(); ++p) {
            EXPECT_EQ(texts(*doc, p, list.titleItem), QStringList{list.title}) << list.name << " page " << p;
            EXPECT_EQ(texts(*doc, p, "RptDate"), QStringList{"2019-05-20"}) << list.name;
            EXPECT_EQ(texts(*doc, p, "LblDatStp"), QStringList{"Print Date"}) << list.name;
            EXPECT_EQ(texts(*doc, p, list.userItems[0]), QStringList{"Studio Ferri & Co."}) << list.name;
            EXPECT_EQ(texts(*doc, p, list.userItems[1]), QStringList{"Parma"}) << list.name;
            EXPECT_EQ(texts(*doc, p, "PageNumberLbl"), QStringList{QString::number(p)}) << list.name;
        }
    }
}

TEST_F(EventListPage, TheTitleStandsCentredInArial24Bold) {
    ListData data;
    rptListaEventi report;
    auto rs = data.Events(AWeek());
    auto doc = runOver(report, rs.get());
    ASSERT_TRUE(doc);
    const auto title = entries(*doc, 1, "LblTitolo", ReportPageEntry::Kind::Text);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->text, "EVENT LIST");
    EXPECT_EQ(title[0]->style.family, "Arial");
    EXPECT_EQ(title[0]->style.pointSize, 24);
    EXPECT_TRUE(title[0]->style.bold);
    EXPECT_EQ(title[0]->style.align, ReportAlign::Center);
    EXPECT_EQ(title[0]->style.valign, ReportVAlign::Middle);
}

// Centre of the colour bar of row i (from 0) of page 1, in pixels at 300 dpi.
QPoint barCentre(int row) {
    const double mm = 300 / 25.4;
    return QPoint(int((2.3 + 1.5) * mm), int((55.56 + row * 11 + 0.5 + 5.2) * mm));
}

TEST_F(EventListPage, EachRowHasABarInItsOwnColour) {
    ListData data;
    rptListaEventi report;
    // The stored form, then an empty and an unreadable colour text, which
    // print black bars.
    const struct {
        const char* stored;
        Color bar;
    } cases[] = {
        {"&c4986E7", 0x4986E7}, {"&cE74C3C", 0xE74C3C}, {"", 0x000000}, {"blue", 0x000000}, {"&c2ECC71", 0x2ECC71}};
    std::vector<EventRow> rows;
    for (const auto& c : cases)
        rows.push_back({"2019-05-17", "09:00", "2019-05-17", "10:00", "Event", "Office", "", c.stored});
    auto rs = data.Events(rows);
    const PrinterSetup paper;
    auto doc = runOver(report, rs.get(), &paper);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(texts(*doc, 1, "EV01_COLORE").isEmpty()) << "the bar holds no text";
    const auto bars = entries(*doc, 1, "EV01_COLORE", ReportPageEntry::Kind::Box);
    ASSERT_EQ(bars.size(), std::size(cases));
    const QImage page = doc->Page(1);
    const auto frames = entries(*doc, 1, "RectangleShape2", ReportPageEntry::Kind::Box);
    ASSERT_EQ(frames.size(), std::size(cases));
    const double mm = Report::DeviceUnitsPerMillimetre(&paper);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(bars[i]->fill, cases[i].bar) << cases[i].stored;
        // 3 by 10.4 mm, 0.3 and 0.5 mm inside the frame's top-left corner.
        EXPECT_NEAR(bars[i]->box.left() - frames[i]->box.left(), 0.3 * mm, 1e-6);
        EXPECT_NEAR(bars[i]->box.top() - frames[i]->box.top(), 0.5 * mm, 1e-6);
        EXPECT_NEAR(bars[i]->box.width(), 3 * mm, 1e-6);
        EXPECT_NEAR(bars[i]->box.height(), 10.4 * mm, 1e-6);
        EXPECT_EQ(page.pixel(barCentre(int(i))) & 0xFFFFFF, cases[i].bar) << cases[i].stored;
    }
    EXPECT_EQ(report.EV01_COLORE->BackColor, 0x2ECC71u) << "the last row's colour stays on the field";
}

TEST_F(EventListPage, FieldsPrintTheirColumnsAsTheyCome) {
    ListData data;
    rptListaEventi report;
    auto rs = data.Events({{"2019-05-17", "09:30", "2019-05-18", "18:00", "Fair\r\nday two", "Bologna",
                            "Check the invoice\r\nSign the note", "&c4986E7"}});
    auto doc = runOver(report, rs.get());
    ASSERT_TRUE(doc);
    EXPECT_EQ(texts(*doc, 1, "EV01_DATAINI"), QStringList{"2019-05-17"});
    EXPECT_EQ(texts(*doc, 1, "EV01_ORAINI"), QStringList{"09:30"});
    EXPECT_EQ(texts(*doc, 1, "EV01_DATAFIN_SH"), QStringList{"2019-05-18"});
    EXPECT_EQ(texts(*doc, 1, "EV01_ORAFIN"), QStringList{"18:00"});
    EXPECT_EQ(texts(*doc, 1, "EV01_TITOLO"), QStringList{"Fair\r\nday two"});
    const auto description = entries(*doc, 1, "EV01_DESCRIZIONE", ReportPageEntry::Kind::Text);
    ASSERT_EQ(description.size(), 1u);
    EXPECT_EQ(description[0]->text, "Check the invoice\r\nSign the note");
    EXPECT_TRUE(description[0]->style.multiline);
    EXPECT_EQ(description[0]->style.valign, ReportVAlign::Top);
}

// Rows of the picture, inside the box, that hold any dark ink.
int inkedBands(const QImage& page, QRect box) {
    int bands = 0;
    bool inInk = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        bool ink = false;
        for (int x = box.left(); x <= box.right() && !ink; ++x) ink = qGray(page.pixel(x, y)) < 100;
        if (ink && !inInk) ++bands;
        inInk = ink;
    }
    return bands;
}

TEST_F(EventListPage, TheTwoDateHeadingsWrapOntoASecondLine) {
    auto doc = aWeekOfEvents();
    ASSERT_TRUE(doc);
    const QImage page = doc->Page(1);
    for (const char* heading : {"LblDataOraInizio", "LblDataOraFine", "LblTitoloEvento"}) {
        const auto e = entries(*doc, 1, heading, ReportPageEntry::Kind::Text);
        ASSERT_EQ(e.size(), 1u) << heading;
        const bool wraps = QString(heading) != "LblTitoloEvento";
        EXPECT_EQ(e[0]->style.wordWrap, wraps) << heading;
        EXPECT_EQ(inkedBands(page, e[0]->box.toRect()) > 1, wraps) << heading;
    }
}

// Whether a border of the box runs through the line's letters (from about
// their capitals' height down to the baseline): the box's fill, or the next
// section's, would cut them.
bool crossesBorder(const ReportShownLine& line, const ReportPageEntry& box) {
    const QRectF& b = box.box;
    if (box.borderWidth <= 0 || line.box.right() <= b.left() || line.box.left() >= b.right()) return false;
    const double letters = line.baseline - 0.75 * (line.baseline - line.box.top());
    const auto through = [&](double from, double to) { return from < line.baseline && to > letters; };
    return through(b.top(), b.top() + box.borderWidth) || through(b.bottom() - box.borderWidth, b.bottom());
}

// Every line a list's first page shows stands clear of the borders of its
// bands and frames; the column headings of the event list read whole, on
// the page and in the PDF's text, which holds just what is drawn.
TEST_F(ListPages, NoLineStandsAcrossABorderAndTheHeadingsReadWhole) {
    for (const ListCase& list : lists()) {
        SCOPED_TRACE(list.name);
        ListData data;
        auto report = list.make();
        auto rs = list.rows(data, 3);
        const PrinterSetup paper;
        auto doc = runOver(*report, rs.get(), &paper);
        ASSERT_TRUE(doc);
        const ReportPage& page = *doc->PageEntries(1);
        for (const ReportPageEntry& text : page.entries) {
            if (text.kind != ReportPageEntry::Kind::Text) continue;
            for (const ReportShownLine& line : doc->ShownLines(text))
                for (const ReportPageEntry& box : page.entries)
                    EXPECT_FALSE(box.kind == ReportPageEntry::Kind::Box && crossesBorder(line, box))
                        << text.item.toStdString() << " \"" << line.text.toStdString() << "\" across "
                        << box.item.toStdString();
        }
    }
    auto doc = aWeekOfEvents();
    ASSERT_TRUE(doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("events.pdf");
    ASSERT_TRUE(PrintToPdf(*doc, pdf));
    const auto printed = Poppler("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    ASSERT_TRUE(printed);
    const QImage drawn = doc->Page(1);
    for (const char* heading :
         {"LblDataOraInizio", "LblDataOraFine", "LblTitoloEvento", "LblLuogoEvento", "LblDescrizioneEvento"}) {
        SCOPED_TRACE(heading);
        const auto e = entries(*doc, 1, heading, ReportPageEntry::Kind::Text);
        ASSERT_EQ(e.size(), 1u);
        QStringList shown;
        for (const ReportShownLine& line : doc->ShownLines(*e[0])) {
            shown << line.text;
            EXPECT_TRUE(HasWords(*printed, line.text)) << line.text.toStdString();
            EXPECT_GT(inkedBands(drawn, line.box.toRect()), 0) << line.text.toStdString();
        }
        EXPECT_EQ(shown.join(' ').toStdString(), e[0]->text.toStdString()) << "whole";
    }
    EXPECT_FALSE(printed->contains("time\ntime")) << printed->toStdString();
}

// The lines every text of page 1 shows, item by item.
QStringList shownLines(const ReportDocument& doc) {
    QStringList out;
    for (const ReportPageEntry& e : doc.PageEntries(1)->entries) {
        if (e.kind != ReportPageEntry::Kind::Text) continue;
        QStringList lines;
        for (const ReportShownLine& line : doc.ShownLines(e)) lines << line.text;
        out << e.item + ": " + lines.join(" / ");
    }
    return out;
}

// A text breaks into the same lines at every resolution, so that the
// preview and the paper agree, and the event list's headings read whole.
TEST_F(ListPages, TextsBreakTheSameAtEveryResolution) {
    const QStringList headings = {"LblDataOraInizio", "LblDataOraFine", "LblTitoloEvento", "LblLuogoEvento",
                                  "LblDescrizioneEvento"};
    for (const ListCase& list : lists()) {
        SCOPED_TRACE(list.name);
        std::optional<QStringList> first;
        for (const int dpi : {72, 100, 150, 300, 600}) {
            SCOPED_TRACE(dpi);
            ListData data;
            auto report = list.make();
            auto rs = list.rows(data, 3);
            PrinterSetup setup;
            setup.PrinterResolution = 600;
            setup.MaxHorizontalResolution = setup.MaxVerticalResolution = dpi;
            auto doc = runOver(*report, rs.get(), &setup);
            ASSERT_TRUE(doc);
            const QStringList shown = shownLines(*doc);
            if (!first) first = shown;
            EXPECT_EQ(shown.join('\n').toStdString(), first->join('\n').toStdString());
            if (list.name != std::string("event list")) continue;
            for (const QString& heading : headings) {
                const auto e = entries(*doc, 1, heading, ReportPageEntry::Kind::Text);
                ASSERT_EQ(e.size(), 1u) << heading.toStdString();
                QStringList lines;
                for (const ReportShownLine& line : doc->ShownLines(*e[0])) lines << line.text;
                EXPECT_EQ(lines.join(' ').toStdString(), e[0]->text.toStdString()) << heading.toStdString();
            }
        }
    }
}

TEST_F(ListLabels, PrintTheFirstLineOfTheirText) {
    SetLocalizationTable({
        {"rptListaEventi.kLblTitolo", "LISTA\r\nEVENTI"},
        {"rptListaEventi.kLblUtente", "\r\nUTENTE"},
        {"rptListaCliFor.kLblInd", "Indirizzo\nCAP"},
        {"rptListaCliFor.kLblCap", "\nCAP"},
        {"rptListaCliForImage.kLblFoto", "Foto\rImmagine"},
        {"rptListaCliForImage.kLblNote", "Note"},
    });
    struct Restore {
        ~Restore() { SetLocalizationTable({}); }
    } restore;
    rptListaEventi events;
    rptListaCliFor list;
    rptListaCliForImage photos;
    EXPECT_EQ(rptListaEventi::kLblTitolo(), "LISTA\r\nEVENTI");
    EXPECT_EQ(rptListaEventi::kLblTitolo("en"), "EVENT LIST");
    EXPECT_EQ(events.LblTitolo->Text, "LISTA");
    EXPECT_EQ(events.LblUser->Text, "");
    EXPECT_EQ(events.LblDatStp->Text, "Print Date");
    EXPECT_EQ(list.LblIndCapCittaProv->Text, "Indirizzo");
    EXPECT_EQ(list.Label1->Text, "");
    EXPECT_EQ(photos.LblFoto->Text, "Foto");
    EXPECT_EQ(photos.LblNote->Text, "Note");
    // An empty label prints nothing.
    ListData data;
    auto rs = data.Events(AWeek());
    auto doc = runOver(events, rs.get());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(texts(*doc, 1, "LblUser").isEmpty());
    EXPECT_EQ(texts(*doc, 1, "LblTitolo"), QStringList{"LISTA"});
}

TEST_F(CustomerListPhotos, APhotoFillsItsBoxAndAMissingOneLeavesItBlank) {
    ListData data;
    rptListaCliForImage report;
    const QByteArray wide = Png(160, 40, Qt::blue, Qt::red);
    const QByteArray tall = Png(30, 120, Qt::blue, Qt::red);
    const struct {
        const char* what;
        std::optional<QByteArray> picture;
        bool drawn;
    } cases[] = {{"wide", wide, true},
                 {"NULL", std::nullopt, false},
                 {"tall", tall, true},
                 {"empty", QByteArray(), false},
                 {"broken", QByteArray("not a picture"), false}};
    std::vector<RegisterRow> rows;
    for (int i = 0; i < int(std::size(cases)); ++i)
        rows.push_back({numbered("C", i + 1), "Anna", "Neri", "", "Via Po 2", "43121", "Parma", "PR",
                        "Note " + QString::number(i + 1), cases[i].picture});
    auto rs = data.Register(rows);
    const PrinterSetup paper;
    auto doc = runOver(report, rs.get(), &paper);
    ASSERT_TRUE(doc);
    const QImage page = doc->Page(1);
    const double mm = Report::DeviceUnitsPerMillimetre(&paper);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QRectF box((147.45) * mm, (61.64 + i * 34.5 + 6.88) * mm, 46.3 * mm, 26.19 * mm);
        // Near the four corners: the picture's left half blue, right half red.
        for (double fx : {0.05, 0.95})
            for (double fy : {0.05, 0.95}) {
                const QPoint at(int(box.left() + fx * box.width()), int(box.top() + fy * box.height()));
                const QRgb expected = !cases[i].drawn ? qRgb(255, 255, 255)
                                      : fx < 0.5      ? qRgb(0, 0, 255)
                                                      : qRgb(255, 0, 0);
                EXPECT_EQ(page.pixel(at) & 0xFFFFFF, expected & 0xFFFFFF) << fx << "," << fy;
            }
        // The rest of the row prints either way.
        EXPECT_TRUE(texts(*doc, 1, "CODICE").contains(numbered("C", i + 1)));
        EXPECT_TRUE(texts(*doc, 1, "NOTE").contains("Note " + QString::number(i + 1)));
    }
    const auto photos = entries(*doc, 1, "FOTO", ReportPageEntry::Kind::Picture);
    ASSERT_FALSE(photos.empty());
    EXPECT_TRUE(photos[0]->stretch);
    EXPECT_NEAR(photos[0]->box.width(), 46.3 * mm, 1e-6);
    EXPECT_NEAR(photos[0]->box.height(), 26.19 * mm, 1e-6);
}

TEST_F(CustomerListPage, NotesPrintOnTheirLinesFromTheTop) {
    ListData data;
    rptListaCliForImage report;
    auto rs = data.Register({{"C001", "Giulia", "Fontana", "", "Via Po 2", "43121", "Parma", "PR",
                              "Line one\nLine two\nLine three", std::nullopt}});
    const PrinterSetup paper;
    auto doc = runOver(report, rs.get(), &paper);
    ASSERT_TRUE(doc);
    const auto note = entries(*doc, 1, "NOTE", ReportPageEntry::Kind::Text);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0]->text, "Line one\nLine two\nLine three");
    EXPECT_EQ(inkedBands(doc->Page(1), note[0]->box.toRect()), 3);
}

// A PDF's text as a reader compares it: without the marks that pdftotext
// puts around right-to-left runs, and with the contextual forms of Arabic
// letters (which the PDF maps its glyphs to) as the letters themselves.
QString readBack(QString text) {
    const QRegularExpression marks("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]");
    return text.remove(marks).normalized(QString::NormalizationForm_KC);
}

// The words of a text, a number standing apart from the letters beside it:
// pdftotext may move the blank between a number and a word of a
// right-to-left line to the number's other side.
QStringList wordsOf(const QString& text) {
    const QRegularExpression apart("\\s+|(?<=\\p{Nd})(?=[^\\p{Nd}])|(?<=[^\\p{Nd}])(?=\\p{Nd})");
    return text.split(apart, Qt::SkipEmptyParts);
}

// The columns in `area` of a page that hold ink, from the first to the last.
std::pair<int, int> inkColumns(const QImage& page, const QRect& area) {
    std::pair<int, int> out(INT_MAX, INT_MIN);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(page.pixel(x, y)) < 160) out = {std::min(out.first, x), std::max(out.second, x)};
    return out;
}

// Page p of a document as the preview and the paper (its PDF, at the run's
// resolution) show it, and the PDF's text of it as a reader compares it.
struct PageCopies {
    QImage preview, printed;
    QString text;
};
std::optional<PageCopies> copiesOf(const ReportDocument& doc, const QString& pdf, int64_t p, double dpi) {
    const QString page = QString::number(p), png = pdf + "-page";
    const auto text = Poppler("pdftotext", {"-f", page, "-l", page, pdf, "-"});
    if (!text ||
        !Poppler("pdftoppm", {"-r", QString::number(dpi), "-f", page, "-l", page, "-png", "-singlefile", pdf, png}))
        return std::nullopt;
    return PageCopies{doc.Page(p), QImage(png + ".png").convertToFormat(QImage::Format_RGB32), readBack(*text)};
}

// The PDF's text of page p holds the words the page shows, each as many
// times, and no other: no word cut, none that is not drawn.
void expectThePdfHoldsWhatIsShown(const ReportDocument& doc, int64_t p, const QString& text) {
    QStringList shown;
    for (const ReportPageEntry& e : doc.PageEntries(p)->entries)
        for (const ReportShownLine& line : doc.ShownLines(e)) shown << wordsOf(readBack(line.text));
    QStringList printed = wordsOf(text);
    shown.sort();
    printed.sort();
    EXPECT_EQ(printed.join(' ').toStdString(), shown.join(' ').toStdString());
}

// The one line a note too wide for its box shows: the note's beginning up
// to a word's end, from the box's edge where its script starts, and nothing
// drawn beside it on the preview or on paper.
QString expectCutAtAWord(const ReportDocument& doc, const ReportPageEntry& note, bool rightToLeft,
                         const PageCopies& page, double mm) {
    const QRectF box = note.box;
    const auto lines = doc.ShownLines(note);
    EXPECT_EQ(lines.size(), 1u);
    if (lines.empty()) return {};
    const QString shown = lines[0].text;
    EXPECT_TRUE(note.text.startsWith(shown)) << "its beginning: " << shown.toStdString();
    EXPECT_GT(shown.size(), note.text.size() / 3);
    if (!note.text.startsWith(shown) || shown.size() >= note.text.size()) return {};
    EXPECT_TRUE(note.text[shown.size()].isSpace()) << "whole words: " << shown.toStdString();
    EXPECT_GE(lines[0].box.left(), box.left() - 0.5);
    EXPECT_LE(lines[0].box.right(), box.right() + 0.5);
    EXPECT_LT(rightToLeft ? box.right() - lines[0].box.right() : lines[0].box.left() - box.left(), 0.5 * mm)
        << "it starts at the box's edge where its script starts";
    // Nothing is drawn beside the shown words but the strokes of a letter
    // that reach past its advance (the tail of a final Arabic letter).
    const QRect line(int(box.left()), int(lines[0].box.top()), int(box.width()), int(lines[0].box.height()));
    for (const QImage* picture : {&page.preview, &page.printed}) {
        const auto [from, to] = inkColumns(*picture, line);
        EXPECT_LE(from, to) << (picture == &page.preview ? "the preview draws it" : "and so does the paper");
        EXPECT_GE(from, lines[0].box.left() - 0.5 * mm);
        EXPECT_LE(to, lines[0].box.right() + 0.5 * mm);
    }
    return shown;
}

// A note far wider than its box, whatever its script, prints its beginning
// on one line: the whole words and numbers that the box holds, on the
// preview, on paper and in the PDF's text, a number that runs left to right
// in a right-to-left line included. A right-to-left line starts at the box's
// right edge, as a left-to-right one starts at its left. Each note comes
// again and again with one more short word before it, so that the box's
// edge falls inside each of its words and its number.
TEST_F(CustomerListPage, ALongNoteInAnyScriptPrintsItsWholeWordsFromItsBeginning) {
    const struct {
        const char* script;
        QString note, filler, number;
        bool rightToLeft;
    } cases[] = {
        {"Latin", QString("Call before noon and ask for Laura, who keeps the orders of the whole group ").repeated(2),
         "a", "", false},
        {"Hebrew", QString("שלום עולם זהו מבחן של הערה ארוכה בעברית ").repeated(3), "ו", "", true},
        {"Arabic", QString("مرحبا بالعالم هذه ملاحظة طويلة باللغة العربية ").repeated(2), "و", "", true},
        {"Persian", QString("بسته را به دفتر بفرستید کد پستی ۱۲۳۴۵ ").repeated(4), "و", "۱۲۳۴۵", true},
    };
    constexpr int kVariants = 14;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ListData data;
        rptListaCliForImage report;
        std::vector<RegisterRow> rows;
        for (int k = 0; k < kVariants; ++k)
            rows.push_back({numbered("C", k + 1), "Dana", "Levi", "", "Via Po 2", "43121", "Parma", "PR",
                            QString(c.filler + ' ').repeated(k) + c.note, std::nullopt});
        auto rs = data.Register(rows);
        const PrinterSetup paper;
        auto doc = runOver(report, rs.get(), &paper);
        ASSERT_TRUE(doc);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("notes.pdf");
        ASSERT_TRUE(PrintToPdf(*doc, pdf));
        const double mm = Report::DeviceUnitsPerMillimetre(&paper);
        bool numberAtTheEdge = false;
        for (int64_t p = 1; p <= doc->PageCount(); ++p) {
            SCOPED_TRACE(p);
            const auto page = copiesOf(*doc, pdf, p, mm * 25.4);
            ASSERT_TRUE(page);
            expectThePdfHoldsWhatIsShown(*doc, p, page->text);
            for (const ReportPageEntry* note : entries(*doc, p, "NOTE", ReportPageEntry::Kind::Text)) {
                const QString shown = expectCutAtAWord(*doc, *note, c.rightToLeft, *page, mm);
                numberAtTheEdge =
                    numberAtTheEdge || (!c.number.isEmpty() && note->text.mid(shown.size() + 1).startsWith(c.number));
            }
        }
        EXPECT_TRUE(c.number.isEmpty() || numberAtTheEdge) << "the edge fell on the number once at least";
    }
}

TEST_F(ListPdf, TextsReadBackOnTheirPages) {
    const int perPage[] = {20, 17, 6};
    const auto all = lists();
    for (size_t l = 0; l < all.size(); ++l) {
        const ListCase& list = all[l];
        SCOPED_TRACE(list.name);
        ListData data;
        auto report = list.make();
        const int rows = perPage[l] * 2 + 3;
        auto rs = list.rows(data, rows);
        PrinterSetup setup;
        setup.MaxHorizontalResolution = 100;
        auto doc = runOver(*report, rs.get(), &setup);
        ASSERT_TRUE(doc);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("list.pdf");
        ASSERT_TRUE(PrintToPdf(*doc, pdf));
        const auto extracted = Poppler("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(extracted);
        const QStringList pages = extracted->split('\f');  // a form feed ends every page
        ASSERT_EQ(pages.size(), 4);
        for (int p = 1; p <= 3; ++p) {
            const QString& text = pages[p - 1];
            EXPECT_TRUE(text.contains(list.title)) << p;
            EXPECT_TRUE(text.contains("Studio Ferri & Co.")) << p;
            EXPECT_TRUE(text.contains("2019-05-20")) << p;
            EXPECT_TRUE(HasWords(text, QString::number(p))) << "the page number on page " << p;
            for (int row = 1; row <= rows; ++row)
                EXPECT_EQ(HasWords(text, numbered(list.rowPrefix, row)), (row - 1) / perPage[l] + 1 == p)
                    << "row " << row << " page " << p;
        }
    }
}

}  // namespace
