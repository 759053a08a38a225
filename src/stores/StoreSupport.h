#pragma once
// What every store shares: the two forms of a failure, the clock stamps of a
// write, and small helpers over the shared connection.
#include <QString>

#include <cstdint>

#include "platform/Database.h"
#include "stores/StoreValue.h"

namespace stores {

// The fatal form: a stop box titled "Error" with the routine's text, two line
// ends and "The program will be closed.", then the program quits. The caller
// still returns its failure (the quit takes effect when control returns to
// the event loop).
void Fatal(const QString& routineText);

// The recoverable dialog titled "Error" with one button.
void ErrorDialog(const QString& message, const QString& explanation);

// The database's error code, " - " and its message.
QString CodeAndMessage(const orv::Database& db);

// Why an operation failed, for its result: the database's error or a text.
QString Why(const orv::Database& db);

// One reading of the clock, shared by every stamp of one write.
struct Stamp {
    QString dateTime;  // YYYY-MM-DD HH:MM:SS
    QString date;      // YYYY-MM-DD
    QString longTime;  // the locale's long time text
    static Stamp Now();
};

// Appends the three change stamps of a row (<prefix>_DATAULTAGG,
// _DATA_LASTMOD, _ORA_LASTMOD) from one clock reading.
void AddChangeStamps(orv::DatabaseRecord& r, const QString& prefix);

// Rows changed by the last insert, update or delete on the connection; -1 when
// it cannot be read.
int64_t Changes(orv::Database& db);

// The statement restricted further by the condition (in parentheses, so an
// "or" in it cannot widen an earlier restriction); blank conditions add nothing.
QString WhereAnd(const QString& statement, const QString& condition);
// Connects, inserts one record, commits and closes: the new row id, or why
// nothing was stored (no message).
Result<int64_t> InsertRow(orv::Database* db, const QString& table, const orv::DatabaseRecord& record);

// Connects, runs one write, commits and closes; the fatal form with `routine`
// when any step fails (nothing of it is committed).
bool WriteOrFatal(orv::Database* db, const QString& routine, const QString& sql, const orv::SqlParams& values = {});

// " ORDER BY <order>" for an order text that holds more than blanks.
QString OrderBy(const QString& order);

}  // namespace stores
