/*
 * Writes, reads, moves, searches and deletes the calendar's events. Insert and update share
 * addValues, which ties entry positions to columns, while SpostaEvento writes just the dates and
 * hours. The text search and the calendar read each come in two forms, one returning the rows at
 * once and one starting a background query. Both searches use the same statement and both calendar
 * reads the same column list, so a caller gets the same fields either way. A background form's
 * success means only that the query was started; a failure of the read itself comes later.
 */
#include "stores/EVENTI.h"

#include "foundation/ErrorReporter.h"
#include "platform/BackgroundQuery.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

namespace {

// The columns that entries 2 to 15 fill, in the order the rows are written.
constexpr const char* kValueColumns[] = {"EV01_ID_AN03",     "EV01_ID_AN04",    "EV01_DATAINI",       "EV01_ORAINI",
                                         "EV01_DATAFIN",     "EV01_ORAFIN",     "EV01_TITOLO",        "EV01_LUOGO",
                                         "EV01_COLORE",      "EV01_RICORRENZA", "EV01_NPRENOTAZIONE", "EV01_PREZZO",
                                         "EV01_DESCRIZIONE", "EV01_DATACREAZ"};

void addValues(orv::DatabaseRecord& r, const EventValues& v) {
    // Entry 2 goes to EV01_ID_AN03 (i = 0) and entry 15 to EV01_DATACREAZ (i = 13). The creation
    // date is thus written by updates too, so entry 15 must bring the stored one back.
    for (int i = 0; i < 14; ++i) r.emplace_back(QString::fromLatin1(kValueColumns[i]), v[size_t(i + 2)].Text());
}

// Shared by the direct calendar read and CalendarReadFailed, so both report under the same words.
const QString kCalendarRead = QStringLiteral("Routine Error LeggiEventi module EVENTI ");

}  // namespace

Result<int64_t> EVENTI::InserisceRiga(const EventValues& v) {
    orv::DatabaseRecord r;
    // The owner is the session's selected user, whatever entry 1 holds; entry 17 must bring the
    // GUID.
    r.emplace_back(QStringLiteral("EV01_ID_AN02"), QString::number(session::SelectedUserId()));
    addValues(r, v);
    r.emplace_back(QStringLiteral("EV01_GUID_UNIV"), v[17].Text());
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return insertRow(QStringLiteral("Routine Error InserisceRiga module EVENTI "), r);
}

Result<orv::RecordSetPtr> EVENTI::LeggiEventi(const orv::Condition& condition, const orv::SqlParams& values,
                                              const QString& order, bool allUsers) {
    const int64_t owner = session::SelectedUserId();
    // A null owner lifts the limit to one user; otherwise the selected user's id is passed by
    // address.
    return readRows(QStringLiteral("Routine Error LeggiEventi module EVENTI "), condition.With(values), order,
                    allUsers ? nullptr : &owner);
}

const QStringList& EVENTI::SearchColumns() {
    // Built at the first call and then shared. From the second name on, the order is that of
    // entries 1 to 14 of an event, so a change here must keep step with them.
    static const QStringList columns = {
        "EV01_ID",     "EV01_ID_AN02",    "EV01_ID_AN03",       "EV01_ID_AN04", "EV01_DATAINI",
        "EV01_ORAINI", "EV01_DATAFIN",    "EV01_ORAFIN",        "EV01_TITOLO",  "EV01_LUOGO",
        "EV01_COLORE", "EV01_RICORRENZA", "EV01_NPRENOTAZIONE", "EV01_PREZZO",  "EV01_DESCRIZIONE"};
    return columns;
}

const QStringList& EVENTI::CalendarColumns() {
    // Eight columns only: the separate hour columns, the links and the price are not among them,
    // so a row of the calendar read cannot be asked for those.
    static const QStringList columns = {"EV01_ID",     "EV01_DATAINI", "EV01_DATAFIN",     "EV01_TITOLO",
                                        "EV01_COLORE", "EV01_LUOGO",   "EV01_DESCRIZIONE", "EV01_RICORRENZA"};
    return columns;
}

Result<orv::SelectStatement> EVENTI::searchStatement(const QString& text, std::optional<int64_t> owner) {
    // "rossi" becomes "%rossi%". A "%" or "_" typed by the user keeps its LIKE meaning. The
    // pattern is bound 13 times: for three event columns, four of the users and three each of
    // customers and suppliers; a column added to the test needs one more.
    const orv::SqlValue pattern(QStringLiteral("%") + text + QStringLiteral("%"));
    // The names of the owners, customers and suppliers are matched once per
    // row of their own tables, not once per event.
    const orv::Condition matches(
        "EV01_TITOLO LIKE ? OR EV01_LUOGO LIKE ? OR EV01_DESCRIZIONE LIKE ? OR "
        "AN02_ID IN (SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_NOME LIKE ? OR AN02_COGNOME LIKE ? OR "
        "AN02_RAGSOC LIKE ? OR AN02_USERNAME LIKE ?) OR "
        "AN03_ID IN (SELECT AN03_ID FROM AN03_CLIENTI WHERE AN03_NOME LIKE ? OR AN03_COGNOME LIKE ? OR "
        "AN03_RAGSOC LIKE ?) OR "
        "AN04_ID IN (SELECT AN04_ID FROM AN04_FORNITORI WHERE AN04_NOME LIKE ? OR AN04_COGNOME LIKE ? OR "
        "AN04_RAGSOC LIKE ?)",
        orv::SqlParams(13, pattern));
    orv::Condition where;
    // The join makes AN02_ID equal to the event's owner, so it can stand for it here. Without an
    // owner the condition stays empty and the matches apply to all users' events.
    if (owner) where = orv::Condition::Compare(QStringLiteral("AN02_ID"), "=", static_cast<long long>(*owner));
    const orv::Condition condition = where.And(matches);
    const Result<QString> whereText = condition.Where();
    if (!whereText) return whereText.Why();
    // The inner join leaves out events whose owner is not in the users table. The outer joins keep
    // events that link no customer or supplier, which an inner join would lose.
    return orv::SelectStatement{
        QStringLiteral("SELECT ") + SearchColumns().join(QStringLiteral(", ")) +
            QStringLiteral(" FROM EV01_EVENTI INNER JOIN AN02_UTENTI ON AN02_ID = EV01_ID_AN02 "
                           "LEFT OUTER JOIN AN03_CLIENTI ON AN03_ID = EV01_ID_AN03 "
                           "LEFT OUTER JOIN AN04_FORNITORI ON AN04_ID = EV01_ID_AN04") +
            *whereText + QStringLiteral(" ORDER BY EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN"),
        condition.Values()};
}

Result<orv::RecordSetPtr> EVENTI::CercaEventi(const QString& text, std::optional<int64_t> owner) {
    const Result<orv::SelectStatement> select = searchStatement(text, owner);
    if (!select) return select.Why();
    // Must stay alive until the select has returned. A connection that does not open is handed
    // back as a failure, with no message shown here.
    const orv::ConnectionScope scope(DB);
    if (!scope) return scope.Opened().Why();
    return DB->SelectSQL(select->sql, select->values);
}

Status EVENTI::CercaEventi(orv::BackgroundQuery& query, const QString& text, std::optional<int64_t> owner) {
    const Result<orv::SelectStatement> select = searchStatement(text, owner);
    if (!select) return select.Why();
    // Without a database the query's own connection says so when it ends.
    query.Start(DB ? DB->DatabaseFile() : QString(), *select);
    return {};
}

Result<orv::RecordSetPtr> EVENTI::LeggiEventiCalendario(std::optional<int64_t> owner) {
    return readRows(kCalendarRead, {}, {}, owner ? &*owner : nullptr, CalendarColumns());
}

Status EVENTI::LeggiEventiCalendario(orv::BackgroundQuery& query, std::optional<int64_t> owner) {
    // The same owner rule and columns as the direct read. A statement that cannot be built fails
    // here at once, before anything is started.
    const Result<orv::SelectStatement> select = selectStatement(owner ? &*owner : nullptr, CalendarColumns());
    if (!select) return select.Why();
    // Without a database the query's own connection says so when it ends.
    query.Start(DB ? DB->DatabaseFile() : QString(), *select);
    return {};
}

// For the caller to use when a background calendar read ends in a failure, since the starting
// method has long returned by then.
void EVENTI::CalendarReadFailed(const orv::Failure& why) { ErrorReporter::Fatal(kCalendarRead, why); }

Result<int64_t> EVENTI::ModificaRiga(const EventValues& v, const QString& id) {
    orv::DatabaseRecord r;
    // The owner comes from entry 1, not from the session, and the GUID is left out, so the stored
    // one remains.
    r.emplace_back(QStringLiteral("EV01_ID_AN02"), v[1].Text());
    addValues(r, v);
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return updateRow(QStringLiteral("Routine Error ModificaRiga module EVENTI "), r, id);
}

Result<int64_t> EVENTI::SpostaEvento(const QString& id, const QString& dataIni, const QString& oraIni,
                                     const QString& dataFin, const QString& oraFin) {
    orv::DatabaseRecord r;
    // Only these four columns and the change stamps are written; title, owner, links and
    // recurrence keep their stored values. The texts go in as given, and the start is not compared
    // with the end.
    r.emplace_back(QStringLiteral("EV01_DATAINI"), dataIni);
    r.emplace_back(QStringLiteral("EV01_ORAINI"), oraIni);
    r.emplace_back(QStringLiteral("EV01_DATAFIN"), dataFin);
    r.emplace_back(QStringLiteral("EV01_ORAFIN"), oraFin);
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return updateRow(QStringLiteral("Routine Error SpostaEvento module EVENTI "), r, id);
}

Status EVENTI::EliminaRiga(const QString& id) {
    // True asks that a row was really deleted. The two wider deletes below pass false, as having
    // no events to delete is no failure for them.
    return deleteRows(QStringLiteral("Routine Error EliminaRiga module EVENTI "),
                      orv::Condition::Compare(QStringLiteral("EV01_ID"), "=", keyValue(id)), true);
}

Status EVENTI::EliminaEventiUtente(const QString& userId) {
    return deleteRows(QStringLiteral("Routine Error EliminaEventiUtente module EVENTI "),
                      orv::Condition::Compare(QStringLiteral("EV01_ID_AN02"), "=", keyValue(userId)), false);
}

Status EVENTI::EliminaTotEventi() {
    // The empty condition names no user, so the events of all users are deleted.
    return deleteRows(QStringLiteral("Routine Error EliminaTotEventi module EVENTI "), {}, false);
}

Result<QString> EVENTI::GetStringRecurrenceFromId(int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("EV01_RICORRENZA"), QStringLiteral("EV01_EVENTI"),
                       orv::Condition("EV01_ID = ?", {static_cast<long long>(id)}));
    if (!rs) {
        ErrorReporter::Fatal(QStringLiteral("Routine Error GetStringRecurrenceFromId module EVENTI "), rs.Why());
        return rs.Why();
    }
    // An empty text can mean no such event or an event without a recurrence; only a failed read is
    // told apart, by the failure returned above.
    return rs->RowCount() > 0 ? rs->Field(QStringLiteral("EV01_RICORRENZA")).StringValue().trimmed() : QString();
}
