#pragma once
// Outgoing mail: a message with plain and HTML parts, and the secure SMTP
// socket that sends a queue of them on libcurl. The exchange runs on a worker
// thread; every event reaches the host on the thread that owns the socket.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Events.h"

namespace orv {

// One e-mail. Addresses are "user@host" or "Display Name <user@host>".
class EmailMessage {
public:
    QString FromAddress;
    QString Subject;
    QString BodyPlainText;
    QString BodyHTML;

    void AddRecipient(const QString& address) { to_.append(address); }
    void AddCCRecipient(const QString& address) { cc_.append(address); }
    void AddBCCRecipient(const QString& address) { bcc_.append(address); }
    const QStringList& Recipients() const { return to_; }
    const QStringList& CCRecipients() const { return cc_; }
    const QStringList& BCCRecipients() const { return bcc_; }

    // The message as it goes on the wire (headers and MIME body, CRLF line
    // ends, UTF-8); Bcc recipients appear in no header.
    QByteArray Source() const;

private:
    QStringList to_, cc_, bcc_;
};

// The TLS versions a socket accepts. Every type negotiates TLS 1.2 or newer:
// the older protocols are broken and servers no longer need them.
enum class SSLConnectionType : int64_t { SSLv23 = 1, TLSv1 = 3, TLSv11 = 4, TLSv12 = 5, TLSv13 = 6 };

class SMTPSecureSocket : public QObject {
    Q_OBJECT
public:
    explicit SMTPSecureSocket(QObject* parent = nullptr);
    ~SMTPSecureSocket() override;

    QString Address;
    int64_t Port = 25;  // 0 means 25
    QString Username;   // authenticates when not empty
    QString Password;   // handed to the server only, never logged
    bool Secure = false;
    // With Secure: 0 connects in plain and upgrades with STARTTLS, 1 is TLS from the first byte.
    int64_t SMTPConnectionMode = 0;
    SSLConnectionType ConnectionType = SSLConnectionType::TLSv1;
    QString CertificatePassword;  // no client certificate is presented
    // Certificates the server's chain must lead to; empty uses the system's.
    QString CAFile;
    // Seconds the exchange waits for the server, at every step; below 1 is 30.
    int64_t TimeOut = 30;

    std::vector<std::shared_ptr<EmailMessage>> Messages;

    // Starts sending the queue and returns at once. While an exchange runs,
    // messages appended meanwhile are sent after it.
    void SendMail();
    bool IsSending() const { return worker_.joinable(); }
    int64_t LastErrorCode() const { return lastErrorCode_; }
    // What the code of the last failure does not say, in words: who refused
    // the connection, which name was not found, how long the server was
    // waited for. Empty when there is nothing more to say.
    const QString& LastErrorReason() const { return lastErrorReason_; }
    // The words for a failure with that code on that server; `osError` is
    // the system's error number of a failed connect (0 when none is known),
    // `waited` the seconds of the time-out.
    static QString FailureReason(int64_t code, int osError, const QString& host, int64_t port, int64_t waited);

    // The server's greeting line, after its reply code.
    Event<void(const QString&)> ConnectionEstablished;
    // Answer true to cancel the exchange; unset goes on.
    Event<bool(int64_t, int64_t)> SendProgress;
    // The server accepted the message (its reply to the end of the data).
    Event<void(std::shared_ptr<EmailMessage>)> MessageSent;
    // A step refused by the server (code and text as the server gave them),
    // or kClientRefusal with the client's own text when no secure or allowed exchange
    // could be set up. The message leaves the queue; sending goes on.
    Event<void(int64_t, const QString&, std::shared_ptr<EmailMessage>)> ServerError;
    // The connection failed or broke; LastErrorCode tells which (one of the
    // codes below). The exchange ends.
    Event<void()> Error;
    // The queue is empty after sending: raised as soon as the server has
    // accepted or refused the last message, while the connection may still
    // be closing (IsSending stays true until it has, within the time-out).
    Event<void()> MailSent;

    // The client's text for the refusal of a login over a plain connection.
    static const char* const kPlainAuthRefused;
    static const char* const kNoSecureConnection;

    // LastErrorCode's values. The socket itself gives kOpenDriverError (could
    // not connect), kLostConnection, kNameResolutionError, kInvalidPortError,
    // kOutOfMemoryError and kTimedOut; the others keep their place among
    // the codes a host may be handed.
    static constexpr int64_t kNoError = 0;
    static constexpr int64_t kInvalidArgument = 22;
    static constexpr int64_t kOpenDriverError = 100;
    static constexpr int64_t kCodeNoLongerUsed = 101;
    static constexpr int64_t kLostConnection = 102;
    static constexpr int64_t kNameResolutionError = 103;
    static constexpr int64_t kAddressInUseError = 105;
    static constexpr int64_t kInvalidStateError = 106;
    static constexpr int64_t kInvalidPortError = 107;
    static constexpr int64_t kOutOfMemoryError = 108;
    static constexpr int64_t kTimedOut = 109;
    // ServerError's code for a refusal of the client's own, no server's.
    static constexpr int64_t kClientRefusal = -1;

private:
    struct Run;
    void start();
    void finished(bool socketError, bool mailSentAlready);
    void deliver(std::function<void()> fn);

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    int64_t lastErrorCode_ = 0;
    QString lastErrorReason_;
};

}  // namespace orv
