// The database commands on real files: their outcomes and exact dialogs,
// what they refuse, and that nothing changes when they refuse or fail.
#include "FakeHost.h"
#include "HotJournal.h"
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "app/ShellCommands.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/FileTypes.h"
#include "foundation/STARTUP.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

struct Dialog {
    QString title, text, explanation;
    bool operator==(const Dialog&) const = default;
};
void PrintTo(const Dialog& d, std::ostream* os) {
    *os << d.title.toStdString() << " / " << d.text.toStdString() << " / " << d.explanation.toStdString();
}

class DbCommandsTest : public DataFolderTest {
protected:
    void SetUp() override {
        folder = data.path("work/");
        QDir().mkpath(folder);
        QDir().mkpath(STARTUP().pathAppIni());
        dbPath = folder + "Data.orvalendb";
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), dbPath));
        QFile(dbPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        host.ini.pathDb = dbPath;
        host.db.SetDatabaseFile(dbPath);
        host.db.pathDb = dbPath;
        AddEvents(dbPath, {"Dentist", "Meeting", "Call"});
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->LoginOK = true;
        App::cCurrUser->IsAdmin = true;
        App::cSelUser = App::cCurrUser;
        App::LoginWindow = [this] { host.calls << "Login"; };
        App::_ApplicationAddMenuHandlers();
        s.ui.AcknowledgeNotices(true);
    }
    void TearDown() override {
        App::LoginWindow = nullptr;
        App::cCurrUser.reset();
        App::cSelUser.reset();
    }
    static void AddEvents(const QString& path, const QStringList& titles) {
        ::DB db(path);
        ASSERT_TRUE(db.Connect());
        for (const QString& t : titles)
            ASSERT_TRUE(db.ExecuteSQL("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, ?1)", {t}));
        ASSERT_TRUE(db.Commit());
        EXPECT_TRUE(db.Close().ok());
    }
    static QStringList Events(const QString& path) {
        ::DB db(path);
        QStringList titles;
        if (!db.Connect()) return {"<no database>"};
        if (auto rs = db.SelectSQL("SELECT EV01_TITOLO FROM EV01_EVENTI ORDER BY EV01_ID"))
            for (; !rs->AtEOF(); rs->MoveNext()) titles << rs->Field("EV01_TITOLO").StringValue();
        EXPECT_TRUE(db.Close().ok());
        return titles;
    }
    std::vector<Dialog> Dialogs() const {
        std::vector<Dialog> out;
        for (const orv::MessageSpec& m : s.ui.Messages()) out.push_back({m.title, m.text, m.explanation});
        return out;
    }
    QString folder, dbPath;
    ScriptedUiScope s;
    FakeHost host;
    ShellCommands commands{host};
};

const QString kCanceled = "Operation canceled";
const QString kSuccessful = "Operation successful";

}  // namespace

TEST_F(DbCommandsTest, BackupCopiesTheRowsAndReplacesAnExistingFile) {
    const QString target = folder + "copy.orvalendb";
    PutFile(target, "old contents");
    s.ui.AnswerFile(target);
    EXPECT_TRUE(commands.DbBackup());
    EXPECT_EQ(Events(target), (QStringList{"Dentist", "Meeting", "Call"}));
    EXPECT_EQ(Dialogs(), (std::vector<Dialog>{{"Backup", kSuccessful, "The backup was successful."}}));
    ASSERT_EQ(s.ui.shown.front().kind, ScriptedUi::Kind::SaveFile);
    EXPECT_EQ(s.ui.shown.front().title, "Backup Orvalen");
    EXPECT_EQ(s.ui.shown.front().filter, "Orvalen Database (*.orvalendb)");
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload";
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST_F(DbCommandsTest, BackupCancelledOntoItselfAndFailing) {
    const QByteArray before = GetFile(dbPath);
    s.ui.AnswerFile("");
    s.ui.AnswerFile(dbPath);
    s.ui.AnswerFile(folder + "missing/folder/copy.orvalendb");
    EXPECT_TRUE(commands.DbBackup());
    EXPECT_TRUE(commands.DbBackup());
    EXPECT_TRUE(commands.DbBackup());
    const std::vector<Dialog> shown = Dialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (Dialog{"Backup", kCanceled, "The backup was canceled by the user"}));
    EXPECT_EQ(shown[1], (Dialog{"Backup", kCanceled, "The chosen file is the database itself. No copy was made."}));
    EXPECT_EQ(shown[2].text, kCanceled);
    const QStringList failed = shown[2].explanation.split('\n');
    ASSERT_EQ(failed.size(), 2) << "the box says why";
    EXPECT_EQ(failed[0], "There was an error while performing a backup of the database. The backup was canceled.");
    EXPECT_TRUE(failed[1].contains("copy.orvalendb")) << failed[1].toStdString();
    EXPECT_EQ(GetFile(dbPath), before);
}

// A backup named without the extension gets it, so that Restore's list shows
// it; a name that then stands for another file is replaced only after Yes.
TEST_F(DbCommandsTest, BackupNamedWithoutTheExtensionIsListedByRestore) {
    s.ui.AnswerFile(folder + "monday");
    EXPECT_TRUE(commands.DbBackup());
    EXPECT_EQ(Dialogs().back(), (Dialog{"Backup", kSuccessful, "The backup was successful."}));
    EXPECT_FALSE(QFile::exists(folder + "monday"));
    EXPECT_EQ(Events(folder + "monday.orvalendb"), (QStringList{"Dentist", "Meeting", "Call"}));
    // What Restore's filter lists in that folder.
    const QString filter = DatabaseFileType().DialogFilter();
    const QStringList patterns = filter.section('(', 1).chopped(1).split(' ');
    EXPECT_TRUE(QDir(folder).entryList(patterns, QDir::Files).contains("monday.orvalendb")) << filter.toStdString();
    AddEvents(dbPath, {"Later"});
    for (const bool yes : {false, true}) {
        s.ui.shown.clear();
        s.ui.AnswerFile(folder + "monday");
        s.ui.AnswerButton(yes ? 0 : 1);
        EXPECT_TRUE(commands.DbBackup());
        ASSERT_EQ(Dialogs().size(), 2u) << yes;
        EXPECT_EQ(Dialogs()[0].text, "A file named " + folder +
                                         "monday.orvalendb already exists. The backup would "
                                         "replace it.");
        EXPECT_EQ(Dialogs()[1].text, yes ? kSuccessful : kCanceled);
        EXPECT_EQ(Events(folder + "monday.orvalendb").size(), yes ? 4 : 3) << yes;
    }
    s.ui.shown.clear();
    s.ui.AnswerFile(folder + "Data");
    EXPECT_TRUE(commands.DbBackup()) << "the database itself, named without its extension";
    EXPECT_EQ(
        Dialogs(),
        (std::vector<Dialog>{{"Backup", kCanceled, "The chosen file is the database itself. No copy was made."}}));
}

TEST_F(DbCommandsTest, BackupStoppedByAFullDiskSaysSo) {
    const QString target = folder + "copy.orvalendb";
    s.ui.AnswerFile(target);
    {
        FileSizeLimit full(QFileInfo(dbPath).size() / 2);
        EXPECT_TRUE(commands.DbBackup());
    }
    ASSERT_EQ(Dialogs().size(), 1u);
    const QStringList said = Dialogs()[0].explanation.split('\n');
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0], "There was an error while performing a backup of the database. The backup was canceled.");
    // SQLite's words: a disk out of room is "full"; a size limit, as here,
    // refuses the write as an I/O error.
    EXPECT_TRUE(said[1] == "database or disk is full" || said[1] == "disk I/O error") << said[1].toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST_F(DbCommandsTest, BackupThenRestoreGivesTheSameRowsAndKeepsASafetyCopy) {
    const QString backup = folder + "backup.orvalendb";
    s.ui.AnswerFile(backup);
    EXPECT_TRUE(commands.DbBackup());
    AddEvents(dbPath, {"After the backup"});
    s.ui.AnswerFile(backup);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"}));
    EXPECT_EQ(Events(folder + "Data-before-restore.orvalendb"),
              (QStringList{"Dentist", "Meeting", "Call", "After the backup"}));
    EXPECT_EQ(Dialogs().back(), (Dialog{"Restore", kSuccessful, "The restore was successful."}));
    EXPECT_EQ(host.calls, (QStringList{"CaricaUtenti()", "ClickOnUser(0)", "Login", "ApplyUserRights"}));
    EXPECT_EQ(s.ui.shown[s.ui.shown.size() - 2].title, "Restore Orvalen");
    EXPECT_EQ(host.ini.pathDb, dbPath) << "the path stays";
}

TEST_F(DbCommandsTest, RestoreRefusesWhatIsNotOurDatabase) {
    const QString text = folder + "notes.orvalendb", empty = folder + "empty.orvalendb",
                  truncated = folder + "truncated.orvalendb", foreign = folder + "foreign.orvalendb";
    PutFile(text, "These are not the pages of a database.\n");
    PutFile(empty, "");
    const QByteArray whole = GetFile(dbPath);
    PutFile(truncated, whole.left(whole.size() / 2));
    {
        ::DB other;
        other.SetDatabaseFile(foreign);
        ASSERT_TRUE(other.CreateDatabaseFile());
        ASSERT_TRUE(other.ExecuteSQL("CREATE TABLE T (a)") && other.Commit());
        EXPECT_TRUE(other.Close().ok());
    }
    for (const QString& f : {text, empty, truncated, foreign, folder + "absent.orvalendb"}) {
        s.ui.shown.clear();
        s.ui.AnswerFile(f);
        EXPECT_TRUE(commands.DbRestore());
        EXPECT_EQ(Dialogs(),
                  (std::vector<Dialog>{
                      {"Restore", kCanceled, "The chosen file is not an Orvalen database. The restore was canceled."}}))
            << f.toStdString();
        EXPECT_EQ(GetFile(dbPath), whole) << f.toStdString();
    }
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload, no login";
    EXPECT_FALSE(QFile::exists(folder + "Data-before-restore.orvalendb"));
}

TEST_F(DbCommandsTest, RestoreCancelledOrOfItself) {
    s.ui.AnswerFile("");
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Dialogs(), (std::vector<Dialog>{{"Restore", kCanceled, "The restore was canceled by the user"}}));
    EXPECT_TRUE(host.calls.isEmpty());
    s.ui.shown.clear();
    s.ui.AnswerFile(dbPath);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Dialogs(), (std::vector<Dialog>{{"Restore", kSuccessful, "The restore was successful."}}));
    EXPECT_EQ(host.calls, (QStringList{"CaricaUtenti()", "ClickOnUser(0)", "Login", "ApplyUserRights"}));
    EXPECT_EQ(Events(dbPath).size(), 3);
}

// The file the program works on lost or damaged: the restore is what brings
// it back, and what lay there is kept aside as it was.
TEST_F(DbCommandsTest, RestoreBringsBackAMissingOrDamagedFile) {
    const QString backup = folder + "backup.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, backup));
    const QByteArray damaged = GetFile(dbPath).left(3000) + QByteArray(5000, 'x');
    for (const bool missing : {true, false}) {
        s.ui.shown.clear();
        host.calls.clear();
        QFile::remove(folder + "Data-before-restore.orvalendb");
        if (missing)
            ASSERT_TRUE(QFile::remove(dbPath));
        else
            PutFile(dbPath, damaged);
        s.ui.AnswerFile(backup);
        EXPECT_TRUE(commands.DbRestore());
        EXPECT_EQ(Dialogs(), (std::vector<Dialog>{{"Restore", kSuccessful, "The restore was successful."}})) << missing;
        EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"})) << missing;
        EXPECT_EQ(host.calls, (QStringList{"CaricaUtenti()", "ClickOnUser(0)", "Login", "ApplyUserRights"}));
        if (missing)
            EXPECT_FALSE(QFile::exists(folder + "Data-before-restore.orvalendb"));
        else
            EXPECT_EQ(GetFile(folder + "Data-before-restore.orvalendb"), damaged);
    }
}

// A file a program was stopped in the middle of writing is rolled back and
// taken, by Restore and by Path; a damaged file restored over keeps its
// journal with its safety copy, and none stays beside the restored file.
TEST_F(DbCommandsTest, PathAndRestoreTakeAFileLeftMidWrite) {
    const QString crashed = folder + "crashed.orvalendb", backup = folder + "backup.orvalendb";
    const char* update = "UPDATE EV01_EVENTI SET EV01_TITOLO = EV01_TITOLO || ' changed'";
    ASSERT_TRUE(QFile::copy(dbPath, backup));
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(dbPath, crashed, update));
    AddEvents(dbPath, {"Not in the backup"});
    s.ui.AnswerFile(crashed);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Dialogs().back(), (Dialog{"Restore", kSuccessful, "The restore was successful."}));
    EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"}));

    ASSERT_TRUE(hotjournal::CopyWithHotJournal(dbPath, crashed, update));
    s.ui.AnswerFile(crashed);
    EXPECT_TRUE(commands.DbPath());
    EXPECT_EQ(host.ini.pathDb, crashed) << "taken, not refused";
    EXPECT_FALSE(QFile::exists(crashed + "-journal"));
    EXPECT_EQ(Events(crashed), (QStringList{"Dentist", "Meeting", "Call"}));

    host.ini.pathDb = dbPath;
    const QByteArray damaged = GetFile(dbPath).left(3000) + QByteArray(5000, 'x');
    PutFile(dbPath, damaged);
    // A journal SQLite leaves alone (its header zeroed), so that it is still
    // there when the restore begins.
    const QByteArray journal(1024, '\0');
    PutFile(dbPath + "-journal", journal);
    s.ui.AnswerFile(backup);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"}));
    EXPECT_FALSE(QFile::exists(dbPath + "-journal"));
    EXPECT_EQ(GetFile(folder + "Data-before-restore.orvalendb"), damaged);
    EXPECT_EQ(GetFile(folder + "Data-before-restore.orvalendb-journal"), journal);
}

// A file another program switched to WAL mode and wrote to, killed before a
// checkpoint: Restore and Path take it with every commit, and the program's
// own writes go on in it.
TEST_F(DbCommandsTest, PathAndRestoreTakeAWalSetLeftByAKilledWriter) {
    const QString wal = folder + "wal.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, wal));
    ASSERT_TRUE(hotjournal::KillAfterWalCommits(
        wal, 0, 300, "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, hex(randomblob(2000)))"));
    ASSERT_TRUE(QFile::exists(wal + "-wal"));
    s.ui.AnswerFile(wal);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_EQ(Dialogs().back(), (Dialog{"Restore", kSuccessful, "The restore was successful."}));
    EXPECT_EQ(Events(dbPath).size(), 303);
    AddEvents(dbPath, {"Ours"});
    EXPECT_EQ(Events(dbPath).size(), 304);
    EXPECT_EQ(hotjournal::IntegrityCheck(dbPath), "ok");

    s.ui.shown.clear();
    s.ui.AnswerFile(wal);
    EXPECT_TRUE(commands.DbPath());
    EXPECT_TRUE(Dialogs().empty()) << Dialogs().front().explanation.toStdString();
    EXPECT_EQ(host.ini.pathDb, wal) << "taken, not refused";
    EXPECT_EQ(Events(wal).size(), 303);
    AddEvents(wal, {"Ours"});
    EXPECT_EQ(Events(wal).size(), 304);
    EXPECT_FALSE(QFile::exists(wal + "-wal")) << "back in rollback mode";
    EXPECT_EQ(hotjournal::IntegrityCheck(wal), "ok");
}

// A database reached through a symbolic link, its file in another folder
// with what a killed writer left beside it: Path takes the link, Restore
// takes from it and into it, with every commit; nothing is set aside and
// the link stays a link.
TEST_F(DbCommandsTest, PathAndRestoreTakeALinkedFileLeftMidWrite) {
    using hotjournal::Left;
    const char* update = "UPDATE EV01_EVENTI SET EV01_TITOLO = EV01_TITOLO || ' changed'";
    const char* insert = "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, hex(randomblob(2000)))";
    struct Case {
        const char* name;
        Left left;
        int events;
    } cases[] = {
        {"hot journal", Left::HotJournal, 3},
        {"commits in a -wal", Left::WalCommits, 103},
        {"checkpoint killed half-way", Left::HalfCheckpoint, 103},
    };
    const QString elsewhere = data.path("elsewhere/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString original = folder + "original.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, original));
    for (const Case& c : cases) {
        enum Step { Path, RestoreFrom, RestoreInto };
        for (const Step step : {Path, RestoreFrom, RestoreInto}) {
            const std::string what = c.name + std::string(" / step ") + std::to_string(int(step));
            const QString real = elsewhere + QString("real-%1-%2.orvalendb").arg(int(c.left)).arg(int(step));
            const QString link = folder + QString("linked-%1-%2.orvalendb").arg(int(c.left)).arg(int(step));
            ASSERT_TRUE(QFile::copy(original, real));
            ASSERT_TRUE(hotjournal::LeaveBeside(real, c.left, update, insert)) << what;
            ASSERT_TRUE(QFile::link(real, link));
            const QStringList before = QDir(folder).entryList(QDir::Files | QDir::System);
            s.ui.shown.clear();
            host.ini.pathDb = step == RestoreInto ? link : dbPath;
            s.ui.AnswerFile(step == RestoreInto ? original : link);
            EXPECT_TRUE(step == Path ? commands.DbPath() : commands.DbRestore()) << what;
            if (step == Path) {
                EXPECT_TRUE(Dialogs().empty()) << what << ": " << Dialogs().front().explanation.toStdString();
                EXPECT_EQ(host.ini.pathDb, link) << what << ": taken, not refused";
            } else {
                EXPECT_EQ(Dialogs().back(), (Dialog{"Restore", kSuccessful, "The restore was successful."})) << what;
            }
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << what;
            EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(real).canonicalFilePath()) << what;
            // Restoring into the link keeps a safety copy of what it named, beside the link.
            QStringList added = QDir(folder).entryList(QDir::Files | QDir::System);
            for (const QString& name : before) added.removeAll(name);
            // Restoring from the link keeps a safety copy of the file it replaces, as any restore.
            if (step == RestoreFrom) added.removeAll("Data-before-restore.orvalendb");
            const QString safety = QString("linked-%1-%2-before-restore.orvalendb").arg(int(c.left)).arg(int(step));
            EXPECT_EQ(added, step == RestoreInto ? QStringList{safety} : QStringList{}) << what;
            if (step == RestoreInto) {
                EXPECT_EQ(Events(link).size(), 3) << what;
                EXPECT_EQ(Events(folder + safety).size(), c.events) << what;
            } else {
                EXPECT_EQ(Events(step == Path ? link : dbPath).size(), c.events) << what;
            }
            EXPECT_EQ(hotjournal::IntegrityCheck(real), "ok") << what;
        }
    }
}

// A file left mid-write whose last page was lost, which its journal does
// not hold: Path and Restore refuse it as a damaged file, and it stays as
// it lay, journal and all.
TEST_F(DbCommandsTest, PathAndRestoreRefuseAFileLeftMidWriteThatIsCutOff) {
    const QString crashed = folder + "crashed.orvalendb";
    ASSERT_TRUE(hotjournal::CopyCutByAPage(dbPath, crashed, "UPDATE EV01_EVENTI SET EV01_TITOLO = 'changed'"));
    const QByteArray file = GetFile(crashed), journal = GetFile(crashed + "-journal"), current = GetFile(dbPath);
    s.ui.AnswerFile(crashed);
    s.ui.AnswerFile(crashed);
    EXPECT_TRUE(commands.DbRestore());
    EXPECT_TRUE(commands.DbPath());
    EXPECT_EQ(Dialogs(),
              (std::vector<Dialog>{
                  {"Restore", kCanceled, "The chosen file is not an Orvalen database. The restore was canceled."},
                  {"Orvalen Database", kCanceled,
                   "The chosen file is not an Orvalen database. The database was not changed."}}));
    EXPECT_EQ(host.ini.pathDb, dbPath);
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload, no login";
    EXPECT_EQ(GetFile(crashed), file);
    EXPECT_EQ(GetFile(crashed + "-journal"), journal);
    EXPECT_EQ(GetFile(dbPath), current);
}

// A read-only file left mid-write is refused by Path and Restore with the
// reason the start gives, and left as it lies.
TEST_F(DbCommandsTest, PathAndRestoreSayWhyAReadOnlyFileLeftMidWriteIsRefused) {
    const QString crashed = folder + "crashed.orvalendb";
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(dbPath, crashed, "UPDATE EV01_EVENTI SET EV01_TITOLO = 'changed'"));
    ASSERT_EQ(::chmod(QFile::encodeName(crashed).constData(), 0444), 0);
    const QByteArray file = GetFile(crashed), journal = GetFile(crashed + "-journal"), current = GetFile(dbPath);
    const QString why = "the file is read-only, so the unfinished change in its journal cannot be rolled back";
    s.ui.AnswerFile(crashed);
    s.ui.AnswerFile(crashed);
    {
        OrdinaryFileAccess ordinary({data.root()});
        EXPECT_TRUE(commands.DbRestore());
        EXPECT_TRUE(commands.DbPath());
    }
    EXPECT_EQ(
        Dialogs(),
        (std::vector<Dialog>{
            {"Restore", kCanceled, "The chosen file cannot be used. The restore was canceled.\n" + why},
            {"Orvalen Database", kCanceled, "The chosen file cannot be used. The database was not changed.\n" + why}}));
    EXPECT_EQ(host.ini.pathDb, dbPath);
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload, no login";
    EXPECT_EQ(GetFile(crashed), file);
    EXPECT_EQ(GetFile(crashed + "-journal"), journal);
    EXPECT_EQ(GetFile(dbPath), current);
}

TEST_F(DbCommandsTest, RestoreThatCannotKeepASafetyCopyChangesNothing) {
    const QString backup = folder + "backup.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, backup));
    AddEvents(backup, {"Only in the backup"});
    const QByteArray before = GetFile(dbPath);
    // A folder where the safety copy would go: it cannot be written.
    QDir().mkpath(folder + "Data-before-restore.orvalendb/x");
    s.ui.AnswerFile(backup);
    EXPECT_TRUE(commands.DbRestore());
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].text, kCanceled);
    const QStringList said = Dialogs()[0].explanation.split('\n');
    ASSERT_EQ(said.size(), 2) << "the box says why";
    EXPECT_EQ(said[0], "There was an error while performing a restore of the database. The restore was canceled.");
    EXPECT_TRUE(said[1].contains("Data-before-restore.orvalendb")) << said[1].toStdString();
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload, no login";
    EXPECT_EQ(GetFile(dbPath), before);
}

TEST_F(DbCommandsTest, PathSwitchesToAUsableFileOnly) {
    const QString other = folder + "Other.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, other));
    const QString notes = folder + "notes.orvalendb";
    PutFile(notes, "not a database");
    s.ui.AnswerFile("");
    s.ui.AnswerFile(notes);
    EXPECT_TRUE(commands.DbPath());
    EXPECT_TRUE(commands.DbPath());
    EXPECT_EQ(Dialogs(),
              (std::vector<Dialog>{{"Orvalen Database", kCanceled, "Operation canceled from user"},
                                   {"Orvalen Database", kCanceled,
                                    "The chosen file is not an Orvalen database. The database was not changed."}}));
    EXPECT_EQ(host.ini.pathDb, dbPath);
    EXPECT_FALSE(QFile::exists(host.ini.FileIniPath())) << "settings untouched";
    EXPECT_TRUE(host.calls.isEmpty());

    s.ui.shown.clear();
    s.ui.AnswerFile(other);
    EXPECT_TRUE(commands.DbPath());
    EXPECT_TRUE(Dialogs().empty()) << "no success message";
    EXPECT_EQ(host.ini.pathDb, other);
    EXPECT_EQ(host.db.pathDb, other);
    EXPECT_EQ(host.db.DatabaseFile(), other);
    EXPECT_EQ(QString::fromUtf8(GetFile(host.ini.FileIniPath())).split('\n').first(), other);
    EXPECT_EQ(host.calls, (QStringList{"SetStatusText(" + other + ", 1)", "CaricaUtenti()", "ClickOnUser(0)", "Login",
                                       "ApplyUserRights"}));
}

TEST_F(DbCommandsTest, ClearDeletesEveryEventAfterYesKeepingASafetyCopy) {
    const QString safety = folder + "Data-before-clear.orvalendb";
    s.ui.AnswerButton("No");
    EXPECT_TRUE(commands.DbClear());
    EXPECT_EQ(Events(dbPath).size(), 3);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(safety));
    EXPECT_EQ(Dialogs().back(), (Dialog{"Attention", "You are about to delete all database events.", "Are you sure?"}));
    EXPECT_EQ(s.ui.Messages().back().buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(s.ui.Messages().back().defaultButton, 1) << "Return answers No";
    s.ui.AnswerButton("Yes");
    EXPECT_TRUE(commands.DbClear());
    EXPECT_TRUE(Events(dbPath).isEmpty());
    EXPECT_EQ(host.calls, (QStringList{"EliminaTotEventi", "CaricaEventiDaDb(0)"}));
    EXPECT_EQ(Events(safety), (QStringList{"Dentist", "Meeting", "Call"})) << "what was there before";
    EXPECT_EQ(FileMode(safety), 0600u);
    EXPECT_EQ(s.ui.Messages().size(), 2u) << "the questions only";
}

// A clear that cannot be done says so, and the events stay; one that could
// not hold the file keeps no copy and deletes nothing.
TEST_F(DbCommandsTest, ClearThatFailsIsReported) {
    const QString clearFailed = "The events could not be deleted. The database was left as it was.\n";
    // Another copy of the program is writing: the file is held.
    ::DB other(dbPath);
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.BeginWrite());
    host.db.SetBusyTimeout(0);
    s.ui.AnswerButton("Yes");
    EXPECT_TRUE(commands.DbClear());
    EXPECT_EQ(Dialogs().back(), (Dialog{"Clear database events", kCanceled,
                                        clearFailed + "database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy()}));
    EXPECT_TRUE(host.calls.isEmpty()) << "no delete, no reload";
    EXPECT_FALSE(QFile::exists(folder + "Data-before-clear.orvalendb"));
    ASSERT_TRUE(other.Rollback());
    ASSERT_TRUE(other.Close());
    EXPECT_EQ(Events(dbPath).size(), 3);
    // No file to keep a copy of: nothing is deleted.
    host.calls.clear();
    host.ini.pathDb = folder + "gone.orvalendb";
    host.db.SetDatabaseFile(host.ini.pathDb);
    s.ui.AnswerButton("Yes");
    EXPECT_TRUE(commands.DbClear());
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(Dialogs().back(), (Dialog{"Clear database events", kCanceled,
                                        clearFailed + "The database file does not exist: " + host.ini.pathDb}));
}

// Another copy commits at the moment between the safety copy and the step
// it guards (Restore's pages, Clear's delete): the file is still held, so
// its commit waits (here it is kept out, and made again once the command
// is over) and lands after the step. Every row it saw committed is in the
// safety copy or in the result.
TEST_F(DbCommandsTest, RestoreAndClearKeepACommitMadeBetweenTheCopyAndTheStep) {
    const QString backup = folder + "backup.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, backup));
    struct Case {
        bool (ShellCommands::*run)();
        QString step;
        bool connected;  // the program's connection open before the command
    } cases[] = {
        {&ShellCommands::DbRestore, "restore", false},
        {&ShellCommands::DbClear, "clear", false},
        {&ShellCommands::DbClear, "clear", true},
    };
    for (const auto& [run, step, connected] : cases) {
        const std::string name = step.toStdString() + (connected ? ", connected" : "");
        s.ui.shown.clear();
        if (connected) {
            ASSERT_TRUE(host.db.Connect());
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // No busy wait: a commit the file's lock keeps out fails at once.
        const auto commit = [&](const QString& title) {
            const QByteArray sql =
                "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, '" + title.toUtf8() + "')";
            return sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        QStringList committed, keptOut;
        const auto tryCommit = [&](const QString& title) { (commit(title) ? committed : keptOut) << title; };
        const QString before = "Before " + QString::fromStdString(name);
        tryCommit(before);
        int between = 0;
        commands.FileSteps.Kept = [&] {
            tryCommit(QString("Between %1 %2").arg(QString::fromStdString(name)).arg(++between));
        };
        if (step == "restore")
            s.ui.AnswerFile(backup);
        else
            s.ui.AnswerButton("Yes");
        EXPECT_TRUE((commands.*run)()) << name;
        commands.FileSteps.Kept = {};
        EXPECT_EQ(between, 1) << name;
        for (const QString& title : keptOut) {
            EXPECT_TRUE(commit(title)) << name << ": the file is free after the command";
            committed << title;
        }
        sqlite3_close(other);
        EXPECT_EQ(host.db.IsConnected(), connected) << name;
        const QStringList kept = Events(folder + "Data-before-" + step + ".orvalendb"), result = Events(dbPath);
        for (const QString& title : committed)
            EXPECT_TRUE(kept.contains(title) || result.contains(title))
                << name << ": " << title.toStdString() << " is in neither the safety copy nor the result";
        EXPECT_TRUE(kept.contains(before)) << name;
    }
}

// Another copy commits numbered rows back to back while Restore and Clear
// run: every row it saw committed is in the safety copy or in the result.
TEST_F(DbCommandsTest, RestoreAndClearKeepEveryCommitOfABurst) {
    const QString backup = folder + "backup.orvalendb";
    ASSERT_TRUE(QFile::copy(dbPath, backup));
    for (const QString step : {"restore", "clear"}) {
        const std::string name = step.toStdString();
        s.ui.shown.clear();
        hotjournal::Writer writer(
            {dbPath, "count", "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, 'burst ' || ?1)"});
        ASSERT_TRUE(writer.Says("1")) << name;
        if (step == "restore") {
            s.ui.AnswerFile(backup);
            EXPECT_TRUE(commands.DbRestore());
            // The check of the current file, before the hold, may find it
            // written meanwhile each time it tries: then nothing is restored.
            const Dialog said = Dialogs().back();
            if (said.text == kCanceled)
                EXPECT_TRUE(said.explanation.endsWith("another program wrote to the file while it was read"))
                    << said.explanation.toStdString();
            else
                EXPECT_EQ(said, (Dialog{"Restore", kSuccessful, "The restore was successful."}));
        } else {
            s.ui.AnswerButton("Yes");
            EXPECT_TRUE(commands.DbClear());
            EXPECT_EQ(host.calls.filter("EliminaTotEventi").size(), 1);
        }
        writer.Tell("\n");
        const QList<QByteArray> committed = QList<QByteArray>{"1"} + writer.LinesUntil("done");
        const QStringList kept = Events(folder + "Data-before-" + step + ".orvalendb"), result = Events(dbPath);
        const QSet<QString> found(kept.begin(), kept.end()), after(result.begin(), result.end());
        int lost = 0;
        for (const QByteArray& n : committed) lost += !found.contains("burst " + n) && !after.contains("burst " + n);
        EXPECT_EQ(lost, 0) << name << ": of " << committed.size() << " commits";
    }
}

TEST_F(DbCommandsTest, OnlyASuperUserRunsThem) {
    App::cCurrUser->IsAdmin = false;
    const QByteArray before = GetFile(dbPath);
    EXPECT_TRUE(App::cCurrUser && !ShellCommands::DatabaseCommandsAllowed());
    commands.Bind();
    for (const char* item : {"mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear"}) {
        s.ui.shown.clear();
        EXPECT_TRUE(App::HandleMenu(item)) << item;
        EXPECT_EQ(Dialogs(),
                  (std::vector<Dialog>{{"Attention", kCanceled, "Only a super user can use the database commands."}}))
            << item;
    }
    ShellCommands::Unbind();
    EXPECT_EQ(GetFile(dbPath), before);
    EXPECT_TRUE(host.calls.isEmpty());
}

// A dragged event's store still pending goes into the database before a
// command changes it; one that cannot be stored there refuses the command
// with the reason, before it asks for anything: of a file that stayed held,
// the box says that another copy holds it.
TEST_F(DbCommandsTest, AMoveThatCannotBeStoredFirstRefusesTheCommand) {
    const QByteArray before = GetFile(dbPath);
    const QString refused =
        "The event just moved could not be stored in the database. The database was left as it "
        "was.\n";
    const std::pair<orv::Failure, QString> failures[] = {
        {{5, "database is locked"}, refused + "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy()},
        {{1, "SQL logic error"}, refused + "1 - SQL logic error"},
    };
    const std::pair<bool (ShellCommands::*)(), QString> cases[] = {
        {&ShellCommands::DbPath, "Orvalen Database"},
        {&ShellCommands::DbRestore, "Restore"},
        {&ShellCommands::DbClear, "Clear database events"},
    };
    for (const auto& [failure, box] : failures) {
        host.pendingMove = failure;
        for (const auto& [run, title] : cases) {
            s.ui.shown.clear();
            EXPECT_TRUE((commands.*run)());
            EXPECT_EQ(Dialogs(), (std::vector<Dialog>{{title, kCanceled, box}}));
            EXPECT_EQ(s.ui.shown.size(), 1u) << title.toStdString() << ": nothing asked";
        }
    }
    EXPECT_EQ(host.pendingMoveStores, 6);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(host.ini.pathDb, dbPath);
    EXPECT_EQ(GetFile(dbPath), before);
    EXPECT_FALSE(QFile::exists(folder + "Data-before-clear.orvalendb"));
}

// Another copy of the program holds a file a command works on, past the wait
// (the test's wait step gives up at once): each command's box keeps its own
// text and reason, and says below that another copy holds the file. Nothing
// is changed, and the holder's own write goes on. A file held only for
// writing passes the check, and is held when the path command prepares it.
TEST_F(DbCommandsTest, TheBoxOfAHeldFileSaysAnotherCopyHoldsIt) {
    enum Lock { Exclusive, WriteOnly };
    struct Case {
        const char* name;
        bool (ShellCommands::*run)();
        const char* chosen;  // the file chosen in the dialog; none: Clear's Yes
        const char* held;
        QString title, box;  // the box's title, its text and reason
        Lock lock = Exclusive;
    } cases[] = {
        {"Backup", &ShellCommands::DbBackup, "copy.orvalendb", "Data.orvalendb", "Backup",
         "There was an error while performing a backup of the database. The backup was canceled.\n"
         "database is locked"},
        {"Clear", &ShellCommands::DbClear, nullptr, "Data.orvalendb", "Clear database events",
         "The events could not be deleted. The database was left as it was.\ndatabase is locked"},
        {"Path", &ShellCommands::DbPath, "Other.orvalendb", "Other.orvalendb", "Orvalen Database",
         "The chosen file cannot be used. The database was not changed.\ndatabase is locked"},
        {"Path prepared", &ShellCommands::DbPath, "Stale.orvalendb", "Stale.orvalendb", "Orvalen Database",
         "The chosen file cannot be used. The database was not changed.\n5 - database is locked", WriteOnly},
        {"Restore from", &ShellCommands::DbRestore, "Other.orvalendb", "Other.orvalendb", "Restore",
         "The chosen file cannot be used. The restore was canceled.\ndatabase is locked"},
        {"Restore into", &ShellCommands::DbRestore, "Other.orvalendb", "Data.orvalendb", "Restore",
         "There was an error while performing a restore of the database. The restore was canceled.\n"
         "database is locked"},
    };
    {
        ::DB db(dbPath);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit() && db.Close());
    }
    ASSERT_TRUE(QFile::copy(dbPath, folder + "Other.orvalendb"));
    // A file the preparation writes to: its settings row is made again.
    ASSERT_TRUE(QFile::copy(dbPath, folder + "Stale.orvalendb"));
    {
        ::DB db(folder + "Stale.orvalendb");
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("DELETE FROM ST01_SETTINGS") && db.Commit() && db.Close());
    }
    commands.FileSteps.Wait = [](int) { return orv::WaitEnd::GaveUp; };
    const QString sentence = ErrorReporter::kHeldByAnotherCopy();
    for (const Case& c : cases) {
        s.ui.shown.clear();
        std::optional<hotjournal::Holder> holder;
        std::optional<hotjournal::Writing> writing;
        if (c.lock == Exclusive)
            ASSERT_TRUE(holder.emplace(folder + c.held).Holding()) << c.name;
        else
            ASSERT_TRUE(writing.emplace(folder + c.held, "INSERT INTO held (b) VALUES (1)").Holding()) << c.name;
        if (c.chosen)
            s.ui.AnswerFile(folder + c.chosen);
        else
            s.ui.AnswerButton("Yes");
        EXPECT_TRUE((commands.*c.run)()) << c.name;
        ASSERT_FALSE(Dialogs().empty()) << c.name;
        EXPECT_EQ(Dialogs().back(), (Dialog{c.title, kCanceled, c.box + "\n\n" + sentence})) << c.name;
        EXPECT_TRUE(holder ? holder->Release() : writing->LetGo()) << c.name << ": its write goes on";
        EXPECT_EQ(host.ini.pathDb, dbPath) << c.name;
        EXPECT_TRUE(host.calls.isEmpty()) << c.name;
        EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"})) << c.name;
        EXPECT_EQ(QDir(folder).entryList({"*-before-*"}), QStringList{}) << c.name << ": no safety copy";
    }
}

// The same boxes of a refusal or failure for another reason say nothing of
// another copy: a file another program wrote to while it was read (as each
// trial ends, it grows), which no copy held; a missing folder; a missing
// file; a safety copy that cannot be written.
TEST_F(DbCommandsTest, TheSameBoxesForAnotherReasonSayNothingOfAnotherCopy) {
    const QString written = folder + "written.orvalendb";
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(dbPath, written, "UPDATE EV01_EVENTI SET EV01_TITOLO = 'changed'"));
    commands.FileSteps.Tried = [&](const orv::TrialUse&) {
        QFile journal(written + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(QByteArray(512, '\0'));
    };
    struct Case {
        const char* name;
        bool (ShellCommands::*run)();
        QString chosen;  // empty: Clear's Yes
        QString box;
        std::function<void()> before = {};
    } cases[] = {
        {"Path", &ShellCommands::DbPath, written,
         "The chosen file cannot be used. The database was not changed.\n"
         "another program wrote to the file while it was read"},
        {"Restore from", &ShellCommands::DbRestore, written,
         "The chosen file cannot be used. The restore was canceled.\n"
         "another program wrote to the file while it was read"},
        {"Restore into", &ShellCommands::DbRestore, folder + "backup.orvalendb",
         "There was an error while performing a restore of the database. The restore was canceled.\n",
         [&] {
             ASSERT_TRUE(QFile::copy(dbPath, folder + "backup.orvalendb"));
             ASSERT_TRUE(QDir().mkpath(folder + "Data-before-restore.orvalendb/x"));
         }},
        {"Backup", &ShellCommands::DbBackup, folder + "missing/folder/copy.orvalendb",
         "There was an error while performing a backup of the database. The backup was canceled.\n"},
        {"Clear", &ShellCommands::DbClear, QString(),
         "The events could not be deleted. The database was left as it was.\nThe database file does not exist: " +
             folder + "gone.orvalendb",
         [&] {
             host.ini.pathDb = folder + "gone.orvalendb";
             host.db.SetDatabaseFile(host.ini.pathDb);
         }},
    };
    for (const Case& c : cases) {
        s.ui.shown.clear();
        if (c.before) c.before();
        if (c.chosen.isEmpty())
            s.ui.AnswerButton("Yes");
        else
            s.ui.AnswerFile(c.chosen);
        EXPECT_TRUE((commands.*c.run)()) << c.name;
        ASSERT_FALSE(Dialogs().empty()) << c.name;
        const Dialog box = Dialogs().back();
        EXPECT_EQ(box.text, kCanceled) << c.name;
        EXPECT_TRUE(box.explanation.startsWith(c.box)) << c.name << ": " << box.explanation.toStdString();
        EXPECT_FALSE(box.explanation.contains(ErrorReporter::kHeldByAnotherCopy())) << c.name;
        EXPECT_TRUE(host.calls.isEmpty()) << c.name;
    }
    EXPECT_EQ(Events(dbPath), (QStringList{"Dentist", "Meeting", "Call"}));
}

// A chosen file whose check cannot be made here (no memory left to the
// trial, no temporary folder for its pages) is refused by Path and Restore
// as the start refuses it: with what the folder lacks and about how much it
// needs. It stays as it lies.
TEST_F(DbCommandsTest, PathAndRestoreSayWhatToFreeForAFileTheyCouldNotTry) {
    const QString crashed = folder + "crashed.orvalendb";
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(dbPath, crashed, "UPDATE EV01_EVENTI SET EV01_TITOLO = 'changed'"));
    const QByteArray file = GetFile(crashed), journal = GetFile(crashed + "-journal"), current = GetFile(dbPath);
    const qint64 mb = std::max<qint64>(1, (journal.size() + (1 << 20) - 1) >> 20);
    const QString missing = data.path("no such folder");
    const QString room = QString(
                             "\nThe check needs about %1 MB in the temporary folder %2, which does not exist. "
                             "Nothing of the file was changed: make that folder and try again, or start the program "
                             "with TMPDIR set to a folder that can be written.")
                             .arg(mb)
                             .arg(missing);
    commands.FileSteps.TrialMemory = 0;
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(missing));
    s.ui.AnswerFile(crashed);
    s.ui.AnswerFile(crashed);
    EXPECT_TRUE(commands.DbPath());
    EXPECT_TRUE(commands.DbRestore());
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    const std::vector<Dialog> shown = Dialogs();
    ASSERT_EQ(shown.size(), 2u);
    const QString cannotUse[] = {"The chosen file cannot be used. The database was not changed.\n",
                                 "The chosen file cannot be used. The restore was canceled.\n"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shown[i].text, kCanceled);
        EXPECT_TRUE(shown[i].explanation.startsWith(cannotUse[i] + "the file cannot be tried: "))
            << shown[i].explanation.toStdString();
        EXPECT_TRUE(shown[i].explanation.endsWith(room)) << shown[i].explanation.toStdString();
    }
    EXPECT_EQ(host.ini.pathDb, dbPath);
    EXPECT_TRUE(host.calls.isEmpty()) << "no reload, no login";
    EXPECT_EQ(GetFile(crashed), file);
    EXPECT_EQ(GetFile(crashed + "-journal"), journal);
    EXPECT_EQ(GetFile(dbPath), current);
}
