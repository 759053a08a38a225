/*
 * Defines the accessors declared in wEventiTexts.h by expanding the same list, and writes out the
 * mail footer by hand.
 */
#include "windows/wEventi/wEventiTexts.h"

#include "foundation/App.h"
#include "platform/Localized.h"

#define ORVALEN_WEVENTI_TEXT_DEF(name, english) \
    QString wEventiTexts::name() { return orv::Tr("wEventi." #name, english); }
ORVALEN_WEVENTI_TEXTS(ORVALEN_WEVENTI_TEXT_DEF)
#undef ORVALEN_WEVENTI_TEXT_DEF

QString wEventiTexts::EventMailFooter() {
    // Both values go in with one arg call, so a %2 inside the first is not replaced.
    const QString credit = QStringLiteral(
                               "<p style='font-family: Courier New; font-size: 9px;'>Sent with %1 - "
                               "<a href='%2'>%2</a></p>")
                               .arg(App::PackageInfo(), App::HomePage());
    return orv::Tr(QStringLiteral("wEventi.EventMailFooter"), credit);
}
