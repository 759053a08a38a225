/*
 * Keeps one list of names with their English texts and lets a macro passed to it decide what each
 * pair becomes. Here the pairs become static declarations in a struct; the source file runs the
 * same list again to define them. A line added to the list therefore gets its declaration and its
 * definition together, and a line removed loses both.
 */
#pragma once
// The activity editor's texts, each read anew through the localized lookup
// under "wAttivita.<name>".
#include <QString>

// The name serves twice: as the C++ function and, turned into a string, as the end of the lookup
// key, so renaming an entry also changes the key its translation is found by. X(kCmdSalva, "Save")
// becomes static QString kCmdSalva(); in the struct and a call of orv::Tr("wAttivita.kCmdSalva",
// "Save") in the source file. Each line but the last has to end in a backslash, or the list stops
// there.
#define ORVALEN_WATTIVITA_TEXTS(X)                                                    \
    X(kGrpAnag, "Customer/Provider")                                                  \
    X(kGrpAttivita, "Activity")                                                       \
    X(kCmdSeleziona, "Select")                                                        \
    X(kLblClienti, "Customers")                                                       \
    X(kLblFornitori, "Providers")                                                     \
    X(kLblCognNome, "Surname/Name")                                                   \
    X(kLblRagSoc, "Company")                                                          \
    X(kLblCodFisc, "Tax code")                                                        \
    X(kLblPiva, "VAT number")                                                         \
    X(kLblEmail, "Email")                                                             \
    X(kLblTel, "Phone")                                                               \
    X(kLblUrl, "URL")                                                                 \
    X(kLblCellulare, "Mobile phone")                                                  \
    X(kLblTitolo, "Title")                                                            \
    X(kLblStatoAttivita, "Status")                                                    \
    X(kLblDataOraIni, "Date and Time start")                                          \
    X(kLblPriorita, "Priority")                                                       \
    X(kLblDataOraFin, "Date and Time End")                                            \
    X(kLblPercCompl, "% advanc.")                                                     \
    X(kLblLavStimato, "Work estimates hours")                                         \
    X(kLblColore, "Category color")                                                   \
    X(kLblLavEffettivo, "In actual work hours")                                       \
    X(kLblNote, "Notes")                                                              \
    X(kCmdSalva, "Save")                                                              \
    X(kCmdElimina, "Delete")                                                          \
    X(kCmdAnnulla, "Close")                                                           \
    X(kCboStatoAttNonIni, "Not started")                                              \
    X(kCboStatoAttInCorso, "In progress")                                             \
    X(kCboStatoAttCompl, "Completed")                                                 \
    X(kCboStatoAttInAttesa, "Waiting")                                                \
    X(kCboStatoAttRinviata, "Postponed")                                              \
    X(kCboPriorAttBassa, "Low")                                                       \
    X(kCboPriorAttNormale, "Normal")                                                  \
    X(kCboPriorAttAlta, "High")                                                       \
    X(kNuovaAttivita, "New task")                                                     \
    X(kDataOraNonValida, "Date invalid")                                              \
    X(kDataOraNonValidaDesc, "Was inconsistency between the start and end dates.")    \
    X(kDataOraGiornoDopo, "End date invalid activity.")                               \
    X(kDataOraGiornoDopoDesc, "The end date can not be before the activities start.") \
    X(kAttivitaElimina, "You are about to delete a task.")                            \
    X(kAttivitaNonTrovata, "The task is no longer in the database: another user may have deleted it.")

// Holds no data: the getters are static and return a QString by value, so no object is needed to
// read a text.
struct wAttivitaTexts {
// The English text goes unused here, but the parameter has to stay because the list passes two
// arguments. The semicolon belongs to the macro, as the list puts nothing between its entries.
#define ORVALEN_WATTIVITA_TEXT_DECL(name, english) static QString name();
    ORVALEN_WATTIVITA_TEXTS(ORVALEN_WATTIVITA_TEXT_DECL)
#undef ORVALEN_WATTIVITA_TEXT_DECL
};
