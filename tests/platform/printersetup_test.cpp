/*
 * Checks how a printer set-up is held, stored and edited. The set-up turns into a versioned string
 * of key=value fields and is read back from it, all or nothing, so a string with one bad field
 * leaves the object as it was. The two dialogs start from the same object: page setup writes
 * choices back when confirmed, while the printer dialog hands out a printer configured from it.
 * Scripted answers stand in for the user and must be given before each dialog opens.
 */
#include "platform/report/PrinterSetup.h"

#include "ScriptedUi.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The name holds the string's own separators, ; and =, a letter outside ASCII and a literal %20,
// all of which must come back unchanged. Paper, orientation and margins differ from the defaults,
// so losing one of them shows.
PrinterSetup customised() {
    PrinterSetup s;
    s.PrinterName = QString::fromUtf8("Laser; 4th floor=b\xc3\xbcro %20");
    s.PageSize = QPageSize(QPageSize::Letter);
    s.Landscape = true;
    s.Margins = QMarginsF(5, 10.25, 7.5, 12);
    s.PrinterResolution = 600;
    return s;
}

TEST(PrinterSetup, DefaultsAndResolutionCaps) {
    PrinterSetup s;
    EXPECT_EQ(s.PageSize.id(), QPageSize::A4);
    EXPECT_FALSE(s.Landscape);
    EXPECT_EQ(s.Margins, QMarginsF());
    EXPECT_EQ(s.HorizontalResolution(), 300);
    EXPECT_EQ(s.PaperSize(), QSizeF(210, 297));
    s.PrinterResolution = 600;
    // The lower of the printer's resolution and the cap counts, for each direction on its own: 600
    // under caps of 300 and 120 gives 300 and 120.
    s.MaxHorizontalResolution = 300;
    s.MaxVerticalResolution = 120;
    EXPECT_EQ(s.HorizontalResolution(), 300);
    EXPECT_EQ(s.VerticalResolution(), 120);
    s.MaxHorizontalResolution = 1200;
    EXPECT_EQ(s.HorizontalResolution(), 600) << "a cap above the printer's resolution changes nothing";
    s.Landscape = true;
    EXPECT_EQ(s.PaperSize(), QSizeF(297, 210));
}

TEST(PrinterSetup, SetupStringRoundTrip) {
    const PrinterSetup original = customised();
    PrinterSetup copy;
    copy.SetSetupString(original.SetupString());
    EXPECT_EQ(copy.PrinterName, original.PrinterName);
    EXPECT_EQ(copy.PageSize.id(), QPageSize::Letter);
    EXPECT_TRUE(copy.Landscape);
    EXPECT_EQ(copy.Margins, original.Margins);
    EXPECT_EQ(copy.PrinterResolution, 600);
    EXPECT_EQ(copy.SetupString(), original.SetupString());
    EXPECT_TRUE(original.SetupString().startsWith("OrvalenPrinterSetup/1;")) << "versioned";
}

TEST(PrinterSetup, EmptyForeignOrDamagedStringsChangeNothing) {
    const QString good = customised().SetupString();
    // Works on a copy, since QString::replace changes its object. If the text sought is not in the
    // string, the intact set-up comes back and the fresh object below takes it, so the test fails
    // rather than passing idly.
    auto replaced = [&](const char* from, const char* to) { return QString(good).replace(from, to); };
    const QString cases[] = {
        "",
        "garbage",
        "SetupString.2",
        "OrvalenPrinterSetup/1",
        "OrvalenPrinterSetup/2" + good.mid(21),
        good + ";extra=1",
        good.left(good.size() - 4),
        replaced("landscape=1", "landscape=yes"),
        replaced("resolution=600", "resolution=0"),
        replaced("resolution=600", "resolution=99999999"),
        replaced("resolution=600", "resolution=nan"),
        replaced("paper=215.90", "paper=inf"),
        replaced("paper=215.90", "paper=-215.90"),
        replaced("paper=215.90,279.40", "paper=215.90"),
        replaced("margins=5.00", "margins=500.00"),
        replaced("margins=5.00", "margins=-5.00"),
        replaced(";landscape=1", ""),
        replaced("printer=", "=x;printer="),
        good + ";" + QString(100000, 'x'),
        QString(good).replace(';', '\n'),
        QString::fromUtf8("OrvalenPrinterSetup/1;\xef\xbf\xbd\x00;"),
    };
    // Two starting points are needed: the fresh object shows that nothing of a bad string is
    // applied, the customised one that its values are not reset to defaults.
    for (const QString& text : cases) {
        PrinterSetup fresh;
        const QString defaults = fresh.SetupString();
        fresh.SetSetupString(text);
        EXPECT_EQ(fresh.SetupString(), defaults) << text.left(80).toStdString();
        PrinterSetup kept = customised();
        kept.SetSetupString(text);
        EXPECT_EQ(kept.SetupString(), good) << text.left(80).toStdString();
    }
}

TEST(PrinterSetup, PageSetupDialogTakesTheChoicesOnlyWhenConfirmed) {
    ScriptedUiScope scope;
    PrinterSetup s;
    scope.ui.OnAcceptedPrintDialog = [](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4) << "the dialog opens on the set-up";
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
    };
    // Cancelled first, on the same object, so that the landscape seen after the second dialog can
    // only come from confirming it.
    scope.ui.AnswerDialog(false);
    EXPECT_FALSE(s.PageSetupDialog());
    EXPECT_FALSE(s.Landscape);
    scope.ui.AnswerDialog(true);
    EXPECT_TRUE(s.PageSetupDialog());
    EXPECT_TRUE(s.Landscape);
    EXPECT_NEAR(s.Margins.top(), 20, 0.01);
    ASSERT_EQ(scope.ui.shown.size(), 2u);
    EXPECT_EQ(scope.ui.shown[0].kind, ScriptedUi::Kind::PageSetup);
}

TEST(PrinterSetup, PrinterDialogGivesThePrinterOrNothing) {
    ScriptedUiScope scope;
    PrinterSetup s;
    s.Landscape = true;
    scope.ui.AnswerDialog(false);
    // Cancelling gives null, which a caller must check before printing.
    EXPECT_EQ(OpenPrinterDialog(s), nullptr);
    scope.ui.AnswerDialog(true);
    auto printer = OpenPrinterDialog(s);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer->resolution(), 300);
    EXPECT_EQ(scope.ui.shown.back().kind, ScriptedUi::Kind::Printer);
}

}  // namespace
