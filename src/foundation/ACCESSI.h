#pragma once
// The login's database operations on the users table: reading rows by a
// caller's condition and stamping a user's last access. A failure ends the
// program after a message.
#include "platform/Database.h"
#include "platform/Date.h"

#include <QString>

class DB;

class ACCESSI {
public:
    virtual ~ACCESSI() = default;
    ::DB* DB = nullptr;

    // Every column of the AN02_UTENTI rows that meet `condition` (values as
    // placeholders, bound from `values`), in `order`; blanks mean none. Null
    // after the fatal message.
    virtual orv::RecordSetPtr LeggiAN02(const QString& condition, const orv::SqlParams& values, const QString& order);
    // Stores `date` as the user's last access; the id it was given.
    virtual int64_t AggDataUltAcc(int64_t id, const orv::Date& date);

private:
    void fatal(const QString& routine);
};
