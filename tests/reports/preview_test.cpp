// The preview window and its page viewer: the event list of a range and the
// customer and supplier lists, paging, printing from the preview to PDF with
// its pages compared to the preview's pictures, and the ways it closes.
#include "PrintFixture.h"
#include "TabWalk.h"
#include "platform/report/Report.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/printing/ReportKinds.h"
#include "reports/printing/ReportPreviewContainer.h"
#include "reports/printing/wAnteprimaStp.h"
#include "reports/printing/wStampa.h"
#include "zarnfields/ZarnEditImage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Drives the preview window through its buttons and keys and checks the pages shown, the PDFs
// printed from it, the error boxes and the way it closes. Each test installs a ModalRunner on the
// shared wAnteprimaStp instance before asking for a list; the runner is called with the window
// while it is shown, and the checks run inside it. PreviewWeek wraps this sequence for the event
// list, with Events supplying the rows. Printed pages are read back as text or turned into
// pictures that Unlike compares with what the viewer displayed.
class PreviewTest : public PrintTest {
protected:
    // Events of user 2 on every half hour from 8 March 2027 08:00 on.
    void Events(int n) {
        // Twenty events fill a day from 08:00 to 17:30. For i = 3 the start is 8 March 09:30, and
        // i = 20 opens 9 March at 08:00. Up to 140 events stay inside `week`; more would run past
        // its end and be missing from the preview.
        for (int i = 0; i < n; ++i) {
            const orv::Date start(2027, 3, 8 + i / 20, 8 + (i % 20) / 2, (i % 2) * 30, 0);
            orv::Date end = start;
            // Starts fall on minute 0 or 30, so the sum is 20 or 50 and does not overflow the
            // hour.
            end.SetMinute(end.Minute() + 20);
            // The number is padded to three digits so that a text search for one title does not
            // match another, as "Event 1" would match "Event 10".
            event(2, QStringLiteral("Event %1").arg(i + 1, 3, 10, QLatin1Char('0')), start.SQLDateTime(),
                  end.SQLDateTime());
        }
    }
    const PrintRange week{"2027-03-08 00:00:00", "2027-03-14 23:59:00"};

    // Shows the preview of the week's events; `act` runs while it is shown.
    void PreviewWeek(const std::function<void(wAnteprimaStp&)>& act) {
        wAnteprimaStp& w = wAnteprimaStp::Instance(host);
        bool shown = false;
        // The runner has to be in place before the list is requested. It refers to the local
        // `shown` and to the caller's `act`, so it is good for this call alone; a later showing of
        // the same window needs a runner of its own.
        w.ModalRunner = [&](wAnteprimaStp& p) {
            shown = true;
            act(p);
        };
        w.ShowListaEventi(week);
        // If the window were not shown, `act` would not run and the expectations inside it would
        // be skipped silently; this check turns that into a failure.
        EXPECT_TRUE(shown) << "the preview was shown";
    }
    static QImage Shown(const ReportPreviewContainer& v) {
        // Gives a null image while the viewer has no picture, so callers need no pointer check.
        return v.picReport->GetImage() ? v.picReport->GetImage()->image() : QImage();
    }
    // Two pictures of one page look alike: at a quarter of the preview's
    // width, almost every pixel within a small shade of the other's.
    static double Unlike(const QImage& a, const QImage& b) {
        // Scaling both to one width evens out small differences in how edges are drawn and gives
        // the two pictures the same columns to walk. A page 2480 pixels wide shrinks by four.
        const QImage x = a.scaledToWidth(620, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        const QImage y = b.scaledToWidth(620, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        // One row of difference is allowed for rounding in the scaling; beyond that the pictures
        // count as wholly different, which is the result 1.
        if (std::abs(x.height() - y.height()) > 1) return 1;
        // The shorter height keeps pixel() inside both pictures when they differ by that one row.
        const int h = std::min(x.height(), y.height());
        int64_t apart = 0;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < x.width(); ++col) {
                const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
                // Compares brightness, not hue: a pixel counts when the grey levels, 0 to 255, are
                // more than 64 apart. Grey 200 against 130 counts, 200 against 140 does not.
                apart += std::abs(qGray(p) - qGray(q)) > 64;
            }
        // The result is the share of differing pixels, from 0 for alike to 1. At 620 by 877 a
        // share of 0.01 is about 5,437 pixels.
        return double(apart) / double(int64_t(h) * x.width());
    }
};

TEST_F(PreviewTest, PagesBackAndForthWithinTheDocument) {
    Events(60);
    PreviewWeek([](wAnteprimaStp& p) {
        ReportPreviewContainer& v = *p.rptPrvCntLisEve;
        EXPECT_EQ(p.windowTitle(), "  Preview");
        EXPECT_EQ(v.TipoStampa, ReportPreviewContainer::kListaEventi);
        // An ASSERT in this lambda leaves the lambda, not the test. Three pages are needed so that
        // page 2 is neither the first nor the last.
        ASSERT_GE(v.PageCount(), 3);
        EXPECT_EQ(v.CurrentPage(), 1);
        const QImage first = Shown(v);
        EXPECT_EQ(first.width(), 2480) << "A4 at 300 dpi, portrait";
        EXPECT_LE(v.picReport->ShownWidth(), v.picReport->pic()->width()) << "zoomed to the field's width";
        // Going back from page 1 must stay there and not wrap round or reach 0.
        v.PreviousButton->click();
        EXPECT_EQ(v.CurrentPage(), 1);
        v.NextButton->click();
        EXPECT_EQ(v.CurrentPage(), 2);
        EXPECT_NE(Shown(v), first);
        // More clicks than there are pages left, so the viewer must stop at the last one. From
        // page 2 ten clicks reach page 12 at the furthest, so the check needs a document of at
        // most 12 pages.
        for (int i = 0; i < 10; ++i) v.NextButton->click();
        EXPECT_EQ(v.CurrentPage(), v.PageCount());
        v.PreviousButton->click();
        EXPECT_EQ(v.CurrentPage(), v.PageCount() - 1);
        v.CloseButton->click();
        EXPECT_TRUE(p.IsClosed()) << "the viewer's Close closes the window";
    });
}

TEST_F(PreviewTest, PrintedPagesLookLikeThePreviewAndPrintingTwiceReadsTheWholeList) {
    Events(30);
    PreviewWeek([this](wAnteprimaStp& p) {
        ReportPreviewContainer& v = *p.rptPrvCntLisEve;
        ASSERT_EQ(v.PageCount(), 2);
        std::vector<QImage> shown;
        // The picture is taken before the click that moves on. The click after page 2 has nowhere
        // to go, so the viewer stays on page 2, which the check after printing counts on.
        for (int page = 1; page <= 2; ++page, v.NextButton->click()) shown.push_back(Shown(v));
        // The second round shows that printing starts again from the first row and does not carry
        // on where the earlier run stopped.
        for (int round = 0; round < 2; ++round) {
            PrintToPdf();
            v.PrintButton->click();
            const QStringList pages = PdfPages();
            ASSERT_EQ(pages.size(), 2) << "round " << round;
            // The first and last titles on their own pages show that the list is complete at both
            // ends.
            EXPECT_TRUE(pages[0].contains("Event 001") && pages[1].contains("Event 030")) << round;
        }
        EXPECT_EQ(v.CurrentPage(), 2) << "printing leaves the page shown";
        const QString prefix = QDir(App::cStart->pathAppData()).filePath("page");
        // Rendering at 300 dpi gives the paper the same scale as the preview's pictures. With
        // fewer than ten pages pdftoppm numbers its files without padding, page-1.png and
        // page-2.png, which the loop below expects.
        ASSERT_TRUE(Poppler("pdftoppm", {"-r", "300", "-png", pdf, prefix}));
        for (int page = 1; page <= 2; ++page) {
            const QImage paper(prefix + QStringLiteral("-%1.png").arg(page));
            ASSERT_FALSE(paper.isNull()) << page;
            // Pages count from 1 and the vector from 0. A little difference is allowed because two
            // different renderers drew the pictures.
            EXPECT_LT(Unlike(paper, shown[size_t(page - 1)]), 0.01) << "page " << page;
        }
        p.close();
    });
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
}

TEST_F(PreviewTest, PrintingStartsFromTheStoredSetUpAndStoresNone) {
    // A recognisable text is stored first, so that any later write by printing would show as a
    // changed value.
    ASSERT_TRUE(PRINTSETTINGS().SaveSettingToFile("stored"));
    PreviewWeek([this](wAnteprimaStp& p) {
        PrintToPdf();
        p.rptPrvCntLisEve->PrintButton->click();
        EXPECT_TRUE(QFile::exists(pdf)) << "an empty range prints too";
        // The second print has its dialog declined, so the test covers a print that goes through
        // and one that is cancelled.
        scripted.ui.AnswerDialog(false);
        p.rptPrvCntLisEve->PrintButton->click();
        QTest::keyClick(&p, Qt::Key_Escape);
        EXPECT_TRUE(p.IsClosed()) << "Escape closes the preview";
    });
    // Read after the window has closed, so a write made on closing would be noticed too.
    EXPECT_EQ(PRINTSETTINGS().LoadSettingFromFile(), "stored");
}

TEST_F(PreviewTest, ViewerWithoutDocumentIgnoresItsButtonsAndAFailedRunIsReported) {
    // This viewer stands alone, outside any preview window and without a report, so page 0 stands
    // for having no document.
    ReportPreviewContainer bare;
    bare.PreviousButton->click();
    bare.NextButton->click();
    bare.PrintButton->click();
    bare.CloseButton->click();
    EXPECT_EQ(bare.CurrentPage(), 0);
    // Checked after Print was clicked: without a document the click must return before it opens a
    // dialog.
    EXPECT_EQ(DialogsShown(), 0);

    // A report reading a column the rows lack does not run.
    auto broken = std::make_shared<orv::Report>();
    // The report is put together by hand with one body field, so the missing column is the one
    // thing meant to stop it.
    broken->Fonts = &host.fonts;
    auto body = std::make_shared<orv::ReportSection>("Body", 10);
    auto field = std::make_shared<orv::ReportField>("f");
    field->DataField = "NO_SUCH_COLUMN";
    body->Add(field);
    auto group = std::make_shared<orv::ReportGroup>("g");
    group->DetailSection = body;
    broken->AddGroup(group);
    // A connection of the test's own supplies the rows. The path is joined without a separator, so
    // pathAppIni must end in one.
    orv::Database own(App::cStart->pathAppIni() + "Data.orvalendb");
    ASSERT_TRUE(own.Connect());
    // A failed query becomes a null pointer, which the next line catches before the viewer is
    // handed it. The row has a single column, A.
    const orv::RecordSetPtr rows = own.SelectSQL("SELECT 1 AS A").value_or(nullptr);
    ASSERT_TRUE(rows);
    bare.ShowReport(broken, rows);
    // The failed run must leave the viewer as if it had no document, with no pages to move
    // through.
    EXPECT_EQ(bare.PageCount(), 0);
    ASSERT_EQ(Boxes().size(), 1);
    // Just the start is compared, because the detail after the last bar is not part of what this
    // test fixes.
    EXPECT_TRUE(Boxes()[0].startsWith("Error|The list could not be laid out for the preview.|"));
    bare.NextButton->click();
    EXPECT_EQ(bare.CurrentPage(), 0);
}

TEST_F(PreviewTest, ReadFailuresShowTheirFormsAndNoPreview) {
    // Without its table the connection still opens but the query fails, which is a different path
    // from the missing database file used further down.
    exec("DROP TABLE EV01_EVENTI");
    wAnteprimaStp& w = wAnteprimaStp::Instance(host);
    // This runner replaces the modal showing for the calls below, so a preview that opened despite
    // a failed read would be reported as a failure.
    w.ModalRunner = [](wAnteprimaStp&) { ADD_FAILURE() << "shown after a failed read"; };
    w.ShowListaEventi(week);
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(scripted.ui.Messages()[0].icon, orv::MessageIcon::Stop);
    EXPECT_TRUE(scripted.ui.Messages()[0].text.startsWith("Routine Error Anteprima di stampa \n\n"));
    // From here the connection itself fails, and each of the two lists must report it under its
    // own heading.
    host.db.SetDatabaseFile(data.path("missing.orvalendb"));
    w.ShowListaEventi(week);
    w.ShowListaCliFor(0, false);
    // The boxes add up over the test: index 0 belongs to the dropped table, and 1 and 2 to the two
    // calls just made.
    ASSERT_EQ(Boxes().size(), 3);
    EXPECT_TRUE(Boxes()[1].startsWith("Error|Connection Error - Anteprima di stampa|"));
    EXPECT_TRUE(Boxes()[2].startsWith("Error|Connection Error - GetRstCliForUte()|"));
    w.close();
}

// Tab walks the viewer from Close over the page buttons and Print to the
// page, and comes round again; the window's Close, out of sight, answers
// Escape only and takes no Tab.
TEST_F(PreviewTest, TabFollowsCloseThePageButtonsPrintAndThePage) {
    Events(3);
    PreviewWeek([](wAnteprimaStp& p) {
        ReportPreviewContainer& v = *p.rptPrvCntLisEve;
        // Five steps pass the four other controls and arrive back at Close, which proves the ring
        // is closed. The last argument below walks it backwards, so the same controls appear in
        // reverse.
        EXPECT_EQ(TabWalk(&p, v.CloseButton, 5).join(' ').toStdString(),
                  "PreviousButton NextButton PrintButton picReport.orv::Canvas CloseButton");
        EXPECT_EQ(TabWalk(&p, v.CloseButton, 5, true).join(' ').toStdString(),
                  "picReport.orv::Canvas PrintButton NextButton PreviousButton CloseButton");
        p.close();
    });
}

// The preview opens over its opener, wholly on its screen, cut to the
// screen's height where that is less than its 650 pixels, with its Close,
// page and Print buttons on the screen, wherever the opener stands. CTest
// runs it once more on a screen 600 pixels high.
TEST_F(PreviewTest, OpensWhollyOnItsScreenWithItsButtons) {
    Events(3);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The two openers stand in opposite corners, where a window merely placed over its opener
    // would run off the screen. On an 800 by 600 screen the second stands at 699, 499.
    for (const QPoint opener : {screen.topLeft(), screen.bottomRight() - QPoint(100, 100)}) {
        SCOPED_TRACE(testing::Message() << "opener at " << opener.x() << "," << opener.y());
        host.main.setGeometry(QRect(opener, QSize(100, 100)));
        host.main.show();  // as the main window is: the unshown preview borrows its frame
        PreviewWeek([&](wAnteprimaStp& p) {
            EXPECT_TRUE(screen.contains(p.frameGeometry()))
                << p.frameGeometry().y() << " + " << p.frameGeometry().height();
            // The frame is measured, not assumed, since it depends on the platform. The expected
            // outer height is 650 plus the frame, or the screen's height if that is less: 600 on
            // the low screen.
            const int frame = p.frameGeometry().height() - p.height();
            EXPECT_EQ(p.frameGeometry().height(), std::min(wAnteprimaStp::kHeight + frame, screen.height()));
            ReportPreviewContainer& v = *p.rptPrvCntLisEve;
            for (const QPushButton* b : {v.CloseButton, v.PreviousButton, v.NextButton, v.PrintButton}) {
                // Button positions are relative to their parent, so they are mapped to screen
                // coordinates before the comparison.
                const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_TRUE(screen.contains(at)) << b->text().toStdString() << " at " << at.y();
            }
            p.close();
        });
        // No event loop runs between the passes, so a pending deleteLater is carried out here by
        // naming its event type. A closed window waiting for deletion is then gone before the next
        // pass asks for the instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviewTest, PrintWindowsPreviewShowsTheRangeThenBothClose) {
    Events(3);
    wStampa& print = wStampa::Instance(host);
    print.show();
    bool shown = false;
    // The print window opens the preview itself, so the runner is set beforehand on the instance
    // it will use. It must close the preview, as nothing else here does.
    wAnteprimaStp::Instance(host).ModalRunner = [&](wAnteprimaStp& p) {
        shown = true;
        EXPECT_EQ(p.rptPrvCntLisEve->PageCount(), 1);
        p.close();
    };
    print.btnAnteprima->click();
    EXPECT_TRUE(shown);
    // Existing() looks for the window without creating one, whereas Instance() would give one back
    // and hide the result.
    EXPECT_EQ(wStampa::Existing(), nullptr) << "the print window closes after the preview";
}

TEST_F(PreviewTest, CustomerListPreviewPrintsTheLayoutItShows) {
    // One row belongs to user 2 and one to user 3. The second has a business name of its own so
    // that its absence from the printed page can be checked.
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_RAGSOC) VALUES "
        "(2, 'Rossi', 'Mario', 'Rossi Srl'), (3, 'Verdi', 'Anna', 'Private to Bob')");
    for (const bool photos : {false, true}) {
        wAnteprimaStp& w = wAnteprimaStp::Instance(host);
        w.ModalRunner = [&](wAnteprimaStp& p) {
            ReportPreviewContainer& v = *p.rptPrvCntLisEve;
            EXPECT_EQ(v.TipoStampa, ReportPreviewContainer::kListaCliFor);
            ASSERT_EQ(v.PageCount(), 1);
            PrintToPdf();
            v.PrintButton->click();
            // The cast succeeds for the photo layout alone, so the comparison covers both passes:
            // non-null with photos, null without. It comes after printing, so it also shows that
            // Print kept the layout.
            EXPECT_EQ(dynamic_cast<const rptListaCliForImage*>(v.ShownReport().get()) != nullptr, photos);
            const QStringList pages = PdfPages();
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains("Rossi")) << photos;
            EXPECT_TRUE(pages[0].contains("Ann O'Neill")) << "the shown user's heading";
            EXPECT_FALSE(pages[0].contains("Private to Bob"));
            p.close();
        };
        // The first argument picks the kind of list and is not user 2: the cases in the next test
        // pass 0 for the customer list and 1 for the supplier list.
        w.ShowListaCliFor(2, photos);
    }
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
}

// A list without rows still prints its title and the user it is for, on
// the preview's page and on paper.
TEST_F(PreviewTest, EmptyListsPrintTheirTitleAndTheirUser) {
    // The item names are part of each case because the event list calls its title and user items
    // differently from the register lists. The event case captures `this` to reach `week`.
    const struct {
        const char* list;
        std::function<void(wAnteprimaStp&)> show;
        const char* titleItem;
        const char* title;
        const char* userItem;
    } cases[] = {
        {"no suppliers", [](wAnteprimaStp& w) { w.ShowListaCliFor(1, false); }, "TITOLO", "Supplier list", "RAGSOCUT"},
        {"no suppliers, photos", [](wAnteprimaStp& w) { w.ShowListaCliFor(1, true); }, "TITOLO", "Supplier list",
         "RAGSOCUT"},
        {"no customers", [](wAnteprimaStp& w) { w.ShowListaCliFor(0, false); }, "TITOLO", "Customer list", "RAGSOCUT"},
        {"no events", [this](wAnteprimaStp& w) { w.ShowListaEventi(week); }, "LblTitolo", "EVENT LIST", "AN02_RAGSOC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        wAnteprimaStp& w = wAnteprimaStp::Instance(host);
        bool shown = false;
        w.ModalRunner = [&](wAnteprimaStp& p) {
            shown = true;
            ReportPreviewContainer& v = *p.rptPrvCntLisEve;
            ASSERT_EQ(v.PageCount(), 1);
            // Pages are numbered from 1. The entries hold the text as laid out, so a title read
            // from a field and one fixed in a label are checked alike.
            const orv::ReportPage* page = v.ShownReport()->Document()->PageEntries(1);
            ASSERT_TRUE(page);
            QStringList printed;
            // Collecting the texts first lets a failure message show what those two items did
            // print.
            for (const auto& e : page->entries)
                if (e.item == c.titleItem || e.item == c.userItem) printed << e.text;
            EXPECT_TRUE(printed.contains(c.title)) << printed.join('|').toStdString();
            EXPECT_TRUE(printed.contains("Ann O'Neill")) << printed.join('|').toStdString();
            PrintToPdf();
            v.PrintButton->click();
            const QStringList pages = PdfPages();
            ASSERT_EQ(pages.size(), 1);
            // Beyond the title and name, the address lines must print as well, so the whole user
            // block is filled without a list row to draw on.
            for (const char* words : {c.title, "Ann O'Neill", "Via Roma 1", "Parma", "A-1"})
                EXPECT_TRUE(pages[0].contains(words)) << words << " in " << pages[0].toStdString();
            p.close();
        };
        // Called after the runner is set, since the list is shown within this call. `shown` starts
        // false for each case, so one case cannot vouch for another.
        c.show(w);
        EXPECT_TRUE(shown);
        // Carries out a pending deletion of the closed window, so the next case does not meet it
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An empty list is a normal result, so none of the cases may have raised a message.
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
}

}  // namespace
