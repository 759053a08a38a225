/*
 * Turns a lookup record into numbered fields and a link into the list of values an editor shows.
 */
#include "stores/LookupRecord.h"

QString LookupRecord::Field(int n) const {
    switch (n) {
    case 1: return QString::number(Id);
    case 2: return Cognome;
    case 3: return Nome;
    case 4: return RagSoc;
    case 5: return Piva;
    case 6: return CodFiscale;
    case 7: return Telefono;
    case 8: return Cellulare;
    case 9: return Email;
    case 10: return Url;
    default: return {};
    }
}

std::optional<QStringList> CliForValues(const std::optional<LinkedContact>& link) {
    if (!link) return std::nullopt;
    if (!link->record) return QStringList();
    const LookupRecord& r = *link->record;
    QStringList values = {r.Field(1), r.CognomeNome()};
    // Fields 2 and 3 went in joined, so the loop starts at 4: 1 + 1 + 7 values and the kind make
    // ten.
    for (int n = 4; n <= LookupRecord::kFieldCount; ++n) values << r.Field(n);
    values << (link->kind == kLookupFornitori ? QStringLiteral("FOR") : QStringLiteral("CLI"));
    return values;
}
