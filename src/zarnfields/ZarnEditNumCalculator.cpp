/*
 * Builds the calculator's window from a table of keys and leaves the arithmetic to the engine. A
 * click arrives through runKey and a key press through TastoPremuto; both meet in the Push
 * methods, which let the engine act and then copy its readout to the label. CmdOk_Action stores
 * the results and CancelCalc zeroes them, and either one hides the window, which ends the modal
 * loop in ShowModal. Activation starts a fresh entry and deactivation cancels, except around the
 * division message, when two flags suspend both.
 */
#include "zarnfields/ZarnEditNumCalculator.h"

#include "platform/Canvas.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr orv::Color kWindowBack = 0xFFFEFE, kKeyGrey = 0x999999, kBlue = 0x0F7FFE, kOrange = 0xFC8008;

QString cssColor(orv::Color c) { return orv::toQColor(c & 0xFFFFFF).name(); }
}  // namespace

std::vector<ZarnEditNumCalculator::Key> ZarnEditNumCalculator::Keypad() {
    using R = Key::Role;
    // Cells of 35 pixels below the 25-pixel readout bar: at(2, 4) lies at x 70, y 165. Four
    // columns and five rows fill the fixed 140 x 200 window exactly, so a change here needs
    // setFixedSize changed too.
    auto at = [](int col, int row) { return QRect(col * 35, 25 + row * 35, 35, 35); };
    std::vector<Key> k = {
        {R::Delx, 0, "<-", at(0, 0), kBlue, kKeyGrey},          {R::Percent, 0, "%", at(1, 0), kBlue, kKeyGrey},
        {R::Cancel, 0, "C", at(2, 0), kBlue, kKeyGrey},         {R::Ok, 0, "Ok", at(0, 4), 0xFC6665, kKeyGrey},
        {R::Punto, 0, ",", at(2, 4), 0x333333, kKeyGrey, true},
    };
    for (int i = 0; i < 5; ++i)
        k.push_back(
            {R::Operator, i, CalculatorEngine::OperatorCaption(i), at(3, i), i == 4 ? 0x107F40u : kOrange, kKeyGrey});
    k.push_back({R::Number, 0, "0", at(1, 4), 0x000000, kWindowBack});
    for (int d = 1; d <= 9; ++d) {
        const std::optional<orv::Color> back = d == 7 ? std::nullopt : std::optional<orv::Color>(kWindowBack);
        // Digits run upward in threes, with 1 to 3 in row 3: for 7, (7 - 1) % 3 gives column 0 and
        // 3 - 6 / 3 gives row 1.
        k.push_back({R::Number, d, QString::number(d), at((d - 1) % 3, 3 - (d - 1) / 3), 0x000000, back});
    }
    return k;
}

ZarnEditNumCalculator::ZarnEditNumCalculator(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(140, 200);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, orv::toQColor(kWindowBack));
    setPalette(p);

    rctTop = new QFrame(this);
    rctTop->setGeometry(0, 0, 140, 25);
    rctTop->setAutoFillBackground(true);
    Readout = new QLabel(QStringLiteral("0"), rctTop);
    Readout->setGeometry(0, -1, 135, 25);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(16);
    f.setBold(true);
    Readout->setFont(f);
    SetBackColorResult(0x333333);
    SetTextColorResult(0xFFFFFF);

    // Takes the keys once one was typed, so that no key holds the focus.
    picFocus = new QWidget(this);
    // Lies wholly outside the window's 140 x 200 area: it can hold the focus without being seen.
    picFocus->setGeometry(188, -134, 100, 100);
    picFocus->setFocusPolicy(Qt::ClickFocus);
    picFocus->installEventFilter(this);
    buildKeypad();
    engine_.DivideByZero = [this] { divideByZero(); };
}

ZarnEditNumCalculator& ZarnEditNumCalculator::Instance() {
    return instance_.Get([] {
        auto* window = new ZarnEditNumCalculator;
        // The window has no parent to delete it, so the end of the application does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
        return window;
    });
}

void ZarnEditNumCalculator::buildKeypad() {
    for (const Key& k : Keypad()) {
        auto* b = new QPushButton(k.caption, this);
        b->setGeometry(k.place);
        // An auto-default button of a dialog is clicked by Return, which here has to reach
        // TastoPremuto as operator 4.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        QString css = QStringLiteral("QPushButton { color: %1; ").arg(cssColor(k.captionColor));
        css += k.backColor ? QStringLiteral("background: %1; border: 1px solid #7a7a7a; ").arg(cssColor(*k.backColor))
                           : QStringLiteral("background: transparent; border: none; ");
        if (k.bold) css += QStringLiteral("font-weight: bold; ");
        b->setStyleSheet(css + '}');
        // The key is captured by value, since the vector it comes from is gone once the loop ends.
        connect(b, &QPushButton::clicked, this, [this, k] { runKey(k); });
        // "Ok" has no key handler of its own; the window's takes its keys.
        if (k.role != Key::Role::Ok) b->installEventFilter(this);
        keys_.emplace_back(k, b);
    }
}

QPushButton* ZarnEditNumCalculator::KeyButton(Key::Role role, int64_t index) const {
    // Role and index must both match: operators and digits share the numbers from 0, and the other
    // roles have index 0. A pair with no key, such as operator 5, gives null.
    for (const auto& [k, b] : keys_)
        if (k.role == role && k.index == index) return b;
    return nullptr;
}

void ZarnEditNumCalculator::runKey(const Key& k) {
    switch (k.role) {
    case Key::Role::Number: PushNumber(k.index); break;
    case Key::Role::Operator: PushOperator(k.index); break;
    case Key::Role::Punto: PushPunto(); break;
    case Key::Role::Delx: PushDelx(); break;
    case Key::Role::Percent: PushPercent(); break;
    case Key::Role::Cancel: ClearCalc(); break;
    case Key::Role::Ok: CmdOk_Action(); break;
    }
}

// The colour is kept in the bar's palette alone, so it is read back from there, cut to its low 24
// bits as on setting.
orv::Color ZarnEditNumCalculator::BackColorResult() const {
    return orv::fromQColor(rctTop->palette().color(QPalette::Window)) & 0xFFFFFF;
}
void ZarnEditNumCalculator::SetBackColorResult(orv::Color c) {
    QPalette p = rctTop->palette();
    p.setColor(QPalette::Window, orv::toQColor(c & 0xFFFFFF));
    rctTop->setPalette(p);
}
orv::Color ZarnEditNumCalculator::TextColorResult() const {
    return orv::fromQColor(Readout->palette().color(QPalette::WindowText)) & 0xFFFFFF;
}
void ZarnEditNumCalculator::SetTextColorResult(orv::Color c) {
    QPalette p = Readout->palette();
    p.setColor(QPalette::WindowText, orv::toQColor(c & 0xFFFFFF));
    Readout->setPalette(p);
}

void ZarnEditNumCalculator::showReadout() { Readout->setText(engine_.Readout); }

// In these one-line methods the comma operator fixes the order: the engine changes first, then the
// label takes its new readout.
void ZarnEditNumCalculator::PushNumber(int64_t digit) { engine_.PushNumber(digit), showReadout(); }
void ZarnEditNumCalculator::PushOperator(int64_t index) { engine_.PushOperator(index), showReadout(); }
void ZarnEditNumCalculator::PushPunto() { engine_.PushPunto(), showReadout(); }
void ZarnEditNumCalculator::PushDelx() { engine_.PushDelx(), showReadout(); }
void ZarnEditNumCalculator::PushPercent() { engine_.PushPercent(), showReadout(); }
void ZarnEditNumCalculator::ClearCalc() { engine_.Clear(), showReadout(); }

void ZarnEditNumCalculator::divideByZero() {
    // Raised before the message opens, because the loss of activation it causes would otherwise
    // run CancelCalc and end the calculation.
    inMessage_ = true;
    orv::Ui().Notice(orv::MessageIcon::Caution, QString(),
                     orv::Tr("ZarnEditNumCalculator.kDivZero", "Can't divide by zero"));
    inMessage_ = false;
}

void ZarnEditNumCalculator::CmdOk_Action() {
    // The window is shared between fields, so a cancel from an earlier showing has to be cleared
    // here.
    Canceled = false;
    const auto r = engine_.Take();
    IntegerValue = r.IntegerValue;
    DoubleValue = r.DoubleValue;
    SingleValue = r.SingleValue;
    StringValue = r.StringValue;
    // Last, because hiding lets ShowModal return, and its caller then reads Canceled and the
    // results.
    hide();
}

void ZarnEditNumCalculator::CancelCalc() {
    Canceled = true;
    IntegerValue = 0;
    DoubleValue = 0;
    SingleValue = 0;
    StringValue.clear();
    hide();
}

void ZarnEditNumCalculator::TastoPremuto(int64_t code) {
    // The digit is the distance from '0': '7' has code 55, less 48 gives 7. A code that matches no
    // branch pushes nothing but still moves the focus below.
    if (code >= '0' && code <= '9')
        PushNumber(code - '0');
    else if (code == ',' || code == '.')
        PushPunto();
    else if (code == orv::Keys::Backspace)
        PushDelx();
    else if (code == orv::Keys::Return)
        PushOperator(4);
    else if (code == '%')
        PushPercent();
    else if (code == '*')
        PushOperator(1);
    else if (code == '+')
        PushOperator(3);
    else if (code == '-')
        PushOperator(2);
    else if (code == '/')
        PushOperator(0);
    // The keypad keeps its look while a key is down: no pressed state.
    picFocus->setFocus();
}

void ZarnEditNumCalculator::ShowModal() {
    engine_.StartCalc();
    showReadout();
    if (ModalRunner) {
        ModalRunner(*this);
        // A runner may return without Ok or a cancel; the window is then hidden here, with
        // Canceled and the results left as they are.
        if (isVisible()) hide();
        return;
    }
    exec();
}

bool ZarnEditNumCalculator::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The flag is used up by one activation, so the entry survives the return from the message
        // and the next activation starts afresh.
        if (resumeAfterMessage_)
            resumeAfterMessage_ = false;
        else {
            engine_.StartCalc();
            showReadout();
        }
    } else if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        // The isVisible() test above matters after Ok: a deactivation that arrives once the window
        // is hidden must not wipe the results just stored.
        if (inMessage_)
            resumeAfterMessage_ = true;
        else
            CancelCalc();  // leaving is no confirmation of what the readout shows
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape is left to QDialog, which answers it with reject(), overridden to call
        // CancelCalc.
        if (k->key() != Qt::Key_Escape) {
            const QString text = orv::KeyText(k->key(), k->text());
            if (!text.isEmpty()) TastoPremuto(text.at(0).unicode());
        }
    }
    return QDialog::event(e);
}

bool ZarnEditNumCalculator::eventFilter(QObject* watched, QEvent* e) {
    // Watches the keypad's buttons except Ok, and picFocus. Only key presses are taken over, so
    // mouse clicks still work the buttons.
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        CancelCalc();
        return true;
    }
    const QString text = orv::KeyText(k->key(), k->text());
    if (!text.isEmpty()) TastoPremuto(text.at(0).unicode());
    // Handled once: a key of the keypad does not reach the window's handler
    // as well, and a focused key is not pressed by the space bar.
    return true;
}
