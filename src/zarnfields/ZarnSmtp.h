#pragma once
// The mail sender: placed on a window where it shows nothing, it sends one
// message through a user's SMTP account and reports the sending through its
// events, on the UI thread, while the window goes on working.
#include "platform/Events.h"
#include "platform/Smtp.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class ZarnSmtp : public QWidget {
    Q_OBJECT
public:
    explicit ZarnSmtp(QWidget* parent = nullptr);
    ~ZarnSmtp() override;

    // ---- The account, copied in by the host ----
    QString VisualizedName;  // held for the host; the message carries the sender
    QString Email;
    QString ServerSMTP;
    int64_t ServerPort = 25;
    // 0 no TLS, 1 and 2 TLS from the first byte, 3 plain upgraded with STARTTLS (required).
    int64_t ServerConnectionMode = 0;
    bool RequiredAuthentication = true;
    QString Username;
    QString Password;             // handed to the server only; never shown, logged or kept elsewhere
    int64_t TimeOutSeconds = 30;  // waiting for the server, at every step of a send

    std::shared_ptr<orv::EmailMessage> MailMessage;
    bool bMailSent = false;  // false from Send on, true once the mail went

    // ---- Events to the host, in the order of a sending ----
    orv::Event<void(int64_t code, const QString& message)> Error;
    // The message went out (not raised after a refusal: ServerError says why).
    orv::Event<void()> MailSent;
    orv::Event<void(int64_t code, const QString& message, std::shared_ptr<orv::EmailMessage> email)> ServerError;
    orv::Event<void(const QString& greeting)> ConnectionEstablished;
    orv::Event<void(int64_t bytesSent, int64_t bytesLeft)> SendProgress;
    orv::Event<void(std::shared_ptr<orv::EmailMessage> email)> MessageSent;

    // Starts sending MailMessage and returns at once; the outcome arrives
    // through the events. A send that cannot start as set up (a login over
    // a plain connection, an unknown mode, no message) ends in Error at once,
    // before anything is sent.
    void Send();

    // The text of a socket error code, and that text with the socket's
    // reason after it, as the Error event gives it.
    static QString ErrorText(int64_t code);
    static QString ErrorText(int64_t code, const QString& reason);

    // Codes of the Error event for a send refused before connecting.
    static constexpr int64_t kErrPlainLogin = 1001;
    static constexpr int64_t kErrUnknownMode = 1002;
    static constexpr int64_t kErrNoMessage = 1003;

    orv::SMTPSecureSocket& SmtpSSL() { return *SmtpSSL_; }

private:
    // Applies the account's security to the socket; false when the mode is unknown.
    bool applyMode();
    void wireSocket();
    void refuse(int64_t code, const QString& text);

    orv::SMTPSecureSocket* SmtpSSL_ = nullptr;
    bool messageWent_ = false;  // this send's message reached the server
};
