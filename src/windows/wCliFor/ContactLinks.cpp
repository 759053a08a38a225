/*
 * Turns typed text into addresses by working on the string itself: the web address is cut into
 * scheme, user, host and rest by position, and only scheme and host are lowered.
 */
#include "windows/wCliFor/ContactLinks.h"

std::optional<QString> WebAddressOf(const QString& typed) {
    QString address = typed.trimmed();
    if (address.size() < 4) return std::nullopt;
    if (!address.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) address.prepend(QLatin1String("http://"));
    // The scheme and the host end where the path, the query or the fragment
    // begins; a user name before an "@" keeps its case.
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    const qsizetype authority = schemeEnd < 0 ? 0 : schemeEnd + 3;
    qsizetype end = address.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = address.indexOf(stop, authority);
        if (at >= 0 && at < end) end = at;
    }
    const qsizetype userEnd = address.lastIndexOf(QLatin1Char('@'), end - 1);
    const qsizetype host = userEnd >= authority ? userEnd + 1 : authority;
    if (schemeEnd >= 0) address.replace(0, schemeEnd, address.left(schemeEnd).toLower());
    address.replace(host, end - host, address.mid(host, end - host).toLower());
    return address;
}

std::optional<QUrl> MailAddressOf(const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(typed, QByteArrayLiteral("@")),
                             QUrl::StrictMode);
}
