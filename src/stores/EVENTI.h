#pragma once
// The events store: every write of the events table and the loading of a
// calendar's events. Rows are owned by the user selected at the moment of the
// insert. Its writes report as RowStore's do.
#include "stores/RowStore.h"

class EVENTI : public RowStore {
public:
    EVENTI() : RowStore("EV01_EVENTI", "EV01_ID", "EV01_ID_AN02") {}

    // The new row's EV01_ID, or why nothing was stored.
    Result<int64_t> InserisceRiga(const EventValues& v);
    // The events of the selected user (every user's with allUsers) that meet
    // the condition (its "?" placeholders bound from its own values, then
    // `values`), in an order of the table's columns. A failure after the
    // fatal form when the database fails. Only the named columns when some are.
    Result<orv::RecordSetPtr> LeggiEventi(const orv::Condition& condition = {}, const orv::SqlParams& values = {},
                                          const QString& order = {}, bool allUsers = false,
                                          const QStringList& columns = {});
    // The id's number when the row was rewritten; a failure when nothing was written.
    Result<int64_t> ModificaRiga(const EventValues& v, const QString& id);
    // Writes only the times of a moved event (start and end date-times and
    // their "hh:mm" texts); every other column keeps what it holds.
    Result<int64_t> SpostaEvento(const QString& id, const QString& dataIni, const QString& oraIni,
                                 const QString& dataFin, const QString& oraFin);
    // A success when the event's row was deleted.
    Status EliminaRiga(const QString& id);
    // A success when the user's events (possibly none) are gone.
    Status EliminaEventiUtente(const QString& userId);
    Status EliminaTotEventi();
    // The stored rule without blanks around it; empty for none or no row.
    // A failure after the fatal form when the database fails.
    Result<QString> GetStringRecurrenceFromId(int64_t id);
    // The event's row (an empty set when none).
    Result<orv::RecordSetPtr> GetRstIdEvento(const QString& id) { return rowById(id); }
};
