/*
 * Expands the shared text list into function definitions, so each entry gets one localized lookup.
 */
#include "windows/wQuickFind/wQuickFindTexts.h"

#include "platform/Localized.h"

#define ORVALEN_WQUICKFIND_TEXT_DEF(name, english) \
    QString wQuickFindTexts::name() { return orv::Tr("wQuickFind." #name, english); }
ORVALEN_WQUICKFIND_TEXTS(ORVALEN_WQUICKFIND_TEXT_DEF)
#undef ORVALEN_WQUICKFIND_TEXT_DEF
