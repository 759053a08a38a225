// The printed lists' reads: the events of a range, a user's heading and a
// register's records with the heading and title bound into every row.
#include "StoreFixture.h"
#include "stores/CLIFORx.h"
#include "stores/EVENTI.h"
#include "stores/UTENTI.h"

namespace {

// Three users stand in the table: ann (2) and cy (4) of kind '0', bob (3) of kind '1'. Each test
// starts with ann logged in as administrator. The event list takes its user from the App globals,
// which logIn() and select() set, while the register list gets its user as an argument.
class PrintListsTest : public StoreTest {
protected:
    // Replaces the base set-up, so that has to be called here, before the first insert.
    void SetUp() override {
        StoreTest::SetUp();
        // A doubled quote is one quote in SQL, so the name is stored as O'Brien & Sons. The blanks
        // round A-1 are there for the heading to trim.
        exec(
            "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG, AN02_CODICE, AN02_RAGSOC, "
            "AN02_INDIRIZZO, AN02_PASSWORD) VALUES "
            "(2, 'ann', '0', ' A-1 ', 'O''Brien & Sons', 'Via dell''Orto 3', 'secret-hash'), "
            "(3, 'bob', '1', 'B', 'Bob', '', ''), (4, 'cy', '0', 'C', 'Cy', '', '')");
        logIn(2, true);
    }
    void logIn(int64_t id, bool admin, int64_t kind = 0) {
        App::cCurrUser->IdUtente = id;
        App::cCurrUser->IsAdmin = admin;
        App::cCurrUser->LoginOK = true;
        App::cCurrUser->TipoAnagrafica = kind;
    }
    void select(int64_t id, int64_t kind) {
        App::cSelUser->IdUtente = id;
        App::cSelUser->TipoAnagrafica = kind;
    }
    // Dates go in as year-first text of fixed width, so their alphabetical order is also their
    // order in time.
    void event(int64_t owner, const char* title, const char* from, const char* oraIni, const char* to) {
        exec(
            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN) "
            "VALUES (?, ?, ?, ?, ?)",
            {static_cast<long long>(owner), title, from, oraIni, to});
    }
    // Keeps the rows in the order the store returned them, so a test can check the sorting. A
    // failed read is recorded as a test failure and gives an empty list, so an expected empty list
    // still means a read that worked.
    QStringList titles(const QString& from, const QString& to) {
        EVENTI store;
        store.DB = &db;
        const Result<orv::RecordSetPtr> rs = store.LeggiListaEventi(from, to);
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        QStringList out;
        if (!rs) return out;
        for ((*rs)->MoveFirst(); !(*rs)->AtEOF(); (*rs)->MoveNext()) out << (*rs)->Field("EV01_TITOLO").StringValue();
        return out;
    }
    // The kind must be one that OfKind knows, because its optional is used without a check. On a
    // failed read the test is marked as failed and the result is null.
    orv::RecordSetPtr list(int64_t kind, const CurrentUser& user, const PrintHeading& heading = {}) {
        std::optional<CLIFORx> store = CLIFORx::OfKind(kind, &db);
        const Result<orv::RecordSetPtr> rs = store->LeggiListaStampa(user, heading, "Customer's list");
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        return rs ? *rs : nullptr;
    }
    // Sorts the values, so comparisons do not depend on row order, and goes back to the first row
    // so that the set can be read again.
    static QStringList column(orv::RecordSet& rs, const char* name) {
        QStringList out;
        for (rs.MoveFirst(); !rs.AtEOF(); rs.MoveNext()) out << rs.Field(name).StringValue();
        rs.MoveFirst();
        out.sort();
        return out;
    }
};

TEST_F(PrintListsTest, EventListHoldsOnlyEventsWhollyInsideTheRangeInOrder) {
    select(2, 0);
    // Inserted out of time order, so the expected order can only come from the read itself.
    event(2, "inside late", "2027-03-10 15:00:00", "15:00", "2027-03-10 16:00:00");
    event(2, "inside early", "2027-03-08 09:00:00", "09:00", "2027-03-08 10:00:00");
    // Starts and ends exactly on the limits used below, so both limits count as inside. It comes
    // first in the list because 00:00 precedes 09:00 on the same day.
    event(2, "on both limits", "2027-03-08 00:00:00", "00:00", "2027-03-14 23:59:00");
    // This event and the next overlap the range but cross one limit each; overlapping is not
    // enough to be listed.
    event(2, "starts before", "2027-03-07 23:00:00", "23:00", "2027-03-08 01:00:00");
    event(2, "ends after", "2027-03-14 23:00:00", "23:00", "2027-03-15 00:30:00");
    event(3, "another user's", "2027-03-09 09:00:00", "09:00", "2027-03-09 10:00:00");
    EXPECT_EQ(titles("2027-03-08 00:00:00", "2027-03-14 23:59:00"),
              (QStringList{"on both limits", "inside early", "inside late"}));
    // titles() also expects the read to succeed, so a reversed range is an empty list and not an
    // error.
    EXPECT_TRUE(titles("2027-03-14 00:00:00", "2027-03-08 00:00:00").isEmpty()) << "a start after the end";

    EVENTI store;
    store.DB = &db;
    const orv::RecordSetPtr rs = *store.LeggiListaEventi("2027-03-08 00:00:00", "2027-03-14 23:59:00");
    ASSERT_EQ(rs->RowCount(), 3);
    // The set stands on its first row after the read, here the event on both limits. The _SH
    // columns hold just the date part of its start and end.
    EXPECT_EQ(rs->Field("EV01_DATAINI_SH").StringValue(), "2027-03-08");
    EXPECT_EQ(rs->Field("EV01_DATAFIN_SH").StringValue(), "2027-03-14");
    EXPECT_EQ(rs->Field("AN02_RAGSOC").StringValue(), "O'Brien & Sons");
    // The owner's name shows that user columns come along with each event, so the password column
    // has to be kept out by name.
    EXPECT_FALSE(rs->ColumnNames().contains("AN02_PASSWORD")) << "no password hash travels with the events";
}

TEST_F(PrintListsTest, EventListFollowsTheRights) {
    // Both events have the same times; only the owner can decide which one is listed.
    event(2, "ann's", "2027-03-09 09:00:00", "09:00", "2027-03-09 10:00:00");
    event(3, "bob's", "2027-03-09 09:00:00", "09:00", "2027-03-09 10:00:00");
    const char *from = "2027-03-01 00:00:00", *to = "2027-03-31 00:00:00";
    select(3, 1);
    EXPECT_EQ(titles(from, to), QStringList{"bob's"}) << "a super user prints the selected user's events";
    // The selection still points at bob. Without administrator rights it is ignored and the
    // logged-in user counts.
    logIn(2, false);
    EXPECT_EQ(titles(from, to), QStringList{"ann's"}) << "any other user only his own";
}

TEST_F(PrintListsTest, EventListFailureSaysWhetherTheConnectionFailed) {
    EVENTI store;
    store.DB = &db;
    // The connection still works here and only the statement fails, so the connection flag must
    // stay false. Breaking the connection afterwards gives the other case.
    exec("DROP TABLE EV01_EVENTI");
    const Result<orv::RecordSetPtr> bad = store.LeggiListaEventi("a", "b");
    ASSERT_FALSE(bad);
    EXPECT_FALSE(bad.Why().connection);
    breakConnection();
    const Result<orv::RecordSetPtr> none = store.LeggiListaEventi("a", "b");
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.Why().connection);
    EXPECT_TRUE(boxes().isEmpty()) << "the caller says it";
}

TEST_F(PrintListsTest, HeadingIsTrimmedAndEmptyForNoSuchUser) {
    UTENTI users;
    users.DB = &db;
    const Result<PrintHeading> h = users.GetIntestazione(2);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->codice, "A-1");
    EXPECT_EQ(h->ragSoc, "O'Brien & Sons");
    EXPECT_EQ(h->indirizzo, "Via dell'Orto 3");
    EXPECT_TRUE(h->cap.isEmpty());
    // An unknown id is a successful read with empty fields. Only the broken connection below is an
    // error, and unlike the event list this read shows its own box.
    const Result<PrintHeading> none = users.GetIntestazione(99);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->codice.isEmpty() && none->ragSoc.isEmpty());
    breakConnection();
    EXPECT_FALSE(users.GetIntestazione(2));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|Connection Error - GetRstCliForUte()|"));
}

TEST_F(PrintListsTest, RegisterListHasTheTwentyFourColumnsAndTheHeadingAsValues) {
    // The blob literal is the byte 0x89 followed by the letters PNG, the same four bytes that are
    // compared below.
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_CODICE, AN03_NOTE, AN03_PICTURE) "
        "VALUES (2, 'Rossi', 'R1', 'note', x'89504E47')");
    PrintHeading heading;
    heading.codice = "A'1";
    heading.ragSoc = "O'Brien & Sons";
    // Pasted into a statement, this text would end the string and drop the table. It must come
    // back unchanged from the row, with the table still holding its one record.
    heading.provincia = "'); DROP TABLE AN03_CLIENTI; --";
    CurrentUser ann;
    ann.IdUtente = 2;
    const orv::RecordSetPtr rs = list(kLookupClienti, ann, heading);
    ASSERT_TRUE(rs);
    // Both names and order are fixed: 17 columns of the register, six of the user's heading and
    // the title, 24 in all.
    EXPECT_EQ(rs->ColumnNames(),
              (QStringList{"ID",       "COGNOME",  "NOME",      "CODICEFISCALE", "RAGSOC",  "PIVA",
                           "EMAIL",    "URL",      "TELEFONO",  "CELLULARE",     "CODICE",  "INDIRIZZO",
                           "CAP",      "LOCALITA", "PROVINCIA", "NOTE",          "PICTURE", "CODUT",
                           "RAGSOCUT", "INDUT",    "CAPUT",     "LOCUT",         "PROUT",   "TITOLO"}));
    ASSERT_EQ(rs->RowCount(), 1);
    EXPECT_EQ(rs->Field("COGNOME").StringValue(), "Rossi");
    EXPECT_EQ(rs->Field("PICTURE").BlobValue(), QByteArray("\x89PNG"));
    EXPECT_EQ(rs->Field("CODUT").StringValue(), "A'1");
    EXPECT_EQ(rs->Field("RAGSOCUT").StringValue(), "O'Brien & Sons");
    EXPECT_EQ(rs->Field("PROUT").StringValue(), heading.provincia);
    EXPECT_EQ(rs->Field("TITOLO").StringValue(), "Customer's list");
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN03_CLIENTI")->IdxField(1).IntegerValue(), 1);
}

TEST_F(PrintListsTest, RegisterListShowsWhatTheUserMaySee) {
    // Owner 77 has no row among the users, so nothing says that the record is shared, and the
    // shared list leaves it out.
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID_AN02, AN04_RAGSOC) VALUES "
        "(2, 'ann shared'), (4, 'cy shared'), (3, 'bob private'), (77, 'owner gone')");
    CurrentUser shared;
    shared.IdUtente = 2;
    shared.TipoAnagrafica = kAnagCondivisa;
    // A user of the shared kind sees the records of every owner of that kind, so ann also gets
    // cy's. Bob's stay hidden from her.
    EXPECT_EQ(column(*list(kLookupFornitori, shared), "RAGSOC"), (QStringList{"ann shared", "cy shared"}));
    CurrentUser priv;
    priv.IdUtente = 3;
    priv.TipoAnagrafica = kAnagPrivata;
    // The private kind works in the other direction too: bob sees his own record and none of the
    // shared ones.
    EXPECT_EQ(column(*list(kLookupFornitori, priv), "RAGSOC"), QStringList{"bob private"});
    EXPECT_EQ(list(kLookupClienti, priv)->RowCount(), 0) << "an empty register is no failure";
    breakConnection();
    std::optional<CLIFORx> store = CLIFORx::OfKind(kLookupFornitori, &db);
    EXPECT_FALSE(store->LeggiListaStampa(priv, {}, "t"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|Connection Error - GetRstCliFor()|"));
}

}  // namespace
