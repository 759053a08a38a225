// The users store on a real database file: column forms, purge, passwords,
// rules and the mail account.
#include <QCoreApplication>
#include <QProcess>

#include "StoreFixture.h"
#include "foundation/PasswordHash.h"
#include "platform/CredentialStore.h"
#include "stores/UTENTI.h"

namespace {

// Values for a fresh insert. Indices are 1-based and follow the store's column order: text is
// empty, the two flags are off, the kind is 0 and the colour is set. Index 0 and those from 26 on,
// the mail account's, keep their default value.
UserValues newUser() {
    UserValues v;
    for (int i = 1; i <= 20; ++i) v[size_t(i)] = QString();
    v[21] = false;
    v[22] = QString();
    v[23] = false;
    v[24] = 0;
    // The two flags are real booleans, not text; the store picks the word that lands in the
    // column.
    v[25] = StoreValue::Colour(orv::RGB(36, 127, 244));
    return v;
}

// Starts from newUser() and adds the mail indices, giving a complete set for AggiornaRiga. The
// tests below rely on 2 as the business name, 19 and 20 as login name and password, 29 and 30 as
// server and port, 32 and 33 as mail user and password, and 34 as the security kind. Index 33 is
// empty, so saving these values unchanged leaves no mail password to store.
UserValues savedUser(const QString& username) {
    UserValues v = newUser();
    v[2] = "Rossi & Figli";
    v[19] = username;
    v[21] = true;
    v[23] = false;
    v[26] = "Ufficio";
    v[28] = 1;
    v[29] = "smtp.example.org";
    v[30] = "0";
    v[31] = 1;
    v[32] = "mailer";
    v[33] = QString();
    v[34] = 3;
    return v;
}

// Gate for steps that need a working credential store. Tests built entirely on it skip themselves;
// the deletion test only drops the steps concerned.
bool haveCredentialStore() { return qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"); }

// The value of a result that must have one.
template <typename T>
T val(const Result<T>& r) {
    // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets T(), so EXPECT_FALSE(val(...)) would pass by itself; the failure recorded here
    // is what still turns the test red.
    EXPECT_TRUE(r.ok()) << r.Error().toStdString();
    return r.ok() ? *r : T();
}

}  // namespace

// Fixture for the users store: each test gets its own store, working on the connection and
// database file that StoreTest provides.
class Users : public StoreTest {
protected:
    Users() { store.DB = &db; }
    // Reads one column of one user as text. A null comes back as "<null>" and an absent row as
    // "<no row>", which keeps both distinct from an empty string.
    QString col(int64_t id, const char* c) { return cell("AN02_UTENTI", c, "AN02_ID", id); }
    UTENTI store;
};

TEST_F(Users, NewUserColumnFormsAndPurge) {
    const auto id = store.InserisceRiga(newUser());
    ASSERT_TRUE(id) << id.Error().toStdString();
    // Id 1 is taken by the template's own user, SUPER, so a new row has to come after it.
    EXPECT_GT(*id, 1);
    for (const char* c : {"AN02_CODICE", "AN02_RAGSOC", "AN02_NOTE", "AN02_USERNAME", "AN02_PASSWORD", "AN02_ACC_NOME",
                          "AN02_SMTP_NOME", "AN02_SMTP_PORTA", "AN02_AUTH_PASS", "AN02_SSL_TIPO"})
        EXPECT_EQ(col(*id, c), "") << c;
    EXPECT_EQ(col(*id, "AN02_FLGADMIN"), "False");
    EXPECT_EQ(col(*id, "AN02_FLGPSWOBB"), "False");
    EXPECT_EQ(col(*id, "AN02_TIPOANAG"), "0");
    // The colour is stored as hex text, red first: 36, 127, 244 become 24, 7F, F4.
    EXPECT_EQ(col(*id, "AN02_COLORE"), "&c247FF4");
    // Columns that the insert does not fill stay null instead of becoming empty text.
    for (const char* c :
         {"AN02_DATAULTACC", "AN02_PICTURE", "AN02_ACC_TEST_OK", "AN02_DATA_LASTMOD", "AN02_ORA_LASTMOD"})
        EXPECT_EQ(col(*id, c), "<null>") << c;
    EXPECT_EQ(col(*id, "AN02_GUID_UNIV").size(), 36) << "a universal id of its own";

    // Rows that keep or lose their place in the purge.
    struct Row {
        const char* sets;
        bool kept;
    };
    // Each row starts as an untouched new user and gets one change. Flags, kind, colour, picture
    // and mail settings do not count as content, so such a row still goes. A single blank in the
    // notes or a last access date is enough to keep it, and a null code counts as empty just like
    // "".
    const Row rows[] = {
        {"AN02_FLGADMIN = 'True', AN02_TIPOANAG = '1', AN02_COLORE = '&c000000', AN02_PICTURE = x'00', "
         "AN02_SMTP_NOME = 'smtp', AN02_AUTH_ON = 1",
         false},
        {"AN02_NOTE = ' '", true},
        {"AN02_DATAULTACC = '2024-05-01 08:00:00'", true},
        {"AN02_CODICE = NULL", false},
    };
    std::vector<int64_t> ids;
    for (const Row& r : rows) {
        const auto rid = store.InserisceRiga(newUser());
        ASSERT_TRUE(rid);
        // Only the SET clause is pasted in, from the literals above; the id is bound.
        exec(QStringLiteral("UPDATE AN02_UTENTI SET %1 WHERE AN02_ID = ?").arg(r.sets), {static_cast<long long>(*rid)});
        ids.push_back(*rid);
    }
    EXPECT_TRUE(store.CancellaRigheVuote());
    // The first row, never changed since its insert, is the plain case of an empty user.
    EXPECT_EQ(col(*id, "AN02_ID"), "<no row>");
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(col(ids[i], "AN02_ID") != "<no row>", rows[i].kept) << rows[i].sets;
    // The template's user must survive the purge, or nobody could log in to a new file.
    EXPECT_EQ(col(1, "AN02_USERNAME"), "SUPER");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Users, UpdateWritesTheFormsAndKeepsWhatItDoesNotOwn) {
    const int64_t id = *store.InserisceRiga(newUser());
    // Gives values to three columns that UserValues does not carry, so that the checks below can
    // tell an update that leaves them alone from one that resets them.
    exec(
        "UPDATE AN02_UTENTI SET AN02_ACC_TEST_OK = 1, AN02_PICTURE = x'0102', AN02_DATAULTACC = '2024-01-02 03:04:05' "
        "WHERE AN02_ID = ?",
        {static_cast<long long>(id)});
    UserValues v = savedUser("mario");
    v[23] = true;
    // Quotes and a statement separator: this text comes back unchanged only if it reaches the
    // database as a value and not as part of the SQL.
    v[17] = "l'amico \"Bob\"'); DROP TABLE AN02_UTENTI; --";
    const auto r = store.AggiornaRiga(id, v);
    ASSERT_TRUE(r) << r.Error().toStdString();
    EXPECT_EQ(*r, id);
    EXPECT_EQ(col(id, "AN02_NOTE"), v[17].Text());
    EXPECT_EQ(col(id, "AN02_RAGSOC"), "Rossi & Figli");
    // The two flags differ in spelling: an update writes the administrator flag in capitals and
    // the other one as "True" or "False".
    EXPECT_EQ(col(id, "AN02_FLGADMIN"), "TRUE");
    EXPECT_EQ(col(id, "AN02_FLGPSWOBB"), "True");
    EXPECT_EQ(col(id, "AN02_SMTP_PORTA"), "0");
    // The port went in as the text "0". Reading it back as text would look the same either way, so
    // the column's storage type is asked for as well.
    EXPECT_EQ(query("SELECT typeof(AN02_SMTP_PORTA) FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(id)})
                  ->IdxField(1)
                  .StringValue(),
              "integer");
    EXPECT_EQ(col(id, "AN02_SSL_TIPO"), "3");
    EXPECT_EQ(col(id, "AN02_AUTH_PASS"), "");
    EXPECT_EQ(col(id, "AN02_ACC_TEST_OK"), "1");
    EXPECT_EQ(col(id, "AN02_DATAULTACC"), "2024-01-02 03:04:05");
    EXPECT_EQ(col(id, "AN02_PICTURE"), QString::fromLatin1("\x01\x02"));

    // A user that is not there: nothing written, and the caller is told apart from a success.
    const auto missing = store.AggiornaRiga(9999, v);
    // The result is ok but holds 0 instead of the id. A caller that checks only for errors would
    // take this for a save.
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, 0);
    // Two rows are the template's user and the one inserted here; the update of id 9999 has not
    // created a third.
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN02_UTENTI")->IdxField(1).IntegerValue(), 2);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();

    // A refused update: the error dialog, the row as it was.
    exec("CREATE TRIGGER no_update BEFORE UPDATE ON AN02_UTENTI BEGIN SELECT RAISE(ABORT, 'locked'); END");
    v[2] = "changed";
    // Here the result itself is a failure, unlike the absent row above, and the trigger's abort
    // leaves the old business name in place.
    EXPECT_FALSE(store.AggiornaRiga(id, v));
    EXPECT_EQ(col(id, "AN02_RAGSOC"), "Rossi & Figli");
    ASSERT_EQ(boxes().size(), 1);
    // Boxes are recorded as kind, title and text joined by bars.
    EXPECT_EQ(boxes()[0], "Error|Routine Error AggiornaRiga module UTENTI|locked") << "the database's message alone";
}

TEST_F(Users, LoginPasswordsAreStoredAsSaltedHashes) {
    const int64_t id = *store.InserisceRiga(newUser());
    UserValues v = savedUser("anna");
    v[20] = "pa$$ word";
    ASSERT_TRUE(store.AggiornaRiga(id, v));
    const QString first = col(id, "AN02_PASSWORD");
    EXPECT_TRUE(first.startsWith(pwhash::kScheme));
    EXPECT_FALSE(first.contains("pa$$ word"));
    // Verify takes the stored text first and the typed password second. A longer password and an
    // empty one must both fail.
    EXPECT_TRUE(pwhash::Verify(first.toStdString(), "pa$$ word"));
    EXPECT_FALSE(pwhash::Verify(first.toStdString(), "pa$$ wordx"));
    EXPECT_FALSE(pwhash::Verify(first.toStdString(), ""));

    ASSERT_TRUE(store.AggiornaRiga(id, v));  // same password typed again: a new salt
    const QString second = col(id, "AN02_PASSWORD");
    // Two hashes of one password differ because of the salt, so stored forms cannot be compared to
    // find out whether a password changed.
    EXPECT_NE(second, first);

    // A form that loads the column and saves it untouched must not hash the hash, or the user's
    // password would stop working.
    v[20] = second;  // the stored form handed back unchanged
    ASSERT_TRUE(store.AggiornaRiga(id, v));
    EXPECT_EQ(col(id, "AN02_PASSWORD"), second);

    // A typed password that merely looks like a stored form (an older hash,
    // the marker) is hashed like any other, never stored as typed.
    for (const QString& typed : {first, QString::fromLatin1(pwhash::kScheme) + "v=19$m=1,t=1,p=1$abc$def"}) {
        // By now the row holds a newer hash, so `first` no longer equals the stored value. What
        // decides is equality with the row's current content, not the marker at the start;
        // otherwise someone could type a ready-made hash and have it stored as is.
        v[20] = typed;
        ASSERT_TRUE(store.AggiornaRiga(id, v));
        const QString now = col(id, "AN02_PASSWORD");
        EXPECT_NE(now, typed);
        EXPECT_TRUE(pwhash::Verify(now.toStdString(), typed.toStdString()));
    }
    // An insert has no earlier value to compare with, so even text carrying the marker is hashed.
    const auto inserted = store.InserisceRiga([&] {
        UserValues n = newUser();
        n[20] = QString::fromLatin1(pwhash::kScheme) + "looks stored";
        return n;
    }());
    ASSERT_TRUE(inserted);
    EXPECT_TRUE(
        pwhash::Verify(col(*inserted, "AN02_PASSWORD").toStdString(), std::string(pwhash::kScheme) + "looks stored"));

    // An empty password stays empty and is not hashed. Verify then accepts the empty password for
    // it and nothing else.
    v[20] = QString();
    ASSERT_TRUE(store.AggiornaRiga(id, v));
    EXPECT_EQ(col(id, "AN02_PASSWORD"), "");
    EXPECT_TRUE(pwhash::Verify("", ""));
    EXPECT_FALSE(pwhash::Verify("", "x"));

    // A readable password of an older file is accepted, and protected at the next save.
    exec("UPDATE AN02_UTENTI SET AN02_PASSWORD = 'old secret' WHERE AN02_ID = ?", {static_cast<long long>(id)});
    EXPECT_TRUE(pwhash::Verify("old secret", "old secret"));
    EXPECT_FALSE(pwhash::Verify("old secret", "old secre"));
    // Equal to the stored value, as in the case of the unchanged hash, yet not kept as it is: a
    // value that is not in protected form gets hashed on save.
    v[20] = col(id, "AN02_PASSWORD");
    ASSERT_TRUE(store.AggiornaRiga(id, v));
    EXPECT_TRUE(pwhash::IsProtected(col(id, "AN02_PASSWORD").toStdString()));
    EXPECT_TRUE(pwhash::Verify(col(id, "AN02_PASSWORD").toStdString(), "old secret"));
}

TEST_F(Users, RulesAndSingleQuestions) {
    const int64_t a = *store.InserisceRiga(newUser());
    const int64_t b = *store.InserisceRiga(newUser());
    exec("UPDATE AN02_UTENTI SET AN02_USERNAME = 'o''brien' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    exec("UPDATE AN02_UTENTI SET AN02_USERNAME = NULL WHERE AN02_ID = ?", {static_cast<long long>(b)});
    // The second argument is the user being edited, whose own row is left out of the search. The
    // name belongs to a, so it is taken when asked for b and free when asked for a.
    EXPECT_TRUE(val(store.UsernameGiaPresente("o'brien", b)));
    EXPECT_FALSE(val(store.UsernameGiaPresente("o'brien", a)));  // his own row
    EXPECT_FALSE(val(store.UsernameGiaPresente("O'BRIEN", b)));  // no case folding
    EXPECT_FALSE(val(store.UsernameGiaPresente("", a)));         // the other login names are null or "SUPER"
    exec("UPDATE AN02_UTENTI SET AN02_USERNAME = '' WHERE AN02_ID = ?", {static_cast<long long>(b)});
    // Now b's login name is an empty string instead of null, and an empty name does match it.
    EXPECT_TRUE(val(store.UsernameGiaPresente("", a)));

    // Super users: the template's (True), a's in capitals, b's with a blank after the word.
    exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = 'TRUE' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = 'True ' WHERE AN02_ID = ?", {static_cast<long long>(b)});
    // UltimoUtenteAmmin(id) is true when no other row is a super user. While a still counts,
    // neither the template's user nor b is the last one.
    EXPECT_FALSE(val(store.UltimoUtenteAmmin(1)));
    EXPECT_FALSE(val(store.UltimoUtenteAmmin(a)));
    EXPECT_FALSE(val(store.UltimoUtenteAmmin(b)));
    exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = 'false' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    // With a switched off, only b is left besides the template's user. The answer is true, so
    // "True " with its trailing blank does not count, while "TRUE" in capitals did.
    EXPECT_TRUE(val(store.UltimoUtenteAmmin(1)));
    // Seen from a, the template's user is still there.
    EXPECT_FALSE(val(store.UltimoUtenteAmmin(a)));
    exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = 'False'");
    EXPECT_TRUE(val(store.UltimoUtenteAmmin(1)));
    // The answer is also true for a, who is no super user himself: the question looks at the
    // others and not at the user given.
    EXPECT_TRUE(val(store.UltimoUtenteAmmin(a)));

    exec("UPDATE AN02_UTENTI SET AN02_COLORE = '&c4986E7' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    // The hex digits 4986E7 read as one number: 73 * 65536 + 134 * 256 + 231 = 4818663.
    EXPECT_EQ(val(store.GetColorUsername(a)), 4818663u);
    // A user without a row gives 0 and no error, the same as a user without a colour.
    EXPECT_EQ(val(store.GetColorUsername(9999)), 0u);
    EXPECT_TRUE(val(store.EsisteUtente(a)));
    EXPECT_FALSE(val(store.EsisteUtente(9999)));
    EXPECT_EQ(val(store.GetTotalUsers()), 3);

    // Deleting: the row goes; an id without a row is a failure the caller sees.
    const auto del = store.CancellaRiga(b);
    ASSERT_TRUE(del);
    EXPECT_EQ(*del, b);
    EXPECT_FALSE(val(store.EsisteUtente(b)));
    // The second delete of b fails without a dialog, so telling the user is left to the caller.
    // CancellaUtente treats an absent row differently and returns 0.
    EXPECT_FALSE(store.CancellaRiga(b));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Users, DeletingAUserTakesWhatHeOwnsOrNothing) {
    // Creates a user of the given kind who owns exactly one event, one activity, one customer and
    // one supplier, so the counts below can only be 1 or 0.
    auto addUser = [&](int kind) {
        const int64_t id = val(store.InserisceRiga(newUser()));
        exec("UPDATE AN02_UTENTI SET AN02_TIPOANAG = ? WHERE AN02_ID = ?", {kind, static_cast<long long>(id)});
        for (const char* sql : {"INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (?, 'e')",
                                "INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO) VALUES (?, 't')",
                                "INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_RAGSOC) VALUES (?, 'c')",
                                "INSERT INTO AN04_FORNITORI (AN04_ID_AN02, AN04_RAGSOC) VALUES (?, 'f')"})
            exec(sql, {static_cast<long long>(id)});
        return id;
    };
    // Kind 1 has a private register and kind 0 a shared one, which decides whether the customers
    // go with the user.
    const int64_t priv = addUser(1), shared = addUser(0), odd = addUser(7);  // 7: read as private everywhere
    auto count = [&](const char* table, const char* owner, int64_t id) {
        // Table and column names cannot be bound as parameters, so they are pasted in from the
        // literals of `owned`; the id is bound.
        return query(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, owner), {static_cast<long long>(id)})
            ->IdxField(1)
            .IntegerValue();
    };
    struct Owned {
        const char *table, *owner;
    };
    const Owned owned[] = {{"EV01_EVENTI", "EV01_ID_AN02"},
                           {"AT01_ATTIVITA", "AT01_ID_AN02"},
                           {"AN03_CLIENTI", "AN03_ID_AN02"},
                           {"AN04_FORNITORI", "AN04_ID_AN02"}};

    // His mail password's entry goes with him (where the test has a credential store).
    const bool keyring = haveCredentialStore();
    // Read before the delete, while the user's row is still there to ask about; the name is needed
    // again afterwards to look for the entry.
    const QString account = val(store.CredentialAccount(priv));
    if (keyring) {
        ASSERT_TRUE(orv::CredentialStore::Store(UTENTI::kCredentialService, account, "pw"));
    }
    EXPECT_EQ(val(store.CancellaUtente(priv)), priv);
    EXPECT_EQ(col(priv, "AN02_ID"), "<no row>");
    if (keyring) {
        // A lookup that fails counts as "still there", so an unreachable store cannot make this
        // check pass.
        EXPECT_FALSE(orv::CredentialStore::Exists(UTENTI::kCredentialService, account).value_or(true));
    }
    // A private user's events, activities and customers go with him. The supplier stays, whatever
    // the kind of register.
    for (const Owned& o : owned)
        EXPECT_EQ(count(o.table, o.owner, priv), QString(o.table) == "AN04_FORNITORI" ? 1 : 0) << o.table;
    EXPECT_EQ(val(store.CancellaUtente(odd)), odd);
    EXPECT_EQ(count("AN03_CLIENTI", "AN03_ID_AN02", odd), 0) << "his register was private too";
    EXPECT_EQ(val(store.CancellaUtente(shared + 100)), 0) << "deleted meanwhile: nothing left to do";

    // A step that fails undoes the ones before it, and leaves no lock behind.
    exec("CREATE TRIGGER refuse BEFORE DELETE ON AN02_UTENTI BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The trigger fires on the user's own row. All four owned rows must still be there afterwards,
    // which holds only if the whole deletion is one transaction.
    const Result<int64_t> refused = store.CancellaUtente(shared);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.Error().contains("kept")) << refused.Error().toStdString();
    for (const Owned& o : owned) EXPECT_EQ(count(o.table, o.owner, shared), 1) << o.table;
    EXPECT_EQ(col(shared, "AN02_ID"), QString::number(shared));
    exec("DROP TRIGGER refuse");
    // The same call succeeds once the trigger is gone, so the failed attempt has left no open
    // transaction in its way.
    EXPECT_EQ(val(store.CancellaUtente(shared)), shared);
    EXPECT_EQ(count("AN03_CLIENTI", "AN03_ID_AN02", shared), 1) << "a shared register's customers stay";
    EXPECT_EQ(count("EV01_EVENTI", "EV01_ID_AN02", shared), 0);
    // CancellaUtente closes the connection it used, after failures as well as successes.
    EXPECT_FALSE(db.IsConnected());
    // Without a credential store the removal of the mail password's entry can itself raise a
    // dialog, so the boxes are checked only when there is one.
    if (keyring) {
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    }
}

TEST_F(Users, ReadsWithBoundConditions) {
    const int64_t a = *store.InserisceRiga(newUser());
    exec("UPDATE AN02_UTENTI SET AN02_RAGSOC = 'D''Angelo' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    // Blank text in the first and third arguments counts as none given, so every row comes back:
    // the template's user and a.
    auto all = store.LeggiUtenti("  ", {}, "  ");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RowCount(), 2);
    // The quote inside the bound pattern needs no doubling; only the literal in the UPDATE above
    // does.
    auto found = store.LeggiUtenti("AN02_RAGSOC LIKE ?", {"%'%"});
    ASSERT_TRUE(found) << boxes().join("\n").toStdString();
    ASSERT_EQ(found->RowCount(), 1);
    EXPECT_EQ(found->Field("AN02_ID").IntegerValue(), a);
    auto none = store.LeggiUtenti("AN02_RAGSOC = ?", {"' OR 1=1 --"});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RowCount(), 0);
    EXPECT_TRUE(boxes().isEmpty());

    // A faulty condition gives a failed result and one dialog starting with the database's error
    // code, and the program goes on running.
    EXPECT_FALSE(store.LeggiUtenti("NO_SUCH_COLUMN = 1"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|Routine LeggiUtenti module UTENTI|1 - ")) << boxes()[0].toStdString();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

TEST_F(Users, SelectedUserFilledFromTheRow) {
    const int64_t a = *store.InserisceRiga(newUser());
    exec(
        "UPDATE AN02_UTENTI SET AN02_TIPOANAG = '2', AN02_USERNAME = '  luca  ', AN02_RAGSOC = ' Studio ', "
        "AN02_FLGADMIN = 'TRUE', AN02_COLORE = '&c4986E7' WHERE AN02_ID = ?",
        {static_cast<long long>(a)});
    // The result says whether the user was found; the data itself lands in the shared
    // App::cSelUser.
    ASSERT_TRUE(val(store.SetSelUserProperty(a)));
    const CurrentUser& u = *App::cSelUser;
    EXPECT_EQ(u.IdUtente, a);
    // Kind 2 is read as 1: values other than 0 and 1 count as private here too.
    EXPECT_EQ(u.TipoAnagrafica, 1);
    // Blanks around the login name and the business name are trimmed on reading; the row keeps
    // them.
    EXPECT_EQ(u.Username, "luca");
    EXPECT_EQ(u.RagSoc, "Studio");
    EXPECT_TRUE(u.IsAdmin);
    EXPECT_EQ(u.ColoreDefault, 4818663u);
    // The user selected before the loop was an administrator with a colour, so the first pass also
    // shows that a new read replaces the old values instead of leaving them.
    for (const char* flag : {"false", "FALSE", "", "yes"}) {
        exec("UPDATE AN02_UTENTI SET AN02_FLGADMIN = ?, AN02_COLORE = '' WHERE AN02_ID = ?",
             {flag, static_cast<long long>(a)});
        ASSERT_TRUE(val(store.SetSelUserProperty(a)));
        EXPECT_FALSE(App::cSelUser->IsAdmin) << flag;
        EXPECT_EQ(App::cSelUser->ColoreDefault, 0u);
    }
    // An unknown id is an ok result holding false, and the earlier selection stays as it was. A
    // caller that ignores the answer would go on working with the previous user.
    EXPECT_FALSE(val(store.SetSelUserProperty(9999)));
    EXPECT_EQ(App::cSelUser->IdUtente, a);

    EXPECT_TRUE(store.SetTestResult(a, 1));
    EXPECT_EQ(col(a, "AN02_ACC_TEST_OK"), "1");
    // No row to update is a failure, but one without a dialog.
    EXPECT_FALSE(store.SetTestResult(9999, 1));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Users, MailAccountFlagsAndDefaults) {
    const int64_t a = *store.InserisceRiga(newUser());
    struct Case {
        const char* value;
        bool on;
    };
    // Only 1 switches a flag on; null, 0 and even 2 leave it off. The one argument replaces every
    // %1, so all three flags get the same value in each pass.
    for (const Case& c : {Case{"NULL", false}, Case{"0", false}, Case{"2", false}, Case{"1", true}}) {
        exec(QStringLiteral("UPDATE AN02_UTENTI SET AN02_ACC_TEST_OK = %1, AN02_SMTP_ON = %1, AN02_AUTH_ON = %1, "
                            "AN02_SMTP_PORTA = NULL, AN02_SSL_TIPO = NULL WHERE AN02_ID = ?")
                 .arg(c.value),
             {static_cast<long long>(a)});
        const auto m = store.GetMittente(a);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->TestOK, c.on) << c.value;
        EXPECT_EQ(m->UseServer, c.on) << c.value;
        EXPECT_EQ(m->UseAuth, c.on) << c.value;
        EXPECT_EQ(m->ServerPort, 0);
        EXPECT_EQ(m->SSL, 0);
    }
    // An unknown user gives an ok result with an empty account, so callers have to look at the
    // fields and not just at the result.
    const auto none = store.GetMittente(9999);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Email.isEmpty());
    EXPECT_FALSE(none->TestOK);
}

TEST_F(Users, MailPasswordLivesInTheCredentialStore) {
    if (!haveCredentialStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    const int64_t a = *store.InserisceRiga(newUser());
    UserValues v = savedUser("piero");
    v[33] = "smtp pass";
    ASSERT_TRUE(store.AggiornaRiga(a, v));
    // The password typed at index 33 goes to the credential store and its column stays empty, yet
    // GetMittente returns it together with the row's other fields.
    EXPECT_EQ(col(a, "AN02_AUTH_PASS"), "");
    auto m = store.GetMittente(a);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Password, "smtp pass");
    EXPECT_EQ(m->Username, "mailer");
    EXPECT_EQ(m->SSL, 3);

    // Saving an empty mail password removes the entry instead of storing an empty one.
    v[33] = QString();
    ASSERT_TRUE(store.AggiornaRiga(a, v));
    EXPECT_FALSE(
        orv::CredentialStore::Exists(UTENTI::kCredentialService, val(store.CredentialAccount(a))).value_or(true));
    EXPECT_EQ(store.GetMittente(a)->Password, "");

    // An older file's readable password moves into the store once.
    exec("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = 'legacy pw' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    // The first read finds the password in the column, moves it to the store and empties the
    // column. The second read, with the column empty, can only get it from the store.
    m = store.GetMittente(a);
    EXPECT_EQ(m->Password, "legacy pw");
    EXPECT_EQ(col(a, "AN02_AUTH_PASS"), "");
    EXPECT_EQ(store.GetMittente(a)->Password, "legacy pw");

    // Deleting the user removes the entry.
    const QString account = val(store.CredentialAccount(a));
    ASSERT_TRUE(store.CancellaRiga(a));
    EXPECT_FALSE(orv::CredentialStore::Exists(UTENTI::kCredentialService, account).value_or(true));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(Users, FlagsTakeTheirTwoWordForms) {
    const int64_t id = *store.InserisceRiga(newUser());
    struct Case {
        bool admin, required;
        const char *adminText, *requiredText;
    };
    // The two flags take opposite values in each case, so mixing up the indices or the spellings
    // would show.
    for (const Case& c : {Case{true, false, "TRUE", "False"}, Case{false, true, "FALSE", "True"}}) {
        UserValues v = savedUser("flags");
        v[21] = c.admin;
        v[23] = c.required;
        ASSERT_TRUE(store.AggiornaRiga(id, v));
        EXPECT_EQ(col(id, "AN02_FLGADMIN"), c.adminText);
        EXPECT_EQ(col(id, "AN02_FLGPSWOBB"), c.requiredText);
    }
}

TEST_F(Users, KeptPasswordsStayAsStored) {
    if (!haveCredentialStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    const int64_t a = *store.InserisceRiga(newUser());
    EXPECT_FALSE(val(store.HasMailPassword(a)));
    UserValues v = savedUser("keep");
    v[20] = "login pw";
    v[33] = "mail pw";
    ASSERT_TRUE(store.AggiornaRiga(a, v));
    const QString hash = col(a, "AN02_PASSWORD");
    EXPECT_TRUE(val(store.HasMailPassword(a)));

    // Whatever the kept indices hold, the stored passwords stay.
    v[20] = "********";
    v[33] = "********";
    ASSERT_TRUE(store.AggiornaRiga(a, v, {.login = true, .mail = true}));
    EXPECT_EQ(col(a, "AN02_PASSWORD"), hash);
    EXPECT_EQ(store.GetMittente(a)->Password, "mail pw");
    // A kept readable password of an older file is protected on the way.
    exec("UPDATE AN02_UTENTI SET AN02_PASSWORD = 'plain old' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    // Keeping means that the same password stays valid, not that the column stays byte for byte:
    // readable text is replaced by its hash.
    ASSERT_TRUE(store.AggiornaRiga(a, v, {.login = true, .mail = true}));
    EXPECT_TRUE(pwhash::Verify(col(a, "AN02_PASSWORD").toStdString(), "plain old"));
    EXPECT_TRUE(pwhash::IsProtected(col(a, "AN02_PASSWORD").toStdString()));

    // A kept mail password goes with a change of server, port, security or user name.
    struct Change {
        int index;
        StoreValue value;
    };
    // Each pass first saves the original account with its password, then changes one index and
    // asks to keep the password. Dropping it prevents the old password from being sent to a
    // different server or under another name.
    for (const Change& c : {Change{29, QString("smtp.other.org")}, Change{30, QString("465")}, Change{34, 1},
                            Change{32, QString("someone")}}) {
        UserValues moved = savedUser("keep");
        moved[33] = "mail pw";
        ASSERT_TRUE(store.AggiornaRiga(a, moved));
        moved[size_t(c.index)] = c.value;
        ASSERT_TRUE(store.AggiornaRiga(a, moved, {.login = true, .mail = true}));
        EXPECT_FALSE(val(store.HasMailPassword(a))) << c.index;
        EXPECT_EQ(store.GetMittente(a)->Password, "") << c.index;
    }

    // A readable password of an older file moves into the credential store before its column empties.
    ASSERT_TRUE(store.AggiornaRiga(a, v, {.login = true, .mail = false}));
    exec("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = 'legacy' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    EXPECT_TRUE(val(store.HasMailPassword(a)));
    v[33] = "********";
    ASSERT_TRUE(store.AggiornaRiga(a, v, {.login = true, .mail = true}));
    EXPECT_EQ(col(a, "AN02_AUTH_PASS"), "");
    // The outer value_or covers a failed read and the inner one an absent entry; both end as an
    // empty string and fail the comparison.
    EXPECT_EQ(orv::CredentialStore::Read(UTENTI::kCredentialService, val(store.CredentialAccount(a)))
                  .value_or({})
                  .value_or(""),
              "legacy");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(Users, FailedConnectionTakesThePartsForms) {
    // From here each call has to open a database file that is not there. The order of the calls
    // matters, since the boxes are compared by position below.
    breakConnection();
    EXPECT_FALSE(store.InserisceRiga(newUser()));
    // InserisceRiga reports only through its result; the five calls after it show one box each.
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(store.GetTotalUsers());
    EXPECT_FALSE(store.GetMittente(1));
    EXPECT_FALSE(store.SetSelUserProperty(1).ok());
    EXPECT_FALSE(store.CancellaRigheVuote());
    EXPECT_FALSE(store.SetTestResult(1, 1));
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[0].startsWith("Error|Routine GetTotalUsers module UTENTI|"));
    EXPECT_TRUE(shown[1].startsWith("Error|Routine GetMittente module UTENTI|"));
    EXPECT_TRUE(shown[2].startsWith("Error|Connection Error - SetSelUserProperty()|14 - ")) << shown[2].toStdString();
    const QString gone = "14 - The database file does not exist: " + dir.filePath("missing.orvalendb");
    EXPECT_EQ(shown[3], "Error|Routine Error CancellaRigheVuote module UTENTI \n\nThe program will be closed.|" + gone);
    EXPECT_EQ(shown[4], "Error|Routine Error SetTestOK module UTENTI \n\nThe program will be closed.|" + gone);
    // Only CancellaRigheVuote and SetTestResult announce that the program will close, and those
    // are the two requests to quit.
    EXPECT_EQ(scripted.ui.QuitCount(), 2);
    EXPECT_EQ(scripted.ui.Messages().back().icon, orv::MessageIcon::Stop);
}

TEST_F(Users, FailedStatementsTakeThePartsForms) {
    const int64_t a = *store.InserisceRiga(newUser());
    exec("CREATE TRIGGER no_update BEFORE UPDATE ON AN02_UTENTI BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // A refused statement, unlike a failed connection, shows the database's message and does not
    // end the program.
    EXPECT_FALSE(store.SetTestResult(a, 1));
    EXPECT_EQ(col(a, "AN02_ACC_TEST_OK"), "<null>") << "the flag keeps its old value";
    exec("DROP TABLE AN02_UTENTI");
    EXPECT_FALSE(store.SetSelUserProperty(a).ok());
    EXPECT_EQ(boxes(), (QStringList{"Error|Routine Error SetTestOK module UTENTI|locked",
                                    "Error|SQL Select Error - SetSelUserProperty()|1 - no such table: AN02_UTENTI"}));
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

// Without a reachable credential store: run in a child process whose session bus does not exist.
class UsersWithoutStore : public Users {};

TEST_F(UsersWithoutStore, PasswordsAreNeverLostNorWrittenInClear) {
    // The parent test sets this variable; in an ordinary run the test skips itself, as a reachable
    // store would give other results.
    if (!qEnvironmentVariableIsSet("ORVALEN_STORES_NO_KEYRING")) GTEST_SKIP() << "run by Users.NoCredentialStore";
    const int64_t a = *store.InserisceRiga(newUser());
    exec("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = 'legacy pw' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    auto m = store.GetMittente(a);
    ASSERT_TRUE(m);
    // The move to the store fails, but the password is still returned from the column, so mail
    // keeps working.
    EXPECT_EQ(m->Password, "legacy pw");
    EXPECT_EQ(col(a, "AN02_AUTH_PASS"), "legacy pw");  // kept until the store holds it

    exec("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = '' WHERE AN02_ID = ?", {static_cast<long long>(a)});
    m = store.GetMittente(a);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Password, "");
    // With an empty column the store has to be asked. Its failure arrives in PasswordError and not
    // as a dialog, which lets the caller tell "no password" from "could not read it".
    EXPECT_FALSE(m->PasswordError.isEmpty());
    EXPECT_TRUE(boxes().isEmpty());

    UserValues v = savedUser("nadia");
    v[33] = "typed pw";
    const auto r = store.AggiornaRiga(a, v);
    EXPECT_TRUE(r);  // the row itself is saved
    EXPECT_EQ(col(a, "AN02_USERNAME"), "nadia");
    // The typed password is not written to the column as a fallback; the dialog tells the user
    // that it was not saved.
    EXPECT_EQ(col(a, "AN02_AUTH_PASS"), "");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|Unable to save|")) << boxes()[0].toStdString();

    // A deleted user's entry that the store cannot remove is reported; his rows are gone.
    scripted.ui.shown.clear();
    EXPECT_EQ(val(store.CancellaUtente(a)), a);
    EXPECT_EQ(col(a, "AN02_ID"), "<no row>");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error|Routine Error CancellaUtente module UTENTI |"))
        << boxes()[0].toStdString();
    // Printed only when no ASSERT has ended the test early. The parent looks for it because a
    // skipped test also exits with code 0.
    printf("child done\n");
}

TEST_F(Users, NoCredentialStore) {
    // Keeps the child from starting children of its own.
    if (qEnvironmentVariableIsSet("ORVALEN_STORES_NO_KEYRING")) GTEST_SKIP();
    QProcess child;
    // The child gets a changed copy of this environment, so the other tests in this process keep
    // their session bus. The bus address leads nowhere, and without DISPLAY no bus can be found or
    // started through the X server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVALEN_STORES_NO_KEYRING", "1");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvalen-bus");
    env.insert("HOME", dir.path());
    env.remove("DISPLAY");
    child.setProcessEnvironment(env);
    // Starts this same test program again, limited to the one test that needs the changed
    // environment.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UsersWithoutStore.*"});
    // Waits at most two minutes; a child that hangs or does not start fails here.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("child done")) << out.toStdString();
}
