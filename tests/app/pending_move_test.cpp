// The database commands while a dragged event's store is still pending: the
// move goes into the file it was made in before the command changes the
// file, and never into the file the command leaves in its place. A file
// held past the store's wait refuses the command and keeps the move.
#include "../windows/MainWindowFixture.h"
#include "CountingClock.h"
#include "HotJournal.h"
#include "app/ShellCommands.h"
#include "foundation/ErrorReporter.h"
#include "platform/WaitPolicy.h"

#include <QFile>
#include <limits>
#include <memory>
#include <optional>

namespace {

class PendingMove : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PrepareDataFolder();
        ASSERT_TRUE(Exec("CREATE TABLE held (b BLOB)"));
        ASSERT_TRUE(
            Exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, "
                 "EV01_RICORRENZA) VALUES (1, 1, 'A', '2027-01-04 09:00:00', '2027-01-04 10:00:00', '')"));
        // Another database whose event 1 is where a late store would land.
        other = data.path(QStringLiteral("Orvalen Data/IniFiles/Other.orvalendb"));
        ASSERT_TRUE(QFile::copy(DataDb(), other));
        w = Start();
        ASSERT_TRUE(w);
        App::LoginWindow = [this] { ++logins; };
        commands.emplace(w->Shell());
        w->MouseButtonDown = [] { return true; };
        for (const CalendarEventPtr& e : w->CalView->GetEvents())
            if (e->ID == "1") moved = e;
        ASSERT_TRUE(moved);
        moved->StartDate->SetHour(15);
        moved->EndDate->SetHour(16);
        w->CalView_DragEvent(moved);
        ASSERT_TRUE(w->StoreCall().Pending());
        ForgetMessages();
    }
    void TearDown() override {
        commands.reset();
        App::LoginWindow = nullptr;
        MainWindowTest::TearDown();
    }
    // Event 1's start in the file at `path`; empty when it has none.
    static QString StartIn(const QString& path) {
        DB db(path);
        if (!db.Connect()) return QStringLiteral("<no database>");
        const orv::RecordSetPtr rs =
            db.SelectSQL(QStringLiteral("SELECT EV01_DATAINI FROM EV01_EVENTI WHERE EV01_ID = 1")).value_or(nullptr);
        (void)db.Close();
        return rs && rs->RowCount() ? rs->Field("EV01_DATAINI").StringValue() : QString();
    }
    QString Beside(const QString& name) const { return data.path("Orvalen Data/IniFiles/" + name); }

    static constexpr const char* kBefore = "2027-01-04 09:00:00";
    static constexpr const char* kMoved = "2027-01-04 15:00:00";
    wMain* w = nullptr;
    CalendarEventPtr moved;
    QString other;
    int logins = 0;
    std::optional<ShellCommands> commands;
};

// Each command that changes the file; what it leaves where the move was made.
struct Command {
    const char* name;
    bool (ShellCommands::*run)();
    // The file the move must be in, and the file in use after the command.
    const char* keptIn;
    bool switched;
};
void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

class PendingMoveBeforeACommand : public PendingMove, public testing::WithParamInterface<Command> {};

// The delay would run out once the command is done: nothing is left for it.
TEST_P(PendingMoveBeforeACommand, IsStoredInTheFileItWasMadeIn) {
    const Command& c = GetParam();
    if (c.run == &ShellCommands::DbClear)
        scripted.ui.AnswerButton(App::kYes());
    else
        scripted.ui.AnswerFile(other);
    EXPECT_TRUE((*commands.*c.run)());
    EXPECT_FALSE(w->StoreCall().Pending()) << "no store left to land in the file now in use";
    w->StoreCall().Fire();
    const QString inUse = c.switched ? other : DataDb();
    EXPECT_EQ(w->Shell().iniFile()->pathDb, inUse);
    EXPECT_EQ(StartIn(Beside(c.keptIn)), kMoved) << "stored before the file changed";
    // What the command put in use holds its own event 1, or none after a clear.
    EXPECT_EQ(StartIn(inUse), c.run == &ShellCommands::DbClear ? QString() : QString(kBefore));
    if (c.switched) {
        EXPECT_EQ(StartIn(DataDb()), kMoved);
    }
    EXPECT_EQ(logins, c.run == &ShellCommands::DbClear ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    DatabaseCommands, PendingMoveBeforeACommand,
    testing::Values(Command{"Path", &ShellCommands::DbPath, "Data.orvalendb", true},
                    Command{"Restore", &ShellCommands::DbRestore, "Data-before-restore.orvalendb", false},
                    Command{"Clear", &ShellCommands::DbClear, "Data-before-clear.orvalendb", false}),
    [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// A command reached from inside another operation on the connection (the
// events of a box it shows) cannot store the move now: it is refused, and
// the move is kept and stored after that operation, once asked again.
TEST_F(PendingMove, InsideAnotherOperationTheMoveIsKeptAndTheCommandRefused) {
    {
        const orv::ConnectionScope running(w->Shell().DB());
        ASSERT_TRUE(running);
        EXPECT_FALSE(w->StorePendingMove().ok());
        EXPECT_TRUE(w->StoreCall().Pending());
        EXPECT_EQ(w->lastDragEvent, moved);
    }
    EXPECT_EQ(StartIn(DataDb()), kBefore);
    EXPECT_TRUE(w->StorePendingMove().ok());
    EXPECT_EQ(StartIn(DataDb()), kMoved);
    EXPECT_FALSE(w->StoreCall().Pending());
    EXPECT_TRUE(w->StorePendingMove().ok()) << "nothing pending";
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
}

// Another copy of the program holds the file while the command's store
// waits for it, through the window's own wait (its length counted by the
// test's clock).
class HeldPendingMove : public PendingMove {
protected:
    void SetUp() override {
        PendingMove::SetUp();
        holder = std::make_unique<hotjournal::Holder>(DataDb());
        ASSERT_TRUE(holder->Holding());
        w->Shell().DB()->SetWaitStep(KeepingEventsRunningBy([this](int ms) {
            waitedMs += ms;
            if (waitedMs >= letGoAtMs && holder->Holding()) {
                EXPECT_TRUE(holder->Release());
            }
            return 0;
        }));
    }
    void TearDown() override {
        if (holder && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
        PendingMove::TearDown();
    }
    std::unique_ptr<hotjournal::Holder> holder;
    int waitedMs = 0;
    int letGoAtMs = 2000;
};

// Let go within the store's wait: the move is stored, and the command goes on.
TEST_F(HeldPendingMove, TheCommandWaitsForTheStoreAsTheStoreWaits) {
    scripted.ui.AnswerFile(other);
    EXPECT_TRUE(commands->DbPath());
    EXPECT_GE(waitedMs, letGoAtMs);
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    EXPECT_EQ(StartIn(DataDb()), kMoved);
    EXPECT_EQ(w->Shell().iniFile()->pathDb, other);
    EXPECT_EQ(StartIn(other), kBefore);
}

// Held past it, and the user stops waiting: the store says why, the command
// is refused with the reason before it asks for anything, and the move stays
// pending where it was dropped, stored into its own file once that is free.
TEST_F(HeldPendingMove, HeldPastTheStoresWaitTheCommandIsRefusedAndTheMoveKept) {
    letGoAtMs = std::numeric_limits<int>::max();
    scripted.ui.AnswerButton("Cancel");  // the store's question whether to wait again
    EXPECT_TRUE(commands->DbPath());
    EXPECT_EQ(waitedMs, orv::WaitPolicy::kReadTotals * orv::WaitPolicy::kWriteTotalMs);
    const auto shown = scripted.ui.Messages();
    ASSERT_EQ(shown.size(), 3u) << Shown();
    EXPECT_EQ(shown[0].text, "The database is busy.");
    EXPECT_TRUE(shown[1].text.contains("SpostaEvento")) << Shown();
    EXPECT_EQ(shown[2].title, "Orvalen Database");
    EXPECT_EQ(shown[2].text, "Operation canceled");
    EXPECT_EQ(shown[2].explanation,
              "The event just moved could not be stored in the database. The database was left as it was.\n"
              "5 - database is locked\n\n" +
                  ErrorReporter::kHeldByAnotherCopy());
    EXPECT_EQ(w->Shell().iniFile()->pathDb, DataDb()) << "the file stays the one in use";
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(w->StoreCall().Pending());
    EXPECT_EQ(w->lastDragEvent, moved);
    EXPECT_EQ(moved->StartDate->Hour(), 15) << "shown where it was dropped";
    ASSERT_TRUE(holder->Release());
    w->StoreCall().Fire();
    EXPECT_EQ(StartIn(DataDb()), kMoved);
    EXPECT_EQ(StartIn(other), kBefore);
}

}  // namespace
