#include "foundation/INI.h"

#include "HeldFileNotice.h"
#include "HotJournal.h"
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "foundation/ACCESSI.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/STARTUP.h"
#include "foundation/mFunz.h"
#include "platform/Placement.h"
#include "platform/WaitPolicy.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

class IniTest : public DataFolderTest {
protected:
    void SetUp() override {
        folder = STARTUP().pathAppIni();
        QDir().mkpath(folder);
        ini.nameFileIni = "Orvalen.ini";
        ini.nameDb = "Data.orvalendb";
        window.resize(800, 600);
        ini.Window = &window;
    }
    QString iniFile() const { return folder + "Orvalen.ini"; }
    QString defaultDb() const { return folder + "Data.orvalendb"; }
    // A real database of ours at the path (a copy of the shipped template).
    static void PutDatabase(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path));
    }

    QString folder;
    INI ini;
    QWidget window;
    ScriptedUiScope s;
};

TEST_F(IniTest, FirstStartWritesTheDefaultsAndReadsThemBack) {
    PutDatabase(defaultDb());
    EXPECT_EQ(ini.LeggiFileIni(), 0);
    const QStringList lines = QString::fromUtf8(GetFile(iniFile())).split('\n');
    ASSERT_EQ(lines.size(), 10) << "nine lines, each ended";
    EXPECT_EQ(lines[0], defaultDb());
    EXPECT_EQ(lines.mid(1, 3), QStringList({"0", "3", "0"}));
    EXPECT_EQ(lines[4].toInt(), window.x());
    EXPECT_EQ(lines[5].toInt(), window.y());
    EXPECT_EQ(lines.mid(6, 4), QStringList({"800", "600", "0", ""}));
    EXPECT_EQ(ini.pathDb, defaultDb());
    EXPECT_EQ(ini.nVisCalend, 3);
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(IniTest, LinesAreReadByTheirRules) {
    PutDatabase(defaultDb());
    // "DB" stands for the path of an existing database file.
    struct Case {
        const char* file;
        int64_t user, view, anag, left, top, width, height, state;
    } cases[] = {
        {"DB\n7\n2\n1\n10\n20\n300\n400\n1\n", 7, 2, 1, 10, 20, 300, 400, 1},
        {"DB\r\n7\r\n2\r\n0\r\n-10\r\n-20\r\n300\r\n400\r\n2\r\n", 7, 2, 0, -10, -20, 300, 400, 2},
        {"DB\r7\r4", 7, 4, 0, 0, 0, 0, 0, 0},                    // three lines, CR ends
        {"DB\nabc\n12abc\n7\n\n x\n", 0, 12, 1, 0, 0, 0, 0, 0},  // malformed
        {"DB\n99999999999999999999\n-99999999999999999999\n0\n0\n0\n0\n0\n0\nmore\nlines\n", INT64_MAX, INT64_MIN, 0, 0,
         0, 0, 0, 0},  // out of range, extra lines
    };
    for (const auto& c : cases) {
        PutFile(iniFile(), QString::fromUtf8(c.file).replace("DB", defaultDb()).toUtf8());
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.LeggiFileIni();
        EXPECT_EQ(fresh.pathDb, defaultDb()) << c.file;
        EXPECT_EQ(fresh.idUsername, c.user) << c.file;
        EXPECT_EQ(fresh.nVisCalend, c.view) << c.file;
        EXPECT_EQ(fresh.anagCond, c.anag) << c.file;
        EXPECT_EQ(fresh.iniLeft, c.left) << c.file;
        EXPECT_EQ(fresh.iniTop, c.top) << c.file;
        EXPECT_EQ(fresh.iniWidth, c.width) << c.file;
        EXPECT_EQ(fresh.iniHeight, c.height) << c.file;
        EXPECT_EQ(fresh.iniWinState, c.state) << c.file;
    }
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(IniTest, UnreadableFileKeepsThePropertiesAndStillChecksTheDatabase) {
    PutDatabase(defaultDb());
    QDir().mkpath(iniFile());  // something under its name that cannot be read
    ini.pathDb = defaultDb();
    ini.nVisCalend = 4;
    ini.iniLeft = 33;
    EXPECT_EQ(ini.LeggiFileIni(), 0);
    EXPECT_EQ(ini.pathDb, defaultDb());
    EXPECT_EQ(ini.nVisCalend, 4);
    EXPECT_EQ(ini.iniLeft, 33);
    EXPECT_TRUE(s.ui.shown.empty()) << "neither written with defaults nor reported";
    ini.pathDb = "/nowhere/x.orvalendb";
    s.ui.AnswerButton(0);
    ini.LeggiFileIni();
    EXPECT_EQ(ini.pathDb, defaultDb()) << "the database check runs all the same";
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].explanation, "It has been restored to the default database");
}

TEST_F(IniTest, RegisterKindIsWrittenAsOneOrZero) {
    ini.anagCond = 7;
    ini.iniWinState = 1;  // maximized: the window's geometry is not taken
    ini.iniLeft = 5;
    ASSERT_TRUE(ini.SalvaFileIni());
    QStringList lines = QString::fromUtf8(GetFile(iniFile())).split('\n');
    EXPECT_EQ(lines[3], "1");
    EXPECT_EQ(lines[4], "5");
    EXPECT_EQ(lines[8], "1");
}

TEST_F(IniTest, TopIsStoredAsTheFrameHasIt) {
    window.move(40, 120);
    ASSERT_TRUE(ini.SalvaFileIni());
    EXPECT_EQ(ini.iniTop, window.y()) << "Qt's toolbar is inside the frame";
    EXPECT_EQ(ini.iniLeft, window.x());
    // A toolbar outside the frame is taken off, truncated toward zero.
    struct Case {
        int top;
        double toolbar;
        int64_t stored;
    } cases[] = {{120, 37.5, 82}, {-10, 37.5, -47}};
    for (const auto& c : cases) {
        window.move(0, c.top);
        const int y = window.y();
        ini.ToolbarHeightOutsideFrame = [&] { return std::optional<double>(c.toolbar); };
        ASSERT_TRUE(ini.SalvaFileIni());
        EXPECT_EQ(ini.iniTop, int64_t(std::trunc(y - c.toolbar))) << c.top;
        if (y == c.top) {
            EXPECT_EQ(ini.iniTop, c.stored);
        }
    }
    ini.ToolbarHeightOutsideFrame = [] { return std::optional<double>(); };
    ASSERT_TRUE(ini.SalvaFileIni());
    EXPECT_EQ(ini.iniTop, window.y()) << "no toolbar view: unchanged";
}

TEST_F(IniTest, WholeFileTextIsWrittenAsGiven) {
    ASSERT_TRUE(ini.ScriveTuttoFileIni("no line end"));
    EXPECT_EQ(GetFile(iniFile()), "no line end");
}

TEST_F(IniTest, FailedWriteKeepsTheOldFileSaysSoAndQuits) {
    PutFile(iniFile(), "old\n");
    s.ui.AnswerButton(0);
    s.ui.AnswerButton(0);
    ini.pathDb = QString(100000, 'p');
    bool written;
    {
        FileSizeLimit limit(4096);
        written = ini.SalvaFileIni();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(GetFile(iniFile()), "old\n");
    ASSERT_EQ(s.ui.Messages().size(), 2u);
    EXPECT_TRUE(s.ui.Messages()[0].text.startsWith(QString::number(EFBIG) + " - "))
        << s.ui.Messages()[0].text.toStdString();
    EXPECT_EQ(s.ui.Messages()[0].icon, orv::MessageIcon::Note) << "a plain box";
    EXPECT_EQ(s.ui.Messages()[0].title, "");
    EXPECT_EQ(s.ui.Messages()[0].explanation, "The settings file was left as it was.");
    EXPECT_EQ(s.ui.Messages()[1].title, "Configuration file");
    EXPECT_EQ(s.ui.Messages()[1].text, "Configuration file error.");
    EXPECT_EQ(s.ui.Messages()[1].explanation, "Errore during write the configuration file, the App will close");
    EXPECT_EQ(s.ui.QuitCount(), 1);
}

// The recovery when line 1 names no database file.
TEST_F(IniTest, MissingDatabaseOutcomes) {
    struct Case {
        const char* name;
        bool defaultExists;
        QString chosen;  // empty: the open dialog is cancelled (or not shown)
        bool asks;
        QStringList texts;  // message / explanation of each dialog
        QString pathDb;
        bool quits;
    } cases[] = {
        {"default there",
         true,
         "",
         false,
         {"No database Orvalen found./It has been restored to the default database"},
         "default",
         false},
        {"default missing, file chosen",
         false,
         "chosen",
         true,
         {"No database Orvalen found./Select a valid archive."},
         "chosen",
         false},
        {"default missing, cancelled",
         false,
         "",
         true,
         {"No database Orvalen found./Select a valid archive.", "Operation canceled/No database Orvalen found."},
         "default",
         true},
    };
    for (const auto& c : cases) {
        ScriptedUiScope local;
        QFile::remove(defaultDb());
        if (c.defaultExists) PutDatabase(defaultDb());
        PutFile(iniFile(), "/nowhere/Data.orvalendb\n0\n3\n0\n0\n0\n800\n600\n0\n");
        // A file chosen is checked: a database of ours.
        const QString chosen = data.path("chosen/file.orvalendb");
        PutDatabase(chosen);
        local.ui.AnswerButton(0);
        if (c.asks) local.ui.AnswerFile(c.chosen == "chosen" ? chosen : c.chosen);
        for (int i = 1; i < c.texts.size(); ++i) local.ui.AnswerButton(0);
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.LeggiFileIni();
        QStringList shown;
        for (const auto& m : local.ui.Messages()) {
            EXPECT_EQ(m.title, "Orvalen Database") << c.name;
            EXPECT_EQ(m.buttons.size(), 1) << c.name;
            shown << m.text + "/" + m.explanation;
        }
        EXPECT_EQ(shown, c.texts) << c.name;
        EXPECT_EQ(fresh.pathDb, c.pathDb == "default"  ? defaultDb()
                                : c.pathDb == "chosen" ? chosen
                                                       : c.pathDb)
            << c.name;
        EXPECT_EQ(local.ui.QuitCount(), c.quits ? 1 : 0) << c.name;
        EXPECT_EQ(QFile::exists(defaultDb()), c.defaultExists) << c.name << ": never creates the default file";
        if (c.asks) {
            auto dialog = std::find_if(local.ui.shown.begin(), local.ui.shown.end(),
                                       [](const auto& x) { return x.kind == ScriptedUi::Kind::OpenFile; });
            ASSERT_NE(dialog, local.ui.shown.end());
            EXPECT_EQ(dialog->title, "Open Orvalen Database");
            EXPECT_EQ(dialog->filter, "Orvalen Database (*.orvalendb)");
        }
        EXPECT_EQ(GetFile(iniFile()).left(24), "/nowhere/Data.orvalendb\n")
            << "the file keeps line 1 until the next write";
    }
}

// Files that are there but cannot be our database: refused as the restore
// refuses them, with the reason said, and left exactly as they lie.
struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* reason;  // part of what the user is told
};
std::vector<BadFile> BadFiles(const QString& scratch) {
    QFile t(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"));
    EXPECT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray whole = t.readAll();
    QByteArray header = whole;
    for (int i = 0; i < 100; ++i) header[i] = char((i * 37 + 11) & 0xff);
    QByteArray foreign;
    {
        orv::Database other(scratch);
        EXPECT_TRUE(other.CreateDatabaseFile());
        EXPECT_TRUE(other.ExecuteSQL("CREATE TABLE T (a)") && other.Commit());
        EXPECT_TRUE(other.Close());
        QFile f(scratch);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        foreign = f.readAll();
    }
    QFile::remove(scratch);
    return {{"zero-length", QByteArray(), "the file is empty"},
            {"truncated", whole.left(whole.size() / 2), "malformed"},
            {"random header bytes", header, "not a database"},
            {"not SQLite", "These are not the pages of a database.\n", "not a database"},
            {"SQLite without our tables", foreign, "it is not an Orvalen database (no table AN02_UTENTI)"}};
}

TEST_F(IniTest, UnusableFileIsRefusedWithItsReasonAndLeftAsItLies) {
    PutDatabase(defaultDb());
    const QString bad = data.path("work/Agenda.orvalendb");
    for (const BadFile& f : BadFiles(data.path("scratch.db"))) {
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        PutFile(bad, f.bytes);
        PutFile(iniFile(), (bad + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.LeggiFileIni();
        const auto shown = local.ui.Messages();
        ASSERT_EQ(shown.size(), 2u) << f.name;
        EXPECT_EQ(shown[0].title, "Orvalen Database") << f.name;
        EXPECT_EQ(shown[0].text, "The database cannot be used.") << f.name;
        EXPECT_TRUE(shown[0].explanation.startsWith(bad + "\n")) << f.name;
        EXPECT_TRUE(shown[0].explanation.contains(f.reason)) << f.name << ": " << shown[0].explanation.toStdString();
        EXPECT_EQ(shown[1].text + "/" + shown[1].explanation,
                  "No database Orvalen found./It has been restored to the default database")
            << f.name;
        EXPECT_EQ(fresh.pathDb, defaultDb()) << f.name;
        EXPECT_EQ(GetFile(bad), f.bytes) << f.name << ": nothing written into it";
        EXPECT_EQ(local.ui.QuitCount(), 0) << f.name;
    }
}

// A file left mid-write that the start's trial cannot prove sound (its last
// page lost, which its journal does not hold): refused with the reason,
// nothing of it written, its journal left beside it; the start goes on with
// the default file.
TEST_F(IniTest, AFileLeftMidWriteThatTheTrialCannotProveSoundIsLeftAsItLies) {
    PutDatabase(defaultDb());
    const QString original = data.path("work/Original.orvalendb"), left = data.path("work/Agenda.orvalendb");
    PutDatabase(original);
    s.ui.AcknowledgeNotices(true);
    ASSERT_TRUE(hotjournal::CopyCutByAPage(original, left, "INSERT INTO AN02_UTENTI (AN02_NOME) VALUES ('x')"));
    const QByteArray file = GetFile(left), journal = GetFile(left + "-journal");
    PutFile(iniFile(), (left + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
    INI fresh;
    fresh.nameFileIni = "Orvalen.ini";
    fresh.LeggiFileIni();
    const auto shown = s.ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "The database cannot be used.");
    EXPECT_TRUE(shown[0].explanation.startsWith(left + "\n"));
    EXPECT_EQ(shown[1].text, "No database Orvalen found.");
    EXPECT_EQ(fresh.pathDb, defaultDb());
    EXPECT_EQ(GetFile(left), file) << "nothing written into it";
    EXPECT_EQ(GetFile(left + "-journal"), journal);
    EXPECT_EQ(s.ui.QuitCount(), 0);
}

// Files the trial could not be made for (no memory left to it, no temporary
// folder) are sound as far as anyone knows. The settings' file missing and
// the default file such a one: asked about, and quitting keeps the settings'
// path, no template takes the default's place and no file is chosen. One
// chosen in the chooser is refused with what its folder lacks, and left as
// it lies.
TEST_F(IniTest, AFileThatCouldNotBeTriedIsNeitherSetAsideNorLeftFor) {
    orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
    const QString gone = data.path("gone/Agenda.orvalendb"), chosen = data.path("work/Chosen.orvalendb");
    const char* insert = "INSERT INTO AN02_UTENTI (AN02_NOME) VALUES ('x')";
    const QString original = data.path("work/Original.orvalendb");
    PutDatabase(original);
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(original, defaultDb(), insert));
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(original, chosen, insert));
    std::map<QString, QByteArray> files;
    for (const QString& f : {defaultDb(), chosen})
        for (const char* suffix : {"", "-journal"}) files[f + suffix] = GetFile(f + suffix);
    PutFile(iniFile(), (gone + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
    const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString missing = data.path("no such folder");
    qputenv("TMPDIR", QFile::encodeName(missing));
    const auto startOnAGoneFile = [&] {
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.FileSteps.TrialMemory = 0;
        fresh.LeggiFileIni();
        return fresh.pathDb;
    };
    {
        ScriptedUiScope local;
        local.ui.AnswerButton(0);  // tried again: no room still
        local.ui.AnswerButton("Quit");
        EXPECT_EQ(startOnAGoneFile(), gone);
        const auto shown = local.ui.Messages();
        ASSERT_EQ(shown.size(), 2u);
        for (const orv::MessageSpec& m : shown) {
            EXPECT_EQ(m.text, "The database cannot be checked.");
            EXPECT_TRUE(m.explanation.startsWith(defaultDb() + "\nthe file cannot be tried: "))
                << m.explanation.toStdString();
            EXPECT_TRUE(m.explanation.endsWith(
                "The check needs about 1 MB in the temporary folder " + missing +
                ", which does not exist. Nothing of the file was changed: make that folder and try again, or start "
                "the program with TMPDIR set to a folder that can be written."))
                << m.explanation.toStdString();
        }
        EXPECT_EQ(local.ui.QuitCount(), 1);
    }
    {
        // The default file gone too: the chooser is offered.
        ASSERT_TRUE(QFile::rename(defaultDb(), original + ".kept") &&
                    QFile::rename(defaultDb() + "-journal", original + ".kept-journal"));
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        local.ui.AnswerFile(chosen);
        local.ui.AnswerFile("");
        startOnAGoneFile();
        QStringList texts;
        for (const orv::MessageSpec& m : local.ui.Messages()) texts << m.text;
        EXPECT_EQ(texts,
                  (QStringList{"No database Orvalen found.", "The database cannot be used.", "Operation canceled"}));
        EXPECT_TRUE(local.ui.Messages()[1].explanation.contains("The check needs about 1 MB in the temporary folder " +
                                                                missing + ", which does not exist."));
        EXPECT_EQ(local.ui.QuitCount(), 1);
        ASSERT_TRUE(QFile::rename(original + ".kept", defaultDb()) &&
                    QFile::rename(original + ".kept-journal", defaultDb() + "-journal"));
    }
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    for (const auto& [name, bytes] : files) EXPECT_EQ(GetFile(name), bytes) << name.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside)
        << "nothing set aside";
    orv::SetBundleFolder({});
}

// The settings' file gone and the default file held by another program
// while it writes, as the main window runs the start: the default file is
// waited for under the held-file notice (one for the whole start, the
// check's wait handed on to the preparation) and, once it is free, opened
// as the fallback; it is never called missing nor set aside. Given up, the
// start ends the quiet way, the file as it lay.
TEST_F(IniTest, AHeldDefaultFileIsWaitedForAndOpened) {
    orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
    const QString gone = data.path("gone/Agenda.orvalendb");
    struct Case {
        const char* name;
        bool inPreparation;  // acts in the preparation's wait, else in the check's
        bool giveUp;
    } cases[] = {
        {"let go during the check", false, false},
        {"let go once the preparation waits", true, false},
        {"given up during the check", false, true},
    };
    for (const Case& c : cases) {
        PutDatabase(defaultDb());
        {
            ::DB db(defaultDb());
            ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") &&
                        db.ExecuteSQL("UPDATE ST01_SETTINGS SET ST01_DBVERSION = '1.0.0'") && db.Commit());
            ASSERT_TRUE(db.Close());
        }
        PutFile(iniFile(), (gone + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
        const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ScriptedUiScope local;
        if (!c.giveUp) local.ui.AnswerButton(0);
        hotjournal::Holder holder(defaultDb());
        ASSERT_TRUE(holder.Holding()) << c.name;
        ::DB db;
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.DB = &db;
        std::optional<int> preparingFrom;  // ms waited when the preparation began
        heldnotice::Watching watching(
            [&](int waited) {
                return c.inPreparation ? preparingFrom && waited >= *preparingFrom + 1000 : waited >= 1000;
            },
            [&] { return c.giveUp ? heldnotice::GiveUp() : holder.Release(); });
        fresh.FileSteps.Wait = watching.Step();
        db.StartWaitStep = watching.Step();
        EXPECT_EQ(fresh.LeggiFileIni(), 0);
        const bool ended = local.ui.QuitCount() == 1;
        if (!ended) {
            db.pathDb = fresh.pathDb;
            db.SetDatabaseFile(fresh.pathDb);
            preparingFrom = watching.waited;
            EXPECT_TRUE(db.PreparaDatabase().ok()) << c.name;
        }
        EXPECT_EQ(ended, c.giveUp) << c.name;
        EXPECT_TRUE(watching.answered) << c.name;
        EXPECT_EQ(watching.notices, 1) << c.name;
        EXPECT_EQ(watching.late + watching.gaps, 0) << c.name;
        EXPECT_EQ(heldnotice::Shown(), nullptr) << c.name;
        QStringList shown;
        for (const auto& m : local.ui.Messages()) shown << m.text + "/" + m.explanation;
        EXPECT_EQ(shown, c.giveUp
                             ? QStringList{}
                             : QStringList{"No database Orvalen found./It has been restored to the default database"})
            << c.name;
        EXPECT_EQ(fresh.pathDb, c.giveUp ? gone : defaultDb()) << c.name;
        if (c.giveUp) {
            ASSERT_TRUE(holder.Release());
        }
        EXPECT_EQ(::DB(defaultDb()).GetDatabaseVersion().value_or("<failed>"), c.giveUp ? "1.0.0" : "2.1.3")
            << c.name << ": opened and prepared";
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside)
            << c.name << ": nothing set aside";
    }
    orv::SetBundleFolder({});
}

// The default file itself unusable: another file is chosen (each one
// checked), or, cancelled, the shipped template takes its place while the
// unusable file is kept aside untouched.
TEST_F(IniTest, UnusableDefaultOffersAnotherFileOrTheTemplate) {
    orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
    const QString good = data.path("work/Good.orvalendb"), damaged = data.path("work/Damaged.orvalendb");
    PutDatabase(good);
    PutFile(damaged, "not a database");
    PutFile(iniFile(), (defaultDb() + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
    PutFile(defaultDb(), "");
    {
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        local.ui.AnswerFile(damaged);
        local.ui.AnswerFile(good);
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.LeggiFileIni();
        QStringList texts;
        for (const auto& m : local.ui.Messages()) texts << m.text;
        EXPECT_EQ(texts, (QStringList{"The database cannot be used.", "No database Orvalen found.",
                                      "The database cannot be used."}));
        EXPECT_TRUE(local.ui.Messages()[2].explanation.startsWith(damaged + "\n"));
        EXPECT_EQ(fresh.pathDb, good);
        EXPECT_EQ(GetFile(defaultDb()), "");
    }
    {
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        local.ui.AnswerFile("");
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.LeggiFileIni();
        const QString aside = folder + "Data-unusable.orvalendb";
        ASSERT_FALSE(local.ui.Messages().empty());
        EXPECT_EQ(local.ui.Messages().back().text, "Default database recovery");
        EXPECT_EQ(local.ui.Messages().back().explanation,
                  "It has been restored to the default database\nThe file that could not be used was kept as it "
                  "was, as " +
                      aside + ".");
        EXPECT_EQ(fresh.pathDb, defaultDb());
        EXPECT_TRUE(::DB::CheckUsable(defaultDb())) << "the template's copy";
        EXPECT_EQ(FileMode(defaultDb()), 0600u);
        EXPECT_EQ(GetFile(aside), "") << "kept as it lay";
        EXPECT_EQ(local.ui.QuitCount(), 0);
    }
    orv::SetBundleFolder({});
}

// The template cannot be copied in once the unusable default file is set
// aside (a folder that is not empty stands where the copy is written): the
// file is put back and the program quits; where it cannot be put back
// either, the user is told where it is.
TEST_F(IniTest, TemplateThatCannotTakeThePlaceOfTheDefaultFile) {
    orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
    const QString aside = folder + "Data-unusable.orvalendb";
    PutFile(defaultDb() + ".part/inside", "x");
    for (const bool putBack : {true, false}) {
        PutFile(iniFile(), (defaultDb() + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
        PutFile(defaultDb(), "not a database");
        PutFile(defaultDb() + "-journal", "its journal");
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        local.ui.AnswerFile("");
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.FileSteps.Rename = [&](const QString& from, const QString& to) {
            return (putBack || from != aside) && QFile::rename(from, to);
        };
        fresh.LeggiFileIni();
        QStringList shown;
        for (const auto& m : local.ui.Messages()) shown << m.text + "/" + m.explanation;
        ASSERT_GE(shown.size(), 2) << putBack;
        const QStringList last = shown.mid(shown.size() - (putBack ? 1 : 2));
        if (putBack)
            EXPECT_EQ(last, QStringList{"Operation canceled/No database Orvalen found."});
        else
            EXPECT_EQ(last, (QStringList{"The file that could not be used could not be put back under its own name./" +
                                             aside + " could not be put back as " + defaultDb(),
                                         "Operation canceled/No database Orvalen found."}));
        EXPECT_EQ(local.ui.QuitCount(), 1) << putBack;
        EXPECT_EQ(GetFile(putBack ? defaultDb() : aside), "not a database") << putBack;
        EXPECT_EQ(QFile::exists(putBack ? aside : defaultDb()), false) << putBack;
        EXPECT_EQ(GetFile(defaultDb() + "-journal"), "its journal") << putBack << ": what could go back went back";
        QFile::remove(aside);
    }
    orv::SetBundleFolder({});
}

TEST_F(IniTest, BlankDatabasePathCountsAsNone) {
    EXPECT_FALSE(ini.EsisteDb("   "));
    EXPECT_FALSE(ini.EsisteDb(""));
    EXPECT_FALSE(ini.EsisteDb(folder)) << "a folder is no database file";
    PutFile(defaultDb(), "db");
    EXPECT_TRUE(ini.EsisteDb(defaultDb()));
}

TEST_F(IniTest, ChoosingAnotherDatabase) {
    ini.pathDb = "old";
    s.ui.AnswerFile("");
    s.ui.AnswerButton(0);
    EXPECT_FALSE(ini.SetNewPathDB());
    EXPECT_EQ(ini.pathDb, "old");
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].title, "Orvalen Database");
    EXPECT_EQ(s.ui.Messages()[0].text, "Operation canceled");
    EXPECT_EQ(s.ui.Messages()[0].explanation, "Operation canceled from user");
    EXPECT_EQ(s.ui.shown[0].title, "Selezione database Orvalen");
    s.ui.AnswerFile("/x/new.orvalendb");
    EXPECT_TRUE(ini.SetNewPathDB());
    EXPECT_EQ(ini.pathDb, "/x/new.orvalendb");
    EXPECT_FALSE(QFile::exists(iniFile())) << "the callers write the settings";
}

TEST_F(IniTest, SingleLineReads) {
    PutFile(iniFile(), "a\r\nb\nc");
    EXPECT_EQ(ini.LeggiRigaDaIniFile(1), "a");
    EXPECT_EQ(ini.LeggiRigaDaIniFile(3), "c");
    EXPECT_EQ(ini.LeggiRigaDaIniFile(4), "");
    EXPECT_EQ(ini.LeggiRigaDaIniFile(0), "");
    QFile::remove(iniFile());
    s.ui.AnswerButton(0);
    EXPECT_EQ(ini.LeggiRigaDaIniFile(1), "");
    EXPECT_EQ(s.ui.Messages().back().explanation, "Errore during read the configuration file, the App will close");
    EXPECT_EQ(s.ui.QuitCount(), 1);
}

TEST_F(IniTest, GeometryIsAppliedSensibly) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto centred = [&](QSize size) {
        return QRect(QPoint(int(orv::CenteredOffset(screen.left(), screen.width(), size.width())),
                            int(orv::CenteredOffset(screen.top(), screen.height(), size.height()))),
                     size);
    };
    struct Case {
        const char* what;
        int64_t left, top, width, height, state;
        QRect placed;
    } cases[] = {
        {"as remembered", 10, 20, 300, 200, 0, {10, 20, 300, 200}},
        {"no size: keeps the window's", 10, 20, 0, -5, 0, {10, 20, 400, 300}},
        {"off every screen", -90000, 90000, 300, 200, 0, centred({300, 200})},
        {"minimized at closing", 10, 20, 300, 200, 2, centred({300, 200})},
        {"partly off the screen",
         screen.right() - 100,
         screen.bottom() - 50,
         300,
         200,
         0,
         {screen.right() + 1 - 300, screen.bottom() + 1 - 200, 300, 200}},
        {"larger than the screen", 10, 20, screen.width() + 300, screen.height() + 200, 0, screen},
    };
    for (const auto& c : cases) {
        QWidget w;
        w.resize(400, 300);
        INI g;
        g.iniLeft = c.left, g.iniTop = c.top, g.iniWidth = c.width, g.iniHeight = c.height, g.iniWinState = c.state;
        g.ApplyGeometry(&w);
        EXPECT_EQ(QRect(w.pos(), w.size()), c.placed) << c.what;
    }
}

// A window cut to fit a screen smaller than it keeps its wanted size in the
// settings, from the first start on, until the user gives it another.
TEST_F(IniTest, ASizeCutToFitTheScreenIsNotRemembered) {
    PutDatabase(defaultDb());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize wanted(screen.width() + 300, screen.height() + 200);
    window.resize(wanted);
    EXPECT_EQ(ini.LeggiFileIni(), 0);
    EXPECT_EQ(window.size(), screen.size()) << "cut to the screen";
    const QStringList lines = QString::fromUtf8(GetFile(iniFile())).split('\n');
    EXPECT_EQ(lines.mid(6, 2), QStringList({QString::number(wanted.width()), QString::number(wanted.height())}));

    ini.ApplyGeometry(&window);
    EXPECT_EQ(QRect(window.pos(), window.size()), screen);
    ASSERT_TRUE(ini.SalvaFileIni());
    EXPECT_EQ(QSize(int(ini.iniWidth), int(ini.iniHeight)), wanted) << "closed as it opened";

    window.resize(700, 500);  // the user's own size
    ASSERT_TRUE(ini.SalvaFileIni());
    EXPECT_EQ(QSize(int(ini.iniWidth), int(ini.iniHeight)), QSize(700, 500));
}

}  // namespace

// The start against a file that another program holds while it writes:
// every wait goes through the settings' step (on the window's thread, the
// one that keeps the window painting), with no wait of SQLite's own between
// two (measured, not waited on), and the file is taken once the holder
// commits.
TEST_F(IniTest, TheStartWaitsForAHeldFileThroughTheStep) {
    const QString held = data.path("work/Agenda.orvalendb");
    PutDatabase(held);
    {
        ::DB db(held);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit());
        ASSERT_TRUE(db.Close());
    }
    PutFile(iniFile(), (held + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
    hotjournal::Holder holder(held);
    ASSERT_TRUE(holder.Holding());
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> moments;
    int waits = 0;
    INI fresh;
    fresh.nameFileIni = "Orvalen.ini";
    fresh.FileSteps.Wait = [&](int ms) {
        EXPECT_TRUE(ms > 0 && ms <= orv::WaitPolicy::kLongestPauseMs) << ms;
        moments.push_back(Clock::now());
        if (++waits == 3) {
            EXPECT_TRUE(holder.Release());
        }
        moments.push_back(Clock::now());
        return orv::WaitEnd::Waited;
    };
    EXPECT_EQ(fresh.LeggiFileIni(), 0);
    EXPECT_GE(waits, 3);
    // A wait of SQLite's own between two tries would be a whole busy time-out;
    // half of one leaves room for a loaded machine.
    for (size_t i = 1; i + 1 < moments.size(); i += 2)
        EXPECT_LT(moments[i + 1] - moments[i], std::chrono::milliseconds(orv::WaitPolicy::kWriteTotalMs / 2))
            << "gap " << i / 2;
    EXPECT_TRUE(s.ui.Messages().empty()) << s.ui.Messages().front().explanation.toStdString();
    EXPECT_EQ(fresh.pathDb, held);
}

// The start against a file that another program holds whole while it writes,
// as the main window runs it: the settings' check, then the preparation.
// Once a second has been waited, one notice says so for the whole start: a
// check that runs out its wait hands it on to the preparation, which waits on
// past the read's own wait with no busy question and goes on by itself once
// the holder lets go. Given up wherever, the start ends the same quiet way
// (the quit asked, no box), with the settings and the file as they were and
// nothing set aside.
TEST_F(IniTest, TheStartsWaitForAHeldFileShowsANoticeAndMayBeGivenUp) {
    const QString held = data.path("work/Agenda.orvalendb");
    struct Case {
        const char* name;
        bool inPreparation;  // acts in the preparation's wait, else in the check's
        int at;              // ms waited in that part when the user or the holder acts
        bool giveUp;
    } cases[] = {
        {"let go during the check", false, 1000, false},
        {"given up during the check", false, 1000, true},
        {"given up once the preparation waits", true, 0, true},
        {"let go past the preparation's read wait", true, 21000, false},
    };
    for (const Case& c : cases) {
        PutDatabase(held);
        {
            ::DB db(held);
            ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") &&
                        db.ExecuteSQL("UPDATE ST01_SETTINGS SET ST01_DBVERSION = '1.0.0'") && db.Commit());
            ASSERT_TRUE(db.Close());
        }
        const QByteArray settings = (held + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8();
        PutFile(iniFile(), settings);
        s.ui.shown.clear();
        hotjournal::Holder holder(held);
        ASSERT_TRUE(holder.Holding());
        ::DB db;
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.DB = &db;
        std::optional<int> preparingFrom;  // ms waited when the preparation began
        heldnotice::Watching watching(
            [&](int waited) {
                return c.inPreparation ? preparingFrom && waited >= *preparingFrom + c.at : waited >= c.at;
            },
            [&] { return c.giveUp ? heldnotice::GiveUp() : holder.Release(); });
        fresh.FileSteps.Wait = watching.Step();
        db.StartWaitStep = watching.Step();
        const int quits = s.ui.QuitCount();
        EXPECT_EQ(fresh.LeggiFileIni(), 0);
        bool ended = s.ui.QuitCount() != quits;
        if (!ended) {
            db.pathDb = fresh.pathDb;
            db.SetDatabaseFile(fresh.pathDb);
            preparingFrom = watching.waited;
            EXPECT_EQ(db.PreparaDatabase().ok(), !c.giveUp) << c.name;
            ended = db.GaveUpWaiting();
        }
        EXPECT_EQ(ended, c.giveUp) << c.name;
        EXPECT_EQ(preparingFrom.has_value(), c.inPreparation || !c.giveUp) << c.name;
        EXPECT_TRUE(watching.answered) << c.name;
        EXPECT_EQ(watching.notices, 1) << c.name;
        EXPECT_EQ(watching.late + watching.gaps, 0) << c.name;
        EXPECT_EQ(watching.turnsAfter, 0) << c.name;
        EXPECT_EQ(heldnotice::Shown(), nullptr) << c.name;
        EXPECT_TRUE(s.ui.Messages().empty())
            << c.name << ": " << (s.ui.Messages().empty() ? "" : s.ui.Messages().front().text.toStdString());
        EXPECT_EQ(fresh.pathDb, held);
        if (c.giveUp) {
            ASSERT_TRUE(holder.Release());
        }
        EXPECT_EQ(::DB(held).GetDatabaseVersion().value_or("<failed>"), c.giveUp ? "1.0.0" : "2.1.3") << c.name;
        EXPECT_EQ(QDir(QFileInfo(held).absolutePath()).entryList(QDir::Files), QStringList{"Agenda.orvalendb"});
        EXPECT_EQ(GetFile(iniFile()), settings);
    }
}

// The start beside another copy that writes, on a file that needs its
// upgrade, as the main window runs it: the check, the preparation, the
// login's time stamp. One notice for the whole start: the preparation waits
// its write's time-out once, and the stamp after it is tried once without a
// wait of its own. What was left is told once, at the start's end, in one
// box: the preparation's note, and the stamp's when the holder kept that out
// too; a holder that let go meanwhile gets the stamp written.
TEST_F(IniTest, TheStartBesideAWriterShowsOneNoticeAndTellsWhatWasLeftInOneBox) {
    const QString held = data.path("work/Agenda.orvalendb");
    for (const bool letGoBeforeTheLogin : {false, true}) {
        PutDatabase(held);
        {
            ::DB db(held);
            ASSERT_TRUE(db.Connect() && db.ExecuteSQL("UPDATE ST01_SETTINGS SET ST01_DBVERSION = '1.0.0'") &&
                        db.Commit());
            ASSERT_TRUE(db.Close());
        }
        PutFile(iniFile(), (held + "\n0\n3\n0\n0\n0\n800\n600\n0\n").toUtf8());
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        hotjournal::Writing writer(held, "UPDATE AN02_UTENTI SET AN02_RAGSOC = 'x'");
        ASSERT_TRUE(writer.Holding());
        heldnotice::Watching watching([](int) { return false; }, [] { return false; });
        ::DB db;
        INI fresh;
        fresh.nameFileIni = "Orvalen.ini";
        fresh.DB = &db;
        fresh.FileSteps.Wait = watching.Step();
        db.StartWaitStep = watching.Step();
        EXPECT_EQ(fresh.LeggiFileIni(), 0);
        db.pathDb = fresh.pathDb;
        db.SetDatabaseFile(fresh.pathDb);
        db.GatherHeldNotes();
        (void)db.PreparaDatabase();
        EXPECT_TRUE(local.ui.Messages().empty()) << "nothing told before the start's end";
        if (letGoBeforeTheLogin) {
            ASSERT_TRUE(writer.LetGo());
        }
        ACCESSI access;
        access.DB = &db;
        access.StampWaitStep = watching.Step();
        const orv::Result<int64_t> stamped = access.AggDataUltAcc(1, orv::Date(2024, 5, 6, 7, 8, 9));
        db.TellHeldNotes();
        EXPECT_EQ(stamped.ok(), letGoBeforeTheLogin) << letGoBeforeTheLogin;
        EXPECT_EQ(watching.notices, 1) << letGoBeforeTheLogin;
        EXPECT_LE(watching.waited, orv::WaitPolicy::kWriteTotalMs) << letGoBeforeTheLogin;
        EXPECT_EQ(heldnotice::Shown(), nullptr);
        const auto shown = local.ui.Messages();
        ASSERT_EQ(shown.size(), 1u) << letGoBeforeTheLogin;
        EXPECT_EQ(shown[0].title, "Database");
        EXPECT_EQ(shown[0].text, "The database could not be brought fully up to date.");
        const QString stampNote =
            "\n\nThe time of this login could not be recorded.\nAnother program is using the database file.";
        EXPECT_EQ(shown[0].explanation.contains(stampNote), !letGoBeforeTheLogin) << shown[0].explanation.toStdString();
        EXPECT_TRUE(shown[0].explanation.startsWith(
            "Another program was using the database file while this one started.\nThe rest is done at "
            "the next start"))
            << shown[0].explanation.toStdString();
        // Told once.
        db.TellHeldNotes();
        EXPECT_EQ(local.ui.Messages().size(), 1u);
    }
}
