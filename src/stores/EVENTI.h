#pragma once
// The events store: every write of the events table and the loading of a
// calendar's events. Rows are owned by the user selected at the moment of the
// insert. Its writes report as RowStore's do.
#include "stores/RowStore.h"

#include <QStringList>
#include <optional>

namespace orv {
class BackgroundQuery;
}

class EVENTI : public RowStore {
public:
    EVENTI() : RowStore("EV01_EVENTI", "EV01_ID", "EV01_ID_AN02") {}

    // The new row's EV01_ID, or why nothing was stored.
    Result<int64_t> InserisceRiga(const EventValues& v);
    // The events of the selected user (every user's with allUsers) that meet
    // the condition (its "?" placeholders bound from its own values, then
    // `values`), in an order of the table's columns. A failure after the
    // fatal form when the database fails.
    Result<orv::RecordSetPtr> LeggiEventi(const orv::Condition& condition = {}, const orv::SqlParams& values = {},
                                          const QString& order = {}, bool allUsers = false);
    // The events that a search text finds: those whose title, place or
    // description, or the first name, surname or company name of the owner,
    // the linked customer or the linked supplier, or the owner's user name,
    // match "%" + text + "%" with LIKE (the pattern bound); `owner`'s only
    // when given; an event whose owner row is gone never. SearchColumns(),
    // ordered by the start and end texts. No message on a failure.
    Result<orv::RecordSetPtr> CercaEventi(const QString& text, std::optional<int64_t> owner);
    // The same search on a connection and a thread of `query`'s own, its rows
    // in the same order arriving in batches; a failure only when it could not
    // start, later ones (no database, the file, the select) with its end.
    Status CercaEventi(orv::BackgroundQuery& query, const QString& text, std::optional<int64_t> owner);
    static const QStringList& SearchColumns();
    // What a calendar imports (CalendarColumns()) of every user's events, or
    // of `owner`'s. The fatal form of LeggiEventi when the database fails.
    Result<orv::RecordSetPtr> LeggiEventiCalendario(std::optional<int64_t> owner);
    // The same rows on a connection and a thread of `query`'s own, in the same
    // order, arriving in batches; a failure only when it could not start.
    Status LeggiEventiCalendario(orv::BackgroundQuery& query, std::optional<int64_t> owner);
    // The fatal form of LeggiEventiCalendario, for a read that failed later.
    static void CalendarReadFailed(const orv::Failure& why);
    static const QStringList& CalendarColumns();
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
    // The printed list's rows: the events of the printed user (PrintedUser)
    // that lie wholly between `from` and `to` (YYYY-MM-DD HH:MM:SS), by start,
    // each with the dates of its start and end (EV01_DATAINI_SH,
    // EV01_DATAFIN_SH) and its owner's code, name and address. No message: a
    // failure says whether the connection failed.
    Result<orv::RecordSetPtr> LeggiListaEventi(const QString& from, const QString& to);
    // The printed user's code, name and address under the list's names
    // (AN02_CODICE ...): what heads a list without events. No message.
    Result<orv::RecordSetPtr> LeggiIntestazioneListaEventi();
    // The event's row (an empty set when none).
    Result<orv::RecordSetPtr> GetRstIdEvento(const QString& id) { return rowById(id); }

private:
    // The search's one statement, for either connection.
    static Result<orv::SelectStatement> searchStatement(const QString& text, std::optional<int64_t> owner);
};
