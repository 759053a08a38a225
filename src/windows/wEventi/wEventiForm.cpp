// The editor's form: every control at its window position (children of a
// group are placed by window coordinates too), captions first, handlers last.
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "platform/EdgeLock.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/wEventi.h"
#include "zarnfields/ZarnEditDate.h"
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

namespace {

// Puts w at window coordinates inside its parent (a group or the window).
template <typename W>
W* place(W* w, QWidget* window, int left, int top, int width, int height) {
    const QPoint origin = w->parentWidget() == window ? QPoint() : w->parentWidget()->mapTo(window, QPoint());
    w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    return w;
}

QFont sized(int points) {
    QFont f;
    f.setPointSize(points);
    return f;
}

Gruppo* makeGroup(QWidget* window, const QString& caption, int left, int top, int width, int height) {
    auto* g = place(new Gruppo(window), window, left, top, width, height);
    g->GroupCaption = caption;
    g->Raggio = 0;
    g->ForeColor = 0x000000;
    g->TitleHeight = 24;
    g->GroupColor = 0xFFFFFF;
    g->TitleVisible = true;
    g->OffsetTitlePositionTop = 0;
    g->BordColor = 0xDCDCDC;
    g->TitleFont = QStringLiteral("System");
    g->TitleSize = 12;
    g->TitleBold = false;
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// Labels before a field are right-aligned and wrap; the recurrence labels stay on one line.
QLabel* makeLabel(QWidget* parent, QWidget* window, const QString& text, QRect r, Qt::Alignment align, bool wrap = true,
                  int points = 12) {
    auto* l = place(new QLabel(text, parent), window, r.x(), r.y(), r.width(), r.height());
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(wrap);
    l->setFont(sized(points));
    l->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLineEdit* makeLine(QWidget* parent, QWidget* window, QRect r, bool enabled = true) {
    auto* t = place(new QLineEdit(parent), window, r.x(), r.y(), r.width(), r.height());
    t->setFont(sized(12));
    t->setEnabled(enabled);
    return t;
}

QPushButton* makeButton(QWidget* parent, QWidget* window, const QString& caption, QRect r) {
    auto* b = place(new QPushButton(caption, parent), window, r.x(), r.y(), r.width(), r.height());
    // No button answers Return.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QComboBox* makeTimeBox(QWidget* parent, QWidget* window, QRect r) {
    auto* c = place(new QComboBox(parent), window, r.x(), r.y(), r.width(), r.height());
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void setupDateField(ZarnEditDate* d) {
    d->Separator = QStringLiteral("/");
    d->SetShowButton(true);
    d->SetBorder(true);
    d->SetBackColorEdit(0xFFFFFF);
    d->SetTextColorEdit(0x000000);
    d->Required = false;
    d->RequiredWidth = 3;
    d->RequiredColor = 0xFB0106;
    d->DbField.clear();
    d->ToSave = false;
    d->UseFocusRing = false;
}

}  // namespace

void wEventi::buildWindow() {
    setWindowTitle(kEventi());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setEditorWidth(kNarrowWidth);
    setAutoFillBackground(false);
    buildEventGroup();
    buildContactGroup();
    buildButtons();
    buildRecurrenceGroup();
    orv::LockEdges(grpAnag, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    orv::LockEdges(lblTest, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    for (QWidget* b : {static_cast<QWidget*>(btnSalva), static_cast<QWidget*>(btnElimina),
                       static_cast<QWidget*>(btnAnnulla), static_cast<QWidget*>(cmdSendEmailToUser)})
        orv::LockEdges(b, orv::Edge::Left | orv::Edge::Bottom);
}

void wEventi::buildEventGroup() {
    QWidget* w = this;
    grpEvento = makeGroup(w, kGrpEvento(), 10, 200, 710, 322);
    QWidget* g = grpEvento;
    const auto right = Qt::AlignRight, left = Qt::AlignLeft;
    lblTitolo = makeLabel(g, w, kLblTitolo(), {30, 237, 120, 20}, right);
    txtTitolo = place(new ZarnEditText(g), w, 160, 235, 260, 22);
    txtTitolo->Required = true;
    txtTitolo->RequiredWidth = 3;
    txtTitolo->RequiredColor = 0xFB0106;
    txtTitolo->SetTextAlignment(1);
    txtTitolo->SetLimitText(0);
    txtTitolo->SetReadOnly(false);
    txtTitolo->SetShowButton(false);
    txtTitolo->SetBorder(true);
    txtTitolo->SetBackColorEdit(0xFFFFFF);
    txtTitolo->SetTextColorEdit(0x000000);
    lblLuogo = makeLabel(g, w, kLblLuogo(), {435, 237, 75, 20}, right);
    txtLuogo = makeLine(g, w, {520, 234, 182, 22});
    txtLuogo->setMaxLength(kLuogoLimit);
    lblDataOraIni = makeLabel(g, w, kLblDataOraIni(), {30, 262, 120, 20}, right);
    txtDataIni = place(new ZarnEditDate(g), w, 160, 260, 153, 22);
    setupDateField(txtDataIni);
    cboOraIni = makeTimeBox(g, w, {325, 260, 95, 22});
    lblDataOraFin = makeLabel(g, w, kLblDataOraFin(), {30, 287, 120, 20}, right);
    txtDataFin = place(new ZarnEditDate(g), w, 160, 285, 153, 22);
    setupDateField(txtDataFin);
    cboOraFin = makeTimeBox(g, w, {325, 285, 95, 22});
    chkGioInt = place(new QCheckBox(kChkGioInt(), g), w, 452, 285, 125, 24);
    lblNote = makeLabel(g, w, kLblNote(), {30, 320, 120, 20}, left);
    txaNote = place(new QPlainTextEdit(g), w, 30, 340, 478, 168);
    txaNote->setTabChangesFocus(true);
    txaNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txaNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblColore = makeLabel(g, w, kLblColore(), {520, 320, 179, 21}, left);
    picColor = place(new qozaColorPicker(g), w, 520, 340, 180, 165);
    picColor->SelectedColor = 0xFFFFFF;
    picColor->CellWidth = 15;
    picColor->CellHeight = 15;
    picColor->DrawBorderSelected = false;
    picColor->BorderColorSelected = 0x555555;
    picColor->setFocusPolicy(Qt::NoFocus);
    txtIdEvento = makeLine(g, w, {30, 235, 49, 22}, false);
    txtIdEvento->hide();
    chkRecurrence = place(new QCheckBox(kCmdRicorrenza(), g), w, 620, 286, 95, 20);
}

void wEventi::buildContactGroup() {
    QWidget* w = this;
    grpAnag = makeGroup(w, kGrpAnag(), 10, 10, 710, 180);
    QWidget* g = grpAnag;
    const auto right = Qt::AlignRight;
    btnLkpCliFor = makeButton(g, w, kCmdSeleziona(), {130, 41, 90, 22});
    optCliFor[0] = place(new QRadioButton(kLblClienti(), g), w, 232, 43, 90, 20);
    optCliFor[1] = place(new QRadioButton(kLblFornitori(), g), w, 322, 43, 90, 20);
    optCliFor[0]->setChecked(true);
    lblCognNome = makeLabel(g, w, kLblCognNome(), {20, 73, 100, 20}, right);
    txtCognome = makeLine(g, w, {130, 71, 275, 22}, false);
    lblRagSoc = makeLabel(g, w, kLblRagSoc(), {20, 97, 100, 20}, right);
    txtRagSoc = makeLine(g, w, {130, 96, 275, 22}, false);
    lblEmail = makeLabel(g, w, kLblEmail(), {20, 123, 100, 20}, right);
    txtEmail = makeLine(g, w, {130, 121, 150, 22}, false);
    cmdSendEmail = makeButton(g, w, kCmdSendEmail(), {285, 120, 120, 22});
    cmdSendEmail->setEnabled(false);
    lblUrl = makeLabel(g, w, kLblUrl(), {20, 148, 100, 20}, right);
    txtUrl = makeLine(g, w, {130, 146, 275, 22}, false);
    lblCodFisc = makeLabel(g, w, kLblCodFisc(), {400, 73, 100, 20}, right);
    txtCodFiscale = makeLine(g, w, {510, 71, 180, 22}, false);
    lblPiva = makeLabel(g, w, kLblPiva(), {400, 98, 100, 20}, right);
    txtPiva = makeLine(g, w, {510, 96, 180, 22}, false);
    lblTel = makeLabel(g, w, kLblTel(), {400, 123, 100, 20}, right);
    txtTelefono = makeLine(g, w, {510, 121, 180, 22}, false);
    lblCellulare = makeLabel(g, w, kLblCellulare(), {400, 148, 100, 20}, right);
    txtCellulare = makeLine(g, w, {510, 146, 180, 22}, false);
    txtIdCliFor = makeLine(g, w, {510, 41, 49, 22}, false);
    txtIdCliFor->hide();
    lblTest = makeLabel(g, w, QString(), {130, 171, 560, 18}, Qt::AlignLeft);
    lblTest->setFont(QFont());
}

void wEventi::buildButtons() {
    QWidget* w = this;
    btnSalva = makeButton(w, w, kCmdSalva(), {640, 534, 80, 22});
    btnElimina = makeButton(w, w, kCmdElimina(), {102, 534, 80, 22});
    btnAnnulla = makeButton(w, w, kCmdAnnulla(), {10, 534, 80, 22});
    cmdSendEmailToUser = makeButton(w, w, kCmdSendEmailToUser(), {275, 534, 200, 22});
    cmdSendEmailToUser->setEnabled(false);
}

void wEventi::buildRecurrenceGroup() {
    QWidget* w = this;
    grpRecurr = makeGroup(w, kCmdRicorrenza(), 732, 200, 238, 322);
    QWidget* g = grpRecurr;
    const auto left = Qt::AlignLeft;
    const int sys = QFont().pointSize();
    Label12 = makeLabel(g, w, kRecFinisci(), {740, 400, 68, 20}, left, false, sys);
    lblDays = makeLabel(g, w, kRecDi(), {740, 320, 100, 20}, left, false, sys);
    cboInterval = place(new QComboBox(g), w, 830, 270, 53, 20);
    lblRepeatInterval = makeLabel(g, w, kRecInterv(), {740, 272, 90, 20}, left, false, sys);
    Label7 = makeLabel(g, w, kRecTipo(), {740, 237, 90, 20}, left, false, sys);
    txtNumRec = makeLine(g, w, {830, 450, 30, 22}, false);
    txtNumRec->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), txtNumRec));
    txtNumRec->setText(QStringLiteral("10"));
    chkFinisci[0] = place(new QRadioButton(kRecMai(), g), w, 740, 420, 90, 20);
    chkFinisci[1] = place(new QRadioButton(kRecTra(), g), w, 740, 450, 90, 20);
    chkFinisci[2] = place(new QRadioButton(kRecData(), g), w, 740, 480, 90, 20);
    chkFinisci[0]->setChecked(true);
    lblIntTipo = makeLabel(g, w, QStringLiteral("xxx"), {890, 271, 75, 20}, left, false, sys);
    Label14 = makeLabel(w, w, kRecRipetizioni(), {865, 450, 75, 20}, left, false, sys);
    cboTipo = place(new QComboBox(w), w, 830, 235, 127, 20);
    cmdDays = place(new DaySegments(w), w, 740, 340, 220, 24);
    for (const QString& day :
         {kRecDaysLun(), kRecDaysMar(), kRecDaysMer(), kRecDaysGio(), kRecDaysVen(), kRecDaysSab(), kRecDaysDom()})
        cmdDays->AddSegment(day, 31);
    lblDays->hide();
    cmdDays->hide();
    txtDateRec = makeLine(w, w, {830, 480, 125, 22}, false);
    txtDateRec->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), txtDateRec));
    txtDateRec->setToolTip(QStringLiteral("DD/MM/AAAA"));
    mySmtp = place(new ZarnSmtp(w), w, -89, -108, 77, 67);
    mySmtp->setFocusPolicy(Qt::NoFocus);
    mySmtp->VisualizedName.clear();
    mySmtp->Email.clear();
    mySmtp->ServerSMTP.clear();
    mySmtp->ServerPort = 0;
    mySmtp->ServerConnectionMode = 0;
    mySmtp->RequiredAuthentication = false;
    mySmtp->Username.clear();
    mySmtp->Password.clear();
    mySmtp->TimeOutSeconds = 30;
}
