// The users window's form: every control at its window position (children of
// a group or page are placed by window coordinates too, see Form), captions
// and settings first, handlers last, so building it runs none of them.
#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "platform/EdgeLock.h"
#include "platform/Rectangle.h"
#include "windows/Form.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/PageButtons.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

#include <vector>

namespace {

namespace E = orv::Edge;

// Captions and fields in the system font, whose size holds the longest
// captions in their room.
Caption plain() { return {Qt::AlignLeft | Qt::AlignVCenter, false, 0, false}; }
// The account page uses this for captions that stand left of their field, so that each text ends
// next to it: a caption at 20 with width 125 ends at 145, and its field starts at 150.
Caption rightAligned() { return {Qt::AlignRight | Qt::AlignVCenter, false, 0, false}; }

// Builds a plain text field with a limit on typed characters. The field is enabled unless the
// caller says otherwise; the account page passes false for fields that a check box governs.
QLineEdit* line(const Form& f, QWidget* parent, const QRect& r, int limit, bool enabled = true) {
    QLineEdit* t = f.Line(parent, r, 0, enabled);
    // A limit of 0 means no limit of its own: txtImmagine passes 0 and gets 32767, Qt's own
    // default, while txtCap passes 20 and gets 20. Handing 0 on to setMaxLength would leave a
    // field that holds no text.
    t->setMaxLength(limit > 0 ? limit : 32767);
    return t;
}

// Used for the company name, the user name and the two password fields. They all start as
// required, editable and black on white; only the limit and the masking differ, and masked is true
// for the two password fields.
ZarnEditText* zarnText(const Form& f, QWidget* parent, const QRect& r, int limit, bool masked) {
    auto* t = f.Place(new ZarnEditText(parent), r);
    t->Required = true;
    t->RequiredWidth = 3;
    t->RequiredColor = ZarnEditField::kDefaultRequiredColor;
    t->SetLimitText(limit);
    t->SetTextAlignment(1);
    t->SetPassword(masked);
    t->SetReadOnly(false);
    t->SetShowButton(false);
    t->SetBorder(true);
    t->SetBackColorEdit(0xFFFFFF);
    t->SetTextColorEdit(0x000000);
    return t;
}

// The enabled argument is false for boxes that depend on another box, chkAccAuth and
// chkAccShowPass; their handlers enable them later.
QCheckBox* check(const Form& f, QWidget* parent, const QString& caption, const QRect& r, bool enabled = true) {
    auto* c = f.Place(new QCheckBox(caption, parent), r);
    c->setEnabled(enabled);
    return c;
}

// A group frame on a page.
Gruppo* pageGroup(const Form& f, QWidget* page, const QString& caption, const QRect& r) {
    // The frame is made first and then moved to its page. Qt hides a widget when its parent
    // changes and puts it at the page's origin, so it must be placed a second time and made
    // visible again. Without these steps the group and all its fields would be missing from the
    // page.
    Gruppo* g = f.Group(caption, r);
    g->setParent(page);
    f.Place(g, r);
    g->setVisible(true);
    g->GroupColor = 0xFFFFFF;
    g->ForeColor = 0x000000;
    g->BordColor = 0xFFFFFF;
    return g;
}

// The buttons take no focus, so a click on one leaves the keyboard in the field where the user was
// typing. For the same reason applyTabOrder lists them among the controls outside the tab chain.
cmdIcon* pictureButton(const Form& f, QWidget* parent, const orv::Picture* icon, const QRect& r) {
    auto* b = f.Place(new cmdIcon(parent), r);
    b->SetIcona(icon);
    b->SetText(QString());
    b->Highlight = true;
    b->TextColor = 0x000000;
    b->SetUnselectColor(0xFFFFFF);
    b->SetSelectColor(0xD6DBFE);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Builds the whole form in a fixed order: first the controls, then the edge locks, names and tab
// order, which read the control pointers and would find them null any earlier.
void wUtenti::buildWindow() {
    setWindowTitle(kUtenti());
    setModal(true);
    // CustomizeWindowHint drops the default window decorations, so only the title, the close box
    // and the minimise and maximise boxes named here appear. Changing the flags hides a window
    // that is already visible, so this belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                   Qt::CustomizeWindowHint);
    resize(kWidth, kHeight);
    // The design size is also the smallest one, so the user can only enlarge the window. The
    // reduced height of 370 lies below this minimum, so the minimum must be lowered before the
    // window can shrink to it.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(false);
    buildButtons();
    buildPages();
    lockEdges();
    nameControls();
    applyTabOrder();
    Form::ShowMenuBar(this, MenuFileEdit());
}

// Builds what stays in sight whichever page is chosen: the grid, the page buttons and the four
// commands at the bottom. In a QDialog, Return typed in a field can press a push button, hence
// ReturnKey::Ignored on commands such as Save and Delete.
void wUtenti::buildButtons() {
    const Form f(this);
    cmdNuovo = f.Button(this, kCmdNuovo(), {700, 568, 80, 22}, ReturnKey::Ignored);
    cmdElimina = f.Button(this, kCmdElimina(), {102, 568, 80, 22}, ReturnKey::Ignored);
    // Delete takes focus from a click but not from Tab, which agrees with its place in the second
    // list of applyTabOrder.
    cmdElimina->setFocusPolicy(Qt::ClickFocus);
    cmdSalva = f.Button(this, kCmdSalva(), {608, 568, 80, 22}, ReturnKey::Ignored);
    GRD = f.Place(new GridUtenti(this), {0, 0, 790, 230});
    cmdAnnulla = f.Button(this, kCmdAnnulla(), {10, 568, 80, 22}, ReturnKey::Ignored);
    // Three segments of 100 fill the width of 300. They stand in the same order as the pages made
    // in buildPages (registry, additional data, mail account), and the first one starts selected,
    // as page 0 does. Moving a segment means moving its page too.
    segAnag = f.Place(new PageButtons(this), {0, 235, 300, 24});
    segAnag->AddSegment(kAnagrafica(), 100, true);
    segAnag->AddSegment(kDatiAggiuntivi(), 100);
    segAnag->AddSegment(QStringLiteral("Account Email"), 100);
    // Held outside the visible area: it only sends.
    mySmtp = f.Place(new ZarnSmtp(this), {-109, -128, 77, 67});
    // Neutral starting values. Before each test cmdTestAccount_Action calls LoadSender with the
    // account as stored, so the server settings do not come from here.
    mySmtp->ServerPort = 0;
    mySmtp->RequiredAuthentication = false;
    mySmtp->ServerConnectionMode = 0;
    mySmtp->TimeOutSeconds = 30;
}

// Makes the three pages and fills them. The stack runs from 257 to 558, which leaves 10 above the
// command buttons at 568.
void wUtenti::buildPages() {
    const Form f(this);
    pageAnag = f.Place(new QStackedWidget(this), {0, 257, 790, 301});
    std::array<QWidget*, 3> pages{};
    for (QWidget*& page : pages) {
        page = new QWidget(pageAnag);
        pageAnag->addWidget(page);
        // The stack lays out only its current page, so the hidden ones would keep Qt's default
        // size. Giving every page its design size now means that the controls placed on it and the
        // edges locked later start from the right measures.
        page->setGeometry(0, 0, 790, 301);
    }
    pageAnag->setCurrentIndex(0);
    buildRegistryPage(pages[0]);
    buildContactsGroup(pages[0]);
    buildAdditionalPage(pages[1]);
    buildAccountPage(pages[2]);
    buildTestGroup(pages[2]);
}

// Positions are those of the window, not of the group. txtIndirizzo at 120, 338 in a group at 10,
// 268 therefore lies 110 to the right and 70 down inside the group. When the group moves, the
// coordinates of its children must be changed as well.
void wUtenti::buildRegistryPage(QWidget* page) {
    const Form f(this);
    grpAnag = pageGroup(f, page, kGrpAnag(), {10, 268, 440, 280});
    QWidget* g = grpAnag;
    txtIndirizzo = line(f, g, {120, 338, 310, 22}, 100);
    txtProvincia = line(f, g, {380, 368, 50, 22}, 70);
    txtLocalita = line(f, g, {208, 368, 160, 22}, 70);
    txtCap = line(f, g, {120, 368, 80, 22}, 20);
    txtPIva = line(f, g, {120, 398, 310, 22}, 20);
    txtNome = line(f, g, {120, 428, 150, 22}, 50);
    txtCognome = line(f, g, {280, 428, 150, 22}, 50);
    lblRagSoc = f.Label(g, kLblRagSoc(), {20, 309, 95, 20}, plain());
    lblIndirizzo = f.Label(g, kLblIndirizzo(), {20, 339, 95, 20}, plain());
    lblCapCitProv = f.Label(g, kLblCapCitProv(), {20, 369, 95, 20}, plain());
    lblPIva = f.Label(g, kLblPiva(), {20, 399, 95, 20}, plain());
    lblNome = f.Label(g, kLblNome(), {20, 429, 95, 20}, plain());
    lblUsername = f.Label(g, kLblUsername(), {20, 459, 95, 20}, plain());
    lblPassword = f.Label(g, kLblPassword(), {20, 489, 95, 20}, plain());
    lblConfPsw = f.Label(g, kLblConfPsw(), {20, 522, 95, 20}, plain());
    chkAdmin = check(f, g, kChkAdmin(), {280, 457, 150, 24});
    chkPswObb = check(f, g, kPasswordObblig(), {280, 487, 150, 24});
    lblValId = f.Label(g, QStringLiteral("Id"), {394, 276, 36, 20}, plain());
    // The label is built and named like the others but starts hidden, so it takes no visible room
    // in the group.
    lblValId->hide();
    txtRagSoc = zarnText(f, g, {120, 308, 310, 22}, 100, false);
    txtUsername = zarnText(f, g, {120, 458, 150, 22}, 30, false);
    txtPassword = zarnText(f, g, {120, 488, 150, 22}, 30, true);
    txtConfPsw = zarnText(f, g, {120, 518, 150, 22}, 30, true);
}

// Fields are created here in no particular order, since applyTabOrder decides how Tab moves. The
// group also holds the colour and the two address-book choices.
void wUtenti::buildContactsGroup(QWidget* page) {
    const Form f(this);
    grpTel = pageGroup(f, page, kGrpTel(), {460, 268, 320, 280});
    QWidget* g = grpTel;
    txtFax = line(f, g, {580, 368, 180, 22}, 20);
    txtCellulare = line(f, g, {580, 398, 180, 22}, 20);
    txtTelefono = line(f, g, {580, 338, 180, 22}, 20);
    txtTelInterno = line(f, g, {580, 308, 180, 22}, 20);
    lblUrl = f.Label(g, kLblUrl(), {470, 429, 95, 20}, plain());
    txtUrl = line(f, g, {580, 428, 180, 22}, 255);
    lblTelInterno = f.Label(g, kLblTelInterno(), {470, 309, 95, 20}, plain());
    lblTelefono = f.Label(g, kLblTelefono(), {470, 339, 95, 20}, plain());
    lblFax = f.Label(g, QStringLiteral("Fax"), {470, 369, 95, 20}, plain());
    lblCellulare = f.Label(g, kLblCellulare(), {470, 399, 95, 20}, plain());
    // The rectangle itself holds the chosen colour: rctColor_MouseUp passes its fill colour to the
    // pop-up and writes the selected one back. White is only the value before the first user is
    // shown.
    rctColor = f.Place(new orv::Rectangle(g), {580, 458, 180, 22});
    rctColor->SetFillColor(0xFFFFFF);
    rctColor->SetBorderColor(0x000000);
    rctColor->SetBorderWidth(1);
    // Both buttons share one parent, and Qt makes radio buttons of the same parent exclude each
    // other, so no button group is needed. Another radio button placed in this group would join
    // the same choice.
    rbtTipoAnag[0] = f.Place(new QRadioButton(kCondivise(), g), {580, 508, 90, 20});
    rbtTipoAnag[1] = f.Place(new QRadioButton(kPrivate(), g), {682, 508, 90, 20});
    rbtTipoAnag[0]->setChecked(true);
    lblColore = f.Label(g, kLblColore(), {470, 459, 95, 20}, plain());
    lblTipoAnag = f.Label(g, kLblTipoAnag(), {470, 509, 95, 20}, plain());
}

void wUtenti::buildAdditionalPage(QWidget* page) {
    const Form f(this);
    grpAggiuntivi = pageGroup(f, page, kGrpAggiuntivi(), {10, 268, 770, 280});
    QWidget* g = grpAggiuntivi;
    // Built disabled and hidden, so the user can neither see nor type in it; limit 0 gives it the
    // 32767 characters of line().
    txtImmagine = line(f, g, {669, 275, 80, 21}, 0, false);
    txtImmagine->hide();
    txtCodice = line(f, g, {120, 312, 250, 22}, 20);
    txtCodFiscale = line(f, g, {120, 346, 250, 22}, 20);
    txaNote = f.Place(new QPlainTextEdit(g), {120, 380, 250, 162});
    // Without this, Tab would insert a tab character into the notes and keyboard users could not
    // move on to the next control.
    txaNote->setTabChangesFocus(true);
    txaNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txaNote->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lblCodice = f.Label(g, kLblCodice(), {20, 313, 95, 20}, plain());
    lblCodFiscale = f.Label(g, kLblCodFiscale(), {20, 347, 89, 20}, plain());
    lblNote = f.Label(g, kLblNote(), {20, 381, 95, 20}, plain());
    // The three buttons stand in a column with a step of 25 (312, 337, 362) and end at 414, just
    // left of the picture, which starts at 415.
    cmdImgOpen = pictureButton(f, g, ICO_OPEN(), {390, 312, 24, 24});
    cmdImgClear = pictureButton(f, g, ICO_DELETE(), {390, 337, 24, 24});
    cmdImgDownload = pictureButton(f, g, ICO_DOWNLOAD(), {390, 362, 24, 24});
    picImage = f.Place(new ZarnEditImage(g), {415, 312, 360, 230});
    picImage->DraggingActive = true;
}

void wUtenti::buildAccountPage(QWidget* page) {
    const Form f(this);
    grpAccountEmail = pageGroup(f, page, QStringLiteral("Account Email"), {10, 268, 470, 280});
    QWidget* g = grpAccountEmail;
    lblAccNomeVis = f.Label(g, kAccNomeVis(), {20, 311, 125, 20}, rightAligned());
    lblAccEmail = f.Label(g, kAccEmail(), {20, 336, 125, 20}, rightAligned());
    lblAccServer = f.Label(g, kAccServer(), {20, 393, 125, 20}, rightAligned());
    lblAccUser = f.Label(g, kAccUser(), {20, 474, 125, 20}, rightAligned());
    lblAccPass = f.Label(g, kAccPass(), {20, 499, 125, 20}, rightAligned());
    txtAccNomeVis = line(f, g, {150, 308, 310, 22}, 100);
    chkAccUsaServer = check(f, g, kAccUsaServer(), {150, 366, 218, 24});
    // This field and the others that depend on a box start disabled by hand because both boxes
    // start unchecked and Qt emits toggled only on a change, so no handler has run yet. Ticking
    // chkAccUsaServer enables the server fields and ticks chkAccAuth, whose own handler then
    // enables the user name and the password.
    txtAccServer = line(f, g, {150, 390, 218, 22}, 255, false);
    txtAccPorta = line(f, g, {380, 390, 80, 22}, 5, false);
    // Accepts zero to five digits, so letters and signs cannot be typed and the field may be left
    // empty; BuildUserValues turns an empty port into "0". The field owns the validator, which
    // goes when the field does.
    txtAccPorta->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtAccPorta));
    txtAccPorta->setAlignment(Qt::AlignCenter);
    cboAccSSL = f.Place(new QComboBox(g), {380, 416, 80, 22});
    // Indexes follow this order: NO is 0, SSL 1, TLS 2 and AUTO 3. An item inserted in the middle
    // would shift those after it for any code that goes by index, as the next line does.
    cboAccSSL->addItems({QStringLiteral("NO"), QStringLiteral("SSL"), QStringLiteral("TLS"), QStringLiteral("AUTO")});
    cboAccSSL->setCurrentIndex(0);
    cboAccSSL->setEnabled(false);
    lblAccSSL = f.Label(g, kAccSSL(), {150, 419, 218, 20}, rightAligned());
    chkAccAuth = check(f, g, kAccAuth(), {150, 447, 310, 24}, false);
    txtAccUser = line(f, g, {150, 471, 310, 22}, 255, false);
    txtAccPass = line(f, g, {150, 496, 140, 22}, 255, false);
    // Matches chkAccShowPass, which starts unchecked. Its handler changes the echo mode only when
    // the box is toggled, so the first state has to be set here.
    txtAccPass->setEchoMode(QLineEdit::Password);
    chkAccShowPass = check(f, g, QStringLiteral("Show Password"), {302, 495, 158, 24}, false);
    // Despite its name this is the caption of the port: it stands at 373 with height 16, directly
    // above txtAccPorta at 390.
    lblAccUser1 = f.Label(g, kAccPort(), {380, 373, 80, 16}, {Qt::AlignCenter, false, 0, false});
    txtEmail = line(f, g, {150, 333, 310, 22}, 255);
}

void wUtenti::buildTestGroup(QWidget* page) {
    const Form f(this);
    grpAccountTest = pageGroup(f, page, QStringLiteral("Test Account"), {490, 268, 290, 280});
    QWidget* g = grpAccountTest;
    // Starts empty. The account test writes here: the greeting, the progress, then success or the
    // error, or the request to type the password again when nothing can be sent.
    lblTest = f.Label(g, QString(), {510, 367, 250, 105}, {Qt::AlignLeft | Qt::AlignTop, true, 0, false});
    cmdTestAccount = f.Button(g, QStringLiteral("Test Account"), {510, 305, 250, 50}, ReturnKey::Ignored);
    // Fills the group's lower right corner exactly: 716 + 64 is 780 and 484 + 64 is 548, the right
    // and bottom ends of the group.
    imgTestOK = f.Label(g, QString(), {716, 484, 64, 64}, {Qt::AlignCenter, false, 0, false});
    // Comes last because it needs imgTestOK. The form starts with the picture of an account not
    // yet tested.
    showTestPicture(false);
}

// Decides who gets the extra room when the window grows. With 300 more in height the grid goes
// from 230 to 530, while the page buttons, the pages and the commands keep their height and move
// down. With 210 more in width grpAnag stays 440 wide and grpTel goes from 320 to 530.
void wUtenti::lockEdges() {
    orv::LockEdges(GRD, E::Left | E::Top | E::Right | E::Bottom);
    orv::LockEdges(segAnag, E::Left | E::Bottom);
    orv::LockEdges(pageAnag, E::Left | E::Right | E::Bottom);
    for (QWidget* w : {cmdSalva, cmdNuovo}) orv::LockEdges(w, E::Right | E::Bottom);
    for (QWidget* w : {cmdAnnulla, cmdElimina}) orv::LockEdges(w, E::Left | E::Bottom);
    for (QWidget* w : {static_cast<QWidget*>(grpAnag), static_cast<QWidget*>(grpAccountEmail)})
        orv::LockEdges(w, E::Left | E::Bottom);
    for (QWidget* w : {grpTel, grpAggiuntivi, grpAccountTest}) orv::LockEdges(w, E::Left | E::Right | E::Bottom);
    // The casts give the braced list one element type: a ZarnEditImage pointer and a QPushButton
    // pointer side by side would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(picImage), static_cast<QWidget*>(cmdTestAccount)})
        orv::LockEdges(w, E::Left | E::Top | E::Right);
    orv::LockEdges(lblTest, E::Left | E::Top | E::Right | E::Bottom);
}

// Parent by parent: the window, the two registry groups, then the other pages.
void wUtenti::nameControls() {
    // These lists are kept by hand, so a control added to the form needs its entry here, under its
    // own parent, and must be built before this runs.
    Form::NameControls({ORV_CONTROL(GRD), ORV_CONTROL(segAnag), ORV_CONTROL(pageAnag), ORV_CONTROL(cmdSalva),
                        ORV_CONTROL(cmdNuovo), ORV_CONTROL(cmdAnnulla), ORV_CONTROL(cmdElimina), ORV_CONTROL(mySmtp)});
    Form::NameControls(
        {ORV_CONTROL(grpAnag),      ORV_CONTROL(grpTel),       ORV_CONTROL(lblRagSoc),     ORV_CONTROL(txtRagSoc),
         ORV_CONTROL(lblIndirizzo), ORV_CONTROL(txtIndirizzo), ORV_CONTROL(lblCapCitProv), ORV_CONTROL(txtCap),
         ORV_CONTROL(txtLocalita),  ORV_CONTROL(txtProvincia), ORV_CONTROL(lblPIva),       ORV_CONTROL(txtPIva),
         ORV_CONTROL(lblNome),      ORV_CONTROL(txtNome),      ORV_CONTROL(txtCognome),    ORV_CONTROL(lblUsername),
         ORV_CONTROL(txtUsername),  ORV_CONTROL(chkAdmin),     ORV_CONTROL(chkPswObb),     ORV_CONTROL(lblPassword),
         ORV_CONTROL(txtPassword),  ORV_CONTROL(lblConfPsw),   ORV_CONTROL(txtConfPsw),    ORV_CONTROL(lblValId)});
    Form::NameControls({ORV_CONTROL(lblTelInterno), ORV_CONTROL(txtTelInterno), ORV_CONTROL(lblTelefono),
                        ORV_CONTROL(txtTelefono), ORV_CONTROL(lblFax), ORV_CONTROL(txtFax), ORV_CONTROL(lblCellulare),
                        ORV_CONTROL(txtCellulare), ORV_CONTROL(lblUrl), ORV_CONTROL(txtUrl), ORV_CONTROL(lblColore),
                        ORV_CONTROL(rctColor), ORV_CONTROL(lblTipoAnag), ORV_CONTROL(rbtTipoAnag[0]),
                        ORV_CONTROL(rbtTipoAnag[1])});
    Form::NameControls({ORV_CONTROL(grpAggiuntivi), ORV_CONTROL(lblCodice), ORV_CONTROL(txtCodice),
                        ORV_CONTROL(lblCodFiscale), ORV_CONTROL(txtCodFiscale), ORV_CONTROL(lblNote),
                        ORV_CONTROL(txaNote), ORV_CONTROL(cmdImgOpen), ORV_CONTROL(cmdImgClear),
                        ORV_CONTROL(cmdImgDownload), ORV_CONTROL(picImage), ORV_CONTROL(txtImmagine),
                        ORV_CONTROL(grpAccountEmail), ORV_CONTROL(grpAccountTest)});
    Form::NameControls(
        {ORV_CONTROL(lblAccNomeVis),   ORV_CONTROL(txtAccNomeVis),  ORV_CONTROL(lblAccEmail),  ORV_CONTROL(txtEmail),
         ORV_CONTROL(chkAccUsaServer), ORV_CONTROL(lblAccServer),   ORV_CONTROL(txtAccServer), ORV_CONTROL(lblAccUser1),
         ORV_CONTROL(txtAccPorta),     ORV_CONTROL(lblAccSSL),      ORV_CONTROL(cboAccSSL),    ORV_CONTROL(chkAccAuth),
         ORV_CONTROL(lblAccUser),      ORV_CONTROL(txtAccUser),     ORV_CONTROL(lblAccPass),   ORV_CONTROL(txtAccPass),
         ORV_CONTROL(chkAccShowPass),  ORV_CONTROL(cmdTestAccount), ORV_CONTROL(lblTest),      ORV_CONTROL(imgTestOK)});
}

// Sets the order explicitly because the order of creation would give another one: txtIndirizzo,
// for instance, is built before txtRagSoc. Qt passes over disabled controls and those on hidden
// pages, so one chain serves all three pages. A new control belongs in the first list if Tab
// should reach it, otherwise in the second.
void wUtenti::applyTabOrder() {
    // The grid, the page buttons, each page group by group, then the buttons
    // below; the picture's buttons and Delete answer the mouse only.
    Form(this).TabOrder({GRD,           segAnag,        txtRagSoc,      txtIndirizzo, txtCap,
                         txtLocalita,   txtProvincia,   txtPIva,        txtNome,      txtCognome,
                         txtUsername,   chkAdmin,       chkPswObb,      txtPassword,  txtConfPsw,
                         txtTelInterno, txtTelefono,    txtFax,         txtCellulare, txtUrl,
                         rctColor,      rbtTipoAnag[0], rbtTipoAnag[1], txtCodice,    txtCodFiscale,
                         txaNote,       picImage,       txtAccNomeVis,  txtEmail,     chkAccUsaServer,
                         txtAccServer,  txtAccPorta,    cboAccSSL,      chkAccAuth,   txtAccUser,
                         txtAccPass,    chkAccShowPass, cmdTestAccount, cmdSalva,     cmdNuovo,
                         cmdAnnulla,    mySmtp},
                        {cmdElimina, cmdImgOpen, cmdImgClear, cmdImgDownload, txtImmagine});
}
