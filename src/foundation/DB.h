#pragma once
// The program's database connection: the SQLite file with the schema
// operations of the start-up (column tests and adds, the settings table and
// its version stamp, the column upgrade). Every operation runs in one
// connection scope: it connects, works, commits what it changed and closes.
#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class DB : public orv::Database {
public:
    // A read that another copy of the program locks out past its wait asks
    // the user whether to wait again ("The database is busy.").
    DB() { askWhenBusy(); }
    explicit DB(const QString& path) : orv::Database(path), pathDb(path) { askWhenBusy(); }

    // The native path of the file; whoever sets the file sets this too.
    QString pathDb;

    // The tables a file must hold to count as one of our databases.
    static inline const QStringList kTables{"AN02_UTENTI", "EV01_EVENTI", "AT01_ATTIVITA", "AN03_CLIENTI",
                                            "AN04_FORNITORI"};
    // Whether the file can be the program's database: a whole SQLite file
    // that holds our tables and, when `thorough`, passes the quick check; why
    // not, said for the user. The file is only read, but for the roll-back of
    // a write a stopped program left unfinished. The start-up, the path
    // command and the restore all ask this; the start asks for the light
    // check, which does not read the whole file.
    // A file another program holds is waited for through `steps`.
    [[nodiscard]] static orv::DatabaseFileResult CheckUsable(const QString& path, bool thorough = true,
                                                             const orv::DatabaseFileSteps& steps = {});
    // `text`, and below it, of a file whose check could not be made
    // (untried), what to free for it: where, and about how much.
    static QString WithTrialRoom(const QString& text, const orv::DatabaseFileResult& why);

    // True when the table has a column of that name (letter case ignored).
    virtual orv::Result<bool> CheckFiledExtist(const QString& table, const QString& column);
    // Adds the column; the type text goes into the statement as given, with
    // "(length)" behind it when length > 0.
    virtual orv::Status CreateField(const QString& table, const QString& column, const QString& type, bool flag,
                                    int64_t length);
    // 0 when the column exists; 2 when it was missing and CreateField ran,
    // whatever the add achieved (a missing table included); a failure only
    // when the test could not run.
    virtual orv::Result<int64_t> CreateFieldIfNotExists(const QString& table, const QString& column,
                                                        const QString& type, bool flag, int64_t length);
    // Creates ST01_SETTINGS with its one row, in one transaction.
    virtual orv::Status CreateTableSetting();
    // The stored version; "0.0.0" when the table holds no row.
    virtual orv::Result<QString> GetDatabaseVersion();
    // Stores the program's version.
    virtual orv::Status UpdateDatabaseVersion();
    // Adds the columns an older file lacks and gives events, customers,
    // suppliers and activities without one a universal id and stamps.
    virtual orv::Status UpdateTo150();

    // What every start does to the file before the login: the column upgrade,
    // the settings table (or its version column, or its row) where missing,
    // the version stamp. The database-path command and a restore do not
    // repeat it. Each step reads first and writes only what the file lacks,
    // so a current file is not written. A file another program holds is
    // waited for through StartWaitStep in one wait: after a second one notice
    // says so, with a button to give up. A read waits until the file is free
    // (the notice stands for the busy question); a write waits its busy
    // time-out once for the whole preparation: what the holder kept out then
    // is left for the next start, without the steps' boxes, and told once at
    // the end with what it means. Other failing steps show their "Error" box.
    // Given up, the preparation stops at once, shows nothing, and
    // GaveUpWaiting() says so.
    orv::Status PreparaDatabase();
    bool GaveUpWaiting() const { return gaveUpWaiting_; }
    // Each pause of the preparation's waits (of a wait handed on, that
    // wait's own); tests count them here.
    orv::WaitStep StartWaitStep = orv::WaitKeepingEventsRunning;
    // The wait of the start's check of the file, before the preparation: the
    // preparation goes on with it, so that a file still held keeps the same
    // notice.
    void ContinueWait(std::unique_ptr<orv::HeldFileWait> wait) { handedWait_ = std::move(wait); }

    // While it lives, the connection's waits for a file another program
    // holds go through `wait` (one notice for all of them), and the busy
    // question is not asked, the notice's button standing for it: a read that
    // runs out its wait waits again while `readsUntilFree`, else fails as busy.
    class HeldWait {
    public:
        HeldWait(DB& db, orv::HeldFileWait& wait, bool readsUntilFree);
        ~HeldWait();
        HeldWait(const HeldWait&) = delete;
        HeldWait& operator=(const HeldWait&) = delete;

    private:
        DB& db_;
        int pauses_ = 0;  // since the busy question's place was last reached
    };

    // What a file's holder kept the work from writing, said in a note (a
    // caution box titled kDatabase()): at once, or, while the start gathers
    // them (from GatherHeldNotes() to TellHeldNotes()), all of them in one
    // box at the start's end, the first note's text over their explanations.
    void TellHeld(const QString& text, const QString& explanation);
    void GatherHeldNotes() { gathering_ = true; }
    void TellHeldNotes();
    // The wait for a write of the start after its preparation: `step`, unless
    // the preparation already waited its write's time-out for the holder;
    // then the write is tried once, without a wait, so that the start shows
    // one notice.
    orv::WaitStep LaterWriteStep(orv::WaitStep step) const;

    // The title of the database's own boxes.
    static QString kDatabase();

private:
    // The preparation under way: its wait, and what the file's holder kept
    // it from writing.
    struct Preparation {
        orv::HeldFileWait* wait = nullptr;
        std::optional<orv::Failure> heldBy;  // why the first write the holder kept out failed
        bool columnsLeft = false;            // a column was among what was left
    };
    orv::Status prepare();
    bool gaveUpWaiting_ = false;
    std::optional<Preparation> preparing_;
    std::unique_ptr<orv::HeldFileWait> handedWait_;
    struct Note {
        QString text, explanation;
    };
    bool gathering_ = false;
    std::vector<Note> heldNotes_;
    void askWhenBusy();
    // True when the preparation was given up: its steps stop.
    bool stopped() const;
    // A failure the file's holder caused during the preparation: noted (a
    // `column` add among what is left), never boxed. False for any other.
    bool heldBack(const orv::Failure& why, bool column = false);
    // The step's box for a failure, unless it is held back; the failure.
    orv::Failure reported(const char* routine, const orv::Failure& why, bool column = false);
    // Once a write of the preparation found the file held, the others are
    // not tried: each fails at once as that one did. Success otherwise.
    orv::Status writeAllowed() const;
    // Whether the select finds a row, in a read scope of its own; a failed
    // connection shows the box of `routine` when one is given.
    orv::Result<bool> anyRow(const QString& sql, const orv::SqlParams& params, const char* routine);
    // Adds the settings row when the table has none (in the caller's scope).
    orv::Status addSettingsRow();
    // A table found without its row gets it.
    orv::Status ensureSettingsRow();
    orv::Status fillUniversalIds(const char* table, const char* prefix, bool lastUpdate);
    // True when the file can be opened at all.
    bool IsReachable();
};
