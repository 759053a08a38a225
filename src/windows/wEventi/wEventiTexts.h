/*
 * Declares the texts of the event editor from a single list of names and English wordings. The
 * list is a macro that takes another macro as its argument: the struct below expands it into
 * declarations, and wEventiTexts.cpp expands it again into the bodies that do the lookup. A text
 * is therefore added, renamed or removed by editing one entry, with no second place to keep in
 * step. EventMailFooter stands outside the list because its default wording is put together at run
 * time from the program's name and home page, while an entry takes a fixed literal.
 */
#pragma once
// The event editor's texts, each read anew through the localized lookup
// under "wEventi.<name>". They are static: the main window titles a new
// event with kNuovoEvento before any editor is open.
#include <QString>

// The name of an entry becomes both the accessor and the end of its lookup key, so renaming one
// also changes the key, and a translation kept under the former key no longer matches.
// Placeholders are filled by the callers: checkedRecurrence puts the date cue into the %1 of
// kRecDataNonValida, so a new wording has to keep it. kRecDaysMar and kRecDaysGio both read "T"
// here but have separate keys, so a translation can tell them apart. Lines are joined by their
// closing backslash, so a // comment among the entries would swallow the rest of the list.
#define ORVALEN_WEVENTI_TEXTS(X)                                                                           \
    X(kEventi, "Events")                                                                                   \
    X(kNuovoEvento, "New event")                                                                           \
    X(kModificaEvento, "Edit event")                                                                       \
    X(kGrpEvento, "Event")                                                                                 \
    X(kGrpAnag, "Customer/Provider")                                                                       \
    X(kCmdRicorrenza, "Recurrence")                                                                        \
    X(kLblTitolo, "Title")                                                                                 \
    X(kLblDataOraIni, "Date and Time start")                                                               \
    X(kLblDataOraFin, "Date and Time End")                                                                 \
    X(kLblLuogo, "Place")                                                                                  \
    X(kLblNote, "Notes")                                                                                   \
    X(kLblColore, "Category color")                                                                        \
    X(kChkGioInt, "Whole day")                                                                             \
    X(kLblClienti, "Customers")                                                                            \
    X(kLblFornitori, "Suppliers")                                                                          \
    X(kCmdSeleziona, "Select")                                                                             \
    X(kLblCognNome, "Surname/Name")                                                                        \
    X(kLblRagSoc, "Company")                                                                               \
    X(kLblCodFisc, "Tax code")                                                                             \
    X(kLblPiva, "VAT number")                                                                              \
    X(kLblTel, "Phone")                                                                                    \
    X(kLblCellulare, "Mobile phone")                                                                       \
    X(kLblEmail, "Email")                                                                                  \
    X(kLblUrl, "URL")                                                                                      \
    X(kCmdSendEmail, "Send message")                                                                       \
    X(kCmdAnnulla, "Close")                                                                                \
    X(kCmdElimina, "Delete")                                                                               \
    X(kCmdSendEmailToUser, "Send reminder to user")                                                        \
    X(kCmdSalva, "Save")                                                                                   \
    X(kRecTipo, "Type")                                                                                    \
    X(kRecInterv, "Interval each")                                                                         \
    X(kRecDi, "Repeat on")                                                                                 \
    X(kRecFinisci, "Ends")                                                                                 \
    X(kRecMai, "Never")                                                                                    \
    X(kRecTra, "In")                                                                                       \
    X(kRecRipetizioni, "occurences")                                                                       \
    X(kRecData, "In date")                                                                                 \
    X(kRecTipoDaily, "Daily")                                                                              \
    X(kRecTipoWeekly, "Weekly")                                                                            \
    X(kRecTipoMonthly, "Monthly")                                                                          \
    X(kRecTipoYearly, "Yearly")                                                                            \
    X(kTipoGiorni, "days")                                                                                 \
    X(kTipoSettimane, "weeks")                                                                             \
    X(kTipoMesi, "months")                                                                                 \
    X(kTipoAnni, "years")                                                                                  \
    X(kRecDaysLun, "M")                                                                                    \
    X(kRecDaysMar, "T")                                                                                    \
    X(kRecDaysMer, "W")                                                                                    \
    X(kRecDaysGio, "T")                                                                                    \
    X(kRecDaysVen, "F")                                                                                    \
    X(kRecDaysSab, "S")                                                                                    \
    X(kRecDaysDom, "S")                                                                                    \
    X(kDataOraNonValida, "Date/Time invalid")                                                              \
    X(kDataOraNonValidaDesc, "Was inconsistency between the start and end dates.")                         \
    X(kDataOraGiornoDopo, "The event exceeds the starting day")                                            \
    X(kDataOraGiornoDopoDesc,                                                                              \
      "When an event ends after the start day, you have to set the whole day. You can not use times.")     \
    X(kEventDeleting, "You are to delete a event and all its related data.")                               \
    X(kCmdNuovo, "New")                                                                                    \
    X(kLblFornitore, "Supplier")                                                                           \
    X(kAccountError,                                                                                       \
      "The user {user} does not have a valid account.\r\rSet up an email account in user data and retry.") \
    X(kRecNumNonValido, "Type how many times the event repeats: a number from 1 to 999.")                  \
    X(kRecDataNonValida, "Type the date on which the repetition ends, as %1.")                             \
    X(kMailAccountNonLetto, "The mail account could not be read. Nothing was sent.")                       \
    X(kMailPasswordNonLetta, "The password of the mail account could not be read: %1")                     \
    X(kMailSenzaIndirizzo, "There is no e-mail address to send the message to.")                           \
    X(kMailIndirizzoACapo, "The e-mail address holds a line end. Nothing was sent.")                       \
    X(kEventoNonTrovato, "The event is no longer in the database: another user may have deleted it.")

// The struct holds no data, so a text can be asked for without an object. The editor's code calls
// the accessors by bare name, as in refuse(kDataOraNonValida(), kDataOraNonValidaDesc()), so an
// entry taken out of the list stops such a call from compiling instead of leaving a blank message
// at run time. Some labels serve twice: confirmDates also hands kLblDataOraIni and kLblDataOraFin
// to the check of the typed dates.
struct wEventiTexts {
// Leaves the English wording unused, as a declaration needs only the name. The semicolon belongs
// to this macro because the list puts nothing between its entries. The helper is undefined right
// after its one use, while ORVALEN_WEVENTI_TEXTS has to stay defined for wEventiTexts.cpp to
// expand it again.
#define ORVALEN_WEVENTI_TEXT_DECL(name, english) static QString name();
    // For example, X(kRecMai, "Never") turns into static QString kRecMai(); here and into a body
    // returning orv::Tr("wEventi.kRecMai", "Never") in wEventiTexts.cpp. As both come from one
    // entry, a listed text cannot be declared without being defined. Two entries with the same
    // name do not compile, since the member would be declared twice.
    ORVALEN_WEVENTI_TEXTS(ORVALEN_WEVENTI_TEXT_DECL)
#undef ORVALEN_WEVENTI_TEXT_DECL
    // The last line of an event's e-mail, one paragraph of HTML; a
    // localization may replace it.
    static QString EventMailFooter();
};
