#pragma once
// One result of the event search as its row keeps it: fifteen texts, read
// once from the result's columns, that the painting, the editor's opening
// and the reading aloud take by index.
#include "zarnfields/ZarnEditDateText.h"

#include <QLocale>
#include <QStringList>

namespace orv {
class RecordSet;
}

namespace SearchRow {

// Indices of the texts.
enum Index : int {
    Id = 0,
    Owner = 1,
    Customer = 2,
    Supplier = 3,
    StartDate = 4,
    StartTime = 5,
    EndDate = 6,
    EndTime = 7,
    Title = 8,
    Place = 9,
    Colour = 10,
    Rule = 11,
    Booking = 12,
    Price = 13,
    Description = 14,
    Count = 15
};

// The date form of the locale's day and month order: a date kept as text to
// be read back is written as the date field writes it (four-digit year).
ZarnDateForm DateForm(const QLocale& locale = QLocale::system());

// The texts of the record set's current row: the ids as plain digits ("0"
// for none), the two dates in `form` (empty when the stored text is no
// date), every other column's text as stored.
QStringList Values(orv::RecordSet& rs, const ZarnDateForm& form);

// No times: an all-day event.
bool AllDay(const QStringList& values);

}  // namespace SearchRow
