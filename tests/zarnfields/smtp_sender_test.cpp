// The mail sender against the real test SMTP server in every mode, and against
// peers that refuse, drop the connection or never answer.
#include "zarnfields/ZarnSmtp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "BadPeer.h"
#include "MailText.h"
#include "SmtpServer.h"

using orv::EmailMessage;
using Mode = SmtpServer::Mode;

namespace {

// The sender's events in the order they reach the host.
struct Trace {
    QStringList events;
    QString greeting;
    bool done = false;
    bool progressAfterSent = false;

    // Hooks all six callbacks. Only ServerError, Error and MailSent set done, because each of them
    // ends a send; the other three are steps on the way.
    explicit Trace(ZarnSmtp& z) {
        // Run inside a callback, this checks that the callback arrives on the application's thread
        // and not on a worker's.
        auto onUiThread = [] { EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread()); };
        z.ConnectionEstablished = [this, onUiThread](const QString& g) {
            onUiThread();
            greeting = g;
            events << "connected";
        };
        z.SendProgress = [this](int64_t, int64_t) {
            // Progress can be reported many times, so it is listed once to keep the event list
            // comparable. A report that comes after the mail counts as sent is kept apart in a
            // flag, as the list would hide it.
            if (events.contains("mailsent")) progressAfterSent = true;
            if (!events.contains("progress")) events << "progress";
        };
        // The server has taken the message, but this does not end the wait: mailsent is the
        // outcome.
        z.MessageSent = [this](std::shared_ptr<EmailMessage>) { events << "sent"; };
        z.ServerError = [this](int64_t code, const QString& text, std::shared_ptr<EmailMessage>) {
            events << QString("server %1 %2").arg(code).arg(text);
            done = true;
        };
        z.Error = [this, onUiThread](int64_t code, const QString& text) {
            onUiThread();
            events << QString("error %1 %2").arg(code).arg(text);
            done = true;
        };
        z.MailSent = [this, onUiThread] {
            onUiThread();
            events << "mailsent";
            done = true;
        };
    }

    // Needed between two sends on one sender: done would still be true from the first, and wait()
    // would return before the second had an outcome. The greeting and the late progress flag are
    // kept.
    void reset() {
        events.clear();
        done = false;
    }

    // Callbacks are delivered by the event loop, so it has to run while waiting; sleeping here
    // would hold back the very outcome awaited.
    bool wait(int ms = 20000) {
        return RunEventsUntil([this] { return done; }, ms);
    }
};

// Accents in the name, the subject and both bodies make the message depend on correct encoding in
// headers and parts alike. The line break in the plain body shows how line ends are sent.
std::shared_ptr<EmailMessage> message(const QString& to = "bob@example.org") {
    auto m = std::make_shared<EmailMessage>();
    m->FromAddress = "Zoë Müller <zoe@example.org>";
    m->AddRecipient(to);
    m->Subject = "Promemoria: riunione già fissata";
    m->BodyPlainText = "Inizio: 10:00\nLuogo: Città";
    m->BodyHTML = "<p>Inizio: <b>10:00</b><br>Luogo: Città</p>";
    return m;
}

// Points the sender at a local port and replaces the message. Authentication follows from the user
// name: an empty one turns it off, which matters because a new sender has it on. TimeOutSeconds is
// left alone, so tests set it separately.
void aim(ZarnSmtp& z, int port, int64_t mode, const QString& user = {}, const QString& password = {}) {
    z.ServerSMTP = "127.0.0.1";
    z.ServerPort = port;
    z.ServerConnectionMode = mode;
    z.RequiredAuthentication = !user.isEmpty();
    z.Username = user;
    z.Password = password;
    z.SmtpSSL().CAFile = SmtpServer::caFile();
    z.MailMessage = message();
}

}  // namespace

TEST(ZarnSmtp, ANewSenderHasThePortAndSecurityItIsCreatedWith) {
    ZarnSmtp z;
    EXPECT_EQ(z.ServerPort, 25);
    EXPECT_EQ(z.ServerConnectionMode, 0);
    EXPECT_TRUE(z.RequiredAuthentication);
    EXPECT_EQ(z.TimeOutSeconds, 30);
    // The inner socket starts out matching the sender's mode 0, without security.
    EXPECT_FALSE(z.SmtpSSL().Secure);
    EXPECT_EQ(z.SmtpSSL().SMTPConnectionMode, 0);
    EXPECT_EQ(z.SmtpSSL().ConnectionType, orv::SSLConnectionType::TLSv1);
}

TEST(ZarnSmtp, ErrorTexts) {
    // Both 104 and a number outside the table, such as -5, give the same text for an unknown
    // error.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "No Error"},
        {22, "Invalid argument. Try to change port 25 to 587."},
        {100, "Open Driver Error"},
        {101, "This error code is no longer used"},
        {102, "Lost Connection"},
        {103, "Name Resolution Error"},
        {104, "Unknow Error"},
        {105, "Address In Use Error"},
        {106, "Invalid State Error"},
        {107, "Invalid Port Error"},
        {108, "Out Of Memory Error"},
        {orv::SMTPSecureSocket::kTimedOut, "The server did not answer in time."},
        {-5, "Unknow Error"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(ZarnSmtp::ErrorText(code), text) << code;
    // The socket's reason follows the code's text.
    EXPECT_EQ(ZarnSmtp::ErrorText(100, "connection refused by 127.0.0.1:25"),
              "Open Driver Error: connection refused by 127.0.0.1:25");
    // The time-out text ends in a full stop on its own; when a reason follows, a colon takes its
    // place.
    EXPECT_EQ(ZarnSmtp::ErrorText(orv::SMTPSecureSocket::kTimedOut, "h:25 did not answer within 30 seconds"),
              "The server did not answer in time: h:25 did not answer within 30 seconds");
    // An empty reason adds no colon.
    EXPECT_EQ(ZarnSmtp::ErrorText(102, ""), "Lost Connection");
}

// One row of the send test: mode is the number given to the sender, server is how the test server
// listens, and auth gives both sides the same credentials or none.
struct ModeCase {
    const char* name;
    int64_t mode;
    Mode server;
    bool auth;
};
// GoogleTest finds this by argument lookup, so it must share the namespace of ModeCase. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ZarnSmtpModes : public testing::TestWithParam<ModeCase> {};

TEST_P(ZarnSmtpModes, SendsTheMessageThatArrivesIntact) {
    const ModeCase c = GetParam();
    // The password holds an accent and a space, so a login succeeds only if both sides encode it
    // alike.
    SmtpServer server(c.server, c.auth ? "bob" : "", c.auth ? "pässword 1" : "");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ZarnSmtp z;
    Trace trace(z);
    aim(z, server.port(), c.mode, c.auth ? "bob" : "", c.auth ? "pässword 1" : "");
    z.Send();
    // Send only starts: nothing has happened yet, and the event loop runs on.
    EXPECT_TRUE(trace.events.isEmpty());
    // The flag follows the outcome, not the call to Send.
    EXPECT_FALSE(z.bMailSent);
    ASSERT_TRUE(trace.wait());

    // The whole list is compared, so a missing, extra or misplaced event fails the test.
    EXPECT_EQ(trace.events, (QStringList{"connected", "progress", "sent", "mailsent"}));
    EXPECT_TRUE(z.bMailSent);
    EXPECT_FALSE(trace.progressAfterSent);
    EXPECT_FALSE(trace.greeting.isEmpty());
    const auto got = server.waitForMessages(1);
    ASSERT_EQ(got.size(), 1);
    // A StartTls connection counts as secured too, since the message travels after the upgrade.
    EXPECT_EQ(got[0].tls, c.server != Mode::Plain);
    EXPECT_EQ(got[0].login, c.auth ? "bob" : "");
    // The envelope carries the bare address; the display name appears only in the From header
    // checked below.
    EXPECT_EQ(got[0].from, "zoe@example.org");
    EXPECT_EQ(got[0].to, QStringList{"bob@example.org"});
    const QByteArray& d = got[0].data;
    EXPECT_EQ(DecodedWords(MailHeader(d, "Subject")), "Promemoria: riunione già fissata");
    EXPECT_EQ(DecodedWords(MailHeader(d, "From")), "Zoë Müller <zoe@example.org>");
    EXPECT_EQ(MailHeader(d, "To"), "bob@example.org");
    // The body was set with a bare line feed and arrives with carriage return and line feed.
    EXPECT_EQ(MailPart(d, "text/plain; charset=UTF-8"), "Inizio: 10:00\r\nLuogo: Città");
    EXPECT_EQ(MailPart(d, "text/html; charset=UTF-8"), "<p>Inizio: <b>10:00</b><br>Luogo: Città</p>");
}

// Modes 1 and 2 both meet a server that speaks TLS from the first byte, mode 3 one that upgrades.
// Mode 0 has no row with a login, because the sender refuses to send a password over a plain
// connection. The last argument turns each row's name into the test's name, so names must be
// unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Smtp, ZarnSmtpModes,
                         testing::Values(ModeCase{"Mode0Plain", 0, Mode::Plain, false},
                                         ModeCase{"Mode1Tls", 1, Mode::ImplicitTls, true},
                                         ModeCase{"Mode1TlsNoAuth", 1, Mode::ImplicitTls, false},
                                         ModeCase{"Mode2Tls", 2, Mode::ImplicitTls, true},
                                         ModeCase{"Mode3StartTls", 3, Mode::StartTls, true},
                                         ModeCase{"Mode3StartTlsNoAuth", 3, Mode::StartTls, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZarnSmtp, StartTlsIsRequiredNotHoped) {
    // A server that cannot upgrade: mode 3 sends nothing in the clear.
    SmtpServer server(Mode::Plain);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ZarnSmtp z;
    Trace trace(z);
    aim(z, server.port(), 3);
    z.Send();
    ASSERT_TRUE(trace.wait());
    // The greeting comes before the upgrade is tried, hence connected first. The missing upgrade
    // is then reported through ServerError with code -1, not through Error.
    EXPECT_EQ(trace.events,
              (QStringList{"connected", QString("server -1 ") + orv::SMTPSecureSocket::kNoSecureConnection}));
    EXPECT_FALSE(z.bMailSent);
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(ZarnSmtp, ARefusedLoginIsAServerErrorNotAMailSent) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ZarnSmtp z;
    Trace trace(z);
    aim(z, server.port(), 1, "bob", "wrong");
    z.Send();
    ASSERT_TRUE(trace.wait());
    // The outcome is already in. The pause and one more round of events give a wrong second
    // outcome, such as a mailsent after the refusal, the chance to show up in the count below.
    QThread::msleep(50);
    QCoreApplication::processEvents();  // nothing further arrives
    ASSERT_EQ(trace.events.size(), 2) << trace.events.join(" | ").toStdString();
    EXPECT_EQ(trace.events[0], "connected");
    // Only the reply code 535 is fixed here; the words after it are the server's.
    EXPECT_TRUE(trace.events[1].startsWith("server 535 ")) << trace.events[1].toStdString();
    EXPECT_FALSE(z.bMailSent);
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(ZarnSmtp, CredentialsNeverCrossAPlainConnection) {
    // This server would take the password in the clear.
    SmtpServer server(Mode::Plain, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ZarnSmtp z;
    Trace trace(z);
    aim(z, server.port(), 0, "bob", "right");
    z.Send();
    EXPECT_TRUE(trace.events.isEmpty());  // reported from the event loop, like any outcome
    ASSERT_TRUE(trace.wait());
    // A single event means there was no connected before it: the send is refused before a
    // connection is reported.
    ASSERT_EQ(trace.events.size(), 1);
    EXPECT_TRUE(trace.events[0].startsWith(QString("error %1 The password is not sent").arg(ZarnSmtp::kErrPlainLogin)))
        << trace.events[0].toStdString();
    // The refused credentials do not stay behind in the socket either.
    EXPECT_TRUE(z.SmtpSSL().Username.isEmpty());
    EXPECT_TRUE(z.SmtpSSL().Password.isEmpty());
    EXPECT_TRUE(server.messages().isEmpty());
}

// One sender serves two servers that differ only in whether they ask for a login. The first send
// puts credentials into the socket, and the second must clear them before it connects.
TEST(ZarnSmtp, ASecondSendWithoutLoginCarriesNoEarlierCredentials) {
    SmtpServer tls(Mode::ImplicitTls, "bob", "right");
    SmtpServer open(Mode::ImplicitTls);
    ASSERT_TRUE(tls.isRunning() && open.isRunning());
    ZarnSmtp z;
    Trace trace(z);
    aim(z, tls.port(), 1, "bob", "right");
    z.Send();
    ASSERT_TRUE(trace.wait());
    ASSERT_EQ(tls.waitForMessages(1).size(), 1);

    trace.reset();
    aim(z, open.port(), 1);  // no login this time
    z.Send();
    // Checked before the event loop runs again: Send itself has emptied the credentials by the
    // time it returns.
    EXPECT_TRUE(z.SmtpSSL().Username.isEmpty());
    EXPECT_TRUE(z.SmtpSSL().Password.isEmpty());
    ASSERT_TRUE(trace.wait());
    EXPECT_EQ(trace.events.last(), "mailsent");
    const auto got = open.waitForMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].login, "");
}

TEST(ZarnSmtp, AnUnknownModeIsAnErrorNotThePreviousSettings) {
    SmtpServer server(Mode::ImplicitTls);
    ASSERT_TRUE(server.isRunning());
    // The values lie just above the known modes, below them and far outside.
    for (int64_t mode : {4, -1, 99}) {
        ZarnSmtp z;
        Trace trace(z);
        aim(z, server.port(), 1);
        z.Send();
        ASSERT_TRUE(trace.wait());
        trace.reset();
        // Only the mode changes after a good send. The server still listens and the message is
        // still set, so a sender that fell back on its earlier settings would deliver a second
        // mail.
        z.ServerConnectionMode = mode;
        z.Send();
        ASSERT_TRUE(trace.wait());
        EXPECT_EQ(
            trace.events,
            QStringList{
                QString("error %1 The connection security %2 is not known.").arg(ZarnSmtp::kErrUnknownMode).arg(mode)});
    }
    EXPECT_EQ(server.waitForMessages(3).size(), 3);  // the three good sends only
    // Waiting for three messages would not notice a fourth, so the count is read again after a
    // pause.
    QThread::msleep(50);
    EXPECT_EQ(server.messages().size(), 3);
}

TEST(ZarnSmtp, NoMessageIsAnError) {
    ZarnSmtp z;
    Trace trace(z);
    // No server is started for this port: the missing message is the only event, reported without
    // a connection.
    aim(z, 1, 1);
    // This has to follow aim(), which sets a message.
    z.MailMessage.reset();
    z.Send();
    ASSERT_TRUE(trace.wait());
    EXPECT_EQ(trace.events, QStringList{QString("error %1 There is no message to send.").arg(ZarnSmtp::kErrNoMessage)});
}

// The words of a time-out of one second on 127.0.0.1 and that port.
QString TimedOutOn(int port) {
    // With a limit of one the text says "second"; larger limits say "seconds".
    return QString("error 109 The server did not answer in time: 127.0.0.1:%1 did not answer within 1 second")
        .arg(port);
}

struct PeerCase {
    const char* name;
    BadPeer::Kind kind;
    // Selects the expected ending: the time-out text for a peer that falls silent, or error 102
    // for one that closes the connection.
    bool timesOut;  // else the peer drops the connection
};
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class ZarnSmtpBadPeers : public testing::TestWithParam<PeerCase> {};

TEST_P(ZarnSmtpBadPeers, EndInErrorWithinTheTimeOut) {
    const PeerCase c = GetParam();
    BadPeer peer(c.kind);
    ASSERT_GT(peer.port(), 0);
    ZarnSmtp z;
    Trace trace(z);
    aim(z, peer.port(), 0);
    // Set after aim() and before Send, which hands the value to the socket.
    z.TimeOutSeconds = 1;
    QElapsedTimer clock;
    clock.start();
    z.Send();
    ASSERT_TRUE(trace.wait(10000)) << "no outcome";
    // The limit is one second, so five leave room for a slow machine. A send that never ends fails
    // on the ten-second wait above instead.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_FALSE(trace.events.isEmpty());
    // Only the last event is compared, since a peer that greets before it hangs can put connected
    // ahead of the error.
    EXPECT_EQ(trace.events.last(), c.timesOut ? TimedOutOn(peer.port()) : QString("error 102 Lost Connection"))
        << trace.events.join(" | ").toStdString();
    EXPECT_FALSE(trace.events.contains("mailsent"));
    EXPECT_FALSE(z.bMailSent);
}

INSTANTIATE_TEST_SUITE_P(Smtp, ZarnSmtpBadPeers,
                         testing::Values(PeerCase{"NeverAnswers", BadPeer::Kind::Silent, true},
                                         PeerCase{"StopsAnsweringAfterHello", BadPeer::Kind::HangsLate, true},
                                         PeerCase{"DropsTheConnection", BadPeer::Kind::Drops, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZarnSmtp, TheTimeOutReachesTheSocketOnEverySend) {
    ZarnSmtp z;
    Trace trace(z);
    aim(z, 1, 0);
    z.TimeOutSeconds = 7;
    z.MailMessage.reset();  // refused before connecting; the settings are set all the same
    z.Send();
    // Read right after Send, without running events: the value is passed on during the call. The
    // second value must replace the first, even though the first send's outcome has not been
    // delivered yet.
    EXPECT_EQ(z.SmtpSSL().TimeOut, 7);
    z.TimeOutSeconds = 12;
    z.Send();
    EXPECT_EQ(z.SmtpSSL().TimeOut, 12);
    ASSERT_TRUE(trace.wait());
}

// The real server, stalling once the data went: TimeOutSeconds bounds the
// wait for the end of the data and for QUIT; a message the server took is a
// mail sent at once.
TEST(ZarnSmtp, AServerThatStallsEndsWithinTimeOutSeconds) {
    struct Case {
        const char* name;
        SmtpServer::Stall stall;
        // A stall after the data leaves the message unconfirmed, so the send times out. A stall
        // after QUIT comes when the server has already accepted it, so the mail counts as sent.
        bool sent;  // else it times out
    } cases[] = {
        {"afterData", SmtpServer::Stall::AfterData, false},
        {"afterQuit", SmtpServer::Stall::AfterQuit, true},
    };
    for (const Case& c : cases) {
        SmtpServer server(Mode::ImplicitTls, "bob", "right", c.stall);
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        ZarnSmtp z;
        Trace trace(z);
        aim(z, server.port(), 1, "bob", "right");
        z.TimeOutSeconds = 1;
        z.Send();
        ASSERT_TRUE(trace.wait()) << c.name;
        EXPECT_EQ(trace.events.last(), c.sent ? QString("mailsent") : TimedOutOn(server.port()))
            << c.name << ": " << trace.events.join(" | ").toStdString();
        EXPECT_EQ(z.bMailSent, c.sent) << c.name;
        // In the timed-out case the intermediate sent event must be missing too, not just the
        // final one.
        EXPECT_EQ(trace.events.contains("sent"), c.sent) << c.name;
        // The outcome can arrive while the socket still waits for the answer to QUIT. Waiting for
        // it to finish keeps the sender and the server alive until then; both go at the end of
        // this round.
        ASSERT_TRUE(RunEventsUntil([&] { return !z.SmtpSSL().IsSending(); })) << c.name;
    }
}
