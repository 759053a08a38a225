// The event editor's e-mail: both messages against the real test SMTP server
// with TLS and a login, the status line for each answer of the server, and
// the sends refused before anything goes out.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "BadPeer.h"
#include "DateTestClock.h"
#include "DateTyping.h"
#include "EventEditorFixture.h"
#include "MailReportTrace.h"
#include "MailText.h"
#include "SmtpServer.h"
#include "foundation/App.h"
#include "platform/Smtp.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateText.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSmtp.h"

// Runs the editor's two mail buttons end to end and compares what the status label said with what
// the local server received. A test stores an account row, opens the editor through openNew,
// attaches the status trace, clicks, and then pumps the event loop until the last recorded line is
// a final one. Sends run asynchronously, so the trace has to be attached before the click. The
// account row with id 1 and the selected user are shared by the cases of a test and must be set
// again before each one. Handlers and refusals are also called directly, where no event loop is
// needed.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Mode = SmtpServer::Mode;

// The shown user's mail account.
struct Account {
    int port = 0;
    // Written to AN02_SSL_TIPO. The tests pair 1 with the implicit TLS server, 3 with the STARTTLS
    // server and 0 with the peer that drops connections.
    int mode = 1;
    // An empty name also stores AN02_AUTH_ON as 0, so the account goes without a login.
    QString user = "bob";
    QString password = "right";
    // False stores AN02_ACC_TEST_OK as 0, which is enough for the editor to treat the account as
    // not valid.
    bool tested = true;
    QString email = "anna@example.org";
};

class EventMailTest : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        // The refusal text is expected to name anna even for user id 42, for which setAccount
        // writes no row, so the name has to be on the selected user too.
        App::cSelUser->Username = "anna";
    }
    void setAccount(const Account& a) {
        // INSERT OR REPLACE lets a test call this repeatedly: the row with id 1 is replaced as a
        // whole, and nothing of the earlier account remains. The seven bound values must keep the
        // order of the question marks, with the login flag derived from the user name between the
        // mode and the user.
        host.exec(QStringLiteral("INSERT OR REPLACE INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_ACC_NOME, "
                                 "AN02_EMAIL, AN02_SMTP_ON, AN02_SMTP_NOME, AN02_SMTP_PORTA, AN02_SSL_TIPO, "
                                 "AN02_AUTH_ON, AN02_AUTH_USER, AN02_AUTH_PASS, AN02_ACC_TEST_OK) "
                                 "VALUES (1, 'anna', 'Anna Rossi', ?, 1, '127.0.0.1', ?, ?, ?, ?, ?, ?)"),
                  {a.email, a.port, a.mode, a.user.isEmpty() ? 0 : 1, a.user, a.password, a.tested ? 1 : 0});
    }
    // The linked contact, picked through the lookup.
    static void pickContact(EditorTestHost& host, wEventi& w, const QString& email) {
        LookupRecord row;
        row.Id = 7;
        row.Cognome = "Bianchi";
        row.Nome = "Carla";
        row.Email = email;
        // Must be set before the click, since the lookup button takes its answer from here.
        host.picked = row;
        w.btnLkpCliFor->click();
    }
    static void traceStatus(wEventi& w, QStringList& seen) { TraceMailReports(w, seen); }
    static void fillEvent(wEventi& w) {
        // The title, place and notes hold characters that HTML must escape and a line break, so
        // the plain and HTML parts of the mail have to differ.
        w.txtTitolo->SetStringValue("a < b & c");
        w.txtLuogo->setText("Sala \"A\" & 'B'");
        w.txaNote->setPlainText("first line\nsecond <line>");
    }
    static bool finished(const QStringList& seen) {
        // "Message sent." does not count as an end because "Email sent!" still follows it. The two
        // error prefixes are both needed: startsWith is case-sensitive, and "Server error" does
        // not begin with "Error". An empty list means the send has reported nothing yet.
        return !seen.isEmpty() && (seen.last() == "Email sent!" || seen.last().startsWith("Server error") ||
                                   seen.last().startsWith("Error"));
    }
};

TEST_F(EventMailTest, BothMessagesArriveAsTheFormStands) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    setAccount({.port = server.port()});
    // Filled inside the callback but checked after it, once the editor is closed.
    QList<SmtpServer::Message> got;
    openNew([&](wEventi& w) {
        QStringList seen;
        traceStatus(w, seen);
        fillEvent(w);
        // The blanks around the address are deliberate: the envelope must carry it trimmed, while
        // the field keeps the text as typed.
        pickContact(host, w, "  carla@example.org ");
        ASSERT_TRUE(w.cmdSendEmail->isEnabled());
        ASSERT_TRUE(w.cmdSendEmailToUser->isEnabled());
        w.cmdSendEmail->click();
        // The click only started the send: no report yet, the editor goes on.
        EXPECT_TRUE(seen.isEmpty());
        EXPECT_EQ(w.lblTest->text(), "");
        ASSERT_TRUE(RunEventsUntil([&] { return finished(seen); }));
        ASSERT_EQ(seen.size(), 4) << seen.join(" | ").toStdString();
        EXPECT_TRUE(seen[0].startsWith("Connection estabilished... ")) << seen[0].toStdString();
        // Something must follow the fixed prefix, namely the server's own greeting.
        EXPECT_GT(seen[0].size(), QString("Connection estabilished... ").size());
        EXPECT_EQ(seen.mid(1), (QStringList{"Sending email... ", "Message sent.", "Email sent!"}));
        EXPECT_EQ(w.txtEmail->text(), "  carla@example.org ");

        // The reminder, after an edit that was never saved.
        seen.clear();
        w.txtTitolo->SetStringValue("reminder");
        w.chkGioInt->setChecked(true);
        w.cmdSendEmailToUser->click();
        ASSERT_TRUE(RunEventsUntil([&] { return finished(seen); }));
        EXPECT_EQ(seen.last(), "Email sent!");
        // Two messages are awaited because the server keeps the first one as well; the order of
        // arrival is the order of the clicks.
        got = server.waitForMessages(2);
        closeEditor(w);
    });
    ASSERT_EQ(got.size(), 2);
    // Day and month order depends on the field's type, so the expected text is built with the same
    // formatter instead of being written out.
    const QString date = ZarnDateText::FieldFormText(orv::Date(2025, 3, 4), {editor().txtDataIni->TipoData(), "/"});
    for (const auto& m : got) {
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.login, "bob");
        EXPECT_EQ(m.from, "anna@example.org");
    }
    // The first button writes to the linked contact, the second to the account's own address; the
    // sender is the account in both.
    EXPECT_EQ(got[0].to, QStringList{"carla@example.org"});
    EXPECT_EQ(got[1].to, QStringList{"anna@example.org"});
    const QByteArray& d = got[0].data;
    EXPECT_EQ(DecodedWords(MailHeader(d, "Subject")), "a < b & c");
    EXPECT_EQ(MailHeader(d, "From"), "anna@example.org");
    // The plain part shows the dates without times and the text unescaped, with the line feed of
    // the notes turned into CRLF.
    EXPECT_EQ(MailPart(d, "text/plain; charset=UTF-8"),
              "Title:a < b & c\r\nDate and Time start:" + date + "\r\nDate and Time End:" + date +
                  "\r\nPlace:Sala \"A\" & 'B'\r\nNotes:first line\r\nsecond <line>\r\n");
    // The HTML part adds the times and escapes the text: a < b & c becomes a &lt; b &amp; c, and
    // the break in the notes becomes a br tag followed by CRLF.
    EXPECT_EQ(MailPart(d, "text/html; charset=UTF-8"),
              "<html><body style='font-family: Courier New; font-size: 14px;'>\r\n"
              "<p>Title: <strong>a &lt; b &amp; c</strong></p>\r\n"
              "<p>Date and Time start: <strong>" +
                  date +
                  " 10:00</strong></p>\r\n"
                  "<p>Date and Time End: <strong>" +
                  date +
                  " 11:30</strong></p>\r\n"
                  "<p>Place: <strong>Sala &quot;A&quot; &amp; &#39;B&#39;</strong></p>\r\n"
                  "<p>Notes: <strong>first line<br>\r\nsecond &lt;line&gt;</strong></p>\r\n"
                  "<p>&nbsp;</p>\r\n<p>&nbsp;</p>\r\n" +
                  wEventi::EventMailFooter() + "\r\n</body></html>\r\n");
    // The reminder: the form as it stood at the click, all day without times.
    const QByteArray& r = got[1].data;
    EXPECT_EQ(MailHeader(r, "Subject"), "reminder");
    // The blank before the closing tag stays where the time would have been.
    EXPECT_TRUE(
        MailPart(r, "text/html; charset=UTF-8").contains("<p>Date and Time start: <strong>" + date + " </strong></p>"));
}

TEST_F(EventMailTest, TheFooterNamesTheProductAndItsPage) {
    const QString footer = wEventi::EventMailFooter();
    EXPECT_TRUE(footer.startsWith("<p style='font-family: Courier New; font-size: 9px;'>")) << footer.toStdString();
    EXPECT_TRUE(footer.endsWith("</p>"));
    EXPECT_TRUE(footer.contains(App::PackageInfo()));
    EXPECT_TRUE(footer.contains("<a href='" + App::HomePage() + "'>"));
    // The message adds its own CRLF after the footer, so the footer itself has to be a single
    // line.
    EXPECT_FALSE(footer.contains('\n'));
}

// Each answer of a server that does not take the message, and the status line it leaves.
TEST_F(EventMailTest, StatusLineOfEachRefusal) {
    SmtpServer server(Mode::StartTls, "bob", "right");
    BadPeer dropper(BadPeer::Kind::Drops);
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    struct Case {
        const char* name;
        Account account;
        const char* recipient;
        // Compared as a prefix, so the wording a server adds after its code may vary.
        QString status;  // what the line starts with at the end
    };
    // The cases copy the port numbers, so both peers have to exist before this table is built.
    const Case cases[] = {
        {"refusedLogin",
         {.port = server.port(), .mode = 3, .password = "wrong"},
         "carla@example.org",
         "Server error: 535 - "},
        // The refused command's own reason, not the reply to the QUIT that follows.
        {"unknownMailbox",
         {.port = server.port(), .mode = 3},
         "refused@example.org",
         "Server error: 550 - 5.1.1 Mailbox unavailable"},
        {"droppedConnection",
         {.port = dropper.port(), .mode = 0, .user = ""},
         "carla@example.org",
         "Error: 102 - Lost Connection"},
    };
    for (const Case& c : cases) {
        setAccount(c.account);
        openNew([&](wEventi& w) {
            QStringList seen;
            traceStatus(w, seen);
            pickContact(host, w, c.recipient);
            w.cmdSendEmail->click();
            ASSERT_TRUE(RunEventsUntil([&] { return finished(seen); })) << c.name;
            EXPECT_TRUE(seen.last().startsWith(c.status)) << c.name << ": " << seen.join(" | ").toStdString();
            // Even the dropped connection gets this far: the peer lets the client connect before
            // it hangs up, which sets this case apart from a refused connection.
            EXPECT_TRUE(seen.first().startsWith("Connection estabilished... ")) << c.name;
            EXPECT_FALSE(seen.contains("Email sent!")) << c.name;
            closeEditor(w);
        });
    }
    EXPECT_TRUE(server.messages().isEmpty());
}

// A stopped server refuses the connection: the status line says who did.
TEST_F(EventMailTest, AStoppedServerIsNamedInTheStatusLine) {
    // A port with nobody listening, so the connection attempt itself fails and no SMTP dialogue
    // starts.
    const int stopped = SmtpServer::closedPort();
    ASSERT_GT(stopped, 0);
    setAccount({.port = stopped});
    openNew([&](wEventi& w) {
        QStringList seen;
        traceStatus(w, seen);
        pickContact(host, w, "carla@example.org");
        w.cmdSendEmail->click();
        ASSERT_TRUE(RunEventsUntil([&] { return finished(seen); }));
        EXPECT_EQ(seen.last(),
                  QString("Error: 100 - Open Driver Error: connection refused by 127.0.0.1:%1").arg(stopped))
            << seen.join(" | ").toStdString();
        closeEditor(w);
    });
}

// Sends that cannot go say why in the status line, and nothing reaches the server.
TEST_F(EventMailTest, RefusedBeforeAnythingIsSent) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const QString noAccount =
        "The user anna does not have a valid account. Set up an email account in user data and retry.";
    // The path goes through a folder named missing, so reading the account from this database
    // fails. It is declared before the table because a case keeps its address.
    orv::Database missing(host.dir.filePath("missing/none.orvalendb"));
    struct Case {
        const char* name;
        // Runs after the editor is open, so a case passes only if the send reads the account and
        // the recipient at that moment, not at opening.
        std::function<void(wEventi&)> setup;
        bool toUser;
        QString status;
    };
    const Case cases[] = {
        {"noAccountRow", [&](wEventi&) { App::cSelUser->IdUtente = 42; }, true, noAccount},
        {"untestedAccount", [&](wEventi&) { setAccount({.port = server.port(), .tested = false}); }, true, noAccount},
        {"accountUnreadable", [&](wEventi& w) { w.oUtenti.DB = &missing; }, true, wEventi::kMailAccountNonLetto()},
        {"blankRecipient", [&](wEventi& w) { w.txtEmail->setText("   "); }, false, wEventi::kMailSenzaIndirizzo()},
        {"recipientWithLineEnd", [&](wEventi& w) { w.txtEmail->setText("carla@example.org\r\nBcc: eve@example.org"); },
         false, wEventi::kMailIndirizzoACapo()},
        {"accountAddressWithLineEnd",
         [&](wEventi&) { setAccount({.port = server.port(), .email = "anna@example.org\nBcc: eve@example.org"}); },
         true, wEventi::kMailIndirizzoACapo()},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case changed: an untested or altered account here, and user id
        // 42 on the next line.
        setAccount({.port = server.port()});
        App::cSelUser->IdUtente = 1;
        openNew([&](wEventi& w) {
            c.setup(w);
            // Called directly, so the checks inside the send are reached whatever state the
            // buttons are in. The label is read straight afterwards with no event loop between,
            // which means the refusal must be written before the call returns.
            w.SendEventMail(c.toUser);
            EXPECT_EQ(w.lblTest->text(), c.status) << c.name;
            EXPECT_FALSE(w.mySmtp->SmtpSSL().IsSending()) << c.name;
            closeEditor(w);
        });
    }
    App::cSelUser->IdUtente = 1;
    EXPECT_TRUE(server.messages().isEmpty());
    // The unreadable account was reported by the store as well.
    ASSERT_FALSE(scripted.ui.Messages().empty());
    // The last message is still the one from accountUnreadable, so the three cases after it put no
    // other message on top.
    EXPECT_EQ(scripted.ui.Messages().back().text, "Routine GetMittente module UTENTI");
}

// The mail carries the dates as their fields show them, typed without
// Return and whether they name a day or not, and a press changes no field:
// not when the mail goes, not when it stops for want of an account.
TEST_F(EventMailTest, TheMailCarriesTheDatesAsTheFieldsShowThem) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    setAccount({.port = server.port()});
    DateTestClock dayFirst;  // today 14 March 2025
    // Set before openNew, so the date fields of the new editor work from the fixed day.
    host.dateClock = dayFirst.Clock();
    // Takes a snapshot of the five date and time controls as text, so one comparison covers them
    // all.
    const auto fields = [](wEventi& w) {
        return QStringList{w.txtDataIni->StringValue(), w.txtDataFin->StringValue(), w.cboOraIni->currentText(),
                           w.cboOraFin->currentText(), w.chkGioInt->isChecked() ? "all day" : "timed"};
    };
    // 44/44/2025 names no day and 0503 is an unfinished entry. Either would change if a press made
    // the fields complete or correct their text.
    const QStringList unchanged{"44/44/2025", "0503", "10:00", "11:30", "timed"};
    openNew([&](wEventi& w) {
        QStringList seen;
        traceStatus(w, seen);
        pickContact(host, w, "carla@example.org");
        TypeDate(*w.txtDataIni, "44/44/2025", false);
        TypeDate(*w.txtDataFin, "0503", false);
        ASSERT_EQ(fields(w), unchanged);
        for (QPushButton* button : {w.cmdSendEmail, w.cmdSendEmailToUser}) {
            // Without this the "Email sent!" of the first button would satisfy finished at once,
            // and the second send would not be awaited.
            seen.clear();
            button->click();
            EXPECT_EQ(fields(w), unchanged) << "at the press";
            ASSERT_TRUE(RunEventsUntil([&] { return finished(seen); }));
            EXPECT_EQ(seen.last(), "Email sent!");
            EXPECT_EQ(fields(w), unchanged) << "once sent";
        }
        // Makes the account invalid while the editor stays open, so the same typed dates also go
        // through a send that stops early.
        setAccount({.port = server.port(), .tested = false});
        w.SendEventMail(true);
        EXPECT_TRUE(w.lblTest->text().startsWith("The user anna does not have a valid account."));
        EXPECT_EQ(fields(w), unchanged) << "a send that stops";
        closeEditor(w);
    });
    const auto got = server.waitForMessages(2);
    ASSERT_EQ(got.size(), 2);
    for (const auto& m : got) {
        EXPECT_TRUE(MailPart(m.data, "text/plain; charset=UTF-8")
                        .contains("Date and Time start:44/44/2025\r\nDate and Time End:0503\r\n"));
        const QString html = MailPart(m.data, "text/html; charset=UTF-8");
        EXPECT_TRUE(html.contains("<p>Date and Time start: <strong>44/44/2025 10:00</strong></p>")) << html.toStdString();
        EXPECT_TRUE(html.contains("<p>Date and Time End: <strong>0503 11:30</strong></p>")) << html.toStdString();
    }
}

TEST_F(EventMailTest, HandlersWriteTheStatusLine) {
    auto& w = editor();
    auto mail = std::make_shared<orv::EmailMessage>();
    w.mySmtp_ConnectionEstablished("smtp.example.org ESMTP");
    EXPECT_EQ(w.lblTest->text(), "Connection estabilished... smtp.example.org ESMTP");
    // The progress figures do not appear in the line; 10 of 20 gives the same text as any other
    // pair would have to.
    w.mySmtp_SendProgress(10, 20);
    EXPECT_EQ(w.lblTest->text(), "Sending email... ");
    w.mySmtp_ServerError(1234567, "Mailbox full", mail);
    EXPECT_EQ(w.lblTest->text(), "Server error: 1234567 - Mailbox full");
    // The text for code 22 comes from ZarnSmtp and already holds the hint about the port; the
    // handler only puts the code in front.
    w.mySmtp_Error(22, ZarnSmtp::ErrorText(22));
    EXPECT_EQ(w.lblTest->text(), "Error: 22 - Invalid argument. Try to change port 25 to 587.");
    // A dropped connection fails the send unless the mail went already.
    w.mySmtp_Error(102, "Lost Connection");
    EXPECT_EQ(w.lblTest->text(), "Error: 102 - Lost Connection");
    w.mySmtp_MessageSent(mail);
    EXPECT_EQ(w.lblTest->text(), "Message sent.");
    // Set by hand, as no real send runs here. With it set, the same error 102 that was shown above
    // leaves "Email sent!" in place.
    w.mySmtp->bMailSent = true;
    w.mySmtp_MailSent();
    w.mySmtp_Error(102, "Lost Connection");
    EXPECT_EQ(w.lblTest->text(), "Email sent!");
}

TEST_F(EventMailTest, AMailUnderWayWhenTheEditorClosesStillGoes) {
    SmtpServer server(Mode::ImplicitTls, "bob", "right");
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    setAccount({.port = server.port()});
    // A QPointer turns null when its object is destroyed, which is how the test sees the closed
    // window go.
    QPointer<wEventi> first = &editor();
    openNew([&](wEventi& w) {
        // The client needs this certificate file to accept the test server's TLS certificate; it
        // must be set before the click starts the send.
        w.mySmtp->SmtpSSL().CAFile = SmtpServer::caFile();
        w.cmdSendEmailToUser->click();
        // Closed right after the click, before the event loop has had a chance to carry the mail.
        closeEditor(w);
    });
    // The next opening takes a fresh window; the closed one finishes its send first,
    // though the event loop deletes what is due at once.
    EXPECT_NE(&editor(), first.data());
    // Forces deletions that are already posted. If the window had been scheduled for deletion on
    // closing, it would be gone here and the next check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(server.waitForMessages(1).size(), 1);
    ASSERT_TRUE(RunEventsUntil([&] {
        // Deferred deletions can stay queued while events are merely pumped, so each round
        // delivers them explicitly until the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return first.isNull();
    }));
}

}  // namespace
