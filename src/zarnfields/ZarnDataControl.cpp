#include "zarnfields/ZarnDataControl.h"

#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/Picture.h"
#include "zarnfields/NumberText.h"
#include "zarnfields/ZarnEditCheck.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <sqlite3.h>

namespace {

constexpr int kHeight = 22;
constexpr int kDesignWidth = 600;

QPushButton* button(QWidget* bar, const char* name, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, bar);
    b->setObjectName(name);
    b->setGeometry(left, 0, width, kHeight);
    b->setAutoDefault(false);
    return b;
}

// "3 / 1,250": the position and the count in the system's grouping.
QString counterText(int64_t current, int64_t count) {
    const NumberSeparators seps = NumberSeparators::Of(QLocale());
    const QString mask = QStringLiteral("###,###,###");
    return FormatNumberMask(double(current), mask, seps) + QStringLiteral(" / ") +
           FormatNumberMask(double(count), mask, seps);
}

bool isEmptyColumn(const orv::DatabaseField& f) { return f.StringValue().isEmpty(); }

// A real beyond the 64-bit range in a whole-number field shows as the real
// it is, so a save refuses it rather than writing the end of the range.
bool beyondWholeRange(const orv::DatabaseField& f) {
    const orv::SqlValue v = f.Value();
    const double* x = std::get_if<double>(&v.value());
    return x && !orv::FitsInt64(*x);
}

void showNumber(ZarnEditNumber& field, const orv::DatabaseField& f, bool decimal) {
    if (isEmptyColumn(f))
        field.SetStringValue(QString());
    else if (decimal || beyondWholeRange(f))
        field.SetDoubleValue(f.DoubleValue());
    else
        field.SetIntegerValue(f.IntegerValue());
}

}  // namespace

ZarnDataControl::ZarnDataControl(QWidget* parent) : QWidget(parent) {
    resize(kDesignWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    cmdFirst = button(this, "cmdFirst", QStringLiteral("|<"), 0, 40);
    cmdLast = button(this, "cmdLast", QStringLiteral(">|"), 120, 40);
    cmdNext = button(this, "cmdNext", QStringLiteral(">"), 80, 40);
    cmdPrev = button(this, "cmdPrev", QStringLiteral("<"), 40, 40);
    lblInfo = new QLabel(QStringLiteral("0 / 0"), this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setGeometry(170, 0, 180, kHeight);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInfo->setStyleSheet(QStringLiteral("color: #000000"));
    cmdSave = button(this, "cmdSave", QStringLiteral("Save"), 520, 80);
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete"), 440, 80);
    cmdNew = button(this, "cmdNew", QStringLiteral("New"), 360, 80);
    setTabOrder(cmdFirst, cmdLast);
    setTabOrder(cmdLast, cmdNext);
    setTabOrder(cmdNext, cmdPrev);
    setTabOrder(cmdPrev, cmdSave);
    setTabOrder(cmdSave, cmdDelete);
    setTabOrder(cmdDelete, cmdNew);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { MoveFirst(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { MovePrevious(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { MoveNext(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { MoveLast(); });
    // A click has nothing left to do with the result: a failure has reached
    // the host through StepFailed, a success through the After events.
    connect(cmdNew, &QPushButton::clicked, this, [this] { static_cast<void>(RecordNew()); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { static_cast<void>(RecordDelete()); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { static_cast<void>(RecordSave(false)); });
}

ZarnDataControl::~ZarnDataControl() = default;

// ---- The bar ----

void ZarnDataControl::Event_Open() {
    if (opened_) return;
    opened_ = true;
    for (QPushButton* b : {cmdFirst, cmdPrev, cmdNext, cmdLast, cmdNew, cmdDelete, cmdSave}) b->move(b->x(), -1);
    for (QPushButton* b : {cmdFirst, cmdPrev, cmdNext, cmdLast, cmdNew, cmdDelete, cmdSave})
        b->resize(b->width(), kHeight);
}

void ZarnDataControl::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Event_Open();
}

void ZarnDataControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeControls();
}

// The arrows keep to the left edge, the actions to the right one, and the
// label takes the width between them.
void ZarnDataControl::placeControls() {
    const int extra = width() - kDesignWidth;
    lblInfo->setGeometry(170, 0, std::max(0, 180 + extra), std::max(0, height()));
    const int top = opened_ ? -1 : 0;
    cmdNew->setGeometry(360 + extra, top, 80, kHeight);
    cmdDelete->setGeometry(440 + extra, top, 80, kHeight);
    cmdSave->setGeometry(520 + extra, top, 80, kHeight);
}

void ZarnDataControl::paintEvent(QPaintEvent*) {
    if (!HasBackColor) return;
    QPainter p(this);
    p.fillRect(rect(), orv::toQColor(BackColor & 0xFFFFFF));
}

QString ZarnDataControl::ButtonDelete() const { return cmdDelete->text(); }
void ZarnDataControl::SetButtonDelete(const QString& v) { cmdDelete->setText(v); }
QString ZarnDataControl::ButtonNew() const { return cmdNew->text(); }
void ZarnDataControl::SetButtonNew(const QString& v) { cmdNew->setText(v); }
QString ZarnDataControl::ButtonSave() const { return cmdSave->text(); }
void ZarnDataControl::SetButtonSave(const QString& v) { cmdSave->setText(v); }
// Visibility as the bar sets it, whether or not its window is shown yet.
bool ZarnDataControl::ShowLabelRecord() const { return !lblInfo->isHidden(); }
void ZarnDataControl::SetShowLabelRecord(bool v) { lblInfo->setVisible(v); }
bool ZarnDataControl::ShowButtonSave() const { return !cmdSave->isHidden(); }
void ZarnDataControl::SetShowButtonSave(bool v) { cmdSave->setVisible(v); }
bool ZarnDataControl::ShowButtonRecord() const { return !cmdFirst->isHidden(); }
void ZarnDataControl::SetShowButtonRecord(bool v) {
    for (QPushButton* b : {cmdFirst, cmdPrev, cmdNext, cmdLast}) b->setVisible(v);
}
bool ZarnDataControl::ShowButtonNew() const { return !cmdNew->isHidden(); }
void ZarnDataControl::SetShowButtonNew(bool v) { cmdNew->setVisible(v); }
bool ZarnDataControl::ShowButtonDelete() const { return !cmdDelete->isHidden(); }
void ZarnDataControl::SetShowButtonDelete(bool v) { cmdDelete->setVisible(v); }

void ZarnDataControl::SetKeyField(ZarnEditNumber* f) {
    KeyField = f;
    if (f) f->setEnabled(false);
}

// ---- Errors ----

void ZarnDataControl::clearError() { fail(0, QString()); }

void ZarnDataControl::fail(int64_t code, const QString& message, const QString& reason, const orv::Failure& cause) {
    ErrorCode = code;
    ErrorMessage = message;
    ErrorReason = reason;
    cause_ = cause;
}

void ZarnDataControl::stepFailed(ZarnDataFailure::Step step, bool stored) {
    StepFailed(ZarnDataFailure{step, ErrorCode, ErrorMessage, ErrorReason, stored, cause_});
}

// A file not set or missing; `name` is how the operation's messages call it.
bool ZarnDataControl::databaseFileReady(const QString& name) {
    if (!DatabaseFile)
        fail(kErrFileNotSet, name + QStringLiteral(" is nil"));
    else if (!DatabaseFile->Exists())
        fail(kErrFileMissing, name + QStringLiteral(" not exists"));
    return ErrorCode == 0;
}

// ---- The query ----

void ZarnDataControl::RunQuery() {
    clearError();
    if (!databaseFileReady(QStringLiteral("DatabaseFile"))) return CheckRecordsetAndButton();
    if (const orv::Status names = checkNames(false); !names) {
        fail(names.Code(), names.Error());
        return CheckRecordsetAndButton();
    }
    // One connection for the bar's life; a new file gets a new one, and a
    // failed connect is tried again at the next run.
    if (!SQLiteDatabase) SQLiteDatabase = std::make_unique<orv::Database>();
    if (SQLiteDatabase->DatabaseFile() != DatabaseFile->NativePath())
        SQLiteDatabase->SetDatabaseFile(DatabaseFile->NativePath());
    if (const orv::Status connected = SQLiteDatabase->Connect(); !connected) {
        fail(connected.Code(), connected.Error());
        return CheckRecordsetAndButton();
    }
    orv::Result<orv::RecordSetPtr> rows = selectBrowseRows();
    if (!rows) {
        Recordset.reset();
        fail(rows.Code(), rows.Error());
        return CheckRecordsetAndButton();
    }
    Recordset = *rows;
    if (hasCurrentRow()) {
        Recordset->MoveFirst();
        RecordCurrent = 1;
        RecordCount = Recordset->RowCount();
        BindingFields();
    } else {
        RecordCount = 0;
    }
    CheckRecordsetAndButton();
    ClearVarDeleted();
    SetDataViewColumns();
    LoadDataInDataView();
}

// The host's query with its values. Only a query that reads will do: one
// that wrote would leave its transaction open on the bar's connection.
orv::Result<orv::RecordSetPtr> ZarnDataControl::selectBrowseRows() {
    orv::Result<orv::RecordSetPtr> rows = SQLiteDatabase->SelectSQL(SQLQuery, SQLQueryValues);
    if (!SQLiteDatabase->InTransaction()) return rows;
    // A rollback that fails leaves the write open: that is the failure to tell.
    if (orv::Status undone = SQLiteDatabase->Rollback(); !undone) return undone.Why();
    if (!rows) return rows;
    return orv::Result<orv::RecordSetPtr>::Failure(QStringLiteral("The query may only read rows"), SQLITE_MISUSE);
}

QString ZarnDataControl::rowByKeySql() const {
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(TableName, KeyField->DbField);
}

// ---- Showing the current row ----

bool ZarnDataControl::hasCurrentRow() const { return Recordset && !Recordset->AtBOF() && !Recordset->AtEOF(); }

// The key of the browse row the cursor stands on; none off the rows or for
// an empty key.
std::optional<int64_t> ZarnDataControl::currentKey() {
    if (!hasCurrentRow() || !KeyField) return std::nullopt;
    const orv::DatabaseField f = Recordset->Field(KeyField->DbField);
    if (!f || isEmptyColumn(f)) return std::nullopt;
    return f.IntegerValue();
}

orv::RecordSetPtr ZarnDataControl::GetSelectedRecord() {
    if (!KeyField) return nullptr;
    const std::optional<int64_t> key = currentKey();
    if (key)
        KeyField->SetIntegerValue(*key);
    else
        KeyField->SetStringValue(QString());
    if (!key || !SQLiteDatabase || !checkNames(false)) return nullptr;
    orv::Result<orv::RecordSetPtr> row = SQLiteDatabase->SelectSQL(rowByKeySql(), {static_cast<long long>(*key)});
    return row ? *row : nullptr;
}

void ZarnDataControl::BindingFields() {
    CheckRecordsetAndButton();
    // Off the rows (every row deleted) there is nothing to show.
    if (!hasCurrentRow()) return;
    RsBind = GetSelectedRecord();
    if (!RsBind || RsBind->AtEOF()) return showRowGone();
    loadFields(*RsBind);
    SetNotToSave();
}

// The row was deleted by someone else since the query ran: nothing of it is
// shown, and nothing can be saved into it.
void ZarnDataControl::showRowGone() {
    if (KeyField) KeyField->SetStringValue(QString());
    for (auto* f : DecimalFields) f->SetStringValue(QString());
    for (auto* f : IntegerFields) f->SetStringValue(QString());
    for (auto* f : StringFields) f->SetStringValue(QString());
    for (auto* f : NoteFields) f->SetStringValue(QString());
    for (auto* f : BooleanFields) f->SetBooleanValue(false);
    for (auto* f : DateFields) f->SetStringValue(QString());
    for (auto* f : ComboFields) f->SelectItem(0);
    for (auto* f : ImageFields) f->SetImage(std::nullopt);
    AbilitaTuttFields(false);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    SetNotToSave();
}

// The user asked for a new row and got none: what he types next must not
// reach the row shown before. A move, or a row picked in the grid, shows one
// again.
void ZarnDataControl::showNoRow() {
    RecordCurrent = 0;
    CheckRecordsetAndButton();
    showRowGone();
    unselectGridRow();
}

void ZarnDataControl::loadFields(orv::RecordSet& row) {
    // A field whose column the row lacks keeps what it shows.
    auto column = [&row](const QString& name) { return row.Field(name); };
    if (KeyField)
        if (auto f = column(KeyField->DbField)) showNumber(*KeyField, f, false);
    for (auto* field : DecimalFields)
        if (auto f = column(field->DbField)) showNumber(*field, f, true);
    for (auto* field : IntegerFields)
        if (auto f = column(field->DbField)) showNumber(*field, f, false);
    for (auto* field : StringFields)
        if (auto f = column(field->DbField)) field->SetStringValue(f.StringValue());
    for (auto* field : NoteFields)
        if (auto f = column(field->DbField)) field->SetStringValue(f.StringValue());
    for (auto* field : BooleanFields)
        if (auto f = column(field->DbField)) field->SetBooleanValue(!isEmptyColumn(f) && f.BooleanValue());
    for (auto* field : DateFields)
        if (auto f = column(field->DbField)) {
            const std::optional<orv::Date> d = orv::Date::ParseSQLDate(f.StringValue());
            if (d)
                field->SetDateValue(d);
            else
                field->SetStringValue(QString());
        }
    for (auto* field : ComboFields)
        if (auto f = column(field->DbField)) field->SelectItem(isEmptyColumn(f) ? 0 : f.IntegerValue());
    for (auto* field : ImageFields) {
        std::optional<orv::Picture> picture;
        if (auto f = column(field->DbField); f && !f.IsNull()) picture = orv::Picture::FromPNG(f.BlobValue());
        field->SetImage(picture);
        field->ZoomAllWidth();
    }
}

void ZarnDataControl::CheckRecordsetAndButton() {
    const bool empty = !Recordset || RecordCount == 0;
    if (empty) {
        lblInfo->setText(QStringLiteral("0 / 0"));
        RecordCurrent = 0;
        RecordCount = 0;
    } else {
        lblInfo->setText(counterText(RecordCurrent, RecordCount));
    }
    // With rows but none shown, every move shows one.
    const bool shown = RecordCurrent > 0;
    AbilitaTuttFields(shown);
    cmdDelete->setEnabled(shown);
    cmdSave->setEnabled(shown);
    const bool atFirst = empty || RecordCurrent == 1;
    const bool atLast = empty || RecordCurrent == RecordCount;
    cmdFirst->setEnabled(!atFirst);
    cmdPrev->setEnabled(!atFirst);
    cmdLast->setEnabled(!atLast);
    cmdNext->setEnabled(!atLast);
}

void ZarnDataControl::AbilitaTuttFields(bool enable) {
    auto apply = [enable](const auto& list) {
        for (auto* f : list) f->setEnabled(enable);
    };
    apply(DateFields);
    apply(DecimalFields);
    apply(IntegerFields);
    apply(StringFields);
    apply(NoteFields);
    apply(BooleanFields);
    apply(ComboFields);
    apply(ImageFields);
}

// ---- Dirty flags ----

void ZarnDataControl::CheckToSaveBefore() {
    if (ToSave) return;
    auto any = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto* f) { return f->ToSave; });
    };
    ToSave = any(StringFields) || any(DateFields) || any(DecimalFields) || any(IntegerFields) || any(NoteFields) ||
             any(BooleanFields) || any(ComboFields) || any(ImageFields);
}

void ZarnDataControl::SetNotToSave() {
    auto clear = [](const auto& list) {
        for (auto* f : list) f->ToSave = false;
    };
    clear(StringFields);
    clear(DateFields);
    clear(DecimalFields);
    clear(IntegerFields);
    clear(NoteFields);
    clear(BooleanFields);
    clear(ComboFields);
    clear(ImageFields);
    ToSave = false;
}

// ---- Moving ----

void ZarnDataControl::MoveFirst() { runMove(Step::First); }
void ZarnDataControl::MoveLast() { runMove(Step::Last); }
void ZarnDataControl::MovePrevious() { runMove(Step::Previous); }
void ZarnDataControl::MoveNext() { runMove(Step::Next); }

void ZarnDataControl::runMove(Step step) {
    struct Way {
        orv::Event<void(bool&)>* before;
        orv::Event<void()>* after;
        void (ZarnDataControl::*cursor)();
    };
    Way way{&BeforeMoveNext, &AfterMoveNext, &ZarnDataControl::MuoviAvanti};
    switch (step) {
    case Step::First: way = {&BeforeMoveFirst, &AfterMoveFirst, &ZarnDataControl::MuoviPrimo}; break;
    case Step::Last: way = {&BeforeMoveLast, &AfterMoveLast, &ZarnDataControl::MuoviUltimo}; break;
    case Step::Previous: way = {&BeforeMovePrevious, &AfterMovePrevious, &ZarnDataControl::MuoviIndietro}; break;
    case Step::Next: break;
    }
    clearError();
    bool cancel = false;
    CheckToSaveBefore();
    BeforeMoveRecord(cancel);
    if (cancel) return;
    (*way.before)(cancel);
    if (cancel) return;
    (this->*way.cursor)();
    BindingFields();
    SetNotToSave();
    AfterMoveRecord();
    (*way.after)();
}

bool ZarnDataControl::CheckIfRecordIsDeleted() {
    const std::optional<int64_t> key = currentKey();
    return key && std::find(listRecDeleted.begin(), listRecDeleted.end(), *key) != listRecDeleted.end();
}

void ZarnDataControl::ClearVarDeleted() {
    totRecDeleted = 0;
    listRecDeleted.clear();
}

// The next and previous steps go to the nearest row not deleted in their
// direction, and stay where they are when there is none: the position never
// counts past the rows. With none shown, the next row is the first and the
// previous the last.
void ZarnDataControl::MuoviAvanti() {
    if (RecordCurrent == 0 && RecordCount > 0) return MuoviPrimo();
    if (!hasCurrentRow()) return;
    int64_t steps = 0;
    for (Recordset->MoveNext(), ++steps; !Recordset->AtEOF(); Recordset->MoveNext(), ++steps)
        if (!CheckIfRecordIsDeleted()) {
            ++RecordCurrent;
            selectGridRow(gridSelectedRow() + 1);
            return;
        }
    while (steps-- > 0) Recordset->MovePrevious();
}

void ZarnDataControl::MuoviIndietro() {
    if (RecordCurrent == 0 && RecordCount > 0) return MuoviUltimo();
    if (!hasCurrentRow()) return;
    int64_t steps = 0;
    for (Recordset->MovePrevious(), ++steps; !Recordset->AtBOF(); Recordset->MovePrevious(), ++steps)
        if (!CheckIfRecordIsDeleted()) {
            --RecordCurrent;
            selectGridRow(gridSelectedRow() - 1);
            return;
        }
    while (steps-- > 0) Recordset->MoveNext();
}

void ZarnDataControl::MuoviPrimo() {
    if (!Recordset) return;
    Recordset->MoveFirst();
    while (!Recordset->AtEOF() && CheckIfRecordIsDeleted()) Recordset->MoveNext();
    RecordCurrent = 1;
    selectGridRow(0);
}

void ZarnDataControl::MuoviUltimo() {
    if (!Recordset) return;
    Recordset->MoveLast();
    while (!Recordset->AtBOF() && CheckIfRecordIsDeleted()) Recordset->MovePrevious();
    RecordCurrent = RecordCount;
    selectGridRow(gridRowCount() - 1);
}
