// The record navigator's side of a coupled grid view. The bar calls these
// where the grid follows it (after a query, a move, a new row, a save and a
// delete); without a coupled grid each of them does nothing.
#include "zarnfields/ZarnDataControl.h"

#include "zarnfields/NumberText.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QLocale>
#include <algorithm>

// How each visible declared column fills its grid cell, worked out once per
// record set: the column's place in the rows and, for a combo column, its
// field.
struct ZarnDataControl::GridRowPlan {
    struct Column {
        int64_t gridColumn = 0;
        int field = -1;  // 1-based column of the rows; -1 when they lack it
        ZarnDataView::EnumTypes kind = ZarnDataView::EnumTypes::Text;
        QString format;
        int64_t alignment = 0;
        const ZarnEditCombo* combo = nullptr;
    };
    std::vector<Column> columns;
    int keyField = -1;
    NumberSeparators separators;
};

namespace {

int fieldOf(orv::RecordSet& rs, const QString& name) {
    const int index = rs.ColumnIndex(name);
    return index < 0 ? -1 : index + 1;
}

// The date of an SQL date or date-and-time text.
std::optional<orv::Date> sqlDate(const QString& text) {
    if (std::optional<orv::Date> d = orv::Date::ParseSQLDate(text)) return d;
    return orv::Date::ParseSQLDateTime(text);
}

}  // namespace

void ZarnDataControl::SetDataView(ZarnDataView* view) { DataView = view; }

void ZarnDataControl::SetDataViewColumns() {
    if (!DataView || !Recordset) return;
    const ZarnDataView& view = *DataView;
    const auto shown = [&view](size_t k) { return k < view.ColumnsVisible.size() && view.ColumnsVisible[k]; };
    int64_t n = 0;
    QString headings;
    QString widths;
    for (size_t k = 0; k < view.ColumnsVisible.size(); ++k) n += shown(k) ? 1 : 0;
    for (qsizetype j = 0; j < view.ColumnsTitles.size(); ++j)
        if (shown(size_t(j))) headings += view.ColumnsTitles[j] + QLatin1Char('\t');
    for (size_t i = 0; i < view.ColumnsWidths.size(); ++i)
        if (shown(i)) widths += QString::number(view.ColumnsWidths[i]) + QLatin1Char(',');
    DataView->SetGridColumnCount(n);
    DataView->Grid()->SetInitialValue(headings);
    DataView->Grid()->SetColumnWidths(widths);
}

ZarnDataControl::GridRowPlan ZarnDataControl::gridRowPlan(orv::RecordSet& rs) const {
    GridRowPlan plan;
    plan.separators = NumberSeparators::Of(QLocale());
    if (KeyField) plan.keyField = fieldOf(rs, KeyField->DbField);
    const ZarnDataView& view = *DataView;
    int64_t c = -1;
    for (qsizetype k = 0; k < view.ColumnsFields.size(); ++k) {
        const size_t at = size_t(k);
        if (at >= view.ColumnsVisible.size() || !view.ColumnsVisible[at]) continue;
        GridRowPlan::Column col;
        col.gridColumn = ++c;
        col.field = fieldOf(rs, view.ColumnsFields[k]);
        col.kind = at < view.ColumnsTypes.size() ? view.ColumnsTypes[at] : ZarnDataView::EnumTypes::Text;
        col.format = view.ColumnsFormats.value(k);
        col.alignment = at < view.ColumnsAlignments.size() ? view.ColumnsAlignments[at] : 0;
        const auto combo = std::find_if(ComboFields.begin(), ComboFields.end(), [&](const ZarnEditCombo* f) {
            return f->DbField.compare(view.ColumnsFields[k], Qt::CaseInsensitive) == 0;
        });
        if (combo != ComboFields.end()) col.combo = *combo;
        plan.columns.push_back(col);
    }
    return plan;
}

void ZarnDataControl::LoadDataInDataView() {
    if (!DataView || !Recordset || Recordset->RowCount() <= 0) return;
    ZarnDataGrid* grid = DataView->Grid();
    const GridRowPlan plan = gridRowPlan(*Recordset);
    {
        ZarnDataGrid::RowBatch batch(*grid);
        for (; !Recordset->AtEOF(); Recordset->MoveNext()) {
            grid->AddRow(QString());
            compileRow(grid->ListCount() - 1, *Recordset, plan);
        }
    }
    // The cursor stands on row 0's record before row 0 is selected.
    Recordset->MoveFirst();
    grid->SetListIndex(0);
}

void ZarnDataControl::CompileRow(int64_t row, orv::RecordSet& rs) {
    if (!DataView || row < 0) return;
    compileRow(row, rs, gridRowPlan(rs));
}

// A column the rows lack leaves an empty cell, as does a combo entry
// number outside the combo's entries.
void ZarnDataControl::compileRow(int64_t row, orv::RecordSet& rs, const GridRowPlan& plan) {
    using Kind = ZarnDataView::EnumTypes;
    ZarnDataGrid& grid = *DataView->Grid();
    grid.SetRowTag(row, plan.keyField > 0 ? rs.IdxField(plan.keyField).StringValue() : QString());
    for (const GridRowPlan::Column& col : plan.columns) {
        const int64_t c = col.gridColumn;
        grid.SetCellAlignment(row, c, col.alignment);
        const orv::DatabaseField f = rs.IdxField(col.field);  // absent for -1
        if (!f) {
            grid.SetCell(row, c, QString());
            continue;
        }
        switch (col.kind) {
        case Kind::Number: grid.SetCell(row, c, FormatNumberMask(f.DoubleValue(), col.format, plan.separators)); break;
        case Kind::Text: grid.SetCell(row, c, f.StringValue()); break;
        case Kind::Date: {
            const QString text = f.StringValue();
            grid.SetCell(row, c, text.isEmpty() ? QString() : FormatDateX(sqlDate(text), col.format));
            break;
        }
        case Kind::Boolean:
            grid.SetCell(row, c, QString());
            grid.SetCellType(row, c, ZarnDataGrid::CheckBoxCell);
            grid.SetCellCheck(row, c, f.StringValue().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
            break;
        case Kind::Combo:
            if (col.combo) grid.SetCell(row, c, col.combo->Items.value(qsizetype(f.IntegerValue())));
            break;
        case Kind::ProgressBar:
        case Kind::Reviews:
            grid.SetCell(row, c, QString());
            grid.SetCellTag(row, c, qlonglong(f.IntegerValue()));
            break;
        default: grid.SetCell(row, c, QString()); break;
        }
    }
}

void ZarnDataControl::ClearAllFieldsInDataView() {
    if (!DataView) return;
    ZarnDataView& view = *DataView;
    view.ColumnsFields.clear();
    view.ColumnsTitles.clear();
    view.ColumnsWidths.clear();
    view.ColumnsFormats.clear();
    view.ColumnsTypes.clear();
    view.ColumnsAlignments.clear();
    view.ColumnsVisible.clear();
    view.TotColHidden = 0;
}

// After a save: the selected grid row shows the row as the table holds it;
// with no row selected there is nothing to refresh.
void ZarnDataControl::BindingRow() {
    if (!DataView || !Recordset) return;
    const int64_t row = gridSelectedRow();
    if (row < 0) return;
    RsBind = GetSelectedRecord();
    if (RsBind && !RsBind->AtEOF()) CompileRow(row, *RsBind);
}

void ZarnDataControl::MatchGridAndRecordset() {
    if (!DataView || !KeyField) return;
    const int64_t old = DataView->LastIndex;
    const int64_t now = gridSelectedRow();
    if (old < 0 || now < 0) return;
    // With no row shown (a New refused) the cursor still stands on the row
    // of `old`, and the row picked may be that one.
    const bool noneShown = RecordCurrent == 0;
    // A key the rows lack leaves the cursor, and so the fields, on the row
    // they showed.
    if (now != old || noneShown) {
        const bool found = walkToKey(DataView->Grid()->RowTag(now).toString(), now > old);
        if (noneShown) {
            if (!found) return;
            RecordCurrent = now + 1;
        }
    }
    BindingFields();
    CheckRecordsetAndButton();
    SetNotToSave();
}

// Steps the browse cursor to the row of the key, counting the rows not
// deleted. A key not met before the end of the rows puts the cursor and
// the position back where they were.
bool ZarnDataControl::walkToKey(const QString& key, bool forward) {
    if (!hasCurrentRow()) return false;
    const int64_t startRow = Recordset->CurrentRow();
    const int64_t startPosition = RecordCurrent;
    const QString column = KeyField->DbField;
    while (Recordset->Field(column).StringValue() != key) {
        if (forward)
            Recordset->MoveNext();
        else
            Recordset->MovePrevious();
        if (!hasCurrentRow()) {
            Recordset->MoveFirst();
            for (int64_t i = 0; i < startRow; ++i) Recordset->MoveNext();
            RecordCurrent = startPosition;
            return false;
        }
        if (!CheckIfRecordIsDeleted()) RecordCurrent += forward ? 1 : -1;
    }
    return true;
}

void ZarnDataControl::selectGridRow(int64_t row) {
    if (DataView) DataView->Grid()->SetListIndex(row);
}

void ZarnDataControl::unselectGridRow() {
    if (!DataView) return;
    selectGridRow(-1);
    if (DataView->isVisible()) DataView->setFocus(Qt::OtherFocusReason);
}

int64_t ZarnDataControl::gridSelectedRow() const { return DataView ? DataView->Grid()->ListIndex() : -1; }

int64_t ZarnDataControl::gridRowCount() const { return DataView ? DataView->Grid()->ListCount() : 0; }

void ZarnDataControl::removeSelectedGridRow() {
    if (!DataView || gridSelectedRow() < 0) return;
    DataView->Grid()->RemoveRow(gridSelectedRow());
}
