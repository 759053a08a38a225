#pragma once
// The activity editor: the modal window in which one activity of the shown
// user is created, changed or deleted, and linked to one customer or
// supplier. Every ending closes the window; the next access builds a fresh one.
#include "foundation/SingleWindow.h"
#include "platform/Date.h"
#include "stores/ATTIVITA.h"
#include "stores/LookupRecord.h"
#include "windows/wAttivita/wAttivitaHost.h"
#include "windows/wAttivita/wAttivitaTexts.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class Gruppo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDownArrows;
class ZarnEditDate;
class ZarnEditText;
class qozaColorPicker;

class wAttivita : public QDialog, public wAttivitaTexts {
    Q_OBJECT
public:
    static constexpr int kWidth = 730, kHeight = 565;

    // The one editor window, built at the first access after the previous one closed.
    static wAttivita& Instance(wAttivitaHost& host);
    explicit wAttivita(wAttivitaHost& host, QWidget* parent = nullptr);
    ~wAttivita() override;

    // How the editor ended.
    enum class Ending { Open, Saved, Deleted, Cancelled, CloseBox, NotFound };
    Ending LastEnding() const { return ending_; }
    bool IsClosed() const { return ending_ != Ending::Open; }
    void Retire() { deleteLater(); }

    // Stored properties.
    ATTIVITA oAttivita;
    std::optional<LookupRecord> ResLookup;
    orv::Database* DB = nullptr;
    int64_t TipoNewModify = 0;  // 0 new activity, 1 stored activity

    // Methods.
    void InitColori();
    // The linked contact of a stored activity: none, empty (the contact's row
    // is gone) or its ten values ending with "CLI" or "FOR".
    std::optional<QStringList> GetValoriAttivita(const QString& id);
    // A new activity of the shown user, modal.
    void ShowNew();
    // The stored activity of that id, modal. An id no row has closes the
    // window at once and reloads the panel, with no message.
    void ShowModify(const QString& id);

    // The values the save hands to the store, from the form as it stands
    // (the dates already read).
    ActivityValues BuildActivityValues(const orv::Date& start, const orv::Date& end) const;

    // Handlers.
    void cboStato_Open();
    void cboPriorita_Open();
    void UpDowArrPerCom_Up();
    void UpDowArrPerCom_Down();
    void btnLkpCliFor_Action();
    void optCliFor_Action(int index);
    void btnAnnulla_Action();
    void btnSalva_Action();
    void btnElimina_Action();

    // Runs the modal display; tests replace it with a script.
    std::function<void(wAttivita&)> ModalRunner;
    // Today: the new activity's dates, its creation day, a date field left empty.
    std::function<orv::Date()> Today = [] { return orv::Date::Now(); };

    // Controls, named as on the form.
    Gruppo* grpAnag = nullptr;
    Gruppo* grpAttivita = nullptr;
    QLabel* lblDataOraIni = nullptr;
    QLabel* lblDataOraFin = nullptr;
    QLabel* lblColore = nullptr;
    qozaColorPicker* picColor = nullptr;
    QLabel* lblTitolo = nullptr;
    QLineEdit* txtIdAttivita = nullptr;
    QLabel* lblStatoAttivita = nullptr;
    QComboBox* cboStato = nullptr;
    QLabel* lblPriorita = nullptr;
    QComboBox* cboPriorita = nullptr;
    QLineEdit* txtPercCompl = nullptr;
    QLabel* lblPercCompl = nullptr;
    UpDownArrows* UpDowArrPerCom = nullptr;
    QLineEdit* txtLavStimato = nullptr;
    QLineEdit* txtLavEffett = nullptr;
    QLabel* lblLavStimato = nullptr;
    QLabel* lblLavEffettivo = nullptr;
    QLabel* lblNote1 = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    ZarnEditDate* txtDataIni = nullptr;
    ZarnEditDate* txtDataFin = nullptr;
    ZarnEditText* txtTitolo = nullptr;
    QLineEdit* txtRagSoc = nullptr;
    QLabel* lblCognNome = nullptr;
    QLineEdit* txtCognome = nullptr;
    QLineEdit* txtPiva = nullptr;
    QLineEdit* txtCodFiscale = nullptr;
    QLabel* lblCodFisc = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLabel* lblTel = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblCellulare = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtCellulare = nullptr;
    QLabel* lblPiva = nullptr;
    QLabel* lblUrl = nullptr;
    QLineEdit* txtUrl = nullptr;
    std::array<QRadioButton*, 2> optCliFor{};
    QPushButton* btnLkpCliFor = nullptr;
    QLabel* lblRagSoc = nullptr;
    QLineEdit* txtIdCliFor = nullptr;
    QPushButton* btnSalva = nullptr;
    QPushButton* btnElimina = nullptr;
    QPushButton* btnAnnulla = nullptr;

protected:
    void reject() override;  // Escape; no button is a default one, so Return presses none
    void closeEvent(QCloseEvent* e) override;

private:
    // Building the form.
    void buildWindow();
    void buildActivityGroup();
    void buildWorkFields();
    void buildContactGroup();
    void buildButtons();
    void bindHandlers();
    void Event_Open();

    // Opening.
    void show(bool modify);
    bool fillFromRow(const QString& id);
    void fillContact(const QStringList& values);
    void showContact(const LookupRecord& row);
    void clearContact();
    std::array<QLineEdit*, 9> contactFields() const;
    void stepPercent(int delta);

    // Saving and deleting.
    struct Days {
        orv::Date start, end;
    };
    std::optional<Days> checkedDays();
    bool storeActivity(const ActivityValues& values);
    bool rowStillThere(const QString& id);
    void refuse(const QString& message, const QString& explanation);
    void finish(Ending ending);

    wAttivitaHost& host_;
    Ending ending_ = Ending::Open;
    bool closingByCode_ = false;
    bool loading_ = false;  // the form is being filled, not edited
    static inline SingleWindow<wAttivita> instance_;
};
