/*
 * Runs the event editor as a modal dialog. ShowNew() and ShowModify() both go through show(),
 * which loads the event into the fields, takes a snapshot of them, runs the dialog and returns
 * currEvent. InCaricamento is set during loading so that the handlers of the contact kind and the
 * recurrence box do not take loaded values for the user's edits. The Close button, Escape and the
 * close box share the question in leaveWithoutSaving(), but the first two reset currEvent, so the
 * caller gets null, while the close box leaves it in place.
 */
#include "windows/wEventi/wEventi.h"

#include "calendar/control/CalendarView.h"
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "foundation/App.h"
#include "foundation/MenuBars.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/Canvas.h"
#include "platform/Placement.h"
#include "platform/UiServices.h"
#include "windows/ContactFields.h"
#include "windows/Form.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/TimeFieldPair.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateText.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

wEventi& wEventi::Instance(wEventiHost& host) {
    return instance_.Get([&host] { return new wEventi(host, host.HostWindow()); });
}

// The order matters: bindHandlers() connects to widgets that must exist by then, and Event_Open()
// adds the height of the menu bar shown before it.
wEventi::wEventi(wEventiHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    buildWindow();
    Form::ShowMenuBar(this, MenuFileEdit());
    bindHandlers();
    openControls();
    Event_Open();
}

wEventi::~wEventi() = default;

void wEventi::bindHandlers() {
    bindTimeFields();
    connect(chkGioInt, &QCheckBox::toggled, this, [this] { chkGioInt_Action(); });
    connect(chkRecurrence, &QCheckBox::toggled, this, [this] { chkRecurrence_Action(); });
    txtDataIni->AfterEdit = [this](std::optional<orv::Date>, QString) { txtDataIni_AfterEdit(); };
    txtDataFin->AfterEdit = [this](std::optional<orv::Date>, QString) { txtDataFin_AfterEdit(); };
    connect(txtEmail, &QLineEdit::textChanged, this, [this] { txtEmail_TextChange(); });
    connect(btnLkpCliFor, &QPushButton::clicked, this, [this] { btnLkpCliFor_Action(); });
    for (int i = 0; i < 2; ++i)
        connect(optCliFor[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching a radio pair emits toggled twice, once for the button going off and once
            // for the one going on. Reacting to the latter gives one call for a switch.
            if (on) optCliFor_Action(i);
        });
    connect(cmdSendEmail, &QPushButton::clicked, this, [this] { cmdSendEmail_Action(); });
    connect(btnSalva, &QPushButton::clicked, this, [this] { btnSalva_Action(); });
    connect(btnElimina, &QPushButton::clicked, this, [this] { btnElimina_Action(); });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { btnAnnulla_Action(); });
    connect(cmdSendEmailToUser, &QPushButton::clicked, this, [this] { cmdSendEmailToUser_Action(); });
    connect(cboTipo, &QComboBox::currentIndexChanged, this, [this] { cboTipo_Change(); });
    for (int i = 0; i < 3; ++i)
        connect(chkFinisci[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chkFinisci_Action(i);
        });
    mySmtp->ConnectionEstablished = [this](const QString& greeting) { mySmtp_ConnectionEstablished(greeting); };
    mySmtp->Error = [this](int64_t code, const QString& text) { mySmtp_Error(code, text); };
    mySmtp->MailSent = [this] { mySmtp_MailSent(); };
    mySmtp->MessageSent = [this](std::shared_ptr<orv::EmailMessage> m) { mySmtp_MessageSent(m); };
    mySmtp->SendProgress = [this](int64_t sent, int64_t left) { mySmtp_SendProgress(sent, left); };
    mySmtp->ServerError = [this](int64_t code, const QString& text, std::shared_ptr<orv::EmailMessage> m) {
        mySmtp_ServerError(code, text, m);
    };
}

void wEventi::bindTimeFields() { times_ = std::make_unique<TimeFieldPair>(cboOraIni, cboOraFin); }

void wEventi::openControls() {
    cboOraIni_Open();
    cboOraFin_Open();
    txtTitolo->Event_Open();
    txtDataIni->Event_Open();
    txtDataFin->Event_Open();
    cboInterval_Open();
    cboTipo_Open();
}

void wEventi::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    InitColori();
    DB = host_.DB();
    oEventi.DB = DB;
    oUtenti.DB = DB;
    setFixedHeight(kHeight + Form::BarHeight(this));
    cmdSendEmail->setVisible(true);
    cmdSendEmailToUser->setVisible(true);
}

void wEventi::InitColori() {
    for (Gruppo* g : {grpAnag, grpEvento, grpRecurr}) {
        g->BordColor = ZarnMojave::GetGroupBorderColor();
        g->GroupColor = ZarnMojave::GetGroupBorderColor();
        g->ForeColor = ZarnMojave::GetGroupTextColor();
        g->update();
    }
}

// ---- Opening

CalendarEventPtr wEventi::ShowNew(const CalendarEventPtr& ev) { return show(ev, false); }

CalendarEventPtr wEventi::ShowModify(const CalendarEventPtr& ev) { return show(ev, true); }

CalendarEventPtr wEventi::show(const CalendarEventPtr& ev, bool modify) {
    // Set before the first field is filled and cleared after the last. chkGioInt_Action() does not
    // test it, so an all-day event still empties and disables the time boxes while loading.
    InCaricamento = true;
    // An occurrence opens its series as stored: only a date the user changes
    // moves the series.
    const CalendarEventPtr series = modify ? ev->RecurrenceParent.lock() : nullptr;
    currEvent = series ? series : ev;
    fillEventFields(*currEvent);
    foreignRule_.clear();
    openedControls_.clear();
    if (modify) SetRicorrenza(EventTimes::LeadingNumber(ev->ID));
    btnElimina->setEnabled(true);
    // A new event shows the selected user's default colour, whatever colour ev carries.
    // App::cSelUser must be set before the editor is shown, since it is dereferenced here for a
    // new event and again for the sender account.
    picColor->SelectedColor = modify ? currEvent->EventColor : App::cSelUser->ColoreDefault;
    picColor->update();
    setWindowTitle(modify ? kModificaEvento() : kNuovoEvento());
    if (modify) {
        const auto values = GetValoriEvento(ev->ID);
        // fillContact() reads index 9 for the contact kind, so a list of another length is not
        // used.
        if (values && values->size() == 10) fillContact(*values);
    }
    InCaricamento = false;
    contactChanged_ = false;
    cmdSendEmailToUser->setEnabled(senderAccountTested());
    // The snapshot is taken after loading, so filling the fields does not count as a change in it.
    openedState_ = formState();
    // txtDataIni_AfterEdit() measures a move of the start from this date.
    lastStart_ = txtDataIni->DateValue();
    mFunz::CenterParent(this, host_.HostWindow());
    // A new event's title is the default one: what the user types replaces it.
    if (!modify) {
        txtTitolo->setFocus();
        txtTitolo->SelectAll();
    }
    TipoNewModify = modify ? 1 : 0;
    ending_ = Ending::Open;
    orv::RunModal(*this, ModalRunner);
    // A closed window goes once the caller is back in the event loop, not at
    // the next opening, so nothing of it stays while no editor is shown.
    CalendarEventPtr result = currEvent;
    if (IsClosed()) Retire();
    return result;
}

void wEventi::fillEventFields(const CalendarEvent& ev) {
    txtIdEvento->setText(ev.ID);
    // In the field's own form, whatever the system's short date looks like.
    txtDataIni->SetDateValue(ev.StartDate);
    txtDataFin->SetDateValue(ev.EndDate);
    // A stored all-day event is one before any view has painted it too.
    const bool allDay = ev.DayEvent || ev.SpansWholeDays();
    // Set before the times are written: unticking the box can put back times remembered earlier,
    // and the loaded ones must replace those.
    chkGioInt->setChecked(allDay);
    if (!allDay) {
        // The start goes first because its change rebuilds the end list and may move the end text.
        // The stored end is then written over whatever the rebuild chose.
        if (ev.StartDate) setTimeText(cboOraIni, EventTimes::TimeText(*ev.StartDate));
        if (ev.EndDate) setTimeText(cboOraFin, EventTimes::TimeText(*ev.EndDate));
    }
    txtTitolo->SetStringValue(ev.Title);
    // A longer place another program stored is shown whole, never cut.
    txtLuogo->setMaxLength(std::max<int>(kLuogoLimit, int(ev.Location.size())));
    txtLuogo->setText(ev.Location);
    txaNote->setPlainText(ev.Description);
}

void wEventi::fillContact(const QStringList& v) {
    contact::Fill(contactFields(), v);
    // Ticking a kind fires optCliFor_Action(), which would empty the fields just filled if
    // InCaricamento were not set. Any other kind leaves the buttons as they are.
    if (v.at(9) == QLatin1String("CLI")) optCliFor[0]->setChecked(true);
    if (v.at(9) == QLatin1String("FOR")) optCliFor[1]->setChecked(true);
}

std::array<QLineEdit*, 9> wEventi::contactFields() const {
    // In the order of the ten values of a linked contact, the kind left out.
    return {txtIdCliFor, txtCognome, txtRagSoc, txtPiva, txtCodFiscale, txtTelefono, txtCellulare, txtEmail, txtUrl};
}

// Having no stored account counts the same as having one that is not tested.
bool wEventi::senderAccountTested() {
    const auto account = oUtenti.GetMittente(App::cSelUser->IdUtente);
    return account && account->TestOK;
}

// ---- Time, date and all-day fields

void wEventi::setTimeText(QComboBox* box, const QString& text) { box->setEditText(text); }

void wEventi::cboOraIni_Open() { TimeFieldPair::FillList(cboOraIni); }

void wEventi::cboOraFin_Open() { TimeFieldPair::FillList(cboOraFin); }

bool wEventi::cboOraIni_KeyDown(const QString& key) { return TimeFieldPair::KeyRefused(key); }

bool wEventi::cboOraFin_KeyDown(const QString& key) { return TimeFieldPair::KeyRefused(key); }

void wEventi::cboOraIni_LostFocus() {
    TimeFieldPair::Complete(cboOraIni);
    rebuildEndList();
}

void wEventi::cboOraFin_LostFocus() { TimeFieldPair::Complete(cboOraFin); }

void wEventi::cboOraIni_TextChanged() { rebuildEndList(); }

void wEventi::cboOraIni_Change() { rebuildEndList(); }

void wEventi::rebuildEndList() { times_->RebuildEndList(); }

void wEventi::chkGioInt_Action() {
    if (chkGioInt->isChecked()) {
        // Remembered before the fields are emptied, so that unticking can bring the times back.
        untickedStart_ = cboOraIni->currentText();
        untickedEnd_ = cboOraFin->currentText();
        setTimeText(cboOraIni, QString());
        setTimeText(cboOraFin, QString());
        cboOraIni->setEnabled(false);
        cboOraFin->setEnabled(false);
    } else {
        cboOraIni->setEnabled(true);
        cboOraFin->setEnabled(true);
        // Times are put back only when both fields are empty, so a text already in either of them
        // is not overwritten.
        if (cboOraIni->currentText().isEmpty() && cboOraFin->currentText().isEmpty()) {
            // Start before end here too. With 09:00 restored and the end still empty, the rebuild
            // compares 0 <= 9 and picks 09:30, which the next line replaces with the remembered
            // end.
            setTimeText(cboOraIni, untickedStart_);
            setTimeText(cboOraFin, untickedEnd_);
        }
    }
}

namespace {

// The field's date once its text is whole: a date being typed ("04/03/2")
// is no date yet.
std::optional<orv::Date> wholeDate(const ZarnEditDate& field) {
    const auto d = field.DateValue();
    const ZarnDateForm form{field.TipoData(), field.Separator};
    // The date is written out in the field's own form and compared with the text. A partly typed
    // text can already yield a date, but it differs from that date's full form.
    if (!d || ZarnDateText::FieldFormText(*d, form) != field.StringValue()) return std::nullopt;
    return d;
}

}  // namespace

void wEventi::txtDataIni_AfterEdit() {
    // A start moved past the end takes the end along, keeping the event's
    // length in days.
    const auto start = wholeDate(*txtDataIni), end = wholeDate(*txtDataFin);
    // For an event from the 10th to the 12th, moving the start to the 15th shifts the end by 15 -
    // 10 = 5 days to the 17th. Moving it to the 11th leaves the end alone.
    if (start && end && lastStart_ && start->DayNumber() > end->DayNumber()) {
        orv::Date followed = *end;
        followed.AddDays(start->DayNumber() - lastStart_->DayNumber());
        txtDataFin->SetDateValue(followed);
    }
    // While a date is half typed the last whole one is kept, so the shift is measured from there.
    if (start) lastStart_ = start;
    txtDataFin_AfterEdit();
}

void wEventi::txtDataFin_AfterEdit() {
    // Each key is an edit: only two whole dates on different days make the
    // event an all-day one (and empty its times).
    const auto start = wholeDate(*txtDataIni), end = wholeDate(*txtDataFin);
    // This ticks the box but does not untick it: bringing both dates back to one day leaves the
    // event all-day until the user changes it.
    if (start && end && start->DayNumber() != end->DayNumber()) chkGioInt->setChecked(true);
}

// ---- Customer or supplier link

void wEventi::btnLkpCliFor_Action() {
    ResLookup.reset();
    // The ticked kind picks the lookup, 0 for customers and 1 for suppliers. An empty result
    // leaves the linked contact as it was.
    ResLookup = host_.LookupContact(optCliFor[0]->isChecked() ? 0 : 1, this);
    if (ResLookup) showContact(*ResLookup);
}

void wEventi::showContact(const LookupRecord& r) {
    contactChanged_ = true;
    contact::Show(contactFields(), r);
}

void wEventi::clearContact() { contact::Clear(contactFields()); }

void wEventi::optCliFor_Action(int index) {
    (void)index;
    // A customer's id must never be saved as a supplier link, nor the reverse.
    if (InCaricamento) return;
    contactChanged_ = true;
    clearContact();
}

void wEventi::txtEmail_TextChange() {
    // The test for @ comes first, so the sender account is not looked up while the address has
    // none.
    cmdSendEmail->setEnabled(txtEmail->text().contains('@') && senderAccountTested());
}

// ---- Recurrence controls

void wEventi::chkRecurrence_Action() {
    if (InCaricamento) return;
    const bool on = chkRecurrence->isChecked();
    // The window moves before it is resized, because setEditorWidth() ends by keeping it on its
    // screen and has to judge the new position.
    move(x() + (on ? -125 : 125), y());
    setEditorWidth(on ? kWideWidth : kNarrowWidth);
}

void wEventi::setEditorWidth(int width) {
    // Equal limits: the user cannot drag the window to a width between the two.
    setFixedSize(width, kHeight + Form::BarHeight(this));
    // Widened while open, it stays on its screen as it did when it opened.
    if (isVisible()) orv::KeepOnScreen(this);
}

void wEventi::cboInterval_Open() {
    for (int i = 1; i <= 30; ++i) cboInterval->addItem(QString::number(i));
    cboInterval->setCurrentIndex(0);
}

void wEventi::cboTipo_Open() {
    // The rows must keep the order of RecurrenceRule::kFrequencies, since TypeRow() returns
    // positions in that table.
    cboTipo->addItems({kRecTipoDaily(), kRecTipoWeekly(), kRecTipoMonthly(), kRecTipoYearly()});
    cboTipo->setCurrentIndex(0);
    // Adding items to an empty box already selects row 0, so setCurrentIndex(0) may emit nothing.
    // The direct call sets the label and the weekday row in any case.
    cboTipo_Change();
}

void wEventi::cboTipo_Change() {
    cmdDays->hide();
    lblDays->hide();
    // The row is recognised by its caption, so the four captions have to differ from one another
    // in each language.
    const QString t = cboTipo->currentText();
    if (t == kRecTipoDaily()) {
        lblIntTipo->setText(kTipoGiorni());
    } else if (t == kRecTipoWeekly()) {
        cmdDays->show();
        lblDays->show();
        lblIntTipo->setText(kTipoSettimane());
    } else if (t == kRecTipoMonthly()) {
        lblIntTipo->setText(kTipoMesi());
    } else if (t == kRecTipoYearly()) {
        lblIntTipo->setText(kTipoAnni());
    }
}

void wEventi::chkFinisci_Action(int index) {
    (void)index;
    // Both fields are set from the buttons' present state, so picking one ending also disables the
    // other's field.
    txtNumRec->setEnabled(chkFinisci[1]->isChecked());
    txtDateRec->setEnabled(chkFinisci[2]->isChecked());
}

// ---- Endings

void wEventi::btnAnnulla_Action() {
    if (!leaveWithoutSaving()) return;
    // show() returns this pointer, so a null result tells the caller that the editing was
    // cancelled.
    currEvent.reset();
    finish(Ending::Cancelled);
}

// The position of a value identifies it, so two snapshots compare entry by entry. The contact is
// represented by its id and kind alone, and one radio button is enough because the other is its
// opposite.
QStringList wEventi::formState() const {
    return {txtTitolo->StringValue(),
            txtDataIni->StringValue(),
            txtDataFin->StringValue(),
            chkGioInt->isChecked() ? QStringLiteral("1") : QString(),
            cboOraIni->currentText(),
            cboOraFin->currentText(),
            txtLuogo->text(),
            txaNote->toPlainText(),
            QString::number(picColor->SelectedColor),
            txtIdCliFor->text(),
            optCliFor[0]->isChecked() ? QStringLiteral("1") : QString(),
            GetRecurrenceString()};
}

bool wEventi::leaveWithoutSaving() {
    if (!HasUnsavedChanges()) return true;
    return mFunz::ShowQuestionYesNo(App::kAttenzione(), App::kDatiModificati(), App::kSeiSicuro());
}

void wEventi::finish(Ending ending) {
    ending_ = ending;
    // close() calls closeEvent() before it returns. The flag tells it that the ending is already
    // decided, so it neither asks again nor records CloseBox.
    closingByCode_ = true;
    close();
    closingByCode_ = false;
}

void wEventi::Retire() {
    // The mySmtp callbacks capture this window, so it must stay alive while a mail is being sent.
    // In that case retiring_ just records that the window is finished with.
    if (mailGoing_)
        retiring_ = true;
    else
        deleteLater();
}

// QDialog calls reject() for Escape, which this sends through the same question and reset as the
// button.
void wEventi::reject() { btnAnnulla_Action(); }

void wEventi::closeEvent(QCloseEvent* e) {
    // The close box keeps the caller's event as it was passed in.
    if (!closingByCode_) {
        if (!leaveWithoutSaving()) return e->ignore();
        ending_ = Ending::CloseBox;
    }
    // QDialog::closeEvent() is not called, since it would call reject() and start the Close
    // handling over again.
    e->accept();
}

void wEventi::keyPressEvent(QKeyEvent* e) {
    // Return presses no button; Escape is the Close button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
