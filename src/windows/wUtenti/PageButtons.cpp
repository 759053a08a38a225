/*
 * Lines up checkable buttons in an exclusive group, using each button's position as its id. A
 * click travels from the group to Action with that id.
 */
#include "windows/wUtenti/PageButtons.h"

#include "foundation/ZarnMojave.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

PageButtons::PageButtons(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { Action(id); });
}

void PageButtons::AddSegment(const QString& title, int width, bool selected) {
    const int index = Count();
    auto* b = new QPushButton(title, this);
    b->setCheckable(true);
    b->setChecked(selected);
    ZarnMojave::ShowCheckState(*b);
    connect(b, &QPushButton::toggled, b, [b] { ZarnMojave::ShowCheckState(*b); });
    b->setFocusPolicy(Qt::TabFocus);
    // A page button never stands for Return in the dialog.
    b->setAutoDefault(false);
    // Equal widths are assumed: at width 90 the third segment starts at 180 and the control
    // becomes 270 wide. The control needs its height before segments are added.
    b->setGeometry(index * width, 0, width, height());
    group_->addButton(b, index);
    resize((index + 1) * width, height());
}

int PageButtons::SelectedSegment() const { return group_->checkedId(); }

void PageButtons::Choose(int index) {
    // A click, not setChecked, because idClicked answers clicks alone. An index without a button
    // does nothing.
    if (QAbstractButton* b = group_->button(index)) b->click();
}

int PageButtons::Count() const { return int(group_->buttons().size()); }

QWidget* PageButtons::Segment(int index) const { return group_->button(index); }
