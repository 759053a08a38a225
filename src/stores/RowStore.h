#pragma once
// The common ground of the events and activities stores: one table with an
// integer key and an owner column, each operation in one connection scope of
// the shared database, its statement with bound values.
#include <QString>

#include <cstdint>

#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/StoreValue.h"

class RowStore {
public:
    // The shared connection; the creator sets it before the first call.
    orv::Database* DB = nullptr;

protected:
    RowStore(const char* table, const char* key, const char* owner) : table_(table), key_(key), owner_(owner) {}

    // The writes share one contract: a database failure shows the "Error" box
    // naming `routine` (a lost write always has its message) and answers why;
    // a write meant for one row that finds none answers a failure that says
    // so, with no box, for the caller to judge.

    // Inserts the record; the new key, or why nothing was stored.
    Result<int64_t> insertRow(const QString& routine, const orv::DatabaseRecord& record);
    // The columns (the program's own names; every one when none is named) of
    // the rows that meet the condition, the owner's only when `ownerId` is
    // given. The fatal form with `routine` when the database fails.
    Result<orv::RecordSetPtr> readRows(const QString& routine, const orv::Condition& condition, const QString& order,
                                       const int64_t* ownerId, const QStringList& columns = {});
    // The unordered select of readRows, for a connection of its own.
    Result<orv::SelectStatement> selectStatement(const int64_t* ownerId, const QStringList& columns) const;
    // Sets the columns of the row whose key is `idText`; the key when a row
    // was written.
    Result<int64_t> updateRow(const QString& routine, const orv::DatabaseRecord& sets, const QString& idText);
    // Deletes the rows that meet the condition (empty: every row). With
    // `single`, the delete is meant for one row: a failure when none was deleted.
    Status deleteRows(const QString& routine, const orv::Condition& condition, bool single);
    // The row whose key is `idText` (an empty set when none).
    Result<orv::RecordSetPtr> rowById(const QString& idText);

    // A key given as text: its number, or the text itself when it is none (it then matches no row).
    static orv::SqlValue keyValue(const QString& idText);
    // The number of a key text with any fraction dropped; 0 when it is none.
    static int64_t keyNumber(const QString& idText);

    // Only the owner's rows when given; every row without.
    orv::Condition ownerCondition(const int64_t* ownerId) const;
    // The columns named (every one when none is).
    static QString selectedColumns(const QStringList& columns);

    const char* table_;
    const char* key_;
    const char* owner_;
};
