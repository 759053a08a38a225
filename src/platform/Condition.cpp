/*
 * Builds the WHERE and ORDER BY parts of statements and runs the statements in a connection scope.
 * A Condition carries its text, its bound values and a refusal flag; combining conditions keeps
 * the flag, and nothing is reported until Where() turns it into a failure. Select and Write call
 * Where() before they open the scope, so a refused condition never reaches the connection.
 */
#include "platform/Condition.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <cstring>

namespace orv {

namespace {

constexpr const char* kOperators[] = {"=", "<>", "<", "<=", ">", ">=", "LIKE"};

// Parentheses pair up and no ";" stands outside quotes.
bool whole(const QString& text) {
    int depth = 0;
    QChar quote;
    for (QChar ch : text) {
        if (!quote.isNull()) {
            // A doubled quote, as in 'it''s', closes and reopens at once, so the text after it
            // still counts as quoted.
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == '\'' || ch == '"')
            quote = ch;
        else if (ch == '(')
            ++depth;
        else if (ch == ')' && --depth < 0)
            return false;
        else if (ch == ';')
            return false;
    }
    // An unclosed quote or parenthesis is refused too, as it would take in whatever text is joined
    // after it.
    return depth == 0 && quote.isNull();
}

}  // namespace

Condition Condition::Compare(const QString& column, const char* op, SqlValue value) {
    Condition c;
    bool known = false;
    for (const char* o : kOperators) known = known || std::strcmp(o, op) == 0;
    // A refused name or operator still gets a text, which Where() shows in its failure.
    c.invalid_ = !known || !IsIdentifier(column);
    c.text_ = column + ' ' + QString::fromLatin1(op) + QStringLiteral(" ?");
    c.values_.push_back(std::move(value));
    return c;
}

Condition Condition::Blank(const QString& column) {
    Condition c;
    c.invalid_ = !IsIdentifier(column);
    c.text_ = QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '')");
    return c;
}

Condition Condition::And(const Condition& other) const {
    // Joining an empty part would leave "()" in the text, which is not valid SQL.
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    Condition c;
    c.text_ = QStringLiteral("(") + text_ + QStringLiteral(") AND (") + other.text_ + QStringLiteral(")");
    // Each "?" is bound by position, so the values must follow the order of the two texts.
    c.values_ = values_;
    c.values_.insert(c.values_.end(), other.values_.begin(), other.values_.end());
    // Each part is checked on its own: a stray ")" in one cannot close the
    // parenthesis put around the other.
    c.invalid_ = invalid_ || other.invalid_ || !whole(text_) || !whole(other.text_);
    return c;
}

Condition Condition::With(const SqlParams& more) const {
    Condition c = *this;
    // The text stays as it is and must already hold a "?" for each added value: a wrong count
    // fails at binding.
    c.values_.insert(c.values_.end(), more.begin(), more.end());
    return c;
}

Result<QString> Condition::Where() const {
    if (IsEmpty()) return QString();
    if (invalid_ || !whole(text_))
        return Result<QString>::Failure(QStringLiteral("The condition is not a whole condition: ") + text_,
                                        SQLITE_MISUSE);
    return QStringLiteral(" WHERE (") + text_ + QStringLiteral(")");
}

Result<QString> OrderBy(Database& db, const QStringList& tables, const QString& order) {
    if (order.trimmed().isEmpty()) return QString();
    QStringList known;
    for (const QString& t : tables) {
        Result<QStringList> columns = db.TableColumns(t);
        if (!columns) return columns.Why();
        known << *columns;
    }
    const QRegularExpression term(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(\s+(ASC|DESC))?\s*$)"),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    // A blank part, as in "a,,b", does not match the pattern and refuses the whole order.
    for (const QString& part : order.split(',')) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch() || !known.contains(m.captured(1), Qt::CaseInsensitive))
            return Result<QString>::Failure(QStringLiteral("The order is not a list of columns: ") + order.trimmed(),
                                            SQLITE_MISUSE);
        // With both columns known, "name desc, id" ends as " ORDER BY name DESC, id".
        terms << m.captured(1) + (m.captured(3).isEmpty() ? QString() : ' ' + m.captured(3).toUpper());
    }
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

Result<int64_t> Changes(Database& db) {
    const Result<RecordSetPtr> rs = db.SelectSQL(QStringLiteral("SELECT changes()"));
    if (!rs) return rs.Why();
    return rs->IdxField(1).IntegerValue();
}

Result<RecordSetPtr> Select(Database* db, const QString& what, const QString& from, const Condition& where,
                            const QString& order, const QStringList& orderTables) {
    const Result<QString> whereText = where.Where();
    if (!whereText) return whereText.Why();
    ConnectionScope scope(db);
    // A null db fails here, before it is dereferenced below.
    if (!scope) return scope.Opened().Why();
    const Result<QString> orderText = OrderBy(*db, orderTables, order);
    if (!orderText) return orderText.Why();
    // The rows are loaded in full, so the set can still be read once the scope has closed its
    // connection.
    return db->SelectSQL(QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + from + *whereText + *orderText,
                         where.Values());
}

Result<int64_t> Write(Database* db, const QString& statement, const Condition& where, const SqlParams& values) {
    const Result<QString> whereText = where.Where();
    if (!whereText) return whereText.Why();
    ConnectionScope scope(db, ConnectionScope::Write);
    // From here on, each return before the commit leaves the rollback to the scope's destructor.
    if (!scope) return scope.Opened().Why();
    SqlParams all = values;
    // The condition's text comes last in the statement, so its values are bound last.
    all.insert(all.end(), where.Values().begin(), where.Values().end());
    if (Status ran = db->ExecuteSQL(statement + *whereText, all); !ran) return ran.Why();
    // Must run before Commit(), which ends the scope and closes a connection opened for it, and
    // the count with it.
    const Result<int64_t> changed = Changes(*db);
    if (!changed) return changed;
    if (Status committed = scope.Commit(); !committed) return committed.Why();
    return changed;
}

}  // namespace orv
