/*
 * Drives the login window and the start-up functions around it as a user would, against a test
 * database, login file and credential store. A test gets the window from wLogin::Instance, fills
 * its fields and calls or clicks OK; the outcome is then read from App::cCurrUser, the login file,
 * the remembered password and the scripted message boxes. Tests that go through RunStartupLogin
 * meet a modal loop that blocks, so what the user does must be queued with duringModal beforehand.
 * The current user and the window outlive a single login, which is why cases reset the first and
 * sometimes delete the second.
 */
#include "windows/wLogin/wLogin.h"

#include "HotJournal.h"
#include "LoginFixture.h"
#include "windows/Form.h"
#include "zarnfields/ZarnEditText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class LoginWindowTest : public LoginFixture {
protected:
    // The window is deleted while the host it was created with still exists; deleting a null
    // Existing() does nothing. Deferred deletions are posted events, so they are flushed by hand
    // here, before the base fixture takes its own things down.
    void TearDown() override {
        delete wLogin::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginFixture::TearDown();
    }
    LoginHost& host() { return host_; }
    // Built from mainDb and ini, which belong to the base fixture and are therefore constructed
    // before this member.
    LoginTestHost host_{mainDb, ini};
    // The window as the start-up leaves it before the modal showing.
    wLogin& window() {
        wLogin& w = wLogin::Instance(host());
        w.show();
        return w;
    }
    // Sets all three inputs, so nothing left from an earlier attempt in the same window counts.
    // Without `tick` the box is cleared, and the login is not to be remembered.
    void type(wLogin& w, const QString& user, const QString& password, bool tick = false) {
        w.txtLogin->SetStringValue(user);
        w.txtPassword->SetStringValue(password);
        w.chkReqPass->setChecked(tick);
    }
    // Runs `step` inside the next modal showing.
    void duringModal(std::function<void(wLogin&)> step) {
        // The zero timer fires only once an event loop runs, so this must be called before the
        // function that shows the window. `step` is captured by copy because duringModal has
        // returned by then. The step has to log in or close the window, or the modal loop does not
        // end.
        QTimer::singleShot(0, [step] {
            wLogin* w = wLogin::Existing();
            ASSERT_TRUE(w && w->isVisible()) << "the window is shown modally";
            step(*w);
        });
    }
    void failureShown(const char* what) {
        const QStringList shown = boxes();
        // The assertion leaves only this helper, not the calling test; it guards the indexing of
        // the first box below.
        ASSERT_EQ(shown.size(), 1) << what;
        EXPECT_EQ(shown[0], "Login|Invalid username or password|Select a valid user") << what;
        EXPECT_EQ(scripted.ui.Messages()[0].icon, orv::MessageIcon::Note) << what;
    }
};

TEST_F(LoginWindowTest, OpeningOffersTheLastUser) {
    // An id of -2 marks the o'brien row, whose real id is known only at run time and is put in by
    // the loop.
    struct Case {
        const char* what;
        int64_t id;
        const char* shown;
    } cases[] = {{"no last user", 0, "SUPER"}, {"last user", -2, "o'brien"}, {"a user no row holds", 999, ""}};
    for (const auto& c : cases) {
        App::cCurrUser->IdUtente = c.id == -2 ? idOf("o'brien") : c.id;
        // Set to true so that the false expected below can only come from opening the window.
        App::cCurrUser->LoginOK = true;
        wLogin& w = window();
        EXPECT_EQ(w.txtLogin->StringValue(), c.shown) << c.what;
        EXPECT_EQ(w.txtLogin->Txt->selectedText(), c.shown) << c.what;
        EXPECT_FALSE(App::cCurrUser->LoginOK) << c.what;
        EXPECT_TRUE(w.cmdAnnulla->isHidden());
        EXPECT_TRUE(w.txtLogin->Required);
        EXPECT_TRUE(w.txtPassword->Password());
        EXPECT_FALSE(w.chkReqPass->isChecked());
        EXPECT_EQ(Form::Content(&w)->size(), QSize(340, 158)) << "below the menu bar";
        EXPECT_EQ(w.windowTitle(), "Log in");
        // Makes the next case open a new window, which takes its user name from the changed
        // current user.
        delete &w;
    }
}

TEST_F(LoginWindowTest, LoginsThatSucceed) {
    // Leaves a remembered password behind, so the first case shows that an unticked login removes
    // it; the later cases start with none.
    ASSERT_TRUE(orv::CredentialStore::Store(INI::CredentialService, INI::CredentialAccount, "earlier"));
    // `user` is what is typed and `name` the row it must find: "  anna " logs in as "anna", yet
    // the login file keeps the blanks.
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        const char* name;
    } cases[] = {
        {"entries with blanks around them", "  anna ", " s3cret  ", "anna"},
        {"an apostrophe in the name and password", "o'brien", "pw'1", "o'brien"},
        {"a user without a password", "nopass", "", "nopass"},
        {"a user without a password, blanks typed", "nopass", "   ", "nopass"},
    };
    for (const auto& c : cases) {
        wLogin& w = window();
        type(w, c.user, c.password);
        w.cmdOK_Action();
        EXPECT_TRUE(w.AccessoEseguito) << c.what;
        EXPECT_TRUE(App::cCurrUser->LoginOK) << c.what;
        EXPECT_EQ(App::cCurrUser->IdUtente, idOf(c.name)) << c.what;
        EXPECT_EQ(App::cCurrUser->Username, c.name) << c.what;
        EXPECT_FALSE(w.isVisible()) << c.what << ": hidden";
        EXPECT_EQ(wLogin::Existing(), &w) << c.what << ": hidden, not closed";
        EXPECT_TRUE(boxes().isEmpty()) << c.what;
        // Unticked: the name as typed, an empty password line, none remembered.
        EXPECT_EQ(GetFile(loginFile), QString(c.user) + "\n\n1\n") << c.what;
        // The settings in memory must agree with the file: the name untrimmed, and LoginReq true
        // where the file's third line is 1.
        EXPECT_EQ(ini.LoginUser, c.user);
        EXPECT_TRUE(ini.LoginReq);
        EXPECT_EQ(ini.LoginPass, "");
        EXPECT_FALSE(remembered().has_value()) << c.what;
        // Only the shape of the time stamp is checked, since its value depends on the clock.
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(cell("AN02_UTENTI", "AN02_DATAULTACC", "AN02_ID", idOf(c.name)))
                        .hasMatch())
            << c.what;
    }
}

TEST_F(LoginWindowTest, SuccessFillsTheCurrentUserFromTheRow) {
    std::vector<int64_t> colourAsked;
    LoginTestHost coloured(mainDb, ini);
    coloured.colour = [&](int64_t id) {
        colourAsked.push_back(id);
        return orv::Color(0x123456);
    };
    wLogin& w = wLogin::Instance(coloured);
    type(w, "anna", "s3cret");
    w.cmdOK_Action();
    const CurrentUser& u = *App::cCurrUser;
    EXPECT_TRUE(u.IsAdmin) << "TRUE in capitals";
    EXPECT_EQ(u.TipoAnagrafica, kAnagPrivata) << "kind 2 reads as the private register";
    EXPECT_EQ(u.RagSoc, "Anna Rossi");
    EXPECT_EQ(u.ColoreDefault, 0x123456u);
    // Equality with a one-element vector checks two things: the function was asked once, and for
    // the id of the user logging in.
    EXPECT_EQ(colourAsked, std::vector<int64_t>{idOf("anna")});
    // This window was made with `coloured`. It has to go before window() is called, so that the
    // next one is made with host(), which sets no colour function.
    delete &w;
    // Without a colour function the users table gives it.
    wLogin& other = window();
    type(other, "o'brien", "pw'1");
    other.cmdOK_Action();
    EXPECT_EQ(App::cCurrUser->ColoreDefault, 0x445566u);
    EXPECT_FALSE(App::cCurrUser->IsAdmin);
    EXPECT_EQ(App::cCurrUser->TipoAnagrafica, kAnagCondivisa);
}

TEST_F(LoginWindowTest, LoginsThatFailLeaveTheUserAsHeWas) {
    // With a nameless row in the table, the empty and blank-only names cannot fail merely for want
    // of a match.
    addUser("", QVariant(), "True", "0", "nameless", "");
    struct Case {
        const char* what;
        const char* user;
        const char* password;
    } cases[] = {
        {"wrong password", "anna", "wrong"},
        {"empty password for a user who has one", "anna", ""},
        {"password letter case", "anna", "S3CRET"},
        {"unknown user", "nobody", "s3cret"},
        {"a password for a user without one", "nopass", "x"},
        {"an empty user name", "", ""},
        {"a user name of blanks only", "   ", ""},
        {"a name quoted into the SQL", "anna' OR '1'='1", "x"},
    };
    // Known content, so that any write by a failed login would show.
    PutFile(loginFile, "before\n\n0\n");
    for (const auto& c : cases) {
        // A scope for each case starts its message and quit counts at zero, so the totals below do
        // not depend on the cases before.
        ScriptedUiScope local;
        local.ui.AcknowledgeNotices(true);
        // Values that differ from what the attempted logins would bring, so a partly filled user
        // is noticed.
        App::cCurrUser->IdUtente = 7;
        App::cCurrUser->Username = "earlier";
        App::cCurrUser->IsAdmin = true;
        wLogin& w = window();
        type(w, c.user, c.password);
        // Set after window(), because opening clears the flag; the false expected below then comes
        // from the failed attempt itself.
        App::cCurrUser->LoginOK = true;
        w.cmdOK_Action();
        // A copy, so `m` stays valid when the key presses below add more messages.
        const std::vector<orv::MessageSpec> shown = local.ui.Messages();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        const orv::MessageSpec& m = shown[0];
        EXPECT_EQ(m.title + "|" + m.text + "|" + m.explanation,
                  "Login|Invalid username or password|Select a valid user")
            << c.what;
        EXPECT_FALSE(App::cCurrUser->LoginOK) << c.what;
        EXPECT_FALSE(w.AccessoEseguito) << c.what;
        EXPECT_EQ(App::cCurrUser->IdUtente, 7) << c.what;
        EXPECT_EQ(App::cCurrUser->Username, "earlier") << c.what;
        EXPECT_TRUE(App::cCurrUser->IsAdmin) << c.what;
        EXPECT_TRUE(w.isVisible()) << c.what << ": open for another attempt";
        EXPECT_EQ(w.txtLogin->Txt->selectedText(), w.txtLogin->StringValue()) << c.what;
        EXPECT_EQ(GetFile(loginFile), "before\n\n0\n") << c.what;
        EXPECT_EQ(local.ui.QuitCount(), 0) << c.what;
        // Return in either field is one more attempt, and one only.
        QTest::keyClick(w.txtPassword->Txt, Qt::Key_Return);
        QTest::keyClick(w.txtLogin->Txt, Qt::Key_Return);
        // One message from cmdOK_Action and one from each Return make 3; a Return handled twice
        // would give more.
        EXPECT_EQ(local.ui.Messages().size(), 3u) << c.what;
    }
}

TEST_F(LoginWindowTest, ReadablePasswordVerifiesOnceAndIsReplacedByItsHash) {
    wLogin& w = window();
    type(w, "legacy", "old pw");
    w.cmdOK_Action();
    ASSERT_TRUE(App::cCurrUser->LoginOK);
    // Kept for the second login, which must leave the column exactly as it is: hashing again would
    // change the stored text.
    const QString stored = cell("AN02_UTENTI", "AN02_PASSWORD", "AN02_ID", idOf("legacy"));
    EXPECT_TRUE(pwhash::IsProtected(stored.toStdString())) << stored.toStdString();
    EXPECT_FALSE(stored.contains("old pw"));
    type(w, "legacy", "old pw");
    w.cmdOK_Action();
    EXPECT_TRUE(App::cCurrUser->LoginOK) << "the same password verifies through the hash";
    EXPECT_EQ(cell("AN02_UTENTI", "AN02_PASSWORD", "AN02_ID", idOf("legacy")), stored) << "moved once";
    // Types the stored text itself. Were it still compared as a readable password, this login
    // would succeed.
    type(w, "legacy", stored);
    w.cmdOK_Action();
    EXPECT_FALSE(App::cCurrUser->LoginOK) << "the stored hash is no password";
}

TEST_F(LoginWindowTest, TickedLoginIsRememberedForTheSilentLogin) {
    wLogin& w = window();
    type(w, " anna ", " s3cret", true);
    w.cmdOK_Action();
    ASSERT_TRUE(App::cCurrUser->LoginOK);
    // The third line is the reverse of the tick: ticked writes 0, do not ask, and LoginReq is
    // false.
    EXPECT_EQ(GetFile(loginFile), " anna \n\n0\n") << "the password never in the file";
    EXPECT_EQ(remembered().value_or("<none>"), " s3cret") << "as typed";
    EXPECT_FALSE(ini.LoginReq);
}

TEST_F(LoginWindowTest, SilentLoginWithThePasswordOfTheCredentialStore) {
    ASSERT_TRUE(ini.ScriviFileLogin(" anna", "s3cret ", false));
    // A second INI plays the next program start. It knows only what GetLogin reads, and the file's
    // password line is empty, so the password must come from the credential store.
    INI fresh;
    fresh.DB = &mainDb;
    fresh.GetLogin();
    ASSERT_EQ(fresh.LoginPass, "s3cret ") << "read back from the store";
    LoginTestHost freshHost(mainDb, fresh);
    // No step is queued, as no modal showing is expected; one would wait here with nobody to end
    // it.
    EXPECT_TRUE(RunStartupLogin(freshHost, nullptr));
    EXPECT_TRUE(App::cCurrUser->LoginOK);
    EXPECT_EQ(App::cCurrUser->Username, "anna");
    ASSERT_NE(wLogin::Existing(), nullptr);
    EXPECT_FALSE(wLogin::Existing()->isVisible()) << "no login window left on the screen";
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
    EXPECT_EQ(GetFile(loginFile), " anna\n\n0\n");
    EXPECT_EQ(remembered().value_or("<none>"), "s3cret ") << "still remembered for the next start";
}

TEST_F(LoginWindowTest, FailedSilentLoginAsksWithTheRememberedValues) {
    // LoginReq false makes the start-up try the remembered values first. They are wrong, so one
    // message comes before the window, and the step finds it already recorded.
    ini.LoginReq = false;
    ini.LoginUser = "anna";
    ini.LoginPass = "changed since";
    duringModal([this](wLogin& w) {
        failureShown("before the window");
        EXPECT_EQ(w.txtLogin->StringValue(), "anna");
        EXPECT_EQ(w.txtPassword->StringValue(), "changed since");
        EXPECT_TRUE(w.chkReqPass->isChecked());
        w.txtPassword->SetStringValue("s3cret");
        QTest::keyClick(w.txtPassword->Txt, Qt::Key_Return);  // Return presses Enter
    });
    EXPECT_TRUE(RunStartupLogin(host(), nullptr));
    EXPECT_EQ(App::cCurrUser->Username, "anna");
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

TEST_F(LoginWindowTest, ClosingTheWindowQuits) {
    ini.LoginReq = true;
    duringModal([](wLogin& w) { w.close(); });
    EXPECT_FALSE(RunStartupLogin(host(), nullptr));
    // The scripted interface counts quit requests instead of ending the test, and the count runs
    // on through the three ways of leaving: 1, 2, 3.
    EXPECT_EQ(scripted.ui.QuitCount(), 1);
    EXPECT_TRUE(boxes().isEmpty()) << "no message of its own";
    EXPECT_FALSE(App::cCurrUser->LoginOK);
    // Escape closes it as the close box does.
    duringModal([](wLogin& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_FALSE(RunStartupLogin(host(), nullptr));
    EXPECT_EQ(scripted.ui.QuitCount(), 2);
    // The hidden Close button quits at once.
    wLogin::Instance(host()).cmdAnnulla_Action();
    EXPECT_EQ(scripted.ui.QuitCount(), 3);
}

TEST_F(LoginWindowTest, LoggingInAgainDoesNotCountTheEarlierLogin) {
    ini.LoginReq = true;
    duringModal([this](wLogin& w) {
        type(w, "anna", "s3cret");
        w.cmdOK->click();
    });
    ASSERT_TRUE(RunStartupLogin(host(), nullptr));
    // The main window opened again: the window asks again, with the user
    // name but never the earlier password.
    duringModal([this](wLogin& w) {
        // The first login had set this flag; the second opening must clear it, or closing the
        // window now would pass for a login.
        EXPECT_FALSE(App::cCurrUser->LoginOK);
        EXPECT_EQ(w.txtLogin->StringValue(), "anna");
        EXPECT_EQ(w.txtPassword->StringValue(), "");
        type(w, "anna", "s3cret");
        w.cmdOK->click();
    });
    EXPECT_TRUE(RunStartupLogin(host(), nullptr));
    // After a change of database file nobody logging in ends the program.
    duringModal([](wLogin& w) {
        EXPECT_EQ(w.txtPassword->StringValue(), "");
        w.close();
    });
    // Closing has the same result here as at start-up: false and a quit request. The count of 1
    // also shows that the two successful logins asked for none.
    EXPECT_FALSE(RunLoginAfterDatabaseChange(host(), nullptr));
    EXPECT_FALSE(App::cCurrUser->LoginOK);
    EXPECT_EQ(scripted.ui.QuitCount(), 1);
}

// A login while another copy writes and holds the write lock: the users are
// read, and the last-access stamp that the lock keeps out is told in a note,
// not an error; the login goes on and the program with it.
TEST_F(LoginWindowTest, ALoginBesideAWriterGoesOnWithoutItsStamp) {
    mainDb.SetBusyTimeout(0);  // the held lock refuses the stamp at once
    // The writer changes the SUPER row, not anna's: the stamp is kept out by the lock on the
    // database, not by a clash over one row.
    hotjournal::Writing writer(path, "UPDATE AN02_UTENTI SET AN02_RAGSOC = 'x' WHERE AN02_USERNAME = 'SUPER'");
    // Without a held lock the stamp would go through and the rest would prove nothing.
    ASSERT_TRUE(writer.Holding());
    wLogin& w = window();
    type(w, "anna", "s3cret");
    w.cmdOK_Action();
    EXPECT_TRUE(App::cCurrUser->LoginOK);
    EXPECT_FALSE(w.isVisible()) << "logged in";
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Database|The time of this login could not be recorded.|"))
        << shown[0].toStdString();
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
    // The lock is released before the column is read; "<null>" then shows that the stamp was given
    // up, not written late.
    ASSERT_TRUE(writer.LetGo());
    EXPECT_EQ(cell("AN02_UTENTI", "AN02_DATAULTACC", "AN02_ID", idOf("anna")), "<null>");
}

}  // namespace
