// The users window: opening by mode and rights, the empty user row, showing
// the selected grid row in the form, and closing.
#include "windows/wUtenti/wUtenti.h"

#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/Canvas.h"
#include "platform/Rectangle.h"
#include "platform/UiServices.h"
#include "stores/Session.h"
#include "windows/Form.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/PageButtons.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

using UserPasswords::Placeholder;

namespace {

// Flags are stored as text: " true " counts as set, while an empty text or "1" does not.
bool readsTrue(const QString& flag) { return flag.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

}  // namespace

wUtenti& wUtenti::Instance(wUtentiHost& host) {
    return instance_.Get([&host] { return new wUtenti(host, host.HostWindow()); });
}

wUtenti::wUtenti(wUtentiHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    // The controls have to exist before bindHandlers, which assigns to their members directly.
    buildWindow();
    bindHandlers();
    for (ZarnEditText* t : {txtRagSoc, txtUsername, txtPassword, txtConfPsw}) t->Event_Open();
}

wUtenti::~wUtenti() = default;

void wUtenti::bindHandlers() {
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Action(); });
    connect(cmdElimina, &QPushButton::clicked, this, [this] { cmdElimina_Action(); });
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Action(); });
    connect(GRD, &QTreeWidget::itemSelectionChanged, this, [this] { GRD_Change(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Action(); });
    segAnag->Action = [this](int index) { segAnag_Action(index); };
    connect(chkPswObb, &QCheckBox::toggled, this, [this] { chkPswObb_Action(); });
    // The colour field's mouse events arrive through eventFilter below.
    rctColor->installEventFilter(this);
    cmdImgOpen->Click = [this] { cmdImgOpen_Click(); };
    cmdImgClear->Click = [this] { cmdImgClear_Click(); };
    cmdImgDownload->Click = [this] { cmdImgDownload_Click(); };
    picImage->CanvDropObject = [this](const orv::DropItem& item, int action) {
        return picImage_CanvDropObject(item, action);
    };
    // Any change of a password field's text after the showing drops its placeholder.
    for (ZarnEditText* t : {txtPassword, txtConfPsw}) t->Changed = [this] { loginPlaceholder_ = false; };
    connect(txtAccPass, &QLineEdit::textChanged, this, [this] { mailPlaceholder_ = false; });
    bindAccountHandlers();
    // Event_Open sets the store once the host has been asked; a fill before that fails.
    GRD->Store = nullptr;
    // An empty table leads straight to a new user, unless a new user is what started the fill.
    GRD->AskEmptyUser = [this] {
        if (!makingEmptyUser_) InserisceRigaVuota();
    };
}

// ---- Opening and closing

void wUtenti::ShowModal(int64_t stato, int64_t idToSelect) {
    // Both values must stand before Event_Open, which chooses by them. The id counts for stato 2
    // alone; otherwise -1 says that none was given.
    Stato = stato;
    IdUtenteDaSelezionare = stato == 2 ? idToSelect : -1;
    Event_Open();
    // Centred at the height the rights gave it.
    if (stato == 2) mFunz::CenterParent(this, host_.HostWindow());
    const orv::ModalRound round(this);
    // With a ModalRunner the window is shown and the runner's return ends the round. A window
    // still open then closes through cmdAnnulla_Action, so Event_Close runs as it does for the
    // button.
    if (ModalRunner) {
        setVisible(true);
        ModalRunner(*this);
        if (!closed_) cmdAnnulla_Action();
    } else if (!closed_) {
        exec();
    }
    if (closed_) Retire();
}

void wUtenti::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    InitColori();
    oUtenti = host_.oUtenti();
    GRD->Store = oUtenti;
    // A user who is not a super user manages his own record, whatever he was opened on.
    const bool super = session::LoggedInIsSuperUser();
    // Stato 1 makes a new user for a super user only. An ordinary user in the same mode gets the
    // filled grid with his own row selected.
    if (Stato == 1 && super) {
        InserisceRigaVuota();
    } else if (Stato == 1 || Stato == 2) {
        (void)GRD->PopolaGrigliaUtenti();  // a failed read has had its box: nothing to show
        // Without a given id the application's selected user is taken; if there is none, -1 stays,
        // matches no row and selects nothing.
        const int64_t given =
            IdUtenteDaSelezionare == -1 && App::cSelUser ? App::cSelUser->IdUtente : IdUtenteDaSelezionare;
        const int64_t id = super ? given : session::LoggedInUserId();
        // An id no row holds (a user deleted meanwhile) selects nobody else.
        if (const int64_t row = GRD->NRigaGriglia(id); row >= 0 && GRD->IdOfRow(row) == id) GRD->SelectRow(row);
        txtRagSoc->Txt->setFocus();
    }
    // The grid may be hidden here but keeps its selection, which is what filled the form.
    applyRights();
}

void wUtenti::applyRights() {
    if (session::LoggedInIsSuperUser()) return;
    GRD->hide();
    // The grid's room goes: the page buttons stay in sight.
    const int height = kReducedHeight + Form::BarHeight(this);
    // The minimum goes down first, because Qt holds a resize within the limits and a larger
    // minimum would stop it. The maximum, set last, pins the height.
    setMinimumHeight(height);
    resize(width(), height);
    setMaximumHeight(height);
    chkAdmin->hide();
    cmdNuovo->hide();
    cmdElimina->hide();
}

void wUtenti::InitColori() {
    const orv::Color border = ZarnMojave::GetGroupBorderColor(), text = ZarnMojave::GetGroupTextColor();
    for (Gruppo* g : {grpAnag, grpTel, grpAggiuntivi, grpAccountEmail, grpAccountTest}) {
        g->BordColor = border;
        g->GroupColor = border;
        g->ForeColor = text;
        g->update();
    }
    cmdImgOpen->SetSelectColor(border);
    cmdImgClear->SetSelectColor(border);
    cmdImgDownload->SetSelectColor(text);
}

// Stores a row of starting values to obtain an id, then adds and selects that row in the grid, so
// that the new user is shown by GRD_Change like an existing one.
void wUtenti::InserisceRigaVuota() {
    cmdSalva->setEnabled(true);
    txtRagSoc->Txt->setFocus();
    // On an empty table the fill calls AskEmptyUser, which would come back here and store a second
    // row. The flag stops that and must be lowered right after the fill.
    makingEmptyUser_ = true;
    (void)GRD->PopolaGrigliaUtenti();  // a failed read has had its box; the new user is made all the same
    makingEmptyUser_ = false;
    UserValues v;
    // Values go by slot number, 1 to 25, and slot 0 is not set here. Texts start empty, slots 21
    // and 23 false, slot 24 at 0, and slot 25 takes a colour of the current appearance.
    for (int i = 1; i <= 20; ++i) v[size_t(i)] = QString();
    v[21] = false;
    v[22] = QString();
    v[23] = false;
    v[24] = 0;
    v[25] = StoreValue::Colour(ZarnMojave::GetMenuBackColorOver());
    // A missing store is turned into a failure too, so the one check below covers both cases.
    const Result<int64_t> id = oUtenti ? oUtenti->InserisceRiga(v) : Result<int64_t>::Failure(QStringLiteral("-"));
    if (!id) {
        // No row was made: nothing to bind the form to. The store tells no
        // failure of its own, so the box says why (a file another copy holds too).
        ErrorReporter::Error(App::kImposSave(), id.Why());
        showNobody();
        return;
    }
    IdSelezionato = *id;
    GRD->AppendEmptyRow(*id);
    // The appended row is the last: after 4 users it is row 4 of 5. Selecting it reports a change,
    // and GRD_Change loads the form.
    GRD->SelectRow(GRD->RowCount() - 1);
}

void wUtenti::showNobody() {
    {
        // GRD_Change answers an empty selection by bringing the last row back. The blocker
        // prevents that now, and lastListIndex at -1 prevents it later.
        const QSignalBlocker quiet(GRD);
        GRD->clearSelection();
    }
    lastListIndex = -1;
    IdSelezionato = 0;
    CancellaCampiUtenti();
    picImage->SetImage(std::nullopt);
    // CancellaCampiUtenti does not touch the picture or these account fields, so they are emptied
    // separately.
    for (QLineEdit* t : {txtAccNomeVis, txtAccServer, txtAccPorta, txtAccUser, txtAccPass}) t->clear();
    takeTyping(false);
    GRD->setFocus();  // where the keyboard picks a user again
}

void wUtenti::takeTyping(bool on) {
    pageAnag->setEnabled(on);
    cmdSalva->setEnabled(on);
    // Only switching off touches the delete button. Switching on leaves it to GRD_Change, which
    // knows whether the user is the logged-in one.
    if (!on) cmdElimina->setEnabled(false);
}

void wUtenti::Event_Close() {
    // The grid lets go of its records before the store is called.
    GRD->Event_Close();
    if (oUtenti) (void)oUtenti->CancellaRigheVuote();  // a failure has had its box
}

void wUtenti::cmdAnnulla_Action() {
    if (closed_) return;
    // Set before the closing work, so a second call returns at once and Event_Close runs a single
    // time. ShowModal reads it to decide whether to retire the window.
    closed_ = true;
    Event_Close();
    done(QDialog::Rejected);
}

// Escape arrives here from QDialog::keyPressEvent, so it does the same closing work as the button.
void wUtenti::reject() { cmdAnnulla_Action(); }

void wUtenti::Retire() {
    // While testRunning_ is set the window is only marked, not deleted. Otherwise deleteLater is
    // used because ShowModal is still running on this object.
    if (testRunning_)
        retiring_ = true;
    else
        deleteLater();
}

void wUtenti::keyPressEvent(QKeyEvent* e) {
    // Return presses no button; Escape is the Close button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return e->accept();
    QDialog::keyPressEvent(e);
}

bool wUtenti::eventFilter(QObject* watched, QEvent* e) {
    if (watched == rctColor) {
        // Enter and Leave are noted and passed on. A release is consumed, and for a press the
        // handler's own answer decides.
        switch (e->type()) {
        case QEvent::Enter: rctColor_MouseEnter(); break;
        case QEvent::Leave: rctColor_MouseExit(); break;
        case QEvent::MouseButtonPress: return rctColor_MouseDown(0, 0);
        case QEvent::MouseButtonRelease: rctColor_MouseUp(0, 0); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---- Showing a user

void wUtenti::segAnag_Action(int index) { pageAnag->setCurrentIndex(index); }

void wUtenti::CancellaCampiUtenti() {
    lblValId->clear();
    for (QLineEdit* t : {txtCodice, txtNome, txtCognome, txtTelefono, txtCellulare, txtFax, txtIndirizzo, txtCap,
                         txtLocalita, txtProvincia, txtEmail, txtUrl, txtPIva, txtCodFiscale, txtTelInterno})
        t->clear();
    txtRagSoc->SetStringValue(QString());
    txaNote->clear();
    txtImmagine->clear();
    for (ZarnEditText* t : {txtUsername, txtPassword, txtConfPsw}) t->SetStringValue(QString());
    chkAdmin->setChecked(false);
    // Unticking a ticked box fires toggled, and AggiornaTxtPerPswObb then empties and disables the
    // password fields.
    chkPswObb->setChecked(false);
    rbtTipoAnag[0]->setChecked(true);
}

void wUtenti::GRD_Change() {
    // Selecting the last row again reports a change, so this method is entered a second time with
    // a valid row while the outer call returns. A remembered row beyond the end is not tried.
    const int64_t index = GRD->SelectedRow();
    if (index < 0) {
        // The row last shown comes back, shown anew from the database.
        if (lastListIndex != -1 && lastListIndex < GRD->RowCount()) GRD->SelectRow(lastListIndex);
        return;
    }
    lastListIndex = index;
    IdSelezionato = GRD->IdOfRow(index);
    takeTyping(true);
    const bool loggedIn = App::cCurrUser && IdSelezionato == App::cCurrUser->IdUtente;
    // The user who is logged in cannot be deleted. This comes after takeTyping(true), which leaves
    // the button as it was.
    cmdElimina->setEnabled(!loggedIn);
    if (!loggedIn) chkAccShowPass->setChecked(false);
    // Emptied before the read, so that a failed read or a vanished row leaves these fields blank
    // and not with the previous user's data.
    CancellaCampiUtenti();
    // Only a super user's selected user is another user (a user who is not
    // one shares a single record with the logged-in user); a failure has
    // had its box, and the selected user stays.
    if (App::CanSelectUser(IdSelezionato)) (void)oUtenti->SetSelUserProperty(IdSelezionato);
    // The record is read anew by id, since the grid's 18 columns lack the user name, flags,
    // picture and mail account.
    const Result<orv::RecordSetPtr> rs =
        oUtenti->LeggiUtenti(orv::Condition("AN02_ID = ?", {static_cast<long long>(IdSelezionato)}));
    if (rs && rs->RowCount() > 0) {
        orv::RecordSet& row = *rs.value();
        fillRegistry(row);
        fillPicture(row);
        // Needed although toggled is connected: setChecked reports nothing when the box already
        // has that state. It must follow fillRegistry, which sets the box and the placeholders.
        AggiornaTxtPerPswObb();
        fillAccount(row);
    }
    // What the fill put there stands for the stored passwords until changed.
    loginPlaceholder_ = txtPassword->StringValue() == Placeholder() && txtConfPsw->StringValue() == Placeholder();
    // Taken after the fill, because changing the field's text fires the handler that lowers this
    // flag. With no stored password the field is empty and the flag stays false.
    mailPlaceholder_ = txtAccPass->text() == Placeholder();
    txtRagSoc->Txt->setFocus();
}

void wUtenti::fillRegistry(orv::RecordSet& row) {
    auto text = [&](const char* c) { return row.Field(QString::fromLatin1(c)).StringValue(); };
    lblValId->setText(text("AN02_ID"));
    txtCodice->setText(text("AN02_CODICE"));
    txtRagSoc->SetStringValue(text("AN02_RAGSOC"));
    txtNome->setText(text("AN02_NOME"));
    txtCognome->setText(text("AN02_COGNOME"));
    txtTelefono->setText(text("AN02_TELEFONO"));
    txtCellulare->setText(text("AN02_CELLULARE"));
    txtFax->setText(text("AN02_FAX"));
    txtIndirizzo->setText(text("AN02_INDIRIZZO"));
    txtCap->setText(text("AN02_CAP"));
    txtLocalita->setText(text("AN02_LOCALITA"));
    txtProvincia->setText(text("AN02_PROVINCIA"));
    txtEmail->setText(text("AN02_EMAIL"));
    txtUrl->setText(text("AN02_URL"));
    txtPIva->setText(text("AN02_PIVA"));
    txtCodFiscale->setText(text("AN02_CODICEFISCALE"));
    txtTelInterno->setText(text("AN02_TELINTERNO"));
    txaNote->setPlainText(text("AN02_NOTE"));
    txtImmagine->setText(text("AN02_IMAGE"));
    txtUsername->SetStringValue(text("AN02_USERNAME"));
    // Only whether it is empty matters here; the stored text itself is not put into the fields.
    const QString stored = text("AN02_PASSWORD");
    txtPassword->SetStringValue(stored.isEmpty() ? QString() : Placeholder());
    txtConfPsw->SetStringValue(stored.isEmpty() ? QString() : Placeholder());
    // Keeps the database's value apart from the box, which can be changed afterwards.
    storedAdmin_ = readsTrue(text("AN02_FLGADMIN"));
    chkAdmin->setChecked(storedAdmin_);
    chkPswObb->setChecked(readsTrue(text("AN02_FLGPSWOBB")));
    rctColor->SetFillColor(ColorFromText(text("AN02_COLORE")));
    // 0 picks the first button and any other number the second, so 2 gives index 1.
    rbtTipoAnag[row.Field(QStringLiteral("AN02_TIPOANAG")).IntegerValue() == 0 ? 0 : 1]->setChecked(true);
}

void wUtenti::fillPicture(orv::RecordSet& row) {
    const QByteArray png = row.Field(QStringLiteral("AN02_PICTURE")).BlobValue();
    std::optional<orv::Picture> picture = png.isEmpty() ? std::nullopt : orv::Picture::FromPNG(png);
    // Asked before std::move hands the picture over. An empty blob or a failed FromPNG passes
    // nullopt on, which replaces the previous user's picture.
    const bool shown = picture.has_value();
    picImage->SetImage(std::move(picture));
    if (shown) picImage->ZoomAllWidth();
}

void wUtenti::fillAccount(orv::RecordSet& row) {
    auto text = [&](const char* c) { return row.Field(QString::fromLatin1(c)).StringValue(); };
    auto number = [&](const char* c) { return row.Field(QString::fromLatin1(c)).IntegerValue(); };
    txtAccNomeVis->setText(text("AN02_ACC_NOME"));
    // Exactly 1 switches this on, as with AN02_AUTH_ON, whereas the test result below accepts any
    // number but 0.
    chkAccUsaServer->setChecked(number("AN02_SMTP_ON") == 1);
    txtAccServer->setText(text("AN02_SMTP_NOME"));
    txtAccPorta->setText(text("AN02_SMTP_PORTA"));
    chkAccAuth->setChecked(number("AN02_AUTH_ON") == 1);
    txtAccUser->setText(text("AN02_AUTH_USER"));
    // A store that cannot be asked shows no placeholder: a save then keeps
    // nothing it could not see.
    txtAccPass->setText(oUtenti->HasMailPassword(IdSelezionato).value_or(false) ? Placeholder() : QString());
    const int64_t ssl = number("AN02_SSL_TIPO");
    // Numbers outside 0 to 3 fall back to the first entry: 3 stays 3, while 4 and -1 become 0.
    cboAccSSL->setCurrentIndex(ssl >= 0 && ssl <= 3 ? int(ssl) : 0);
    showTestPicture(number("AN02_ACC_TEST_OK") != 0);
}

void wUtenti::showTestPicture(bool ok) {
    testOkShown_ = ok;
    const orv::Picture* p = ok ? ICO_EMAIL_OK_64() : ICO_EMAIL_KO_64();
    // A picture that is not there clears the label, so the icon of the opposite result does not
    // linger.
    imgTestOK->setPixmap(p ? QPixmap::fromImage(p->image()) : QPixmap());
}

void wUtenti::AggiornaTxtPerPswObb() {
    const bool required = chkPswObb->isChecked();
    // Emptying is one-way: ticking the box again enables empty fields and does not bring back the
    // earlier text or placeholder.
    if (!required) {
        txtPassword->SetStringValue(QString());
        txtConfPsw->SetStringValue(QString());
    }
    for (ZarnEditText* t : {txtPassword, txtConfPsw}) {
        t->setEnabled(required);
        // Required follows the enabled state, so a field is demanded just when it can be typed in.
        t->Required = required;
        t->update();
    }
}

// Connected to toggled, so it runs for setChecked calls that change the box as well as for the
// user's clicks.
void wUtenti::chkPswObb_Action() { AggiornaTxtPerPswObb(); }
