/*
 * Looks up texts in one table shared by the whole program, made on first use and replaced whole; a
 * missing key yields the English text.
 */
#include "platform/Localized.h"

namespace orv {

namespace {
QHash<QString, QString>& table() {
    static QHash<QString, QString> t;
    return t;
}
}  // namespace

QString Tr(const QString& key, const QString& english) {
    const auto& t = table();
    if (t.isEmpty()) return english;
    auto it = t.constFind(key);
    return it == t.constEnd() ? english : *it;
}

QString Tr(const char* key, const char* english) {
    // Spares converting the key when no table is set.
    if (table().isEmpty()) return QString::fromUtf8(english);
    return Tr(QString::fromUtf8(key), QString::fromUtf8(english));
}

void SetLocalizationTable(QHash<QString, QString> t) { table() = std::move(t); }

}  // namespace orv
