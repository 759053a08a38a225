/*
 * Builds the lookup's search as one SQL text with bound values and turns its result into records.
 * LookupSelect chooses table and prefix by the kind, joins the ownership condition to the text
 * condition and collects the parameters in the order of their question marks. ReadLookupRows then
 * reads the columns by alias, so customers and suppliers share one reader although their column
 * names differ.
 */
#include "windows/wLookUp/LookupSearch.h"

#include <QStringList>

namespace {

// The shown columns by their aliases, in the select's order.
const char* const kShown[] = {"ID",   "COGNOME", "NOME", "CODICEFISCALE", "RAGSOC",
                              "PIVA", "EMAIL",   "URL",  "TELEFONO",      "CELLULARE"};
// Each entry gives one question mark in textCondition and one bound pattern in LookupSelect, both
// driven by this array. Postcode, town, province and country are searched but not shown.
const char* const kSearched[] = {"RAGSOC", "PIVA",     "COGNOME",   "NOME",   "CODICEFISCALE",
                                 "CAP",    "LOCALITA", "PROVINCIA", "COUNTRY"};

QString selectList(const QString& prefix) {
    QStringList cols;
    for (const char* alias : kShown) cols << QStringLiteral("%1_%2 AS %2").arg(prefix, QLatin1String(alias));
    return cols.join(QStringLiteral(", "));
}

QString textCondition(const QString& prefix) {
    QStringList tests;
    for (const char* col : kSearched)
        tests << QStringLiteral("%1_%2 LIKE ? ESCAPE '\\'").arg(prefix, QLatin1String(col));
    // The brackets hold the OR tests together. Without them the AND in front would bind to the
    // first test alone, and the other tests would let through rows the user may not see.
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

}  // namespace

QString LookupPrefix(int64_t tipoLookup) {
    if (tipoLookup == kLookupClienti) return QStringLiteral("AN03");
    if (tipoLookup == kLookupFornitori) return QStringLiteral("AN04");
    return {};
}

// One pass over the text, so the added backslashes are not escaped again: 50%_a becomes %50\%\_a%.
// An empty text gives %%, which matches every value that is not null.
QString LookupPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

std::optional<LookupStatement> LookupSelect(int64_t tipoLookup, const QString& text, int64_t userId, int64_t userKind,
                                            bool withOrphans) {
    const QString prefix = LookupPrefix(tipoLookup);
    // Must come before the choice of table, which takes whatever is not customers for suppliers.
    if (prefix.isEmpty()) return std::nullopt;
    const QString table =
        tipoLookup == kLookupClienti ? QStringLiteral("AN03_CLIENTI") : QStringLiteral("AN04_FORNITORI");
    LookupStatement st;
    st.sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(prefix), table);
    // Rows whose owner was deleted (his suppliers stay) are seen with `withOrphans`.
    const QString orphan =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM AN02_UTENTI WHERE AN02_ID = %1_ID_AN02)").arg(prefix);
    if (userKind == 1) {
        st.sql += withOrphans ? QStringLiteral(" WHERE (%1_ID_AN02 = ? OR %2)").arg(prefix, orphan)
                              : QStringLiteral(" WHERE %1_ID_AN02 = ?").arg(prefix);
        // Bound before the patterns because its question mark stands first in the statement.
        st.params.push_back(static_cast<long long>(userId));
    } else if (withOrphans) {
        // The left join keeps rows without an owner, whose joined AN02_ID is null; an inner join
        // would drop them.
        st.sql += QStringLiteral(
                      " LEFT JOIN AN02_UTENTI ON AN02_ID = %1_ID_AN02 WHERE (AN02_TIPOANAG = 0 OR AN02_ID IS NULL)")
                      .arg(prefix);
    } else {
        st.sql += QStringLiteral(" INNER JOIN AN02_UTENTI ON AN02_ID = %1_ID_AN02 WHERE AN02_TIPOANAG = 0").arg(prefix);
    }
    st.sql += QStringLiteral(" AND ") + textCondition(prefix);
    const QString pattern = LookupPattern(text);
    for (size_t i = 0; i < std::size(kSearched); ++i) st.params.push_back(pattern);
    return st;
}

std::vector<LookupRecord> ReadLookupRows(orv::RecordSet& rs) {
    std::vector<LookupRecord> rows;
    rows.reserve(size_t(rs.RowCount()));
    auto text = [&rs](const char* alias) { return rs.Field(QLatin1String(alias)).StringValue(); };
    for (rs.MoveFirst(); !rs.AtEOF(); rs.MoveNext()) {
        LookupRecord r;
        r.Id = rs.Field(QStringLiteral("ID")).IntegerValue();
        r.Cognome = text("COGNOME");
        r.Nome = text("NOME");
        r.RagSoc = text("RAGSOC");
        r.Piva = text("PIVA");
        r.CodFiscale = text("CODICEFISCALE");
        r.Telefono = text("TELEFONO");
        r.Cellulare = text("CELLULARE");
        r.Email = text("EMAIL");
        r.Url = text("URL");
        rows.push_back(std::move(r));
    }
    return rows;
}
