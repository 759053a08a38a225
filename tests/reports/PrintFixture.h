/*
 * Builds a fresh state for each printing test: App's start-up object and users, a database with
 * two users, and a host that hands out the fixture's own window, database and calendar. A test
 * adds rows, arms the dialog answers, runs the printing code, then reads back the dialogs, the
 * messages and the PDF's text. App and the bundle folder are shared by the whole process, so
 * TearDown clears them.
 */
#pragma once
// The print and preview windows over a copy of the template database in a
// fresh data folder (where "PrintSetting.ini" goes), a calendar on the week
// of 8 March 2027, a logged-in super user showing user 2, and the scripted
// UI services. Poppler's tools read back what was printed to PDF.
#include "PdfTools.h"
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "foundation/STARTUP.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/report/ReportFonts.h"
#include "reports/printing/PRINTSETTINGS.h"
#include "reports/printing/PrintHost.h"

#include <QDir>
#include <QPrinter>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

class TestPrintHost : public PrintHost {
public:
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return &cal; }
    const orv::ReportFonts& ReportFonts() override { return fonts; }
    ZarnDateClock DateClock() override { return dateClock; }

    // Declared first, so it is destroyed last, after the window, database and calendar below.
    const orv::ReportFonts fonts;
    QWidget main;
    orv::Database db;
    CalendarView cal;
    ZarnDateClock dateClock = ZarnDateClock::System();  // the date fields' clock
};

class PrintTest : public testing::Test {
protected:
    void SetUp() override {
        orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
        scripted.ui.AcknowledgeNotices(true);
        App::Reset();
        // Must come before the rest: exec, the database path and the PDF path all ask cStart.
        App::cStart = std::make_unique<STARTUP>();
        App::cStart->CreaCartelleProgramma();
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = std::make_shared<CurrentUser>();
        host.db.SetDatabaseFile(App::cStart->pathAppIni() + "Data.orvalendb");
        exec(
            "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG, AN02_CODICE, AN02_RAGSOC, "
            "AN02_INDIRIZZO, AN02_CAP, AN02_LOCALITA, AN02_PROVINCIA) VALUES "
            "(2, 'ann', '0', 'A-1', 'Ann O''Neill', 'Via Roma 1', '43100', 'Parma', 'PR'), "
            "(3, 'bob', '1', 'B-2', 'Bob', '', '', '', '')");
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        App::cSelUser->IdUtente = 2;
        host.cal.SetViewType(CalendarView::ViewTypeWeek);
        // A Wednesday, two days into the week that starts on Monday 8 March.
        host.cal.SetDisplayDate(orv::Date(2027, 3, 10));
        pdf = QDir(App::cStart->pathAppData()).filePath("out.pdf");
    }
    void TearDown() override {
        App::Reset();
        orv::SetBundleFolder({});
    }

    // Works on its own connection, not host.db, and commits and closes it so that other
    // connections can read the rows. A failed ASSERT leaves this function only; the caller runs
    // on.
    void exec(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(App::cStart->pathAppIni() + "Data.orvalendb");
        ASSERT_TRUE(own.Connect());
        ASSERT_TRUE(own.ExecuteSQL(sql, params)) << sql.toStdString() << ": " << own.ErrorMessage().toStdString();
        ASSERT_TRUE(own.Commit());
        ASSERT_TRUE(own.Close());
    }
    // The time is cut from index 11: "2027-03-10 09:30:00" is stored whole as the date and gives
    // "09:30". A text with the date alone gives an empty time.
    void event(int64_t owner, const QString& title, const QString& from, const QString& to) {
        exec(
            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, "
            "EV01_ORAFIN, EV01_COLORE) VALUES (?, ?, ?, ?, ?, ?, '&c3366CC')",
            {static_cast<long long>(owner), title, from, from.mid(11, 5), to, to.mid(11, 5)});
    }

    // The two dialogs answered as confirmed, printing to `pdf`.
    void PrintToPdf() {
        // Reads pdf when the dialog is accepted, not when armed, so a path changed in between is
        // the one used.
        scripted.ui.OnAcceptedPrintDialog = [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        scripted.ui.AnswerDialog(true);
        scripted.ui.AnswerDialog(true);
    }
    int DialogsShown() const {
        int n = 0;
        for (const auto& s : scripted.ui.shown)
            n += s.kind == ScriptedUi::Kind::PageSetup || s.kind == ScriptedUi::Kind::Printer;
        return n;
    }
    QStringList Boxes() const {
        QStringList out;
        for (const auto& m : scripted.ui.Messages()) out << m.title + "|" + m.text + "|" + m.explanation;
        return out;
    }

    // The PDF's text, one entry per page.
    QStringList PdfPages() const {
        const auto all = Poppler("pdftotext", {"-layout", pdf, "-"});
        if (!all) return {};
        // A form feed ends each page, so "A\fB\f" splits into three parts and the empty last one
        // goes. Only one is removed, so a blank final page still counts.
        QStringList pages = all->split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    // Declared before the host, so the folder outlives the host's database.
    TempDataFolder data;
    ScriptedUiScope scripted;
    TestPrintHost host;
    QString pdf;
};
