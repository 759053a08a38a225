/*
 * Keeps names and English texts in a single list macro that is expanded with a different per-entry
 * macro for each use.
 */
#pragma once
// The event search's texts, each read anew through the localized lookup
// under "wQuickFind.<name>".
#include <QString>

// An entry added here gains its declaration and its definition together. The name is also the end
// of the lookup key, so renaming an entry changes its key.
#define ORVALEN_WQUICKFIND_TEXTS(X) \
    X(kTitolo, "Title")             \
    X(kLuogo, "Place")              \
    X(kNote, "Notes")               \
    X(kDa, "From")                  \
    X(kA, "to")                     \
    X(kOre, "time")                 \
    X(kE, "and")                    \
    X(kGiornataIntera, "Whole day") \
    X(kDataIni, "Date start")       \
    X(kDataFin, "Date end")         \
    X(kOraIni, "Time start")        \
    X(kOraFin, "Time end")

class wQuickFindTexts {
public:
#define ORVALEN_WQUICKFIND_TEXT_DECL(name, english) static QString name();
    ORVALEN_WQUICKFIND_TEXTS(ORVALEN_WQUICKFIND_TEXT_DECL)
#undef ORVALEN_WQUICKFIND_TEXT_DECL
};
