#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace orv;

namespace {


TEST(FolderItem, NavigatesAndDescribes) {
    QTemporaryDir dir;
    PutFile(dir.filePath("a/b.txt"), "x");
    PutFile(dir.filePath("a/.hidden"), "");
    FolderItem root(dir.path());
    FolderItem a = root.Child("a");
    EXPECT_TRUE(a.IsFolder());
    EXPECT_EQ(a.Name(), "a");
    EXPECT_EQ(a.Parent(), root);
    QStringList names;
    for (const auto& c : a.Children()) names << c.Name();
    EXPECT_EQ(names, QStringList({".hidden", "b.txt"}));
    EXPECT_FALSE(a.Child("b.txt").IsFolder());
    EXPECT_TRUE(a.Child("b.txt").Exists());
    EXPECT_EQ(a.Child("b.txt").Length(), 1);
    EXPECT_FALSE(a.Child("none").Exists());
    EXPECT_TRUE(a.Child("b.txt").Children().isEmpty());
    // A child is one name, never a way out of the folder.
    for (const char* bad : {"", "..", ".", "x/y", "../a"}) EXPECT_FALSE(a.Child(bad).IsValid()) << bad;
    EXPECT_FALSE(FolderItem("/").Parent().IsValid());
}

TEST(FolderItem, CreatesDeletesAndReportsTheSystemsMessage) {
    QTemporaryDir dir;
    FolderItem deep(dir.filePath("x/y/z"));
    IoError err;
    ASSERT_TRUE(deep.CreateFolder(&err));
    EXPECT_FALSE(err);
    EXPECT_TRUE(deep.CreateFolder(&err)) << "an existing folder is fine";
    PutFile(dir.filePath("x/y/z/f"), "1");
    PutFile(dir.filePath("file"), "1");
    EXPECT_FALSE(FolderItem(dir.filePath("file")).CreateFolder(&err));
    EXPECT_EQ(err.code, EEXIST);
    EXPECT_TRUE(FolderItem(dir.filePath("x")).Delete(&err));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x")));
    EXPECT_TRUE(FolderItem(dir.filePath("x")).Delete(&err)) << "a missing item is no error";
    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(FolderItem(dir.filePath("new")).CreateFolder(&err));
        EXPECT_EQ(err.code, EACCES);
        EXPECT_TRUE(err.message.contains("Permission denied")) << err.message.toStdString();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(FolderItem, CopiesFilesAndTrees) {
    QTemporaryDir dir;
    PutFile(dir.filePath("src/one.txt"), "one");
    PutFile(dir.filePath("src/sub/two.txt"), "two");
    PutFile(dir.filePath("dst/one.txt"), "old");
    IoError err;
    FolderItem src(dir.filePath("src")), dst(dir.filePath("dst"));
    ASSERT_TRUE(src.CopyTo(dst, false, &err)) << err.message.toStdString();
    EXPECT_EQ(GetFile(dir.filePath("dst/one.txt")), "old") << "kept without replace";
    EXPECT_EQ(GetFile(dir.filePath("dst/sub/two.txt")), "two");
    ASSERT_TRUE(src.CopyTo(dst, true, &err));
    EXPECT_EQ(GetFile(dir.filePath("dst/one.txt")), "one");
    ASSERT_TRUE(src.Child("one.txt").CopyTo(FolderItem(dir.filePath("single.txt")), false, &err));
    EXPECT_EQ(GetFile(dir.filePath("single.txt")), "one");
    EXPECT_FALSE(FolderItem(dir.filePath("nothing")).CopyTo(dst, true, &err));
    EXPECT_EQ(err.code, ENOENT);
    EXPECT_FALSE(src.Child("one.txt").CopyTo(FolderItem(dir.filePath("no/such/folder/x")), true, &err));
    EXPECT_TRUE(err);
    EXPECT_FALSE(err.message.isEmpty());
}

TEST(TextFiles, ReadWholeAndByLine) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"città\n", {"città"}},
    };
    for (const auto& c : cases) {
        PutFile(dir.filePath("t.txt"), c.bytes);
        QStringList lines{"stale"};
        ASSERT_TRUE(ReadTextLines(dir.filePath("t.txt"), lines));
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
        QString whole;
        ASSERT_TRUE(ReadTextFile(dir.filePath("t.txt"), whole));
        EXPECT_EQ(whole, QString::fromUtf8(c.bytes));
    }
}

TEST(TextFiles, FailuresCarryTheSystemsMessage) {
    QTemporaryDir dir;
    IoError err;
    QString text;
    EXPECT_FALSE(ReadTextFile(dir.filePath("missing.txt"), text, &err));
    EXPECT_EQ(err.code, ENOENT);
    EXPECT_TRUE(err.message.contains("No such file or directory")) << err.message.toStdString();
    EXPECT_TRUE(err.message.contains("missing.txt"));
    EXPECT_EQ(err.Text().left(4), QString::number(ENOENT) + " - ");
    EXPECT_FALSE(WriteTextFile(dir.filePath("no/folder/x.txt"), "x", &err));
    EXPECT_EQ(err.code, ENOENT);
    EXPECT_FALSE(SaveTextFileAtomically(dir.filePath("no/folder/x.txt"), "x", &err));
    EXPECT_TRUE(err);
    EXPECT_FALSE(ReadTextFile(dir.path(), text, &err)) << "a folder is no text file";
    EXPECT_TRUE(err);
    ASSERT_TRUE(WriteTextFile(dir.filePath("ok.txt"), "a\nb", &err));
    EXPECT_FALSE(err);
    EXPECT_EQ(GetFile(dir.filePath("ok.txt")), "a\nb");
}

TEST(TextFiles, AtomicSaveLeavesTheOldFileWholeOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Orvalen.ini");
    ASSERT_TRUE(SaveTextFileAtomically(path, "first\n"));
    ASSERT_TRUE(SaveTextFileAtomically(path, "second\n"));
    EXPECT_EQ(GetFile(path), "second\n");
    // The disk refuses the new text half-way (a file size limit works for
    // root too): the old file stays as it was and no temporary is left.
    IoError err;
    bool saved;
    {
        FileSizeLimit limit(4096);
        saved = SaveTextFileAtomically(path, QString(100000, 'x'), &err);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(err.code, EFBIG) << err.message.toStdString();
    EXPECT_EQ(GetFile(path), "second\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Orvalen.ini"})) << "no temporary left";
}

TEST(ProgramFolders, DataAndBundle) {
    TempDataFolder data;
    EXPECT_EQ(DataFolder(), data.root() + "/Orvalen Data");
    SetBundleFolder("/somewhere/else");
    EXPECT_EQ(BundleFolder(), "/somewhere/else");
    SetBundleFolder({});
    EXPECT_TRUE(BundleFolder().endsWith("/share/orvalen"));
    EXPECT_FALSE(BundleFolder().contains(".."));
}

TEST(Launching, GoesThroughTheUiServices) {
    QTemporaryDir dir;
    PutFile(dir.filePath("Guide.pdf"), "%PDF");
    ScriptedUiScope s;
    s.ui.AnswerUrl(true);
    EXPECT_TRUE(LaunchDocument(FolderItem(dir.filePath("Guide.pdf"))));
    EXPECT_FALSE(LaunchDocument(FolderItem(dir.filePath("Missing.pdf")))) << "nothing launched";
    s.ui.AnswerUrl(false);
    EXPECT_FALSE(OpenAddress(QUrl("mailto:help@example.org")));
    ASSERT_EQ(s.ui.shown.size(), 2u);
    EXPECT_EQ(s.ui.shown[0].url, QUrl::fromLocalFile(dir.filePath("Guide.pdf")));
    EXPECT_EQ(s.ui.shown[1].url.scheme(), "mailto");
}

}  // namespace
