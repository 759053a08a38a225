/*
 * Builds e-mail messages as MIME text and sends them over SMTP with libcurl on a worker thread.
 * SendMail() leads to start(), which checks the settings, turns the queued messages into jobs and
 * starts the thread; exec() then makes one transfer for each job not refused beforehand. libcurl's
 * callbacks feed the text, watch the clock and read the server's replies, which usually settle a
 * message's outcome before the transfer returns. The worker reports to the socket's thread through
 * deliver(), in order, and finished() comes last: it joins the thread and, after a run without a
 * socket error, may start another.
 */
#include "platform/Smtp.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <chrono>
#include <mutex>

namespace orv {

const char* const SMTPSecureSocket::kPlainAuthRefused =
    "The password is not sent over a connection that is not encrypted.";
const char* const SMTPSecureSocket::kNoSecureConnection = "A secure connection could not be established.";

namespace {

// --- The message on the wire -------------------------------------------------

struct Mailbox {
    // Empty for a bare address; the quotes and backslash escapes are already removed.
    QString name;
    QString address;
};

// Takes both a bare address and a name followed by an address in angle brackets. The last '<'
// counts, so a name may hold one itself. For "Sales <x>", 9 characters with '<' at 6, the address
// is the 9 - 6 - 2 = 1 character from 7 on.
Mailbox splitMailbox(const QString& text) {
    const QString t = text.trimmed();
    if (t.endsWith('>')) {
        const qsizetype open = t.lastIndexOf('<');
        if (open >= 0) {
            QString name = t.left(open).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2).replace("\\\"", "\"").replace("\\\\", "\\");
            return {name, t.mid(open + 1, t.size() - open - 2).trimmed()};
        }
    }
    return {{}, t};
}

// An address that cannot smuggle a command or a header into the exchange.
bool validAddress(const QString& address) {
    // An empty string passes, which is why start() tests the recipients for emptiness separately.
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == '<' || c == '>' || c == ',') return false;
    return true;
}

// Line breaks are below 0x20 and fail here, so a subject or name that holds one goes out as
// encoded words and cannot begin a new header line.
bool printableAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 encoded words, split on whole UTF-8 characters, folded one per line.
QByteArray encodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // 45 bytes become 60 characters of base64, and with the 12 of the frame 72, within the 75
        // that an encoded word may have. If the cut falls on a continuation byte, it moves back to
        // the start of that character: a two-byte character at 44 and 45 makes end 44, and goes
        // whole into the next word.
        qsizetype end = std::min(i + 45, utf8.size());
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(i, end - i).toBase64() + "?=";
        i = end;
    }
    return out;
}

QByteArray headerText(const QString& text) {
    // Plain text goes out on one unfolded line; the limit of 900 keeps it, with the header's name,
    // under the 998 characters SMTP allows in a line.
    if (printableAscii(text) && text.size() <= 900) return text.toLatin1();
    return encodedWords(text);
}

QByteArray mailbox(const QString& text) {
    const Mailbox m = splitMailbox(text);
    if (m.name.isEmpty()) return m.address.toUtf8();
    QByteArray name;
    if (printableAscii(m.name)) {
        QString quoted = m.name;
        // Backslashes are doubled before the quotes are escaped; the other way round, the
        // backslashes added for the quotes would be doubled too.
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        name = "\"" + quoted.toLatin1() + "\"";
    } else {
        name = encodedWords(m.name);
    }
    return name + " <" + m.address.toUtf8() + ">";
}

QByteArray addressList(const QStringList& list) {
    QByteArray out;
    for (const QString& a : list) {
        if (!out.isEmpty()) out += ",\r\n ";
        out += mailbox(a);
    }
    return out;
}

QByteArray crlf(const QString& text) {
    QString t = text;
    // Pairs are reduced to a single \n first, or each \r\n would end as two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    t.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
    return t.toUtf8();
}

// Cuts the base64 into lines of 76 characters, the most MIME allows: 100 bytes give 136
// characters, a line of 76 and one of 60. Each line ends in CRLF, the last included, so a boundary
// can follow directly; empty data gives no line.
QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray textPart(const char* subtype, const QString& body) {
    return QByteArray("Content-Type: text/") + subtype +
           "; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           base64Lines(crlf(body));
}

}  // namespace

// Bcc recipients are left out of the headers on purpose: start() adds them to the envelope's
// recipients, and writing them here would show them to every reader. Addresses are written as they
// stand, so start() calls this only after its own address checks have passed.
QByteArray EmailMessage::Source() const {
    const QString fromAddress = splitMailbox(FromAddress).address;
    const qsizetype at = fromAddress.lastIndexOf('@');
    // Without an '@', or with nothing after it, the Message-ID still needs a right-hand side.
    const QString domain = at >= 0 && at + 1 < fromAddress.size() ? fromAddress.mid(at + 1) : "localhost";

    QByteArray h;
    h += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    h += "From: " + mailbox(FromAddress) + "\r\n";
    if (!to_.isEmpty()) h += "To: " + addressList(to_) + "\r\n";
    if (!cc_.isEmpty()) h += "Cc: " + addressList(cc_) + "\r\n";
    h += "Subject: " + headerText(Subject) + "\r\n";
    h += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toUtf8() +
         ">\r\n";
    h += "MIME-Version: 1.0\r\n";

    const bool hasHtml = !BodyHTML.isEmpty();
    // With both bodies empty this sends an empty plain text part.
    if (!hasHtml) return h + textPart("plain", BodyPlainText);
    if (BodyPlainText.isEmpty()) return h + textPart("html", BodyHTML);

    // The underscore is not in the base64 alphabet, so the boundary cannot turn up inside either
    // encoded body.
    const QByteArray boundary = "=_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    h += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    // The plain text goes first because the parts of multipart/alternative are ordered from the
    // simplest to the preferred; readers show the last one they can.
    h += "--" + boundary + "\r\n" + textPart("plain", BodyPlainText);
    h += "--" + boundary + "\r\n" + textPart("html", BodyHTML);
    h += "--" + boundary + "--\r\n";
    return h;
}

// --- The exchange on the worker thread ---------------------------------------

namespace {

// One message made ready for the worker. The sender and the recipients carry their angle brackets,
// and data stays empty when there is a refusal.
struct Job {
    std::shared_ptr<EmailMessage> message;
    std::string from;
    std::vector<std::string> recipients;
    QByteArray data;
    QString refusal;  // set when the message cannot be sent as it stands
};

// libcurl's global set-up must be done before any handle is made and is not thread-safe in every
// build, so the constructor of each socket comes through here and only the first call does the
// work.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The settings and state of one run over the queue. start() fills it before the thread begins;
// from then on the worker alone uses it, libcurl's callbacks included, since they run inside
// curl_easy_perform(). That is why its fields need no lock, and why closures passed to post()
// capture copies and the owner, not the Run.
struct SMTPSecureSocket::Run {
    SMTPSecureSocket* owner = nullptr;
    std::string url, user, password, caFile;
    QString host;  // as the account names it, for the words of a failure
    int64_t port = 25;
    long osError = 0;  // of the last failed connect
    // At most one of the two is true; both are false for an unencrypted exchange.
    bool tls = false, startTls = false;
    long timeout = 30;
    std::vector<Job> jobs;

    // State of the transfer under way.
    const Job* job = nullptr;
    bool lastJob = false;
    qsizetype offset = 0;
    // Set for each new socket and cleared by the first reply line read from it.
    bool greetingPending = false;
    bool uploading = false;  // the message's text has started to go
    bool decided = false;    // the server accepted or refused the message
    bool mailSentPosted = false;
    long lastCode = 0;
    QString lastText, pendingText;
    // The last refusal of the exchange: the reply to QUIT that follows it is
    // no reason of the server's.
    long refusalCode = 0;
    QString refusalText;
    char errbuf[CURL_ERROR_SIZE] = {};
    // The last time anything came or went, for the time-out at every step.
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    bool timedOut = false;

    void touch() { lastActivity = std::chrono::steady_clock::now(); }

    void post(std::function<void()> fn) { owner->deliver(std::move(fn)); }

    // Hands libcurl the next piece of the message; returning 0 tells it that the text is complete.
    // The first piece sets uploading, from which replied() knows that the next reply is the
    // verdict on the message.
    static size_t read(char* buf, size_t size, size_t n, void* p) {
        auto* r = static_cast<Run*>(p);
        const QByteArray& data = r->job->data;
        const qsizetype left = data.size() - r->offset;
        const qsizetype chunk = std::min<qsizetype>(left, static_cast<qsizetype>(size * n));
        if (chunk <= 0) return 0;
        memcpy(buf, data.constData() + r->offset, static_cast<size_t>(chunk));
        r->offset += chunk;
        r->uploading = true;
        r->touch();
        const int64_t sent = r->offset, rest = data.size() - r->offset;
        SMTPSecureSocket* o = r->owner;
        r->post([o, sent, rest] {
            // This runs on the socket's thread; the worker sees the flag at its next progress()
            // call or before the next job.
            if (o->SendProgress(sent, rest)) o->cancel_ = true;
        });
        return static_cast<size_t>(chunk);
    }

    // libcurl calls this regularly, also while nothing moves. A return other than 0 aborts the
    // transfer. The clock measures silence, not the whole length: a slow upload of ten minutes
    // goes on as long as no gap exceeds the time-out.
    static int progress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* r = static_cast<Run*>(p);
        // Once timed out, the clean-up that follows (QUIT) does not wait again.
        if (r->timedOut || r->owner->cancel_) return 1;
        if (std::chrono::steady_clock::now() - r->lastActivity > std::chrono::seconds(r->timeout)) {
            r->timedOut = true;
            return 1;
        }
        return 0;
    }

    // libcurl calls this for each socket it creates, before connecting. If it tries several
    // addresses the flag is simply set again, and ConnectionEstablished() is raised by the one
    // whose greeting arrives.
    static int sockopt(void* p, curl_socket_t, curlsocktype) {
        static_cast<Run*>(p)->greetingPending = true;
        return CURL_SOCKOPT_OK;
    }

    // The server's replies are read here; of what the client sends (the
    // login among it) only a whole "QUIT" line is recognised, and nothing is
    // kept. A line after a 334 is a login's answer, never a command.
    static int debug(CURL*, curl_infotype type, char* text, size_t size, void* p) {
        auto* r = static_cast<Run*>(p);
        // The text kind is libcurl's own commentary, not traffic, so it must not reset the clock.
        if (type != CURLINFO_TEXT) r->touch();
        // The buffer does not end in a zero byte, so the length is compared before the bytes.
        if (type == CURLINFO_HEADER_OUT && r->lastCode != 334 && size == 6 && memcmp(text, "QUIT\r\n", 6) == 0)
            r->quitting();
        if (type != CURLINFO_HEADER_IN) return 0;
        const QString chunk = QString::fromUtf8(text, static_cast<qsizetype>(size));
        for (const QString& raw : chunk.split('\n', Qt::SkipEmptyParts)) {
            const QString line = raw.trimmed();
            if (line.size() < 3) continue;
            const QString body = line.mid(4).trimmed();
            if (r->greetingPending) {
                r->greetingPending = false;
                SMTPSecureSocket* o = r->owner;
                r->post([o, body] { o->ConnectionEstablished(body); });
            }
            // A hyphen after the code means that more lines of the same reply follow. "250-SIZE"
            // and then "250 OK" reach replied() once, as code 250 with the text "SIZE OK".
            const bool more = line.size() > 3 && line[3] == '-';
            r->pendingText += (r->pendingText.isEmpty() ? "" : " ") + body;
            if (!more) {
                r->replied(line.left(3).toLong(), r->pendingText);
                r->pendingText.clear();
            }
        }
        return 0;
    }

    // A whole reply of the server. The one that follows the message's text
    // accepts or refuses it: that is the outcome, whatever QUIT then brings.
    void replied(long code, const QString& text) {
        lastCode = code;
        lastText = text;
        // The 354 that invites the text comes before the first read(), so it is not taken for the
        // verdict.
        if (uploading && !decided) {
            if (code >= 200 && code < 300)
                decide({Outcome::Sent, 0, {}});
            else
                decide({Outcome::Refused, code, text});
            return;
        }
        if (code >= 400) {
            refusalCode = code;
            refusalText = text;
        }
    }

    // The client ends the exchange: a refusal heard so far is the outcome.
    void quitting() {
        // Decided here, not after the transfer, so that the refusal is reported without waiting
        // for the server's answer to QUIT.
        if (!decided && refusalCode >= 400) decide({Outcome::Refused, refusalCode, refusalText});
    }

    // Makes the one handle that serves all jobs of the run; exec() adds what differs per message.
    // Two switches carry the callbacks: progress() is called only with NOPROGRESS at 0, and
    // debug() only with VERBOSE at 1. Without the first, time-outs and cancelling stop working;
    // without the second, no reply is read. Returns null when libcurl cannot make a handle.
    CURL* newHandle() {
        CURL* h = curl_easy_init();
        if (!h) return nullptr;
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        // An empty string also overrides proxies named in the environment.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &Run::read);
        curl_easy_setopt(h, CURLOPT_READDATA, this);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Run::progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &Run::sockopt);
        curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Run::debug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
        // libcurl must not use signals for its time-outs in a program with several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // A server that stops answering ends the exchange instead of holding it
        // forever: while connecting, and at every later step through progress().
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        // Each exchange ends with its own QUIT under these settings; a kept
        // connection would be closed later by libcurl's own clean-up, which
        // waits two minutes for a server that does not answer.
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeout);
        // This is the lowest version accepted, not the only one.
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
        // With ALL, a server that does not offer STARTTLS fails the transfer before the login
        // instead of going on unencrypted; classify() gets CURLE_USE_SSL_FAILED.
        if (startTls) curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        if (!user.empty()) {
            curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
        }
        return h;
    }

    enum class Outcome { Sent, Refused, SocketError };
    struct Result {
        Outcome outcome;
        int64_t code = 0;
        QString text;
    };

    // Names the outcome of a transfer that ended undecided. Refused concerns this message only,
    // and the queue goes on; SocketError ends the run.
    Result classify(CURL* h, CURLcode rc) {
        long resp = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resp);
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osError);
        const QString detail = QString::fromUtf8(errbuf);
        // Comes first because a time-out found by progress() reaches here as an aborted callback,
        // which would otherwise count as a lost connection.
        if (timedOut || rc == CURLE_OPERATION_TIMEDOUT) return {Outcome::SocketError, kTimedOut, {}};
        switch (rc) {
        case CURLE_OK: return {Outcome::Sent, kNoError, {}};
        case CURLE_COULDNT_RESOLVE_HOST: return {Outcome::SocketError, kNameResolutionError, {}};
        case CURLE_COULDNT_CONNECT: return {Outcome::SocketError, kOpenDriverError, {}};
        case CURLE_OUT_OF_MEMORY: return {Outcome::SocketError, kOutOfMemoryError, {}};
        case CURLE_URL_MALFORMAT: return {Outcome::SocketError, kInvalidPortError, {}};
        case CURLE_USE_SSL_FAILED: return {Outcome::Refused, kClientRefusal, kNoSecureConnection};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return {Outcome::Refused, kClientRefusal, QString(kNoSecureConnection) + " " + detail};
        default: break;
        }
        // The server's own words go before the general ones: a login refused with 535 is reported
        // with that reply, and the text about login methods is left for when no refusal was heard.
        if (refusalCode >= 400) return {Outcome::Refused, refusalCode, refusalText};
        if (resp >= 400) return {Outcome::Refused, resp, lastText};
        if (rc == CURLE_LOGIN_DENIED)
            return {Outcome::Refused, kClientRefusal, "The server offers no login method that the client supports."};
        return {Outcome::SocketError, kLostConnection, {}};
    }

    // The message's outcome, reported at once; the last message's also ends
    // the queue for the host, while the connection closes behind it.
    void decide(const Result& r) {
        decided = true;
        if (r.outcome == Outcome::Sent) {
            auto m = job->message;
            SMTPSecureSocket* o = owner;
            // The captured pointer keeps the message alive until the handler has run, even after
            // the Run and its jobs are gone.
            post([o, m] { o->MessageSent(m); });
        } else {
            refuse(r.code, r.text, job->message);
        }
        if (lastJob) {
            mailSentPosted = true;
            SMTPSecureSocket* o = owner;
            post([o] { o->MailSent(); });
        }
    }

    // Clears what the previous transfer left behind. A decided or refusalCode carried over would
    // give this message the outcome of the one before.
    void startJob(const Job& j) {
        job = &j;
        // Compares addresses, so jobs must not change size while the run lasts.
        lastJob = &j == &jobs.back();
        offset = 0;
        uploading = decided = false;
        lastCode = refusalCode = 0;
        lastText.clear();
        refusalText.clear();
        pendingText.clear();
        errbuf[0] = 0;
        timedOut = false;
        touch();
    }

    void exec() {
        CURL* h = newHandle();
        if (!h) return finish(kOutOfMemoryError);
        for (Job& j : jobs) {
            if (owner->cancel_) break;
            // Refused without contacting the server, and the queue goes on. If this is the last
            // job, mailSentPosted stays false and finished() raises MailSent() instead.
            if (!j.refusal.isEmpty()) {
                refuse(kClientRefusal, j.refusal, j.message);
                continue;
            }
            curl_slist* rcpt = nullptr;
            for (const std::string& r : j.recipients) rcpt = curl_slist_append(rcpt, r.c_str());
            curl_easy_setopt(h, CURLOPT_MAIL_FROM, j.from.c_str());
            curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
            curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(j.data.size()));
            startJob(j);
            const CURLcode rc = curl_easy_perform(h);
            // libcurl keeps only a pointer to the recipients' list, so it is freed after the
            // transfer, not before.
            curl_slist_free_all(rcpt);
            // The outcome was already posted from debug(); rc now tells only how the connection
            // closed, and must not change it.
            if (decided) continue;
            const Result r = classify(h, rc);
            if (r.outcome == Outcome::SocketError) {
                // The handle is closed before finish() posts the end, because finished() joins
                // this thread and would hold up the socket's thread for as long as the closing
                // takes.
                curl_easy_cleanup(h);
                return finish(r.code);
            }
            decide(r);
        }
        curl_easy_cleanup(h);
        finish(kNoError);
    }

    void refuse(int64_t code, const QString& text, std::shared_ptr<EmailMessage> m) {
        SMTPSecureSocket* o = owner;
        post([o, code, text, m] { o->ServerError(code, text, m); });
    }

    // The last post of a run. The error's code and reason are stored by the posted closure, so
    // they change on the socket's thread, just before the handlers that may read them.
    void finish(int64_t socketError) {
        SMTPSecureSocket* o = owner;
        const bool mailSentAlready = mailSentPosted;
        const QString reason = FailureReason(socketError, int(osError), host, port, timeout);
        post([o, socketError, reason, mailSentAlready] {
            o->lastErrorCode_ = socketError;
            o->lastErrorReason_ = reason;
            o->finished(socketError != kNoError, mailSentAlready);
        });
    }
};

// --- The socket on the UI thread ---------------------------------------------

SMTPSecureSocket::SMTPSecureSocket(QObject* parent) : QObject(parent) { globalInit(); }

// The worker uses the owner through a plain pointer, so it must have ended before the object goes.
// The flag makes progress() abort a transfer under way, and the join then waits for the thread.
SMTPSecureSocket::~SMTPSecureSocket() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Runs fn later in the thread this object lives in. Calls keep their order, and Qt drops those
// still waiting when the object is destroyed.
void SMTPSecureSocket::deliver(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void SMTPSecureSocket::SendMail() {
    if (IsSending()) return;  // the running exchange takes the new messages when it ends
    cancel_ = false;
    start();
}

// Called by SendMail() and by finished(), both with no worker running. The port and host are
// checked before the queue is touched, so after either failure the messages are still in Messages.
void SMTPSecureSocket::start() {
    auto run = std::make_shared<Run>();
    run->owner = this;

    const int64_t port = Port == 0 ? 25 : Port;
    auto fail = [this, port](int64_t code) {
        const QString reason = FailureReason(code, 0, Address.trimmed(), port, 0);
        // Queued, so that Error() is raised after SendMail() has returned, as it is for failures
        // found by the worker.
        deliver([this, code, reason] {
            lastErrorCode_ = code;
            lastErrorReason_ = reason;
            Error();
        });
    };
    if (port < 1 || port > 65535) return fail(kInvalidPortError);
    const QByteArray host = QUrl::toAce(Address.trimmed());
    // The host becomes part of the URL, so characters such as '/' or '@', which would change how
    // the URL is read, are refused here.
    static const QRegularExpression hostName("^[A-Za-z0-9._-]+$"), ipv6("^[0-9A-Fa-f:.]+$");
    const bool v6 = Address.contains(':');
    if (host.isEmpty() || !(v6 ? ipv6 : hostName).match(QString::fromLatin1(host)).hasMatch())
        return fail(kNameResolutionError);

    // Mode 1 encrypts from the first byte; every other mode starts in plain text and upgrades.
    // Without Secure neither applies.
    run->tls = Secure && SMTPConnectionMode == 1;
    run->startTls = Secure && SMTPConnectionMode != 1;
    run->url = std::string(run->tls ? "smtps://" : "smtp://") + (v6 ? "[" : "") + host.toStdString() + (v6 ? "]" : "") +
               ":" + std::to_string(port);
    run->host = Address.trimmed();
    run->port = port;
    run->user = Username.toStdString();
    run->password = Password.toStdString();
    run->caFile = CAFile.toStdString();
    // Below 1 means the default of 30 seconds; the upper limit is a day, 86400.
    run->timeout = TimeOut < 1 ? 30L : static_cast<long>(std::min<int64_t>(TimeOut, 24 * 3600));

    const bool plainLogin = !Username.isEmpty() && !Secure;
    for (const auto& m : Messages) {
        Job job;
        job.message = m;
        if (!m) continue;
        const QString from = splitMailbox(m->FromAddress).address;
        QStringList all = m->Recipients();
        all += m->CCRecipients();
        all += m->BCCRecipients();
        // The checks overwrite each other, so the last one that fails gives the text: a bad
        // recipient hides a bad sender, and either hides the refusal of a plain login.
        if (plainLogin)
            job.refusal = kPlainAuthRefused;
        else if (all.isEmpty())
            job.refusal = "The message has no recipient.";
        if (!validAddress(from)) job.refusal = "The sender's address is not valid: " + from;
        job.from = (QStringLiteral("<") + from + QStringLiteral(">")).toStdString();
        for (const QString& a : all) {
            const QString addr = splitMailbox(a).address;
            if (addr.isEmpty() || !validAddress(addr)) job.refusal = "The recipient's address is not valid: " + addr;
            job.recipients.push_back((QStringLiteral("<") + addr + QStringLiteral(">")).toStdString());
        }
        if (job.refusal.isEmpty()) job.data = m->Source();
        run->jobs.push_back(std::move(job));
    }
    // What is in Messages from here on was added during the run, which is how finished() knows
    // that another is needed.
    Messages.clear();
    // The closure shares ownership of the Run, which lives until exec() has returned.
    worker_ = std::thread([run] { run->exec(); });
}

// Puts a socket error into words. osError matters only for a failed connect and waited only for a
// time-out, so callers pass 0 where they do not apply. The host "::1" with port 25 is written
// "[::1]:25". Other codes give an empty string.
QString SMTPSecureSocket::FailureReason(int64_t code, int osError, const QString& host, int64_t port, int64_t waited) {
    const QString server = (host.contains(':') ? "[" + host + "]" : host) + ":" + QString::number(port);
    switch (code) {
    case kOpenDriverError:
        if (osError == ECONNREFUSED) return "connection refused by " + server;
        if (osError == ENETUNREACH || osError == EHOSTUNREACH) return server + " cannot be reached";
        return "no connection to " + server;
    case kNameResolutionError:
        return host.isEmpty() ? QStringLiteral("no server is named") : "the name \"" + host + "\" was not found";
    case kInvalidPortError: return "the port " + QString::number(port) + " is not between 1 and 65535";
    case kTimedOut:
        return server + " did not answer within " + QString::number(waited) + (waited == 1 ? " second" : " seconds");
    default: return {};
    }
}

void SMTPSecureSocket::finished(bool socketError, bool mailSentAlready) {
    // start() assigns a new thread to worker_, and assigning over one not yet joined ends the
    // program. The worker has posted its last call by now, so the wait is short.
    if (worker_.joinable()) worker_.join();
    if (socketError) {
        Error();
        return;
    }
    if (!Messages.empty() && !cancel_) {
        start();
        return;
    }
    // Raised here when the worker did not post it with the last message's outcome, as when the
    // last job was refused beforehand or the queue held no job.
    if (!mailSentAlready) MailSent();
}

}  // namespace orv

#include "moc_Smtp.cpp"
