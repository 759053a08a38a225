#include "zarnfields/ZarnEditNumber.h"

#include "platform/Canvas.h"
#include "platform/Placement.h"
#include "zarnfields/NumberEntry.h"
#include "zarnfields/ZarnEditNumCalculator.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <utility>

ZarnEditNumber::ZarnEditNumber(QWidget* parent) : ZarnLineField(parent) {
    SetTextAlignment(3);
    connect(Txt, &QLineEdit::textChanged, this, [this] { ToSave = true; });
    connect(Cmd, &QPushButton::clicked, this, &ZarnEditNumber::openCalculator);
    // A paste or a drop is taken as typing takes it, or refused where it was made.
    Txt->setValidator(new NumberEntryValidator(Txt, [this] { return entry(); }));
    watchKeys(Txt);
}

NumberEntry ZarnEditNumber::entry() const { return {NumberLocale().decimalPoint(), mDecimalDigits > 0, true, 0}; }

NumberText ZarnEditNumber::numberText() const {
    return NumberText(NumberSeparators::Of(NumberLocale()), mDecimalDigits);
}

void ZarnEditNumber::prepareOpening() {
    const QString sep = NumberLocale().decimalPoint();
    Txt->setPlaceholderText(mDecimalDigits > 0 ? sep + QString(int(mDecimalDigits), '0') : QStringLiteral("0"));
    charSeparator = sep;
    liftButton();
}

QString ZarnEditNumber::SetFormatNumber(const QString& s) const { return numberText().Format(s); }
QString ZarnEditNumber::SetNormalNumber(const QString& s) const { return numberText().Normal(s); }

QString ZarnEditNumber::StringValue() const { return Txt->text(); }

void ZarnEditNumber::writePlain(QString plain) {
    // The point becomes the separator the reading takes, whether or not the
    // field has opened yet: "1234.5" never reads as 12345.
    plain.replace('.', NumberLocale().decimalPoint());
    Txt->setText(SetFormatNumber(plain));
}

void ZarnEditNumber::SetStringValue(const QString& v) {
    if (v.isEmpty())
        Txt->clear();
    else
        writePlain(v);
}

int64_t ZarnEditNumber::IntegerValue() const {
    if (const std::optional<int64_t> v = numberText().WholeValue(Txt->text())) return *v;
    return Txt->text().trimmed().startsWith('-') ? std::numeric_limits<int64_t>::min()
                                                 : std::numeric_limits<int64_t>::max();
}
void ZarnEditNumber::SetIntegerValue(int64_t v) { Txt->setText(SetFormatNumber(QString::number(v))); }
double ZarnEditNumber::DoubleValue() const { return numberText().Value(Txt->text()); }
void ZarnEditNumber::SetDoubleValue(double x) { writePlain(NumberText::PlainText(x)); }
double ZarnEditNumber::SingleValue() const { return double(float(DoubleValue())); }

orv::Result<int64_t> ZarnEditNumber::IntegerToStore() const {
    if (const std::optional<int64_t> v = numberText().WholeValue(Txt->text())) return *v;
    const NumberText whole(NumberSeparators::Of(NumberLocale()), 0);
    return orv::Result<int64_t>::Failure(
        QStringLiteral("%1 is out of range: whole numbers go from %2 to %3")
            .arg(Txt->text(), whole.Format(QString::number(std::numeric_limits<int64_t>::min())),
                 whole.Format(QString::number(std::numeric_limits<int64_t>::max()))));
}

orv::Result<double> ZarnEditNumber::DoubleToStore() const {
    const double x = DoubleValue();
    if (std::isfinite(x)) return x;
    return orv::Result<double>::Failure(QStringLiteral("%1 is out of range for a number").arg(Txt->text()));
}

bool ZarnEditNumber::acceptsKey(const QString& key) const {
    if (key.isEmpty()) return false;
    switch (key.at(0).unicode()) {
    case orv::Keys::Return:
    case orv::Keys::Backspace:
    case orv::Keys::Tab:
    case orv::Keys::Delete:
    case orv::Keys::Left:
    case orv::Keys::Right:
    case orv::Keys::Up:
    case orv::Keys::Down: return true;
    default: break;
    }
    // A character goes in where typing puts it, over the selection. A sign
    // only goes in front and a digit never before it: anything else would be
    // no part of the number and vanish at the next rewrite.
    const int from = Txt->hasSelectedText() ? Txt->selectionStart() : Txt->cursorPosition();
    const int to = Txt->hasSelectedText() ? Txt->selectionEnd() : from;
    const NumberEntry rule = entry();
    const NumberEntry::Refusal refusal = rule.Insert(Txt->text(), from, to, key).refusal;
    // A decimal typed into a whole number is told, never dropped unseen.
    if (refusal == NumberEntry::Refusal::Decimals) ShowEntryNotice(Txt, rule.Notice(refusal, key));
    return refusal == NumberEntry::Refusal::None;
}

bool ZarnEditNumber::innerKeyDown(const QString& key) {
    BeforeEdit();
    return !acceptsKey(key);
}

// Typing has written either key as the field's separator already (entry());
// taken or refused, the caret goes to the end with nothing selected.
void ZarnEditNumber::caretToEnd() {
    Txt->deselect();
    Txt->setCursorPosition(int(Txt->text().size()));
}

void ZarnEditNumber::innerKeyUp(const QString& key) {
    if (key == QLatin1String(".") || key == QLatin1String(",")) caretToEnd();
    if (Txt->text() != lastValue) {
        Changed();
        lastValue = Txt->text();
    }
    AfterEdit();
}

void ZarnEditNumber::toEditingForm() { rewrite(SetNormalNumber(Txt->text())); }
void ZarnEditNumber::toDisplayForm() { rewrite(SetFormatNumber(Txt->text())); }

// Writing drops the selection and what Undo would take back: only a form
// that differs is written.
void ZarnEditNumber::rewrite(const QString& form) {
    if (!Txt->text().isEmpty() && form != Txt->text()) Txt->setText(form);
}

// A menu bar or a menu that takes the focus is no leaving: the Edit items
// act on the text as typed and on its selection. The display form waits
// until the focus lands on something else.
void ZarnEditNumber::focusLeaves(Qt::FocusReason reason) {
    if (reason != Qt::MenuBarFocusReason && reason != Qt::PopupFocusReason) return toDisplayForm();
    if (!menuWatch_)
        menuWatch_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusLands(now); });
}

void ZarnEditNumber::focusLands(QWidget* now) {
    // An open menu may leave no control of the program the focus.
    if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now) || QApplication::activePopupWidget()) return;
    leaveMenus();
    if (now != Txt) toDisplayForm();
}

bool ZarnEditNumber::leaveMenus() { return disconnect(std::exchange(menuWatch_, {})); }

bool ZarnEditNumber::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Txt) {
        // Back from the menus, the text is as it was typed.
        if (e->type() == QEvent::FocusIn && !leaveMenus()) toEditingForm();
        if (e->type() == QEvent::MouseButtonPress) toEditingForm();
        if (e->type() == QEvent::FocusOut) focusLeaves(static_cast<QFocusEvent*>(e)->reason());
    }
    return ZarnLineField::eventFilter(watched, e);
}

void ZarnEditNumber::placeCalculator(ZarnEditNumCalculator& calc) const {
    orv::PlaceWindow(&calc, orv::PopupUnderButton(this, Cmd, calc.width()));
}

void ZarnEditNumber::openCalculator() {
    if (ActionButton()) return;
    BeforeEdit();
    ZarnEditNumCalculator& calc = calculator_ ? *calculator_ : ZarnEditNumCalculator::Instance();
    placeCalculator(calc);
    calc.SetBackColorResult(CalculatorBackColor);
    calc.SetTextColorResult(CalculatorTextColor);
    calc.ShowModal();
    if (!calc.Canceled) writePlain(calc.StringValue);
    AfterEdit();
    Changed();
}
