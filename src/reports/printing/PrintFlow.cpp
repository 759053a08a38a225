/*
 * Builds event-list ranges, reads their rows, makes the report and takes it through the printer
 * dialogs. A caller first gets a PrintRange from two dates and times, then reads the rows with it,
 * then makes a report for those rows. PrintThroughDialogs comes last and needs a report not yet
 * run, because it does the run itself once both dialogs are confirmed.
 */
#include "reports/printing/PrintFlow.h"

#include "foundation/ErrorReporter.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/Report.h"
#include "reports/printing/PRINTSETTINGS.h"
#include "reports/printing/PrintTexts.h"
#include "reports/printing/ReportKinds.h"
#include "stores/EVENTI.h"
#include "windows/wEventi/EventTimes.h"

#include <QPrinter>

namespace {

// One end of a range. The seconds are always 0, so 5 March 2024 with "8:5" becomes 2024-03-05
// 08:05:00. The time is completed before it is read, the same two steps as in IsTimeOfDay, so both
// accept the same texts.
std::optional<QString> limit(const std::optional<orv::Date>& date, const QString& time) {
    if (!date) return std::nullopt;
    const auto t = EventTimes::ReadTime(EventTimes::CompleteTime(time));
    if (!t) return std::nullopt;
    const orv::Date at(date->Year(), date->Month(), date->Day(), t->hour, t->minute, 0);
    return at.SQLDateTime();
}

}  // namespace

bool IsTimeOfDay(const QString& time) { return EventTimes::ReadTime(EventTimes::CompleteTime(time)).has_value(); }

std::optional<PrintRange> RangeOf(const std::optional<orv::Date>& startDate, const QString& startTime,
                                  const std::optional<orv::Date>& endDate, const QString& endTime) {
    const auto from = limit(startDate, startTime), to = limit(endDate, endTime);
    if (!from || !to) return std::nullopt;
    return PrintRange{*from, *to};
}

orv::RecordSetPtr ReadEventList(orv::Database* db, const PrintRange& range, const QString& routine) {
    EVENTI events;
    events.DB = db;
    const Result<orv::RecordSetPtr> rows = events.LeggiListaEventi(range.from, range.to);
    if (rows) return *rows;
    if (ErrorReporter::KindOf(rows.Why()) == ErrorReporter::FailureKind::NoConnection)
        ErrorReporter::Error(QStringLiteral("Connection Error - ") + routine, rows.Why());
    else
        ErrorReporter::Stop(QStringLiteral("Routine Error ") + routine + QLatin1Char(' '), rows.Why());
    return nullptr;
}

std::shared_ptr<orv::Report> NewEventListFor(orv::Database* db, const orv::RecordSet& rows,
                                             const orv::ReportFonts& fonts) {
    std::shared_ptr<orv::Report> report = ReportKinds::NewEventList(fonts);
    if (rows.RowCount() > 0) return report;
    EVENTI events;
    events.DB = db;
    if (const Result<orv::RecordSetPtr> heading = events.LeggiIntestazioneListaEventi(); heading)
        report->PageRow = *heading;
    return report;
}

PrintOutcome PrintThroughDialogs(orv::Report& report, orv::RecordSet& rows, PRINTSETTINGS& settings, bool storeSetup) {
    orv::PrinterSetup setup;
    if (const QString stored = settings.LoadSettingFromFile(); !stored.isEmpty()) setup.SetSetupString(stored);
    if (!setup.PageSetupDialog()) return PrintOutcome::Cancelled;
    // The set-up file failing to take the new set-up costs only its being
    // offered next time; the old file stays whole, and this print goes on.
    if (storeSetup) (void)settings.SaveSettingToFile(setup.SetupString());
    const std::unique_ptr<QPrinter> printer = orv::OpenPrinterDialog(setup);
    if (!printer) return PrintOutcome::Cancelled;
    // An earlier run may have left the rows at any point, so they are rewound before this one, and
    // again after it even when it failed.
    rows.MoveFirst();
    const orv::Status ran = report.Run(&rows, &setup);
    rows.MoveFirst();
    // A failed run hands its own status on, so the document is asked for only after a run that
    // succeeded, and the one message below serves both failures.
    const orv::Status printed = ran ? report.Document()->Print(*printer) : ran;
    if (printed) return PrintOutcome::Printed;
    ErrorReporter::Error(wStampaTexts::kStampaNonRiuscita(), printed.Why());
    return PrintOutcome::Failed;
}
