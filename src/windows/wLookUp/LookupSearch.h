#pragma once
// The lookup's select: the ten shown columns of the customers or suppliers
// that one user may see, whose searched columns hold the search text.
#include "platform/Database.h"
#include "windows/wLookUp/LookupRecord.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct LookupStatement {
    QString sql;
    orv::SqlParams params;
};

// The column prefix of a register kind: "AN03" (customers), "AN04"
// (suppliers), empty for any other kind.
QString LookupPrefix(int64_t tipoLookup);

// "%<text>%" for LIKE ... ESCAPE '\': a "%", "_" or "\" in the text matches
// only itself.
QString LookupPattern(const QString& text);

// The select for the register of `tipoLookup` over the rows the user may
// see: with a private register (kind 1) his own, otherwise those of every
// user whose register is shared. The text (trimmed by the caller) is matched
// against company, VAT number, surname, name, tax code, postcode, town,
// province and country; it reaches the database only as a bound value.
// With `withOrphans` (a super user looking) also the rows whose owner was
// deleted. Nothing for a kind other than customers or suppliers.
[[nodiscard]] std::optional<LookupStatement> LookupSelect(int64_t tipoLookup, const QString& text, int64_t userId,
                                                          int64_t userKind, bool withOrphans = false);

// The records of a result, in its order; a null column gives an empty field.
[[nodiscard]] std::vector<LookupRecord> ReadLookupRows(orv::RecordSet& rs);
