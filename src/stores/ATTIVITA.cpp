/*
 * Turns the activity panel's value arrays into rows of the activities table and back, and reads
 * and deletes those rows through the base class. Insert and update share the helpers for links,
 * values and change stamps, and differ in where the owner comes from and in the creation date and
 * GUID, which only the insert writes. PanelRows goes the other way, from a record set to arrays
 * with the same entry numbers, so the column lists and the entry positions must be changed
 * together.
 */
#include "stores/ATTIVITA.h"

#include "stores/Session.h"
#include "stores/StoreSupport.h"

namespace {

// Entries 6 to 15 and their columns, in the order the rows are written.
constexpr const char* kValueColumns[] = {"AT01_TITOLO",     "AT01_DESCRIZIONE", "AT01_COLORE",   "AT01_DATAINI",
                                         "AT01_DATAFIN",    "AT01_STATO",       "AT01_PRIORITA", "AT01_COMPLETAMENTO",
                                         "AT01_LAVOROSTIM", "AT01_LAVOROPREV"};

void addLinks(orv::DatabaseRecord& r, const ActivityValues& v) {
    r.emplace_back(QStringLiteral("AT01_ID_AN03"), v[2].Text());
    r.emplace_back(QStringLiteral("AT01_ID_AN04"), v[3].Text());
}

void addValuesAndStamps(orv::DatabaseRecord& r, const ActivityValues& v, const QString& guid, bool withGuid) {
    // Entry 6 goes to AT01_TITOLO (i = 0) and entry 15 to AT01_LAVOROPREV (i = 9); a column added
    // to the list needs the count raised too.
    for (int i = 0; i < 10; ++i) r.emplace_back(QString::fromLatin1(kValueColumns[i]), v[size_t(i + 6)].Text());
    if (withGuid) r.emplace_back(QStringLiteral("AT01_GUID_UNIV"), guid);
    stores::AddChangeStamps(r, QStringLiteral("AT01"));
}

// Entries 0 to 15 as the panel loads them.
constexpr const char* kPanelColumns[] = {"AT01_ID",        "AT01_ID_AN02",       "AT01_ID_AN03",    "AT01_ID_AN04",
                                         "AT01_DATACREAZ", "AT01_DATAULTAGG",    "AT01_TITOLO",     "AT01_DESCRIZIONE",
                                         "AT01_COLORE",    "AT01_DATAINI",       "AT01_DATAFIN",    "AT01_STATO",
                                         "AT01_PRIORITA",  "AT01_COMPLETAMENTO", "AT01_LAVOROSTIM", "AT01_LAVOROPREV"};

// A column's value as the panel holds it: a text as it stands, a number
// kept as the number (its text is the same digits), NULL the empty text.
StoreValue PanelText(const orv::SqlValue& cell) {
    return std::visit(
        [](const auto& x) -> StoreValue {
            using T = std::decay_t<decltype(x)>;
            // The branch is chosen at compile time for each type a cell can hold. A blob's bytes
            // are read as UTF-8 text.
            if constexpr (std::is_same_v<T, std::monostate>)
                return StoreValue(QString());
            else if constexpr (std::is_same_v<T, orv::Blob>)
                return StoreValue(QString::fromUtf8(x.bytes));
            else
                return StoreValue(x);
        },
        cell.value());
}

}  // namespace

std::vector<ActivityValues> ATTIVITA::PanelRows(orv::RecordSet* rs) {
    std::vector<ActivityValues> rows;
    if (!rs) return rows;
    // Columns found once by name: a set of thousands of rows reads by index.
    int index[std::size(kPanelColumns)];
    // ColumnIndex's result is raised by one for IdxField: a column found at 0 is read as field 1.
    for (size_t c = 0; c < std::size(kPanelColumns); ++c)
        index[c] = rs->ColumnIndex(QString::fromLatin1(kPanelColumns[c])) + 1;
    // Room for the rows still ahead: with 100 rows and the current row at 40, 60 are reserved.
    // Negative figures count as 0. The loop goes by AtEOF, not by this number.
    rows.reserve(size_t(std::max<int64_t>(0, rs->RowCount() - std::max<int64_t>(0, rs->CurrentRow()))));
    // The set is not rewound, and it is left at its end: a second call on it gives no rows unless
    // it is moved back first.
    for (; !rs->AtEOF(); rs->MoveNext()) {
        ActivityValues& v = rows.emplace_back();
        for (size_t c = 0; c < std::size(kPanelColumns); ++c) v[c] = PanelText(rs->IdxField(index[c]).Value());
    }
    return rows;
}

Result<int64_t> ATTIVITA::InserisceRiga(const ActivityValues& v) {
    orv::DatabaseRecord r;
    // The owner is the session's selected user, whatever entry 1 holds. Entry 18 must bring the
    // GUID, which PanelRows leaves empty.
    r.emplace_back(QStringLiteral("AT01_ID_AN02"), QString::number(session::SelectedUserId()));
    addLinks(r, v);
    r.emplace_back(QStringLiteral("AT01_DATACREAZ"), v[4].Text());
    addValuesAndStamps(r, v, v[18].Text(), true);
    return insertRow(QStringLiteral("Routine Error InserisceRiga module ATTIVITA "), r);
}

Result<orv::RecordSetPtr> ATTIVITA::LeggiAttivita(const orv::Condition& condition, const orv::SqlParams& values,
                                                  const QString& order) {
    const int64_t owner = session::SelectedUserId();
    return readRows(QStringLiteral("Routine Error LeggiAttivita module ATTIVITA "), condition.With(values), order,
                    &owner);
}

Status ATTIVITA::EliminaRiga(const QString& id) {
    // The final true asks that a row was really deleted; the two wider deletes below pass false,
    // as finding nothing to delete is a success for them.
    return deleteRows(QStringLiteral("Routine Error EliminaRiga module ATTIVITA "),
                      orv::Condition::Compare(QStringLiteral("AT01_ID"), "=", keyValue(id)), true);
}

Status ATTIVITA::EliminaAttivitaUtente(const QString& userId) {
    return deleteRows(QStringLiteral("Routine Error EliminaAttivitaUtente module ATTIVITA "),
                      orv::Condition::Compare(QStringLiteral("AT01_ID_AN02"), "=", keyValue(userId)), false);
}

Status ATTIVITA::EliminaTotAttivita() {
    // The empty condition names no user, so the activities of all users go, not just those of the
    // selected one.
    return deleteRows(QStringLiteral("Routine Error EliminaTotAttivita module ATTIVITA "), {}, false);
}

Result<int64_t> ATTIVITA::ModificaRiga(const ActivityValues& v, const QString& id) {
    orv::DatabaseRecord r;
    // Here the owner comes from entry 1, not from the session. Creation date and GUID are left
    // out, so the stored ones remain.
    r.emplace_back(QStringLiteral("AT01_ID_AN02"), v[1].Text());
    addLinks(r, v);
    addValuesAndStamps(r, v, {}, false);
    return updateRow(QStringLiteral("Routine Error ModificaRiga module ATTIVITA "), r, id);
}
