// The SMTP socket against a real server on 127.0.0.1, in each security mode.
#include "platform/Smtp.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>

#include "MailText.h"
#include "SmtpServer.h"

using orv::EmailMessage;
using orv::SMTPSecureSocket;
using Mode = SmtpServer::Mode;

namespace {

// Records the socket's events in the order they reach the host.
struct Trace {
    // Tests compare this list as a whole, so the order of events and their repeats count as much
    // as their presence.
    QStringList events;
    QString greeting;
    int64_t progressCalls = 0;
    // Set by the two ways a run can end, MailSent and Error. ServerError leaves it alone because
    // the queue goes on after it. A test that sends twice through one Trace has to clear it first,
    // or the second wait would see the first run's end.
    bool done = false;

    // The handlers capture this, so a Trace must stay where it was built while the socket can
    // still report to it.
    explicit Trace(SMTPSecureSocket& s) {
        s.ConnectionEstablished = [this](const QString& g) {
            // Every event reaches the host on the UI thread.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            greeting = g;
            events << "connected";
        };
        s.SendProgress = [this](int64_t, int64_t) {
            // Only the first call is logged. How often progress is reported depends on how the
            // data is split up, and logging each call would make the expected lists unpredictable.
            if (progressCalls++ == 0) events << "progress";
            return false;
        };
        s.MessageSent = [this](std::shared_ptr<EmailMessage>) { events << "sent"; };
        // The code is the server's own reply, such as 535 or 550, or -1 when the socket itself
        // refuses to go on. The tests tell the two apart by this number.
        s.ServerError = [this](int64_t code, const QString& text, std::shared_ptr<EmailMessage>) {
            events << QString("server %1 %2").arg(code).arg(text);
        };
        // The callback carries no arguments, so the code is read from the socket while the event
        // is being handled.
        s.Error = [this, &s] {
            events << QString("error %1").arg(s.LastErrorCode());
            done = true;
        };
        s.MailSent = [this] {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            events << "mailsent";
            done = true;
        };
    }

    // Runs the event loop rather than sleeping, since the callbacks are expected on this thread. A
    // false result means that neither MailSent nor Error came within ms.
    bool wait(int ms = 20000) {
        return RunEventsUntil([this] { return done; }, ms);
    }
};

// The smallest message the socket accepts. Tests vary only the recipient, which decides whether
// the socket or the server turns it down.
std::shared_ptr<EmailMessage> simpleMessage(const QString& to = "bob@example.org") {
    auto m = std::make_shared<EmailMessage>();
    m->FromAddress = "alice@example.org";
    m->AddRecipient(to);
    m->Subject = "Hello";
    m->BodyPlainText = "Plain body";
    return m;
}

// Points the socket at the server in the given security mode.
void aim(SMTPSecureSocket& s, const SmtpServer& server, Mode mode, const QString& user = {},
         const QString& password = {}, const QString& ca = SmtpServer::caFile()) {
    s.Address = "127.0.0.1";
    s.Port = server.port();
    s.CAFile = ca;
    // Two settings describe three modes: Plain gives Secure false and connection mode 0, StartTls
    // gives true and 0, ImplicitTls gives true and 1.
    s.Secure = mode != Mode::Plain;
    s.SMTPConnectionMode = mode == Mode::ImplicitTls ? 1 : 0;
    s.Username = user;
    s.Password = password;
}

// Queues the message before starting the run. The outcome is known only after trace.wait().
void send(SMTPSecureSocket& s, std::shared_ptr<EmailMessage> m) {
    s.Messages.push_back(std::move(m));
    s.SendMail();
}

}  // namespace

// The auth flag sets both the server's account and the client's login, so the two sides agree in
// each case.
struct ModeCase {
    const char* name;
    Mode mode;
    bool auth;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SmtpModes : public testing::TestWithParam<ModeCase> {};

TEST_P(SmtpModes, SendsAMultipartMessageThatArrivesIntact) {
    const ModeCase c = GetParam();
    SmtpServer server(c.mode, c.auth ? "bob" : "", c.auth ? "s3cret pass" : "");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();

    SMTPSecureSocket s;
    Trace trace(s);
    if (c.auth)
        aim(s, server, c.mode, "bob", "s3cret pass");
    else
        aim(s, server, c.mode);
    auto m = std::make_shared<EmailMessage>();
    // The name needs encoding in the header, while the envelope sender must be the bare address.
    // Both are checked below.
    m->FromAddress = "Zoë Müller <zoe@example.org>";
    m->AddRecipient("\"Smith, John\" <john@example.org>");
    m->AddCCRecipient("carol@example.org");
    m->AddBCCRecipient("hidden@example.org");
    // The line break belongs to the subject's text. It has to come back inside the decoded Subject
    // and must not start a header of its own, which the Bcc check below would notice.
    m->Subject = "Città — riunione\r\nBcc: evil@example.org";
    // A line holding a single dot ends the data in SMTP, so it must be escaped on the way and
    // arrive as one dot again. The bare line feeds are expected back as CR LF.
    m->BodyPlainText = "Line one\nLine two: àèì\n.\n";
    m->BodyHTML = "<p>Ciao <b>àèì</b></p>\n";
    send(s, m);
    ASSERT_TRUE(trace.wait());

    EXPECT_EQ(trace.events, (QStringList{"connected", "progress", "sent", "mailsent"}));
    EXPECT_FALSE(trace.greeting.isEmpty());
    // The host gets the greeting's text without the 220 reply code in front.
    EXPECT_FALSE(trace.greeting.startsWith("220"));

    const auto got = server.waitForMessages(1);
    ASSERT_EQ(got.size(), 1);
    const auto& msg = got[0];
    EXPECT_EQ(msg.tls, c.mode != Mode::Plain);
    EXPECT_EQ(msg.login, c.auth ? "bob" : "");
    EXPECT_EQ(msg.from, "zoe@example.org");
    // The envelope names To, Cc and Bcc recipients in that order as bare addresses. The hidden one
    // appears here and nowhere in the message's data.
    EXPECT_EQ(msg.to, (QStringList{"john@example.org", "carol@example.org", "hidden@example.org"}));

    const QByteArray& d = msg.data;
    EXPECT_EQ(DecodedWords(MailHeader(d, "Subject")), m->Subject);
    EXPECT_EQ(DecodedWords(MailHeader(d, "From")), "Zoë Müller <zoe@example.org>");
    // The quotes must survive: without them the comma would split this into two addresses.
    EXPECT_EQ(MailHeader(d, "To"), "\"Smith, John\" <john@example.org>");
    EXPECT_EQ(MailHeader(d, "Cc"), "carol@example.org");
    EXPECT_TRUE(MailHeader(d, "Bcc").isEmpty()) << d.toStdString();
    EXPECT_FALSE(d.contains("hidden@"));
    EXPECT_EQ(MailHeader(d, "MIME-Version"), "1.0");
    EXPECT_TRUE(MailHeader(d, "Content-Type").startsWith("multipart/alternative; boundary="));
    EXPECT_FALSE(MailHeader(d, "Date").isEmpty());
    EXPECT_EQ(MailPart(d, "text/plain; charset=UTF-8"), "Line one\r\nLine two: àèì\r\n.\r\n");
    EXPECT_EQ(MailPart(d, "text/html; charset=UTF-8"), "<p>Ciao <b>àèì</b></p>\r\n");
}

// There is no case for a login in Plain mode, because the socket refuses that before connecting; a
// separate test covers it. The last argument turns each name into the test's suffix, so names must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Smtp, SmtpModes,
                         testing::Values(ModeCase{"Plain", Mode::Plain, false},
                                         ModeCase{"StartTls", Mode::StartTls, true},
                                         ModeCase{"ImplicitTls", Mode::ImplicitTls, true},
                                         ModeCase{"ImplicitTlsNoAuth", Mode::ImplicitTls, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SmtpRefusals : public testing::TestWithParam<Mode> {};

TEST_P(SmtpRefusals, WrongPasswordIsAServerErrorAndTheQueueGoesOn) {
    SmtpServer server(GetParam(), "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    SMTPSecureSocket s;
    Trace trace(s);
    aim(s, server, GetParam(), "bob", "wrong");
    send(s, simpleMessage());
    ASSERT_TRUE(trace.wait());
    // Asserted first because the lines below index the list, and a shorter one would be read past
    // its end.
    ASSERT_EQ(trace.events.size(), 3) << trace.events.join(" | ").toStdString();
    EXPECT_EQ(trace.events[0], "connected");
    // 535 is SMTP's reply to failed authentication. Only the code is compared, as the wording
    // after it is the server's. The run still closes with "mailsent", which therefore means that
    // the queue is finished and not that a message went out.
    EXPECT_TRUE(trace.events[1].startsWith("server 535 ")) << trace.events[1].toStdString();
    EXPECT_EQ(trace.events[2], "mailsent");
    EXPECT_TRUE(server.messages().isEmpty());

    // The same socket, with the right password, sends.
    trace.done = false;
    // progressCalls is not reset, and "progress" is logged only when the count is 0. Finding it in
    // the second list thus also shows that the refused run reported no progress.
    trace.events.clear();
    s.Password = "right";
    send(s, simpleMessage());
    ASSERT_TRUE(trace.wait());
    EXPECT_EQ(trace.events, (QStringList{"connected", "progress", "sent", "mailsent"}));
    // One message at the server, with one "sent" above, shows that the message refused earlier was
    // not kept in the queue and sent along.
    EXPECT_EQ(server.waitForMessages(1).size(), 1);
}

TEST_P(SmtpRefusals, CertificateOfAnotherAuthorityIsRefused) {
    SmtpServer server(GetParam(), "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    for (const QString& ca : {SmtpServer::otherCaFile(), QString()}) {
        SMTPSecureSocket s;
        Trace trace(s);
        // Empty: the system's authorities, which do not know the test's.
        aim(s, server, GetParam(), "bob", "right", ca);
        send(s, simpleMessage());
        ASSERT_TRUE(trace.wait());
        ASSERT_GE(trace.events.size(), 2) << trace.events.join(" | ").toStdString();
        // Counted from the end because the start differs by mode: with STARTTLS the greeting comes
        // before the handshake and logs "connected", with implicit TLS the handshake comes first.
        // Only the beginning is compared, so more detail may follow the fixed text.
        EXPECT_TRUE(trace.events[trace.events.size() - 2].startsWith(QString("server -1 ") +
                                                                     SMTPSecureSocket::kNoSecureConnection))
            << trace.events.join(" | ").toStdString();
        EXPECT_EQ(trace.events.last(), "mailsent");
        EXPECT_FALSE(trace.events.contains("sent"));
    }
    EXPECT_TRUE(server.messages().isEmpty());
}

// Login needs a secure connection, so only the two TLS modes are used. The name function calls
// everything but StartTls "ImplicitTls"; a third mode would need a name of its own to avoid a
// duplicate.
INSTANTIATE_TEST_SUITE_P(Smtp, SmtpRefusals, testing::Values(Mode::StartTls, Mode::ImplicitTls),
                         [](const auto& info) { return info.param == Mode::StartTls ? "StartTls" : "ImplicitTls"; });

TEST(Smtp, StartTlsAgainstAServerWithoutItIsRefused) {
    SmtpServer server(Mode::Plain);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    SMTPSecureSocket s;
    Trace trace(s);
    aim(s, server, Mode::StartTls);
    send(s, simpleMessage());
    ASSERT_TRUE(trace.wait());
    // The greeting arrives, then the socket gives up when it cannot switch to TLS. There is no
    // "progress" or "sent": it must not fall back to sending the message unencrypted.
    EXPECT_EQ(trace.events,
              (QStringList{"connected", QString("server -1 ") + SMTPSecureSocket::kNoSecureConnection, "mailsent"}));
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(Smtp, LoginOverAPlainConnectionIsRefusedBeforeConnecting) {
    // This server would take the password in the clear.
    SmtpServer server(Mode::Plain, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    SMTPSecureSocket s;
    Trace trace(s);
    // Set by hand instead of through aim(), which would assign Secure. This way the refusal has to
    // hold for a socket whose security settings were left at their defaults.
    s.Address = "127.0.0.1";
    s.Port = server.port();
    s.Username = "bob";
    s.Password = "right";
    send(s, simpleMessage());
    ASSERT_TRUE(trace.wait());
    // No "connected" comes first, so the login was turned down before the server's greeting was
    // reported.
    EXPECT_EQ(trace.events, (QStringList{QString("server -1 ") + SMTPSecureSocket::kPlainAuthRefused, "mailsent"}));
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(Smtp, ConnectionFailuresAreSocketErrorsWithTheirReason) {
    const int64_t closedPort = SmtpServer::closedPort();
    ASSERT_GT(closedPort, 0);
    struct Case {
        QString address;
        int64_t port;
        int64_t code;
        QString reason;
    };
    // Code 100 stands for a failed connection, 107 for a port out of range and 103 for a missing
    // or unknown name. The range has to be checked on the full number: cut to 16 bits, 70000 would
    // become 4464, a valid port.
    const Case cases[] = {
        {"127.0.0.1", closedPort, 100, QString("connection refused by 127.0.0.1:%1").arg(closedPort)},
        {"127.0.0.1", 70000, 107, "the port 70000 is not between 1 and 65535"},
        {"127.0.0.1", -1, 107, "the port -1 is not between 1 and 65535"},
        {"", 25, 103, "no server is named"},
        {"host/../x", 25, 103, "the name \"host/../x\" was not found"},
        {"a b", 25, 103, "the name \"a b\" was not found"},
    };
    for (const Case& c : cases) {
        SMTPSecureSocket s;
        Trace trace(s);
        s.Address = c.address;
        s.Port = c.port;
        send(s, simpleMessage());
        ASSERT_TRUE(trace.wait()) << c.address.toStdString();
        // A socket error is the run's only event. Neither "server" nor "mailsent" goes with it,
        // unlike a refused message.
        EXPECT_EQ(trace.events, QStringList{QString("error %1").arg(c.code)}) << c.address.toStdString() << c.port;
        EXPECT_EQ(s.LastErrorCode(), c.code);
        EXPECT_EQ(s.LastErrorReason().toStdString(), c.reason.toStdString());
    }
}

TEST(Smtp, TheWordsOfEachConnectionFailure) {
    struct Case {
        int64_t code;
        int osError;
        const char* host;
        const char* reason;
    };
    // Calls the wording function directly, so no such network failure has to be provoked. The
    // system error only refines code 100, with 0 giving the general sentence. An IPv6 address gets
    // brackets to keep its colons apart from the port's, and codes without a sentence of their own
    // give an empty text.
    const Case cases[] = {
        {100, ECONNREFUSED, "mail.example.org", "connection refused by mail.example.org:587"},
        {100, EHOSTUNREACH, "10.1.2.3", "10.1.2.3:587 cannot be reached"},
        {100, ENETUNREACH, "::1", "[::1]:587 cannot be reached"},
        {100, 0, "mail.example.org", "no connection to mail.example.org:587"},
        {103, 0, "nonexistent.invalid", "the name \"nonexistent.invalid\" was not found"},
        {SMTPSecureSocket::kTimedOut, 0, "mail.example.org", "mail.example.org:587 did not answer within 30 seconds"},
        {102, 0, "mail.example.org", ""},
        {108, 0, "mail.example.org", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SMTPSecureSocket::FailureReason(c.code, c.osError, c.host, 587, 30).toStdString(), c.reason)
            << c.code << " " << c.osError;
}

TEST(Smtp, ABadMessageIsRefusedAndTheNextOneStillGoes) {
    SmtpServer server(Mode::Plain);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    SMTPSecureSocket s;
    Trace trace(s);
    aim(s, server, Mode::Plain);
    // Written into the RCPT command as it stands, this address would end the line and begin a
    // second command. It has to be refused as one invalid address.
    s.Messages.push_back(simpleMessage("bob@example.org>\r\nRCPT TO:<evil@example.org"));
    s.Messages.push_back(std::make_shared<EmailMessage>());  // no recipient
    s.Messages.push_back(simpleMessage("dave@example.org"));
    s.SendMail();
    ASSERT_TRUE(trace.wait());
    // Two refusals, then the four events of a normal send. Both refusals precede "connected", so
    // the messages are checked before the connection is reported.
    ASSERT_EQ(trace.events.size(), 6) << trace.events.join(" | ").toStdString();
    EXPECT_TRUE(trace.events[0].startsWith("server -1 The recipient's address is not valid"));
    EXPECT_EQ(trace.events[1], "server -1 The message has no recipient.");
    EXPECT_EQ(trace.events.mid(2), (QStringList{"connected", "progress", "sent", "mailsent"}));
    const auto got = server.waitForMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].to, QStringList{"dave@example.org"});
}

TEST(Smtp, ARefusedRecipientShowsTheServersReasonNotTheQuitReply) {
    SmtpServer server(Mode::Plain);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    SMTPSecureSocket s;
    Trace trace(s);
    aim(s, server, Mode::Plain);
    send(s, simpleMessage("refused@example.org"));
    ASSERT_TRUE(trace.wait());
    // The reply code and its text are reported apart, and the enhanced code 5.1.1 stays in the
    // text. "progress" is missing because the message's data is never begun.
    EXPECT_EQ(trace.events, (QStringList{"connected", "server 550 5.1.1 Mailbox unavailable", "mailsent"}));
    EXPECT_TRUE(server.messages().isEmpty());
}

// A server that stops answering once the message's data went: the exchange
// ends within the socket's own time-out, and a message the server accepted
// is reported at once, before the QUIT that the server leaves unanswered.
TEST(Smtp, AServerThatStallsEndsWithinTheTimeOut) {
    // In afterData the reply accepting the message never comes, so the run ends in a time-out
    // error. In afterQuit that reply did come, so the outcome is already settled.
    struct Case {
        const char* name;
        SmtpServer::Stall stall;
        QStringList events;
    } cases[] = {
        {"afterData",
         SmtpServer::Stall::AfterData,
         {"connected", "progress", QString("error %1").arg(SMTPSecureSocket::kTimedOut)}},
        {"afterQuit", SmtpServer::Stall::AfterQuit, {"connected", "progress", "sent", "mailsent"}},
    };
    for (const Case& c : cases) {
        SmtpServer server(Mode::StartTls, "bob", "right", c.stall);
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        SMTPSecureSocket s;
        Trace trace(s);
        aim(s, server, Mode::StartTls, "bob", "right");
        // One second, far below the 20 seconds of trace.wait(), so it is the socket's own limit
        // that ends the run.
        s.TimeOut = 1;
        send(s, simpleMessage());
        ASSERT_TRUE(trace.wait()) << c.name << ": " << trace.events.join(" | ").toStdString();
        EXPECT_EQ(trace.events, c.events) << c.name;
        // Holds in afterData too: the server has the message although the socket reports an error,
        // since the client cannot know that without the reply.
        EXPECT_EQ(server.waitForMessages(1).size(), 1) << c.name;
        // The unanswered QUIT is given up within the time-out as well, and
        // nothing more is reported after it.
        ASSERT_TRUE(RunEventsUntil([&] { return !s.IsSending(); })) << c.name;
        // Delivers what may still be queued, so that a late event would show up in the comparison
        // below.
        QCoreApplication::processEvents();
        EXPECT_EQ(trace.events, c.events) << c.name;
    }
}
