// The main window's side of the user side bar and of the activities panel.
#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "platform/Condition.h"
#include "platform/CredentialStore.h"
#include "windows/wMain/wMain.h"

namespace {

QString DbWhy(const orv::Database& db) { return QString::number(db.ErrorCode()) + " - " + db.ErrorMessage(); }

QString Text(orv::RecordSet& rs, const char* column) { return rs.Field(QString::fromLatin1(column)).StringValue(); }

QString Flag(orv::RecordSet& rs, const char* column) {
    return Text(rs, column).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                      : QStringLiteral("0");
}

void AddUserRow(ListBar& bar, orv::RecordSet& rs) {
    QString name = Text(rs, "AN02_RAGSOC");
    if (name.isEmpty()) name = Text(rs, "AN02_COGNOME") + " " + Text(rs, "AN02_NOME");
    bar.AddRow(name, rs.Field(QStringLiteral("AN02_ID")).IntegerValue(), Text(rs, "AN02_TELINTERNO"),
               Text(rs, "AN02_TELEFONO"), Text(rs, "AN02_CELLULARE"), Text(rs, "AN02_EMAIL"), Text(rs, "AN02_COLORE"),
               Flag(rs, "AN02_FLGADMIN"), Text(rs, "AN02_TIPOANAG"), Flag(rs, "AN02_FLGPSWOBB"));
}

}  // namespace

void wMain::CaricaUtenti(const std::optional<QString>& search) {
    // Another user's record is a super user's to see.
    if (!IsSuperUser() || !oUtenti) return;
    const orv::RecordSetPtr rs =
        (search ? oUtenti->LeggiUtenti(orv::Condition("AN02_RAGSOC LIKE ?", {QStringLiteral("%") + *search + "%"}))
                : oUtenti->LeggiUtenti())
            .value_or(nullptr);
    LST->DelAllRows();
    if (rs && rs->RowCount() > 0) {
        for (rs->MoveFirst(); !rs->AtEOF(); rs->MoveNext()) AddUserRow(*LST, *rs);
        LST->ClickOnUser(0);
        CalView->setEnabled(true);
    } else if (rs) {
        CalView->DeleteAllEvents();
        CalView->Refresh(true);
        CalView->setEnabled(false);
    }
    LST->update();
}

void wMain::LST_ClickUser(int64_t, int64_t id) {
    if (App::cCurrUser) LST->CambiaStatoCmdElimina(id != App::cCurrUser->IdUtente);
    // A pending store belongs to the user shown until now.
    if (storeCall_.Pending()) storeCall_.Fire();
    if (oUtenti && App::CanSelectUser(id)) (void)oUtenti->SetSelUserProperty(id);
    if (App::cSelUser) CalView->MyColors.NewEventColor = App::cSelUser->ColoreDefault;
    CaricaEventiDaDb(false);
    CaricaAttivitaDaDb();
}

void wMain::LST_ClickUserAdd() {
    if (!IsSuperUser()) return;
    (void)oUtenti->SetSelUserProperty(LST->GetIdSelected());
    if (Services.ShowUsers.isSet()) Services.ShowUsers(*this, 1, -1);
    CaricaUtenti();
    LST->SelectRow(App::cCurrUser->IdUtente);
    LST->ReClickOnUser();
}

void wMain::LST_ClickUserMod(int64_t, int64_t) {
    if (!IsSuperUser()) return;
    (void)oUtenti->SetSelUserProperty(LST->GetIdSelected());
    const int64_t id = App::cSelUser->IdUtente;
    GestioneUtenti(id);
    LST->SelectRow(id);
    LST->ReClickOnUser();
}

void wMain::LST_ClickUserDel(int64_t, int64_t) {
    if (!IsSuperUser()) return;
    const int64_t id = LST->GetIdSelected();
    if (id == App::cCurrUser->IdUtente) return;
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kUserDeleting(), App::kSeiSicuro())) return;
    // A guard that cannot be answered refuses too.
    if (const Result<bool> last = oUtenti->UltimoUtenteAmmin(id); !last.ok() || *last) {
        mFunz::ShowDialog(QStringLiteral("User"), App::kImposDel(), kUserAdminUnico());
        return;
    }
    const Result<int64_t> gone = CancellaUtente(id);
    if (!gone)
        mFunz::ShowDialog(QStringLiteral("Error"), App::kImposDel(), gone.Error());
    else
        (void)oUtenti->CancellaRigheVuote();
    CaricaUtenti();
    LST->SelectRow(App::cCurrUser->IdUtente);
    LST->ReClickOnUser();
}

Result<int64_t> wMain::CancellaUtente(int64_t idUtente) {
    // The mail password's entry is named after the row, read while it is there.
    const Result<QString> account =
        oUtenti ? oUtenti->CredentialAccount(idUtente) : Result<QString>::Failure(QStringLiteral("no users store"));
    if (!DB || !DB->Connect()) return Result<int64_t>::Failure(DB ? DbWhy(*DB) : QStringLiteral("no database"));
    const orv::SqlParams id{static_cast<long long>(idUtente)};
    const orv::RecordSetPtr row =
        DB->SelectSQL(QStringLiteral("SELECT AN02_TIPOANAG FROM AN02_UTENTI WHERE AN02_ID = ?"), id).value_or(nullptr);
    if (!row) {
        const QString why = DbWhy(*DB);
        (void)DB->Close();
        return Result<int64_t>::Failure(why);
    }
    // Deleted meanwhile by another copy of the program: nothing left to do.
    if (row->RowCount() < 1) {
        (void)DB->Close();
        return int64_t(0);
    }
    // Any kind but the shared one is a private register, as the stores read it.
    const bool privateRegister = row->Field(QStringLiteral("AN02_TIPOANAG")).IntegerValue() != kAnagCondivisa;
    // His events, activities and (of a private register) customers go with
    // him, or nothing does. His suppliers stay, as a super user sees them.
    QStringList steps{QStringLiteral("DELETE FROM EV01_EVENTI WHERE EV01_ID_AN02 = ?"),
                      QStringLiteral("DELETE FROM AT01_ATTIVITA WHERE AT01_ID_AN02 = ?")};
    if (privateRegister) steps << QStringLiteral("DELETE FROM AN03_CLIENTI WHERE AN03_ID_AN02 = ?");
    steps << QStringLiteral("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?");
    // The first change opens the transaction that the commit ends.
    bool ok = true;
    for (const QString& sql : steps) ok = ok && DB->ExecuteSQL(sql, id);
    ok = ok && DB->Commit();
    const QString why = ok ? QString() : DbWhy(*DB);
    if (!ok) (void)DB->Rollback();
    (void)DB->Close();
    if (!ok) return Result<int64_t>::Failure(why);
    if (account) (void)orv::CredentialStore::Remove(UTENTI::kCredentialService, *account);
    return idUtente;
}

void wMain::GestioneUtenti(int64_t id) {
    // A user who is not a super user manages his own record only.
    if (!App::CanSelectUser(id)) return;
    if (Services.ShowUsers.isSet()) Services.ShowUsers(*this, 2, id);
    CaricaUtenti();
    if (oUtenti->EsisteUtente(id).value_or(false)) LST->SelectRow(id);
}

void wMain::CaricaAttivitaDaDb() {
    if (!oAttivita) {
        oAttivita = std::make_unique<ATTIVITA>();
        oAttivita->DB = DB.get();
    }
    const orv::RecordSetPtr rs = oAttivita->LeggiAttivita().value_or(nullptr);
    tskBar->CaricaAttivita(rs.get());
}

void wMain::tskBar_ClickTaskAdd() {
    if (Services.ShowNewActivity.isSet()) Services.ShowNewActivity();
}

void wMain::tskBar_ClickTaskMod(int64_t, int64_t id) {
    if (tskBar->SelectIndex < 0) return;
    if (Services.ShowModifyActivity.isSet()) Services.ShowModifyActivity(QString::number(id));
}

void wMain::tskBar_ClickTaskDel(int64_t, int64_t id) {
    if (tskBar->SelectIndex < 0) return;
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kAttivitaDeleting(), App::kSeiSicuro())) return;
    (void)oAttivita->EliminaRiga(QString::number(id));
    CaricaAttivitaDaDb();
}
