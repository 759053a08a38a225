// The report engine on a report of the event list's shape (a header of 18
// items, a body of 9, a footer of 1) over 5,000 rows: the run, one page
// pictured at 300 dpi, the whole document written to PDF, and the memory the
// run and ten previewed pages keep; and what the first report pays for its
// fonts: the package manager's lists, and the lists with the files loaded.
#include "platform/Database.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Measures the report engine on a copy of the event list's layout, and the finding and loading of
// its fonts. eventList builds the layout in code, and EventRows holds 5,000 rows computed by a
// query that reads no table. Run turns the two into a document, from which the other benchmarks
// take pages or print a PDF. Fonts and rows are made before the report that uses them and so
// outlive it. The last two benchmarks need neither rows nor layout.
constexpr int kRows = 5000;

// Returns the process's resident memory in kB from Linux's status file, or 0 if the line is not
// found. "VmRSS:" is six characters long; stol skips the blanks after it and stops at the unit, so
// "VmRSS:  12345 kB" gives 12345.
long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Makes an item, places it and adds it to the section. The pointer returned is to the item just
// added, so callers go on to change its fill, font or alignment after the call.
template <typename T>
std::shared_ptr<T> add(orv::ReportSection& s, const char* name, double l, double t, double w, double h) {
    auto item = std::make_shared<T>(name);
    item->Left = l;
    item->Top = t;
    item->Width = w;
    item->Height = h;
    // Decided at compile time: for a type not derived from ReportTextItem this block is left out,
    // so shapes need not have these members.
    if constexpr (std::is_base_of_v<orv::ReportTextItem, T>) {
        item->TextFont = "Helvetica";
        item->TextSize = 12;
        item->VerticalAlignment = orv::ReportVAlign::Middle;
    }
    s.Add(item);
    return item;
}

// The column name serves both as the item's name and as the data field it is filled from.
auto field(orv::ReportSection& s, const char* column, double l, double t, double w, double h) {
    auto f = add<orv::ReportField>(s, column, l, t, w, h);
    f->DataField = column;
    return f;
}

// The text doubles as the item's name.
auto label(orv::ReportSection& s, const char* text, double l, double t, double w, double h) {
    auto f = add<orv::ReportLabel>(s, text, l, t, w, h);
    f->Text = text;
    f->Bold = true;
    return f;
}

// Holds add's arguments in the same order. The name is a column when passed to field and the
// printed text when passed to label.
struct Box {
    const char* name;
    double l, t, w, h;
};

std::unique_ptr<orv::Report> eventList(const orv::ReportFonts& fonts) {
    auto r = std::make_unique<orv::Report>();
    // The report keeps only this pointer, so the fonts must live as long as the report.
    r->Fonts = &fonts;
    auto header = std::make_shared<orv::ReportSection>("PageHeader", 55.56);
    add<orv::ReportRectangleShape>(*header, "RectangleShape5", 2, 42.6, 195, 12.96)->FillColor = 0xC9C9C9;
    add<orv::ReportRectangleShape>(*header, "RectangleShape4", 2, 21.43, 195, 20.11);
    add<orv::ReportRectangleShape>(*header, "RectangleShape1", 2, 1.06, 195, 12.17)->FillColor = 0xF2F2F2;
    auto title = label(*header, "EVENT LIST", 3.44, 2.38, 190.5, 9.53);
    // Replaces the Helvetica 12 that add gave it; bold and the middle alignment stay.
    title->TextFont = "Arial";
    title->TextSize = 24;
    title->HorizontalAlignment = orv::ReportAlign::Center;
    label(*header, "Print Date", 3.56, 13.72, 25.15, 5.33);
    add<orv::ReportDateLabel>(*header, "RptDate", 31.75, 13.72, 21.08, 5.33)->DateStyle = orv::ReportDateStyle::SQLDate;
    const Box userFields[] = {
        {"AN02_CODICE", 31.75, 21.43, 31.75, 5.29},     {"AN02_RAGSOC", 66.67, 21.43, 130.44, 5.29},
        {"AN02_INDIRIZZO", 31.75, 28.84, 165.36, 5.29}, {"AN02_CAP", 31.75, 36.25, 31.75, 5.29},
        {"AN02_LOCALITA", 66.67, 36.25, 73.03, 5.29},   {"AN02_PROVINCIA", 143, 36.25, 53, 5.29}};
    for (const Box& b : userFields) field(*header, b.name, b.l, b.t, b.w, b.h);
    label(*header, "USER", 3.44, 21.43, 25.14, 5.29);
    label(*header, "Start date and time", 6.35, 43.7, 19.24, 6.35)->WordWrap = true;
    label(*header, "Date and time end", 27.45, 43.7, 19.05, 6.35)->WordWrap = true;
    const Box headings[] = {{"Event title", 48.16, 43.7, 69, 5.29},
                            {"Event location", 146, 43.7, 50, 5.29},
                            {"Event description", 48.19, 49.3, 147.73, 5.23}};
    for (const Box& b : headings) label(*header, b.name, b.l, b.t, b.w, b.h);

    // Two lines of fields share the height of 11: the second starts at 5.42 and, 5.26 high, ends
    // at 10.68.
    auto body = std::make_shared<orv::ReportSection>("Body", 11);
    add<orv::ReportRectangleShape>(*body, "RectangleShape2", 2, 0, 195, 11);
    field(*body, "EV01_DESCRIZIONE", 48.19, 5.42, 148, 5.26)->Multiline = true;
    const Box eventFields[] = {{"EV01_DATAINI_SH", 6.55, 0, 19, 5.26},    {"EV01_ORAINI", 6.54, 5.42, 19.05, 5.26},
                               {"EV01_DATAFIN_SH", 27.5, 0, 19.05, 5.26}, {"EV01_ORAFIN", 27.45, 5.42, 19.05, 5.26},
                               {"EV01_TITOLO", 48.19, 0, 94.88, 5.23},    {"EV01_LUOGO", 146, 0.02, 50, 5.26}};
    for (const Box& b : eventFields) field(*body, b.name, b.l, b.t, b.w, b.h);
    auto colour = field(*body, "EV01_COLORE", 2.3, 0.5, 3, 10.4);
    colour->HasBackColor = true;
    // Turns the field into a colour patch: the value's first two characters are dropped and the
    // rest read as hexadecimal, so "&c3779B1" gives 0x3779B1. The text is then cleared so that the
    // code itself is not printed over the colour. Text that is not hexadecimal gives 0.
    colour->BeforePrinting = [](orv::ReportField& f) {
        f.BackColor = f.Text.mid(2).toUInt(nullptr, 16);
        f.Text.clear();
    };

    auto footer = std::make_shared<orv::ReportSection>("PageFooter", 12.71);
    auto number = add<orv::ReportPageNumberLabel>(*footer, "PageNumberLbl", 76.46, 3.69, 44.45, 5.29);
    number->Bold = true;
    number->HorizontalAlignment = orv::ReportAlign::Center;

    r->SetPageHeader(header);
    r->SetPageFooter(footer);
    // The body is not set on the report directly; it goes in as the detail section of a group.
    auto group = std::make_shared<orv::ReportGroup>("detailGroup");
    group->DetailSection = body;
    r->AddGroup(group);
    return r;
}

// The event-list query's columns over kRows events of one user.
struct EventRows {
    // The order of the members matters: db takes its path from dir, and on destruction the rows go
    // first, then the database, then the directory.
    QTemporaryDir dir;
    orv::Database db{dir.filePath("bench.db")};
    orv::RecordSetPtr rows;
    EventRows() {
        // Leaves `rows` null, as a failed query does; the benchmarks check for that before they
        // use it.
        if (!db.CreateDatabaseFile()) return;
        // Dates come from whole-number division, eight events to a date: rows 1 to 7 fall on 1
        // January 2024, row 8 starts 2 January. The colour is spread by a multiplication cut to 24
        // bits; row 1 gives &c3779B1.
        auto rs = db.SelectSQL(
            "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < ?)"
            " SELECT 'U001' AS AN02_CODICE, 'Office of the North' AS AN02_RAGSOC, 'Via Roma 12' AS AN02_INDIRIZZO,"
            " '20100' AS AN02_CAP, 'Milano' AS AN02_LOCALITA, 'MI' AS AN02_PROVINCIA,"
            " date('2024-01-01', '+' || (i / 8) || ' days') AS EV01_DATAINI_SH, '09:30' AS EV01_ORAINI,"
            " date('2024-01-01', '+' || (i / 8) || ' days') AS EV01_DATAFIN_SH, '10:30' AS EV01_ORAFIN,"
            " 'Meeting with the customer ' || i AS EV01_TITOLO, 'Meeting room B' AS EV01_LUOGO,"
            " 'Talk about the offer and the delivery dates' AS EV01_DESCRIZIONE,"
            " printf('&c%06X', (i * 2654435761) % 16777216) AS EV01_COLORE FROM r",
            {kRows});
        if (rs) rows = *rs;
    }
};

void BM_ReportRun(benchmark::State& state) {
    EventRows data;
    const orv::ReportFonts fonts;
    if (!data.rows) return state.SkipWithError("no rows");
    for (auto _ : state) {
        // Built anew each round, so laying out the sections is part of the time.
        auto report = eventList(fonts);
        // The rows are shared by all rounds and the last run has moved through them, so they go
        // back to the first.
        data.rows->MoveFirst();
        if (!report->Run(data.rows.get(), nullptr)) return state.SkipWithError("run failed");
        benchmark::DoNotOptimize(report->Document()->PageCount());
    }
}
BENCHMARK(BM_ReportRun)->Unit(benchmark::kMillisecond);

void BM_ReportPageAt300Dpi(benchmark::State& state) {
    EventRows data;
    const orv::ReportFonts fonts;
    auto report = eventList(fonts);
    orv::PrinterSetup setup;
    setup.MaxHorizontalResolution = 300;
    // The rows are tested first because the run dereferences them. The run itself is outside the
    // timed loop.
    if (!data.rows || !report->Run(data.rows.get(), &setup)) return state.SkipWithError("run failed");
    auto doc = report->Document();
    int64_t n = 0;
    for (auto _ : state) {
        // Pages count from 1 and start over after the last: with three pages the rounds take 1, 2,
        // 3, 1.
        QImage page = doc->Page(1 + n++ % doc->PageCount());
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["pages"] = double(doc->PageCount());
}
BENCHMARK(BM_ReportPageAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_ReportWholePdf(benchmark::State& state) {
    EventRows data;
    const orv::ReportFonts fonts;
    auto report = eventList(fonts);
    orv::PrinterSetup setup;
    if (!data.rows || !report->Run(data.rows.get(), &setup)) return state.SkipWithError("run failed");
    QTemporaryDir dir;
    for (auto _ : state) {
        // A new printer each round writes over the same file. It is destroyed at the round's end,
        // before the file's size is read after the loop.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("list.pdf"));
        if (!report->Document()->Print(printer)) return state.SkipWithError("print failed");
    }
    state.counters["pdf_MB"] = double(QFileInfo(dir.filePath("list.pdf")).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReportWholePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory kept by a run at 300 dpi and ten pages previewed one after
// the other (each picture dropped before the next, as the preview does).
void BM_ReportResidentMemory(benchmark::State& state) {
    EventRows data;
    const orv::ReportFonts fonts;
    if (!data.rows) return state.SkipWithError("no rows");
    long grown = 0;
    for (auto _ : state) {
        // Read once the rows exist but before the layout is built, so the growth covers the report
        // and its document, not the query's result.
        const long before = residentKb();
        auto report = eventList(fonts);
        orv::PrinterSetup setup;
        setup.MaxHorizontalResolution = 300;
        data.rows->MoveFirst();
        if (!report->Run(data.rows.get(), &setup)) return state.SkipWithError("run failed");
        QImage shown;
        for (int n = 1; n <= 10; ++n) shown = report->Document()->Page(n);
        // Read while the report and the last picture are still alive, so both count.
        grown = residentKb() - before;
        benchmark::DoNotOptimize(shown.constBits());
    }
    // The growth is in kB, so one division gives MB.
    state.counters["rss_growth_MB"] = double(grown) / 1024.0;
}
// One round only, as memory kept from a first would already be in the second's starting figure.
BENCHMARK(BM_ReportResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The package manager asked for the files of the program's font packages.
void BM_ReportFontsPackageQuery(benchmark::State& state) {
    // Fetched before the loop, so only the package manager's answer is timed.
    const auto families = orv::ReportFonts::Packaged();
    for (auto _ : state) {
        // An empty result means no answer came, which ends the benchmark with an error.
        const auto files = orv::ReportFonts::AskPackageManager(families);
        if (!files) return state.SkipWithError("no answer");
        benchmark::DoNotOptimize(files->size());
    }
}
BENCHMARK(BM_ReportFontsPackageQuery)->Unit(benchmark::kMillisecond);

// The first report's fonts: looked up, read, renamed and loaded.
void BM_ReportFontsFirstReport(benchmark::State& state) {
    for (auto _ : state) {
        // Made and destroyed every round, so the time includes letting the fonts go.
        const orv::ReportFonts fonts;
        // Any number of loaded fonts other than three stops the benchmark, so a time is not
        // reported for an incomplete set.
        if (fonts.Loaded().size() != 3) return state.SkipWithError("the font packages are not all installed");
    }
}
BENCHMARK(BM_ReportFontsFirstReport)->Unit(benchmark::kMillisecond);

}  // namespace
