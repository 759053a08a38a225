/*
 * Checks the folders that STARTUP names and fills when the program starts. CreaCartelleProgramma
 * copies two trees of the bundle, IniFiles and HelpFiles_200, flat into the data folder under
 * opposite rules: a settings file already there is kept, a guide is replaced at each start. It
 * also narrows the access rights of what it finds. The fixture builds a small bundle in a
 * temporary folder, and the data folder lies under a root of the test's own, found through
 * XDG_DATA_HOME.
 */
#include "foundation/STARTUP.h"

#include "TempDataFolder.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class StartupTest : public DataFolderTest {
protected:
    // The files named extra.txt and same.pdf exist twice with different contents: once the
    // sub-folders are flattened, the text left shows which copy won.
    void SetUp() override {
        orv::SetBundleFolder(bundle.path());
        PutFile(bundle.filePath("IniFiles/Data.orvalendb"), "template");
        PutFile(bundle.filePath("IniFiles/PrintSetting.ini"), "print");
        PutFile(bundle.filePath("IniFiles/a/extra.txt"), "from a");
        PutFile(bundle.filePath("IniFiles/b/extra.txt"), "from b");
        PutFile(bundle.filePath("HelpFiles_200/OrvalenGuide_ENG.pdf"), "guide 2");
        PutFile(bundle.filePath("HelpFiles_200/x/same.pdf"), "from x");
        PutFile(bundle.filePath("HelpFiles_200/y/same.pdf"), "from y");
    }
    void TearDown() override { orv::SetBundleFolder({}); }
    QString ini(const QString& name) const { return folders.pathAppIni() + name; }
    QString help(const QString& name) const { return folders.pathAppHelp() + name; }

    QTemporaryDir bundle;
    // Built before SetUp names the bundle, so the paths have to be worked out at each call and not
    // kept from construction.
    STARTUP folders;
};

TEST_F(StartupTest, PathsEndInOneSlash) {
    EXPECT_EQ(folders.pathAppData(), data.root() + "/Orvalen Data/");
    EXPECT_EQ(folders.pathAppIni(), data.root() + "/Orvalen Data/IniFiles/");
    EXPECT_EQ(folders.pathAppHelp(), data.root() + "/Orvalen Data/HelpFiles_200/");
    EXPECT_EQ(folders.pathContents(), bundle.path() + "/");
    EXPECT_EQ(folders.pathContIni(), bundle.path() + "/IniFiles/");
    orv::SetBundleFolder(bundle.path() + "/");
    EXPECT_EQ(folders.pathContHelp(), bundle.path() + "/HelpFiles_200/") << "no doubled slash";
    EXPECT_FALSE(QFileInfo::exists(folders.pathAppData())) << "reading a path creates nothing";
    qputenv("XDG_DATA_HOME", (data.root() + "/").toLocal8Bit());
    EXPECT_EQ(folders.pathAppData(), data.root() + "/Orvalen Data/") << "the system's folder ends in a slash";
    qputenv("XDG_DATA_HOME", data.root().toLocal8Bit());
}

TEST_F(StartupTest, FirstStartCopiesEverythingFlat) {
    folders.CreaCartelleProgramma();
    EXPECT_EQ(GetFile(ini("Data.orvalendb")), "template");
    EXPECT_EQ(GetFile(ini("PrintSetting.ini")), "print");
    // Sub-folder a comes before b, and x before y. The same order gives opposite winners: b's file
    // finds a's in place and is skipped, while y's overwrites x's.
    EXPECT_EQ(GetFile(ini("extra.txt")), "from a") << "the first copy stays in the settings folder";
    EXPECT_EQ(GetFile(help("same.pdf")), "from y") << "the last copy wins in the guides folder";
    EXPECT_FALSE(QFileInfo::exists(ini("a"))) << "no sub-folders are made";
    EXPECT_EQ(GetFile(help("OrvalenGuide_ENG.pdf")), "guide 2");
}

TEST_F(StartupTest, LinksAreNotFollowedIntoSubFolders) {
    PutFile(bundle.filePath("elsewhere/linked.txt"), "linked");
    ASSERT_TRUE(QFile::link(bundle.filePath("elsewhere"), bundle.filePath("IniFiles/link")));
    // This link points back to the folder above it: a copy that followed it would go through
    // a/loop/a/loop without an end.
    ASSERT_TRUE(QFile::link(bundle.filePath("IniFiles"), bundle.filePath("IniFiles/a/loop")));
    folders.CreaCartelleProgramma();
    EXPECT_FALSE(QFileInfo::exists(ini("link"))) << "no sub-folder made for a linked folder";
    EXPECT_FALSE(QFileInfo::exists(ini("linked.txt")));
    EXPECT_EQ(GetFile(ini("Data.orvalendb")), "template") << "the rest is copied";
    EXPECT_EQ(GetFile(ini("extra.txt")), "from a");
}

TEST_F(StartupTest, LaterStartsKeepSettingsAndRefreshGuides) {
    folders.CreaCartelleProgramma();
    // Between the two starts each kind of change is made once: a template edited, a settings file
    // the bundle does not have, a template deleted, a guide edited, a guide deleted and a guide
    // added.
    PutFile(ini("Data.orvalendb"), "user data");
    PutFile(ini("Orvalen.ini"), "settings");
    QFile::remove(ini("PrintSetting.ini"));
    PutFile(help("OrvalenGuide_ENG.pdf"), "changed");
    QFile::remove(help("same.pdf"));
    PutFile(help("mine.pdf"), "own");
    folders.CreaCartelleProgramma();
    EXPECT_EQ(GetFile(ini("Data.orvalendb")), "user data");
    EXPECT_EQ(GetFile(ini("Orvalen.ini")), "settings");
    EXPECT_EQ(GetFile(ini("PrintSetting.ini")), "print") << "a deleted template comes back";
    EXPECT_EQ(GetFile(help("OrvalenGuide_ENG.pdf")), "guide 2");
    EXPECT_EQ(GetFile(help("same.pdf")), "from y");
    EXPECT_EQ(GetFile(help("mine.pdf")), "own") << "files the bundle lacks stay";
}

// Each start takes access away from others and nothing more: a database the
// user made read-only stays read-only.
TEST_F(StartupTest, EveryStartOnlyTakesAccessAwayFromOthers) {
    folders.CreaCartelleProgramma();
    // Only the owner's bits survive the next start, and none are added: 0444 becomes 0400 and not
    // 0600, 0664 becomes 0600, and the folder's 0755 becomes 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(ini("Data.orvalendb")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ini("PrintSetting.ini")).constData(), 0664), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folders.pathAppIni()).constData(), 0755), 0);
    folders.CreaCartelleProgramma();
    EXPECT_EQ(FileMode(ini("Data.orvalendb")), 0400u) << "still read-only";
    EXPECT_EQ(FileMode(ini("PrintSetting.ini")), 0600u);
    EXPECT_EQ(FileMode(folders.pathAppIni()), 0700u);
    EXPECT_EQ(FileMode(folders.pathAppData()), 0700u);
}

TEST_F(StartupTest, MissingBundleFolderCopiesNothing) {
    // Without its source the guides folder is not even created, while the settings are still
    // copied.
    QDir(bundle.filePath("HelpFiles_200")).removeRecursively();
    folders.CreaCartelleProgramma();
    EXPECT_TRUE(QFileInfo::exists(ini("Data.orvalendb")));
    EXPECT_FALSE(QFileInfo::exists(folders.pathAppHelp()));
    // Now the whole bundle is missing: the start must pass quietly and leave the files of the
    // earlier one in place.
    orv::SetBundleFolder(bundle.filePath("nothing here"));
    folders.CreaCartelleProgramma();  // nothing to copy, nothing reported
    EXPECT_TRUE(QFileInfo::exists(ini("Data.orvalendb")));
}

}  // namespace
