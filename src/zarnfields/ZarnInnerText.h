#pragma once
// Colour and border settings of an inner text control, read from and written
// to the control itself (the fields keep no copy). The default white box with
// black text shows in the text-box colours of the dark appearance.
#include "platform/Color.h"

#include <QString>
#include <cstdint>

class QWidget;

orv::Color InnerTextColor(const QWidget* w);
void SetInnerTextColor(QWidget* w, orv::Color c);
orv::Color InnerBackColor(const QWidget* w);
void SetInnerBackColor(QWidget* w, orv::Color c);

// Alignment codes of the fields: 0 default, 1 left, 2 centre, 3 right.
Qt::Alignment AlignmentFromCode(int64_t code);
int64_t AlignmentCode(Qt::Alignment a);
