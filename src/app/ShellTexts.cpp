#include "app/ShellTexts.h"

#include "platform/Localized.h"

QString ShellTexts::kBackupError() {
    return orv::Tr("wMain.kBackupError",
                   "There was an error while performing a backup of the database. The backup was canceled.");
}
QString ShellTexts::kRestoreNotDb() {
    return orv::Tr("wMain.kRestoreNotDb", "The chosen file is not an Orvalen database. The restore was canceled.");
}
QString ShellTexts::kPathNotDb() {
    return orv::Tr("wMain.kPathNotDb", "The chosen file is not an Orvalen database. The database was not changed.");
}
QString ShellTexts::kClearError() {
    return orv::Tr("wMain.kClearError", "The events could not be deleted. The database was left as it was.");
}
QString ShellTexts::kSuperUserOnly() {
    return orv::Tr("wMain.kSuperUserOnly", "Only a super user can use the database commands.");
}
