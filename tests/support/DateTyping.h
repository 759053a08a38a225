#pragma once
// A date field typed into as a user types: key by key over an emptied text,
// then Return when the case asks for it.
#include "zarnfields/ZarnEditDate.h"

#include <QLineEdit>
#include <QTest>

inline void TypeDate(ZarnEditDate& field, const char* text, bool thenReturn) {
    field.Txt()->clear();
    QTest::keyClicks(field.Txt(), text);
    if (thenReturn) QTest::keyClick(field.Txt(), Qt::Key_Return);
}
