/*
 * Holds the window's wording in a single X-macro table, so that an accessor's declaration, its
 * definition, its lookup key and its English text come from one line and cannot drift apart. The
 * class below expands the table into declarations, and wMainTexts.cpp expands the same table into
 * the bodies, which pass key and English text to orv::Tr. An entry added to the table therefore
 * needs no other edit to become callable. The table macro stays defined after the class because
 * the second expansion depends on it, while each per-entry macro is undefined right after its use.
 */
#pragma once
// The main window's texts: one accessor per text, looked up anew at every
// call under the key "wMain." and the accessor's name, with its English text
// when no localization supplies one. Class-level, so that the menu bar, the
// toolbar and other windows read them without a main window; the main window
// itself inherits them.
#include <QString>

// X(name, English text)
#define ORVALEN_WMAIN_TEXTS(X)                                                                                   \
    X(kTabAnagrafiche, "Registries")                                                                             \
    X(kCmdFornitori, "Suppliers")                                                                                \
    X(kCmdClienti, "Customers")                                                                                  \
    X(kTabHelp, "Help")                                                                                          \
    X(kCmdGestUtenti, "Users management")                                                                        \
    X(kSezCalendario, "Calendar")                                                                                \
    X(kSezNavigazione, "Navigation")                                                                             \
    X(kSezUtenti, "Users")                                                                                       \
    X(kCmdPercorsoDB, "Path database")                                                                           \
    X(kCmdInfoSu, "About...")                                                                                    \
    X(kCmdGestUtenteCurr, "Current user")                                                                        \
    X(kRestoreCancel, "The restore was canceled by the user")                                                    \
    X(kBackupCancel, "The backup was canceled by the user")                                                      \
    X(kBackupOk, "The backup was successful.")                                                                   \
    X(kOpAnnullata, "Operation canceled")                                                                        \
    X(kOpRiuscita, "Operation successful")                                                                       \
    X(kRestoreOk, "The restore was successful.")                                                                 \
    X(kRipDbDefault, "Default database recovery")                                                                \
    X(kRipDbDefaultDesc, "It has been restored to the default database")                                         \
    X(kNoDbFound, "No database Orvalen found.")                                                                  \
    X(kSelectValidDb, "Select a valid archive.")                                                                 \
    X(kOpAnnullataUser, "Operation canceled from user")                                                          \
    X(kUserAdminUnico, "Unique super user")                                                                      \
    X(kImposLoadEvents, "Can't read the events in the database")                                                 \
    X(kRestoreError, "There was an error while performing a restore of the database. The restore was canceled.") \
    X(kUserDeleting, "You are about to delete a user and all its related data.")                                 \
    X(kCmdDelEventiDB, "Clear database events")                                                                  \
    X(kTasks, "Tasks")                                                                                           \
    X(kTotEventDeleting, "You are about to delete all database events.")                                         \
    X(kAttivitaDeleting, "You are about to delete a task for the selected user.")                                \
    X(kCmdElencoClienti, "Customers list")                                                                       \
    X(kCmdStampaClienti, "Print customers")                                                                      \
    X(kCmdElencoFornitori, "Suppliers list")                                                                     \
    X(kCmdStampaFornitori, "Print suppliers")                                                                    \
    X(kCmdStampaClientiImage, "Print customers with images")                                                     \
    X(kCmdStampaFornitoriImage, "Print suppliers with images")                                                   \
    X(kSezSetting, "Settings")                                                                                   \
    X(kVoice, "Voice search")                                                                                    \
    X(kRicerca, "Search")                                                                                        \
    X(kCmdGestUtenteSelezionato, "Selected user management")

// Has no data members and its accessors are static, so inheriting it adds no state to a window and
// lets member code call a text by its bare name, as wMain does with kUserDeleting(). Each call
// returns a QString by value; a string the caller keeps does not follow a later change of
// localization.
class wMainTexts {
public:
// Takes the English text only because the table hands two arguments to whatever macro it is given;
// a declaration has no use for it. The semicolon belongs in here, since the table puts nothing
// between entries: X(kTabHelp, "Help") becomes static QString kTabHelp(); and the next entry
// follows directly.
#define ORVALEN_DECLARE_TEXT(name, english) static QString name();
    // Expands under public, which is what lets code outside the window call the accessors. Names
    // must be unique, as a repeated one would declare the same function twice and not compile.
    // Renaming an entry also changes its key: kRicerca is looked up as "wMain.kRicerca", so a
    // localization still filed under the old name is no longer found and the English text comes
    // back.
    ORVALEN_WMAIN_TEXTS(ORVALEN_DECLARE_TEXT)
#undef ORVALEN_DECLARE_TEXT
};
