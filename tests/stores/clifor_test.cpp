// The customers and suppliers store: who sees which rows, purges, deletes.
#include "StoreFixture.h"
#include "stores/CLIFORx.h"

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

    EXPECT_FALSE(store.LeggiCliFor("NO_SUCH = 1"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], "Error|Routine Error LeggiClifor module CLIFOR |1 - no such column: NO_SUCH");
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
