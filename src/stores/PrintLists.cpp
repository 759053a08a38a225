// The reads of the printed lists: the events of a range, the heading of a
// user and the customers or suppliers of a register. Each names the columns
// its layout prints, so no password hash, mail account or picture travels
// where it is not printed.
#include "foundation/ErrorReporter.h"
#include "stores/CLIFORx.h"
#include "stores/EVENTI.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"
#include "stores/UTENTI.h"

namespace {

// The register's columns of the printed list, each under its suffix.
constexpr const char* kListColumns[] = {"ID",    "COGNOME",  "NOME",      "CODICEFISCALE", "RAGSOC", "PIVA",
                                        "EMAIL", "URL",      "TELEFONO",  "CELLULARE",     "CODICE", "INDIRIZZO",
                                        "CAP",   "LOCALITA", "PROVINCIA", "NOTE",          "PICTURE"};
// The heading and the title, bound into every row.
constexpr const char* kConstantColumns[] = {"CODUT", "RAGSOCUT", "INDUT", "CAPUT", "LOCUT", "PROUT", "TITOLO"};

// The heading and title as the constant columns' bound values and names.
orv::SqlParams constantValues(const PrintHeading& heading, const QString& title) {
    // Same order as kConstantColumns: the seven placeholders take these values by position, so the
    // two lists must change together.
    return {heading.codice,    heading.ragSoc, heading.indirizzo, heading.cap, heading.localita,
            heading.provincia, title};
}
// Gives "? AS CODUT" and so on; the values are bound, so a quote in a company name cannot break
// the statement.
QStringList constantColumns() {
    QStringList what;
    for (const char* c : kConstantColumns) what << QStringLiteral("? AS ") + QLatin1String(c);
    return what;
}

}  // namespace

// Both ends must lie in the range, so an event that begins on the last evening and ends after
// midnight is left out, as is one with a null start or end. The outer join keeps the events of an
// owner whose row is gone, with null heading columns. A failed connection is only returned, not
// reported here.
Result<orv::RecordSetPtr> EVENTI::LeggiListaEventi(const QString& from, const QString& to) {
    const long long owner = session::PrintedUser().IdUtente;
    const orv::ConnectionScope scope(DB);
    if (!scope) return scope.Opened().Why();
    // The stored date-time texts compare as text with the limits.
    return DB->SelectSQL(
        QStringLiteral("SELECT date(EV01_DATAINI) AS EV01_DATAINI_SH, date(EV01_DATAFIN) AS EV01_DATAFIN_SH, "
                       "EV01_ID, EV01_ID_AN02, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_TITOLO, "
                       "EV01_LUOGO, EV01_DESCRIZIONE, EV01_COLORE, AN02_CODICE, AN02_RAGSOC, AN02_INDIRIZZO, "
                       "AN02_CAP, AN02_LOCALITA, AN02_PROVINCIA "
                       "FROM EV01_EVENTI LEFT OUTER JOIN AN02_UTENTI ON EV01_ID_AN02 = AN02_ID "
                       "WHERE EV01_ID_AN02 = ? AND EV01_DATAINI >= ? AND EV01_DATAFIN <= ? "
                       "ORDER BY EV01_DATAINI, EV01_ORAINI"),
        {owner, from, to});
}

// Takes the same user as the list, under column names the list's rows also carry, so a layout can
// read its heading from either. The set is empty when the user's row is gone.
Result<orv::RecordSetPtr> EVENTI::LeggiIntestazioneListaEventi() {
    const long long owner = session::PrintedUser().IdUtente;
    const orv::ConnectionScope scope(DB);
    if (!scope) return scope.Opened().Why();
    return DB->SelectSQL(QStringLiteral("SELECT AN02_CODICE, AN02_RAGSOC, AN02_INDIRIZZO, AN02_CAP, AN02_LOCALITA, "
                                        "AN02_PROVINCIA FROM AN02_UTENTI WHERE AN02_ID = ?"),
                         {owner});
}

Result<PrintHeading> UTENTI::GetIntestazione(int64_t id) {
    const Result<orv::RecordSetPtr> rs = stores::SelectReported(
        DB, QStringLiteral("GetRstCliForUte()"),
        QStringLiteral("SELECT AN02_CODICE, AN02_RAGSOC, AN02_INDIRIZZO, AN02_CAP, AN02_LOCALITA, AN02_PROVINCIA "
                       "FROM AN02_UTENTI WHERE AN02_ID = ?"),
        {static_cast<long long>(id)});
    if (!rs) return rs.Why();
    PrintHeading h;
    // A missing user is a success with an empty heading, not a failure, so a caller cannot tell it
    // from a user whose fields are blank.
    if ((*rs)->RowCount() == 0) return h;
    const auto text = [&](const char* column) { return (*rs)->Field(QLatin1String(column)).StringValue().trimmed(); };
    h.codice = text("AN02_CODICE");
    h.ragSoc = text("AN02_RAGSOC");
    h.indirizzo = text("AN02_INDIRIZZO");
    h.cap = text("AN02_CAP");
    h.localita = text("AN02_LOCALITA");
    h.provincia = text("AN02_PROVINCIA");
    return h;
}

Result<orv::RecordSetPtr> CLIFORx::LeggiListaStampa(const CurrentUser& user, const PrintHeading& heading,
                                                    const QString& title) {
    // TABELLA and PREFIX go into the statement as text, since names cannot be bound, so the
    // register is checked before anything is built.
    if (!validRegister()) return Result<orv::RecordSetPtr>::Failure(QStringLiteral("no such register: ") + TABELLA);
    const orv::Condition visible = VisibleTo(user, false);
    const Result<QString> where = visible.Where();
    if (!where) return where.Why();
    QStringList what;
    // With the prefix AN03 the first column reads AN03_ID AS ID; the plain aliases let one layout
    // print either register.
    for (const char* c : kListColumns)
        what << PREFIX + QLatin1Char('_') + QLatin1String(c) + QStringLiteral(" AS ") + QLatin1String(c);
    what << constantColumns();
    // The heading's seven placeholders stand in the select list, ahead of the condition's in
    // WHERE, so their values go first.
    orv::SqlParams values = constantValues(heading, title);
    values.insert(values.end(), visible.Values().begin(), visible.Values().end());
    return stores::SelectReported(
        DB, QStringLiteral("GetRstCliFor()"),
        QStringLiteral("SELECT ") + what.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + TABELLA + *where,
        values);
}

// A select without FROM gives exactly one row, so the heading and title can be printed even when
// LeggiListaStampa, which carries them in its rows, finds none. It names no table and so needs no
// register check.
Result<orv::RecordSetPtr> CLIFORx::LeggiIntestazioneStampa(const PrintHeading& heading, const QString& title) {
    return stores::SelectReported(DB, QStringLiteral("GetRstCliFor()"),
                                  QStringLiteral("SELECT ") + constantColumns().join(QStringLiteral(", ")),
                                  constantValues(heading, title));
}
