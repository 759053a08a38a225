/*
 * Fills the activity form, runs it modally and records how it ended. A new activity starts from
 * the selected user's colour and today's date, a stored one from its row and linked contact. Both
 * go through show(), which deletes the window later if an ending was recorded. While it is open,
 * the arrows move percentage and status together, and switching between customer and supplier
 * empties the contact fields.
 */
#include "windows/wAttivita/wAttivita.h"

#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "foundation/App.h"
#include "foundation/MenuBars.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/UiServices.h"
#include "stores/CLIFORx.h"
#include "windows/ContactFields.h"
#include "windows/Form.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wAttivita/UpDownArrows.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

wAttivita& wAttivita::Instance(wAttivitaHost& host) {
    return instance_.Get([&host] { return new wAttivita(host, host.HostWindow()); });
}

wAttivita::wAttivita(wAttivitaHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    // The controls must exist before the steps below, which dereference them.
    buildWindow();
    Form::ShowMenuBar(this, MenuFileEdit());
    bindHandlers();
    cboStato_Open();
    cboPriorita_Open();
    txtTitolo->Event_Open();
    txtDataIni->Event_Open();
    txtDataFin->Event_Open();
    Event_Open();
}

wAttivita::~wAttivita() = default;

void wAttivita::bindHandlers() {
    UpDowArrPerCom->Up = [this] { UpDowArrPerCom_Up(); };
    UpDowArrPerCom->Down = [this] { UpDowArrPerCom_Down(); };
    connect(btnLkpCliFor, &QPushButton::clicked, this, [this] { btnLkpCliFor_Action(); });
    for (int i = 0; i < 2; ++i)
        connect(optCliFor[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching the pair toggles both buttons, one off and one on; reacting to the one
            // turned on handles the switch once.
            if (on) optCliFor_Action(i);
        });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { btnAnnulla_Action(); });
    connect(btnSalva, &QPushButton::clicked, this, [this] { btnSalva_Action(); });
    connect(btnElimina, &QPushButton::clicked, this, [this] { btnElimina_Action(); });
}

void wAttivita::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    InitColori();
    DB = host_.DB();
    oAttivita.DB = DB;
}

void wAttivita::InitColori() {
    for (Gruppo* g : {grpAnag, grpAttivita}) {
        g->BordColor = ZarnMojave::GetGroupBorderColor();
        g->GroupColor = ZarnMojave::GetGroupBorderColor();
        g->ForeColor = ZarnMojave::GetGroupTextColor();
        g->update();
    }
}

void wAttivita::cboStato_Open() {
    // The order must match the ActivityStatus codes, since a code is used directly as a row index.
    // The priority list follows ActivityPriority in the same way.
    cboStato->addItems({kCboStatoAttNonIni(), kCboStatoAttInCorso(), kCboStatoAttCompl(), kCboStatoAttInAttesa(),
                        kCboStatoAttRinviata()});
    cboStato->setCurrentIndex(kStatoNonIniziata);
}

void wAttivita::cboPriorita_Open() {
    cboPriorita->addItems({kCboPriorAttBassa(), kCboPriorAttNormale(), kCboPriorAttAlta()});
    cboPriorita->setCurrentIndex(kPrioritaNormale);
}

// ---- Opening

void wAttivita::ShowNew() {
    // White when no user is selected.
    picColor->SelectedColor = App::cSelUser ? App::cSelUser->ColoreDefault : 0xFFFFFF;
    picColor->update();
    txtDataIni->SetDateValue(Today());
    txtDataFin->SetDateValue(Today());
    txtTitolo->SetStringValue(kNuovaAttivita());
    // Set before show(), which does not return until the modal round is over.
    TipoNewModify = 0;
    show(false);
}

void wAttivita::ShowModify(const QString& id) {
    // Choosing the contact's kind below toggles a radio button; this flag keeps optCliFor_Action
    // from taking that for the user's own switch and clearing the contact.
    loading_ = true;
    const bool found = fillFromRow(id);
    if (found) {
        const auto values = GetValoriAttivita(id);
        // Only a full set of ten is used, because fillContact reads index 9. No link, a failed
        // read or an empty list leaves the contact fields as they are.
        if (values && values->size() == 10) fillContact(*values);
    }
    loading_ = false;
    if (!found) {
        // Deleted meanwhile (or never stored): the window goes and the panel
        // shows what is stored now.
        finish(Ending::NotFound);
        host_.ReloadTasks();
        Retire();
        return;
    }
    TipoNewModify = 1;
    show(true);
}

void wAttivita::show(bool) {
    mFunz::CenterParent(this, host_.HostWindow());
    txtTitolo->setFocus();
    // Reset before the modal round, so that IsClosed() afterwards tells whether this round
    // recorded an ending. A replacement runner that returns without one leaves the window alive.
    ending_ = Ending::Open;
    orv::RunModal(*this, ModalRunner);
    // A closed window goes once the caller is back in the event loop.
    if (IsClosed()) Retire();
}

bool wAttivita::fillFromRow(const QString& id) {
    const auto rs = oAttivita.GetRstIdAttivita(id);
    // No result, a null record set and one without rows all count as not found, and ShowModify
    // then closes the window.
    if (!rs || !*rs || (*rs)->RowCount() == 0) return false;
    orv::RecordSet& r = **rs;
    const auto text = [&](const char* column) { return r.Field(QLatin1String(column)).StringValue(); };
    const auto code = [&](const char* column, int count, int fallback) {
        // A code no list row has keeps the list's default.
        const int64_t n = activity::EntryInteger(text(column));
        // With five statuses, 4 is kept while 5 or -1 becomes the fallback. The upper check also
        // comes before the narrowing to int, so a huge stored number cannot wrap into a valid row.
        return n >= 0 && n < count ? int(n) : fallback;
    };
    txtIdAttivita->setText(text("AT01_ID"));
    picColor->SelectedColor = ColorFromText(text("AT01_COLORE"));
    picColor->update();
    txtTitolo->SetStringValue(text("AT01_TITOLO"));
    txtNote->setPlainText(text("AT01_DESCRIZIONE"));
    // A day that does not read leaves its field empty.
    txtDataIni->SetDateValue(activity::EntryDate(text("AT01_DATAINI")));
    txtDataFin->SetDateValue(activity::EntryDate(text("AT01_DATAFIN")));
    cboStato->setCurrentIndex(code("AT01_STATO", kStatusCount, kStatoNonIniziata));
    cboPriorita->setCurrentIndex(code("AT01_PRIORITA", kPriorityCount, kPrioritaNormale));
    txtPercCompl->setText(text("AT01_COMPLETAMENTO"));
    txtLavStimato->setText(text("AT01_LAVOROSTIM"));
    txtLavEffett->setText(text("AT01_LAVOROPREV"));
    return true;
}

std::optional<QStringList> wAttivita::GetValoriAttivita(const QString& id) {
    const Result<std::optional<LinkedContact>> linked = CLIFORx::ReadLinkedContact(DB, kActivityContact, id);
    // A failed read gives the same answer as an activity without a contact.
    return linked ? CliForValues(*linked) : std::nullopt;
}

std::array<QLineEdit*, 9> wAttivita::contactFields() const {
    // In the order of the ten values of a linked contact, the kind left out.
    return {txtIdCliFor, txtCognome, txtRagSoc, txtPiva, txtCodFiscale, txtTelefono, txtCellulare, txtEmail, txtUrl};
}

void wAttivita::fillContact(const QStringList& v) {
    // Any other kind leaves the current choice of button unchanged. The button is set before the
    // fields are filled, so a toggle has nothing new to clear.
    if (v.at(9) == QLatin1String("CLI")) optCliFor[0]->setChecked(true);
    if (v.at(9) == QLatin1String("FOR")) optCliFor[1]->setChecked(true);
    contact::Fill(contactFields(), v);
}

// ---- Percentage arrows

void wAttivita::UpDowArrPerCom_Up() { stepPercent(activity::kArrowStep); }
void wAttivita::UpDowArrPerCom_Down() { stepPercent(-activity::kArrowStep); }

// Rewrites the percentage and derives the status from it: "90" stepped up gives 100 and
// kStatoCompletata, "20" stepped down gives 0 and kStatoNonIniziata, "50" stepped up gives 75 and
// kStatoInCorso. A status of kStatoInAttesa or kStatoRinviata is therefore replaced by a click.
void wAttivita::stepPercent(int delta) {
    const int64_t percent = activity::StepPercent(txtPercCompl->text(), delta);
    txtPercCompl->setText(QString::number(percent));
    cboStato->setCurrentIndex(int(activity::StatusOfPercent(percent)));
}

// ---- Customer or supplier link

void wAttivita::btnLkpCliFor_Action() {
    // Emptied first, so no earlier choice remains in ResLookup while the lookup is open. If it
    // returns none, the fields keep the contact they already show.
    ResLookup.reset();
    // Anything but a checked first button looks among the suppliers.
    ResLookup = host_.LookupContact(optCliFor[0]->isChecked() ? kLookupClienti : kLookupFornitori, this);
    if (ResLookup) showContact(*ResLookup);
}

void wAttivita::showContact(const LookupRecord& r) { contact::Show(contactFields(), r); }

void wAttivita::clearContact() { contact::Clear(contactFields()); }

void wAttivita::optCliFor_Action(int) {
    // A customer's id must never be saved as a supplier link, nor the reverse.
    if (!loading_) clearContact();
}

// ---- Endings

void wAttivita::btnAnnulla_Action() { finish(Ending::Cancelled); }

// The one way code closes the window. close() runs closeEvent before it returns, so the flag has
// to surround the call; without it the ending just set would be overwritten with CloseBox.
void wAttivita::finish(Ending ending) {
    ending_ = ending;
    closingByCode_ = true;
    close();
    closingByCode_ = false;
}

// Escape goes through finish() like the Cancel button, so it is recorded as Cancelled.
void wAttivita::reject() { btnAnnulla_Action(); }

// Accepts the event without calling QDialog's closeEvent, which would call reject() on a visible
// dialog and so turn the ending into Cancelled. A close that did not come from finish() is
// recorded as CloseBox.
void wAttivita::closeEvent(QCloseEvent* e) {
    if (!closingByCode_) ending_ = Ending::CloseBox;
    e->accept();
}
