#pragma once
// The event editor: the modal window in which one event is created, changed
// or deleted. ShowNew and ShowModify fill the form from the caller's own
// event, show the window modally and hand that event back when it closes.
// Every ending closes the window; the next access builds a fresh one.
#include "calendar/model/CalendarEvent.h"
#include "foundation/SingleWindow.h"
#include "platform/Database.h"
#include "stores/EVENTI.h"
#include "stores/LookupRecord.h"
#include "stores/UTENTI.h"
#include "zarnfields/TypedDates.h"
#include "windows/wEventi/wEventiHost.h"
#include "windows/wEventi/wEventiTexts.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class DaySegments;
class Gruppo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TimeFieldPair;
class ZarnEditDate;
class ZarnEditText;
class ZarnSmtp;
class qozaColorPicker;
namespace orv {
class EmailMessage;
}

class wEventi : public QDialog, public wEventiTexts {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 730, kWideWidth = 980, kHeight = 565;
    static constexpr int kLuogoLimit = 100;  // characters typed into the place

    // The one editor window, built at the first access after the previous one closed.
    static wEventi& Instance(wEventiHost& host);
    explicit wEventi(wEventiHost& host, QWidget* parent = nullptr);
    ~wEventi() override;

    // How the editor ended.
    enum class Ending { Open, Saved, Deleted, Cancelled, CloseBox };
    Ending LastEnding() const { return ending_; }
    bool IsClosed() const { return ending_ != Ending::Open; }
    // The form differs from what it showed when it opened.
    bool HasUnsavedChanges() const { return formState() != openedState_; }
    // A closed editor goes once its mail, if one is still going, has gone.
    void Retire();

    // Stored properties.
    EVENTI oEventi;
    std::optional<LookupRecord> ResLookup;
    orv::Database* DB = nullptr;
    int64_t TipoNewModify = 0;  // 0 new event, 1 stored event
    CalendarEventPtr currEvent;
    bool InCaricamento = false;
    UTENTI oUtenti;

    // Methods.
    void InitColori();
    CalendarEventPtr ShowModify(const CalendarEventPtr& ev);
    orv::RecordSetPtr GetCliDaId(int64_t id);
    void AggCtrlCli(const orv::RecordSetPtr& rs);
    CalendarEventPtr ShowNew(const CalendarEventPtr& ev);
    // The linked contact of a stored event: none, empty (the contact's row is
    // gone) or its ten values ending with "CLI" or "FOR".
    std::optional<QStringList> GetValoriEvento(const QString& id);
    // The rule text of the recurrence controls (RRULE without "RRULE:"),
    // empty when the event does not recur; reads the controls only.
    QString GetRecurrenceString() const;
    // YYYYMMDDTHHMMSS of a typed end date at the event's end time (midnight
    // when it has none).
    QString GetDateUnique(const QString& endDate) const;
    // A new recurrence object of the rule text, as the calendar reads it; the
    // empty text gives no type. Reads no control.
    CalendarRecurrencePtr GetRecurrenceFromString(const QString& rule) const;
    // Shows the event's stored rule, as the calendar reads it, in the
    // recurrence controls, wide when there is one.
    void SetRicorrenza(int64_t id);

    // The values the save hands to the events store, from the form as it stands.
    EventValues BuildEventValues(const CalendarEvent& edited, const QString& rule) const;

    // Handlers.
    void btnSalva_Action();
    void btnElimina_Action();
    void btnAnnulla_Action();
    void btnLkpCliFor_Action();
    void txtEmail_TextChange();
    void optCliFor_Action(int index);
    void cboOraIni_Open();
    void cboOraFin_Open();
    bool cboOraIni_KeyDown(const QString& key);
    bool cboOraFin_KeyDown(const QString& key);
    void cboOraIni_LostFocus();
    void cboOraFin_LostFocus();
    void cboOraIni_TextChanged();
    void cboOraIni_Change();
    void chkGioInt_Action();
    void txtDataIni_AfterEdit();
    void txtDataFin_AfterEdit();
    void chkRecurrence_Action();
    void cboInterval_Open();
    void cboTipo_Open();
    void cboTipo_Change();
    void chkFinisci_Action(int index);
    void cmdSendEmail_Action();
    void cmdSendEmailToUser_Action();

    // The event as it stands in the form, by e-mail from the shown user's
    // account: to the linked contact, or to the account itself (toUser).
    // Returns once the send has started; a send that cannot start says why
    // in the status line.
    void SendEventMail(bool toUser);
    std::shared_ptr<orv::EmailMessage> BuildEventMail(const QString& fromAddress, const QString& recipient) const;
    // The mail sender's reports, each written to the status line.
    void mySmtp_ConnectionEstablished(const QString& greeting);
    void mySmtp_SendProgress(int64_t bytesSent, int64_t bytesLeft);
    void mySmtp_MessageSent(const std::shared_ptr<orv::EmailMessage>& mail);
    void mySmtp_MailSent();
    void mySmtp_ServerError(int64_t code, const QString& message, const std::shared_ptr<orv::EmailMessage>& mail);
    void mySmtp_Error(int64_t code, const QString& message);

    // Runs the modal display; tests replace it with a script.
    std::function<void(wEventi&)> ModalRunner;
    // Today, for the creation date of a new row and an end date that does not read.
    std::function<orv::Date()> Today = [] { return orv::Date::Now(); };

    // Controls, named as on the form.
    Gruppo* grpEvento = nullptr;
    Gruppo* grpAnag = nullptr;
    Gruppo* grpRecurr = nullptr;
    QLabel* lblTitolo = nullptr;
    ZarnEditText* txtTitolo = nullptr;
    QLabel* lblLuogo = nullptr;
    QLineEdit* txtLuogo = nullptr;
    QLabel* lblDataOraIni = nullptr;
    ZarnEditDate* txtDataIni = nullptr;
    QComboBox* cboOraIni = nullptr;
    QLabel* lblDataOraFin = nullptr;
    ZarnEditDate* txtDataFin = nullptr;
    QComboBox* cboOraFin = nullptr;
    QCheckBox* chkGioInt = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* txaNote = nullptr;
    QLabel* lblColore = nullptr;
    qozaColorPicker* picColor = nullptr;
    QLineEdit* txtIdEvento = nullptr;
    QCheckBox* chkRecurrence = nullptr;
    QPushButton* btnLkpCliFor = nullptr;
    std::array<QRadioButton*, 2> optCliFor{};
    QLabel* lblCognNome = nullptr;
    QLineEdit* txtCognome = nullptr;
    QLabel* lblRagSoc = nullptr;
    QLineEdit* txtRagSoc = nullptr;
    QLabel* lblEmail = nullptr;
    QLineEdit* txtEmail = nullptr;
    QPushButton* cmdSendEmail = nullptr;
    QLabel* lblUrl = nullptr;
    QLineEdit* txtUrl = nullptr;
    QLabel* lblCodFisc = nullptr;
    QLineEdit* txtCodFiscale = nullptr;
    QLabel* lblPiva = nullptr;
    QLineEdit* txtPiva = nullptr;
    QLabel* lblTel = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLabel* lblCellulare = nullptr;
    QLineEdit* txtCellulare = nullptr;
    QLineEdit* txtIdCliFor = nullptr;
    QLabel* lblTest = nullptr;
    QPushButton* btnSalva = nullptr;
    QPushButton* btnElimina = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* lblDays = nullptr;
    QComboBox* cboInterval = nullptr;
    QLabel* lblRepeatInterval = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtNumRec = nullptr;
    std::array<QRadioButton*, 3> chkFinisci{};
    QLabel* lblIntTipo = nullptr;
    QLabel* Label14 = nullptr;
    QComboBox* cboTipo = nullptr;
    DaySegments* cmdDays = nullptr;
    QLineEdit* txtDateRec = nullptr;
    QPushButton* cmdSendEmailToUser = nullptr;
    ZarnSmtp* mySmtp = nullptr;

protected:
    void reject() override;  // Escape
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Building the form.
    void buildWindow();
    void buildEventGroup();
    void buildContactGroup();
    void buildButtons();
    void buildRecurrenceGroup();
    void bindHandlers();
    void bindTimeFields();
    void openControls();
    void Event_Open();

    // Opening.
    CalendarEventPtr show(const CalendarEventPtr& ev, bool modify);
    void fillEventFields(const CalendarEvent& ev);
    void fillContact(const QStringList& values);
    void showContact(const LookupRecord& row);
    void clearContact();
    std::array<QLineEdit*, 9> contactFields() const;
    bool senderAccountTested();

    // Time fields.
    std::unique_ptr<TimeFieldPair> times_;
    void rebuildEndList();
    void setTimeText(QComboBox* box, const QString& text);

    // Saving and deleting.
    // The two dates confirmed as Return would, or the one whose typing names
    // no day, with nothing changed.
    [[nodiscard]] std::optional<TypedDates::Refusal> confirmDates();
    std::optional<CalendarEvent> checkedEvent();
    bool checkedRecurrence();
    QString ruleToStore() const;
    bool recurrenceUntouched() const;
    void setEditorWidth(int width);
    QString recurrenceControls() const;
    bool storeEvent(const CalendarEvent& edited, const QString& rule);
    void refuse(const QString& message, const QString& explanation);
    void finish(Ending ending);
    void endOfSend();

    wEventiHost& host_;
    Ending ending_ = Ending::Open;
    bool closingByCode_ = false;
    // What the form showed when it opened; Close, Escape and the close box ask
    // before they drop anything else.
    QStringList formState() const;
    QStringList openedState_;
    bool leaveWithoutSaving();
    // The times that ticking all-day emptied, given back when it is unticked.
    QString untickedStart_, untickedEnd_;
    // The start date as last seen whole, so the end can follow a move of it.
    std::optional<orv::Date> lastStart_;
    bool mailGoing_ = false;  // from a send's start to its last report
    bool retiring_ = false;
    // The opened event's stored rule when the controls cannot write it back
    // as it stands, and the controls' state as the opening left them.
    QString foreignRule_;
    // Whether the user picked or switched the contact since the opening.
    bool contactChanged_ = false;
    QString openedControls_;
    static inline SingleWindow<wEventi> instance_;
};
