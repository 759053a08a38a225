// Saving the shown user, and the New and Delete buttons. The save checks
// its rules in order, stores the form in one update, purges the never-filled
// rows and shows the saved user again through the grid.
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/mFunz.h"
#include "platform/Rectangle.h"
#include "platform/UiServices.h"
#include "stores/Session.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnEditText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using UserPasswords::Choice;

namespace {

// A user who is not a super user changes his own record only.
bool mayChange(int64_t id) { return session::LoggedInIsSuperUser() || id == session::LoggedInUserId(); }

}  // namespace

bool wUtenti::adminToStore() const {
    // The rights are a super user's to give: anyone else keeps what is stored.
    return session::LoggedInIsSuperUser() ? chkAdmin->isChecked() : storedAdmin_;
}

bool wUtenti::CampiObbligatoriCompilati() const {
    return !txtRagSoc->StringValue().trimmed().isEmpty() && !txtUsername->StringValue().trimmed().isEmpty() &&
           (!chkPswObb->isChecked() || !txtPassword->StringValue().trimmed().isEmpty());
}

UserValues wUtenti::BuildUserValues() {
    UserValues v;
    auto t = [](const QLineEdit* e) { return e->text().trimmed(); };
    v[1] = t(txtCodice);
    v[2] = txtRagSoc->StringValue().trimmed();
    v[3] = t(txtPIva);
    v[4] = t(txtCognome);
    v[5] = t(txtNome);
    v[6] = t(txtCodFiscale);
    v[7] = t(txtIndirizzo);
    v[8] = t(txtCap);
    v[9] = t(txtLocalita);
    v[10] = t(txtProvincia);
    v[11] = t(txtTelefono);
    v[12] = t(txtFax);
    v[13] = t(txtTelInterno);
    v[14] = t(txtCellulare);
    v[15] = t(txtEmail);
    v[16] = t(txtUrl);
    v[17] = txaNote->toPlainText().trimmed();
    v[18] = t(txtImmagine);
    v[19] = txtUsername->StringValue().trimmed();
    v[20] = txtPassword->StringValue().trimmed();
    v[21] = adminToStore();
    v[23] = chkPswObb->isChecked();
    v[24] = rbtTipoAnag[0]->isChecked() ? 0 : 1;
    v[25] = StoreValue::Colour(rctColor->FillColor());
    v[26] = txtAccNomeVis->text();
    v[28] = chkAccUsaServer->isChecked() ? 1 : 0;
    v[29] = txtAccServer->text();
    if (txtAccPorta->text().trimmed().isEmpty()) txtAccPorta->setText(QStringLiteral("0"));
    v[30] = txtAccPorta->text();
    v[31] = chkAccAuth->isChecked() ? 1 : 0;
    v[32] = txtAccUser->text();
    v[33] = txtAccPass->text();
    v[34] = cboAccSSL->currentIndex();
    return v;
}

void wUtenti::refuse(const QString& message, const QString& explanation) {
    mFunz::ShowDialog(QStringLiteral("User"), message, explanation);
}

bool wUtenti::passesRules(int64_t id, UserPasswords::LoginOutcome& login) {
    if (!mayChange(id)) {
        refuse(App::kImposSave(), kSoloPropriUtente());
        return false;
    }
    // A read that fails has had the store's box, and stops the save: a
    // name nobody checked could be another user's.
    const Result<bool> taken = oUtenti->UsernameGiaPresente(txtUsername->StringValue().trimmed(), id);
    if (!taken.ok()) return false;
    if (*taken) {
        orv::Ui().Notice(orv::MessageIcon::Caution, App::kAttenzione(),
                         App::kImposSave() + QStringLiteral(" \n\n") + kUserAlreadyExist());
        txtUsername->SetStringValue(QString());
        txtUsername->Txt->setFocus();
        return false;
    }
    if (!adminToStore()) {
        const Result<bool> last = oUtenti->UltimoUtenteAmmin(id);
        if (!last.ok()) return false;
        if (*last) {
            orv::Ui().Notice(orv::MessageIcon::Stop, App::kAttenzione(),
                             App::kImposSave() + QStringLiteral(" \n\n") + kSuperUserRequired());
            return false;
        }
    }
    if (!CampiObbligatoriCompilati()) {
        refuse(App::kImposSave(), kCampiObbligatori());
        txtRagSoc->Txt->setFocus();
        return false;
    }
    login = UserPasswords::ForLogin(txtPassword->StringValue(), txtConfPsw->StringValue(), loginPlaceholder_);
    if (login.choice == Choice::Mismatch) {
        refuse(App::kImposSave(), kPassIncorrect());
        txtPassword->Txt->setFocus();
        return false;
    }
    return true;
}

void wUtenti::cmdSalva_Action() {
    const int64_t start = GRD->SelectedRow();
    if (start < 0) return;  // nobody is shown
    const int64_t id = GRD->IdOfRow(start);
    UserPasswords::LoginOutcome login;
    if (!passesRules(id, login)) return;
    UserValues v = BuildUserValues();
    v[20] = login.password;
    const UserPasswords::LoginOutcome mail = UserPasswords::ForMail(txtAccPass->text(), mailPlaceholder_);
    v[33] = mail.password;
    const KeptPasswords kept{login.choice == Choice::Keep, mail.choice == Choice::Keep};
    // A failure has had the store's box; the grid then shows what is stored.
    const Result<int64_t> saved = oUtenti->AggiornaRiga(id, v, kept);
    if (saved && *saved == 0) {
        // Another copy deleted him: the form keeps the typing, nobody else is shown.
        refuse(App::kImposSave(), kUtenteNonTrovato());
        return;
    }
    // Another copy holds the file: nothing was written, and the form keeps
    // the typing to be saved once the file is free. No connection: the
    // program is closing.
    if (!saved && ErrorReporter::KindOf(saved.Why()) != ErrorReporter::FailureKind::Refused) return;
    IdSelezionato = saved ? *saved : -1;
    showSavedUser(start);
}

bool wUtenti::purgeGoesOn() {
    const Status purged = oUtenti->CancellaRigheVuote();
    // After its box: only a file another copy holds leaves the program
    // running, the never-filled rows waiting for the next purge.
    return purged.ok() || !ErrorReporter::IsFatal(purged.Why());
}

void wUtenti::showSavedUser(int64_t startRow) {
    if (!purgeGoesOn()) return;        // the program is closing
    (void)GRD->PopolaGrigliaUtenti();  // a failed read has had its box: nothing to select
    const int64_t row = IdSelezionato > 0 ? GRD->NRigaGriglia(IdSelezionato) : -1;
    if (row >= 0)
        GRD->SelectRow(row);
    else if (startRow < GRD->RowCount())
        GRD->SelectRow(startRow);
    txtRagSoc->Txt->setFocus();
}

void wUtenti::cmdNuovo_Action() {
    if (!session::LoggedInIsSuperUser()) return;
    // A purge that failed has had its box; the new user is not made, and
    // the form lets go of the user it showed.
    if (const Status purged = oUtenti->CancellaRigheVuote(); !purged) {
        if (!ErrorReporter::IsFatal(purged.Why())) showNobody();
        return;
    }
    InserisceRigaVuota();
}

void wUtenti::cmdElimina_Action() {
    const int64_t selected = GRD->SelectedRow();
    if (selected < 0 || !session::LoggedInIsSuperUser()) return;
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kUserDeleting(), App::kSeiSicuro())) return;
    const int64_t id = GRD->IdOfRow(selected);
    if (id == session::LoggedInUserId()) return refuse(App::kImposDel(), kUtenteCollegato());
    const Result<bool> last = oUtenti->UltimoUtenteAmmin(id);
    if (!last.ok()) return;  // the store has shown why; nothing is deleted
    if (*last) return refuse(App::kImposDel(), kNonPiuAdmin());
    // His events, activities and private customers go with his row, or nothing does.
    if (const Result<int64_t> gone = oUtenti->CancellaUtente(id); !gone) {
        ErrorReporter::Error(App::kImposDel(), gone.Why());
        return;
    }
    if (!purgeGoesOn()) return;        // the program is closing
    (void)GRD->PopolaGrigliaUtenti();  // a failed read has had its box: nothing to select
    GRD->SelectRow(0);
    txtRagSoc->Txt->setFocus();
}
