// The failure forms: what each shows of a file another program holds, of the
// program's own operation still on the connection, of a statement the
// database refused and of a connection that could not be had.
#include "foundation/ErrorReporter.h"
#include "platform/Database.h"

#include "ScriptedUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What a scope is told while another operation of the program still runs on
// the connection (a timer reaching it from a box that operation shows).
orv::Failure RefusedWhileInUse() {
    const QTemporaryDir dir;
    orv::Database db(dir.filePath("t.db"));
    EXPECT_TRUE(db.CreateDatabaseFile());
    const orv::ConnectionScope running(&db);
    const orv::ConnectionScope reached(&db, orv::ConnectionScope::Write);
    EXPECT_FALSE(reached);
    return reached.Opened().Why();
}

// Only a file another connection holds is said to be another program's; the
// program's own operation on the connection is no other program, and is
// never fatal either.
TEST(ErrorReporter, EveryFormOfABusyFailureSaysAnotherProgramUsesTheFile) {
    const QString routine = "Routine Error AggiornaRiga module UTENTI";
    const QString sentence = ErrorReporter::kHeldByAnotherCopy();
    EXPECT_EQ(sentence,
              "Another program is using the database file. Nothing you entered is lost: try again once it is done.");
    const orv::Failure busy{5, "database is locked"}, tableLocked{6, "database table is locked"},
        refused{19, "refused"}, noConnection{14, "unable to open database file", true}, inUse = RefusedWhileInUse();
    const QString inUseText = "5 - Another database operation is still running on this connection";
    const struct Case {
        const char* name;
        std::function<void()> show;
        QString text, explanation;
        bool quits;
    } cases[] = {
        {"error, busy", [&] { ErrorReporter::Error(routine, busy); }, routine, "5 - database is locked\n\n" + sentence,
         false},
        {"error, table locked", [&] { ErrorReporter::Error(routine, tableLocked); }, routine,
         "6 - database table is locked\n\n" + sentence, false},
        {"error, refused", [&] { ErrorReporter::Error(routine, refused); }, routine, "19 - refused", false},
        // A step's own code whose cause was the held file.
        {"error of a step's own code",
         [&] {
             ErrorReporter::Error("Unable to save", {4, "Can not save record: database is locked"},
                                  ErrorReporter::FailureKind::Busy);
         },
         "Unable to save", "4 - Can not save record: database is locked\n\n" + sentence, false},
        {"stop, busy", [&] { ErrorReporter::Stop(routine, busy); }, routine + "\n\n5 - database is locked", sentence,
         false},
        {"stop, refused", [&] { ErrorReporter::Stop(routine, refused); }, routine + "\n\n19 - refused", "", false},
        {"fatal, busy", [&] { ErrorReporter::Fatal(routine, busy); }, routine, "5 - database is locked\n\n" + sentence,
         false},
        {"error, in use", [&] { ErrorReporter::Error(routine, inUse); }, routine, inUseText, false},
        {"stop, in use", [&] { ErrorReporter::Stop(routine, inUse); }, routine + "\n\n" + inUseText, "", false},
        {"fatal, in use", [&] { ErrorReporter::Fatal(routine, inUse); }, routine, inUseText, false},
        {"fatal, no connection", [&] { ErrorReporter::Fatal(routine, noConnection); },
         routine + "\n\nThe program will be closed.", "14 - unable to open database file", true},
    };
    for (const Case& c : cases) {
        ScriptedUiScope scripted;
        scripted.ui.AcknowledgeNotices(true);
        c.show();
        const std::vector<orv::MessageSpec> shown = scripted.ui.Messages();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].title, "Error") << c.name;
        EXPECT_EQ(shown[0].text, c.text) << c.name;
        EXPECT_EQ(shown[0].explanation, c.explanation) << c.name;
        EXPECT_EQ(scripted.ui.QuitCount(), c.quits ? 1 : 0) << c.name;
    }
}

}  // namespace
