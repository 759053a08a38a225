// The editor's form: every control at its window position (children of a
// group are placed by window coordinates too, see Form), captions first,
// handlers last.
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "windows/Form.h"
#include "windows/wAttivita/UpDownArrows.h"
#include "windows/wAttivita/wAttivita.h"
#include "zarnfields/NumberEntry.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Captions before a field: right-aligned, wrapping, 12 pixels high as the
// painted controls count sizes (a caption of the form's width then fits on
// its line); the narrow ones beside the lists stay on one line in the system size.
Caption wideCaption(Qt::Alignment align = Qt::AlignRight) { return {align | Qt::AlignTop, true, 0, false}; }
Caption narrowCaption() { return {Qt::AlignRight | Qt::AlignVCenter, false, 0, false}; }

QLabel* wideLabel(const Form& f, QWidget* parent, const QString& text, const QRect& r,
                  Qt::Alignment align = Qt::AlignRight) {
    QLabel* l = f.Label(parent, text, r, wideCaption(align));
    QFont font = l->font();
    font.setPixelSize(12);
    l->setFont(font);
    // A caption on two lines takes them both, centred on its field's row.
    if (l->fontMetrics().horizontalAdvance(text) > r.width()) {
        f.Place(l, r.adjusted(0, -5, 0, 5));
        l->setAlignment((l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    return l;
}

// Up to `digits` digits of a whole number from the keyboard or a paste; a
// decimal separator or a paste the field cannot take is told at the field,
// never dropped unseen. A text set by the program is shown whole.
void digitsOnly(QLineEdit* t, int digits) {
    t->setValidator(new NumberEntryValidator(t, [digits] {
        return NumberEntry{QStringLiteral(","), false, false, digits};
    }));
}

}  // namespace

void wAttivita::buildWindow() {
    setWindowTitle(QStringLiteral("  Attività"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(false);
    buildActivityGroup();
    buildWorkFields();
    buildContactGroup();
    buildButtons();
    // The contact group first; the activity's own data as the form reads, notes last.
    Form(this).TabOrder({optCliFor[0], optCliFor[1], btnLkpCliFor, txtTitolo, txtDataIni, txtDataFin, txtLavStimato,
                         txtLavEffett, cboStato, cboPriorita, txtPercCompl, UpDowArrPerCom, txtNote, btnSalva,
                         btnElimina, btnAnnulla});
}

void wAttivita::buildActivityGroup() {
    const Form f(this);
    grpAttivita = f.Group(kGrpAttivita(), {10, 200, 710, 322});
    QWidget* g = grpAttivita;
    lblDataOraIni = wideLabel(f, g, kLblDataOraIni(), {18, 262, 120, 20});
    lblDataOraFin = wideLabel(f, g, kLblDataOraFin(), {18, 287, 120, 20});
    lblColore = wideLabel(f, g, kLblColore(), {520, 323, 179, 21}, Qt::AlignLeft);
    picColor = f.ColourGrid(g, {521, 347, 180, 165});
    lblTitolo = wideLabel(f, g, kLblTitolo(), {18, 237, 120, 20});
    txtIdAttivita = f.Line(g, {47, 214, 49, 22}, 12, false);
    txtIdAttivita->hide();
    lblStatoAttivita = f.Label(g, kLblStatoAttivita(), {432, 237, 76, 20}, narrowCaption());
    cboStato = f.Place(new QComboBox(g), {521, 235, 127, 22});
    lblPriorita = f.Label(g, kLblPriorita(), {432, 262, 76, 20}, narrowCaption());
    cboPriorita = f.Place(new QComboBox(g), {521, 261, 127, 22});
    txtPercCompl = f.Line(g, {521, 286, 51, 22});
    txtPercCompl->setText(QStringLiteral("0"));
    digitsOnly(txtPercCompl, 3);
    lblPercCompl = f.Label(g, kLblPercCompl(), {433, 287, 76, 20}, narrowCaption());
    UpDowArrPerCom = f.Place(new UpDownArrows(g), {571, 286, 22, 22});
}

void wAttivita::buildWorkFields() {
    const Form f(this);
    QWidget* g = grpAttivita;
    txtLavStimato = f.Line(g, {148, 311, 147, 22});
    digitsOnly(txtLavStimato, 6);
    txtLavEffett = f.Line(g, {148, 336, 147, 22});
    digitsOnly(txtLavEffett, 6);
    lblLavStimato = wideLabel(f, g, kLblLavStimato(), {18, 312, 120, 20});
    lblLavEffettivo = wideLabel(f, g, kLblLavEffettivo(), {18, 337, 120, 20});
    lblNote1 = wideLabel(f, g, kLblNote(), {18, 364, 120, 16});
    txtNote = f.Place(new QPlainTextEdit(g), {148, 361, 331, 151});
    txtNote->setTabChangesFocus(true);
    txtDataIni = f.DateField(g, {148, 261, 177, 22}, host_.DateClock());
    txtDataFin = f.DateField(g, {148, 286, 177, 22}, host_.DateClock());
    txtTitolo = f.Place(new ZarnEditText(g), {148, 236, 272, 22});
    txtTitolo->Required = true;
    txtTitolo->RequiredWidth = 3;
    txtTitolo->RequiredColor = 0xFB0106;
    txtTitolo->SetTextAlignment(1);
    txtTitolo->SetShowButton(false);
    txtTitolo->SetBorder(true);
    txtTitolo->SetLimitText(0);
    txtTitolo->SetReadOnly(false);
    txtTitolo->SetTextColorEdit(0x000000);
    txtTitolo->SetBackColorEdit(0xFFFFFF);
}

void wAttivita::buildContactGroup() {
    const Form f(this);
    grpAnag = f.Group(kGrpAnag(), {10, 10, 710, 180});
    QWidget* g = grpAnag;
    txtRagSoc = f.Line(g, {480, 73, 210, 22}, 12, false);
    lblCognNome = wideLabel(f, g, kLblCognNome(), {20, 75, 120, 20});
    txtCognome = f.Line(g, {150, 73, 200, 22}, 12, false);
    txtPiva = f.Line(g, {480, 98, 210, 22}, 12, false);
    txtCodFiscale = f.Line(g, {150, 98, 200, 22}, 12, false);
    lblCodFisc = wideLabel(f, g, kLblCodFisc(), {20, 100, 120, 20});
    txtTelefono = f.Line(g, {480, 123, 210, 22}, 12, false);
    lblTel = wideLabel(f, g, kLblTel(), {360, 125, 110, 20});
    lblEmail = wideLabel(f, g, kLblEmail(), {20, 125, 120, 20});
    lblCellulare = wideLabel(f, g, kLblCellulare(), {360, 150, 110, 20});
    txtEmail = f.Line(g, {150, 123, 200, 22}, 12, false);
    txtCellulare = f.Line(g, {480, 148, 210, 22}, 12, false);
    lblPiva = wideLabel(f, g, kLblPiva(), {360, 100, 110, 20});
    lblUrl = wideLabel(f, g, kLblUrl(), {20, 150, 120, 20});
    txtUrl = f.Line(g, {150, 148, 200, 22}, 12, false);
    optCliFor[0] = f.Place(new QRadioButton(kLblClienti(), g), {250, 44, 90, 20});
    optCliFor[1] = f.Place(new QRadioButton(kLblFornitori(), g), {350, 45, 90, 20});
    optCliFor[0]->setChecked(true);
    btnLkpCliFor = f.Button(g, kCmdSeleziona(), {152, 43, 90, 22}, ReturnKey::Ignored);
    lblRagSoc = wideLabel(f, g, kLblRagSoc(), {360, 75, 110, 20});
    txtIdCliFor = f.Line(g, {482, 44, 49, 22}, 12, false);
    txtIdCliFor->hide();
}

void wAttivita::buildButtons() {
    const Form f(this);
    btnSalva = f.Button(this, kCmdSalva(), {640, 534, 80, 22}, ReturnKey::Ignored);
    btnElimina = f.Button(this, kCmdElimina(), {102, 534, 80, 22}, ReturnKey::Ignored);
    btnAnnulla = f.Button(this, kCmdAnnulla(), {10, 534, 80, 22}, ReturnKey::Ignored);
}
