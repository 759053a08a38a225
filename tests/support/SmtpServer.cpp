/*
 * Runs the SMTP script as a child process and reads back what it received. The constructor has
 * openssl make the certificates if needed, starts the script and waits for a first output line
 * holding the port; a failure leaves port_ at 0 and the reason in error_. Messages come back as
 * JSON files in a temporary folder, which messages() rereads on each call and waitForMessages()
 * polls.
 */
#include "SmtpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// File names in args are relative to dir. False also covers a tool that cannot be started or runs
// for over a minute.
bool openssl(const QString& dir, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start("openssl", args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Two CAs and a server certificate signed by the first, made once per test program.
struct Certificates {
    QTemporaryDir dir;
    bool ok = false;
    QString path(const char* name) const { return dir.filePath(name); }

    Certificates() {
        const QString d = dir.path();
        // Leaves stem.key and stem.pem in the folder; -nodes keeps the key unencrypted, so openssl
        // asks for no passphrase.
        auto makeCa = [&](const QString& stem, const QString& cn) {
            return openssl(
                d, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                    "-subj", "/CN=" + cn, "-keyout", stem + ".key", "-out", stem + ".pem", "-addext",
                    "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
        };
        QFile ext(dir.filePath("server.ext"));
        ok = ext.open(QIODevice::WriteOnly) &&
             ext.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n") > 0;
        // Flushes the buffered text to disk before openssl, a separate process, reads it.
        ext.close();
        // The order matters: signing needs ca.pem and ca.key from makeCa and server.csr from the
        // request. The chain stops at the first failure.
        ok = ok && makeCa("ca", "Orvalen Test CA") && makeCa("other", "Orvalen Other CA") &&
             openssl(d, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                         "/CN=127.0.0.1", "-keyout", "server.key", "-out", "server.csr"}) &&
             openssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-days", "2", "-out", "server.pem", "-extfile", "server.ext"});
    }
};

const Certificates& certificates() {
    // Lives to the end of the program, and with it the folder the returned paths point into.
    static Certificates c;
    return c;
}

}  // namespace

QString SmtpServer::caFile() { return certificates().path("ca.pem"); }

int SmtpServer::closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // The zeroed port lets the system pick a free one, which getsockname then reads back. The
    // socket never listens.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    close(fd);
    // The port is in network byte order: 8080 (0x1F90) would read as 0x901F on a little-endian
    // machine without ntohs.
    return bound ? ntohs(a.sin_port) : 0;
}
QString SmtpServer::otherCaFile() { return certificates().path("other.pem"); }

SmtpServer::SmtpServer(Mode mode, const QString& user, const QString& password, Stall stall) {
    const Certificates& certs = certificates();
    if (!certs.ok) {
        error_ = "could not make the test certificates with openssl";
        return;
    }
    const char* modeName = mode == Mode::Plain ? "plain" : mode == Mode::StartTls ? "starttls" : "tls";
    QStringList args{QString(ORVALEN_SOURCE_DIR) + "/tests/support/smtp_server.py",
                     modeName,
                     inbox_.path(),
                     "--cert",
                     certs.path("server.pem"),
                     "--key",
                     certs.path("server.key")};
    if (!user.isEmpty()) args << "--user" << user << "--password" << password;
    if (stall != Stall::None) args << "--stall" << (stall == Stall::AfterData ? "data" : "quit");
    // Error output must not mix with the line that carries the port, and is read separately when
    // the start fails.
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.start(ORVALEN_PYTHON, args);
    if (!proc_.waitForStarted(10000)) {
        error_ = "could not start " ORVALEN_PYTHON ": " + proc_.errorString();
        return;
    }
    while (!proc_.canReadLine() && proc_.state() == QProcess::Running) proc_.waitForReadyRead(200);
    // If the script ended without printing a line, this is empty, toInt fails and its error output
    // becomes the reason.
    const QByteArray line = proc_.readLine().trimmed();
    bool ok = false;
    const int port = line.toInt(&ok);
    if (!ok || port <= 0) {
        error_ = "the SMTP server did not start: " + QString::fromUtf8(proc_.readAllStandardError());
        return;
    }
    // Set last, since isRunning() tests only this value.
    port_ = port;
}

SmtpServer::~SmtpServer() {
    if (proc_.state() == QProcess::NotRunning) return;
    // Lets the script end by itself before it is killed. It has to be gone here, as inbox_ is
    // destroyed before proc_ and takes its folder along.
    proc_.closeWriteChannel();
    if (!proc_.waitForFinished(5000)) {
        proc_.kill();
        proc_.waitForFinished(2000);
    }
}

QList<SmtpServer::Message> SmtpServer::messages() const {
    QList<Message> out;
    const QDir dir(inbox_.path());
    // The oldest-first order rests on the file names sorting by arrival.
    for (const QString& name : dir.entryList({"msg*.json"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Message m;
        m.from = o["from"].toString();
        for (const auto& v : o["to"].toArray()) m.to << v.toString();
        m.tls = o["tls"].toBool();
        m.login = o["login"].toString();
        // JSON strings cannot hold arbitrary bytes, so the message travels as base64 and comes
        // back byte for byte.
        m.data = QByteArray::fromBase64(o["data"].toString().toLatin1());
        out << m;
    }
    return out;
}

QList<SmtpServer::Message> SmtpServer::waitForMessages(int n, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    // Read once before the deadline is looked at, so even a timeout of 0 returns what is there.
    // The result may hold more than n messages, or fewer when time runs out.
    QList<Message> got = messages();
    while (got.size() < n && !deadline.hasExpired()) {
        // A client on this thread can only send while events are processed; the sleep keeps the
        // polling from using a full core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        got = messages();
    }
    return got;
}
