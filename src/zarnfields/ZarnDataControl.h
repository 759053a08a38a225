#pragma once
// The record navigator: a one-line bar that binds a window's fields to one
// table of a database file and shows one row of the host's query at a time.
// It moves between rows, inserts, saves and deletes them, and tells its host
// before and after each step through events; it shows no message itself (a
// failure is left in ErrorCode, ErrorMessage and ErrorReason, and a failed
// New, Save or Delete is handed to the host in one shape by StepFailed).
//
// The bar has a connection of its own on the file. Every write it makes is
// one transaction committed at once, and its reads keep nothing open, so the
// program's other connection never waits on it. The table has an integer key
// column: where it is the rowid (INTEGER PRIMARY KEY AUTOINCREMENT, as in the
// program's own tables) new keys are the database's own.
// Only checked plain names (TableName, the fields' DbField) enter the SQL
// the bar writes; the host's values reach its query as bound parameters.
#include "platform/Color.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Result.h"
#include "zarnfields/ZarnDataField.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class ZarnDataView;
class ZarnEditCheck;
class ZarnEditCombo;
class ZarnEditDate;
class ZarnEditImage;
class ZarnEditNumber;
class ZarnEditText;
class ZarnEditTextArea;

// A New, Save or Delete of the bar that failed: the step, then the code,
// text and reason it left in ErrorCode, ErrorMessage and ErrorReason.
struct ZarnDataFailure {
    enum class Step { New, Save, Delete };
    Step step = Step::Save;
    int64_t code = 0;
    QString text;
    QString reason;  // what the database or a field said; may be empty
    // A New whose row was stored but could not be shown again: the failure
    // is the reading, and the row is in the table.
    bool stored = false;
    // Why the step failed as the layer below said it (the database's code
    // and message where it refused), whatever code the bar gives the step;
    // none for a check of the bar's own.
    orv::Failure cause;
};

class ZarnDataControl : public QWidget {
    Q_OBJECT
public:
    explicit ZarnDataControl(QWidget* parent = nullptr);
    ~ZarnDataControl() override;

    // ---- Events to the host ----
    // A Before event cancels its step when the handler sets cancel.
    orv::Event<void()> AfterMoveRecord;
    orv::Event<void()> AfterMoveFirst;
    orv::Event<void()> AfterMoveNext;
    orv::Event<void()> AfterMovePrevious;
    orv::Event<void()> AfterMoveLast;
    orv::Event<void(bool& cancel)> BeforeMoveRecord;
    orv::Event<void(bool& cancel)> BeforeMoveFirst;
    orv::Event<void(bool& cancel)> BeforeMoveLast;
    orv::Event<void(bool& cancel)> BeforeMoveNext;
    orv::Event<void(bool& cancel)> BeforeMovePrevious;
    // The host fills fields with the new row's defaults.
    orv::Event<void(bool& cancel, std::vector<ZarnDataField>& fields)> BeforeRecordNew;
    orv::Event<void()> AfterRecordNew;
    orv::Event<void(bool& cancel)> BeforeRecordSave;
    orv::Event<void()> AfterRecordSave;
    orv::Event<void(bool& cancel)> BeforeRecordDelete;
    orv::Event<void()> AfterRecordDelete;
    // A save stopped at a date field whose typing names no day, which is no
    // failure; the explanation names the field, its text and the form to type.
    orv::Event<void(ZarnEditDate* field, const QString& explanation)> DateRefused;
    // A save found a Required field empty (with CheckRequired on).
    orv::Event<void()> FieldsRequired;
    // A New, Save or Delete failed, silent or not; raised last in the step.
    // A step the host cancelled, or a save stopped by FieldsRequired, is no
    // failure.
    orv::Event<void(const ZarnDataFailure&)> StepFailed;

    // ---- Settings of the host ----
    std::optional<orv::FolderItem> DatabaseFile;
    QString TableName;
    // A complete SELECT; its "?" marks take SQLQueryValues, in order.
    QString SQLQuery;
    orv::SqlParams SQLQueryValues;
    bool CheckRequired = false;
    bool HasBackColor = true;
    orv::Color BackColor = 0xFFFF66;

    // ---- State ----
    // The bar's own codes in ErrorCode; any other is the database's. One
    // number serves several steps, each with its own message.
    static constexpr int64_t kErrFileNotSet = 1;    // "DatabaseFile is nil", "RealDbFile is nil"
    static constexpr int64_t kErrFileMissing = 2;   // "... not exists"
    static constexpr int64_t kErrSaveFailed = 4;    // "Can not save record"
    static constexpr int64_t kErrNoRecordset = 1;   // "Recordset is nil"
    static constexpr int64_t kErrDeleteFailed = 1;  // "Can not delete record"

    int64_t ErrorCode = 0;  // 0: none
    QString ErrorMessage;
    QString ErrorReason;  // what the database or a field said of the last failure; may be empty
    // 1-based among the rows not deleted; 0: none shown (after a refused
    // New, while there are rows)
    int64_t RecordCurrent = 0;
    int64_t RecordCount = 0;  // rows of the query less the ones deleted here
    bool ToSave = false;      // the shown row has changes not saved
    // Keys of the rows deleted since the query was last read, in order.
    const std::vector<int64_t>& DeletedKeys() const { return listRecDeleted; }

    // The bar's own connection, made by the first query that reaches it.
    std::unique_ptr<orv::Database> SQLiteDatabase;

    // ---- The bound fields, in registration order ----
    ZarnEditNumber* KeyField = nullptr;
    std::vector<ZarnEditDate*> DateFields;
    std::vector<ZarnEditNumber*> DecimalFields;
    std::vector<ZarnEditNumber*> IntegerFields;
    std::vector<ZarnEditText*> StringFields;
    std::vector<ZarnEditTextArea*> NoteFields;
    std::vector<ZarnEditCheck*> BooleanFields;
    std::vector<ZarnEditCombo*> ComboFields;
    std::vector<ZarnEditImage*> ImageFields;
    QPointer<ZarnDataView> DataView;  // none once the view is gone

    // The key field is disabled for editing and put in no list.
    void SetKeyField(ZarnEditNumber* f);
    void AddDateField(ZarnEditDate* f) { DateFields.push_back(f); }
    void AddDecimalField(ZarnEditNumber* f) { DecimalFields.push_back(f); }
    void AddIntegerField(ZarnEditNumber* f) { IntegerFields.push_back(f); }
    void AddStringField(ZarnEditText* f) { StringFields.push_back(f); }
    void AddNoteField(ZarnEditTextArea* f) { NoteFields.push_back(f); }
    void AddBooleanField(ZarnEditCheck* f) { BooleanFields.push_back(f); }
    void AddComboField(ZarnEditCombo* f) { ComboFields.push_back(f); }
    void AddImageField(ZarnEditImage* f) { ImageFields.push_back(f); }
    // Couples the grid view (none uncouples it); the host owns the view.
    void SetDataView(ZarnDataView* view);

    // ---- Operations ----
    // Runs SQLQuery and shows its first row; forgets the rows deleted before.
    void RunQuery();
    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    void MoveNext();
    // Writes the fields into the row of the key field's key. False: cancelled,
    // a required field empty, no file, or the write failed (kErrSaveFailed,
    // every ToSave kept).
    [[nodiscard]] bool RecordSave(bool silent);
    // Inserts a row with the host's defaults and shows it.
    [[nodiscard]] bool RecordNew();
    // Deletes the shown row by its key and shows the first row left.
    [[nodiscard]] bool RecordDelete();

    // The highest key of the table; 0 for an empty table or a failed read.
    int64_t GetLastID();
    static QString LastIDQuery(const QString& table, const QString& keyColumn);
    // Lifts any field's unsaved change into ToSave.
    virtual void CheckToSaveBefore();
    // Clears every field's and the bar's unsaved-change flag.
    virtual void SetNotToSave();
    // Copies every bound field into the current row of rs, which is in Edit;
    // a field whose column rs lacks, a date field whose text is no date or a
    // number its column cannot hold stops it with the reason, which names
    // the field (its accessible name, else its column).
    [[nodiscard]] orv::Status LoopAllFieldsForUpdate(orv::RecordSet& rs);
    // Brings the browse rows to the grid's selected row and shows it; the
    // grid view calls it after its selection changed.
    virtual void MatchGridAndRecordset();

    // The date in one of the 48 codes ("DD/MM/YYYY", "YYMMDD", ...); the
    // empty text for any other format or for no date.
    static QString FormatDateX(const std::optional<orv::Date>& d, const QString& format);

    // ---- Captions and visibility ----
    QString ButtonDelete() const;
    void SetButtonDelete(const QString& v);
    QString ButtonNew() const;
    void SetButtonNew(const QString& v);
    QString ButtonSave() const;
    void SetButtonSave(const QString& v);
    bool ShowLabelRecord() const;
    void SetShowLabelRecord(bool v);
    bool ShowButtonSave() const;
    void SetShowButtonSave(bool v);
    bool ShowButtonRecord() const;
    void SetShowButtonRecord(bool v);
    bool ShowButtonNew() const;
    void SetShowButtonNew(bool v);
    bool ShowButtonDelete() const;
    void SetShowButtonDelete(bool v);

    // The bar's opening step: the buttons reach one point above its top.
    void Event_Open();

    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrev = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNew = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Showing the current row.
    void BindingFields();
    void loadFields(orv::RecordSet& row);
    void showRowGone();
    // After a refused New: no row shown (RecordCurrent 0) nor selected.
    void showNoRow();
    void CheckRecordsetAndButton();
    void AbilitaTuttFields(bool enable);
    std::shared_ptr<orv::RecordSet> GetSelectedRecord();

    // Moving.
    enum class Step { First, Last, Previous, Next };
    void runMove(Step step);
    bool CheckIfRecordIsDeleted();
    void ClearVarDeleted();
    void MuoviAvanti();
    void MuoviIndietro();
    void MuoviPrimo();
    void MuoviUltimo();
    [[nodiscard]] orv::Result<orv::RecordSetPtr> selectBrowseRows();
    // The current row again, by its key (names checked by the caller).
    QString rowByKeySql() const;
    bool hasCurrentRow() const;
    std::optional<int64_t> currentKey();

    // Writing.
    void clearError();
    bool databaseFileReady(const QString& name);
    void fail(int64_t code, const QString& message, const QString& reason = QString(), const orv::Failure& cause = {});
    // Hands the failure left by `step` to the host; `stored`: see ZarnDataFailure.
    void stepFailed(ZarnDataFailure::Step step, bool stored = false);
    bool requiredMissing() const;
    // False, with DateRefused raised, when a date field's typing names no day.
    [[nodiscard]] bool confirmDates();
    orv::Status checkNames(bool withFields, const std::vector<ZarnDataField>& defaults = {}) const;
    [[nodiscard]] orv::Status writeRow();
    // LoopAllFieldsForUpdate for dates already checked.
    [[nodiscard]] orv::Status copyFields(orv::RecordSet& rs);
    [[nodiscard]] orv::Result<int64_t> insertRow(const std::vector<ZarnDataField>& defaults);
    [[nodiscard]] orv::Result<std::optional<int64_t>> newKey();
    [[nodiscard]] orv::Result<int64_t> deleteCurrentRow();
    // Runs fn as one write transaction on the bar's connection, committed at
    // once or rolled back.
    template <typename Fn>
    auto inWriteTransaction(Fn fn) -> decltype(fn());
    // False when the query could not be read again (the failure is left).
    bool showInsertedRow(int64_t key);

    // The grid view's side of the bar: all of it does nothing while no grid
    // is coupled.
    void SetDataViewColumns();
    void LoadDataInDataView();
    void CompileRow(int64_t row, orv::RecordSet& rs);
    struct GridRowPlan;
    GridRowPlan gridRowPlan(orv::RecordSet& rs) const;
    void compileRow(int64_t row, orv::RecordSet& rs, const GridRowPlan& plan);
    bool walkToKey(const QString& key, bool forward);
    void ClearAllFieldsInDataView();
    void BindingRow();
    void selectGridRow(int64_t row);
    // No row selected, and the keyboard in the grid to pick one.
    void unselectGridRow();
    int64_t gridSelectedRow() const;
    int64_t gridRowCount() const;
    void removeSelectedGridRow();

    void placeControls();

    orv::RecordSetPtr Recordset;
    orv::RecordSetPtr RsBind;
    int64_t totRecDeleted = 0;
    std::vector<int64_t> listRecDeleted;
    orv::Failure cause_;  // of the last failure, see ZarnDataFailure
    bool opened_ = false;
};
