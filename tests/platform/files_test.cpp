/*
 * Runs the file layer against real files in temporary folders: walking, copying and deleting
 * through FolderItem, reading and saving text, file modes, the program's own folders and the
 * launching of documents. Results are checked on disk as well as through the returned Status or
 * Result, whose code is compared with the system's errno value. Saving and copying are also
 * checked for what they leave behind, such as temporary files or a damaged old file. Launching
 * goes to a scripted user interface, which records the requests.
 */
#include "platform/Files.h"

#include "HotJournal.h"
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace {

// Children() has to list hidden entries too, and in a fixed order: the dot of ".hidden" sorts
// before the "b" of "b.txt". Asking a plain file for its children gives an empty list.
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
    // The root has nothing above it, so its parent is an invalid item and a loop that climbs
    // upwards can end there.
    EXPECT_FALSE(FolderItem("/").Parent().IsValid());
}

TEST(FolderItem, CreatesDeletesAndReportsTheSystemsMessage) {
    QTemporaryDir dir;
    FolderItem deep(dir.filePath("x/y/z"));
    ASSERT_TRUE(deep.CreateFolder());
    EXPECT_TRUE(deep.CreateFolder()) << "an existing folder is fine";
    PutFile(dir.filePath("x/y/z/f"), "1");
    PutFile(dir.filePath("file"), "1");
    // An existing folder counts as success, but a plain file in its place does not: the caller
    // would otherwise go on as if it had a folder.
    EXPECT_EQ(FolderItem(dir.filePath("file")).CreateFolder().Code(), EEXIST);
    EXPECT_TRUE(FolderItem(dir.filePath("x")).Delete());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x")));
    EXPECT_TRUE(FolderItem(dir.filePath("x")).Delete()) << "a missing item is no error";
    // Root is not held back by permission bits, so the refusal can be tested only as another user.
    if (geteuid() != 0) {
        // Read and search rights without write: the folder can still be entered, but no entry can
        // be made in it, which gives EACCES.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const Status made = FolderItem(dir.filePath("new")).CreateFolder();
        EXPECT_EQ(made.Code(), EACCES);
        EXPECT_TRUE(made.Error().contains("Permission denied")) << made.Error().toStdString();
        // Write access has to come back, or QTemporaryDir could not remove the folder's contents
        // at the end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(FolderItem, CopiesFilesAndTrees) {
    QTemporaryDir dir;
    PutFile(dir.filePath("src/one.txt"), "one");
    PutFile(dir.filePath("src/sub/two.txt"), "two");
    PutFile(dir.filePath("dst/one.txt"), "old");
    FolderItem src(dir.filePath("src")), dst(dir.filePath("dst"));
    // Copying into an existing folder merges the trees: without replace, one.txt keeps its old
    // text while the absent sub/two.txt is still added, and the whole counts as a success.
    const Status copied = src.CopyTo(dst, false);
    ASSERT_TRUE(copied) << copied.Error().toStdString();
    EXPECT_EQ(GetFile(dir.filePath("dst/one.txt")), "old") << "kept without replace";
    EXPECT_EQ(GetFile(dir.filePath("dst/sub/two.txt")), "two");
    ASSERT_TRUE(src.CopyTo(dst, true));
    EXPECT_EQ(GetFile(dir.filePath("dst/one.txt")), "one");
    ASSERT_TRUE(src.Child("one.txt").CopyTo(FolderItem(dir.filePath("single.txt")), false));
    EXPECT_EQ(GetFile(dir.filePath("single.txt")), "one");
    // The destination exists here, so ENOENT can only speak of the source.
    EXPECT_EQ(FolderItem(dir.filePath("nothing")).CopyTo(dst, true).Code(), ENOENT);
    const Status nowhere = src.Child("one.txt").CopyTo(FolderItem(dir.filePath("no/such/folder/x")), true);
    EXPECT_FALSE(nowhere);
    EXPECT_FALSE(nowhere.Error().isEmpty());

    // Links in a tree are copied as links (a dangling one too), with their
    // target text as it stands; the item copied is itself followed.
    std::filesystem::create_symlink("sub/two.txt", dir.filePath("src/rel").toStdString());
    // An absolute target that does not exist: a copy that opened what the link points to would
    // fail here.
    std::filesystem::create_symlink(dir.filePath("nothing").toStdString(), dir.filePath("src/dangling").toStdString());
    ASSERT_TRUE(src.CopyTo(dst, true));
    // The copied link still reads "sub/two.txt" and is resolved from its new place, so it leads
    // into dst. A target rewritten as an absolute path would still lead into src.
    EXPECT_EQ(QFileInfo(dir.filePath("dst/rel")).symLinkTarget(), dir.filePath("dst/sub/two.txt"));
    // isSymLink() looks at the link itself, whereas exists() would follow it and answer false.
    EXPECT_TRUE(QFileInfo(dir.filePath("dst/dangling")).isSymLink());
    ASSERT_TRUE(src.Child("rel").CopyTo(FolderItem(dir.filePath("followed.txt")), true));
    EXPECT_FALSE(QFileInfo(dir.filePath("followed.txt")).isSymLink());
    EXPECT_EQ(GetFile(dir.filePath("followed.txt")), "two");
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
    // A line end closes a line and opens no further one, so "a" and "a\n" both give one line and
    // an empty file gives none. "\r\n" counts as one break, and an empty line in the middle is
    // kept. ReadTextFile leaves the line ends as they stand in the file.
    for (const auto& c : cases) {
        PutFile(dir.filePath("t.txt"), c.bytes);
        const Result<QStringList> lines = ReadTextLines(dir.filePath("t.txt"));
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines) << c.bytes.toStdString();
        const Result<QString> whole = ReadTextFile(dir.filePath("t.txt"));
        ASSERT_TRUE(whole);
        EXPECT_EQ(*whole, QString::fromUtf8(c.bytes));
    }
}

TEST(TextFiles, FailuresCarryTheSystemsMessage) {
    QTemporaryDir dir;
    const Result<QString> missing = ReadTextFile(dir.filePath("missing.txt"));
    EXPECT_EQ(missing.Code(), ENOENT);
    EXPECT_TRUE(missing.Error().contains("No such file or directory")) << missing.Error().toStdString();
    EXPECT_TRUE(missing.Error().contains("missing.txt"));
    // The text begins with the code and " - ". ENOENT is 2, so these are the four characters "2 -
    // "; a code of two digits would need a longer piece.
    EXPECT_EQ(missing.Why().Text().left(4), QString::number(ENOENT) + " - ");
    EXPECT_EQ(WriteTextFile(dir.filePath("no/folder/x.txt"), "x").Code(), ENOENT);
    EXPECT_FALSE(SaveTextFileAtomically(dir.filePath("no/folder/x.txt"), "x"));
    EXPECT_FALSE(ReadTextFile(dir.path())) << "a folder is no text file";
    ASSERT_TRUE(WriteTextFile(dir.filePath("ok.txt"), "a\nb"));
    EXPECT_EQ(GetFile(dir.filePath("ok.txt")), "a\nb");
}

TEST(TextFiles, AtomicSaveLeavesTheOldFileWholeOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Orvalen.ini");
    ASSERT_TRUE(SaveTextFileAtomically(path, "first\n"));
    // Saving over an existing file must work too, and "second" is then the text that has to
    // survive the failures below.
    ASSERT_TRUE(SaveTextFileAtomically(path, "second\n"));
    EXPECT_EQ(GetFile(path), "second\n");
    // A real settings text is far below Qt's buffer: a full disk shows only
    // when the buffer is written, and must still leave the old file whole.
    struct Case {
        const char* name;
        QString text;
        qint64 limit;
    } cases[] = {
        {"small text", QStringLiteral("/home/anna/Orvalen Data/Data.orvalendb\n3\n1\n0\n10\n20\n800\n600\n0\n"), 8},
        {"large text", QString(100000, 'x'), 4096},
    };
    for (const Case& c : cases) {
        // In a process of its own, whose files may not grow past the limit
        // (a limit that holds for root too).
        EXPECT_EQ(hotjournal::SaveUnderSizeLimit(path, c.text, c.limit), 0) << c.name << ": the failure is reported";
        EXPECT_EQ(GetFile(path), "second\n") << c.name;
        // The listing must hold the old file alone, so a partly written temporary shows up
        // whatever its name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Orvalen.ini"}))
            << c.name << ": no temporary left";
    }
}

TEST(TextFiles, SettingsAndDataFolderAreTheOwnersOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Orvalen.ini");
    auto mode = [&](const QString& name) {
        struct stat st {};
        // 01000 lies outside the 0777 mask, so a failed stat can't pass for one of the expected
        // modes.
        return ::stat(dir.filePath(name).toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 0777 : 01000u;
    };
    ASSERT_TRUE(SaveTextFileAtomically(path, "x\n"));
    EXPECT_EQ(mode("Orvalen.ini"), 0600u);
    ASSERT_TRUE(SaveTextFileAtomically(path, "y\n"));
    EXPECT_EQ(mode("Orvalen.ini"), 0600u) << "also when it replaces a file";
    PutFile(dir.filePath("Data/IniFiles/Data.orvalendb"), "db");
    // The call works through the whole tree: folders end at 0700, since they need the execute bit
    // to be entered, and files at 0600.
    ASSERT_TRUE(FolderItem(dir.filePath("Data")).MakePrivate());
    EXPECT_EQ(mode("Data"), 0700u);
    EXPECT_EQ(mode("Data/IniFiles"), 0700u);
    EXPECT_EQ(mode("Data/IniFiles/Data.orvalendb"), 0600u);
}

// Whatever the umask, what the program creates is its owner's from the start,
// and making a tree private only takes access away from others.
TEST(FileModes, CreatedPrivateAndOnlyTakenAway) {
    QTemporaryDir dir;
    PutFile(dir.filePath("source.txt"), "data");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("source.txt"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // The three creations run while this object lives. The block ends before the modes are
        // read and the tree below is made.
        OpenUmask open;
        ASSERT_TRUE(FolderItem(dir.filePath("parent/Data")).CreatePrivateFolder());
        ASSERT_TRUE(FolderItem(dir.filePath("source.txt")).CopyTo(FolderItem(dir.filePath("copy.txt")), false));
        ASSERT_TRUE(CreatePrivateFile(dir.filePath("new.bin")));
    }
    EXPECT_EQ(FileMode(dir.filePath("parent/Data")), 0700u);
    EXPECT_EQ(FileMode(dir.filePath("copy.txt")), 0600u) << "not the source's 0644";
    EXPECT_EQ(GetFile(dir.filePath("copy.txt")), "data");
    // No partial copy may stay beside the finished one.
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.txt.part")));
    EXPECT_EQ(FileMode(dir.filePath("new.bin")), 0600u);
    EXPECT_FALSE(CreatePrivateFile(dir.filePath("new.bin"))) << "an existing file is never taken over";

    struct Case {
        const char* name;
        unsigned before, after;
    } cases[] = {{"shared file", 0644, 0600}, {"read-only file", 0444, 0400}, {"group file", 0660, 0600}};
    // The mode after is the mode before with the group and other bits removed: 0644 becomes 0600,
    // and 0444 becomes 0400, with no write bit added for the owner.
    for (const Case& c : cases) {
        const QString f = dir.filePath(QString("tree/") + c.name);
        PutFile(f, "x");
        // Set by chmod, because the mode of a newly made file depends on the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), c.before), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("tree")).constData(), 0755), 0);
    ASSERT_TRUE(FolderItem(dir.filePath("tree")).MakePrivate());
    EXPECT_EQ(FileMode(dir.filePath("tree")), 0700u);
    for (const Case& c : cases) EXPECT_EQ(FileMode(dir.filePath(QString("tree/") + c.name)), c.after) << c.name;
}

TEST(FileModes, SyncAndRenameReplacesInOneStep) {
    QTemporaryDir dir;
    PutFile(dir.filePath("target"), "old");
    PutFile(dir.filePath("target.part"), "new");
    // The rename takes the place of the existing target, so the ".part" name is gone afterwards.
    ASSERT_TRUE(SyncAndRename(dir.filePath("target.part"), dir.filePath("target")));
    EXPECT_EQ(GetFile(dir.filePath("target")), "new");
    EXPECT_FALSE(QFile::exists(dir.filePath("target.part")));
    const Status missing = SyncAndRename(dir.filePath("none.part"), dir.filePath("target"));
    EXPECT_EQ(missing.Code(), ENOENT);
    EXPECT_EQ(GetFile(dir.filePath("target")), "new") << "a failure leaves the destination";
}

TEST(ProgramFolders, DataAndBundle) {
    TempDataFolder data;
    EXPECT_EQ(DataFolder(), data.root() + "/Orvalen Data");
    SetBundleFolder("/somewhere/else");
    EXPECT_EQ(BundleFolder(), "/somewhere/else");
    // The bundle folder is shared by the whole process. An empty value drops the one set above, so
    // later tests get the default again, which must come without ".." parts.
    SetBundleFolder({});
    EXPECT_TRUE(BundleFolder().endsWith("/share/orvalen"));
    EXPECT_FALSE(BundleFolder().contains(".."));
}

TEST(Launching, GoesThroughTheUiServices) {
    QTemporaryDir dir;
    PutFile(dir.filePath("Guide.pdf"), "%PDF");
    ScriptedUiScope s;
    // The answer is laid down before the call that asks for it.
    s.ui.AnswerUrl(true);
    EXPECT_TRUE(LaunchDocument(FolderItem(dir.filePath("Guide.pdf"))));
    // A missing file fails before the user interface is asked, which is why two requests are
    // recorded for three calls.
    EXPECT_FALSE(LaunchDocument(FolderItem(dir.filePath("Missing.pdf")))) << "nothing launched";
    s.ui.AnswerUrl(false);
    EXPECT_FALSE(OpenAddress(QUrl("mailto:help@example.org")));
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(s.ui.shown.size(), 2u);
    EXPECT_EQ(s.ui.shown[0].url, QUrl::fromLocalFile(dir.filePath("Guide.pdf")));
    EXPECT_EQ(s.ui.shown[1].url.scheme(), "mailto");
}

}  // namespace
