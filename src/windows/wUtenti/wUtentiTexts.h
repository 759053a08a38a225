/*
 * Keeps one table of names and English wordings and passes it to a macro given by the includer, so
 * a single list yields both the declarations below and the method bodies in the source file. A row
 * added, renamed or removed therefore changes both at once. The row's name serves twice, as the
 * method's name and as the tail of the lookup key: kCmdSalva is read under "wUtenti.kCmdSalva".
 * Renaming a row thus also moves its key, and a translation stored under the old key is no longer
 * asked for.
 */
#pragma once
// The users window's texts, each read anew through the localized lookup
// under "wUtenti.<name>". They are static: the grid reads its headings
// without asking the window.
#include <QString>

// clang-format off
#define ORVALEN_WUTENTI_TEXTS(X)                                                                         \
    X(kUtenti, "Users")                                                                                  \
    X(kCmdNuovo, "New")                                                                                  \
    X(kCmdElimina, "Delete")                                                                             \
    X(kCmdSalva, "Save")                                                                                 \
    X(kCmdAnnulla, "Close")                                                                              \
    X(kAnagrafica, "Registries ")                                                                        \
    X(kDatiAggiuntivi, "Additional data")                                                                \
    X(kGrpAnag, "Master data")                                                                           \
    X(kLblRagSoc, "Company")                                                                             \
    X(kLblIndirizzo, "Address")                                                                          \
    X(kLblCapCitProv, "Zip/City/Prov.")                                                                  \
    X(kLblPiva, "VAT number")                                                                            \
    X(kLblNome, "Name/Surname")                                                                          \
    X(kLblUsername, "Username")                                                                          \
    X(kLblPassword, "Password")                                                                          \
    X(kLblConfPsw, "Confirm passw.")                                                                     \
    X(kChkAdmin, "Super User")                                                                           \
    X(kPasswordObblig, "Password required")                                                              \
    X(kGrpTel, "Contacts")                                                                               \
    X(kLblUrl, "URL")                                                                                    \
    X(kLblTelInterno, "Internal Phone")                                                                  \
    X(kLblTelefono, "Phone")                                                                             \
    X(kLblCellulare, "Mobile phone")                                                                     \
    X(kCondivise, "Shared")                                                                              \
    X(kPrivate, "Private")                                                                               \
    X(kLblColore, "Color")                                                                               \
    X(kLblTipoAnag, "Master type")                                                                       \
    X(kGrpAggiuntivi, "Additional data")                                                                 \
    X(kLblCodice, "Code")                                                                                \
    X(kLblCodFiscale, "Tax code")                                                                        \
    X(kLblNote, "Notes")                                                                                 \
    X(kAccNomeVis, "Display name")                                                                       \
    X(kAccEmail, "Email ")                                                                               \
    X(kAccServer, "Server SMTP ")                                                                        \
    X(kAccUser, "Username ")                                                                             \
    X(kAccPass, "Password")                                                                              \
    X(kAccUsaServer, "Use SMTP server")                                                                  \
    X(kAccSSL, "Use an encrypted connection")                                                            \
    X(kAccAuth, "Server requires authentication")                                                        \
    X(kAccPort, "Port")                                                                                  \
    X(kLblCap, "Zip")                                                                                    \
    X(kLblCitta, "City")                                                                                 \
    X(kLblProvincia, "Province")                                                                         \
    X(kLblEmail, "Email")                                                                                \
    X(kLblCognone, "Surname")                                                                            \
    X(kUserDeleting, "You are to delete a user and all its related data.")                               \
    X(kNonPiuAdmin, "There are not more directors")                                                      \
    X(kUserAlreadyExist, "Existing username")                                                            \
    X(kSuperUserRequired, "There are no more \"Super User\" users.")                                     \
    X(kCampiObbligatori, "Required field missing")                                                       \
    X(kPassIncorrect, "Incorrect password")                                                              \
    X(kLblImg, "Image")                                                                                  \
    X(kChkPswObb, "Password required")                                                                   \
    X(kGrpInternet, "Internet")                                                                          \
    X(kGrpUser, "Log in")                                                                                \
    X(kGrpTipAnag, "Master type")                                                                        \
    X(kImpostazioni, "Settings")                                                                         \
    X(kAccPassRep, "Repeat password")                                                                    \
    X(kAnagrafica2, "Registries ")                                                                       \
    X(kAnagrafica3, "Registries ")                                                                       \
    X(kAccountError,                                                                                     \
      "The user {user} does not have a valid account.\r\rSet up an email account in user data and retry.") \
    X(kOperazioneRiuscita, "Operation successful")                                                       \
    X(kOperazioneNonRiuscita, "Operation failed")                                                        \
    X(kEmailSentCorrectly, "Email correctly sent")                                                       \
    X(kSoloPropriUtente, "A user who is not a super user changes only his own record.")                  \
    X(kUtenteCollegato, "The user who is logged in cannot be deleted.")                                  \
    X(kUtenteNonTrovato, "The user is no longer in the database: another user may have deleted it.")     \
    X(kTestPassword, "Type the password of the account, save and test again.")                          \
    X(kTestPasswordNonLetta, "The password of the mail account could not be read: %1")                   \
    X(kTestAccountNonLetto, "The mail account could not be read. Nothing was sent.")
// clang-format on

struct wUtentiTexts {
// Each row hands over two arguments, so the macro must accept the wording even though a
// declaration has no use for it: X(kCmdSalva, "Save") becomes static QString kCmdSalva(); and
// nothing more. The wording goes along only when the bodies are generated, as the English text
// passed to the lookup. Placeholders such as {user} and %1 get no values there, because the
// methods take no arguments; filling them in is left to the caller.
#define ORVALEN_WUTENTI_TEXT_DECL(name, english) static QString name();
    // The semicolon comes from the macro, one per row, so none follows here. Two rows may share a
    // wording but not a name, since a repeated name would declare the same method twice and fail
    // to compile: kAnagrafica, kAnagrafica2 and kAnagrafica3 all read "Registries " yet keep
    // separate keys and can be translated apart. The trailing space belongs to the wording. The
    // helper macro is dropped after use, while the table macro has to stay defined for the source
    // file to expand it again.
    ORVALEN_WUTENTI_TEXTS(ORVALEN_WUTENTI_TEXT_DECL)
#undef ORVALEN_WUTENTI_TEXT_DECL
};
