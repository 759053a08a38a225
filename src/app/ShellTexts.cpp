/*
 * Supplies the wording of the database commands' message boxes and of the toolbar segments'
 * tooltips. Each function hands orv::Tr a key and an English text and returns the answer; nothing
 * is kept here, so each call asks again. ShellCommands puts the sentences into its boxes, for some
 * failures with the reason added on a new line below.
 */
#include "app/ShellTexts.h"

#include "platform/Localized.h"

QString ShellTexts::kBackupError() {
    return orv::Tr("wMain.kBackupError",
                   "There was an error while performing a backup of the database. The backup was canceled.");
}
QString ShellTexts::kBackupItself() {
    return orv::Tr("wMain.kBackupItself", "The chosen file is the database itself. No copy was made.");
}
// DbBackup fills %1 with the chosen path through arg, so a translation must keep the marker or the
// question would not name the file.
QString ShellTexts::kBackupReplace() {
    return orv::Tr("wMain.kBackupReplace", "A file named %1 already exists. The backup would replace it.");
}
// Refuse picks this text when the check sets none of readOnly, untried and undecided; with one of
// them set it shows kRestoreUnusable and the reason.
QString ShellTexts::kRestoreNotDb() {
    return orv::Tr("wMain.kRestoreNotDb", "The chosen file is not an Orvalen database. The restore was canceled.");
}
QString ShellTexts::kPathNotDb() {
    return orv::Tr("wMain.kPathNotDb", "The chosen file is not an Orvalen database. The database was not changed.");
}
QString ShellTexts::kRestoreUnusable() {
    return orv::Tr("wMain.kRestoreUnusable", "The chosen file cannot be used. The restore was canceled.");
}
QString ShellTexts::kPathUnusable() {
    return orv::Tr("wMain.kPathUnusable", "The chosen file cannot be used. The database was not changed.");
}
// Serves two failures in DbClear, the safety copy's and the deletion's own; the reason below tells
// them apart.
QString ShellTexts::kClearError() {
    return orv::Tr("wMain.kClearError", "The events could not be deleted. The database was left as it was.");
}
// PendingMoveStored shows this and so stops the path, restore or clear command before it touches
// the file.
QString ShellTexts::kMoveNotStored() {
    return orv::Tr("wMain.kMoveNotStored",
                   "The event just moved could not be stored in the database. The database was left as it was.");
}
QString ShellTexts::kSuperUserOnly() {
    return orv::Tr("wMain.kSuperUserOnly", "Only a super user can use the database commands.");
}
QString ShellTexts::kSegDay() { return orv::Tr("wMain.kSegDay", "Day"); }
QString ShellTexts::kSegWeek() { return orv::Tr("wMain.kSegWeek", "Week"); }
QString ShellTexts::kSegMonth() { return orv::Tr("wMain.kSegMonth", "Month"); }
QString ShellTexts::kSegYear() { return orv::Tr("wMain.kSegYear", "Year"); }
QString ShellTexts::kSegFarBack() { return orv::Tr("wMain.kSegFarBack", "Far back"); }
QString ShellTexts::kSegBack() { return orv::Tr("wMain.kSegBack", "Back"); }
QString ShellTexts::kSegToday() { return orv::Tr("wMain.kSegToday", "Today"); }
QString ShellTexts::kSegForward() { return orv::Tr("wMain.kSegForward", "Forward"); }
QString ShellTexts::kSegFarForward() { return orv::Tr("wMain.kSegFarForward", "Far forward"); }
QString ShellTexts::kSegPrint() { return orv::Tr("wMain.kSegPrint", "Print"); }
QString ShellTexts::kSegAllCalendars() { return orv::Tr("wMain.kSegAllCalendars", "All calendars"); }
