#pragma once
// The activities store: the to-do items of the selected user. Its writes
// report as RowStore's do.
#include "stores/RowStore.h"

#include <vector>

class ATTIVITA : public RowStore {
public:
    ATTIVITA() : RowStore("AT01_ATTIVITA", "AT01_ID", "AT01_ID_AN02") {}

    // The new row's AT01_ID, or why nothing was stored.
    Result<int64_t> InserisceRiga(const ActivityValues& v);
    // The selected user's activities that meet the condition (its "?"
    // placeholders bound from its own values, then `values`), in an order of
    // the table's columns. A failure after the fatal form when the database fails.
    Result<orv::RecordSetPtr> LeggiAttivita(const orv::Condition& condition = {}, const orv::SqlParams& values = {},
                                            const QString& order = {});
    // A success when the activity's row was deleted.
    Status EliminaRiga(const QString& id);
    // A success when the user's activities (possibly none) are gone.
    Status EliminaAttivitaUtente(const QString& userId);
    Status EliminaTotAttivita();
    Result<orv::RecordSetPtr> GetRstIdAttivita(const QString& id) { return rowById(id); }
    // The id's number when the row was rewritten; a failure when nothing was written.
    Result<int64_t> ModificaRiga(const ActivityValues& v, const QString& id);

    // The rows of a set of activities from its current row to its end, as
    // the activities panel holds them: entries 0 to 15 the texts of their
    // columns (NULL the empty text), 16 to 18 nothing. None for no set.
    static std::vector<ActivityValues> PanelRows(orv::RecordSet* rs);
};
