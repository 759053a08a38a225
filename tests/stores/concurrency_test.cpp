// The stores against the faults of a shared file: a second copy of the
// program writing, a database moved or replaced, a timer's call arriving
// while the credential store is asked.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <functional>

#include "StoreFixture.h"
#include "foundation/ACCESSI.h"
#include "foundation/DB.h"
#include "foundation/ErrorReporter.h"
#include "platform/CredentialStore.h"
#include "stores/ATTIVITA.h"
#include "stores/CLIFORx.h"
#include "stores/EVENTI.h"
#include "stores/GESIMG.h"
#include "stores/UTENTI.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a box explains of a step that another copy's hold of the file refused.
QString Locked() { return "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy(); }

bool haveCredentialStore() { return qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"); }

EventValues event(const QString& title) {
    EventValues v;
    v[4] = "2025-03-01 10:00:00";
    v[6] = "2025-03-01 11:00:00";
    v[8] = title;
    return v;
}

class Faults : public StoreTest {
protected:
    Faults() {
        events.DB = &db;
        users.DB = &db;
        App::cSelUser->IdUtente = 1;
    }
    ~Faults() override {
        for (const QString& account : accounts)
            static_cast<void>(orv::CredentialStore::Remove(UTENTI::kCredentialService, account));
    }
    // The mail password of user 1 in `store`'s file, or "<none>" / "<failed: ...>".
    QString mailPassword(UTENTI& store) {
        const Result<MITTENTE> m = store.GetMittente(1);
        if (!m) return "<failed: " + m.Error() + ">";
        if (!m->PasswordError.isEmpty()) return "<failed: " + m->PasswordError + ">";
        return m->Password.isEmpty() ? QStringLiteral("<none>") : m->Password;
    }
    void setMailPassword(const QString& password) {
        const Result<orv::RecordSetPtr> row = users.LeggiUtenti("AN02_ID = ?", {1});
        ASSERT_TRUE(row && row->RowCount() == 1);
        UserValues v;
        for (int i = 1; i < 35; ++i) v[size_t(i)] = QString();
        v[19] = "SUPER";
        v[21] = true;
        v[33] = password;
        ASSERT_TRUE(users.AggiornaRiga(1, v));
        accounts << *users.CredentialAccount(1);
    }

    EVENTI events;
    UTENTI users;
    QStringList accounts;
};

TEST_F(Faults, AWriteBlockedByAnotherCopyIsReportedNotLost) {
    orv::Database other(path);
    db.SetBusyTimeout(50);
    other.SetBusyTimeout(50);
    EVENTI otherEvents;
    otherEvents.DB = &other;
    // Two copies adding events in turn: every row arrives.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(events.InserisceRiga(event(QString("mine %1").arg(i))));
        ASSERT_TRUE(otherEvents.InserisceRiga(event(QString("theirs %1").arg(i))));
    }
    EXPECT_EQ(query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(), 10);
    EXPECT_TRUE(boxes().isEmpty());

    // While the other copy holds its write, this one's insert waits, fails and says so.
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.BeginWrite());
    const auto lost = events.InserisceRiga(event("typed while locked"));
    EXPECT_FALSE(lost);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], "Error|Routine Error InserisceRiga module EVENTI |" + Locked());
    EXPECT_FALSE(db.IsConnected());
    ASSERT_TRUE(other.Rollback());
    ASSERT_TRUE(other.Close());
    EXPECT_TRUE(events.InserisceRiga(event("typed again")));
    EXPECT_EQ(query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(), 11);
}

// Every write a window can reach, each on a stored row of its own table.
class HeldLock : public Faults {
protected:
    void SetUp() override {
        Faults::SetUp();
        exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO) VALUES (1, 1, 'e')");
        exec("INSERT INTO AT01_ATTIVITA (AT01_ID, AT01_ID_AN02, AT01_TITOLO) VALUES (1, 1, 'a')");
        exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02) VALUES (1, 1)");
        exec("INSERT INTO AN04_FORNITORI (AN04_ID, AN04_ID_AN02) VALUES (1, 1)");
        exec("UPDATE AN02_UTENTI SET AN02_GUID_UNIV = NULL WHERE AN02_ID = 1");
        activities.DB = &db;
        pictures.DB = &db;
        access.DB = &accessDb;
        for (int i = 1; i < 35; ++i) user[size_t(i)] = QString();
        user[19] = "SUPER";
        user[21] = true;
        face.fill(Qt::red);
    }
    struct Write {
        const char* name;
        std::function<Status()> run;
        QString box;  // empty: the store leaves the telling to its window
    };
    std::vector<Write> writes();

    ATTIVITA activities;
    CLIFORx customers = *CLIFORx::OfKind(kLookupClienti, &db);
    CLIFORx suppliers = *CLIFORx::OfKind(kLookupFornitori, &db);
    GESIMG pictures;
    ::DB accessDb{path};
    ACCESSI access;
    UserValues user;
    const orv::Condition userOne{"AN02_ID = ?", {1}};
    QImage face{4, 4, QImage::Format_RGB32};
};

std::vector<HeldLock::Write> HeldLock::writes() {
    auto status = [](const auto& r) { return r ? Status() : Status(r.Why()); };
    auto box = [](const char* routine) { return "Error|" + QString::fromLatin1(routine) + "|" + Locked(); };
    return {
        {"EVENTI.InserisceRiga", [=, this] { return status(events.InserisceRiga(event("new"))); },
         box("Routine Error InserisceRiga module EVENTI ")},
        {"EVENTI.ModificaRiga", [=, this] { return status(events.ModificaRiga(event("moved"), "1")); },
         box("Routine Error ModificaRiga module EVENTI ")},
        {"EVENTI.SpostaEvento",
         [=, this] {
             return status(events.SpostaEvento("1", "2025-03-02 10:00:00", "10:00", "2025-03-02 11:00:00", "11:00"));
         },
         box("Routine Error SpostaEvento module EVENTI ")},
        {"EVENTI.EliminaRiga", [this] { return events.EliminaRiga("1"); },
         box("Routine Error EliminaRiga module EVENTI ")},
        {"EVENTI.EliminaEventiUtente", [this] { return events.EliminaEventiUtente("1"); },
         box("Routine Error EliminaEventiUtente module EVENTI ")},
        {"EVENTI.EliminaTotEventi", [this] { return events.EliminaTotEventi(); },
         box("Routine Error EliminaTotEventi module EVENTI ")},
        {"ATTIVITA.InserisceRiga", [=, this] { return status(activities.InserisceRiga({})); },
         box("Routine Error InserisceRiga module ATTIVITA ")},
        {"ATTIVITA.ModificaRiga", [=, this] { return status(activities.ModificaRiga({}, "1")); },
         box("Routine Error ModificaRiga module ATTIVITA ")},
        {"ATTIVITA.EliminaRiga", [this] { return activities.EliminaRiga("1"); },
         box("Routine Error EliminaRiga module ATTIVITA ")},
        {"ATTIVITA.EliminaAttivitaUtente", [this] { return activities.EliminaAttivitaUtente("1"); },
         box("Routine Error EliminaAttivitaUtente module ATTIVITA ")},
        {"ATTIVITA.EliminaTotAttivita", [this] { return activities.EliminaTotAttivita(); },
         box("Routine Error EliminaTotAttivita module ATTIVITA ")},
        {"CLIFORx.CancellaCliFor", [this] { return customers.CancellaCliFor("AN03_ID = ?", {1}); },
         box("Routine Error CancellaCliFor module CLIFOR ")},
        {"CLIFORx.CancellaRigheVuoteCLI", [this] { return customers.CancellaRigheVuoteCLI(); },
         box("Routine Error CancellaRigheVuoteCLI module CLIFOR ")},
        {"CLIFORx.CancellaRigheVuoteFOR", [this] { return suppliers.CancellaRigheVuoteFOR(); },
         box("Routine Error CancellaRigheVuoteFOR module CLIFOR ")},
        {"UTENTI.InserisceRiga", [=, this] { return status(users.InserisceRiga(user)); }, {}},
        {"UTENTI.CancellaRigheVuote", [this] { return users.CancellaRigheVuote(); },
         box("Routine Error CancellaRigheVuote module UTENTI ")},
        {"UTENTI.AggiornaRiga", [=, this] { return status(users.AggiornaRiga(1, user)); },
         box("Routine Error AggiornaRiga module UTENTI")},
        {"UTENTI.CancellaRiga", [=, this] { return status(users.CancellaRiga(1)); },
         box("Routine Error CancellaRiga module UTENTI ")},
        {"UTENTI.CancellaUtente", [=, this] { return status(users.CancellaUtente(1)); }, {}},
        {"UTENTI.SetTestResult", [this] { return users.SetTestResult(1, 1); },
         box("Routine Error SetTestOK module UTENTI")},
        {"UTENTI.CredentialAccount", [=, this] { return status(users.CredentialAccount(1)); }, {}},
        {"GESIMG.SavePicture",
         [this] { return pictures.SavePicture(orv::Picture(face), "AN02_UTENTI", "AN02_PICTURE", userOne, {}); },
         {}},
        {"GESIMG.DeletePicInDatabase",
         [this] { return pictures.DeletePicInDatabase("AN02_UTENTI", "AN02_PICTURE", userOne, {}); },
         {}},
        // A missed last-access stamp is no loss of the user's work: told as such.
        {"ACCESSI.AggDataUltAcc", [=, this] { return status(access.AggDataUltAcc(1, orv::Date::Now())); },
         "Database|The time of this login could not be recorded.|Another program is using the database file. "
         "Nothing you entered is affected; the time of your next login will be recorded."},
    };
}

// Another copy holds the file's write lock: every write a window can reach
// fails with the database's reason (never as a success), told in the error
// box where the store tells its failures and left to the window where it does
// not; none closes the program, and nothing of the file changes.
TEST_F(HeldLock, EveryWriteFailsWithItsReasonAndTheProgramGoesOn) {
    db.SetBusyTimeout(0);  // the held lock fails at once
    accessDb.SetBusyTimeout(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    orv::Database other(path);
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.BeginWrite());
    for (const Write& w : writes()) {
        scripted.ui.shown.clear();
        const Status written = w.run();
        EXPECT_FALSE(written) << w.name;
        EXPECT_EQ(written.Code(), 5) << w.name << ": " << written.Error().toStdString();
        EXPECT_EQ(boxes(), w.box.isEmpty() ? QStringList() : QStringList{w.box}) << w.name;
        EXPECT_FALSE(db.IsConnected()) << w.name;
    }
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << "a busy file is never fatal";
    ASSERT_TRUE(other.Rollback());
    file.seek(0);
    EXPECT_EQ(file.readAll(), before) << "nothing was written";
}

// A read that another copy locks out past its wait is not fatal: the program's
// connection asks whether to try again, and a read given up is reported and
// the program goes on. Only a read that cannot work at all stops it.
TEST_F(Faults, AReadLockedOutByAnotherCopyAsksToTryAgain) {
    ::DB shared(path);
    shared.SetBusyTimeout(1);
    events.DB = &shared;
    ASSERT_TRUE(events.InserisceRiga(event("dentist")));
    // The other copy's write holds the whole file, readers included.
    orv::Database other(path);
    other.SetAutoCommit(true);
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.ExecuteSQL("BEGIN EXCLUSIVE")) << other.ErrorMessage().toStdString();
    int asked = 0;
    // The other copy finishes while the question is shown the second time.
    scripted.ui.onMessage = [&](const orv::MessageSpec& m) {
        if (m.text == "The database is busy." && ++asked == 2) {
            EXPECT_TRUE(other.Rollback());
        }
    };
    scripted.ui.AnswerButton("Try again");
    scripted.ui.AnswerButton("Try again");
    const auto read = events.LeggiEventi();
    ASSERT_TRUE(read) << boxes().join("\n").toStdString();
    EXPECT_EQ(read->RowCount(), 1);
    EXPECT_EQ(asked, 2);
    const orv::MessageSpec question = scripted.ui.Messages().front();
    EXPECT_EQ(question.title, "Database");
    EXPECT_EQ(question.buttons, (QStringList{"Try again", "Cancel"}));
    EXPECT_TRUE(question.explanation.endsWith("5 - database is locked")) << question.explanation.toStdString();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);

    ASSERT_TRUE(other.ExecuteSQL("BEGIN EXCLUSIVE"));
    scripted.ui.AnswerButton("Cancel");
    EXPECT_FALSE(events.LeggiEventi());
    EXPECT_EQ(boxes().back(), "Error|Routine Error LeggiEventi module EVENTI |" + Locked());
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << "the program goes on";
    ASSERT_TRUE(other.Rollback());
    ASSERT_TRUE(other.Close());

    shared.SetDatabaseFile(dir.filePath("missing.orvalendb"));
    EXPECT_FALSE(events.LeggiEventi());
    EXPECT_EQ(scripted.ui.QuitCount(), 1) << "a file that is not there is fatal";
}

// The mail password follows the database: keyed by the user's universal id,
// not by the file's path and the user's number.
TEST_F(Faults, MailPasswordsFollowTheDatabaseFile) {
    if (!haveCredentialStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    setMailPassword("smtp secret");
    EXPECT_EQ(mailPassword(users), "smtp secret");

    // A copy (a move, a restore) finds it.
    const QString moved = dir.filePath("moved.orvalendb");
    ASSERT_TRUE(QFile::copy(path, moved));
    orv::Database movedDb(moved);
    UTENTI movedUsers;
    movedUsers.DB = &movedDb;
    EXPECT_EQ(mailPassword(movedUsers), "smtp secret");

    // A new database at the old path hands nothing to its user 1.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(mailPassword(users), "<none>");
    accounts << *users.CredentialAccount(1);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(Faults, AnEntryUnderTheOldKeyMovesOnce) {
    if (!haveCredentialStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    const QString oldKey = "1@" + QFileInfo(path).absoluteFilePath();
    accounts << oldKey;
    ASSERT_TRUE(orv::CredentialStore::Store(UTENTI::kCredentialService, oldKey, "from before"));
    EXPECT_EQ(mailPassword(users), "from before");
    const QString account = *users.CredentialAccount(1);
    accounts << account;
    EXPECT_EQ(orv::CredentialStore::Read(UTENTI::kCredentialService, oldKey)->value_or("<gone>"), "<gone>");
    EXPECT_EQ(orv::CredentialStore::Read(UTENTI::kCredentialService, account)->value_or("<none>"), "from before");
    EXPECT_EQ(mailPassword(users), "from before");
}

// A timer's store call that arrives while the credential store is asked
// runs on a connection of its own; the readable password still leaves the
// table.
TEST_F(Faults, AStoreCallDuringTheCredentialStoreWaitBreaksNothing) {
    if (!haveCredentialStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    exec("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = 'legacy pw' WHERE AN02_ID = 1");
    int timerCalls = 0;
    bool timerOk = false, returned = false, ranInside = false;
    QTimer::singleShot(0, [&] {
        ++timerCalls;
        ranInside = !returned;
        timerOk = users.GetTotalUsers().ok() && events.LeggiEventi().ok();
    });
    const Result<MITTENTE> m = users.GetMittente(1);
    returned = true;
    ASSERT_TRUE(m);
    accounts << *users.CredentialAccount(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->Password, "legacy pw");
    EXPECT_EQ(cell("AN02_UTENTI", "AN02_AUTH_PASS", "AN02_ID", 1), "") << "moved into the credential store";
    EXPECT_EQ(timerCalls, 1);
    EXPECT_TRUE(ranInside) << "the timer came while the credential store was asked";
    EXPECT_TRUE(timerOk);
    EXPECT_FALSE(db.IsConnected());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

}  // namespace
