#pragma once
// Points the program's data folder (QStandardPaths) at a fresh temporary folder
// for the life of a test, never at the user's own.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The root that stands in for the user's application-data folder.
    QString root() const { return dir_.path(); }
    // A path below the root.
    QString path(const QString& rel) const { return dir_.filePath(rel); }

private:
    QTemporaryDir dir_;
    QByteArray oldDataHome_;
    bool hadDataHome_ = false;
};

// Base for tests that need a temporary data folder.
#include <gtest/gtest.h>
class DataFolderTest : public testing::Test {
protected:
    TempDataFolder data;
};
