// What an SMTP server answers, from a scripted peer on the loopback, to the
// program's sender sending one message to two recipients.
#include "FuzzProcess.h"
#include "FuzzTargets.h"
#include "ScriptedSmtpPeer.h"

#include "platform/Smtp.h"

#include <QCoreApplication>

void FuzzSmtpReplies(const uint8_t* data, size_t size) {
    (void)FuzzProcess::Get();  // the event loop the sender reports through
    ScriptedSmtpPeer peer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!peer.Port()) return;
    orv::SMTPSecureSocket socket;
    socket.Address = QStringLiteral("127.0.0.1");
    socket.Port = peer.Port();
    // A step the script leaves unanswered ends within a second.
    socket.TimeOut = 1;
    auto message = std::make_shared<orv::EmailMessage>();
    message->FromAddress = QStringLiteral("Office <office@example.org>");
    message->AddRecipient(QStringLiteral("Ann <ann@example.org>"));
    message->AddCCRecipient(QStringLiteral("bob@example.org"));
    message->Subject = QStringLiteral("Meeting");
    message->BodyPlainText = QStringLiteral("Tomorrow at nine.\n.\nA line of a dot.");
    socket.Messages.push_back(message);
    int outcomes = 0, ends = 0, errors = 0;
    socket.ConnectionEstablished = [](const QString& greeting) { (void)greeting.size(); };
    socket.MessageSent = [&](std::shared_ptr<orv::EmailMessage>) { ++outcomes; };
    socket.ServerError = [&](int64_t, const QString& text, std::shared_ptr<orv::EmailMessage>) {
        (void)text.size();
        ++outcomes;
    };
    socket.MailSent = [&] { ++ends; };
    socket.Error = [&] {
        ++ends;
        ++errors;
    };
    socket.SendMail();
    // The sender's end: its report, and its worker joined.
    while (ends == 0 || socket.IsSending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    FuzzExpect(ends == 1, "one end of the sending is reported");
    FuzzExpect(outcomes + errors == 1, "the message is sent, refused, or lost with the connection, once");
}
