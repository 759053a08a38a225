#include "stores/EVENTI.h"

#include "foundation/ErrorReporter.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

namespace {

// The columns that entries 2 to 15 fill, in the order the rows are written.
constexpr const char* kValueColumns[] = {"EV01_ID_AN03",     "EV01_ID_AN04",    "EV01_DATAINI",       "EV01_ORAINI",
                                         "EV01_DATAFIN",     "EV01_ORAFIN",     "EV01_TITOLO",        "EV01_LUOGO",
                                         "EV01_COLORE",      "EV01_RICORRENZA", "EV01_NPRENOTAZIONE", "EV01_PREZZO",
                                         "EV01_DESCRIZIONE", "EV01_DATACREAZ"};

void addValues(orv::DatabaseRecord& r, const EventValues& v) {
    for (int i = 0; i < 14; ++i) r.emplace_back(QString::fromLatin1(kValueColumns[i]), v[size_t(i + 2)].Text());
}

}  // namespace

Result<int64_t> EVENTI::InserisceRiga(const EventValues& v) {
    orv::DatabaseRecord r;
    r.emplace_back(QStringLiteral("EV01_ID_AN02"), QString::number(session::SelectedUserId()));
    addValues(r, v);
    r.emplace_back(QStringLiteral("EV01_GUID_UNIV"), v[17].Text());
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return insertRow(QStringLiteral("Routine Error InserisceRiga module EVENTI "), r);
}

Result<orv::RecordSetPtr> EVENTI::LeggiEventi(const orv::Condition& condition, const orv::SqlParams& values,
                                              const QString& order, bool allUsers, const QStringList& columns) {
    const int64_t owner = session::SelectedUserId();
    return readRows(QStringLiteral("Routine Error LeggiEventi module EVENTI "), condition.With(values), order,
                    allUsers ? nullptr : &owner, columns);
}

Result<int64_t> EVENTI::ModificaRiga(const EventValues& v, const QString& id) {
    orv::DatabaseRecord r;
    r.emplace_back(QStringLiteral("EV01_ID_AN02"), v[1].Text());
    addValues(r, v);
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return updateRow(QStringLiteral("Routine Error ModificaRiga module EVENTI "), r, id);
}

Result<int64_t> EVENTI::SpostaEvento(const QString& id, const QString& dataIni, const QString& oraIni,
                                     const QString& dataFin, const QString& oraFin) {
    orv::DatabaseRecord r;
    r.emplace_back(QStringLiteral("EV01_DATAINI"), dataIni);
    r.emplace_back(QStringLiteral("EV01_ORAINI"), oraIni);
    r.emplace_back(QStringLiteral("EV01_DATAFIN"), dataFin);
    r.emplace_back(QStringLiteral("EV01_ORAFIN"), oraFin);
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return updateRow(QStringLiteral("Routine Error SpostaEvento module EVENTI "), r, id);
}

Status EVENTI::EliminaRiga(const QString& id) {
    return deleteRows(QStringLiteral("Routine Error EliminaRiga module EVENTI "),
                      orv::Condition::Compare(QStringLiteral("EV01_ID"), "=", keyValue(id)), true);
}

Status EVENTI::EliminaEventiUtente(const QString& userId) {
    return deleteRows(QStringLiteral("Routine Error EliminaEventiUtente module EVENTI "),
                      orv::Condition::Compare(QStringLiteral("EV01_ID_AN02"), "=", keyValue(userId)), false);
}

Status EVENTI::EliminaTotEventi() {
    return deleteRows(QStringLiteral("Routine Error EliminaTotEventi module EVENTI "), {}, false);
}

Result<QString> EVENTI::GetStringRecurrenceFromId(int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("EV01_RICORRENZA"), QStringLiteral("EV01_EVENTI"),
                       orv::Condition("EV01_ID = ?", {static_cast<long long>(id)}));
    if (!rs) {
        ErrorReporter::ReadFailed(QStringLiteral("Routine Error GetStringRecurrenceFromId module EVENTI "), rs.Why());
        return rs.Why();
    }
    return rs->RowCount() > 0 ? rs->Field(QStringLiteral("EV01_RICORRENZA")).StringValue().trimmed() : QString();
}
