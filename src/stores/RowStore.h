#pragma once
// The common ground of the events and activities stores: one table with an
// integer key and an owner column, each operation connecting the shared
// database, running its statement with bound values, committing and closing.
#include <QString>

#include <cstdint>

#include "platform/Database.h"
#include "stores/StoreValue.h"

class RowStore {
public:
    // The shared connection; the creator sets it before the first call.
    orv::Database* DB = nullptr;

protected:
    RowStore(const char* table, const char* key, const char* owner) : table_(table), key_(key), owner_(owner) {}

    // Inserts the record; the new key, or why nothing was stored.
    Result<int64_t> insertRow(const orv::DatabaseRecord& record);
    // Every column of the rows that meet the condition, the owner's only when
    // `ownerId` is given. The fatal form with `routine` when the database fails.
    orv::RecordSetPtr readRows(const QString& routine, const QString& condition, const orv::SqlParams& values,
                               const QString& order, const int64_t* ownerId);
    // Sets the columns of the row whose key is `idText`; the key when a row was written.
    Result<int64_t> updateRow(const orv::DatabaseRecord& sets, const QString& idText);
    // Deletes the rows that meet the condition (empty: every row). With
    // `single`, True only when a row was deleted.
    bool deleteRows(const QString& condition, const orv::SqlParams& values, bool single);
    // The row whose key is `idText` (an empty set when none); null on failure.
    orv::RecordSetPtr rowById(const QString& idText);

    // A key given as text: its number, or the text itself when it is none (it then matches no row).
    static orv::SqlValue keyValue(const QString& idText);
    // The number of a key text with any fraction dropped; 0 when it is none.
    static int64_t keyNumber(const QString& idText);

    const char* table_;
    const char* key_;
    const char* owner_;
};
