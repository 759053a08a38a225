#include "TempDataFolder.h"

#include <QStandardPaths>

// The data folder of every test lies in its own temporary folder.
TEST(Harness, DataFolderIsTemporary) {
    QString first;
    {
        TempDataFolder data;
        first = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        EXPECT_EQ(first, data.root());
    }
    TempDataFolder other;
    EXPECT_NE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), first);
}
