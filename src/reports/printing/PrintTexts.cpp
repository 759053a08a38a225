/*
 * Expands the three text lists into function bodies. For kLblDataOraIni this gives
 * wStampaTexts::kLblDataOraIni, which looks up "wStampa.kLblDataOraIni" and passes the English
 * text along, so renaming an entry also changes its key.
 */
#include "reports/printing/PrintTexts.h"

#include "platform/Localized.h"

#define ORVALEN_PRINT_TEXT_DEF(owner, name, english) \
    QString owner##Texts::name() { return orv::Tr(#owner "." #name, english); }
#define ORVALEN_WSTAMPA_DEF(name, english) ORVALEN_PRINT_TEXT_DEF(wStampa, name, english)
#define ORVALEN_WANTEPRIMASTP_DEF(name, english) ORVALEN_PRINT_TEXT_DEF(wAnteprimaStp, name, english)
#define ORVALEN_PREVIEWCONTAINER_DEF(name, english) ORVALEN_PRINT_TEXT_DEF(ReportPreviewContainer, name, english)
ORVALEN_WSTAMPA_TEXTS(ORVALEN_WSTAMPA_DEF)
ORVALEN_WANTEPRIMASTP_TEXTS(ORVALEN_WANTEPRIMASTP_DEF)
ORVALEN_PREVIEWCONTAINER_TEXTS(ORVALEN_PREVIEWCONTAINER_DEF)
