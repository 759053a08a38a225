#pragma once
// The main window's texts that the shell shows, under the main window's
// keys ("wMain.kBackupOk"), so that one localization serves both.
#include <QString>

namespace ShellTexts {
#define ORVALEN_SHELL_TEXTS(X)                                                                                   \
    X(kCmdFornitori, "Suppliers") X(kCmdClienti, "Customers") X(kCmdGestUtenti, "Users management")              \
    X(kSezCalendario, "Calendar") X(kSezNavigazione, "Navigation") X(kSezUtenti, "Users")                        \
    X(kCmdPercorsoDB, "Path database") X(kCmdGestUtenteCurr, "Current user")                                     \
    X(kRestoreCancel, "The restore was canceled by the user") X(kBackupCancel, "The backup was canceled by the user") \
    X(kBackupOk, "The backup was successful.") X(kOpAnnullata, "Operation canceled")                              \
    X(kOpRiuscita, "Operation successful") X(kRestoreOk, "The restore was successful.")                         \
    X(kRestoreError, "There was an error while performing a restore of the database. The restore was canceled.") \
    X(kCmdDelEventiDB, "Clear database events") X(kTasks, "Tasks")                                              \
    X(kTotEventDeleting, "You are about to delete all database events.")                                        \
    X(kCmdElencoClienti, "Customers list") X(kCmdStampaClienti, "Print customers")                              \
    X(kCmdElencoFornitori, "Suppliers list") X(kCmdStampaFornitori, "Print suppliers")                          \
    X(kCmdStampaClientiImage, "Print customers with images")                                                    \
    X(kCmdStampaFornitoriImage, "Print suppliers with images") X(kSezSetting, "Settings")                       \
    X(kVoice, "Voice search") X(kRicerca, "Search")                                                             \
    X(kBackupError, "There was an error while performing a backup of the database. The backup was canceled.")   \
    X(kRestoreNotDb, "The chosen file is not an Orvalen database. The restore was canceled.")                   \
    X(kPathNotDb, "The chosen file is not an Orvalen database. The database was not changed.")                  \
    X(kSuperUserOnly, "Only a super user can use the database commands.")

#define ORVALEN_DECLARE_SHELL_TEXT(name, english) QString name();
ORVALEN_SHELL_TEXTS(ORVALEN_DECLARE_SHELL_TEXT)
#undef ORVALEN_DECLARE_SHELL_TEXT
}  // namespace ShellTexts
