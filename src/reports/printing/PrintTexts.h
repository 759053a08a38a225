/*
 * Holds each window's texts as one list macro, which takes another macro and applies it to every
 * name and English text. Here the lists become static function declarations in three structs; the
 * source file runs the same lists again for the bodies, so a text added to a list gets both.
 */
#pragma once
// The printing windows' texts, each read anew through the localized lookup
// under "<window>.<name>".
#include <QString>

#define ORVALEN_WSTAMPA_TEXTS(X)             \
    X(kGrpStampa, "Print")                   \
    X(kLblDataOraIni, "Date and Time start") \
    X(kLblDataOraFin, "Date and Time End")   \
    X(kCmdStampa, "Print")                   \
    X(kCmdAnteprima, "Preview")              \
    X(kCmdAnnulla, "Close")                  \
    X(kStampaNonRiuscita, "The list could not be printed.")  \
    X(kOraNonValida, "The time is not valid.")

#define ORVALEN_WANTEPRIMASTP_TEXTS(X) \
    X(kCmdAnteprima, "  Preview")      \
    X(kTitoloClienti, "Customer list") \
    X(kTitoloFornitori, "Supplier list")

#define ORVALEN_PREVIEWCONTAINER_TEXTS(X) \
    X(kCmdStampa, "Print")                \
    X(kCmdAnnulla, "Close")               \
    X(kAnteprimaNonRiuscita, "The list could not be laid out for the preview.")

// The English text goes unused here, since a declaration needs only the name.
#define ORVALEN_PRINT_TEXT_DECL(name, english) static QString name();

struct wStampaTexts {
    ORVALEN_WSTAMPA_TEXTS(ORVALEN_PRINT_TEXT_DECL)
};
struct wAnteprimaStpTexts {
    ORVALEN_WANTEPRIMASTP_TEXTS(ORVALEN_PRINT_TEXT_DECL)
};
struct ReportPreviewContainerTexts {
    ORVALEN_PREVIEWCONTAINER_TEXTS(ORVALEN_PRINT_TEXT_DECL)
};

#undef ORVALEN_PRINT_TEXT_DECL
