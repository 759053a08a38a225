#pragma once
// A real SMTP server for a test: the support script on aiosmtpd, started on
// 127.0.0.1 and a free port with a certificate made for the run, stopped when
// the fixture goes.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmtpServer {
public:
    enum class Mode { Plain, StartTls, ImplicitTls };
    // A server that takes a message's data and then never answers its end, or never answers QUIT.
    enum class Stall { None, AfterData, AfterQuit };

    struct Message {
        QString from;
        QStringList to;
        bool tls = false;
        QString login;    // the user who authenticated, empty without AUTH
        QByteArray data;  // the message as it arrived
    };

    // With a user, the server demands AUTH and accepts that user and password only.
    explicit SmtpServer(Mode mode, const QString& user = {}, const QString& password = {}, Stall stall = Stall::None);
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    bool isRunning() const { return port_ > 0; }
    QString error() const { return error_; }
    int port() const { return port_; }

    // The CA that signed the server's certificate (for 127.0.0.1).
    static QString caFile();
    // A CA that signed nothing the server shows: a client trusting only it must refuse.
    static QString otherCaFile();

    // A port of 127.0.0.1 that was free a moment ago and is closed now: a
    // stopped server's. 0 when the system gave none.
    static int closedPort();

    // What has arrived so far, oldest first.
    QList<Message> messages() const;
    // Waits (running the event loop) until n messages have arrived or the time is up.
    QList<Message> waitForMessages(int n, int timeoutMs = 10000) const;

private:
    QProcess proc_;
    QTemporaryDir inbox_;
    int port_ = 0;
    QString error_;
};
