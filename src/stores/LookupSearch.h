#pragma once
// The lookup's select: the ten shown columns of the customers or suppliers
// that one user may see, whose searched columns hold the search text.
#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/LookupRecord.h"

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

// The test of a register's nine searched columns (company, VAT number,
// surname, name, tax code, postcode, town, province, country, in that order),
// each "LIKE ?", joined by OR in parentheses: one bound pattern per column.
// With `escaped` a "\" in the pattern escapes the next character.
inline constexpr int kSearchedColumnCount = 9;
QString SearchedColumnsTest(const QString& prefix, bool escaped);

// The ten shown columns of a register under the aliases ReadLookupRows reads.
QString LookupColumns(const QString& prefix);

// The select on `table` (column prefix `prefix`) over the rows that meet
// `visible` (the register's visibility condition). The text (trimmed by the
// caller) is matched against company, VAT number, surname, name, tax code,
// postcode, town, province and country; it reaches the database only as a
// bound value. Nothing for a condition that no statement takes.
[[nodiscard]] std::optional<LookupStatement> LookupSelect(const QString& table, const QString& prefix,
                                                          const orv::Condition& visible, const QString& text);

// The records of a result of LookupColumns, in its order; a null column
// gives an empty field.
[[nodiscard]] std::vector<LookupRecord> ReadLookupRows(orv::RecordSet& rs);
