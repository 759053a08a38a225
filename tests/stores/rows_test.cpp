// The events and activities stores on a real database file.
#include <QRegularExpression>

#include "StoreFixture.h"
#include "stores/ATTIVITA.h"
#include "stores/EVENTI.h"

namespace {

// Entries are numbered from 1 and stand for columns by position, so a shifted number puts a value
// into the wrong column. The default for entry 1 differs from the fixture's selected user, which
// lets a test see which of the two was written as owner.
EventValues event(const QString& title, int64_t entry1 = 77) {
    EventValues v;
    v[1] = entry1;
    v[2] = QString();
    v[3] = QString();
    v[4] = "2025-03-10 09:00:00";
    v[5] = "09:00";
    v[6] = "2025-03-10 10:30:00";
    v[7] = "10:30";
    v[8] = title;
    v[9] = "Sala \"A\"";
    v[10] = StoreValue::Colour(orv::RGB(0x12, 0xAB, 0xEF));
    v[11] = "FREQ=WEEKLY;BYDAY=MO";
    v[12] = QString();
    v[13] = QString();
    v[14] = "line one\nline two";
    v[15] = "2025-03-01";
    v[16] = QString();
    v[17] = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
    return v;
}

// Entries 3, 16 and 17 are left unset on purpose of the layout here; the guid is entry 18, not 17
// as for events.
ActivityValues activity(const QString& title) {
    ActivityValues v;
    v[1] = 77;
    v[2] = "12";  // a linked customer
    v[4] = "2025-03-01";
    v[5] = QString();
    v[6] = title;
    v[7] = "notes";
    v[8] = StoreValue::Colour(orv::RGB(1, 2, 3));
    v[9] = "2025-03-02 00:00:00";
    v[10] = "2025-03-09 00:00:00";
    v[11] = 1;
    v[12] = 2;
    v[13] = 50.0;
    v[14] = 12.5;
    v[15] = 0.0;
    v[18] = "C56A4180-65AA-42EC-A945-5FD21DEC0538";
    return v;
}

}  // namespace

// Both stores work on the same database and take the owner from App::cSelUser, set to 5 before
// each test. ev() and at() read single cells by id without going through the stores, so a wrong
// write cannot be hidden by a matching wrong read.
class Rows : public StoreTest {
protected:
    Rows() {
        events.DB = &db;
        activities.DB = &db;
        App::cSelUser->IdUtente = 5;
    }
    QString ev(int64_t id, const char* c) { return cell("EV01_EVENTI", c, "EV01_ID", id); }
    QString at(int64_t id, const char* c) { return cell("AT01_ATTIVITA", c, "AT01_ID", id); }
    EVENTI events;
    ATTIVITA activities;
};

TEST_F(Rows, EventColumnFormsAndOneClockReading) {
    // The title holds quotes and a DROP statement. It must come back letter for letter, and the
    // row count further down shows that the table is still there.
    const EventValues v = event("Riunione 'budget'; DROP TABLE EV01_EVENTI; --");
    const auto id = events.InserisceRiga(v);
    ASSERT_TRUE(id) << id.Error().toStdString();
    EXPECT_EQ(ev(*id, "EV01_ID_AN02"), "5");  // the selected user, not entry 1
    EXPECT_EQ(ev(*id, "EV01_ID_AN03"), "");
    EXPECT_EQ(ev(*id, "EV01_ID_AN04"), "");
    EXPECT_EQ(ev(*id, "EV01_TITOLO"), v[8].Text());
    EXPECT_EQ(ev(*id, "EV01_LUOGO"), "Sala \"A\"");
    // The colour is stored as text with red first: 0x12, 0xAB, 0xEF becomes &c12ABEF.
    EXPECT_EQ(ev(*id, "EV01_COLORE"), "&c12ABEF");
    EXPECT_EQ(ev(*id, "EV01_DESCRIZIONE"), "line one\nline two");
    EXPECT_EQ(ev(*id, "EV01_GUID_UNIV"), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    const QString stamp = ev(*id, "EV01_DATAULTAGG");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(stamp).hasMatch())
        << stamp.toStdString();
    // The full stamp and the separate date must come from the same reading of the clock. Two
    // readings round midnight could give two different days.
    EXPECT_EQ(stamp.left(10), ev(*id, "EV01_DATA_LASTMOD"));
    EXPECT_FALSE(ev(*id, "EV01_ORA_LASTMOD").isEmpty());

    EventValues changed = event("Moved", 8);
    // A modify must leave the guid alone; the first one is expected again below.
    changed[17] = "another guid";
    // Plants a value that is no date. The insert and the modify may fall in the same second, so an
    // untouched stamp would otherwise look like a fresh one.
    exec("UPDATE EV01_EVENTI SET EV01_DATAULTAGG = 'old' WHERE EV01_ID = ?", {static_cast<long long>(*id)});
    const auto r = events.ModificaRiga(changed, QString::number(*id));
    ASSERT_TRUE(r) << r.Error().toStdString();
    // A successful modify returns the id of the row it changed.
    EXPECT_EQ(*r, *id);
    EXPECT_EQ(ev(*id, "EV01_ID_AN02"), "8");  // a modify writes entry 1
    EXPECT_EQ(ev(*id, "EV01_TITOLO"), "Moved");
    EXPECT_EQ(ev(*id, "EV01_GUID_UNIV"), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    EXPECT_EQ(ev(*id, "EV01_DATAULTAGG").left(10), ev(*id, "EV01_DATA_LASTMOD"));

    // Nothing written says so.
    EXPECT_FALSE(events.ModificaRiga(changed, "9999"));
    EXPECT_FALSE(events.ModificaRiga(changed, "abc"));
    // The two failed modifies have not added a row either.
    EXPECT_EQ(query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(), 1);
    EXPECT_EQ(events.GetStringRecurrenceFromId(*id).value_or("?"), "FREQ=WEEKLY;BYDAY=MO");
    // Blanks are put round the rule directly in the table, to show that the read trims them.
    exec("UPDATE EV01_EVENTI SET EV01_RICORRENZA = '  FREQ=DAILY  ' WHERE EV01_ID = ?", {static_cast<long long>(*id)});
    EXPECT_EQ(events.GetStringRecurrenceFromId(*id).value_or("?"), "FREQ=DAILY");
    // An unknown id is a successful read of empty text. A failure would give the fallback "?"
    // instead.
    EXPECT_EQ(events.GetStringRecurrenceFromId(9999).value_or("?"), "");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Rows, ActivityColumnFormsKeepCreationAndGuid) {
    const auto id = activities.InserisceRiga(activity("Chiamare l'ufficio"));
    ASSERT_TRUE(id) << id.Error().toStdString();
    EXPECT_EQ(at(*id, "AT01_ID_AN02"), "5");
    EXPECT_EQ(at(*id, "AT01_ID_AN03"), "12");
    EXPECT_EQ(at(*id, "AT01_ID_AN04"), "");
    // Numbers are stored without needless decimals: 50.0 reads back as 50, 12.5 stays 12.5 and 0.0
    // becomes 0.
    EXPECT_EQ(at(*id, "AT01_COMPLETAMENTO"), "50");
    EXPECT_EQ(at(*id, "AT01_LAVOROSTIM"), "12.5");
    EXPECT_EQ(at(*id, "AT01_LAVOROPREV"), "0");
    EXPECT_EQ(at(*id, "AT01_STATO"), "1");
    EXPECT_EQ(at(*id, "AT01_COLORE"), "&c010203");
    EXPECT_EQ(at(*id, "AT01_DATACREAZ"), "2025-03-01");
    EXPECT_EQ(at(*id, "AT01_DATAULTAGG").left(10), at(*id, "AT01_DATA_LASTMOD"));

    ActivityValues v = activity("Done");
    // The creation date and the guid are given new values that the modify has to ignore, while the
    // title does change.
    v[4] = "2030-01-01";
    v[18] = "other";
    ASSERT_TRUE(activities.ModificaRiga(v, QString::number(*id)));
    EXPECT_EQ(at(*id, "AT01_TITOLO"), "Done");
    EXPECT_EQ(at(*id, "AT01_DATACREAZ"), "2025-03-01");
    EXPECT_EQ(at(*id, "AT01_GUID_UNIV"), "C56A4180-65AA-42EC-A945-5FD21DEC0538");
    EXPECT_FALSE(activities.ModificaRiga(v, "4242"));
    auto one = activities.GetRstIdAttivita(QString::number(*id));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->RowCount(), 1);
    // Reading an unknown id gives an empty set, whereas modifying one just above is a failure.
    auto none = activities.GetRstIdAttivita("4242");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RowCount(), 0);
}

TEST_F(Rows, ReadsAreScopedToTheSelectedUser) {
    // The stores look up the selected user at each call, so switching it between inserts gives two
    // rows to user 5 and one to user 6.
    for (int64_t user : {5, 5, 6}) {
        App::cSelUser->IdUtente = user;
        ASSERT_TRUE(events.InserisceRiga(event(QString("of %1").arg(user))));
        ASSERT_TRUE(activities.InserisceRiga(activity(QString("of %1").arg(user))));
    }
    App::cSelUser->IdUtente = 5;
    // Condition and order made of blanks count as not given; put into the statement as they are,
    // they would leave a WHERE or ORDER BY with nothing after it.
    auto mine = events.LeggiEventi("  ", {}, "  ");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->RowCount(), 2);
    EXPECT_EQ(activities.LeggiAttivita(" ", {}, " ")->RowCount(), 2);
    // The fourth argument lifts the limit to the selected user, so user 6's row is counted as
    // well.
    EXPECT_EQ(events.LeggiEventi({}, {}, {}, true)->RowCount(), 3);
    // A condition with "or" narrows the owner's rows; it cannot reach another user's.
    auto narrowed = events.LeggiEventi("EV01_TITOLO = ? OR EV01_TITOLO = ?", {"of 6", "of 5"}, "EV01_ID DESC");
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->RowCount(), 2);
    const int64_t first = narrowed->Field("EV01_ID").IntegerValue();
    narrowed->MoveNext();
    EXPECT_GT(first, narrowed->Field("EV01_ID").IntegerValue());
    // AND binds tighter than OR. Were this condition put after the owner test without brackets, 1
    // = 1 would let in all three rows; two means that the owner test still holds.
    EXPECT_EQ(activities.LeggiAttivita("AT01_TITOLO = ? OR 1 = 1", {"x"})->RowCount(), 2);

    App::cSelUser->IdUtente = 99;
    auto empty = events.LeggiEventi();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->RowCount(), 0);
    EXPECT_EQ(activities.LeggiAttivita()->RowCount(), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Rows, DeletesSayWhetherTheyDeleted) {
    App::cSelUser->IdUtente = 5;
    const int64_t a = *events.InserisceRiga(event("a"));
    const int64_t b = *activities.InserisceRiga(activity("b"));
    // User 6 gets one row of each sort, which the deletes by id must leave for the deletes by user
    // further down.
    App::cSelUser->IdUtente = 6;
    ASSERT_TRUE(events.InserisceRiga(event("c")));
    ASSERT_TRUE(activities.InserisceRiga(activity("d")));

    // A delete meant for one row that finds none says so, with no box.
    EXPECT_EQ(events.EliminaRiga("9999").Error(), "no row was deleted");
    // An empty id is a failure and not a missing condition: row a is still there to be deleted
    // below.
    EXPECT_FALSE(events.EliminaRiga(""));
    EXPECT_FALSE(activities.EliminaRiga("9999"));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(events.EliminaRiga(QString::number(a)));
    EXPECT_TRUE(activities.EliminaRiga(QString::number(b)));
    EXPECT_EQ(ev(a, "EV01_ID"), "<no row>");

    // Deleting all of a user's events succeeds even when there are none, unlike a delete by row
    // id.
    EXPECT_TRUE(events.EliminaEventiUtente("77"));  // a user without events
    EXPECT_TRUE(events.EliminaEventiUtente("6"));
    EXPECT_TRUE(activities.EliminaAttivitaUtente("6"));
    EXPECT_EQ(query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(), 0);
    EXPECT_EQ(query("SELECT COUNT(*) FROM AT01_ATTIVITA")->IdxField(1).IntegerValue(), 0);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(events.InserisceRiga(event("x")));
    EXPECT_TRUE(events.EliminaTotEventi());
    EXPECT_EQ(query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(), 0);
    // The activities are already gone at this point, so emptying an empty table counts as success.
    EXPECT_TRUE(activities.EliminaTotAttivita());
}

TEST_F(Rows, FailedConnection) {
    breakConnection();
    const auto ins = events.InserisceRiga(event("lost"));
    EXPECT_FALSE(ins);
    EXPECT_FALSE(ins.Error().isEmpty());
    EXPECT_FALSE(activities.InserisceRiga(activity("lost")));
    EXPECT_FALSE(events.ModificaRiga(event("lost"), "1"));
    EXPECT_FALSE(events.EliminaRiga("1"));
    EXPECT_FALSE(activities.EliminaTotAttivita());
    // This read fails without a box: six calls fail here, and only the five writes are in the list
    // checked next.
    EXPECT_FALSE(events.GetRstIdEvento("1"));
    // A write that is lost always says so, a delete as an insert or update.
    const QStringList lost = boxes();
    ASSERT_EQ(lost.size(), 5);
    // The boxes come in the order of the calls. The part after the bar starts with the error
    // number and its text, which is spelled out in full for the reads below.
    EXPECT_TRUE(lost[0].startsWith("Error|Routine Error InserisceRiga module EVENTI |14 - ")) << lost[0].toStdString();
    EXPECT_TRUE(lost[1].startsWith("Error|Routine Error InserisceRiga module ATTIVITA |14 - "));
    EXPECT_TRUE(lost[2].startsWith("Error|Routine Error ModificaRiga module EVENTI |14 - "));
    EXPECT_TRUE(lost[3].startsWith("Error|Routine Error EliminaRiga module EVENTI |14 - ")) << lost[3].toStdString();
    EXPECT_TRUE(lost[4].startsWith("Error|Routine Error EliminaTotAttivita module ATTIVITA |14 - "));
    // A lost write is reported, but the program goes on. The list is then cleared so that the next
    // check sees the boxes of the reads alone.
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
    scripted.ui.shown.clear();

    EXPECT_FALSE(events.LeggiEventi());
    EXPECT_FALSE(activities.LeggiAttivita());
    EXPECT_FALSE(events.GetStringRecurrenceFromId(1));
    const QString why = "|14 - The database file does not exist: " + dir.filePath("missing.orvalendb");
    EXPECT_EQ(boxes(),
              (QStringList{"Error|Routine Error LeggiEventi module EVENTI \n\nThe program will be closed." + why,
                           "Error|Routine Error LeggiAttivita module ATTIVITA \n\nThe program will be closed." + why,
                           "Error|Routine Error GetStringRecurrenceFromId module EVENTI \n\nThe program will "
                           "be closed." +
                               why}));
    // Each of the three failed reads announces the closing of the program and asks for it once.
    EXPECT_EQ(scripted.ui.QuitCount(), 3);
}
