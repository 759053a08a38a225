#pragma once
// Reading a message as the test SMTP server received it, and waiting for the
// mail events while the event loop runs.
#include <QByteArray>
#include <QString>
#include <functional>

// The value of a header, its folded lines joined.
QByteArray MailHeader(const QByteArray& data, const QByteArray& name);
// A header value with its UTF-8 encoded words decoded in place.
QString DecodedWords(const QByteArray& value);
// The decoded body of the part whose Content-Type starts with type.
QString MailPart(const QByteArray& data, const QByteArray& type);
// Runs the event loop until done() or the time is up; answers done().
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 20000);
