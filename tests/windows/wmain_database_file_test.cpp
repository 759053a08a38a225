// The start on a database file that cannot be used: refused as the restore
// refuses one, nothing written into it, and the start going on with what the
// user takes in its place.
#include "HotJournal.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "platform/TrialView.h"

#include <QDir>
#include <sys/stat.h>

namespace {

class UnusableDatabaseStart : public MainWindowTest {
protected:
    // The default database replaced by `bytes`, the chooser cancelled: the
    // template takes its place and the unusable file is kept aside whole.
    void StartOn(const QByteArray& bytes) {
        PrepareDataFolder();
        PutFile(DataDb(), bytes);
        const QString aside = data.path(QStringLiteral("Orvalen Data/IniFiles/Data-unusable.orvalendb"));
        scripted.ui.AnswerFile(QString());
        wMain* w = Start();
        ASSERT_TRUE(w);
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
        const auto shown = scripted.ui.Messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().text, "The database cannot be used.") << Shown();
        EXPECT_TRUE(shown.front().explanation.startsWith(DataDb() + "\n")) << Shown();
        EXPECT_EQ(GetFile(aside), bytes) << "nothing was written into it";
        EXPECT_TRUE(DB::CheckUsable(DataDb())) << "the template's copy is in use";
        ASSERT_TRUE(App::cCurrUser);
        EXPECT_TRUE(App::cCurrUser->LoginOK) << "the start went on to the login";
        CloseWindow();
    }
};

TEST_F(UnusableDatabaseStart, ZeroLengthFile) { StartOn(QByteArray()); }

TEST_F(UnusableDatabaseStart, TruncatedFile) {
    QFile t(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray whole = t.readAll();
    StartOn(whole.left(whole.size() / 2));
}

// A database a program was stopped in the middle of writing: the start rolls
// the unfinished write back and goes on with every committed row; a file it
// cannot roll back is refused with that reason and left as it lay, journal
// and all.
class InterruptedWriteStart : public MainWindowTest {
protected:
    static constexpr int kEvents = 72;
    static constexpr const char* kUpdate = "UPDATE EV01_EVENTI SET EV01_DESCRIZIONE = EV01_DESCRIZIONE || ' changed'";

    void SetUp() override {
        MainWindowTest::SetUp();
        PrepareDataFolder();
        for (int i = 1; i <= kEvents; ++i)
            ASSERT_TRUE(
                Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DESCRIZIONE, EV01_DATAINI, "
                     "EV01_DATAFIN) VALUES (1, ?, ?, '2025-03-04 10:00:00', '2025-03-04 11:00:00')",
                     {QStringLiteral("Event %1").arg(i), QStringLiteral("Notes %1").arg(i)}));
    }
    // The events' descriptions as committed, in id order.
    static QString CommittedNotes() {
        QStringList notes;
        for (int i = 1; i <= kEvents; ++i) notes << QStringLiteral("Notes %1").arg(i);
        return notes.join('|');
    }
    QString Notes(const QString& path) {
        DB db(path);
        if (!db.Connect()) return "<" + db.ErrorMessage() + ">";
        const orv::Result<orv::RecordSetPtr> rs = db.SelectSQL(
            "SELECT group_concat(EV01_DESCRIZIONE, '|') FROM (SELECT EV01_DESCRIZIONE FROM EV01_EVENTI ORDER BY "
            "EV01_ID)");
        (void)db.Close();
        return rs ? rs->IdxField(1).StringValue() : "<" + rs.Error() + ">";
    }
    // The default file as a crash in the middle of a write leaves it.
    void LeaveDefaultMidWrite() {
        const QString crashed = data.path("crashed.orvalendb");
        ASSERT_TRUE(hotjournal::CopyWithHotJournal(DataDb(), crashed, kUpdate));
        ASSERT_TRUE(QFile::remove(DataDb()));
        ASSERT_TRUE(QFile::rename(crashed, DataDb()) && QFile::rename(crashed + "-journal", DataDb() + "-journal"));
    }
    // The same of a file outside the data folder, which the settings name.
    QString LeaveOutsideMidWrite() {
        const QString outside = data.path("elsewhere/Office.orvalendb");
        QDir().mkpath(QFileInfo(outside).absolutePath());
        EXPECT_TRUE(hotjournal::CopyWithHotJournal(DataDb(), outside, kUpdate));
        PutFile(IniFile(), (outside + "\n0\n3\n0\n0\n0\n0\n0\n0\n").toUtf8());
        return outside;
    }
    // Starts on the file and expects it to be used whole: no refusal, every
    // committed row, a sound file with no journal left beside it.
    void StartsWithEveryCommittedRow(const QString& path) {
        ASSERT_TRUE(Start());
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
        for (const orv::MessageSpec& m : scripted.ui.Messages())
            EXPECT_NE(m.text, "The database cannot be used.") << Shown();
        ASSERT_TRUE(App::cCurrUser);
        EXPECT_TRUE(App::cCurrUser->LoginOK);
        EXPECT_EQ(wMain::Existing()->Shell().iniFile()->pathDb, path) << "the file stays the one in use";
        EXPECT_FALSE(QFile::exists(path + "-journal"));
        EXPECT_EQ(hotjournal::IntegrityCheck(path), "ok");
        EXPECT_EQ(Notes(path), CommittedNotes());
        EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({"*-unusable*"}).isEmpty());
        CloseWindow();
    }
};

TEST_F(InterruptedWriteStart, AHotJournalOfTheDefaultFileIsRolledBack) {
    ASSERT_NO_FATAL_FAILURE(LeaveDefaultMidWrite());
    StartsWithEveryCommittedRow(DataDb());
}

TEST_F(InterruptedWriteStart, AHotJournalOfAFileOutsideTheDataFolderIsRolledBack) {
    StartsWithEveryCommittedRow(LeaveOutsideMidWrite());
}

TEST_F(InterruptedWriteStart, AProgramKilledWhileWritingLosesOnlyItsUnfinishedWrite) {
    ASSERT_TRUE(hotjournal::KillDuringWrite(DataDb(), kUpdate));
    ASSERT_TRUE(QFile::exists(DataDb() + "-journal")) << "the kill left no journal to roll back";
    StartsWithEveryCommittedRow(DataDb());
}

TEST_F(InterruptedWriteStart, AReadOnlyFileWithAHotJournalIsRefusedAndLeftAsItIs) {
    const QString outside = LeaveOutsideMidWrite();
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0444), 0);
    const QByteArray file = GetFile(outside), journal = GetFile(outside + "-journal");
    {
        OrdinaryFileAccess ordinary({data.root()});
        ASSERT_TRUE(Start());
    }
    const auto shown = scripted.ui.Messages();
    ASSERT_GE(shown.size(), 2u) << Shown();
    EXPECT_EQ(shown[0].text, "The database cannot be used.");
    EXPECT_EQ(shown[0].explanation,
              outside + "\nthe file is read-only, so the unfinished change in its journal cannot be rolled back");
    EXPECT_EQ(shown[1].explanation, "It has been restored to the default database") << Shown();
    EXPECT_EQ(GetFile(outside), file);
    EXPECT_EQ(GetFile(outside + "-journal"), journal);
    EXPECT_EQ(wMain::Existing()->Shell().iniFile()->pathDb, DataDb());
    CloseWindow();
}

TEST_F(InterruptedWriteStart, AnUnusableDefaultFileIsSetAsideWithItsJournal) {
    ASSERT_NO_FATAL_FAILURE(LeaveDefaultMidWrite());
    ASSERT_EQ(::chmod(QFile::encodeName(DataDb()).constData(), 0444), 0);
    const QByteArray file = GetFile(DataDb()), journal = GetFile(DataDb() + "-journal");
    const QString aside = data.path(QStringLiteral("Orvalen Data/IniFiles/Data-unusable.orvalendb"));
    scripted.ui.AnswerFile(QString());
    {
        OrdinaryFileAccess ordinary({data.root()});
        ASSERT_TRUE(Start());
    }
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
    EXPECT_EQ(GetFile(aside), file);
    EXPECT_EQ(GetFile(aside + "-journal"), journal) << "the journal goes with its file";
    EXPECT_FALSE(QFile::exists(DataDb() + "-journal")) << "nothing of it is played into the template's copy";
    EXPECT_EQ(hotjournal::IntegrityCheck(DataDb()), "ok");
    // The pair set aside is whole: it recovers every committed row.
    ASSERT_EQ(::chmod(QFile::encodeName(aside).constData(), 0644), 0);
    EXPECT_EQ(Notes(aside), CommittedNotes());
    CloseWindow();
}

TEST_F(InterruptedWriteStart, ADamagedDefaultFileIsSetAsideWithAllItsCompanions) {
    ASSERT_NO_FATAL_FAILURE(LeaveDefaultMidWrite());
    // Garbage over the pages of the other tables, which the journal does not hold.
    QByteArray file = GetFile(DataDb());
    for (qsizetype i = 4096; i < 12 * 4096 && i < file.size(); ++i) file[i] = char((i * 31 + 7) & 0xff);
    PutFile(DataDb(), file);
    PutFile(DataDb() + "-wal", QByteArray(8192, 'w'));
    PutFile(DataDb() + "-shm", QByteArray(32768, 's'));
    const QString aside = data.path(QStringLiteral("Orvalen Data/IniFiles/Data-unusable.orvalendb"));
    std::vector<QByteArray> bytes;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) bytes.push_back(GetFile(DataDb() + suffix));
    scripted.ui.AnswerFile(QString());
    ASSERT_TRUE(Start());
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
    ASSERT_FALSE(scripted.ui.Messages().empty());
    EXPECT_EQ(scripted.ui.Messages().front().text, "The database cannot be used.") << Shown();
    size_t i = 0;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        EXPECT_EQ(GetFile(aside + suffix), bytes[i++]) << suffix << ": set aside as it lay";
        EXPECT_FALSE(QFile::exists(DataDb() + suffix) && *suffix)
            << suffix << ": nothing of it beside the template's copy";
    }
    EXPECT_EQ(hotjournal::IntegrityCheck(DataDb()), "ok");
    CloseWindow();
}

// A sound file left mid-write by a change larger than the trial's memory,
// with no temporary folder for the rest (TMPDIR names none): the check cannot
// be made, which says nothing of the file. Whether the settings name the
// default file or one chosen elsewhere, the start says the folder is missing
// and offers to try again; quitting leaves the files as they lay, nothing beside
// them, and the settings' path as it was. Tried again once there is room, the
// start goes on with every committed row.
struct UntriedCase {
    const char* name;
    bool chosen;          // a file outside the data folder, else the default one
    int freedAtQuestion;  // the question at which the folder is made (1-based); 0: never
    int questions;        // how many times it is asked
};
class UntriedStart : public InterruptedWriteStart, public testing::WithParamInterface<UntriedCase> {
protected:
    // Every event's notes made long enough that a change of all of them
    // leaves a journal past the trial's memory.
    QString LeaveLargeChangeMidWrite(bool chosen) {
        EXPECT_TRUE(
            Exec("UPDATE EV01_EVENTI SET EV01_DESCRIZIONE = 'Notes ' || EV01_ID || ?", {QString(300000, QChar('n'))}));
        const QString path = chosen ? data.path("elsewhere/Office.orvalendb") : DataDb();
        const QString crashed = data.path("crashed.orvalendb");
        EXPECT_TRUE(hotjournal::CopyWithHotJournal(DataDb(), crashed, kUpdate, 1));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        EXPECT_TRUE(QFile::rename(crashed, path) && QFile::rename(crashed + "-journal", path + "-journal"));
        EXPECT_GT(QFileInfo(path + "-journal").size(), orv::TrialView::kMemoryBound);
        PutFile(IniFile(), (path + "\n0\n3\n0\n0\n0\n0\n0\n0\n").toUtf8());
        return path;
    }
};

TEST_P(UntriedStart, LeavesTheFileAndItsPathAsTheyAre) {
    const UntriedCase& c = GetParam();
    const QString path = LeaveLargeChangeMidWrite(c.chosen);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QByteArray file = GetFile(path), journal = GetFile(path + "-journal");
    const qint64 mb = (journal.size() + (1 << 20) - 1) >> 20;
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString missing = data.path("no such folder");
    qputenv("TMPDIR", QFile::encodeName(missing));
    int asked = 0;
    scripted.ui.onMessage = [&](const orv::MessageSpec& m) {
        if (m.text == "The database cannot be checked." && ++asked == c.freedAtQuestion) QDir().mkpath(missing);
    };
    for (int i = 1; i <= c.questions; ++i) scripted.ui.AnswerButton(i == c.questions && !c.freedAtQuestion ? 1 : 0);
    ASSERT_TRUE(Start());
    scripted.ui.onMessage = {};
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    EXPECT_EQ(asked, c.questions) << Shown();
    const orv::MessageSpec question = scripted.ui.Messages().front();
    EXPECT_EQ(question.title, "Orvalen Database");
    EXPECT_EQ(question.buttons, (QStringList{"Try again", "Quit"}));
    EXPECT_TRUE(question.explanation.startsWith(path + "\nthe file cannot be tried: ")) << Shown();
    EXPECT_TRUE(question.explanation.endsWith(
        QString("\nThe check needs about %1 MB in the temporary folder %2, which does not exist. Nothing of the file "
                "was changed: make that folder and try again, or start the program with TMPDIR set to a folder that "
                "can be written.")
            .arg(mb)
            .arg(missing)))
        << Shown();
    for (const orv::MessageSpec& m : scripted.ui.Messages())
        EXPECT_NE(m.text, "The database cannot be used.") << Shown();
    if (c.freedAtQuestion) {
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
        ASSERT_TRUE(App::cCurrUser);
        EXPECT_TRUE(App::cCurrUser->LoginOK);
        EXPECT_FALSE(QFile::exists(path + "-journal")) << "rolled back once tried";
        EXPECT_EQ(hotjournal::IntegrityCheck(path), "ok");
        CloseWindow();
        EXPECT_EQ(QString::fromUtf8(GetFile(IniFile())).section('\n', 0, 0), path);
        return;
    }
    EXPECT_EQ(scripted.ui.QuitCount(), 1) << Shown();
    EXPECT_FALSE(App::cCurrUser && App::cCurrUser->LoginOK) << "no login on another file";
    CloseWindow();
    EXPECT_EQ(GetFile(path), file) << "byte for byte";
    EXPECT_EQ(GetFile(path + "-journal"), journal);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside)
        << "nothing set aside, nothing beside it";
    EXPECT_EQ(QString::fromUtf8(GetFile(IniFile())).section('\n', 0, 0), path) << "the settings keep its path";
}

INSTANTIATE_TEST_SUITE_P(Cases, UntriedStart,
                         testing::Values(UntriedCase{"DefaultFileTriedAgainInVainThenQuit", false, 0, 2},
                                         UntriedCase{"ChosenFileQuit", true, 0, 1},
                                         UntriedCase{"ChosenFileTriedAgainOnceThereIsRoom", true, 1, 1}),
                         [](const testing::TestParamInfo<UntriedCase>& info) { return std::string(info.param.name); });

// A database another program switched to WAL mode and wrote to, killed
// before a checkpoint: the start takes it with every commit, and the
// program's own writes go on in it.
struct WalCase {
    const char* name;
    int autocheckpoint;
    int count;
    const char* statement;
    int added;     // the events that the commits add
    bool updated;  // whether they changed every event's notes
};
class WalSetStart : public InterruptedWriteStart, public testing::WithParamInterface<WalCase> {};

TEST_P(WalSetStart, TakesEveryCommit) {
    const WalCase& c = GetParam();
    ASSERT_TRUE(hotjournal::KillAfterWalCommits(DataDb(), c.autocheckpoint, c.count, c.statement));
    ASSERT_TRUE(QFile::exists(DataDb() + "-wal") && QFile::exists(DataDb() + "-shm"));
    wMain* w = Start();
    ASSERT_TRUE(w);
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << Shown();
    for (const orv::MessageSpec& m : scripted.ui.Messages())
        EXPECT_NE(m.text, "The database cannot be used.") << Shown();
    EXPECT_EQ(w->Shell().iniFile()->pathDb, DataDb());
    ASSERT_TRUE(App::cCurrUser && App::cCurrUser->LoginOK);
    ::DB& db = *w->Shell().DB();
    ASSERT_TRUE(db.Connect());
    EXPECT_TRUE(db.ExecuteSQL("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (1, 'Ours')") && db.Commit());
    EXPECT_TRUE(db.Close());
    const orv::RecordSetPtr rs = Select("SELECT count(*), sum(EV01_TITOLO = 'Ours') FROM EV01_EVENTI");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), kEvents + c.added + 1);
    EXPECT_EQ(rs->IdxField(2).IntegerValue(), 1);
    if (c.updated) {
        EXPECT_EQ(Notes(DataDb()), CommittedNotes().replace("Notes", "Notes+"));
    }
    EXPECT_EQ(hotjournal::IntegrityCheck(DataDb()), "ok");
    EXPECT_TRUE(QDir(QFileInfo(DataDb()).absolutePath()).entryList({"*-unusable*"}).isEmpty());
    CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(
    KilledWriters, WalSetStart,
    testing::Values(WalCase{"InsertsThatGrowIt", 0, 400,
                            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DESCRIZIONE) VALUES (1, "
                            "'Logged', hex(randomblob(2000)))",
                            400, false},
                    WalCase{"InsertsWithCheckpoints", 1000, 1500,
                            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DESCRIZIONE) VALUES (1, "
                            "'Logged', hex(randomblob(2000)))",
                            1500, false},
                    WalCase{"UpdatesThatDoNot", 0, 1,
                            "UPDATE EV01_EVENTI SET EV01_DESCRIZIONE = replace(EV01_DESCRIZIONE, 'Notes', 'Notes+')", 0,
                            true}),
    [](const testing::TestParamInfo<WalCase>& info) { return std::string(info.param.name); });

}  // namespace
