/*
 * Runs one modal register window for either customers or suppliers: the kind picks a table and a
 * column prefix, and the same controls are bound to whichever was picked. Construction makes the
 * controls, attaches the handlers and opens the fields; ShowModal then purges empty rows, binds
 * the fields, sets up navigator and grid and runs the browse query. The navigator DataCtrl links
 * the fields and the grid to the rows of that query. The Close button, Escape and the close box
 * first see to a changed record, and a closed window is deleted later, from the event loop.
 */
#include "windows/wCliFor/wCliFor.h"

#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/UiServices.h"
#include "stores/Session.h"
#include "windows/wMain/wMain.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"
#include "zarnfields/ZarnSearchField.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

wCliFor& wCliFor::Instance(wCliForHost& host) {
    return instance_.Get([&host] { return new wCliFor(host, host.HostWindow()); });
}

void wCliFor::Open(wCliForHost& host, EnumTipoCliFor kind) {
    wCliFor& w = Instance(host);
    mFunz::CenterParent(&w, host.HostWindow());
    (void)w.ShowModal(kind);  // the menu opens the register for browsing, not to pick a row
}

wCliFor::wCliFor(wCliForHost& host, QWidget* parent, ZarnDateClock dateClock)
    : QDialog(parent), host_(host), dateClock_(std::move(dateClock)) {
    // The order matters: bindHandlers and Event_Open both reach into the controls, so buildWindow
    // has to come first.
    buildWindow();
    bindHandlers();
    Event_Open();
}

wCliFor::~wCliFor() = default;

void wCliFor::bindHandlers() {
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Action(); });
    txtEMAIL->ActionButton = [this] { return txtEMAIL_ActionButton(); };
    txtURL->ActionButton = [this] { return txtURL_ActionButton(); };
    cmdImgOpen->Click = [this] { cmdImgOpen_Click(); };
    cmdImgClear->Click = [this] { cmdImgClear_Click(); };
    cmdImgDownload->Click = [this] { cmdImgDownload_Click(); };
    txtSearch->Search = [this](const QString& text) { txtSearch_Search(txtSearch, text); };
    // The Before handlers answer through cancel, passed by reference: what they leave in it is
    // what the caller reads afterwards.
    DataCtrl->BeforeRecordDelete = [this](bool& cancel) { DataCtrl_BeforeRecordDelete(cancel); };
    DataCtrl->BeforeMoveRecord = [this](bool& cancel) { DataCtrl_BeforeMoveRecord(cancel); };
    DataCtrl->BeforeRecordNew = [this](bool& cancel, std::vector<ZarnDataField>& fields) {
        DataCtrl_BeforeRecordNew(cancel, fields);
    };
    DataCtrl->AfterRecordNew = [this] { DataCtrl_AfterRecordNew(); };
    DataCtrl->BeforeRecordSave = [this](bool& cancel) { DataCtrl_BeforeRecordSave(cancel); };
    DataCtrl->FieldsRequired = [this] { DataCtrl_FieldsRequired(); };
    DataCtrl->DateRefused = [this](ZarnEditDate*, const QString& why) { DataCtrl_DateRefused(why); };
    DataCtrl->StepFailed = [this](const ZarnDataFailure& failure) { DataCtrl_StepFailed(failure); };
    DataView->BeforeRowSelectChange = [this](int64_t oldRow, int64_t newRow, bool& cancel) {
        DataView_BeforeRowSelectChange(oldRow, newRow, cancel);
    };
    // The picture buttons follow whether a record is shown: the navigator
    // enables its Delete button exactly then, and the key field holds its key.
    DataCtrl->cmdDelete->installEventFilter(this);
    connect(txtID->Txt, &QLineEdit::textChanged, this, [this] { updatePictureButtons(); });
}

// The fields open with the window, before ShowModal fills them: opened at
// the first show, the sex list would build its entries a second time.
void wCliFor::Event_Open() {
    for (ZarnEditField* field : findChildren<ZarnEditField*>()) field->Event_Open();
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    InitColori();
    txtSearch->TextFind.clear();
    txtSearch->SetTextFocus();
    txtSearch->FocusColor = ZarnMojave::GetMenuBackColorOver();
    // The store gets its connection here, but its table and prefix only in applyKind, so its
    // queries have to wait for ShowModal.
    oCliFor.DB = host_.DB();
    updatePictureButtons();
}

void wCliFor::InitColori() {
    for (Gruppo* g : {grpAnag, grpResid}) {
        g->GroupColor = ZarnMojave::GetGroupBorderColor();
        g->BordColor = ZarnMojave::GetGroupBorderColor();
        g->ForeColor = ZarnMojave::GetGroupTextColor();
        g->update();
    }
    cmdImgOpen->SetSelectColor(ZarnMojave::GetGroupBorderColor());
    cmdImgClear->SetSelectColor(ZarnMojave::GetGroupBorderColor());
    cmdImgDownload->SetSelectColor(ZarnMojave::GetGroupTextColor());
    txtSearch->FocusColor = ZarnMojave::GetMenuBackColorOver();
    txtSearch->SetTextColor(ZarnMojave::GetMenuTextColorOver());
    txtSearch->IconColor = ZarnMojave::GetMenuTextColorDisable();
    txtSearch->update();
}

// ---- Opening

int64_t wCliFor::ShowModal(EnumTipoCliFor tipo) {
    fillSexList();
    // Each step leans on the ones before: applyKind sets the table and prefix that the rest use,
    // the purge runs before the query so that purged rows are not listed, and fields, navigator
    // and grid are joined before the first rows arrive.
    if (applyKind(tipo)) {
        purgeEmptyRows();
        bindFields();
        setUpNavigator();
        setUpGrid();
        runQuery(std::nullopt);
    }
    const orv::ModalRound round(this);
    // A ModalRunner stands in for exec: it is handed the visible window and drives it itself. If
    // it returns with the window still open, finish closes it without asking about a changed
    // record, so the window is marked for deletion either way.
    if (ModalRunner) {
        setVisible(true);
        ModalRunner(*this);
        if (!closed_) finish();
    } else {
        setWindowModality(Qt::ApplicationModal);
        exec();
    }
    // The result is 0 however the window was closed; it carries no picked row.
    return 0;
}

void wCliFor::fillSexList() {
    // Emptied first, so a second ShowModal on the same window does not double the two entries.
    cboSESSO->ClearItems();
    cboSESSO->AddNewItem(kMaschio());
    cboSESSO->AddNewItem(kFemmina());
    cboSESSO->BuildList(0);
}

// An unknown kind binds nothing: the window opens empty.
bool wCliFor::applyKind(EnumTipoCliFor tipo) {
    // This store only lends its table and prefix: they are copied to the window and to oCliFor,
    // the store that the purge and the browse query go through.
    const std::optional<CLIFORx> store = CLIFORx::OfKind(tipo, host_.DB());
    if (!store) return false;
    TipoCliFor = tipo;
    const bool suppliers = tipo == mEnumaratios::Fornitori;
    setWindowTitle(suppliers ? kFornitori() : kClienti());
    NomeTabella = store->TABELLA;
    Prefix = store->PREFIX;
    oCliFor.TABELLA = NomeTabella;
    oCliFor.PREFIX = Prefix;
    // A customer needs name and surname, a supplier the company name. All three flags are set each
    // time, so none is left over from the other kind.
    txtNOME->Required = !suppliers;
    txtCOGNOME->Required = !suppliers;
    txtRAGSOC->Required = suppliers;
    for (ZarnEditText* t : {txtNOME, txtCOGNOME, txtRAGSOC}) t->update();
    return true;
}

// Only the rows the logged-in user may see: another user's private register
// is never touched.
void wCliFor::purgeEmptyRows() {
    const orv::Condition mine = oCliFor.VisibleTo(session::LoggedInUser(), session::LoggedInIsSuperUser());
    const Status purged = TipoCliFor == mEnumaratios::Fornitori ? oCliFor.CancellaRigheVuoteFOR(mine)
                                                                : oCliFor.CancellaRigheVuoteCLI(mine);
    // A failed purge has had the store's box: the fatal one, or under a file
    // another copy holds the error box, the empty rows waiting for the next one.
    (void)purged.ok();
}

void wCliFor::bindFields() {
    // The column name is the prefix plus the suffix: with a prefix "P", "_NOME" would give
    // "P_NOME". One list thus serves both tables, as long as their columns differ in the prefix
    // alone. The parameter is auto because the fields are of different classes.
    auto bind = [this](auto* field, const char* suffix) { field->DbField = Prefix + QLatin1String(suffix); };
    bind(txtID, "_ID");
    bind(txtID_AN02, "_ID_AN02");
    bind(txtGUID, "_GUID_UNIV");
    bind(txtLASTDATE, "_DATA_LASTMOD");
    bind(txtLASTTIME, "_ORA_LASTMOD");
    bind(txtRAGSOC, "_RAGSOC");
    bind(txtNOME, "_NOME");
    bind(txtCOGNOME, "_COGNOME");
    bind(txtPIVA, "_PIVA");
    bind(txtCODICEFISCALE, "_CODICEFISCALE");
    bind(txtINDIRIZZO, "_INDIRIZZO");
    bind(txtCAP, "_CAP");
    bind(txtLOCALITA, "_LOCALITA");
    bind(txtPROVINCIA, "_PROVINCIA");
    bind(txtTELEFONO, "_TELEFONO");
    bind(txtTELINTERNO, "_TELINTERNO");
    bind(txtFAX, "_FAX");
    bind(txtCELLULARE, "_CELLULARE");
    bind(txtEMAIL, "_EMAIL");
    bind(txtURL, "_URL");
    bind(cboSESSO, "_SESSO");
    bind(txtDATANASCITA, "_DATANASCITA");
    bind(txtLOCNASCITA, "_LOCNASCITA");
    bind(txtPROVNASCITA, "_PROVNASCITA");
    bind(txtNTESSERASAN, "_NTESSERASAN");
    bind(txtPESO, "_PESO");
    bind(txtALTEZZA, "_ALTEZZA");
    bind(txtCODICE, "_CODICE");
    bind(imgPICTURE, "_PICTURE");
    bind(txtNOTE, "_NOTE");
    // The names a refused save calls the fields by that it can refuse.
    txtDATANASCITA->setAccessibleName(kLblDataNasc());
    txtPESO->setAccessibleName(kLblPeso());
    txtALTEZZA->setAccessibleName(kLblAltezza());
}

// The fields in the order of their binding.
void wCliFor::setUpNavigator() {
    // Runs after bindFields, so the fields arrive with their DbField names already set.
    DataCtrl->TableName = NomeTabella;
    DataCtrl->DatabaseFile = orv::FolderItem(host_.DB()->DatabaseFile());
    DataCtrl->SetKeyField(txtID);
    DataCtrl->AddIntegerField(txtID_AN02);
    for (ZarnEditText* t :
         {txtGUID, txtLASTDATE, txtLASTTIME, txtRAGSOC, txtNOME, txtCOGNOME, txtPIVA, txtCODICEFISCALE, txtINDIRIZZO,
          txtCAP, txtLOCALITA, txtPROVINCIA, txtTELEFONO, txtTELINTERNO, txtFAX, txtCELLULARE, txtEMAIL, txtURL})
        DataCtrl->AddStringField(t);
    DataCtrl->AddComboField(cboSESSO);
    DataCtrl->AddDateField(txtDATANASCITA);
    for (ZarnEditText* t : {txtLOCNASCITA, txtPROVNASCITA, txtNTESSERASAN}) DataCtrl->AddStringField(t);
    DataCtrl->AddIntegerField(txtPESO);
    DataCtrl->AddIntegerField(txtALTEZZA);
    DataCtrl->AddStringField(txtCODICE);
    DataCtrl->AddImageField(imgPICTURE);
    DataCtrl->AddNoteField(txtNOTE);
}

// The grid's columns: the key (kept out of sight), then fourteen texts.
void wCliFor::setUpGrid() {
    ZarnMojave::ApplyClassColor(*DataView->Grid(), QPalette::Base, ZarnMojave::GetGridRowBackColor());
    DataView->AlternateColor = ZarnMojave::GetGridRowAlternativeBackColor();
    DataView->DataControl = DataCtrl;
    using Kind = ZarnDataView::EnumTypes;
    DataView->AddColumn(Prefix + QStringLiteral("_ID"), QStringLiteral("Id"), 50,
                        QStringLiteral("###,###,###,###,###,###,###,###"), Kind::Number, 3, false);
    // The titles are kept as functions, not texts, so each is looked up when its column is added.
    // The order of the entries is the order of the columns.
    const struct {
        const char* suffix;
        QString (*title)();
        int width;
    } texts[] = {{"_RAGSOC", &kLblRagSoc, 120},
                 {"_NOME", &kLblNome, 120},
                 {"_COGNOME", &kLblCognone, 120},
                 {"_PIVA", &kLblPiva, 90},
                 {"_CODICEFISCALE", &kLblCodFiscale, 90},
                 {"_INDIRIZZO", &kLblIndirizzo, 120},
                 {"_CAP", &kLblCap, 60},
                 {"_LOCALITA", &kLblCitta, 90},
                 {"_PROVINCIA", &kLblProvincia, 90},
                 {"_TELEFONO", &kLblTelefono, 60},
                 {"_FAX", &kLblFax, 60},
                 {"_CELLULARE", &kLblCellulare, 60},
                 {"_EMAIL", &kLblEmail, 90},
                 {"_URL", &kLblUrl, 90}};
    for (const auto& c : texts)
        DataView->AddColumn(Prefix + QLatin1String(c.suffix), c.title(), c.width, QString(), Kind::Text, 1, true);
    // The link goes both ways: the view was given the navigator above, and the navigator gets the
    // view here, once its columns exist.
    DataCtrl->SetDataView(DataView);
}

std::optional<LookupStatement> wCliFor::GetStrPerTipoAnag(const std::optional<QString>& likePattern) const {
    // The table name is empty until applyKind has accepted a kind; with no statement to run,
    // runQuery leaves the navigator as it is.
    if (NomeTabella.isEmpty()) return std::nullopt;
    return oCliFor.BrowseSelect(session::LoggedInUser(), session::LoggedInIsSuperUser(), likePattern);
}

void wCliFor::runQuery(const std::optional<QString>& likePattern) {
    const std::optional<LookupStatement> browse = GetStrPerTipoAnag(likePattern);
    if (!browse) return;
    // Statement and values come from the same BrowseSelect and are replaced together before the
    // run; values left from an earlier search would not match the new text.
    DataCtrl->SQLQuery = browse->sql;
    DataCtrl->SQLQueryValues = browse->params;
    DataCtrl->RunQuery();
    // Asked for here as well, because a run that changes neither the key's text nor the Delete
    // button's state sets off neither of the two triggers in bindHandlers.
    updatePictureButtons();
}

// ---- Closing

void wCliFor::cmdAnnulla_Action() {
    // The pending changes are offered for saving first; leaveChangedRecord then decides whether
    // the window may go, and a false keeps it open.
    DataCtrl->CheckToSaveBefore();
    if (!leaveChangedRecord()) return;
    finish();
}

void wCliFor::finish() {
    markClosed();
    // The flag tells closeEvent that the question has been dealt with, so this close is accepted
    // without asking again. It is set only around the call.
    closingByCode_ = true;
    close();
    closingByCode_ = false;
}

// The next opening builds a new window; this one goes once the caller is
// back in the event loop.
void wCliFor::markClosed() {
    // Only the first call counts, so deletion is asked for once however the window came to close.
    if (closed_) return;
    closed_ = true;
    deleteLater();
}

// Escape reaches a QDialog as reject, so it takes the same path as the Close button instead of
// just hiding the window.
void wCliFor::reject() { cmdAnnulla_Action(); }

// The close box asks as Close does.
void wCliFor::closeEvent(QCloseEvent* e) {
    if (!closingByCode_) {
        DataCtrl->CheckToSaveBefore();
        if (!leaveChangedRecord()) return e->ignore();
        markClosed();
    }
    // Accepted here without calling QDialog's closeEvent, which would go through reject and put
    // the question a second time.
    e->accept();
}

bool wCliFor::eventFilter(QObject* watched, QEvent* e) {
    // The event is only observed: it still goes on to the base class and the button.
    if (watched == DataCtrl->cmdDelete && e->type() == QEvent::EnabledChange) updatePictureButtons();
    return QDialog::eventFilter(watched, e);
}

// ---- The opener

namespace {

// The main window as the register window's opener.
class MainWindowSide : public wCliForHost {
public:
    explicit MainWindowSide(wMain& w) : w_(w) {}
    QWidget* HostWindow() override { return &w_; }
    orv::Database* DB() override { return w_.Shell().DB(); }

private:
    wMain& w_;
};

}  // namespace

void InstallCliForWindow() {
    wMain::Services.ShowCliFor = [](int64_t kind) {
        wMain* w = wMain::Existing();
        // The connection is checked before the window is built, since setUpNavigator reads the
        // database file's name through that pointer.
        if (!w || !w->Shell().DB()) return;
        // A local is enough because Open comes back only after the modal loop in ShowModal has
        // ended; the register must not use the host later than that.
        MainWindowSide host(*w);
        // The number is cast unchecked; a kind that no store answers to is turned down in
        // applyKind.
        wCliFor::Open(host, static_cast<EnumTipoCliFor>(kind));
    };
}
