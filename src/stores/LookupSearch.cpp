/*
 * Builds the lookup's select and turns its rows into records. LookupSelect joins the shown
 * columns, the caller's visibility condition and the search test, and binds one escaped pattern
 * per searched column. ReadLookupRows then reads by the aliases LookupColumns gave, so both
 * registers share one reader.
 */
#include "stores/LookupSearch.h"

#include <QStringList>

namespace {

// The shown columns by their aliases, in the select's order.
const char* const kShown[] = {"ID",   "COGNOME", "NOME", "CODICEFISCALE", "RAGSOC",
                              "PIVA", "EMAIL",   "URL",  "TELEFONO",      "CELLULARE"};
const char* const kSearched[] = {"RAGSOC", "PIVA",     "COGNOME",   "NOME",   "CODICEFISCALE",
                                 "CAP",    "LOCALITA", "PROVINCIA", "COUNTRY"};

// The header's constant sets how many patterns LookupSelect binds; a column added here alone would
// leave a placeholder without a value.
static_assert(std::size(kSearched) == kSearchedColumnCount);

}  // namespace

QString SearchedColumnsTest(const QString& prefix, bool escaped) {
    const QString like = escaped ? QStringLiteral("%1_%2 LIKE ? ESCAPE '\\'") : QStringLiteral("%1_%2 LIKE ?");
    QStringList tests;
    for (const char* col : kSearched) tests << like.arg(prefix, QLatin1String(col));
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString LookupPrefix(int64_t tipoLookup) {
    if (tipoLookup == kLookupClienti) return QStringLiteral("AN03");
    if (tipoLookup == kLookupFornitori) return QStringLiteral("AN04");
    return {};
}

// For example 5%_a becomes %5\%\_a%: the inner signs match themselves, the outer two match
// whatever surrounds the text. An empty text gives %%, which any non-null value matches.
QString LookupPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString LookupColumns(const QString& prefix) {
    QStringList cols;
    for (const char* alias : kShown) cols << QStringLiteral("%1_%2 AS %2").arg(prefix, QLatin1String(alias));
    return cols.join(QStringLiteral(", "));
}

std::optional<LookupStatement> LookupSelect(const QString& table, const QString& prefix, const orv::Condition& visible,
                                            const QString& text) {
    const orv::Result<QString> where = visible.Where();
    // The search test is added with AND, so a WHERE must stand before it; without a condition
    // there would also be no limit on whose rows are found.
    if (!where || where->isEmpty()) return std::nullopt;
    LookupStatement st;
    st.sql = QStringLiteral("SELECT %1 FROM %2").arg(LookupColumns(prefix), table) + *where + QStringLiteral(" AND ") +
             SearchedColumnsTest(prefix, true);
    st.params = visible.Values();
    const QString pattern = LookupPattern(text);
    // The patterns follow the condition's values because their placeholders come later in the
    // statement.
    for (int i = 0; i < kSearchedColumnCount; ++i) st.params.push_back(pattern);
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
