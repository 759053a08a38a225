#include "stores/EVENTI.h"

#include "stores/Session.h"
#include "stores/StoreSupport.h"

namespace {

// The columns that entries 2 to 15 fill, in the order the rows are written.
constexpr const char* kValueColumns[] = {
    "EV01_ID_AN03", "EV01_ID_AN04", "EV01_DATAINI", "EV01_ORAINI", "EV01_DATAFIN", "EV01_ORAFIN",
    "EV01_TITOLO", "EV01_LUOGO", "EV01_COLORE", "EV01_RICORRENZA", "EV01_NPRENOTAZIONE", "EV01_PREZZO",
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
    return insertRow(r);
}

orv::RecordSetPtr EVENTI::LeggiEventi(const QString& condition, const orv::SqlParams& values, const QString& order,
                                      bool allUsers) {
    const int64_t owner = session::SelectedUserId();
    return readRows(QStringLiteral("Routine Error LeggiEventi module EVENTI "), condition, values, order,
                    allUsers ? nullptr : &owner);
}

Result<int64_t> EVENTI::ModificaRiga(const EventValues& v, const QString& id) {
    orv::DatabaseRecord r;
    r.emplace_back(QStringLiteral("EV01_ID_AN02"), v[1].Text());
    addValues(r, v);
    stores::AddChangeStamps(r, QStringLiteral("EV01"));
    return updateRow(r, id);
}

bool EVENTI::EliminaRiga(const QString& id) {
    return deleteRows(QStringLiteral("EV01_ID = ?"), {keyValue(id)}, true);
}

bool EVENTI::EliminaEventiUtente(const QString& userId) {
    return deleteRows(QStringLiteral("EV01_ID_AN02 = ?"), {keyValue(userId)}, false);
}

bool EVENTI::EliminaTotEventi() { return deleteRows({}, {}, false); }

Result<QString> EVENTI::GetStringRecurrenceFromId(int64_t id) {
    const QString routine = QStringLiteral("Routine Error GetStringRecurrenceFromId module EVENTI ");
    if (!DB || !DB->Connect()) {
        if (DB) DB->Close();
        stores::Fatal(routine);
        return Result<QString>::Failure(QStringLiteral("no connection"));
    }
    const orv::RecordSetPtr rs = DB->SelectSQL(
        QStringLiteral("SELECT EV01_RICORRENZA FROM EV01_EVENTI WHERE EV01_ID = ?"), {static_cast<long long>(id)});
    const QString why = rs ? QString() : stores::CodeAndMessage(*DB);
    DB->Close();
    if (!rs) {
        stores::Fatal(routine);
        return Result<QString>::Failure(why);
    }
    return rs->RowCount() > 0 ? rs->Field(QStringLiteral("EV01_RICORRENZA")).StringValue().trimmed() : QString();
}
