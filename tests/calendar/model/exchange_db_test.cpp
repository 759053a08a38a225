/*
 * Checks events passing between a model and a database table in both directions. Import turns each
 * row of a record set into an event, whatever form its cells have; export writes the model's
 * events back, deletes the rows of removed ones and gives new events the ID of their row. The
 * fixture makes a fresh database file for each test, and the tests compare the table with the
 * model after each step. The last test holds a lock from a second connection to see what a failed
 * export leaves behind.
 */
#include "CalendarTestSupport.h"

#include "platform/Condition.h"
#include "platform/Database.h"

#include <QTemporaryDir>

using orv::Database;

namespace {

// Insert names no columns in its statement, so a column added or moved here must be followed there
// and in each row the tests pass. Dates and colours are text, which is why the import has to cope
// with values that are neither.
const char* const kSchema =
    "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_DATAINI TEXT, EV01_DATAFIN TEXT, "
    "EV01_TITOLO TEXT, EV01_COLORE TEXT, EV01_LUOGO TEXT, EV01_DESCRIZIONE TEXT, EV01_RICORRENZA TEXT)";

class EventsTable : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The table is committed at once, so
    // a later rollback cannot take it away and a second connection can see it.
    void SetUp() override {
        db.SetDatabaseFile(dir.filePath("events.db"));
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.ExecuteSQL(kSchema));
        ASSERT_TRUE(db.Commit());
    }
    // Takes the eight values in the order of kSchema. The commit leaves no open work of the test
    // itself when an import or export begins.
    void Insert(const orv::SqlParams& row) {
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO EV01_EVENTI VALUES (?, ?, ?, ?, ?, ?, ?, ?)", row));
        ASSERT_TRUE(db.Commit());
    }
    // Sorted by ID, so that row and event positions can be compared. The set stands on its first
    // row, which callers read without moving. A failed select is reported here with the database's
    // message and gives nullptr.
    orv::RecordSetPtr All() {
        auto rs = db.SelectSQL("SELECT * FROM EV01_EVENTI ORDER BY EV01_ID");
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        return rs ? *rs : nullptr;
    }
    // An empty name for end or color means that the column is not read. The true before datesOnly
    // makes the imported events editable.
    bool Import(TestModel& m, orv::RecordSet* rs, bool datesOnly = false, const QString& end = "EV01_DATAFIN",
                const QString& color = "EV01_COLORE") {
        return m.ImportFromDB(rs, "EV01_ID", "EV01_DATAINI", end, "EV01_TITOLO", color, "EV01_LUOGO",
                              "EV01_DESCRIZIONE", "EV01_RICORRENZA", true, datesOnly);
    }
    // Hands back the Status itself and not a bool, so a test can look at the error code and text
    // of a failure.
    orv::Status Export(TestModel& m, Database* to) {
        return m.ExportToDB(to, "EV01_EVENTI", "EV01_ID", "EV01_DATAINI", "EV01_DATAFIN", "EV01_TITOLO", "EV01_COLORE",
                            "EV01_LUOGO", "EV01_DESCRIZIONE", "EV01_RICORRENZA");
    }

    // Declared before db, so it is destroyed after it: the directory is removed only when the
    // Database object is gone.
    QTemporaryDir dir;
    Database db;
};

}  // namespace

TEST(Colors, FormatAndRead) {
    EXPECT_EQ(CalendarModel::FormatColor(0x0A0B0C), "#0A0B0C");
    EXPECT_EQ(CalendarModel::FormatColor(0), "#000000");
    EXPECT_EQ(CalendarModel::FormatColor(0xFF4986E7), "#4986E7");  // transparency not written
    for (const char* t : {"&c4986E7", "&C4986E7", "#4986E7", "&c#4986E7", "4986E7", "4986e7"})
        EXPECT_EQ(CalendarModel::String2Color(t), 0x4986E7u) << t;
    // Short texts fill from the right, so two digits give blue and not red.
    EXPECT_EQ(CalendarModel::String2Color("FF"), 0x0000FFu);
    EXPECT_EQ(CalendarModel::String2Color(""), 0u);
    EXPECT_EQ(CalendarModel::String2Color("zz"), 0u);
    EXPECT_EQ(CalendarModel::String2Color("&hFF4986E7"), 0u);       // "&h" is not one of its forms
    EXPECT_EQ(CalendarModel::String2Color("7F4986E7"), 0x4986E7u);  // always opaque
    // Digits beyond the last six drop out without an overflow, which leaves 0xEF0123.
    EXPECT_EQ(CalendarModel::String2Color("123456789ABCDEF0123"), 0xDEF0123u & 0xFFFFFF);
}

TEST_F(EventsTable, ImportRows) {
    ZoneScope z("Europe/Rome");
    Insert({1, "2019-03-05 14:30:00", "2019-03-07 10:00:00", "Fair", "&c4986E7", "Milan", "Hall 3",
            "FREQ=WEEKLY;BYDAY=TU,TH"});
    Insert({2, "2019-03-06 09:00:00", "", "Call", "#FF0000", nullptr, nullptr, ""});
    Insert({3, "2019-03-06 09:00:00", "2019-03-06 09:00:00", "Same", nullptr, "", "", nullptr});
    Insert({4, "not a date", "2019-03-06 10:00:00", "Broken", "", "", "", ""});
    TestModel m;
    // Set beforehand to see that a successful import clears the selection.
    m.SelStart = D(2019, 1, 1);
    auto rs = All();
    ASSERT_TRUE(Import(m, rs.get()));
    ASSERT_EQ(m.Events.size(), 4u);
    const auto& fair = *m.Events[0];
    EXPECT_EQ(fair.ID, "1");
    EXPECT_EQ(fair.StartDate->SQLDateTime(), "2019-03-05 14:30:00");
    EXPECT_EQ(fair.EndDate->SQLDateTime(), "2019-03-07 10:00:00");
    EXPECT_EQ(fair.EventColor, 0x4986E7u);
    EXPECT_EQ(fair.Location, "Milan");
    EXPECT_EQ(fair.Description, "Hall 3");
    ASSERT_TRUE(fair.Recurrence);
    // Each weekday has its own bit: Tuesday is 4 and Thursday 16, so the rule gives 20.
    EXPECT_EQ(fair.Recurrence->RepeatInterval, 4 | 16);
    EXPECT_TRUE(fair.Editable);
    EXPECT_FALSE(fair.DayEvent);
    // An empty end cell gives an event of length 0, not the hour an event gets when it is built
    // without an end.
    EXPECT_EQ(m.Events[1]->EndDate->SQLDateTime(), "2019-03-06 09:00:00");
    EXPECT_FALSE(m.Events[1]->Recurrence);
    EXPECT_EQ(m.Events[1]->Location, "");
    EXPECT_EQ(m.Events[2]->Length(), 0);
    // A row whose start does not read keeps its place, with no start.
    EXPECT_FALSE(m.Events[3]->StartDate);
    EXPECT_EQ(m.Events[3]->Title, "Broken");
    EXPECT_FALSE(m.SelStart);
    EXPECT_EQ(m.RedisplayRequests, 1);
    // The import reads the set to its end and leaves it there, so the next import needs a new one
    // from All.
    EXPECT_TRUE(rs->AtEOF());
    m.SortEvents(D(2019, 3, 4), D(2019, 3, 10), false, false);
    // Four entries for the week of 4 to 10 March 2019: the weekly rule gives Tuesday 5 and
    // Thursday 7, and the two events of the 6th make up the rest.
    EXPECT_EQ(m.DisplayEvents.size(), 4u);  // the broken row is not drawn

    TestModel plain;
    auto again = All();
    // Dates only: 14:30 becomes 00:00. Without an end column the end is the start, and without a
    // colour column the colour is 0.
    ASSERT_TRUE(Import(plain, again.get(), true, "", ""));
    EXPECT_EQ(plain.Events[0]->StartDate->SQLDateTime(), "2019-03-05 00:00:00");
    EXPECT_EQ(plain.Events[0]->EndDate->SQLDateTime(), "2019-03-05 00:00:00");
    EXPECT_EQ(plain.Events[0]->EventColor, 0u);

    TestModel none;
    EXPECT_FALSE(Import(none, nullptr));
    // The condition 0 holds for no row. An empty set is answered with false like a null one, and
    // no repaint is asked for.
    auto empty = db.SelectSQL("SELECT * FROM EV01_EVENTI WHERE 0");
    EXPECT_FALSE(Import(none, empty.value().get()));
    EXPECT_EQ(none.RedisplayRequests, 0);
    auto missing = db.SelectSQL("SELECT EV01_ID, EV01_DATAINI, EV01_TITOLO FROM EV01_EVENTI");
    // A column named in the call but absent from the set throws, and it does so before any event
    // reaches the list.
    EXPECT_THROW(Import(none, missing.value().get()), NilObjectException);
    EXPECT_TRUE(none.Events.empty());
}

// Dates and colours read the same whatever form their cell has: a text with
// blanks, a long or non-ASCII text, a number.
TEST_F(EventsTable, DatesAndColoursReadFromEveryFormOfCell) {
    ZoneScope z("Europe/Rome");
    const QString padded = QStringLiteral("2019-03-05 16:00:00") + QString(70, QLatin1Char(' '));
    // Blanks around a date, a T and a fraction of a second are accepted; full-width digits are
    // not. The number 255 is read as the text "255" in hexadecimal, hence 0x255. An unreadable end
    // falls back to the start if there is one, while a readable end is kept even without a start.
    struct Row {
        orv::SqlValue start, end, color;
        const char* wantStart;  // nullptr: no start
        const char* wantEnd;
        uint32_t wantColor;
    } rows[] = {
        {" 2019-03-05 14:30:00 ", "2019-03-05T16:00:00.5", "&c4986E7", "2019-03-05 14:30:00", "2019-03-05 16:00:00",
         0x4986E7},
        {"2019-03-05 14:30", padded, 255, "2019-03-05 14:30:00", "2019-03-05 16:00:00", 0x255},
        {QStringLiteral("\uFF12\uFF10\uFF11\uFF19-03-05"), "2019-03-06", QStringLiteral("&c\u00C44986E7"), nullptr,
         "2019-03-06 00:00:00", 0},
        {20190305, "x", QStringLiteral("\u00A0#00FF00"), nullptr, nullptr, 0},
        {"2019-03-05", "not a date", nullptr, "2019-03-05 00:00:00", "2019-03-05 00:00:00", 0},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        Insert({int(i + 1), rows[i].start, rows[i].end, "Row", rows[i].color, "", "", ""});
    TestModel m;
    auto rs = All();
    ASSERT_TRUE(Import(m, rs.get()));
    ASSERT_EQ(m.Events.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const CalendarEvent& e = *m.Events[i];
        // A missing date and a nullptr expectation both become an empty QString, so one comparison
        // covers dates that are there and dates that are not.
        EXPECT_EQ(e.StartDate ? e.StartDate->SQLDateTime() : QString(), QString(rows[i].wantStart)) << i;
        EXPECT_EQ(e.EndDate ? e.EndDate->SQLDateTime() : QString(), QString(rows[i].wantEnd)) << i;
        EXPECT_EQ(e.EventColor, rows[i].wantColor) << i;
    }
}

// The export runs several times on one model, each time against what the previous run left. Rows
// of removed events are deleted first; an event whose ID is found updates its row, and any other
// is inserted under the highest ID plus one, which it then takes as its own.
TEST_F(EventsTable, ExportInsertsUpdatesAndDeletes) {
    ZoneScope z("Asia/Kolkata");
    TestModel m;
    auto a = MakeEvent("A", D(2025, 1, 1, 9), D(2025, 1, 1, 10));
    auto b = MakeEvent("B", D(2025, 1, 2, 9));
    b->Recurrence = std::make_shared<CalendarRecurrence>("FREQ=MONTHLY;BYMONTHDAY=2");
    auto c = MakeEvent("C", D(2025, 1, 3, 9));
    m.AddEvent(a);
    m.AddEvent(b);
    m.AddEvent(c);
    ASSERT_TRUE(Export(m, &db));
    EXPECT_EQ(a->ID, "1");
    EXPECT_EQ(b->ID, "2");
    EXPECT_EQ(c->ID, "3");
    auto rows = All();
    ASSERT_EQ(rows->RowCount(), 3);
    rows->MoveNext();
    EXPECT_EQ(rows->Field("EV01_RICORRENZA").StringValue(), "FREQ=MONTHLY;BYMONTHDAY=2");
    EXPECT_EQ(rows->Field("EV01_COLORE").StringValue(), "#4986E7");
    EXPECT_EQ(rows->Field("EV01_DATAINI").StringValue(), "2025-01-02 09:00:00");

    // Change one, drop one, add one; a stored rule stays when the event has none.
    ASSERT_TRUE(db.ExecuteSQL("UPDATE EV01_EVENTI SET EV01_RICORRENZA = 'FREQ=DAILY' WHERE EV01_ID = 1"));
    ASSERT_TRUE(db.Commit());
    a->Title = "A2";
    // Only the model changes here. The row goes at the next Export, before anything is written, so
    // 3 is free again for D.
    m.RemoveEventByID("3");
    // No row has the ID 57, so D counts as new and its ID is replaced.
    auto d = MakeEvent("D", D(2025, 1, 4, 9), std::nullopt, nullptr, "57");
    m.AddEvent(d);
    ASSERT_TRUE(Export(m, &db));
    EXPECT_EQ(d->ID, "3");  // the highest left was 2
    rows = All();
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(rows->Field("EV01_TITOLO").StringValue(), "A2");
    EXPECT_EQ(rows->Field("EV01_RICORRENZA").StringValue(), "FREQ=DAILY");
    rows->MoveLast();
    EXPECT_EQ(rows->Field("EV01_TITOLO").StringValue(), "D");

    // The repeated delete of 3 removes D's row; D is then written anew.
    ASSERT_TRUE(Export(m, &db));
    EXPECT_EQ(d->ID, "3");
    EXPECT_EQ(All()->RowCount(), 3);

    // An event without a start is not written; a stored one keeps its dates.
    auto noStart = std::make_shared<CalendarEvent>();
    noStart->Title = "no start";
    m.Events.push_back(noStart);
    auto storedNoStart = std::make_shared<CalendarEvent>();
    storedNoStart->ID = "2";
    storedNoStart->Title = "B kept";
    m.Events.push_back(storedNoStart);
    ASSERT_TRUE(Export(m, &db));
    EXPECT_EQ(All()->RowCount(), 3);
    // Both b and storedNoStart have ID 2 and update the same row. The later one in the list
    // decides the title, but having no start it leaves the dates b wrote.
    auto two = db.SelectSQL("SELECT EV01_TITOLO, EV01_DATAINI FROM EV01_EVENTI WHERE EV01_ID = 2");
    // IdxField counts from 1, so 1 is the title and 2 the start.
    EXPECT_EQ(two->IdxField(1).StringValue(), "B kept");
    EXPECT_EQ(two->IdxField(2).StringValue(), "2025-01-02 09:00:00");

    EXPECT_FALSE(Export(m, nullptr));
    // This Database was never connected and its file does not exist. The export has to report that
    // as a failure, as it does for a null pointer.
    Database closed(dir.filePath("missing.db"));
    EXPECT_FALSE(Export(m, &closed));
}

TEST_F(EventsTable, IDsReachTheDatabaseOnlyAsParameters) {
    TestModel m;
    // Bound as one value, this text equals no stored key, so the event is inserted beside row 1
    // and that row keeps its title.
    auto e = MakeEvent("x", D(2025, 1, 1, 9), std::nullopt, nullptr, "1 OR 1=1");
    m.AddEvent(e);
    Insert({1, "2024-01-01 00:00:00", "", "keep", "", "", "", ""});
    // The ID to delete is bound in the same way: it matches no row and the table is still there
    // for the select below.
    m.RemoveEvent(MakeEvent("y", D(2025, 1, 1), std::nullopt, nullptr, "1; DROP TABLE EV01_EVENTI"), true);
    ASSERT_TRUE(Export(m, &db));
    auto rows = All();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Field("EV01_TITOLO").StringValue(), "keep");
}

// Another copy of the program reading the file holds its read lock: the
// export's commit fails. Nothing of that event stays, no transaction or lock
// is left behind, the event keeps its old ID, and the next write of the
// program commits only its own work.
TEST_F(EventsTable, AFailedExportLeavesNoTransactionOpen) {
    TestModel m;
    auto a = MakeEvent("A", D(2025, 1, 1, 9), D(2025, 1, 1, 10));
    m.AddEvent(a);
    const QString before = a->ID;
    // The reader keeps its lock during the whole export, so waiting longer would only slow the
    // test.
    db.SetBusyTimeout(50);
    Database reader(dir.filePath("events.db"));
    ASSERT_TRUE(reader.Connect());
    ASSERT_TRUE(reader.ExecuteSQL("BEGIN"));
    auto held = reader.SelectSQL("SELECT * FROM EV01_EVENTI");  // its read lock lasts until its transaction ends
    ASSERT_TRUE(held);

    const orv::Status exported = Export(m, &db);
    EXPECT_FALSE(exported);
    EXPECT_EQ(exported.Code(), 5) << exported.Error().toStdString();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(db.IsConnected()) << "the caller's connection stays as it was";
    EXPECT_EQ(a->ID, before) << "no ID for a row that was not committed";
    // Ends the reader's transaction and with it the lock; the write that follows could not commit
    // otherwise.
    ASSERT_TRUE(reader.Commit());

    // The next operation on the shared connection neither commits the failed work nor loses its own.
    auto written = orv::Write(&db, "INSERT INTO EV01_EVENTI (EV01_ID, EV01_TITOLO) VALUES (?, ?)", {}, {7, "later"});
    ASSERT_TRUE(written) << written.Error().toStdString();
    auto rows = All();
    // One row only: had the insert of A still been pending, this commit would have stored it
    // together with the new row.
    ASSERT_EQ(rows->RowCount(), 1);
    EXPECT_EQ(rows->Field("EV01_TITOLO").StringValue(), "later");

    // With the other copy gone the same export goes through.
    ASSERT_TRUE(Export(m, &db));
    // Row 7 is now the highest, so A gets 8.
    EXPECT_EQ(a->ID, "8");
    EXPECT_EQ(All()->RowCount(), 2);
}
