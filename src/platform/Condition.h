#pragma once
// The condition builder: the one way a store or the login builds the
// condition of a statement. Its text is program text only (string literals,
// checked names), with a "?" for every value, and the values are bound, so
// outside input reaches the database only as a bound value:
//
//     orv::Condition("EV01_DATAINI >= ? AND EV01_DATAINI < ?", {from, to})
//         .And(orv::Condition::Compare("EV01_ID_AN02", "=", userId));
//
// And() puts each part in parentheses, so an "or" inside one part cannot
// widen another; a text whose parentheses do not pair or that holds a ";"
// outside quotes is refused when the statement is built.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <utility>

#include "platform/Database.h"
#include "platform/Result.h"

namespace orv {

class Condition {
public:
    // No condition: every row.
    Condition() = default;
    // Program text with "?" placeholders for `values`, in their order.
    template <size_t N>
    Condition(const char (&text)[N], SqlParams values = {})
        : text_(QString::fromUtf8(text, qsizetype(N - 1)).trimmed()), values_(std::move(values)) {}

    // "<column> <op> ?": the column a plain name, op one of = <> < <= > >= LIKE.
    static Condition Compare(const QString& column, const char* op, SqlValue value);
    // True when the column holds nothing: "(<column> IS NULL OR <column> = '')".
    static Condition Blank(const QString& column);

    // Both conditions; an empty one adds nothing.
    Condition And(const Condition& other) const;
    // Appends values bound after this condition's own (a caller's list that
    // goes with a literal's placeholders).
    Condition With(const SqlParams& more) const;

    bool IsEmpty() const { return text_.isEmpty(); }
    const QString& Text() const { return text_; }
    const SqlParams& Values() const { return values_; }
    // " WHERE <condition>" (empty for none), or why the condition is refused.
    Result<QString> Where() const;

private:
    QString text_;
    SqlParams values_;
    bool invalid_ = false;  // a name or operator that was refused
};

// " ORDER BY ..." for an order of columns of the tables, each with an optional
// ASC or DESC, separated by commas; empty for an order of blanks. Any other
// text is refused.
Result<QString> OrderBy(Database& db, const QStringList& tables, const QString& order);

// The two shapes of a store operation on the shared connection, each in one
// connection scope, with no message (the caller reports):
// "SELECT <what> FROM <from>" with the condition and an order of columns of
// `orderTables`.
Result<RecordSetPtr> Select(Database* db, const QString& what, const QString& from, const Condition& where,
                            const QString& order = {}, const QStringList& orderTables = {});
// One write statement (program text with "?" for `values`, then the
// condition), committed: the rows it changed, or why nothing was written.
Result<int64_t> Write(Database* db, const QString& statement, const Condition& where = {},
                      const SqlParams& values = {});
// Rows changed by the last insert, update or delete on the connection.
Result<int64_t> Changes(Database& db);

}  // namespace orv
