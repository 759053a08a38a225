#pragma once
// The events store: every write of the events table and the loading of a
// calendar's events. Rows are owned by the user selected at the moment of the
// insert.
#include "stores/RowStore.h"

class EVENTI : public RowStore {
public:
    EVENTI() : RowStore("EV01_EVENTI", "EV01_ID", "EV01_ID_AN02") {}

    // The new row's EV01_ID, or why nothing was stored.
    Result<int64_t> InserisceRiga(const EventValues& v);
    // The events of the selected user (every user's with allUsers). The
    // condition holds "?" placeholders for `values`; condition and order are
    // program text. Null after the fatal form when the database fails.
    orv::RecordSetPtr LeggiEventi(const QString& condition = {}, const orv::SqlParams& values = {},
                                  const QString& order = {}, bool allUsers = false);
    // The id's number when the row was rewritten; a failure when nothing was written.
    Result<int64_t> ModificaRiga(const EventValues& v, const QString& id);
    // True when the event's row was deleted.
    bool EliminaRiga(const QString& id);
    // True when the user's events (possibly none) are gone.
    bool EliminaEventiUtente(const QString& userId);
    bool EliminaTotEventi();
    // The stored rule without blanks around it; empty for none or no row.
    // A failure after the fatal form when the database fails.
    Result<QString> GetStringRecurrenceFromId(int64_t id);
    // The event's row (an empty set when none); null when the database fails.
    orv::RecordSetPtr GetRstIdEvento(const QString& id) { return rowById(id); }
};
