/*
 * Implements the segmented control, pop-up button and plain button of the toolbar on top of Qt's
 * tool buttons. A user's click or menu choice first records the index and then calls Action, which
 * finds it through the control's selection. Action is looked up at that moment, so a derived class
 * can assign it after the base constructor has made the connections. Selections set from code do
 * not call it.
 */
#include "app/NativeControls.h"

#include "app/NSToolbarModule.h"
#include "foundation/ZarnMojave.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>

namespace {
const QSize kIconSize(NSToolbarModule::TlbIconWidth, NSToolbarModule::TlbIconHeight);
}  // namespace

NSSegmentedControl::NSSegmentedControl(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    setFixedSize(width, height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    group_ = new QButtonGroup(this);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { Clicked(id); });
}

// Grows and shrinks at the end only, which keeps a button's group id equal to its index: going
// from 5 to 4 deletes id 4 and leaves 0 to 3 untouched. tags_ changes in step with buttons_, so
// both have the same length.
void NSSegmentedControl::setSegmentCount(int count) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (buttons_.size() > count) {
        delete buttons_.takeLast();
        tags_.removeLast();
    }
    while (buttons_.size() < count) {
        auto* b = new QToolButton(this);
        b->setIconSize(kIconSize);
        b->setAutoRaise(false);
        b->setCheckable(tracking_ != Momentary);
        b->setFixedHeight(height());
        connect(b, &QToolButton::toggled, b, [b] { ZarnMojave::ShowCheckState(*b); });
        // Inserting at the current count keeps the button ahead of the stretch that the
        // constructor added, so the segments stay packed to the left.
        row->insertWidget(int(buttons_.size()), b);
        // The explicit id is what Clicked receives as the index; without one QButtonGroup would
        // hand out negative ids.
        group_->addButton(b, int(buttons_.size()));
        buttons_.append(b);
        tags_.append(0);
    }
}

// Works before or after setSegmentCount: existing buttons are changed here, and new ones read
// tracking_ when they are made.
void NSSegmentedControl::setTrackingMode(int mode) {
    tracking_ = mode;
    group_->setExclusive(mode == SelectOne);
    for (QToolButton* b : buttons_) b->setCheckable(mode != Momentary);
}

// For a momentary control the answer is the clicked index during Action and -1 after it. Otherwise
// it is the first checked button, even if the mode allows several.
int NSSegmentedControl::selectedSegment() const {
    if (tracking_ == Momentary) return clicked_;
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

void NSSegmentedControl::setSelectedSegment(int index) {
    if (tracking_ == Momentary) return;
    // An exclusive group keeps one button checked unless told otherwise.
    group_->setExclusive(false);
    // An index without a button, such as -1, unchecks every segment.
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
    group_->setExclusive(tracking_ == SelectOne);
}

void NSSegmentedControl::setImageForSegment(int index, const QIcon& icon) {
    if (QToolButton* b = segmentButton(index)) b->setIcon(icon);
}

QIcon NSSegmentedControl::imageForSegment(int index) const {
    QToolButton* b = segmentButton(index);
    return b ? b->icon() : QIcon();
}

void NSSegmentedControl::setToolTipForSegment(int index, const QString& toolTip) {
    if (QToolButton* b = segmentButton(index)) b->setToolTip(toolTip);
}

void NSSegmentedControl::setTagForSegment(int index, int64_t tag) {
    if (index >= 0 && index < tags_.size()) tags_[index] = tag;
}

// An unknown index gives 0, which is also the tag of a new segment, so 0 does not prove that the
// segment exists.
int64_t NSSegmentedControl::tagForSegment(int index) const {
    return index >= 0 && index < tags_.size() ? tags_[index] : 0;
}

void NSSegmentedControl::setWidthForSegment(int index, int width) {
    if (QToolButton* b = segmentButton(index)) b->setFixedWidth(width);
}

int NSSegmentedControl::widthForSegment(int index) const {
    QToolButton* b = segmentButton(index);
    // setFixedWidth sets minimum and maximum alike, so the minimum is the width that was set; it
    // is 0 for a segment whose width was never set.
    return b ? b->minimumWidth() : 0;
}

QToolButton* NSSegmentedControl::segmentButton(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void NSSegmentedControl::Clicked(int index) {
    clicked_ = index;
    Action();
    clicked_ = -1;  // momentary: nothing stays selected
}

NSPopUpButton::NSPopUpButton(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    setFixedSize(width, height);
    setIconSize(kIconSize);
    setPopupMode(QToolButton::InstantPopup);
    menu_ = new QMenu(this);
    setMenu(menu_);
}

void NSPopUpButton::setPullsDown(bool on) {
    pullsDown_ = on;
    Rebuild();
}

void NSPopUpButton::addItemsWithTitles(const QStringList& titles) {
    for (const QString& title : titles) {
        // Titles are unique: adding one again removes the older item and appends the new one, and
        // the items after the gap move down by one. The i-- makes the loop look again at the index
        // that takeAt has just refilled.
        for (int i = 0; i < items_.size(); ++i)
            if (items_[i]->text() == title) delete items_.takeAt(i--);
        auto* item = new QAction(title, this);
        // The index is looked up when the item is triggered, so it stays right after earlier items
        // have been removed.
        connect(item, &QAction::triggered, this, [this, item] { Choose(int(items_.indexOf(item))); });
        items_.append(item);
    }
    Rebuild();
}

QAction* NSPopUpButton::itemAtIndex(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QStringList NSPopUpButton::itemTitles() const {
    QStringList titles;
    for (QAction* a : items_) titles << a->text();
    return titles;
}

void NSPopUpButton::setFaceImage(const QIcon& icon) {
    if (QAction* face = itemAtIndex(0)) face->setIcon(icon);
    setIcon(icon);
}

// Unlike clicked_ in the segmented control, selected_ keeps its value after Action.
void NSPopUpButton::Choose(int index) {
    if (index < 0 || index >= items_.size()) return;
    selected_ = index;
    Action();
}

void NSPopUpButton::Rebuild() {
    // Takes the actions out of the menu without deleting them, as the button is their parent; they
    // are then added again in the order of items_.
    for (QAction* a : menu_->actions()) menu_->removeAction(a);
    for (int i = 0; i < items_.size(); ++i) {
        items_[i]->setData(i);
        // A pull-down's item 0 is its face, not a choice.
        if (i > 0 || !pullsDown_) menu_->addAction(items_[i]);
    }
}

NSButton::NSButton(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    setFixedSize(width, height);
    setIconSize(kIconSize);
    connect(this, &QToolButton::clicked, this, [this] { Action(); });
}
