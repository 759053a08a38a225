/*
 * Turns every row of the text table into a method that looks up its wording.
 */
#include "windows/wUtenti/wUtentiTexts.h"

#include "platform/Localized.h"

#define ORVALEN_WUTENTI_TEXT_DEF(name, english) \
    QString wUtentiTexts::name() { return orv::Tr("wUtenti." #name, english); }
ORVALEN_WUTENTI_TEXTS(ORVALEN_WUTENTI_TEXT_DEF)
#undef ORVALEN_WUTENTI_TEXT_DEF
