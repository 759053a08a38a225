#include "foundation/ACCESSI.h"

#include "HeldFileNotice.h"
#include "HotJournal.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "foundation/DB.h"
#include "foundation/PasswordHash.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AccessiTest : public testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<DB>(dir.filePath("Data.orvalendb"));
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(db->ExecuteScript(
            "CREATE TABLE AN02_UTENTI (AN02_ID INTEGER PRIMARY KEY, AN02_USERNAME TEXT, AN02_DATAULTACC TEXT,"
            " AN02_PASSWORD TEXT, AN02_FLGADMIN TEXT, AN02_TIPOANAG INTEGER, AN02_RAGSOC TEXT);"
            "INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('SUPER'), ('anna'), ('O''Brien');"));
        ASSERT_TRUE(db->Close());
        acc.DB = db.get();
    }
    QTemporaryDir dir;
    std::unique_ptr<DB> db;
    ACCESSI acc;
    ScriptedUiScope s;
};

TEST_F(AccessiTest, ReadsByBoundConditionAndStaysReadable) {
    struct Case {
        orv::Condition condition;
        orv::SqlParams values;
        QString order;
        QStringList users;
    } cases[] = {
        {"  ", {}, "  ", {"SUPER", "anna", "O'Brien"}},
        {"AN02_USERNAME = ?", {QString("anna")}, "", {"anna"}},
        {"AN02_USERNAME = ?", {QString("O'Brien")}, "", {"O'Brien"}},
        {"AN02_USERNAME = ?", {QString("x' OR '1'='1")}, "", {}},
        {"AN02_ID > ?", {1}, "AN02_USERNAME DESC", {"anna", "O'Brien"}},
    };
    for (const auto& c : cases) {
        auto rs = acc.LeggiAN02(c.condition, c.values, c.order);
        ASSERT_TRUE(rs) << c.condition.Text().toStdString();
        EXPECT_FALSE(db->IsConnected()) << "closed before the rows are read";
        QStringList users;
        for (; !rs->AtEOF(); rs->MoveNext()) users << rs->Field("AN02_USERNAME").StringValue();
        EXPECT_EQ(users, c.users) << c.condition.Text().toStdString();
    }
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(AccessiTest, StampsTheLastAccess) {
    EXPECT_EQ(acc.AggDataUltAcc(2, orv::Date(2024, 5, 6, 7, 8, 9)).value_or(0), 2);
    auto rs = acc.LeggiAN02("AN02_ID = ?", {2}, "");
    EXPECT_EQ(rs->Field("AN02_DATAULTACC").StringValue(), "2024-05-06 07:08:09");
    EXPECT_EQ(acc.AggDataUltAcc(99, orv::Date()).value_or(0), 99) << "no row: nothing changes";
    EXPECT_TRUE(s.ui.shown.empty());
}

// The stamp while another copy writes and holds the write lock: it waits for
// the file through its step, with one notice once a second has been waited.
// A writer that lets go gets the stamp written; one that keeps the file past
// the write's wait, or a user who gives the wait up, leaves it: a note says
// what that means, nothing ends the program and nothing is written.
TEST_F(AccessiTest, TheStampWaitsForAHeldFileAndOtherwiseSaysItWasLeft) {
    struct Case {
        const char* name;
        int at;  // ms waited when the user or the writer acts; -1: never
        bool giveUp;
    } cases[] = {
        {"the writer lets go", 2000, false},
        {"the writer keeps it", -1, false},
        {"given up", 1500, true},
    };
    for (const Case& c : cases) {
        ScriptedUiScope local;
        hotjournal::Writing writer(dir.filePath("Data.orvalendb"), "UPDATE AN02_UTENTI SET AN02_RAGSOC = 'x'");
        ASSERT_TRUE(writer.Holding());
        heldnotice::Watching watching([&](int waited) { return c.at >= 0 && waited >= c.at; },
                                      [&] { return c.giveUp ? heldnotice::GiveUp() : writer.LetGo(); });
        acc.StampWaitStep = watching.Step();
        const bool written = c.at >= 0 && !c.giveUp;
        if (!written) local.ui.AnswerButton(0);
        const orv::Result<int64_t> stamped = acc.AggDataUltAcc(2, orv::Date(2024, 5, 6, 7, 8, 9));
        EXPECT_EQ(stamped.ok(), written) << c.name;
        EXPECT_EQ(watching.notices, 1) << c.name;
        EXPECT_EQ(watching.late + watching.gaps + watching.turnsAfter, 0) << c.name;
        EXPECT_EQ(heldnotice::Shown(), nullptr) << c.name;
        EXPECT_EQ(local.ui.QuitCount(), 0) << c.name;
        if (written) {
            EXPECT_TRUE(local.ui.shown.empty()) << c.name;
        } else {
            EXPECT_TRUE(orv::IsBusy(stamped.Why())) << c.name;
            ASSERT_EQ(local.ui.Messages().size(), 1u) << c.name;
            EXPECT_EQ(local.ui.Messages()[0].icon, orv::MessageIcon::Caution);
            EXPECT_EQ(local.ui.Messages()[0].text, "The time of this login could not be recorded.");
            EXPECT_TRUE(local.ui.Messages()[0].explanation.contains("Nothing you entered is affected"));
            EXPECT_TRUE(writer.LetGo());
        }
        auto rs = acc.LeggiAN02("AN02_ID = ?", {2}, "");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->Field("AN02_DATAULTACC").StringValue(), written ? "2024-05-06 07:08:09" : "") << c.name;
        ASSERT_TRUE(db->Connect() && db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_DATAULTACC = NULL") && db->Close());
    }
}

TEST_F(AccessiTest, FailuresAreFatal) {
    DB missing(dir.filePath("gone.orvalendb"));
    struct Case {
        std::function<void()> call;
        QString text;
    } cases[] = {
        {[&] { EXPECT_FALSE(acc.LeggiAN02("NOSUCH = ?", {1}, "")); }, "Routine Error LeggiAN02 module ACCESSI "},
        {[&] { EXPECT_FALSE(acc.LeggiAN02({}, {}, "AN02_ID; DROP TABLE AN02_UTENTI")); },
         "Routine Error LeggiAN02 module ACCESSI "},
        {[&] {
             acc.DB = &missing;
             EXPECT_FALSE(acc.LeggiAN02({}, {}, ""));
         },
         "Routine Error LeggiAN02 module ACCESSI "},
        {[&] { EXPECT_FALSE(acc.AggDataUltAcc(3, orv::Date())); }, "Routine Error AggDataUltAcc module ACCESSI "},
        {[&] { EXPECT_FALSE(acc.VerificaLogin("anna", "")); }, "Routine Error LeggiAN02 module ACCESSI "},
    };
    for (const auto& c : cases) {
        ScriptedUiScope local;
        local.ui.AnswerButton(0);
        c.call();
        ASSERT_EQ(local.ui.Messages().size(), 1u);
        EXPECT_EQ(local.ui.Messages()[0].icon, orv::MessageIcon::Stop);
        EXPECT_EQ(local.ui.Messages()[0].title, "Error");
        EXPECT_EQ(local.ui.Messages()[0].text, c.text + "\n\nThe program will be closed.");
        EXPECT_EQ(local.ui.QuitCount(), 1);
    }
}

// A file that refuses the write stops the program, saying why in the
// database's own words: here a database the user made read-only.
TEST_F(AccessiTest, TheFatalFormSaysWhyTheFileRefusedTheWrite) {
    const QString path = dir.filePath("Data.orvalendb");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    s.ui.AnswerButton(0);
    {
        OrdinaryFileAccess user({dir.path()});
        EXPECT_FALSE(acc.AggDataUltAcc(2, orv::Date()));
    }
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    const orv::MessageSpec m = s.ui.Messages()[0];
    EXPECT_EQ(m.icon, orv::MessageIcon::Stop);
    EXPECT_EQ(m.text, "Routine Error AggDataUltAcc module ACCESSI \n\nThe program will be closed.");
    EXPECT_EQ(m.explanation, "8 - attempt to write a readonly database");
    EXPECT_EQ(s.ui.QuitCount(), 1);
    auto rs = acc.LeggiAN02("AN02_ID = ?", {2}, "");
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Field("AN02_DATAULTACC").IsNull()) << "nothing was written";
}

// The one check of a login password: the typed name finds the row, the
// typed password verifies against what the row stores.
TEST_F(AccessiTest, VerifiesTheLoginPassword) {
    const std::string hash = pwhash::Hash("s3cret");
    ASSERT_FALSE(hash.empty());
    ASSERT_TRUE(db->Connect());
    ASSERT_TRUE(
        db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_PASSWORD = ?, AN02_FLGADMIN = 'True', "
                       "AN02_TIPOANAG = 1, AN02_RAGSOC = ' Studio ' WHERE AN02_ID = 2",
                       {QString::fromStdString(hash)}));
    ASSERT_TRUE(db->Close());
    struct Case {
        const char* user;
        const char* password;
        bool verified;
    } cases[] = {
        {"anna", "s3cret", true}, {"  anna ", "s3cret", true}, {"anna", "S3cret", false},
        {"anna", "", false},      {"anna", "s3cret ", false},  {"nobody", "s3cret", false},
        {"SUPER", "", true},      {"SUPER", "x", false},       {"x' OR '1'='1", "", false},
    };
    for (const auto& c : cases) {
        const auto login = acc.VerificaLogin(c.user, c.password);
        ASSERT_TRUE(login) << c.user;
        EXPECT_EQ(login->has_value(), c.verified) << c.user << " / " << c.password;
    }
    const auto anna = acc.VerificaLogin("anna", "s3cret");
    ASSERT_TRUE(anna && anna->has_value());
    EXPECT_EQ((*anna)->id, 2);
    EXPECT_EQ((*anna)->username, "anna");
    EXPECT_TRUE((*anna)->isAdmin);
    EXPECT_EQ((*anna)->kind, 1);
    EXPECT_EQ((*anna)->ragSoc, "Studio");
    EXPECT_TRUE(s.ui.shown.empty());
}

// An older file's readable password verifies once and is replaced by its
// hash at that login; the readable text then no longer opens the account
// as a stored value, only as the typed password it is.
TEST_F(AccessiTest, AReadablePasswordIsReplacedByItsHashAtTheLogin) {
    ASSERT_TRUE(db->Connect());
    ASSERT_TRUE(db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_PASSWORD = 'plain' WHERE AN02_ID = 2"));
    ASSERT_TRUE(db->Close());
    auto stored = [&] {
        auto rs = acc.LeggiAN02("AN02_ID = ?", {2}, "");
        return rs ? rs->Field("AN02_PASSWORD").StringValue().toStdString() : std::string("<failed>");
    };
    const auto wrong = acc.VerificaLogin("anna", "plai");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->has_value());
    EXPECT_EQ(stored(), "plain") << "a failed login changes nothing";

    const auto first = acc.VerificaLogin("anna", "plain");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->has_value());
    const std::string now = stored();
    EXPECT_TRUE(pwhash::IsProtected(now)) << now;
    EXPECT_TRUE(pwhash::Verify(now, "plain"));
    const auto again = acc.VerificaLogin("anna", "plain");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->has_value()) << "the same password still opens it, now by its hash";
    EXPECT_EQ(stored(), now) << "replaced once";
    // The hash itself typed as a password is a wrong password.
    const auto typedHash = acc.VerificaLogin("anna", QString::fromStdString(now));
    ASSERT_TRUE(typedHash);
    EXPECT_FALSE(typedHash->has_value());
}

// Counts the costly steps of the login check; the spent time itself is left out.
struct CountingHasher : pwhash::Hasher {
    mutable int calls = 0;
    std::string Hash(const std::string& password) const override {
        ++calls;
        return pwhash::Hasher::Hash(password);
    }
    bool VerifyProtected(const std::string& stored, const std::string& typed) const override {
        ++calls;
        return pwhash::Hasher::VerifyProtected(stored, typed);
    }
    void SpendVerifyTime(const std::string&) const override { ++calls; }
};

// Every login costs one hashing, whatever the row holds: an unknown user, an
// empty or a readable password cannot be told from a protected one by time.
TEST_F(AccessiTest, EveryLoginCostsOneHashing) {
    ASSERT_TRUE(db->Connect());
    ASSERT_TRUE(db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_PASSWORD = ? WHERE AN02_ID = 2",
                               {QString::fromStdString(pwhash::Hash("s3cret"))}));
    ASSERT_TRUE(db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_PASSWORD = 'plain' WHERE AN02_ID = 3"));
    ASSERT_TRUE(db->Close());
    auto hasher = std::make_shared<CountingHasher>();
    acc.PasswordHasher = hasher;
    struct Case {
        const char* user;
        const char* password;
        bool verified;
    } cases[] = {
        {"nobody", "s3cret", false}, {"SUPER", "", true},        {"SUPER", "x", false},
        {"anna", "s3cret", true},    {"anna", "wrong", false},   {"O'Brien", "wrong", false},
        {"O'Brien", "plain", true},  {"O'Brien", "plain", true},  // now by its new hash
    };
    for (const auto& c : cases) {
        hasher->calls = 0;
        const auto login = acc.VerificaLogin(c.user, c.password);
        ASSERT_TRUE(login) << c.user;
        EXPECT_EQ(login->has_value(), c.verified) << c.user << " / " << c.password;
        EXPECT_EQ(hasher->calls, 1) << c.user << " / " << c.password;
    }
    auto rs = acc.LeggiAN02("AN02_ID = ?", {3}, "");
    EXPECT_TRUE(pwhash::IsProtected(rs->Field("AN02_PASSWORD").StringValue().toStdString()));
}

// The replaced readable password is gone from the file itself, not only from
// the table: every connection overwrites what it deletes, whatever SQLite's
// build default.
TEST_F(AccessiTest, TheReplacedReadablePasswordIsOverwrittenInTheFile) {
    const QByteArray readable = "Readable-Password-1234";
    ASSERT_TRUE(db->Connect());
    auto mode = db->SelectSQL("PRAGMA secure_delete");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->IdxField(1).IntegerValue(), 1);
    ASSERT_TRUE(db->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_PASSWORD = ? WHERE AN02_ID = 2", {QString(readable)}));
    ASSERT_TRUE(db->Close());
    ASSERT_TRUE(GetFile(dir.filePath("Data.orvalendb")).contains(readable));
    const auto login = acc.VerificaLogin("anna", QString(readable));
    ASSERT_TRUE(login && login->has_value());
    EXPECT_FALSE(GetFile(dir.filePath("Data.orvalendb")).contains(readable));
}

}  // namespace
