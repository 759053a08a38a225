// The main window's side of the user side bar and of the activities panel.
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/mFunz.h"
#include "platform/Condition.h"
#include "stores/LookupSearch.h"
#include "windows/wMain/wMain.h"

namespace {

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
        (search ? oUtenti->LeggiUtenti(orv::Condition("AN02_RAGSOC LIKE ? ESCAPE '\\'", {LookupPattern(*search)}))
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
    // The calendar changes only to a user who is now the selected one: a
    // failed read has shown its box, and a user deleted meanwhile by another
    // copy leaves the calendar on the user it shows.
    if (oUtenti && App::CanSelectUser(id) && !oUtenti->SetSelUserProperty(id).value_or(false)) return;
    if (App::cSelUser) CalView->MyColors.NewEventColor = App::cSelUser->ColoreDefault;
    if (fillingSideBar_) return;
    CaricaEventiDaDb(false);
    CaricaAttivitaDaDb();
}

void wMain::LST_ClickUserAdd() {
    if (!IsSuperUser()) return;
    // A failed read has shown its box; a selected row that names nobody
    // (deleted meanwhile) does not keep a new user from being added.
    if (!oUtenti->SetSelUserProperty(LST->GetIdSelected()).ok()) return;
    if (Services.ShowUsers.isSet()) Services.ShowUsers(*this, 1, -1);
    CaricaUtenti();
    LST->SelectRow(App::cCurrUser->IdUtente);
    LST->ReClickOnUser();
}

void wMain::LST_ClickUserMod(int64_t, int64_t) {
    if (!IsSuperUser()) return;
    // Only the selected row's user is managed: after a failed read (its box
    // shown) or for a user deleted meanwhile there is nobody to manage.
    if (!oUtenti->SetSelUserProperty(LST->GetIdSelected()).value_or(false)) return;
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
    const Result<int64_t> gone = oUtenti->CancellaUtente(id);
    if (!gone) {
        ErrorReporter::Error(App::kImposDel(), gone.Why());
    } else if (const Status purged = oUtenti->CancellaRigheVuote(); !purged && ErrorReporter::IsFatal(purged.Why())) {
        return;  // its fatal box is shown and the program is closing
    }
    CaricaUtenti();
    LST->SelectRow(App::cCurrUser->IdUtente);
    LST->ReClickOnUser();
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
    tskBar->CaricaAttivita(ATTIVITA::PanelRows(rs.get()), App::cSelUser ? App::cSelUser->RagSoc : QString());
}

void wMain::tskBar_ClickTaskAdd() {
    if (Services.ShowNewActivity.isSet()) Services.ShowNewActivity();
}

void wMain::tskBar_ClickTaskMod(int64_t, int64_t id) {
    if (tskBar->SelectIndex() < 0) return;
    if (Services.ShowModifyActivity.isSet()) Services.ShowModifyActivity(QString::number(id));
}

void wMain::tskBar_ClickTaskDel(int64_t, int64_t id) {
    if (tskBar->SelectIndex() < 0 || !oAttivita) return;
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kAttivitaDeleting(), App::kSeiSicuro())) return;
    // A refused delete has had the store's box, and one deleted meanwhile by
    // another copy is gone as asked: either way the panel shows what is stored.
    (void)oAttivita->EliminaRiga(QString::number(id));
    CaricaAttivitaDaDb();
}
