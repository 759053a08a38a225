#pragma once
// A date field typed into as a user types: key by key over an emptied text,
// then Return when the case asks for it. And the typed dates every saving
// window is tried with.
#include "zarnfields/ZarnEditDate.h"

#include <QLineEdit>
#include <QTest>

#include <string>

inline void TypeDate(ZarnEditDate& field, const char* text, bool thenReturn) {
    field.Txt()->clear();
    QTest::keyClicks(field.Txt(), text);
    if (thenReturn) QTest::keyClick(field.Txt(), Qt::Key_Return);
}

// A date typed with a day-first clock on 14 March 2025 (DateTestClock's own).
// Return shows its completion, fallback day included; a save without Return
// takes the typing only where the completion reads it as a day, and refuses
// the rest, the typing kept. Typed key by key, "-" is the day-back key: "1-2"
// leaves "2".
struct TypedDateCase {
    const char* typed;
    const char* afterReturn;
    bool savedWithoutReturn;

    bool refused(bool withReturn) const { return !withReturn && !savedWithoutReturn; }
    std::string trace(bool withReturn) const {
        return std::string(typed) + (withReturn ? " and Return" : " without Return");
    }
};

inline constexpr TypedDateCase kTypedDates[] = {
    {"01021990", "01/02/1990", true},   {"0503", "05/03/2025", true},       {"1-2", "02/03/2025", true},
    {"4", "04/03/2025", true},          {"31/02/2025", "01/01/2001", false}, {"44/44/2025", "01/01/2001", false},
    {"12/13/1990", "01/01/2001", false}, {"3102", "01/01/2025", false},
};
