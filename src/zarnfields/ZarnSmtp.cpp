/*
 * Sends one message through an SMTP socket object and turns that socket's callbacks into the
 * widget's own events. The constructor wires the callbacks once; each Send then resets two flags,
 * copies the account fields to the socket, sets its security and either refuses or queues
 * MailMessage and starts the socket. Refusals and socket errors both reach the host through Error,
 * refusals with their own codes. The MessageSent callback sets messageWent_, and the MailSent
 * callback reads it to decide whether the host hears of success.
 */
#include "zarnfields/ZarnSmtp.h"

#include "platform/Localized.h"

#include <QMetaObject>

ZarnSmtp::ZarnSmtp(QWidget* parent) : QWidget(parent), SmtpSSL_(new orv::SMTPSecureSocket(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(50, 50);
    SmtpSSL_->ConnectionType = orv::SSLConnectionType::TLSv1;
    SmtpSSL_->Secure = false;
    SmtpSSL_->SMTPConnectionMode = 0;
    wireSocket();
}

ZarnSmtp::~ZarnSmtp() = default;

void ZarnSmtp::wireSocket() {
    // The socket reports an empty queue also after a refused message: only
    // a message that went out is a mail sent.
    SmtpSSL_->MailSent = [this] {
        if (!messageWent_) return;
        // Set before the event, so a handler that reads bMailSent already finds it true.
        bMailSent = true;
        MailSent();
    };
    SmtpSSL_->ServerError = [this](int64_t code, const QString& message, std::shared_ptr<orv::EmailMessage> m) {
        ServerError(code, message, std::move(m));
    };
    SmtpSSL_->Error = [this] {
        const int64_t code = SmtpSSL_->LastErrorCode();
        Error(code, ErrorText(code, SmtpSSL_->LastErrorReason()));
    };
    SmtpSSL_->ConnectionEstablished = [this](const QString& greeting) { ConnectionEstablished(greeting); };
    SmtpSSL_->SendProgress = [this](int64_t sent, int64_t left) {
        // Progress reported after the mail counts as sent is dropped, so the host gets none after
        // MailSent.
        if (!bMailSent) SendProgress(sent, left);
        return false;  // sending goes on
    };
    SmtpSSL_->MessageSent = [this](std::shared_ptr<orv::EmailMessage> m) {
        messageWent_ = true;
        MessageSent(std::move(m));
    };
}

QString ZarnSmtp::ErrorText(int64_t code) {
    using S = orv::SMTPSecureSocket;
    switch (code) {
    case S::kNoError: return "No Error";
    case S::kInvalidArgument: return "Invalid argument. Try to change port 25 to 587.";
    case S::kOpenDriverError: return "Open Driver Error";
    case S::kCodeNoLongerUsed: return "This error code is no longer used";
    case S::kLostConnection: return "Lost Connection";
    case S::kNameResolutionError: return "Name Resolution Error";
    case S::kAddressInUseError: return "Address In Use Error";
    case S::kInvalidStateError: return "Invalid State Error";
    case S::kInvalidPortError: return "Invalid Port Error";
    case S::kOutOfMemoryError: return "Out Of Memory Error";
    case S::kTimedOut: return orv::Tr("ZarnSmtp.kTimedOut", "The server did not answer in time.");
    default: return "Unknow Error";
    }
}

QString ZarnSmtp::ErrorText(int64_t code, const QString& reason) {
    const QString text = ErrorText(code);
    if (reason.isEmpty()) return text;
    // A final full stop gives way to the colon: "Open Driver Error" with reason "x" gives "Open
    // Driver Error: x", and "...port 25 to 587." gives "...port 25 to 587: x".
    return (text.endsWith('.') ? text.chopped(1) : text) + QStringLiteral(": ") + reason;
}

bool ZarnSmtp::applyMode() {
    orv::SMTPSecureSocket& s = *SmtpSSL_;
    switch (ServerConnectionMode) {
    case 0: s.Secure = false; return true;
    case 1:
    case 2:
        s.Secure = true;
        s.SMTPConnectionMode = 1;
        return true;
    case 3:
        s.Secure = true;
        s.SMTPConnectionMode = 0;
        return true;
    // The socket is left untouched here; Send must stop on false, since Secure may still hold an
    // earlier send's value.
    default: return false;
    }
}

// Raised from the event loop, like every other outcome, so that the host's
// code after Send runs first in every case.
void ZarnSmtp::refuse(int64_t code, const QString& text) {
    // Code and text are captured by value because the caller's arguments are gone when the event
    // runs. With this as context, Qt drops the call if the widget is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, code, text] { Error(code, text); }, Qt::QueuedConnection);
}

void ZarnSmtp::Send() {
    bMailSent = false;
    messageWent_ = false;
    orv::SMTPSecureSocket& s = *SmtpSSL_;
    s.Address = ServerSMTP;
    s.Port = ServerPort;
    s.TimeOut = TimeOutSeconds;
    // Credentials belong to this send only: none unless it logs in.
    s.Username = RequiredAuthentication ? Username : QString();
    s.Password = RequiredAuthentication ? Password : QString();
    // Must come before the login check below, which reads the Secure value set here.
    if (!applyMode()) {
        return refuse(
            kErrUnknownMode,
            orv::Tr("ZarnSmtp.kUnknownMode", "The connection security %1 is not known.").arg(ServerConnectionMode));
    }
    if (RequiredAuthentication && !s.Secure) {
        // Both were copied to the socket above, so a refused login takes them out again.
        s.Username.clear();
        s.Password.clear();
        return refuse(kErrPlainLogin, orv::Tr("ZarnSmtp.kPlainLogin",
                                              "The password is not sent over a connection that is not encrypted. "
                                              "Choose SSL, TLS or AUTO for this account, or turn its login off."));
    }
    if (!MailMessage) return refuse(kErrNoMessage, orv::Tr("ZarnSmtp.kNoMessage", "There is no message to send."));
    // MailMessage keeps its pointer, so a second Send without a new message queues the same one
    // again.
    s.Messages.push_back(MailMessage);
    s.SendMail();
}
