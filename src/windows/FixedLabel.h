#pragma once
// A caption beside a field, right-aligned against it, at a fixed place.
#include <QLabel>

inline QLabel* RightAlignedLabel(QWidget* parent, const QString& caption, const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
