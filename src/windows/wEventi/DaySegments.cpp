/*
 * Lays out checkable buttons from left to right and reads or sets their state by index.
 */
#include "windows/wEventi/DaySegments.h"

#include "foundation/ZarnMojave.h"

#include <QToolButton>

DaySegments::DaySegments(QWidget* parent) : QWidget(parent) {}

void DaySegments::AddSegment(const QString& title, int width) {
    auto* b = new QToolButton(this);
    b->setText(title);
    b->setCheckable(true);
    connect(b, &QToolButton::toggled, b, [b] { ZarnMojave::ShowCheckState(*b); });
    b->setFocusPolicy(Qt::TabFocus);
    // A new segment starts where the earlier widths end: after two of 30 it sits at x 60.
    int left = 0;
    for (auto* s : segments_) left += s->width();
    b->setGeometry(left, 0, width, height());
    b->show();
    segments_.push_back(b);
    resize(left + width, height());
}

// An index outside the row reads as not selected.
bool DaySegments::Selected(int index) const {
    return index >= 0 && index < SegmentCount() && segments_[size_t(index)]->isChecked();
}

void DaySegments::SetSelected(int index, bool on) {
    if (index >= 0 && index < SegmentCount()) segments_[size_t(index)]->setChecked(on);
}
