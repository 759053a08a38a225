/*
 * Takes header values and base64 text parts out of a raw mail message, and runs the event loop
 * until a condition holds. A header value comes back still encoded; DecodedWords turns it into
 * text.
 */
#include "MailText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

QByteArray MailHeader(const QByteArray& data, const QByteArray& name) {
    const QByteArray head = data.left(data.indexOf("\r\n\r\n"));
    QByteArray value;
    bool in = false;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A folded line keeps its leading blank, which DecodedWords drops between two encoded
        // words.
        if (in && (l.startsWith(' ') || l.startsWith('\t'))) {
            value += l;
            continue;
        }
        in = l.toLower().startsWith(name.toLower() + ":");
        // Assigned, not appended: of a repeated header the last one counts.
        if (in) value = l.mid(name.size() + 1).trimmed();
    }
    return value;
}

QString DecodedWords(const QByteArray& value) {
    static const QRegularExpression word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=");
    const QString v = QString::fromLatin1(value);
    // Gathered as bytes and decoded once at the end, so a character split across two words
    // survives.
    QByteArray out;
    qsizetype at = 0;
    bool lastWasWord = false;
    for (auto it = word.globalMatch(v); it.hasNext();) {
        const auto m = it.next();
        const QString between = v.mid(at, m.capturedStart() - at);
        if (!(lastWasWord && between.trimmed().isEmpty())) out += between.toUtf8();
        out += QByteArray::fromBase64(m.captured(1).toLatin1());
        at = m.capturedEnd();
        lastWasWord = true;
    }
    out += v.mid(at).toUtf8();
    return QString::fromUtf8(out);
}

QString MailPart(const QByteArray& data, const QByteArray& type) {
    const qsizetype at = data.indexOf("Content-Type: " + type);
    if (at < 0) return {};
    const qsizetype bodyAt = data.indexOf("\r\n\r\n", at) + 4;
    // Base64 has no '-', so this finds the boundary line, not content.
    qsizetype end = data.indexOf("\r\n--", bodyAt);
    if (end < 0) end = data.size();
    return QString::fromUtf8(QByteArray::fromBase64(data.mid(bodyAt, end - bodyAt).replace("\r\n", "")));
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the pause prevents spinning.
        QThread::msleep(2);
    }
    // Asked once more, so `done` must bear repeated calls.
    return done();
}
