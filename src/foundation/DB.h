#pragma once
// The program's database connection: the SQLite file with the schema
// operations of the start-up (column tests and adds, the settings table and
// its version stamp, the column upgrade). Every operation connects, works,
// commits what it changed and closes again.
#include "platform/Database.h"

#include <QString>

class DB : public orv::Database {
public:
    DB() = default;
    explicit DB(const QString& path) : orv::Database(path), pathDb(path) {}

    // The native path of the file; whoever sets the file sets this too.
    QString pathDb;

    // True when the table has a column of that name (letter case ignored).
    virtual bool CheckFiledExtist(const QString& table, const QString& column);
    // Adds the column; the type text goes into the statement as given, with
    // "(length)" behind it when length > 0. Answers False in every case.
    virtual bool CreateField(const QString& table, const QString& column, const QString& type, bool flag,
                             int64_t length);
    // 0 when the column exists; 2 when it was missing and CreateField ran.
    virtual int64_t CreateFieldIfNotExists(const QString& table, const QString& column, const QString& type,
                                           bool flag, int64_t length);
    // Creates ST01_SETTINGS with its one row. Answers False in every case.
    virtual bool CreateTableSetting();
    // The stored version; "0.0.0" when it cannot be read.
    virtual QString GetDatabaseVersion();
    // Stores the program's version; True when the statement succeeded.
    virtual bool UpdateDatabaseVersion();
    // Adds the columns an older file lacks and gives events, customers,
    // suppliers and activities without one a universal id and stamps.
    virtual void UpdateTo150();

    // What every start does to the file before the login: the column upgrade,
    // the settings table (or its version column) where missing, the version
    // stamp. The database-path command and a restore do not repeat it.
    void PreparaDatabase();

protected:
    // "Error" box with the routine text and "<code> - <message>".
    void ErrorDialog(const QString& routine);
};
