// The editor's form: every control at its window position (children of a
// group are placed by window coordinates too, see Form), captions first,
// handlers last.
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "platform/EdgeLock.h"
#include "windows/Form.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/TimeFieldPair.h"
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

// The editor's captions: before a field they are right-aligned and wrap; the
// recurrence ones stay on one line in the system size.
Caption fieldCaption(Qt::Alignment align) { return {align | Qt::AlignTop, true, 12, true}; }
// The size is asked for at each call, so the captions follow the application font in force when
// the window is built. QFont::pointSize gives -1 for a font sized in pixels.
Caption recurrenceCaption() { return {Qt::AlignLeft | Qt::AlignTop, false, QFont().pointSize(), true}; }

}  // namespace

// Builds the window once, top down. The build methods create the controls that the tab order and
// the edge locks then take by pointer, so those two steps have to stay last, and a new control
// must be created before it is listed there.
void wEventi::buildWindow() {
    setWindowTitle(kEventi());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Opens in the narrow layout; SetRicorrenza switches to kWideWidth when the event has a stored
    // rule.
    setEditorWidth(kNarrowWidth);
    setAutoFillBackground(false);
    buildEventGroup();
    buildContactGroup();
    buildButtons();
    buildRecurrenceGroup();
    // Group by group as the window lists them; a control of the window that
    // stands in the recurrence group keeps its own place after that group.
    Form(this).TabOrder({txtTitolo, txtLuogo, txtDataIni, cboOraIni, txtDataFin, cboOraFin, chkGioInt, txaNote,
                         chkRecurrence, btnLkpCliFor, optCliFor[0], optCliFor[1], cmdSendEmail, btnSalva, btnElimina,
                         cmdDays, btnAnnulla, cboInterval, txtNumRec, chkFinisci[0], chkFinisci[1], chkFinisci[2],
                         cboTipo, txtDateRec, cmdSendEmailToUser});
    orv::LockEdges(grpAnag, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    orv::LockEdges(lblTest, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    // No button is tied to the right edge, so widening the window for the recurrence controls
    // leaves btnSalva at x 640, below the first two groups.
    for (QWidget* b : {static_cast<QWidget*>(btnSalva), static_cast<QWidget*>(btnElimina),
                       static_cast<QWidget*>(btnAnnulla), static_cast<QWidget*>(cmdSendEmailToUser)})
        orv::LockEdges(b, orv::Edge::Left | orv::Edge::Bottom);
}

// The group is the parent, yet rectangles stay in window coordinates: the title field at 160, 235
// lies 150 right of and 35 below the group's corner at 10, 200. Moving the group therefore means
// changing its children's rectangles too.
void wEventi::buildEventGroup() {
    const Form f(this);
    grpEvento = f.Group(kGrpEvento(), {10, 200, 710, 322});
    QWidget* g = grpEvento;
    const auto right = Qt::AlignRight, left = Qt::AlignLeft;
    lblTitolo = f.Label(g, kLblTitolo(), {30, 237, 120, 20}, fieldCaption(right));
    txtTitolo = f.Place(new ZarnEditText(g), {160, 235, 260, 22});
    // The save makes its own test: checkedEvent refuses an empty title.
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
    lblLuogo = f.Label(g, kLblLuogo(), {435, 237, 75, 20}, fieldCaption(right));
    txtLuogo = f.Line(g, {520, 234, 182, 22}, 12);
    // QLineEdit applies this limit to text set from code as well as to typing, and the save takes
    // what the field holds.
    txtLuogo->setMaxLength(kLuogoLimit);
    lblDataOraIni = f.Label(g, kLblDataOraIni(), {30, 262, 120, 20}, fieldCaption(right));
    // This field's TipoData also gives the day and month order in which the recurrence end date is
    // written and read, see endDateForm.
    txtDataIni = f.DateField(g, {160, 260, 153, 22}, host_.DateClock());
    cboOraIni = TimeFieldPair::MakeBox(f, g, {325, 260, 95, 22});
    lblDataOraFin = f.Label(g, kLblDataOraFin(), {30, 287, 120, 20}, fieldCaption(right));
    txtDataFin = f.DateField(g, {160, 285, 153, 22}, host_.DateClock());
    cboOraFin = TimeFieldPair::MakeBox(f, g, {325, 285, 95, 22});
    chkGioInt = f.Place(new QCheckBox(kChkGioInt(), g), {452, 285, 125, 24});
    lblNote = f.Label(g, kLblNote(), {30, 320, 120, 20}, fieldCaption(left));
    txaNote = f.Place(new QPlainTextEdit(g), {30, 340, 478, 168});
    // Without this, Tab would insert a tab character and the keyboard's way through the tab order
    // would stop in the notes.
    txaNote->setTabChangesFocus(true);
    txaNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txaNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblColore = f.Label(g, kLblColore(), {520, 320, 179, 21}, fieldCaption(left));
    picColor = f.ColourGrid(g, {520, 340, 180, 165});
    // Carries the event's id for btnElimina_Action. While it is empty, deleting skips the store
    // and only removes the event from the calendar.
    txtIdEvento = f.Line(g, {30, 235, 49, 22}, 12, false);
    txtIdEvento->hide();
    // Stands in the event group, outside the recurrence group it governs, so it can be reached in
    // the narrow layout. Unchecked, GetRecurrenceString returns an empty rule whatever the other
    // controls hold.
    chkRecurrence = f.Place(new QCheckBox(kCmdRicorrenza(), g), {620, 286, 95, 20});
}

void wEventi::buildContactGroup() {
    const Form f(this);
    grpAnag = f.Group(kGrpAnag(), {10, 10, 710, 180});
    QWidget* g = grpAnag;
    const auto right = Qt::AlignRight;
    btnLkpCliFor = f.Button(g, kCmdSeleziona(), {130, 41, 90, 22}, ReturnKey::Ignored);
    // The index is the contact kind, 0 customer and 1 supplier, as in LookupContact.
    // BuildEventValues puts the contact's id in value 2 or value 3 by it and leaves the other
    // empty. Sharing one parent makes the two buttons exclusive.
    optCliFor[0] = f.Place(new QRadioButton(kLblClienti(), g), {232, 43, 90, 20});
    optCliFor[1] = f.Place(new QRadioButton(kLblFornitori(), g), {322, 43, 90, 20});
    optCliFor[0]->setChecked(true);
    lblCognNome = f.Label(g, kLblCognNome(), {20, 73, 100, 20}, fieldCaption(right));
    txtCognome = f.Line(g, {130, 71, 275, 22}, 12, false);
    lblRagSoc = f.Label(g, kLblRagSoc(), {20, 97, 100, 20}, fieldCaption(right));
    txtRagSoc = f.Line(g, {130, 96, 275, 22}, 12, false);
    lblEmail = f.Label(g, kLblEmail(), {20, 123, 100, 20}, fieldCaption(right));
    txtEmail = f.Line(g, {130, 121, 150, 22}, 12, false);
    cmdSendEmail = f.Button(g, kCmdSendEmail(), {285, 120, 120, 22}, ReturnKey::Ignored);
    cmdSendEmail->setEnabled(false);
    lblUrl = f.Label(g, kLblUrl(), {20, 148, 100, 20}, fieldCaption(right));
    txtUrl = f.Line(g, {130, 146, 275, 22}, 12, false);
    lblCodFisc = f.Label(g, kLblCodFisc(), {400, 73, 100, 20}, fieldCaption(right));
    txtCodFiscale = f.Line(g, {510, 71, 180, 22}, 12, false);
    lblPiva = f.Label(g, kLblPiva(), {400, 98, 100, 20}, fieldCaption(right));
    txtPiva = f.Line(g, {510, 96, 180, 22}, 12, false);
    lblTel = f.Label(g, kLblTel(), {400, 123, 100, 20}, fieldCaption(right));
    txtTelefono = f.Line(g, {510, 121, 180, 22}, 12, false);
    lblCellulare = f.Label(g, kLblCellulare(), {400, 148, 100, 20}, fieldCaption(right));
    txtCellulare = f.Line(g, {510, 146, 180, 22}, 12, false);
    // Holds the linked contact's id, whichever kind is chosen; BuildEventValues reads it from
    // here.
    txtIdCliFor = f.Line(g, {510, 41, 49, 22}, 12, false);
    txtIdCliFor->hide();
    // Starts empty and serves as the status line: refusals to send and the mail sender's reports
    // are written here.
    lblTest = f.Label(g, QString(), {130, 171, 560, 18}, fieldCaption(Qt::AlignLeft));
    // Replaces the caption font with the application's default one.
    lblTest->setFont(QFont());
}

void wEventi::buildButtons() {
    const Form f(this);
    btnSalva = f.Button(this, kCmdSalva(), {640, 534, 80, 22}, ReturnKey::Ignored);
    btnElimina = f.Button(this, kCmdElimina(), {102, 534, 80, 22}, ReturnKey::Ignored);
    btnAnnulla = f.Button(this, kCmdAnnulla(), {10, 534, 80, 22}, ReturnKey::Ignored);
    cmdSendEmailToUser = f.Button(this, kCmdSendEmailToUser(), {275, 534, 200, 22}, ReturnKey::Ignored);
    cmdSendEmailToUser->setEnabled(false);
}

void wEventi::buildRecurrenceGroup() {
    const Form f(this);
    grpRecurr = f.Group(kCmdRicorrenza(), {732, 200, 238, 322});
    QWidget* g = grpRecurr;
    Label12 = f.Label(g, kRecFinisci(), {740, 400, 68, 20}, recurrenceCaption());
    lblDays = f.Label(g, kRecDi(), {740, 320, 100, 20}, recurrenceCaption());
    cboInterval = f.Place(new QComboBox(g), {830, 270, 53, 20});
    lblRepeatInterval = f.Label(g, kRecInterv(), {740, 272, 90, 20}, recurrenceCaption());
    Label7 = f.Label(g, kRecTipo(), {740, 237, 90, 20}, recurrenceCaption());
    txtNumRec = f.Line(g, {830, 450, 30, 22}, 12, false);
    // The validator checks typing only, not setText, so a stored count above 999 can still be
    // shown. It lets an empty field and 0 through; checkedRecurrence refuses those when this end
    // is chosen.
    txtNumRec->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), txtNumRec));
    // Enters the rule, as COUNT=10, only once chkFinisci[1] is selected.
    txtNumRec->setText(QStringLiteral("10"));
    // The index decides the end of the series: 0 none, 1 COUNT, 2 UNTIL. GetRecurrenceString,
    // showRule and checkedRecurrence rely on this order.
    chkFinisci[0] = f.Place(new QRadioButton(kRecMai(), g), {740, 420, 90, 20});
    chkFinisci[1] = f.Place(new QRadioButton(kRecTra(), g), {740, 450, 90, 20});
    chkFinisci[2] = f.Place(new QRadioButton(kRecData(), g), {740, 480, 90, 20});
    chkFinisci[0]->setChecked(true);
    lblIntTipo = f.Label(g, QStringLiteral("xxx"), {890, 271, 75, 20}, recurrenceCaption());
    // From here some controls are children of the window, lying over the group. They must be
    // created after it, since Qt stacks later siblings on top, and hiding or disabling the group
    // does not reach them.
    Label14 = f.Label(this, kRecRipetizioni(), {865, 450, 75, 20}, recurrenceCaption());
    cboTipo = f.Place(new QComboBox(this), {830, 235, 127, 20});
    cmdDays = f.Place(new DaySegments(this), {740, 340, 220, 24});
    // Segment i must stand for the weekday of kDays[i]: dayList and showRule use the same index
    // for both.
    for (const QString& day :
         {kRecDaysLun(), kRecDaysMar(), kRecDaysMer(), kRecDaysGio(), kRecDaysVen(), kRecDaysSab(), kRecDaysDom()})
        cmdDays->AddSegment(day, 31);
    // Hiding does not clear the selection; GetRecurrenceString writes the selected days whenever
    // the type is weekly.
    lblDays->hide();
    cmdDays->hide();
    txtDateRec = f.Line(this, {830, 480, 125, 22}, 12, false);
    // Limits characters and length only: 99/99/9999 passes here, and checkedRecurrence decides
    // whether the text reads as a date.
    txtDateRec->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), txtDateRec));
    txtDateRec->setToolTip(QStringLiteral("DD/MM/AAAA"));
    // The rectangle ends at -12, -41, wholly outside the window. As a child, the sender dies with
    // the editor, which is why endOfSend deletes a retiring editor only when the send has ended.
    mySmtp = f.Place(new ZarnSmtp(this), {-89, -108, 77, 67});
    mySmtp->setFocusPolicy(Qt::NoFocus);
    // The account stays blank until SendEventMail has passed its checks and LoadSender fills it
    // in.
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
