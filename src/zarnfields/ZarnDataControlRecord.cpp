// The record navigator's writes: save, new row, delete, and the highest key.
#include "platform/Date.h"
#include "platform/Picture.h"
#include "zarnfields/TypedDates.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditCheck.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"

#include <QPushButton>
#include <limits>
#include <sqlite3.h>

namespace {

orv::Status badName(const QString& what, const QString& name) {
    return orv::Status::Failure(QStringLiteral("Invalid %1 name: %2").arg(what, name), SQLITE_ERROR);
}

// A field's part in a refused save: what its window calls it (its
// accessible name), else its column, then why.
orv::Status fieldRefusal(const QWidget& field, const QString& column, const QString& why, int code) {
    const QString name = field.accessibleName().isEmpty() ? column : field.accessibleName();
    return orv::Status::Failure(name + QStringLiteral(": ") + why, code);
}

// Date fields named as their window calls them (their accessible name),
// else by their column.
std::vector<TypedDates::Labelled> labelled(const std::vector<ZarnEditDate*>& fields) {
    std::vector<TypedDates::Labelled> out;
    for (ZarnEditDate* f : fields)
        out.push_back({f, f->accessibleName().isEmpty() ? f->DbField : f->accessibleName()});
    return out;
}

// Calls fn for every bound field of the lists, in the order given.
template <typename Fn, typename... Lists>
void eachField(Fn&& fn, const Lists&... lists) {
    (
        [&] {
            for (auto* f : lists) fn(*f);
        }(),
        ...);
}

}  // namespace

// The names that go into the bar's SQL: the table and the key column always,
// the bound columns and the host's default columns where they are written.
orv::Status ZarnDataControl::checkNames(bool withFields, const std::vector<ZarnDataField>& defaults) const {
    if (!orv::IsIdentifier(TableName)) return badName(QStringLiteral("table"), TableName);
    if (KeyField && !orv::IsIdentifier(KeyField->DbField)) return badName(QStringLiteral("column"), KeyField->DbField);
    if (!withFields) return {};
    QString bad;
    bool ok = true;
    eachField(
        [&](const auto& f) {
            if (ok && !orv::IsIdentifier(f.DbField)) ok = false, bad = f.DbField;
        },
        DateFields, DecimalFields, IntegerFields, StringFields, NoteFields, BooleanFields, ComboFields, ImageFields);
    for (const ZarnDataField& d : defaults)
        if (ok && !orv::IsIdentifier(d.FieldName)) ok = false, bad = d.FieldName;
    return ok ? orv::Status() : badName(QStringLiteral("column"), bad);
}

template <typename Fn>
auto ZarnDataControl::inWriteTransaction(Fn fn) -> decltype(fn()) {
    using R = decltype(fn());
    if (!SQLiteDatabase || !SQLiteDatabase->IsConnected())
        return R::Failure(QStringLiteral("The database is not connected"), SQLITE_MISUSE);
    if (orv::Status begun = SQLiteDatabase->BeginWrite(); !begun) return begun.Why();
    R done = fn();
    // The step's own failure is the one told. A rollback that fails as well
    // leaves the transaction open, and the next write says so (BeginWrite
    // refuses an open one).
    if (done.ok()) {
        if (orv::Status committed = SQLiteDatabase->Commit(); !committed) {
            static_cast<void>(SQLiteDatabase->Rollback());
            return committed.Why();
        }
        return done;
    }
    static_cast<void>(SQLiteDatabase->Rollback());
    return done;
}

// ---- Highest key ----

QString ZarnDataControl::LastIDQuery(const QString& table, const QString& keyColumn) {
    const QString eol = QStringLiteral("\n");
    return QStringLiteral("select ") + keyColumn + eol + QStringLiteral("from ") + table + eol +
           QStringLiteral("order by  ") + keyColumn + QStringLiteral(" desc") + eol + QStringLiteral("limit 1") + eol;
}

int64_t ZarnDataControl::GetLastID() {
    if (!KeyField || !SQLiteDatabase || !checkNames(false)) return 0;
    orv::Result<orv::RecordSetPtr> top = SQLiteDatabase->SelectSQL(LastIDQuery(TableName, KeyField->DbField));
    if (!top || (*top)->AtEOF()) return 0;
    return (*top)->Field(KeyField->DbField).IntegerValue();
}

// ---- Save ----

bool ZarnDataControl::requiredMissing() const {
    bool missing = false;
    eachField([&](const auto& f) { missing = missing || (f.Required && f.StringValue().isEmpty()); }, DecimalFields,
              IntegerFields, DateFields, StringFields, NoteFields, ComboFields);
    return missing;
}

bool ZarnDataControl::RecordSave(bool silent) {
    if (!silent) {
        bool cancel = false;
        BeforeRecordSave(cancel);
        if (cancel) return false;
    }
    clearError();
    if (CheckRequired && requiredMissing()) {
        FieldsRequired();
        return false;
    }
    if (!databaseFileReady(QStringLiteral("DatabaseFile"))) {
        stepFailed(ZarnDataFailure::Step::Save);
        return false;
    }
    if (!confirmDates()) return false;
    // A failed write keeps every change the user made, flags included.
    if (const orv::Status written = writeRow(); !written) {
        fail(kErrSaveFailed, QStringLiteral("Can not save record"), written.Error(), written.Why());
        stepFailed(ZarnDataFailure::Step::Save);
        return false;
    }
    BindingRow();
    SetNotToSave();
    if (!silent) AfterRecordSave();
    return true;
}

// Dates typed without Return are stored as Return shows them, where Return
// reads the typing as a day; any other typed date stops the save, named by
// what its window calls it (else its column), and nothing is written.
bool ZarnDataControl::confirmDates() {
    const std::optional<TypedDates::Refusal> refused = TypedDates::Confirm(labelled(DateFields));
    if (refused) DateRefused(refused->field, refused->explanation);
    return !refused;
}

// The row of the key the key field shows, read and written in one
// transaction.
orv::Status ZarnDataControl::writeRow() {
    if (!KeyField || KeyField->StringValue().isEmpty())
        return orv::Status::Failure(QStringLiteral("No row is shown"), SQLITE_MISUSE);
    if (orv::Status names = checkNames(true); !names) return names;
    const int64_t key = KeyField->IntegerValue();
    return inWriteTransaction([&]() -> orv::Status {
        orv::Result<orv::RecordSetPtr> row = SQLiteDatabase->SelectSQL(rowByKeySql(), {static_cast<long long>(key)});
        if (!row) return row.Why();
        if (orv::Status editing = (*row)->Edit(); !editing) return editing;
        // The save confirmed the dates before it began: no need to check them again.
        if (orv::Status copied = copyFields(**row); !copied) return copied;
        return (*row)->Update();
    });
}

orv::Status ZarnDataControl::LoopAllFieldsForUpdate(orv::RecordSet& rs) {
    // A date not yet in the field form is taken as the save's confirm takes it.
    if (const auto refused = TypedDates::Check(labelled(DateFields)))
        return orv::Status::Failure(refused->explanation, SQLITE_MISMATCH);
    return copyFields(rs);
}

orv::Status ZarnDataControl::copyFields(orv::RecordSet& rs) {
    orv::Status result;
    auto put = [&](const QString& column, const orv::SqlValue& value) {
        if (!result) return;
        orv::DatabaseField f = rs.Field(column);
        if (!f)
            result = orv::Status::Failure(QStringLiteral("The rows have no column %1").arg(column), SQLITE_ERROR);
        else
            f.SetValue(value);
    };
    for (auto* f : DateFields) {
        const std::optional<orv::Date> d = f->TypedDate();
        put(f->DbField, d ? d->SQLDate() : QString());
    }
    // A number its column cannot hold is refused, never stored as another.
    auto putNumber = [&](const ZarnEditNumber& f, const auto& value) {
        if (f.StringValue().isEmpty())
            put(f.DbField, QString());
        else if (!value.ok() && result)
            result = fieldRefusal(f, f.DbField, value.Error(), SQLITE_RANGE);
        else if (value.ok())
            put(f.DbField, orv::SqlValue(*value));
    };
    for (auto* f : DecimalFields) putNumber(*f, f->DoubleToStore());
    for (auto* f : IntegerFields) putNumber(*f, f->IntegerToStore());
    for (auto* f : StringFields) put(f->DbField, f->StringValue());
    for (auto* f : NoteFields) put(f->DbField, f->StringValue());
    // "true" / "false", as the grid's yes/no column reads it back.
    for (auto* f : BooleanFields) put(f->DbField, f->BooleanValue() ? QStringLiteral("true") : QStringLiteral("false"));
    for (auto* f : ComboFields) put(f->DbField, static_cast<long long>(f->IntegerValue()));
    // The empty field's 1 x 1 picture is no picture.
    for (auto* f : ImageFields) {
        const auto& p = f->DispPicture;
        const bool none = !p || p->IsNull() || (p->Width() == 1 && p->Height() == 1);
        put(f->DbField, none ? orv::SqlValue() : orv::SqlValue(orv::Blob{p->ToPNG()}));
    }
    return result;
}

// ---- New row ----

bool ZarnDataControl::RecordNew() {
    std::vector<ZarnDataField> fields;
    bool cancel = false;
    BeforeRecordNew(cancel, fields);
    if (cancel) return false;
    clearError();
    const orv::Result<int64_t> key =
        Recordset ? insertRow(fields)
                  : orv::Result<int64_t>::Failure(QStringLiteral("Recordset is nil"), kErrNoRecordset);
    if (!key) {
        fail(key.Code(), key.Error(), {}, key.Why());
        showNoRow();
        stepFailed(ZarnDataFailure::Step::New);
        return false;
    }
    // The row is in the table however its showing went: a host told of a
    // failure must not have the user add it again.
    const bool shown = showInsertedRow(*key);
    AfterRecordNew();
    if (!shown) stepFailed(ZarnDataFailure::Step::New, true);
    return true;
}

// Every bound column gets the empty text, then the host's defaults; the key
// is the database's own, or found by newKey.
orv::Result<int64_t> ZarnDataControl::insertRow(const std::vector<ZarnDataField>& defaults) {
    if (orv::Status names = checkNames(true, defaults); !names) return names.Why();
    orv::DatabaseRecord record;
    auto set = [&](const QString& column, const orv::SqlValue& value) {
        if (KeyField && column.compare(KeyField->DbField, Qt::CaseInsensitive) == 0) return;
        for (auto& [name, old] : record)
            if (name.compare(column, Qt::CaseInsensitive) == 0) {
                old = value;
                return;
            }
        record.emplace_back(column, value);
    };
    eachField([&](const auto& f) { set(f.DbField, QString()); }, DecimalFields, IntegerFields, DateFields, StringFields,
              NoteFields, BooleanFields, ComboFields, ImageFields);
    for (const ZarnDataField& d : defaults) set(d.FieldName, d.FieldValue.toString());
    return inWriteTransaction([&]() -> orv::Result<int64_t> {
        const orv::Result<std::optional<int64_t>> key = newKey();
        if (!key) return key.Why();
        if (*key) record.emplace_back(KeyField->DbField, static_cast<long long>(**key));
        const orv::Status inserted =
            record.empty() ? SQLiteDatabase->ExecuteSQL(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(TableName))
                           : SQLiteDatabase->InsertRecord(TableName, record);
        if (!inserted) return inserted.Why();
        return key->value_or(SQLiteDatabase->LastRowID());
    });
}

// The key of a new row, inside the insert's write transaction. None where
// the database gives it: the key column is the table's rowid (its one
// INTEGER PRIMARY KEY, with no index of its own). Any other integer key
// column (as INTEGER NOT NULL UNIQUE in a table another program made) gets
// no key from the database, so it takes the highest whole key + 1: the
// write lock is held from the read to the insert, so no other copy can take
// the same key meanwhile. A key column that holds no integers is refused.
orv::Result<std::optional<int64_t>> ZarnDataControl::newKey() {
    using R = orv::Result<std::optional<int64_t>>;
    if (!KeyField) return std::optional<int64_t>();
    orv::Result<orv::RecordSetPtr> kind = SQLiteDatabase->SelectSQL(
        QStringLiteral("SELECT upper(c.type) = 'INTEGER' AND c.pk = 1"
                       " AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1"
                       " AND NOT EXISTS (SELECT 1 FROM pragma_index_list(?1) WHERE origin = 'pk'),"
                       " instr(upper(c.type), 'INT') > 0"
                       " FROM pragma_table_info(?1) c WHERE c.name = ?2 COLLATE NOCASE"),
        {TableName, KeyField->DbField});
    if (!kind) return kind.Why();
    if ((*kind)->AtEOF())
        return R::Failure(QStringLiteral("%1 has no column %2").arg(TableName, KeyField->DbField), SQLITE_ERROR);
    if ((*kind)->IdxField(1).IntegerValue()) return std::optional<int64_t>();
    if (!(*kind)->IdxField(2).IntegerValue())
        return R::Failure(QStringLiteral("No new key can be made: %1 is no integer column").arg(KeyField->DbField),
                          SQLITE_MISMATCH);
    orv::Result<orv::RecordSetPtr> top = SQLiteDatabase->SelectSQL(
        QStringLiteral("SELECT max(%2) FROM %1 WHERE typeof(%2) = 'integer'").arg(TableName, KeyField->DbField));
    if (!top) return top.Why();
    const int64_t highest = (*top)->IdxField(1).IntegerValue();
    if (highest == std::numeric_limits<int64_t>::max())
        return R::Failure(QStringLiteral("No new key is left in %1").arg(KeyField->DbField), SQLITE_FULL);
    return std::optional<int64_t>(std::max<int64_t>(highest, 0) + 1);
}

// The query read again, standing on the new row found by its key; where the
// query leaves that row out, on its first row.
bool ZarnDataControl::showInsertedRow(int64_t key) {
    orv::Result<orv::RecordSetPtr> rows = selectBrowseRows();
    ClearVarDeleted();
    if (!rows) {
        Recordset.reset();
        fail(rows.Code(), rows.Error(), {}, rows.Why());
        CheckRecordsetAndButton();
        return false;
    }
    Recordset = *rows;
    RecordCount = Recordset->RowCount();
    SetDataViewColumns();
    LoadDataInDataView();
    if (RecordCount == 0) {
        CheckRecordsetAndButton();
        return true;
    }
    int64_t position = 1;
    for (Recordset->MoveFirst(); !Recordset->AtEOF() && currentKey() != key; Recordset->MoveNext()) ++position;
    if (Recordset->AtEOF()) {
        Recordset->MoveFirst();
        position = 1;
    }
    RecordCurrent = position;
    selectGridRow(position - 1);
    BindingFields();
    return true;
}

// ---- Delete ----

bool ZarnDataControl::RecordDelete() {
    bool cancel = false;
    BeforeRecordDelete(cancel);
    if (cancel) return false;
    clearError();
    if (!databaseFileReady(QStringLiteral("RealDbFile"))) {
        stepFailed(ZarnDataFailure::Step::Delete);
        return false;
    }
    const orv::Result<int64_t> key = deleteCurrentRow();
    if (!key) {
        fail(kErrDeleteFailed, QStringLiteral("Can not delete record"), key.Error(), key.Why());
        stepFailed(ZarnDataFailure::Step::Delete);
        return false;
    }
    ++totRecDeleted;
    listRecDeleted.push_back(*key);
    if (--RecordCount < 0) {
        RecordCount = 0;
        RecordCurrent = 0;
    }
    CheckRecordsetAndButton();
    removeSelectedGridRow();
    MuoviPrimo();
    BindingFields();
    AfterRecordDelete();
    return true;
}

// By the key of the row shown, whatever query read it. A row another copy
// deleted already is gone as asked.
orv::Result<int64_t> ZarnDataControl::deleteCurrentRow() {
    // With no row shown the cursor's row is none the user chose.
    const std::optional<int64_t> key = RecordCurrent > 0 ? currentKey() : std::nullopt;
    if (!key) return orv::Result<int64_t>::Failure(QStringLiteral("No row is shown"), SQLITE_MISUSE);
    if (orv::Status names = checkNames(false); !names) return names.Why();
    return inWriteTransaction([&]() -> orv::Result<int64_t> {
        const orv::Status deleted =
            SQLiteDatabase->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(TableName, KeyField->DbField),
                                       {static_cast<long long>(*key)});
        if (!deleted) return deleted.Why();
        return *key;
    });
}
