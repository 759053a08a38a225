#pragma once
// The texts the shell shows: the main window's, and a few of the shell's
// own under the main window's keys, so that one localization serves both.
#include "windows/wMain/wMainTexts.h"

#include <QString>

class ShellTexts : public wMainTexts {
public:
    static QString kBackupError();
    // A backup chosen onto the database file itself.
    static QString kBackupItself();
    // "%1" is the file that a backup would replace.
    static QString kBackupReplace();
    static QString kRestoreNotDb();
    static QString kPathNotDb();
    // A file that may be ours but cannot be used as it is (the reason follows).
    static QString kRestoreUnusable();
    static QString kPathUnusable();
    static QString kSuperUserOnly();
    // The tooltips of the toolbar's segments.
    static QString kSegDay();
    static QString kSegWeek();
    static QString kSegMonth();
    static QString kSegYear();
    static QString kSegFarBack();
    static QString kSegBack();
    static QString kSegToday();
    static QString kSegForward();
    static QString kSegFarForward();
    static QString kSegPrint();
    static QString kSegAllCalendars();
    static QString kClearError();
    // A command that would change the database refused while an event just
    // moved cannot be stored in it (the reason follows).
    static QString kMoveNotStored();
};
