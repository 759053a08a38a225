#pragma once
// The addresses the register's e-mail and web buttons hand to the system,
// worked out from the fields' texts without any window.
#include <QString>
#include <QUrl>

#include <optional>

// The web address of a typed text: trimmed, with "http://" in front unless
// it begins with "http" in any case, scheme and host in lower case, and the
// rest (path, query, fragment) as typed. Nothing for fewer than 4 characters.
std::optional<QString> WebAddressOf(const QString& typed);

// "mailto:" and the text as typed, percent-encoded whole (the "@" kept), so a
// "?", "&" or "#" in it adds no header, body or attachment. Nothing for an
// empty text; a text of blanks is handed on.
std::optional<QUrl> MailAddressOf(const QString& typed);
