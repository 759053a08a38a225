/*
 * Generates one accessor body per table entry, each asking orv::Tr for its text.
 */
#include "windows/wMain/wMainTexts.h"

#include "platform/Localized.h"

#define ORVALEN_DEFINE_TEXT(name, english) \
    QString wMainTexts::name() { return orv::Tr("wMain." #name, english); }
ORVALEN_WMAIN_TEXTS(ORVALEN_DEFINE_TEXT)
#undef ORVALEN_DEFINE_TEXT
