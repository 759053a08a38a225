/*
 * Swaps XDG_DATA_HOME for a temporary folder and restores it afterwards, keeping a variable that
 * was unset apart from an empty one.
 */
#include "TempDataFolder.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

TempDataFolder::TempDataFolder() {
    EXPECT_TRUE(dir_.isValid());
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    oldDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
}

TempDataFolder::~TempDataFolder() {
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", oldDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}
