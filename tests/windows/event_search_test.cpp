// The events store's read for the event search: which events a text finds
// through the event's own texts, its owner's names and its linked
// customer's or supplier's names, under whose rights, in which order and
// with which columns.
#include "../stores/StoreFixture.h"
#include "stores/EVENTI.h"

#include <QStringList>

namespace {

// The tests share one small set of rows: two users, customer 5, supplier 7 and four events.
// Expected lists and counts are written against exactly these, so one more row in SetUp changes
// results such as the calendar's count of 4.
class EventSearch : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        anna = user("arossi", "Anna", "Rossi", "Studio Rossi");
        bob = user("bbianchi", "Bob", "Bianchi", "Bianchi Bros");
        exec(
            "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_NOME, AN03_COGNOME, AN03_RAGSOC) "
            "VALUES (5, ?, 'Carla', 'Verdi', 'Verdi Srl')",
            {static_cast<long long>(anna)});
        exec(
            "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_ID_AN02, AN04_NOME, AN04_COGNOME, AN04_RAGSOC) "
            "VALUES (7, ?, 'Dario', 'Neri', 'Neri SpA')",
            {static_cast<long long>(bob)});
        event(anna, "Dentist", "Main Street 4", "", "2019-05-17 09:30:00", "09:30", "2019-05-17 10:00:00", "10:00", "5",
              "");
        event(bob, "LUNCH with O'Hara", "", "bring the offer", "2019-05-17 12:00:00", "12:00", "2019-05-17 13:00:00",
              "13:00", "", "7");
        // Inserted third, but it starts before the other two events whose owner exists, so only a
        // sort brings it first. It has no times, customer or supplier and must be found all the
        // same.
        event(bob, "holiday", "", "", "2019-05-16 00:00:00", "", "2019-05-18 00:00:00", "", "", "");
        // An owner row that no longer exists.
        event(999, "Dentist, orphan", "", "", "2019-05-01 08:00:00", "08:00", "2019-05-01 09:00:00", "09:00", "", "");
        store.DB = &db;
    }

    // Inserts a user and reads the generated id back through the username, so a test must not use
    // the same username twice.
    int64_t user(const char* username, const char* name, const char* surname, const char* company) {
        exec(
            "INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_NOME, AN02_COGNOME, AN02_RAGSOC, AN02_PASSWORD) "
            "VALUES (?, ?, ?, ?, 'not-a-hash')",
            {username, name, surname, company});
        return query("SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_USERNAME = ?", {username})
            ->Field("AN02_ID")
            .IntegerValue();
    }
    // The dates and the time texts are stored separately and may disagree, which the ordering test
    // uses. Customer and supplier are ids given as text; an empty text means no link.
    void event(int64_t owner, const char* title, const char* place, const char* notes, const char* start,
               const char* startTime, const char* end, const char* endTime, const char* customer,
               const char* supplier) {
        exec(
            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_LUOGO, EV01_DESCRIZIONE, EV01_DATAINI, "
            "EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_ID_AN03, EV01_ID_AN04, EV01_COLORE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '&c4986E7')",
            {static_cast<long long>(owner), title, place, notes, start, startTime, end, endTime, customer, supplier});
    }
    // Gives the titles in the order of the read. A failed read is recorded as a test failure
    // before the empty list goes back, so it can't pass for a search that rightly found nothing.
    QStringList titles(const QString& text, std::optional<int64_t> owner) {
        const Result<orv::RecordSetPtr> rs = store.CercaEventi(text, owner);
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        QStringList out;
        if (!rs) return out;
        for (; !(*rs)->AtEOF(); (*rs)->MoveNext()) out << (*rs)->Field("EV01_TITOLO").StringValue();
        return out;
    }

    EVENTI store;
    int64_t anna = 0, bob = 0;
};

TEST_F(EventSearch, FindsThroughTheThirteenColumnsInDateOrder) {
    // The orphan is missing because user 999 does not exist. The rest run by start: 16 May, then
    // 17 May at 09:30 and at 12:00.
    const QStringList all = {"holiday", "Dentist", "LUNCH with O'Hara"};
    // The text may match anywhere inside a column and is not trimmed: "Street 4 " finds nothing
    // because the place ends right after the 4.
    struct Case {
        const char* text;
        QStringList found;
    } cases[] = {
        {"", all},
        {"%", all},
        {"dentist", {"Dentist"}},                        // title, letters of any case
        {"lunch", {"LUNCH with O'Hara"}},                // and the other way
        {"main street", {"Dentist"}},                    // place
        {"OFFER", {"LUNCH with O'Hara"}},                // description
        {"Anna", {"Dentist"}},                           // the owner's first name
        {"Rossi", {"Dentist"}},                          // surname
        {"Studio", {"Dentist"}},                         // company
        {"bbianchi", {"holiday", "LUNCH with O'Hara"}},  // user name
        {"Carla", {"Dentist"}},                          // the customer's first name
        {"Verdi", {"Dentist"}},                          // surname and company
        {"Neri SpA", {"LUNCH with O'Hara"}},             // the supplier's company
        {"Dario", {"LUNCH with O'Hara"}},
        {"O'Hara", {"LUNCH with O'Hara"}},  // a quote is only a letter
        {"D_ntist", {"Dentist"}},           // "_" is any one letter
        {" Street", {"Dentist"}},           // blanks take part
        {"Street 4 ", {}},
        {"orphan", {}},  // its owner is gone
        {"nothing like it", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(titles(c.text, std::nullopt), c.found) << "'" << c.text << "'";
}

// The owner's id limits the result whatever the text matches. Bob gets nothing for "Dentist"
// because the two titles holding it belong to Anna and to user 999.
TEST_F(EventSearch, SomeoneButASuperUserFindsOnlyHisOwn) {
    EXPECT_EQ(titles("", anna), QStringList{"Dentist"});
    EXPECT_EQ(titles("bbianchi", anna), QStringList{}) << "another user's name finds none of his events";
    EXPECT_EQ(titles("arossi", anna), QStringList{"Dentist"});
    EXPECT_EQ(titles("Dentist", bob), QStringList{});
}

TEST_F(EventSearch, OrdersByStartThenEndTextsAndReadsOnlyItsColumns) {
    // All four share one start date, so the start text decides first: b has 09:30 and comes last
    // although it ends earliest. Among the 09:00 events a ends at 11:00; c and d have equal end
    // dates and are split by the end texts 12:00 and 12:30.
    event(anna, "b", "", "", "2019-06-01 09:00:00", "09:30", "2019-06-01 10:00:00", "10:00", "", "");
    event(anna, "a", "", "", "2019-06-01 09:00:00", "09:00", "2019-06-01 11:00:00", "11:00", "", "");
    event(anna, "d", "", "", "2019-06-01 09:00:00", "09:00", "2019-06-01 12:00:00", "12:30", "", "");
    event(anna, "c", "", "", "2019-06-01 09:00:00", "09:00", "2019-06-01 12:00:00", "12:00", "", "");
    EXPECT_EQ(titles("", anna), (QStringList{"Dentist", "a", "c", "d", "b"}));
    const Result<orv::RecordSetPtr> rs = store.CercaEventi("", std::nullopt);
    ASSERT_TRUE(rs);
    EXPECT_EQ((*rs)->ColumnNames(), EVENTI::SearchColumns()) << "no password hash or picture comes along";
    // The comparison above would still hold if a column were added to both the query and the list,
    // so the number is pinned too.
    EXPECT_EQ(EVENTI::SearchColumns().size(), 15);
}

TEST_F(EventSearch, TheCalendarReadTakesItsColumnsAndTheOwnersRows) {
    Result<orv::RecordSetPtr> rs = store.LeggiEventiCalendario(std::nullopt);
    ASSERT_TRUE(rs);
    // Unlike the search, this read keeps an event whose owner row is missing.
    EXPECT_EQ((*rs)->RowCount(), 4) << "every row, the orphan's too";
    EXPECT_EQ((*rs)->ColumnNames(), EVENTI::CalendarColumns());
    rs = store.LeggiEventiCalendario(bob);
    ASSERT_TRUE(rs);
    EXPECT_EQ((*rs)->RowCount(), 2);
}

// The store must hand the error text back to its caller and show no message box itself.
TEST_F(EventSearch, AFailedConnectionIsAFailureWithoutABox) {
    breakConnection();
    const Result<orv::RecordSetPtr> rs = store.CercaEventi("x", std::nullopt);
    EXPECT_FALSE(rs);
    EXPECT_FALSE(rs.Error().isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

}  // namespace
