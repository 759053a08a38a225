#pragma once
// One activity as the editor, the activities store and the panel hand it on
// (ActivityValues, entries by AT01_ATTIVITA column), its status and priority
// codes, and the rules that read its entries and step its percentage.
#include "platform/Color.h"
#include "platform/Date.h"
#include "stores/StoreValue.h"

#include <QString>

#include <cstdint>
#include <optional>

// The codes of AT01_STATO, the rows of the editor's status list.
enum ActivityStatus : int64_t {
    kStatoNonIniziata = 0,
    kStatoInCorso = 1,
    kStatoCompletata = 2,
    kStatoInAttesa = 3,
    kStatoRinviata = 4,
};
inline constexpr int kStatusCount = 5;

// The codes of AT01_PRIORITA, the rows of the editor's priority list.
enum ActivityPriority : int64_t {
    kPrioritaBassa = 0,
    kPrioritaNormale = 1,
    kPrioritaAlta = 2,
};
inline constexpr int kPriorityCount = 3;

// Which entry holds which column.
enum ActivityEntry : size_t {
    kAttId = 0,
    kAttUtente = 1,
    kAttCliente = 2,
    kAttFornitore = 3,
    kAttDataCreaz = 4,
    kAttDataUltAgg = 5,
    kAttTitolo = 6,
    kAttDescrizione = 7,
    kAttColore = 8,
    kAttDataIni = 9,
    kAttDataFin = 10,
    kAttStato = 11,
    kAttPriorita = 12,
    kAttCompletamento = 13,
    kAttLavoroStim = 14,
    kAttLavoroPrev = 15,
    kAttGuid = 18,
};

namespace activity {

inline constexpr int kArrowStep = 25;
inline constexpr int kFullPercent = 100;

// The decimal number a text begins with (blanks before it skipped, a point
// before the decimals); 0 when it begins with none.
double ReadNumber(const QString& text);
// The number as the store writes it: a whole number as an integer.
StoreValue NumberValue(double n);

// The percentage after one click of the arrows: the text's number plus
// `delta`, the fraction dropped; Up stops at 100 and Down at 0, and only the
// bound in the step's own direction applies (999 down is 974).
int64_t StepPercent(const QString& text, int delta);
// The status that follows a percentage the arrows have set.
ActivityStatus StatusOfPercent(int64_t percent);
// The stored percentage: the text's number, never above 100.
StoreValue StoredPercent(const QString& text);

// An entry read as an integer: its whole-number value, or the digits its
// text begins with; 0 for nothing or no number.
int64_t EntryInteger(const StoreValue& v);
// An entry read as a day: a stored date-time or date text; none when it
// holds no date.
std::optional<orv::Date> EntryDate(const StoreValue& v);
// The day as entries 9 and 10 store it: its SQL date at midnight.
QString StoredDay(const orv::Date& d);

}  // namespace activity
