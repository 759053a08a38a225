// The register window's form: every control at its window position (a
// group's children are placed by window coordinates too, see Form), captions
// first, then the edges each follows; the layout is the same for both kinds.
#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "platform/EdgeLock.h"
#include "windows/Form.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"
#include "zarnfields/ZarnSearchField.h"

#include <QLabel>
#include <QPushButton>

namespace {

using orv::Edge::Bottom;
using orv::Edge::Left;
using orv::Edge::Right;
using orv::Edge::Top;

// One text field of the master data: where it stands and how much typing it takes.
struct TextField {
    // A pointer to member, so one constant table serves every window: buildMasterData writes the
    // new control through it, and setTabOrders and firstField read it back.
    ZarnEditText* wCliFor::*field;
    // In window coordinates although the parent is grpAnag: with the frame at 5, 240, the place
    // 122, 280 of txtRAGSOC lies 117 right of and 40 below the frame's corner.
    QRect place;
    int limit;
    bool button = false;  // the side button (e-mail and web address)
};

// In tab order, row by row.
const TextField kMasterTexts[] = {
    {&wCliFor::txtRAGSOC, {122, 280, 310, 22}, 100},
    {&wCliFor::txtNOME, {122, 305, 150, 22}, 50},
    {&wCliFor::txtCOGNOME, {282, 305, 150, 22}, 50},
    {&wCliFor::txtPIVA, {122, 330, 110, 22}, 20},
    {&wCliFor::txtCODICEFISCALE, {322, 330, 110, 22}, 20},
    {&wCliFor::txtINDIRIZZO, {122, 355, 310, 22}, 100},
    {&wCliFor::txtCAP, {122, 380, 60, 22}, 20},
    {&wCliFor::txtLOCALITA, {187, 380, 130, 22}, 70},
    {&wCliFor::txtPROVINCIA, {322, 380, 110, 22}, 70},
    {&wCliFor::txtTELEFONO, {122, 405, 110, 22}, 20},
    {&wCliFor::txtTELINTERNO, {322, 405, 110, 22}, 20},
    {&wCliFor::txtFAX, {122, 430, 110, 22}, 20},
    {&wCliFor::txtCELLULARE, {322, 430, 110, 22}, 20},
    {&wCliFor::txtEMAIL, {122, 455, 130, 22}, 255, true},
    {&wCliFor::txtURL, {302, 455, 130, 22}, 255, true},
    {&wCliFor::txtLOCNASCITA, {122, 505, 150, 22}, 70},
    {&wCliFor::txtPROVNASCITA, {282, 505, 150, 22}, 70},
    {&wCliFor::txtNTESSERASAN, {122, 530, 310, 22}, 100},
    {&wCliFor::txtCODICE, {122, 580, 310, 22}, 100},
};

// One caption of the master data. A caption may serve several fields of its row, as lblCapCitProv
// does for three, so this table does not pair up with kMasterTexts.
struct LabelField {
    QLabel* wCliFor::*label;
    // A function rather than a string: the text is fetched when buildMasterLabels runs for a
    // window, not when this table is initialised.
    QString (*text)();
    QRect place;
    // True ties the caption to the frame's bottom edge, false to its top. The captions from
    // lblEmail down, at 457 and below, use true.
    bool followsBottom;
};

// Rows are 25 pixels apart and a caption starts 2 below its field, 282 against 280. The exception
// is lblPesoAlt, at 560 beside fields at 555.
const LabelField kMasterLabels[] = {
    {&wCliFor::lblRagSoc, &wCliForTexts::kLblRagSoc, {15, 282, 100, 20}, false},
    {&wCliFor::lblNome, &wCliForTexts::kLblNomeCognome, {15, 307, 100, 20}, false},
    {&wCliFor::lblPIva, &wCliForTexts::kLblPiva, {15, 332, 100, 20}, false},
    {&wCliFor::lblCodFiscale, &wCliForTexts::kLblCodFiscale, {239, 332, 80, 20}, false},
    {&wCliFor::lblIndirizzo, &wCliForTexts::kLblIndirizzo, {15, 357, 100, 20}, false},
    {&wCliFor::lblCapCitProv, &wCliForTexts::kLblCapCitProv, {15, 382, 100, 21}, false},
    {&wCliFor::lblTelFax, &wCliForTexts::kLblTelefono, {15, 407, 100, 20}, false},
    {&wCliFor::lblCognome1, &wCliForTexts::kLblTelInterno, {239, 407, 80, 20}, false},
    {&wCliFor::lblFax, &wCliForTexts::kLblFax, {15, 432, 100, 20}, false},
    {&wCliFor::lblCognome2, &wCliForTexts::kLblCellulare, {239, 432, 80, 20}, false},
    {&wCliFor::lblEmail, &wCliForTexts::kLblEmail, {15, 457, 100, 20}, true},
    {&wCliFor::lblUrl, &wCliForTexts::kLblUrl, {267, 457, 30, 20}, true},
    {&wCliFor::lblDataNasc, &wCliForTexts::kLblDataNasc, {15, 482, 100, 20}, true},
    {&wCliFor::lblSesso, &wCliForTexts::kLblSesso, {267, 482, 42, 20}, true},
    {&wCliFor::lblCitProvNasc, &wCliForTexts::klblCitProvNasc, {15, 507, 100, 20}, true},
    {&wCliFor::lblNumTess, &wCliForTexts::kLblNumTess, {15, 532, 100, 20}, true},
    {&wCliFor::lblPesoAlt, &wCliForTexts::kLblPesoAlt, {15, 560, 100, 20}, true},
    {&wCliFor::lblCodice, &wCliForTexts::kLblCodice, {15, 582, 100, 20}, true},
};

// The labels' look: left-aligned, wrapping, in the system size (the design's
// 12 points are a smaller type than Qt's); black on the light window, the
// system's text colour on the dark one.
Caption labelLook(bool wrap) { return {Qt::AlignLeft | Qt::AlignTop, wrap, 0, !ZarnMojave::IsDarkMode()}; }

// Shared by the master fields and the hidden text fields, so a change here reaches both. The
// colours are fixed, black on white, whatever the system's mode, unlike the captions'. Required
// starts off, while its width and colour are already set for code that turns it on.
void setUpText(ZarnEditText* t, int limit, bool button) {
    t->SetTextAlignment(1);
    t->SetLimitText(limit);
    t->SetReadOnly(false);
    t->SetPassword(false);
    t->SetBorder(true);
    t->SetTextColorEdit(0x000000);
    t->SetBackColorEdit(0xFFFFFF);
    t->SetShowButton(button);
    t->Required = false;
    t->RequiredWidth = 3;
    t->RequiredColor = 0xFB0106;
}

// Shared by txtPESO, txtALTEZZA and the two hidden key fields. No decimals are kept, which suits
// the keys: shownRow reads txtID as an integer.
void setUpNumber(ZarnEditNumber* n) {
    n->SetDecimalDigits(0);
    n->SetTextAlignment(3);
    n->SetShowButton(false);
    n->SetBorder(true);
    n->SetTextColorEdit(0x000000);
    n->SetBackColorEdit(0xFFFFFF);
    n->CalculatorTextColor = 0xFFFFFF;
    n->CalculatorBackColor = 0x333333;
}

// Only the top and the selection colour differ between the three buttons. Tops of 280, 305 and 330
// with a height of 24 leave one pixel between them, and 460 plus 24 ends at 484, just before the
// picture at 485.
cmdIcon* pictureButton(const Form& f, QWidget* parent, const orv::Picture* icon, int top, orv::Color select) {
    auto* b = f.Place(new cmdIcon(parent), {460, top, 24, 24});
    b->SetIcona(icon);
    b->SetText(QString());
    b->Highlight = true;
    b->SetUnselectColor(0xFFFFFF);
    b->SetSelectColor(select);
    // Neither a click nor Tab moves the keyboard here, so the field being typed in keeps the
    // focus. This is also why setTabOrders leaves these buttons out.
    b->setFocusPolicy(Qt::NoFocus);
    orv::LockEdges(b, Left | Top);
    return b;
}

}  // namespace

// The order matters: nameControls and setTabOrders work on the control pointers, which are null
// until the build steps before them have run. A new build step belongs before nameControls.
void wCliFor::buildWindow() {
    // Matches the initial value of TipoCliFor, the kind the window has before ShowModal is given
    // one.
    setWindowTitle(kClienti());
    setModal(true);
    // CustomizeWindowHint switches off Qt's default title bar hints, so the window gets just the
    // buttons listed here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                   Qt::CustomizeWindowHint);
    resize(kWidth, kHeight);
    // The width cannot go below the opening 800, but the height may shrink from 648 to 570. The
    // grid alone gives up those 78 pixels, going from 205 to 127, as everything below it follows
    // the bottom edge.
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(false);
    buildSearchAndGrid();
    buildMasterData();
    buildOtherData();
    buildNavigator();
    buildHiddenFields();
    nameControls();
    setTabOrders();
    Form::ShowMenuBar(this, MenuFileEdit());
}

// The search box takes the top 26 pixels and the grid starts right under it, ending at 231, 9
// above the two frames at 240.
void wCliFor::buildSearchAndGrid() {
    const Form f(this);
    txtSearch = f.Place(new ZarnSearchField(this), {0, 0, 800, 26});
    txtSearch->SetBackgroundColor(0x000000);
    txtSearch->SetTextColor(0xFFFEFE);
    txtSearch->IconColor = 0xB3B3B3;
    txtSearch->FocusColor = 0x66CCFE;
    txtSearch->TextFind.clear();
    orv::LockEdges(txtSearch, Left | Top | Right);
    DataView = f.Place(new ZarnDataView(this), {0, 26, 800, 205});
    DataView->UseAlternateRows = true;
    DataView->AlternateColor = 0xE2F2FE;
    DataView->SetGridLinesHorizontal(0);
    DataView->SetGridLinesVertical(0);
    DataView->HeaderHeight = 14;
    DataView->DefaultRowHeight = -1;
    DataView->SetTextFont(QStringLiteral("System"));
    DataView->SetTextSize(0);
    DataView->LastIndex = -1;
    // The grid takes up every change of the window's size. In a window 100 pixels taller it is 305
    // high and the frames start at 340 instead of 240, without overlapping.
    orv::LockEdges(DataView, orv::Edge::All);
}

// The frame is made first because captions and fields are its children. Qt deletes them with it,
// so the member pointers own nothing.
void wCliFor::buildMasterData() {
    const Form f(this);
    grpAnag = f.Group(kGrpAnag(), {5, 240, 440, 370});
    grpAnag->ForeColor = 0x000000;
    grpAnag->GroupColor = 0xFFFFFF;
    grpAnag->BordColor = 0xDCDCDC;
    orv::LockEdges(grpAnag, Left | Bottom);
    buildMasterLabels();
    for (const TextField& entry : kMasterTexts) {
        auto* t = f.Place(new ZarnEditText(grpAnag), entry.place);
        setUpText(t, entry.limit, entry.button);
        orv::LockEdges(t, Left | Top);
        this->*entry.field = t;
    }
    // The fields of the rows at 480 and 555 are not plain text fields, so they are missing from
    // kMasterTexts and are placed by hand. The date field gets the window's own clock, which lets
    // a caller of the constructor replace the system's.
    txtDATANASCITA = f.Place(new ZarnEditDate(grpAnag, dateClock_), {122, 480, 130, 22});
    txtDATANASCITA->Separator = QStringLiteral("/");
    txtDATANASCITA->SetShowButton(true);
    txtDATANASCITA->SetBorder(true);
    txtDATANASCITA->SetTextColorEdit(0x000000);
    txtDATANASCITA->SetBackColorEdit(0xFFFFFF);
    txtDATANASCITA->SetStringValue(QString());
    cboSESSO = f.Place(new ZarnEditCombo(grpAnag), {302, 480, 130, 22});
    txtPESO = f.Place(new ZarnEditNumber(grpAnag), {122, 555, 150, 22});
    txtALTEZZA = f.Place(new ZarnEditNumber(grpAnag), {282, 555, 150, 22});
    // The casts give the braced list a single element type. The four classes differ, and without
    // the casts the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(txtDATANASCITA), static_cast<QWidget*>(cboSESSO),
                       static_cast<QWidget*>(txtPESO), static_cast<QWidget*>(txtALTEZZA)})
        orv::LockEdges(w, Left | Top);
    setUpNumber(txtPESO);
    setUpNumber(txtALTEZZA);
}

// Needs grpAnag as parent, so buildMasterData calls it only after creating the frame.
void wCliFor::buildMasterLabels() {
    const Form f(this);
    for (const LabelField& entry : kMasterLabels) {
        // Every caption wraps except lblCodice, which is picked out by comparing the member
        // pointers, so its position in the table does not matter.
        QLabel* l = f.Label(grpAnag, entry.text(), entry.place, labelLook(entry.label != &wCliFor::lblCodice));
        orv::LockEdges(l, Left | (entry.followsBottom ? Bottom : Top));
        this->*entry.label = l;
    }
}

// The frame follows both sides of the window, and so do the picture and the notes inside it, while
// the buttons stay at the left. In a window 100 pixels wider the picture grows from 297 to 397.
// Both end at 782, 13 short of the frame's right edge at 795.
void wCliFor::buildOtherData() {
    const Form f(this);
    grpResid = f.Group(kAltriDati(), {450, 240, 345, 370});
    grpResid->ForeColor = 0x000000;
    grpResid->GroupColor = 0xFFFFFF;
    grpResid->BordColor = 0xDCDCDC;
    orv::LockEdges(grpResid, Left | Right | Bottom);
    cmdImgOpen = pictureButton(f, grpResid, ICO_OPEN(), 280, 0xFFFFFF);
    cmdImgClear = pictureButton(f, grpResid, ICO_DELETE(), 305, 0xFFFFFF);
    cmdImgDownload = pictureButton(f, grpResid, ICO_DOWNLOAD(), 330, 0xD6DBFE);
    imgPICTURE = f.Place(new ZarnEditImage(grpResid), {485, 280, 297, 200});
    imgPICTURE->DraggingActive = true;
    imgPICTURE->ZoomPanelVisible = true;
    imgPICTURE->ZoomValue = 0;
    orv::LockEdges(imgPICTURE, Left | Top | Right);
    lblNote = f.Label(grpResid, kLblNote(), {460, 485, 89, 20}, labelLook(true));
    orv::LockEdges(lblNote, Left | Top);
    txtNOTE = f.Place(new ZarnEditTextArea(grpResid), {460, 505, 322, 95});
    txtNOTE->SetTextColorEdit(0x000000);
    txtNOTE->SetBackColorEdit(0xFFFFFF);
    txtNOTE->SetBorder(true);
    txtNOTE->SetLimitText(0);
    txtNOTE->SetMultiline(false);
    txtNOTE->SetScrollBarHorizontal(false);
    txtNOTE->SetScrollBarVertical(false);
    txtNOTE->SetStyled(false);
    txtNOTE->SetLineHeight(0);
    txtNOTE->SetLineSpacing(0);
    txtNOTE->SetReadOnly(false);
    orv::LockEdges(txtNOTE, Left | Top | Right);
}

void wCliFor::buildNavigator() {
    const Form f(this);
    DataCtrl = f.Place(new ZarnDataControl(this), {122, 619, 673, 22});
    DataCtrl->SetButtonNew(kCmdNuovo());
    DataCtrl->SetButtonSave(kCmdSalva());
    DataCtrl->SetButtonDelete(kCmdElimina());
    DataCtrl->SetShowLabelRecord(true);
    DataCtrl->SetShowButtonRecord(true);
    DataCtrl->SetShowButtonNew(true);
    DataCtrl->SetShowButtonSave(true);
    DataCtrl->SetShowButtonDelete(true);
    DataCtrl->CheckRequired = true;
    // No query and no table yet: the register is known only once ShowModal is given the kind.
    DataCtrl->SQLQuery.clear();
    DataCtrl->TableName.clear();
    // Stretches with the window and keeps its right edge, 122 plus 673, in line with that of
    // grpResid at 795.
    orv::LockEdges(DataCtrl, Left | Right | Bottom);
    // Escape presses Close; Return presses no button.
    cmdAnnulla = f.Button(this, kCmdAnnulla(), {5, 619, 70, 22}, ReturnKey::Ignored);
    orv::LockEdges(cmdAnnulla, Left | Bottom);
}

// Hidden by position, not by visibility: each field's right edge is at -31, as in -141 plus 110 or
// -270 plus 239. They carry the row's key, owner, GUID and stamps: the record handlers take the
// column names from their DbField, and a save writes its stamps into txtLASTDATE and txtLASTTIME.
void wCliFor::buildHiddenFields() {
    const Form f(this);
    txtID = f.Place(new ZarnEditNumber(this), {-141, 180, 110, 22});
    txtID_AN02 = f.Place(new ZarnEditNumber(this), {-141, 214, 110, 22});
    txtGUID = f.Place(new ZarnEditText(this), {-270, 248, 239, 22});
    txtLASTDATE = f.Place(new ZarnEditText(this), {-141, 282, 110, 22});
    txtLASTTIME = f.Place(new ZarnEditText(this), {-141, 316, 110, 22});
    setUpNumber(txtID);
    setUpNumber(txtID_AN02);
    setUpText(txtGUID, 128, false);
    setUpText(txtLASTDATE, 8, false);
    setUpText(txtLASTTIME, 8, false);
    // txtID is not in this list. RecordShown and shownRow read it to tell whether a row is shown
    // and which one.
    for (QWidget* w : {static_cast<QWidget*>(txtID_AN02), static_cast<QWidget*>(txtGUID),
                       static_cast<QWidget*>(txtLASTDATE), static_cast<QWidget*>(txtLASTTIME)})
        w->setEnabled(false);
    // The navigator enables them with every query that finds rows; lying
    // outside the window, they take no Tab, so no typing lands in them.
}

// Each control answers to its name, as the form calls it.
void wCliFor::nameControls() {
    // The captions are left out. A control added to the form needs its own entry here to be found
    // by name.
    Form::NameControls({ORV_CONTROL(txtSearch),      ORV_CONTROL(DataView),
                        ORV_CONTROL(grpAnag),        ORV_CONTROL(txtRAGSOC),
                        ORV_CONTROL(txtNOME),        ORV_CONTROL(txtCOGNOME),
                        ORV_CONTROL(txtPIVA),        ORV_CONTROL(txtCODICEFISCALE),
                        ORV_CONTROL(txtINDIRIZZO),   ORV_CONTROL(txtCAP),
                        ORV_CONTROL(txtLOCALITA),    ORV_CONTROL(txtPROVINCIA),
                        ORV_CONTROL(txtTELEFONO),    ORV_CONTROL(txtTELINTERNO),
                        ORV_CONTROL(txtFAX),         ORV_CONTROL(txtCELLULARE),
                        ORV_CONTROL(txtEMAIL),       ORV_CONTROL(txtURL),
                        ORV_CONTROL(txtDATANASCITA), ORV_CONTROL(cboSESSO),
                        ORV_CONTROL(txtLOCNASCITA),  ORV_CONTROL(txtPROVNASCITA),
                        ORV_CONTROL(txtNTESSERASAN), ORV_CONTROL(txtPESO),
                        ORV_CONTROL(txtALTEZZA),     ORV_CONTROL(txtCODICE),
                        ORV_CONTROL(grpResid),       ORV_CONTROL(cmdImgOpen),
                        ORV_CONTROL(cmdImgClear),    ORV_CONTROL(cmdImgDownload),
                        ORV_CONTROL(imgPICTURE),     ORV_CONTROL(txtNOTE),
                        ORV_CONTROL(DataCtrl),       ORV_CONTROL(cmdAnnulla),
                        ORV_CONTROL(txtID),          ORV_CONTROL(txtID_AN02),
                        ORV_CONTROL(txtGUID),        ORV_CONTROL(txtLASTDATE),
                        ORV_CONTROL(txtLASTTIME)});
}

// The window's order, then each frame's own, row by row; the fields outside
// the window take no Tab (Form::TabOrder passes over what lies out of view).
void wCliFor::setTabOrders() {
    std::vector<QWidget*> controls = {txtSearch, DataView};
    // The table's order is the Tab order, so moving an entry there moves its stop here as well.
    for (const TextField& entry : kMasterTexts) {
        controls.push_back(this->*entry.field);
        // Puts the row at 480 between txtURL at 455 and txtLOCNASCITA at 505. The test is on the
        // field, so it holds if entries are added before it.
        if (entry.field == &wCliFor::txtURL) controls.insert(controls.end(), {txtDATANASCITA, cboSESSO});
        // Likewise the row at 555 goes between txtNTESSERASAN at 530 and txtCODICE at 580.
        if (entry.field == &wCliFor::txtNTESSERASAN) controls.insert(controls.end(), {txtPESO, txtALTEZZA});
    }
    controls.insert(controls.end(), {imgPICTURE, txtNOTE, DataCtrl, cmdAnnulla});
    // Round again from Close to the search box, past whatever Qt left after it.
    controls.push_back(txtSearch);
    Form(this).TabOrder(controls);
}

// The first entry of kMasterTexts, now txtRAGSOC for both kinds. DataCtrl_AfterRecordNew focuses
// it, so reordering the table also changes where a new row's typing starts. It is null until
// buildMasterData has run.
ZarnEditText* wCliFor::firstField() const { return this->*kMasterTexts[0].field; }
