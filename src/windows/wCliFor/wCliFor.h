#pragma once
// The register window: the customers or the suppliers the logged-in user may
// see, browsed, searched, created, saved and deleted through the record
// navigator and its grid, with a photo per row and the e-mail and web
// buttons. ShowModal(kind) binds it to the kind's table, purges the empty
// rows, runs the browse query and shows it modally; every closing ends the
// window and the next opening builds a fresh one.
#include "foundation/EnumTipoCliFor.h"
#include "foundation/SingleWindow.h"
#include "platform/Date.h"
#include "stores/CLIFORx.h"
#include "windows/wCliFor/wCliForHost.h"
#include "windows/wCliFor/wCliForTexts.h"
#include "zarnfields/ZarnDataField.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class Gruppo;
class QLabel;
class QPushButton;
class ZarnDataControl;
struct ZarnDataFailure;
class ZarnDataView;
class ZarnEditCombo;
class ZarnEditDate;
class ZarnEditImage;
class ZarnEditNumber;
class ZarnEditText;
class ZarnEditTextArea;
class ZarnSearchField;
class cmdIcon;

class wCliFor : public QDialog, public wCliForTexts {
    Q_OBJECT
public:
    static constexpr int kWidth = 800, kHeight = 648, kMinHeight = 570;

    // The one register window, built at the first access after the previous one closed.
    static wCliFor& Instance(wCliForHost& host);
    // The opener's round: centred over the host's window, shown modally on
    // the kind; returns once it has closed.
    static void Open(wCliForHost& host, EnumTipoCliFor kind);
    // `dateClock`: the date of birth's clock and the system's date order.
    explicit wCliFor(wCliForHost& host, QWidget* parent = nullptr, ZarnDateClock dateClock = ZarnDateClock::System());
    ~wCliFor() override;

    bool IsClosed() const { return closed_; }

    // Stored properties.
    EnumTipoCliFor TipoCliFor = mEnumaratios::Clienti;
    QString NomeTabella;
    QString Prefix;
    CLIFORx oCliFor;

    // Methods.
    void InitColori();
    // Binds the window to the kind, purges its empty rows (those the user may
    // see), runs the browse query and shows the window modally; 0 once closed.
    int64_t ShowModal(EnumTipoCliFor tipo);
    // The browse query for the logged-in user, narrowed by a LIKE pattern;
    // nothing before ShowModal has chosen a register.
    std::optional<LookupStatement> GetStrPerTipoAnag(const std::optional<QString>& likePattern = std::nullopt) const;
    // A record is shown in the fields (the picture buttons act on its row).
    bool RecordShown() const;

    // Handlers.
    void DataCtrl_BeforeRecordNew(bool& cancel, std::vector<ZarnDataField>& fields);
    void DataCtrl_AfterRecordNew();
    void DataCtrl_BeforeRecordSave(bool& cancel);
    void DataCtrl_FieldsRequired();
    void DataCtrl_DateRefused(const QString& explanation);
    void DataCtrl_BeforeRecordDelete(bool& cancel);
    // A New, Save or Delete of the navigator that failed is told to the user.
    void DataCtrl_StepFailed(const ZarnDataFailure& failure);
    void DataCtrl_BeforeMoveRecord(bool& cancel);
    void DataView_BeforeRowSelectChange(int64_t oldRow, int64_t newRow, bool& cancel);
    void cmdAnnulla_Action();
    void txtSearch_Search(ZarnSearchField* field, const QString& text);
    void cmdImgOpen_Click();
    void cmdImgClear_Click();
    void cmdImgDownload_Click();
    bool txtEMAIL_ActionButton();
    bool txtURL_ActionButton();

    // Runs the modal display; tests and screens replace it with a script.
    std::function<void(wCliFor&)> ModalRunner;
    // The clock of the new rows' and the saves' stamps.
    std::function<orv::Date()> Now = [] { return orv::Date::Now(); };

    // Controls, named as on the form.
    ZarnSearchField* txtSearch = nullptr;
    ZarnDataView* DataView = nullptr;
    Gruppo* grpAnag = nullptr;
    QLabel* lblRagSoc = nullptr;
    ZarnEditText* txtRAGSOC = nullptr;
    QLabel* lblNome = nullptr;
    ZarnEditText* txtNOME = nullptr;
    ZarnEditText* txtCOGNOME = nullptr;
    QLabel* lblPIva = nullptr;
    ZarnEditText* txtPIVA = nullptr;
    QLabel* lblCodFiscale = nullptr;
    ZarnEditText* txtCODICEFISCALE = nullptr;
    QLabel* lblIndirizzo = nullptr;
    ZarnEditText* txtINDIRIZZO = nullptr;
    QLabel* lblCapCitProv = nullptr;
    ZarnEditText* txtCAP = nullptr;
    ZarnEditText* txtLOCALITA = nullptr;
    ZarnEditText* txtPROVINCIA = nullptr;
    QLabel* lblTelFax = nullptr;
    ZarnEditText* txtTELEFONO = nullptr;
    QLabel* lblCognome1 = nullptr;
    ZarnEditText* txtTELINTERNO = nullptr;
    QLabel* lblFax = nullptr;
    ZarnEditText* txtFAX = nullptr;
    QLabel* lblCognome2 = nullptr;
    ZarnEditText* txtCELLULARE = nullptr;
    QLabel* lblEmail = nullptr;
    ZarnEditText* txtEMAIL = nullptr;
    QLabel* lblUrl = nullptr;
    ZarnEditText* txtURL = nullptr;
    QLabel* lblDataNasc = nullptr;
    ZarnEditDate* txtDATANASCITA = nullptr;
    QLabel* lblSesso = nullptr;
    ZarnEditCombo* cboSESSO = nullptr;
    QLabel* lblCitProvNasc = nullptr;
    ZarnEditText* txtLOCNASCITA = nullptr;
    ZarnEditText* txtPROVNASCITA = nullptr;
    QLabel* lblNumTess = nullptr;
    ZarnEditText* txtNTESSERASAN = nullptr;
    QLabel* lblPesoAlt = nullptr;
    ZarnEditNumber* txtPESO = nullptr;
    ZarnEditNumber* txtALTEZZA = nullptr;
    QLabel* lblCodice = nullptr;
    ZarnEditText* txtCODICE = nullptr;
    Gruppo* grpResid = nullptr;
    cmdIcon* cmdImgOpen = nullptr;
    cmdIcon* cmdImgClear = nullptr;
    cmdIcon* cmdImgDownload = nullptr;
    ZarnEditImage* imgPICTURE = nullptr;
    QLabel* lblNote = nullptr;
    ZarnEditTextArea* txtNOTE = nullptr;
    ZarnDataControl* DataCtrl = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    ZarnEditNumber* txtID = nullptr;
    ZarnEditNumber* txtID_AN02 = nullptr;
    ZarnEditText* txtGUID = nullptr;
    ZarnEditText* txtLASTDATE = nullptr;
    ZarnEditText* txtLASTTIME = nullptr;

protected:
    void reject() override;  // Escape
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Building the form.
    void buildWindow();
    void buildSearchAndGrid();
    void buildMasterData();
    void buildMasterLabels();
    void buildOtherData();
    void buildNavigator();
    void buildHiddenFields();
    void nameControls();
    void setTabOrders();
    // The first field of the Tab order, where a new row's typing starts.
    ZarnEditText* firstField() const;
    void bindHandlers();
    void Event_Open();

    // ShowModal's steps.
    bool applyKind(EnumTipoCliFor tipo);
    void fillSexList();
    void purgeEmptyRows();
    void bindFields();
    void setUpNavigator();
    void setUpGrid();
    void runQuery(const std::optional<QString>& likePattern);

    // The unsaved-changes question, asked when the navigator holds changes;
    // True when the step may go ahead.
    bool leaveChangedRecord();
    // The shown row, for the picture buttons.
    orv::Condition shownRow() const;
    void updatePictureButtons();
    void finish();
    void markClosed();

    wCliForHost& host_;
    ZarnDateClock dateClock_;
    bool closed_ = false;
    bool closingByCode_ = false;
    bool searched_ = false;  // a search narrows the rows shown
    static inline SingleWindow<wCliFor> instance_;
};

// Installs the main window's opener of the register window.
void InstallCliForWindow();
