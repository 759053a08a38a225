// The customers and suppliers store: who sees which rows, purges, deletes.
#include "StoreFixture.h"
#include "stores/CLIFORx.h"
#include "stores/LookupSearch.h"

class CliFor : public StoreTest {
protected:
    CliFor() { store.DB = &db; }
    // Users 2 and 3 shared, 4 private; one customer each, and one of a user who is gone.
    void people() {
        exec(
            "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG) VALUES (2, 'a', '0'), (3, 'b', '0'), "
            "(4, 'p', '1')");
        exec(
            "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (10, 2, 'Verdi', "
            "'Ada'), (11, 3, 'Bianchi', 'Bo'), (12, 4, 'Neri', 'Pia'), (13, 99, 'Orfano', 'Oz')");
    }
    QList<int64_t> visible(int64_t user, int64_t kind, const orv::Condition& where = {}, const orv::SqlParams& v = {}) {
        App::cCurrUser->IdUtente = user;
        App::cCurrUser->TipoAnagrafica = kind;
        QList<int64_t> ids;
        auto rs = store.LeggiCliFor(where, v, "AN03_ID");
        EXPECT_TRUE(rs);
        for (; rs && !rs->AtEOF(); rs->MoveNext()) ids << rs->Field("AN03_ID").IntegerValue();
        return ids;
    }
    CLIFORx store;
};

TEST_F(CliFor, VisibilityByRegisterKind) {
    people();
    App::cSelUser->IdUtente = 4;  // the shown calendar plays no part
    EXPECT_EQ(visible(2, 0), (QList<int64_t>{10, 11}));
    EXPECT_EQ(visible(3, 0), (QList<int64_t>{10, 11}));
    EXPECT_EQ(visible(4, 1), (QList<int64_t>{12}));
    EXPECT_EQ(visible(99, 1), (QList<int64_t>{13}));
    EXPECT_EQ(visible(5, 1), QList<int64_t>{});  // a private user with no rows: an empty set
    EXPECT_EQ(visible(2, 0, "   "), (QList<int64_t>{10, 11}));
    EXPECT_EQ(visible(2, 0, "AN03_COGNOME = ? OR 1 = 1", {"x"}), (QList<int64_t>{10, 11}));
    EXPECT_EQ(visible(4, 1, "AN03_COGNOME = ?", {"Neri' OR '1'='1"}), QList<int64_t>{});
    EXPECT_TRUE(boxes().isEmpty());

    // A failed select: the stop box with the database's reason; the program goes on.
    EXPECT_FALSE(store.LeggiCliFor("NO_SUCH = 1"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], "Error|Routine Error LeggiClifor module CLIFOR \n\n1 - no such column: NO_SUCH|");
    EXPECT_EQ(scripted.ui.Messages()[0].icon, orv::MessageIcon::Stop);
    // A failed connection: the error dialog naming the connection and the routine.
    breakConnection();
    EXPECT_FALSE(store.LeggiCliFor());
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[1].startsWith("Error|Connection Error - LeggiCliFor()|14 - ")) << boxes()[1].toStdString();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

TEST_F(CliFor, PurgesOfEmptyRows) {
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC) VALUES (1, NULL, '', 'Ditta'), "
        "(2, ' ', NULL, NULL), (3, NULL, ' ', NULL), (4, 'Rossi', '', NULL)");
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_RAGSOC, AN04_COGNOME, AN04_NOME) VALUES (1, 'Acme', NULL, NULL), "
        "(2, '', 'Rossi', 'Rita'), (3, NULL, NULL, NULL), (4, ' ', NULL, NULL)");
    EXPECT_TRUE(store.CancellaRigheVuoteCLI());
    EXPECT_EQ(query("SELECT group_concat(AN03_ID) FROM AN03_CLIENTI")->IdxField(1).StringValue(), "2,3,4");
    store.TABELLA = "AN04_FORNITORI";
    store.PREFIX = "AN04";
    EXPECT_TRUE(store.CancellaRigheVuoteFOR());
    EXPECT_EQ(query("SELECT group_concat(AN04_ID) FROM AN04_FORNITORI")->IdxField(1).StringValue(), "1,4");
    EXPECT_TRUE(boxes().isEmpty());

    // A table that is not one of the two registers is never put into a statement.
    store.TABELLA = "AN02_UTENTI";
    store.PREFIX = "AN02";
    EXPECT_FALSE(store.CancellaRigheVuoteFOR());
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN02_UTENTI")->IdxField(1).IntegerValue(), 1);
}

TEST_F(CliFor, DeleteNeedsACondition) {
    people();
    for (const orv::Condition& blank : {orv::Condition(""), orv::Condition("   "), orv::Condition("\t\n")})
        EXPECT_FALSE(store.CancellaCliFor(blank, {}));
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN03_CLIENTI")->IdxField(1).IntegerValue(), 4);
    EXPECT_TRUE(store.CancellaCliFor("AN03_ID_AN02 = ?", {"4' OR '1'='1"}));
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN03_CLIENTI")->IdxField(1).IntegerValue(), 4);
    EXPECT_TRUE(store.CancellaCliFor("AN03_ID_AN02 = ?", {4LL}));
    EXPECT_EQ(query("SELECT group_concat(AN03_ID) FROM AN03_CLIENTI")->IdxField(1).StringValue(), "10,11,13");
    EXPECT_TRUE(boxes().isEmpty());

    breakConnection();
    EXPECT_FALSE(store.CancellaCliFor("AN03_ID = ?", {10LL}));
    EXPECT_EQ(boxes(),
              QStringList{"Error|Routine Error CancellaCliFor module CLIFOR \n\nThe program will be closed.|14 - "
                          "The database file does not exist: " +
                          dir.filePath("missing.orvalendb")})
        << "the fatal form says why";
    EXPECT_EQ(scripted.ui.QuitCount(), 1);
}

// A condition can never carry a second statement, nor widen itself past the
// parentheses it is put in.
TEST_F(CliFor, ConditionsCannotStackStatementsOrWiden) {
    people();
    store.TABELLA = "AN04_FORNITORI";
    store.PREFIX = "AN04";
    exec("INSERT INTO AN04_FORNITORI (AN04_ID, AN04_RAGSOC) VALUES (1, 'Acme')");
    scripted.ui.AcknowledgeNotices(true);
    EXPECT_FALSE(store.CancellaCliFor("1=0); DROP TABLE AN04_FORNITORI; SELECT (1", {}));
    EXPECT_FALSE(store.CancellaCliFor("AN04_ID = 2) OR (1 = 1", {}));
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN04_FORNITORI")->IdxField(1).IntegerValue(), 1)
        << "the table and its row stay";
    store.TABELLA = "AN03_CLIENTI";
    store.PREFIX = "AN03";
    EXPECT_FALSE(store.LeggiCliFor({}, {}, "AN03_ID; DROP TABLE AN03_CLIENTI"));
    EXPECT_FALSE(store.LeggiCliFor({}, {}, "NO_SUCH_COLUMN"));
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN03_CLIENTI")->IdxField(1).IntegerValue(), 4);
}

// The one visibility rule on a plain select of each register, for the user it
// is given: a private register his own rows, a shared one the rows of every
// shared-register user and none of a private one; a super user also the rows
// whose owner is gone.
TEST_F(CliFor, VisibleToByRows) {
    exec(
        "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG) VALUES (2, 'a', '0'), (3, 'b', '0'), "
        "(4, 'p', '1'), (5, 'q', '2')");
    for (const char* table : {"AN03_CLIENTI", "AN04_FORNITORI"}) {
        const QString p = QString::fromLatin1(table).left(4);
        exec(QStringLiteral("INSERT INTO %1 (%2_ID, %2_ID_AN02) VALUES (10, 2), (11, 3), (12, 4), (13, 5), (14, 99)")
                 .arg(table, p));
        const auto register_ = CLIFORx::OfKind(p == "AN03" ? kLookupClienti : kLookupFornitori, &db);
        ASSERT_TRUE(register_);
        EXPECT_EQ(register_->TABELLA, table);
        struct Case {
            int64_t user, kind;
            bool superUser;
            QList<int64_t> sees;
        };
        const Case cases[] = {
            {4, 1, false, {12}},        {99, 1, false, {14}},  // the id alone decides a private register
            {2, 0, false, {10, 11}},    {3, 0, false, {10, 11}},
            {5, 2, false, {13}},  // a kind other than 0 or 1 is read as private
            {6, 1, false, {}},          {4, 1, true, {12, 14}},
            {2, 0, true, {10, 11, 14}},
        };
        for (const Case& c : cases) {
            CurrentUser user;
            user.IdUtente = c.user;
            user.TipoAnagrafica = c.kind;
            auto rs = orv::Select(&db, p + "_ID", table, register_->VisibleTo(user, c.superUser), p + "_ID", {table});
            ASSERT_TRUE(rs) << rs.Error().toStdString();
            QList<int64_t> ids;
            for (; !(*rs)->AtEOF(); (*rs)->MoveNext()) ids << (*rs)->IdxField(1).IntegerValue();
            EXPECT_EQ(ids, c.sees) << table << " user " << c.user << " kind " << c.kind << " super " << c.superUser;
        }
    }
    CLIFORx other;
    other.TABELLA = "AN02_UTENTI";
    EXPECT_FALSE(other.VisibleTo(CurrentUser{}, false).Where()) << "no rule for a table that is no register";
    EXPECT_FALSE(CLIFORx::OfKind(2, &db));
}

// LeggiCliFor applies the rule to the logged-in user, a super user seeing a
// deleted owner's rows too; a shared register's rows carry their owner.
TEST_F(CliFor, ReadForTheLoggedInUser) {
    people();
    App::cCurrUser->LoginOK = true;
    App::cCurrUser->IsAdmin = true;
    EXPECT_EQ(visible(2, 0), (QList<int64_t>{10, 11, 13}));
    EXPECT_EQ(visible(4, 1), (QList<int64_t>{12, 13}));
    App::cCurrUser->IsAdmin = false;
    App::cCurrUser->IdUtente = 3;
    App::cCurrUser->TipoAnagrafica = 0;
    auto rs = store.LeggiCliFor(orv::Condition::Compare("AN03_ID", "=", 10));
    ASSERT_TRUE(rs);
    EXPECT_EQ((*rs)->Field("AN02_USERNAME").StringValue(), "a");
}

TEST(LookupRecordTest, FieldsAreNumberedOneToTen) {
    LookupRecord r{7, "Rossi", "Anna", "Acme|Srl", "IT1", "RSSNNA", "051", "333", "a@x.example", "x.example"};
    const QStringList want = {"7",      "Rossi", "Anna", "Acme|Srl",    "IT1",
                              "RSSNNA", "051",   "333",  "a@x.example", "x.example"};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(r.Field(n), want[n - 1]) << n;
    EXPECT_EQ(r.Field(0), "");
    EXPECT_EQ(r.Field(11), "");
    EXPECT_EQ(r.CognomeNome(), "Rossi Anna");
    EXPECT_EQ(
        CliForValues(LinkedContact{kLookupFornitori, r}),
        (QStringList{"7", "Rossi Anna", "Acme|Srl", "IT1", "RSSNNA", "051", "333", "a@x.example", "x.example", "FOR"}));
    EXPECT_EQ(CliForValues(LinkedContact{kLookupClienti, std::nullopt}), QStringList());
    EXPECT_FALSE(CliForValues(std::nullopt));
}

TEST_F(CliFor, LookupPatternEscapesTheWildcardsAndTheTextIsNeverInTheStatement) {
    EXPECT_EQ(LookupPattern(""), "%%");
    EXPECT_EQ(LookupPattern("100%_a\\b"), "%100\\%\\_a\\\\b%");
    const QString hostile = "x' OR 1=1 --";
    CurrentUser user;
    user.IdUtente = 4;
    user.TipoAnagrafica = 1;
    const auto suppliers = CLIFORx::OfKind(kLookupFornitori, &db);
    auto st = LookupSelect(suppliers->TABELLA, suppliers->PREFIX, suppliers->VisibleTo(user, false), hostile);
    ASSERT_TRUE(st);
    EXPECT_FALSE(st->sql.contains(hostile));
    EXPECT_TRUE(st->sql.startsWith("SELECT AN04_ID AS ID, AN04_COGNOME AS COGNOME"));
    EXPECT_EQ(st->params.size(), 10u);  // the owner, then the pattern for each searched column
    CLIFORx other;
    other.TABELLA = "AN02_UTENTI";
    EXPECT_FALSE(LookupSelect(other.TABELLA, "AN02", other.VisibleTo(user, false), ""));
    EXPECT_EQ(LookupPrefix(0), "AN03");
    EXPECT_EQ(LookupPrefix(1), "AN04");
    EXPECT_EQ(LookupPrefix(-1), "");
}

// The one reader of a row's linked customer or supplier, for events and
// activities alike.
TEST_F(CliFor, LinkedContactOfARow) {
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_EMAIL) VALUES "
        "(12, '', 'Ada', 'Ada srl', NULL)");
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_COGNOME, AN04_RAGSOC, AN04_URL) VALUES (7, 'Neri', 'N spa', "
        "'n.it')");
    const LookupRecord ada{12, "", "Ada", "Ada srl", "", "", "", "", "", ""};
    const LookupRecord neri{7, "Neri", "", "N spa", "", "", "", "", "", "n.it"};
    struct Case {
        const char* customer;
        const char* supplier;
        std::optional<LinkedContact> want;
    };
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt},
        {"", "0", std::nullopt},
        {"x", nullptr, std::nullopt},  // a link that is no number is none
        {"12", nullptr, LinkedContact{kLookupClienti, ada}},
        {" 12 ", "7", LinkedContact{kLookupClienti, ada}},  // the customer wins
        {"0", "7", LinkedContact{kLookupFornitori, neri}},
        {"", "7abc", LinkedContact{kLookupFornitori, neri}},
        {"99", nullptr, LinkedContact{kLookupClienti, std::nullopt}},  // the linked row is gone
        {nullptr, "98", LinkedContact{kLookupFornitori, std::nullopt}},
    };
    auto text = [](const char* t) { return t ? orv::SqlValue(QString::fromUtf8(t)) : orv::SqlValue(); };
    for (const ContactLinkSource& source : {kEventContact, kActivityContact}) {
        int64_t id = 0;
        for (const Case& c : cases) {
            ++id;
            exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                     .arg(source.table, source.key, source.customer, source.supplier),
                 {static_cast<long long>(id), text(c.customer), text(c.supplier)});
            const auto got = CLIFORx::ReadLinkedContact(&db, source, QString::number(id));
            ASSERT_TRUE(got) << source.table << " " << id;
            EXPECT_EQ(*got, c.want) << source.table << " " << id;
        }
        EXPECT_EQ(*CLIFORx::ReadLinkedContact(&db, source, "12345"), std::nullopt) << "no such row";
    }
    EXPECT_TRUE(boxes().isEmpty());

    // A contact that cannot be read counts as gone, without a message.
    exec("ALTER TABLE AN04_FORNITORI RENAME TO AN04_GONE");
    EXPECT_EQ(*CLIFORx::ReadLinkedContact(&db, kEventContact, "6"), (LinkedContact{kLookupFornitori, std::nullopt}));
    EXPECT_TRUE(boxes().isEmpty());
    // A row that cannot be read is a failure after its message.
    exec("ALTER TABLE AT01_ATTIVITA RENAME TO AT01_GONE");
    EXPECT_FALSE(CLIFORx::ReadLinkedContact(&db, kActivityContact, "4"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|SQL Select Error - GetValoriAttivita()|1 - no such table"))
        << boxes()[0].toStdString();
    breakConnection();
    EXPECT_FALSE(CLIFORx::ReadLinkedContact(&db, kEventContact, "4"));
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[1].startsWith("Error|Connection Error - GetValoriEvento()|")) << boxes()[1].toStdString();
    EXPECT_FALSE(CLIFORx::ReadLinkedContact(nullptr, kEventContact, "4"));
    EXPECT_EQ(boxes().size(), 2) << "no connection, no message";
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}
