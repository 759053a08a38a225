/*
 * Expands the header's text list into function bodies that call orv::Tr afresh each time, and
 * builds the lookups' heading row from them.
 */
#include "windows/wCliFor/wCliForTexts.h"

#include "platform/Localized.h"

#include <QStringList>

#define ORVALEN_WCLIFOR_TEXT_DEF(name, english) \
    QString wCliForTexts::name() { return orv::Tr("wCliFor." #name, english); }
ORVALEN_WCLIFOR_TEXTS(ORVALEN_WCLIFOR_TEXT_DEF)
#undef ORVALEN_WCLIFOR_TEXT_DEF

QStringList wCliForTexts::LookupHeadings() {
    // The first heading is a fixed literal that skips orv::Tr.
    return {QStringLiteral("IDUtente"), kLblCognone(),  kLblNome(),      kLblRagSoc(), kLblPiva(),
            kLblCodFiscale(),           kLblTelefono(), kLblCellulare(), kLblEmail(),  kLblUrl()};
}
