#include "windows/wEventi/wEventiTexts.h"

#include "platform/Localized.h"

#define ORVALEN_WEVENTI_TEXT_DEF(name, english) \
    QString wEventiTexts::name() { return orv::Tr("wEventi." #name, english); }
ORVALEN_WEVENTI_TEXTS(ORVALEN_WEVENTI_TEXT_DEF)
#undef ORVALEN_WEVENTI_TEXT_DEF
