// The users window's account test against the real test SMTP server: the
// label for each answer of the server, the outcome stored with the user, and
// the stored password handed only to the account it was given for.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MailReportTrace.h"
#include "MailText.h"
#include "SmtpServer.h"
#include "UsersWindowFixture.h"
#include "platform/Smtp.h"
#include "windows/wUtenti/PageButtons.h"
#include "windows/wUtenti/UserPasswords.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

// GoogleTest finds this by argument-dependent lookup, so it must stand in QString's own namespace,
// the global one, and not in the unnamed namespace below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Mode = SmtpServer::Mode;

// The defaults describe an account that an ImplicitTls server set up with bob and right accepts,
// except for the port, which is known only once the server runs. A test names just what differs,
// as in {.port = p, .password = "wrong"}, and the names must follow the order of declaration.
struct Account {
    QString server = "127.0.0.1";
    QString port;
    int security = 1;
    bool login = true;
    QString user = "bob";
    QString password = "right";
};

class UsersMailTest : public UsersWindowTest {
protected:
    void SetUp() override {
        UsersWindowTest::SetUp();
        // Skipping returns from SetUp at once, so id stays 0 and the test body does not run.
        if (!qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"))
            GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
        id = host.addUser("anna", "Anna Rossi");
    }
    static void fill(wUtenti& w, const Account& a) {
        w.segAnag->Choose(2);
        w.txtEmail->setText("anna@example.org");
        w.chkAccUsaServer->setChecked(true);
        w.txtAccServer->setText(a.server);
        w.txtAccPorta->setText(a.port);
        w.cboAccSSL->setCurrentIndex(a.security);
        // Ticking chkAccUsaServer ticks this box too, so the login choice has to come after it.
        // Set earlier, a login of false would be overwritten.
        w.chkAccAuth->setChecked(a.login);
        w.txtAccUser->setText(a.user);
        w.txtAccPass->setText(a.password);
    }
    void trace(wUtenti& w) { TraceMailReports(w, seen); }
    // Presses Test Account and waits for the test's end; the labels seen.
    QStringList test(wUtenti& w) {
        seen.clear();
        // Tracing starts before the click so that the first label is not missed.
        trace(w);
        w.cmdTestAccount->click();
        // This is EXPECT and not ASSERT because a fatal assertion can only return from a function
        // that returns void.
        EXPECT_TRUE(RunEventsUntil([&] { return !w.TestRunning(); }));
        EXPECT_TRUE(w.cmdTestAccount->isEnabled());
        return seen;
    }
    int64_t id = 0;
    QStringList seen;
};

TEST_F(UsersMailTest, ASuccessfulTestStoresOneAndTheMessageArrives) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    open(2, id, [&](wUtenti& w) {
        fill(w, {.port = QString::number(server.port())});
        // The steps of test() are written out here because the state between the click and the end
        // is checked as well.
        seen.clear();
        trace(w);
        w.cmdTestAccount->click();
        EXPECT_TRUE(w.TestRunning());
        EXPECT_FALSE(w.cmdTestAccount->isEnabled()) << "disabled until the test ends";
        ASSERT_TRUE(RunEventsUntil([&] { return !w.TestRunning(); }));
        // A failed ASSERT leaves only this lambda, which is enough to keep seen[0] from being read
        // in an empty list. The checks after open() still run.
        ASSERT_GE(seen.size(), 4) << seen.join(" | ").toStdString();
        EXPECT_TRUE(seen[0].startsWith("Connection estabilished... ")) << seen[0].toStdString();
        // Some text must follow the prefix, but its wording is left open.
        EXPECT_GT(seen[0].size(), QString("Connection estabilished... ").size());
        EXPECT_EQ(seen.mid(1), (QStringList{"Testing email...", "Message sent.", "Successful test!"}));
        EXPECT_TRUE(w.TestOKShown());
        EXPECT_EQ(w.txtAccPass->text(), UserPasswords::Placeholder()) << "the saved password stands behind it";
    });
    EXPECT_EQ(host.col(id, "AN02_ACC_TEST_OK"), "1");
    EXPECT_EQ(host.col(id, "AN02_AUTH_PASS"), "") << "the password lives in the credential store";
    const auto got = server.waitForMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].from, "anna@example.org");
    EXPECT_EQ(got[0].to, QStringList{"anna@example.org"});
    EXPECT_EQ(got[0].login, "bob");
    EXPECT_EQ(MailHeader(got[0].data, "Subject"), "Test Account Orvalen");
    EXPECT_EQ(MailPart(got[0].data, "text/plain; charset=UTF-8"),
              "The test on the Orvalen Account about the email anna@example.org was successful.");
}

TEST_F(UsersMailTest, EachFailureShowsItsTextAndStoresZero) {
    SmtpServer tls(Mode::ImplicitTls, "bob", "right");
    SmtpServer plain(Mode::Plain);
    ASSERT_TRUE(tls.isRunning() && plain.isRunning());
    struct Case {
        Account account;
        QString label;  // the last label, or its start
    };
    const QString tlsPort = QString::number(tls.port()), plainPort = QString::number(plain.port());
    const QString stopped = QString::number(SmtpServer::closedPort());
    const Case cases[] = {
        {{.port = tlsPort, .password = "wrong"}, "Server error: 535 - "},
        {{.server = "no-such-host.invalid", .port = tlsPort},
         "Error: 103 - Name Resolution Error: the name \"no-such-host.invalid\" was not found"},
        // A stopped server: who refused the connection.
        {{.port = stopped}, "Error: 100 - Open Driver Error: connection refused by 127.0.0.1:" + stopped},
        {{.port = plainPort, .security = 3, .login = false},
         "Server error: -1 - A secure connection could not be established."},
        {{.port = plainPort, .security = 0}, "Error: 1001 - "},
    };
    for (const Case& c : cases) {
        // The flag is set to 1 before each case, so the 0 found afterwards must have been written
        // by the failed test and not left by the case before.
        host.exec("UPDATE AN02_UTENTI SET AN02_ACC_TEST_OK = 1 WHERE AN02_ID = ?", {static_cast<long long>(id)});
        open(2, id, [&](wUtenti& w) {
            fill(w, c.account);
            const QStringList labels = test(w);
            // last() may not be called on an empty list, so this has to stop the lambda first.
            ASSERT_FALSE(labels.isEmpty());
            // Only the start is compared, since labels such as "Server error: 535 - " go on with
            // further text.
            EXPECT_TRUE(labels.last().startsWith(c.label)) << labels.join(" | ").toStdString();
            EXPECT_FALSE(w.TestOKShown());
        });
        EXPECT_EQ(host.col(id, "AN02_ACC_TEST_OK"), "0") << c.label.toStdString();
    }
    EXPECT_TRUE(plain.messages().isEmpty());
    EXPECT_TRUE(tls.messages().isEmpty());
}

TEST_F(UsersMailTest, AnEmptyPortIsSavedAsZeroAndGoesToTwentyFive) {
    open(2, id, [&](wUtenti& w) {
        // The labels are dropped because what answers on port 25 depends on the machine. Only the
        // saved port matters here.
        fill(w, {.port = "", .security = 3, .login = false});
        (void)test(w);
        // Save is never pressed, so the 0 in the field and in the row shows that Test Account
        // saves the form first.
        EXPECT_EQ(w.txtAccPorta->text(), "0");
        EXPECT_EQ(w.mySmtp->ServerPort, 0);
        EXPECT_EQ(w.mySmtp->SmtpSSL().Port, 0) << "the socket's 0 is port 25";
    });
    EXPECT_EQ(host.col(id, "AN02_SMTP_PORTA"), "0");
}

TEST_F(UsersMailTest, TheStoredPasswordGoesOnlyToItsOwnAccount) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning());
    const QString port = QString::number(server.port());
    open(2, id, [&](wUtenti& w) {
        fill(w, {.port = port});
        w.cmdSalva->click();
        ASSERT_EQ(w.txtAccPass->text(), UserPasswords::Placeholder());
        // Another server named with the password left untouched: it is not sent there.
        w.txtAccServer->setText("localhost");
        const QStringList labels = test(w);
        // An empty list means that no mail report was made: the test ended before connecting, and
        // only lblTest tells why.
        EXPECT_TRUE(labels.isEmpty()) << labels.join(" | ").toStdString();
        EXPECT_EQ(w.lblTest->text(), wUtenti::kTestPassword());
        EXPECT_EQ(w.txtAccPass->text(), "") << "no password is stored any more";
        // Typed again for the account as it now stands, the test goes through.
        w.txtAccServer->setText("127.0.0.1");
        // Naming the old server again does not bring the password back, since the changed account
        // dropped it. It has to be typed anew.
        w.txtAccPass->setText("right");
        EXPECT_EQ(test(w).last(), "Successful test!");
    });
    // Where localhost leads to this same machine, the port is the server's own, so a message sent
    // by the refused test would have made this 2.
    EXPECT_EQ(server.waitForMessages(1).size(), 1);
}

}  // namespace
