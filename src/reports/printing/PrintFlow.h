#pragma once
// What the direct print, the preview and the preview's print share: the
// range of an event list as the store reads it, the read of its rows with
// the failure forms of the routine that asks, and the print through the page
// set-up and printer dialogs.
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Result.h"

#include <QString>
#include <memory>
#include <optional>

class PRINTSETTINGS;
namespace orv {
class Report;
class ReportFonts;
}  // namespace orv

// The limits of a printed range, YYYY-MM-DD HH:MM:SS.
struct PrintRange {
    QString from, to;
};

// A time text reads as a time of the day, once completed ("8:5" is 08:05).
bool IsTimeOfDay(const QString& time);

// The range of two dates and two time texts: none when a date is missing or
// a time is no time of the day (a pasted text the completion left as it
// was). A time is read as the completion leaves it ("8:5" is 08:05).
std::optional<PrintRange> RangeOf(const std::optional<orv::Date>& startDate, const QString& startTime,
                                  const std::optional<orv::Date>& endDate, const QString& endTime);

// The event list's rows of the range, on `db`. A failed connection shows
// "Connection Error - <routine>" with the database's code and message; a
// failed select the stop box "Routine Error <routine> ", two line ends,
// code and message. Both give nothing, and the program goes on.
orv::RecordSetPtr ReadEventList(orv::Database* db, const PrintRange& range, const QString& routine);

// A new event list for the rows, in the fonts. Over no rows, its page header
// reads the printed user's row, so the page still says whose list it is; a
// failed read of that row leaves the heading empty.
std::shared_ptr<orv::Report> NewEventListFor(orv::Database* db, const orv::RecordSet& rows,
                                             const orv::ReportFonts& fonts);

enum class PrintOutcome { Cancelled, Printed, Failed };

// Prints the report over the rows: a new set-up from the stored one (the
// default when none is stored), the page set-up dialog, a confirmed set-up
// stored when `storeSetup` (a failed store keeps the old file and the print
// goes on), the printer dialog, the run and the printing. A cancelled dialog
// prints nothing and says nothing; a failed run or print is reported. The
// rows are read from their first row, and left at it.
PrintOutcome PrintThroughDialogs(orv::Report& report, orv::RecordSet& rows, PRINTSETTINGS& settings, bool storeSetup);
