/*
 * Expands the shared list into one getter per text, keyed "wAttivita." plus its name.
 */
#include "windows/wAttivita/wAttivitaTexts.h"

#include "platform/Localized.h"

#define ORVALEN_WATTIVITA_TEXT_DEF(name, english) \
    QString wAttivitaTexts::name() { return orv::Tr("wAttivita." #name, english); }
ORVALEN_WATTIVITA_TEXTS(ORVALEN_WATTIVITA_TEXT_DEF)
#undef ORVALEN_WATTIVITA_TEXT_DEF
