/*
 * Keeps the register window's captions and messages in one X-macro list, from which both the
 * declarations here and the bodies in the source file are generated. An entry pairs a function
 * name with its English text, and the name also forms the lookup key, so the two cannot drift
 * apart. The list macro stays defined after this header because the source file expands it a
 * second time with a macro of its own. Callers use the resulting static functions one by one, or
 * LookupHeadings() for a whole row of list headings.
 */
#pragma once
// The register window's texts, each read anew through the localized lookup
// under "wCliFor.<name>". They are static: the lookups head their lists with
// some of them without any register window being made.
#include <QString>
#include <QStringList>

// X is the name of a macro that takes a name and an English text. The entries follow one another
// with no separator, so that macro must bring its own semicolon or function body. For kCmdSalva
// the key is "wCliFor.kCmdSalva" and the English text "Save". Renaming an entry changes its key
// along with the function, so a translation kept under the old key no longer matches. A line
// before the last needs its closing backslash, and a // comment inside the list would swallow the
// entries after it, because lines are joined before comments are removed.
#define ORVALEN_WCLIFOR_TEXTS(X)                                                                      \
    X(kClienti, "Customers")                                                                          \
    X(kFornitori, "Suppliers ")                                                                       \
    X(kCmdAnnulla, "Close")                                                                           \
    X(kCmdNuovo, "New")                                                                               \
    X(kCmdSalva, "Save")                                                                              \
    X(kCmdElimina, "Delete")                                                                          \
    X(kGrpAnag, "Master data")                                                                        \
    X(kAltriDati, "Other data")                                                                       \
    X(kLblNomeCognome, "Name/Surname")                                                                \
    X(kLblRagSoc, "Company")                                                                          \
    X(kLblPiva, "VAT number")                                                                         \
    X(kLblCodFiscale, "Tax code")                                                                     \
    X(kLblIndirizzo, "Address")                                                                       \
    X(kLblCapCitProv, "Zip/City/Prov.")                                                               \
    X(kLblTelefono, "Phone")                                                                          \
    X(kLblUrl, "URL")                                                                                 \
    X(kLblEmail, "Email")                                                                             \
    X(kLblSesso, "Sex")                                                                               \
    X(kLblDataNasc, "Date of birth")                                                                  \
    X(klblCitProvNasc, "Born (city/prov.)")                                                           \
    X(kLblNumTess, "Health Card")                                                                     \
    X(kLblPesoAlt, "Weight/Tall")                                                                     \
    X(kLblPeso, "Weight")                                                                             \
    X(kLblAltezza, "Tall")                                                                            \
    X(kLblCodice, "Code")                                                                             \
    X(kLblFax, "Fax")                                                                                 \
    X(kLblTelInterno, "Inter. Phone")                                                                 \
    X(kLblCellulare, "Mobile phone")                                                                  \
    X(kLblNote, "Notes")                                                                              \
    X(kMaschio, "Man")                                                                                \
    X(kFemmina, "Female")                                                                             \
    X(kLblNome, "Name")                                                                               \
    X(kLblCognone, "Surname")                                                                         \
    X(kLblCap, "Zip")                                                                                 \
    X(kLblCitta, "City")                                                                              \
    X(kLblProvincia, "Province")                                                                      \
    X(kDatiModificati, "Some data has been modified. You are going to continue without saving.")      \
    X(kCustomerDeleting, "You are to delete a customer and all its related data.")                    \
    X(kSupplierDeleting, "You are to delete a supplier and all its related data.")                    \
    X(kFieldsRequired1, "Some required fields were not included.")                                    \
    X(kImposNew, "Unable to create a new record")                                                     \
    X(kNewNotShown, "The new record was saved but could not be shown again. Do not add it again.")    \
    X(kFieldsRequired2,                                                                               \
      "\nThe fields are necessary to complete the registry.\n\nPlease fill in all the fields before " \
      "continuing.")

// Holds no data. The functions return a QString by value, so a caption already set on a widget
// keeps its text until someone calls the function again and sets it anew.
struct wCliForTexts {
// The english parameter goes unused here but has to stay, since the entries pass two arguments.
// The first entry becomes the declaration of kClienti().
#define ORVALEN_WCLIFOR_TEXT_DECL(name, english) static QString name();
    ORVALEN_WCLIFOR_TEXTS(ORVALEN_WCLIFOR_TEXT_DECL)
#undef ORVALEN_WCLIFOR_TEXT_DECL
    // The heading row of the lookups' ten-column lists, in column order.
    static QStringList LookupHeadings();
};
