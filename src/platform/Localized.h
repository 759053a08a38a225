#pragma once
// Localized constants: every program text is looked up by its key
// ("wLogin.kLblLogin") with its English text beside it; a localization table,
// when one is installed, overrides the English.
#include <QHash>
#include <QString>

namespace orv {

QString Tr(const char* key, const char* english);
QString Tr(const QString& key, const QString& english);
// Replaces the table of translated texts (key -> text); an empty table
// restores the English texts.
void SetLocalizationTable(QHash<QString, QString> table);

}  // namespace orv
