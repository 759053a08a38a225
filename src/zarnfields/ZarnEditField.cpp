/*
 * Forms the common base of the entry fields: a container that places a marker strip and an inner
 * control, and filters that control's keys. Event_Open runs the derived class's hooks once, then
 * gives the strip its width and colour and raises Open. Horizontal layout is settled at each paint
 * through ApplyLayout, so a changed Required takes effect when the field is next painted; heights
 * follow resize events through followSize.
 */
#include "zarnfields/ZarnEditField.h"

#include "platform/Canvas.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>

namespace {

// The keys that move the caret, select, or go through the clipboard and the
// undo history: they type nothing, so no field's own key rules are about them.
constexpr QKeySequence::StandardKey kTextEditingKeys[] = {
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::Deselect,
};

// Plain arrows and plain Backspace are not in the table, so a field may still swallow those.
bool isTextEditingKey(const QKeyEvent& k) {
    // Home and End with any modifier: to the start or end, selecting with Shift.
    if (k.key() == Qt::Key_Home || k.key() == Qt::Key_End) return true;
    for (const QKeySequence::StandardKey key : kTextEditingKeys)
        if (k.matches(key)) return true;
    return false;
}

}  // namespace

// A field 130 wide with a 3 wide strip and a 20 wide button gives the inner control left 3 and
// width 107. When not required, the strip goes to kStripHidden and the inner control gets left 0
// and width 110.
ZarnFieldLayout ZarnFieldLayout::For(int fieldWidth, bool required, int stripWidth, int buttonWidth) {
    ZarnFieldLayout l;
    l.stripLeft = required ? 0 : kStripHidden;
    l.innerLeft = required ? stripWidth : 0;
    l.innerWidth = fieldWidth - buttonWidth - (required ? stripWidth : 0);
    return l;
}

ZarnEditField::ZarnEditField(QWidget* parent) : QWidget(parent) {
    resize(130, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    rctObbl = new QWidget(this);
    rctObbl->setObjectName("rctObbl");
    rctObbl->setGeometry(ZarnFieldLayout::kStripHidden, 0, 3, kDesignHeight);
    rctObbl->setAutoFillBackground(true);
    paintStrip(0xFB0006);
}

void ZarnEditField::handFocusTo(QWidget* inner) {
    setFocusProxy(inner);
    // The policy is copied at this call; a later change on the inner control needs another call.
    setFocusPolicy(inner->focusPolicy());
}

void ZarnEditField::paintStrip(orv::Color c) {
    QPalette p = rctObbl->palette();
    // The top byte is dropped here and in StripColor, so a colour set and read back compares
    // equal.
    p.setColor(QPalette::Window, orv::toQColor(c & 0xFFFFFF));
    rctObbl->setPalette(p);
}

orv::Color StripColor(const QWidget* strip) {
    return orv::fromQColor(strip->palette().color(QPalette::Window)) & 0xFFFFFF;
}

void ZarnEditField::Event_Open() {
    if (opened_) return;
    // Set before the hooks and Open run, so that a show or a call made from them cannot start a
    // second opening.
    opened_ = true;
    clearLastValue();
    prepareOpening();
    // ApplyLayout takes the strip's width from the widget, not from RequiredWidth, so a later
    // change of RequiredWidth has no effect after the opening.
    rctObbl->resize(int(RequiredWidth), rctObbl->height());
    paintStrip(RequiredColor);
    Open();
}

void ZarnEditField::ApplyLayout() {
    QWidget* inner = innerControl();
    if (!inner) return;
    const auto l = ZarnFieldLayout::For(width(), Required, rctObbl->width(), sideButtonWidth());
    rctObbl->move(l.stripLeft, rctObbl->y());
    // Top and height stay as they are. Once the geometry fits, setting it again changes nothing,
    // so calling this from a paint does not keep causing new ones.
    inner->setGeometry(l.innerLeft, inner->y(), l.innerWidth, inner->height());
}

void ZarnEditField::followSize() {
    rctObbl->resize(rctObbl->width(), height());
    // The inner control reaches down to the field's bottom edge: at top 2 in a field 22 high it
    // becomes 20 high.
    if (QWidget* inner = innerControl()) inner->resize(inner->width(), height() - inner->y());
}

void ZarnEditField::paintEvent(QPaintEvent*) { ApplyLayout(); }

void ZarnEditField::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!opened_) Event_Open();
}

void ZarnEditField::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    followSize();
}

void ZarnEditField::watchKeys(QWidget* w) {
    // One source at a time: after a second call, keys of the earlier widget no longer reach the
    // field's handlers.
    keySource_ = w;
    w->installEventFilter(this);
}

bool ZarnEditField::eventFilter(QObject* watched, QEvent* e) {
    if (watched == keySource_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString key = orv::KeyText(k->key(), k->text());
        // The field hears every press; its text's editing keys work as in
        // any text box whatever the field answers.
        if (e->type() == QEvent::KeyPress) return innerKeyDown(key) && !isTextEditingKey(*k);
        // A held key sends many presses but counts as one release, when it is really let go.
        // Releases are never swallowed.
        if (!k->isAutoRepeat()) innerKeyUp(key);
        return false;
    }
    return QWidget::eventFilter(watched, e);
}
