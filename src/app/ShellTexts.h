#pragma once
// The texts the shell shows: the main window's, and a few of the shell's
// own under the main window's keys, so that one localization serves both.
#include "windows/wMain/wMainTexts.h"

#include <QString>

class ShellTexts : public wMainTexts {
public:
    static QString kBackupError();
    static QString kRestoreNotDb();
    static QString kPathNotDb();
    static QString kSuperUserOnly();
    static QString kClearError();
};
