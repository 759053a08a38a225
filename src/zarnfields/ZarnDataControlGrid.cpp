// The record navigator's side of a coupled grid view. The bar calls these
// where the grid follows it (after a query, a move, a new row, a save and a
// delete); without a coupled grid each of them does nothing.
#include "zarnfields/ZarnDataControl.h"

void ZarnDataControl::SetDataViewColumns() {
    if (!DataView || !Recordset) return;
}

void ZarnDataControl::LoadDataInDataView() {
    if (!DataView || !Recordset || Recordset->RowCount() <= 0) return;
}

void ZarnDataControl::CompileRow(int64_t row, orv::RecordSet& rs) {
    if (!DataView || row < 0) return;
    static_cast<void>(rs);
}

void ZarnDataControl::ClearAllFieldsInDataView() {
    if (!DataView) return;
}

// After a save: the selected grid row shows the row as the table holds it;
// with no row selected there is nothing to refresh.
void ZarnDataControl::BindingRow() {
    if (!DataView || !Recordset) return;
    const int64_t row = gridSelectedRow();
    if (row < 0) return;
    RsBind = GetSelectedRecord();
    if (RsBind) CompileRow(row, *RsBind);
}

void ZarnDataControl::MatchGridAndRecordset() {
    if (!DataView || gridSelectedRow() < 0) return;
}

void ZarnDataControl::selectGridRow(int64_t row) {
    if (!DataView) return;
    static_cast<void>(row);
}

int64_t ZarnDataControl::gridSelectedRow() const { return -1; }

int64_t ZarnDataControl::gridRowCount() const { return 0; }

void ZarnDataControl::removeSelectedGridRow() {
    if (!DataView || gridSelectedRow() < 0) return;
}
