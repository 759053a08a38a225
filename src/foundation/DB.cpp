#include "foundation/DB.h"

#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/mFunz.h"
#include "platform/Condition.h"
#include "platform/Date.h"
#include "platform/Localized.h"
#include "platform/TrialView.h"
#include "platform/UiServices.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <limits>

QString DB::kDatabase() { return orv::Tr("DB.kDatabase", "Database"); }

void DB::askWhenBusy() {
    SetBusyReadHandler([](const orv::Failure& why) {
        return orv::Ui().AskYesNo(
            orv::MessageIcon::Caution, kDatabase(), orv::Tr("DB.kDatabaseBusy", "The database is busy."),
            orv::Tr("DB.kDatabaseBusyDesc", "Another program is using the database file.") + "\n" + why.Text(),
            orv::Tr("DB.kTryAgain", "Try again"), orv::Tr("DB.kCancel", "Cancel"));
    });
}

orv::DatabaseFileResult DB::CheckUsable(const QString& path, bool thorough, const orv::DatabaseFileSteps& steps) {
    orv::DatabaseFileResult checked = orv::CheckDatabaseFile(path, kTables, thorough, steps);
    if (!checked && checked.message.startsWith(QStringLiteral("no table ")))
        checked.message = QStringLiteral("it is not an Orvalen database (%1)").arg(checked.message);
    return checked;
}

QString DB::WithTrialRoom(const QString& text, const orv::DatabaseFileResult& why) {
    if (!why.untried) return text;
    const qint64 mb = std::max<qint64>(1, (why.trialRoom + (1 << 20) - 1) >> 20);
    QString what;
    switch (orv::TrialView::StateOf(why.trialFolder.toStdString())) {
    case orv::TrialView::FolderState::Missing:
        what = orv::Tr("wMain.kDbTrialFolderMissing",
                       "The check needs about %1 MB in the temporary folder %2, which does not exist. Nothing of the "
                       "file was changed: make that folder and try again, or start the program with TMPDIR set to a "
                       "folder that can be written.");
        break;
    case orv::TrialView::FolderState::NotWritable:
        what = orv::Tr("wMain.kDbTrialFolderReadOnly",
                       "The check needs about %1 MB in the temporary folder %2, which cannot be written. Nothing of "
                       "the file was changed: start the program with TMPDIR set to a folder that can be written.");
        break;
    case orv::TrialView::FolderState::Writable:
        what = orv::Tr("wMain.kDbTrialRoom",
                       "The check needs about %1 MB free in %2. Nothing of the file was changed: free that room, then "
                       "try again.");
        break;
    }
    return text + "\n" + what.arg(mb).arg(why.trialFolder);
}

orv::Result<bool> DB::CheckFiledExtist(const QString& table, const QString& column) {
    // Names come from program text; anything else is no table of ours.
    if (!orv::IsIdentifier(table)) return false;
    orv::ConnectionScope scope(this);
    if (!scope) return reported("Routine Error CheckFiledExtist module DB", scope.Opened().Why());
    const orv::Result<QStringList> columns = TableColumns(table);
    if (!columns) return columns.Why();
    return columns->contains(column, Qt::CaseInsensitive);
}

orv::Status DB::CreateField(const QString& table, const QString& column, const QString& type, bool, int64_t length) {
    const char* routine = "Routine Error CreateField module DB";
    if (!orv::IsIdentifier(table) || !orv::IsIdentifier(column))
        return reported(routine, orv::Failure{0, QStringLiteral("Invalid table or column name")});
    if (orv::Status allowed = writeAllowed(); !allowed) return reported(routine, allowed.Why(), true);
    orv::ConnectionScope scope(this, orv::ConnectionScope::Write);
    if (!scope) return reported(routine, scope.Opened().Why(), true);
    QString sql = " ALTER TABLE [" + table + "]" + " ADD COLUMN [" + column + "] " + type;
    if (length > 0) sql += "(" + QString::number(length) + ")";
    if (orv::Status done = ExecuteSQL(sql); !done) return reported(routine, done.Why(), true);
    if (orv::Status committed = scope.Commit(); !committed) return reported(routine, committed.Why(), true);
    return {};
}

orv::Result<int64_t> DB::CreateFieldIfNotExists(const QString& table, const QString& column, const QString& type,
                                                bool flag, int64_t length) {
    const orv::Result<bool> exists = CheckFiledExtist(table, column);
    if (!exists.ok()) return exists.Why();
    if (*exists) return int64_t(0);
    // 2 says the add was tried: a failed add has shown its own box.
    (void)CreateField(table, column, type, flag, length);
    return int64_t(2);
}

orv::Status DB::addSettingsRow() {
    return InsertRecord("ST01_SETTINGS", {{"ST01_ID", "1"},
                                          {"ST01_PASSREQ", "1"},
                                          {"ST01_PASSUSER", "SUPER"},
                                          {"ST01_PASSUSPASS", ""},
                                          {"ST01_DBVERSION", App::Version()}});
}

orv::Status DB::CreateTableSetting() {
    const char* routine = "Routine Error CreateTableSetting module DB";
    // The table and its row in one transaction: a crash between the two must
    // not leave the table without its row.
    if (orv::Status allowed = writeAllowed(); !allowed) return reported(routine, allowed.Why());
    orv::ConnectionScope scope(this, orv::ConnectionScope::Write);
    if (!scope) return reported(routine, scope.Opened().Why());
    const QString sql = QStringList{"CREATE TABLE [ST01_SETTINGS] (",
                                    "[ST01_ID] INTEGER PRIMARY KEY NOT NULL,",
                                    "[ST01_PASSREQ] INTEGER NULL,",
                                    "[ST01_PASSUSER] CHAR(30) NULL,",
                                    "[ST01_PASSUSPASS] CHAR(30) NULL,",
                                    "[ST01_DBVERSION] CHAR(20) NULL",
                                    ")"}
                            .join('\n') +
                        '\n';
    if (orv::Status done = ExecuteSQL(sql); !done) return reported(routine, done.Why());
    if (orv::Status row = addSettingsRow(); !row) return reported(routine, row.Why());
    if (orv::Status committed = scope.Commit(); !committed) return reported(routine, committed.Why());
    return {};
}

orv::Result<QString> DB::GetDatabaseVersion() {
    orv::ConnectionScope scope(this);
    if (!scope) return reported("Routine Error GetDatabaseVersion module DB", scope.Opened().Why());
    // A file without the table (or its row) has no version yet.
    const orv::Result<orv::RecordSetPtr> rs =
        SelectSQL("SELECT ST01_DBVERSION FROM ST01_SETTINGS WHERE ST01_ID = ?", {1});
    if (!rs || rs->RowCount() == 0) return QStringLiteral("0.0.0");
    return rs->Field("ST01_DBVERSION").StringValue();
}

orv::Status DB::UpdateDatabaseVersion() {
    const char* routine = "Routine Error UpdateDatabaseVersion module DB";
    // Read first: a file that has the version, or no row for it, is not
    // written. A file without the table answers its failure; the start-up
    // made the table first.
    const orv::Result<bool> due = anyRow("SELECT 1 FROM ST01_SETTINGS WHERE ST01_ID = ? AND ST01_DBVERSION IS NOT ?",
                                         {1, App::Version()}, routine);
    if (!due.ok()) return due.Why();
    if (!*due) return {};
    if (orv::Status allowed = writeAllowed(); !allowed) return allowed;
    orv::ConnectionScope scope(this, orv::ConnectionScope::Write);
    if (!scope) return reported(routine, scope.Opened().Why());
    orv::Status written =
        ExecuteSQL("UPDATE ST01_SETTINGS SET ST01_DBVERSION = ? WHERE ST01_ID = ?", {App::Version(), 1});
    if (written) written = scope.Commit();
    if (!written) heldBack(written.Why());
    return written;
}

namespace {

struct ColumnStep {
    const char* table;
    const char* column;
    const char* type;
};

// The columns older files lack, in the order they are added.
const ColumnStep kColumnSteps[] = {
    {"AN02_UTENTI", "AN02_PICTURE", "BLOB"},
    {"AN03_CLIENTI", "AN03_PICTURE", "BLOB"},
    {"AN04_FORNITORI", "AN04_PICTURE", "BLOB"},
    {"AN02_UTENTI", "AN02_ACC_NOME", "NVARCHAR(100) NULL"},
    {"AN02_UTENTI", "AN02_SMTP_ON", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_SMTP_NOME", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_SMTP_PORTA", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_AUTH_ON", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_AUTH_USER", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_AUTH_PASS", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_SSL_TIPO", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_ACC_TEST_OK", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN03_CLIENTI", "AN03_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN04_FORNITORI", "AN04_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AT01_ATTIVITA", "AT01_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"EV01_EVENTI", "EV01_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN02_UTENTI", "AN02_DATA_LASTMOD", "DATE NULL"},
    {"AN03_CLIENTI", "AN03_DATA_LASTMOD", "DATE NULL"},
    {"AN04_FORNITORI", "AN04_DATA_LASTMOD", "DATE NULL"},
    {"AT01_ATTIVITA", "AT01_DATA_LASTMOD", "DATE NULL"},
    {"EV01_EVENTI", "EV01_DATA_LASTMOD", "DATE NULL"},
    {"AN02_UTENTI", "AN02_ORA_LASTMOD", "TIME NULL"},
    {"AN03_CLIENTI", "AN03_ORA_LASTMOD", "TIME NULL"},
    {"AN04_FORNITORI", "AN04_ORA_LASTMOD", "TIME NULL"},
    {"AT01_ATTIVITA", "AT01_ORA_LASTMOD", "TIME NULL"},
    {"EV01_EVENTI", "EV01_ORA_LASTMOD", "TIME NULL"},
    {"AN03_CLIENTI", "AN03_TELINTERNO", "NVARCHAR(20) NULL"},
    {"AN03_CLIENTI", "AN03_COUNTRY", "NVARCHAR(100) NULL"},
    {"AN04_FORNITORI", "AN04_SESSO", "NVARCHAR(1) NULL"},
    {"AN04_FORNITORI", "AN04_DATANASCITA", "date NULL"},
    {"AN04_FORNITORI", "AN04_LOCNASCITA", "NVARCHAR(70) NULL"},
    {"AN04_FORNITORI", "AN04_PROVNASCITA", "NVARCHAR(70) NULL"},
    {"AN04_FORNITORI", "AN04_NTESSERASAN", "NVARCHAR(50) NULL"},
    {"AN04_FORNITORI", "AN04_PESO", "numeric NULL"},
    {"AN04_FORNITORI", "AN04_ALTEZZA", "numeric NULL"},
    {"AN04_FORNITORI", "AN04_COUNTRY", "NVARCHAR(100) NULL"},
};

struct FillStep {
    const char* table;
    const char* prefix;
    bool lastUpdate;  // also stamps <prefix>_DATAULTAGG
};

const FillStep kFillSteps[] = {
    {"EV01_EVENTI", "EV01", true},
    {"AN03_CLIENTI", "AN03", false},
    {"AN04_FORNITORI", "AN04", false},
    {"AT01_ATTIVITA", "AT01", true},
};

// Rows given their id per read: what the fill holds is one batch of keys,
// whatever the size of the table or of its rows.
constexpr int64_t kFillBatch = 1000;

// Every row of `table` still without an id gets one, with its stamps, read a
// batch of keys at a time in key order, so that a row whose write fails is
// passed over. In the caller's write scope; the failure of a read.
orv::Status FillIdsInBatches(orv::Database& db, const QString& table, const QString& p, bool lastUpdate) {
    const QString next =
        QString("select rowid from %1 where %2_GUID_UNIV is null and rowid > ? order by rowid limit ?").arg(table, p);
    const QString update =
        QString("update %1 set %2_GUID_UNIV = ?, %2_DATA_LASTMOD = ?, %2_ORA_LASTMOD = ?%3 where rowid = ?")
            .arg(table, p, lastUpdate ? QString(", %1_DATAULTAGG = ?").arg(p) : QString());
    long long after = std::numeric_limits<long long>::min();
    for (;;) {
        const orv::Result<orv::RecordSetPtr> keys = db.SelectSQL(next, {after, static_cast<long long>(kFillBatch)});
        if (!keys) return keys.Why();
        if ((*keys)->RowCount() == 0) return {};
        for ((*keys)->MoveFirst(); !(*keys)->AtEOF(); (*keys)->MoveNext()) {
            after = (*keys)->IdxField(1).IntegerValue();
            const orv::Date now;  // one reading of the clock per row
            orv::SqlParams values{mFunz::GenerateNewGUID(), now.SQLDate(), now.LongTime()};
            if (lastUpdate) values.emplace_back(now.SQLDateTime());
            values.emplace_back(after);
            // A row that fails keeps its NULL id until a later start.
            if (orv::Status updated = db.ExecuteSQL(update, values); !updated) continue;
        }
    }
}

}  // namespace

orv::Status DB::fillUniversalIds(const char* table, const char* prefix, bool lastUpdate) {
    const QString p = prefix;
    const QString index = p + "_GUID_UNIV_MISSING";
    // Read first: a table whose rows all have their id, and that has the
    // index below, is not written. A missing table fails this read, and the
    // failure is the step's result.
    const orv::Result<bool> due =
        anyRow(QString("select 1 where not exists (select 1 from sqlite_master where type = 'index' and name = ?) "
                       "or exists (select 1 from %1 where %2_GUID_UNIV is null)")
                   .arg(table, p),
               {index}, nullptr);
    if (!due.ok()) return due.Why();
    if (!*due) return {};
    if (orv::Status allowed = writeAllowed(); !allowed) return allowed;
    orv::ConnectionScope scope(this, orv::ConnectionScope::Write);
    if (!scope) {
        heldBack(scope.Opened().Why());
        return scope.Opened();
    }
    // A partial index of the rows still without an id: every start asks, and
    // without it each asking reads the whole table (100,000 events: half of
    // what a start reads from the file). SQLite keeps it up to date for any
    // program that writes the table. A file that cannot take it (read-only)
    // is scanned as before.
    const orv::Status indexed = ExecuteSQL(
        QString("create index if not exists %1 on %2 (%3_GUID_UNIV) where %3_GUID_UNIV is null").arg(index, table, p));
    if (!indexed) qDebug() << "No index of the rows without an id:" << indexed.Error();
    if (orv::Status filled = FillIdsInBatches(*this, table, p, lastUpdate); !filled) return filled;
    orv::Status committed = scope.Commit();
    if (!committed) heldBack(committed.Why());
    return committed;
}

orv::Status DB::UpdateTo150() {
    // A file that cannot be opened is reported once, not by every step.
    {
        orv::ConnectionScope scope(this);
        if (!scope) return reported("Routine Error UpdateTo150 module DB", scope.Opened().Why());
    }
    // The file opened: a wait handed on from the start's check is over.
    if (preparing_) preparing_->wait->Ended();
    orv::Status result;
    for (const ColumnStep& s : kColumnSteps) {
        if (stopped()) return result;
        if (orv::Result<int64_t> step = CreateFieldIfNotExists(s.table, s.column, s.type, true, 0); !step && result)
            result = step.Why();
    }
    // A table that is missing leaves its ids for a later start.
    for (const FillStep& f : kFillSteps) {
        if (stopped()) return result;
        if (orv::Status filled = fillUniversalIds(f.table, f.prefix, f.lastUpdate); !filled && result) result = filled;
    }
    return result;
}

DB::HeldWait::HeldWait(DB& db, orv::HeldFileWait& wait, bool readsUntilFree) : db_(db) {
    db_.SetWaitStep(orv::WaitStep(
                        [this, &wait](int ms) {
                            ++pauses_;
                            return wait.Turn(ms);
                        },
                        [&wait] { return wait.Now(); }),
                    [&wait] { wait.Ended(); });
    // A read that failed without a pause (no wait of SQLite's) is not tried
    // again: it would fail again at once.
    db_.SetBusyReadHandler([this, &wait, readsUntilFree](const orv::Failure&) {
        const bool again = readsUntilFree && pauses_ > 0 && !wait.GaveUp();
        pauses_ = 0;
        return again;
    });
}

DB::HeldWait::~HeldWait() {
    db_.SetWaitStep({});
    db_.askWhenBusy();
}

namespace {

// What the file's holder kept the preparation from writing, told once;
// whether a column was among it decides what it means for the user.
void tellWhatWasLeft(DB& db, bool columns) {
    const QString why =
        orv::Tr("DB.kHeldAtStart", "Another program was using the database file while this one started.");
    const QString meaning =
        columns ? orv::Tr("DB.kColumnsLeft",
                          "Until the program is started again with the database free, what this version adds to it "
                          "(such as pictures and mail accounts) cannot be shown or saved.")
                : orv::Tr("DB.kRestLeft", "The rest is done at the next start: nothing you see or enter is affected.");
    db.TellHeld(orv::Tr("DB.kNotUpToDate", "The database could not be brought fully up to date."),
                why + "\n" + meaning);
}

}  // namespace

orv::Status DB::PreparaDatabase() {
    std::unique_ptr<orv::HeldFileWait> wait = std::move(handedWait_);
    if (!wait) wait = std::make_unique<orv::HeldFileWait>(StartWaitStep);
    Preparation preparation;
    preparation.wait = wait.get();
    preparing_ = std::move(preparation);
    orv::Status prepared;
    {
        const HeldWait held(*this, *wait, true);
        prepared = prepare();
    }
    gaveUpWaiting_ = wait->GaveUp();
    const Preparation done = *preparing_;
    preparing_.reset();
    wait.reset();  // the notice closes before anything else shows
    if (done.heldBy && !gaveUpWaiting_) tellWhatWasLeft(*this, done.columnsLeft);
    return prepared;
}

void DB::TellHeld(const QString& text, const QString& explanation) {
    heldNotes_.push_back({text, explanation});
    if (!gathering_) TellHeldNotes();
}

void DB::TellHeldNotes() {
    gathering_ = false;
    if (heldNotes_.empty()) return;
    const std::vector<Note> notes = std::move(heldNotes_);
    heldNotes_.clear();
    QString explanation = notes.front().explanation;
    for (size_t i = 1; i < notes.size(); ++i) explanation += "\n\n" + notes[i].text + "\n" + notes[i].explanation;
    orv::Ui().Notice(orv::MessageIcon::Caution, kDatabase(), notes.front().text, explanation);
}

orv::WaitStep DB::LaterWriteStep(orv::WaitStep step) const {
    if (!gathering_ || heldNotes_.empty()) return step;
    return [](int) { return orv::WaitEnd::GaveUp; };
}

orv::Status DB::prepare() {
    // A file that cannot be opened was reported by the upgrade already.
    if (orv::Status upgraded = UpdateTo150(); !upgraded && (stopped() || !IsReachable())) return upgraded;
    const orv::Result<bool> table = CheckFiledExtist("ST01_SETTINGS", "ST01_ID");
    if (!table.ok()) return table.Why();
    if (!*table) {
        if (orv::Status created = CreateTableSetting(); !created) return created;
    } else {
        const orv::Result<bool> column = CheckFiledExtist("ST01_SETTINGS", "ST01_DBVERSION");
        if (!column.ok()) return column.Why();
        if (!*column) {
            if (orv::Result<int64_t> added =
                    CreateFieldIfNotExists("ST01_SETTINGS", "ST01_DBVERSION", "char(20) NULL", true, 0);
                !added)
                return added.Why();
        }
        if (orv::Status row = ensureSettingsRow(); !row) return row;
    }
    return UpdateDatabaseVersion();
}

orv::Status DB::ensureSettingsRow() {
    const char* routine = "Routine Error CreateTableSetting module DB";
    // Read first: a file with its row is not written.
    const char* select = "SELECT ST01_ID FROM ST01_SETTINGS WHERE ST01_ID = 1";
    const orv::Result<bool> has = anyRow(select, {}, nullptr);
    if (!has.ok()) return reported(routine, has.Why());
    if (*has) return {};
    if (orv::Status allowed = writeAllowed(); !allowed) return reported(routine, allowed.Why());
    orv::ConnectionScope scope(this, orv::ConnectionScope::Write);
    if (!scope) return reported(routine, scope.Opened().Why());
    // Asked again under the write lock: another copy may have added it since.
    const orv::Result<orv::RecordSetPtr> rs = SelectSQL(select);
    if (!rs) return reported(routine, rs.Why());
    if (rs->RowCount() > 0) return {};
    if (orv::Status row = addSettingsRow(); !row) return reported(routine, row.Why());
    if (orv::Status committed = scope.Commit(); !committed) return reported(routine, committed.Why());
    return {};
}

orv::Result<bool> DB::anyRow(const QString& sql, const orv::SqlParams& params, const char* routine) {
    orv::ConnectionScope scope(this);
    if (!scope) return routine ? reported(routine, scope.Opened().Why()) : scope.Opened().Why();
    const orv::Result<orv::RecordSetPtr> rs = SelectSQL(sql, params);
    if (!rs) return rs.Why();
    return rs->RowCount() > 0;
}

bool DB::stopped() const { return preparing_ && preparing_->wait->GaveUp(); }

bool DB::heldBack(const orv::Failure& why, bool column) {
    if (!preparing_ || ErrorReporter::KindOf(why) != ErrorReporter::FailureKind::Busy) return false;
    if (!preparing_->wait->GaveUp()) {
        if (!preparing_->heldBy) preparing_->heldBy = why;
        preparing_->columnsLeft = preparing_->columnsLeft || column;
    }
    return true;
}

orv::Failure DB::reported(const char* routine, const orv::Failure& why, bool column) {
    if (!heldBack(why, column)) ErrorReporter::Error(QString::fromLatin1(routine), why);
    return why;
}

orv::Status DB::writeAllowed() const {
    if (!preparing_ || !preparing_->heldBy) return {};
    return *preparing_->heldBy;
}

bool DB::IsReachable() {
    orv::ConnectionScope scope(this);
    return static_cast<bool>(scope);
}
