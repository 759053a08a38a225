/*
 * Keeps a sorted list of users with a search box and three buttons, and turns what is done there
 * into events for its owner. The records live in mData; the list widget is told their count and
 * the selected index, so each change of mData is followed by SetRowCount or a repaint. mLastID
 * holds the id last announced through SelectUser and lets the row changes and the painting skip a
 * repeat. An optional undeletable id locks the delete button while its row, or no row, is
 * selected.
 */
#include "windows/wMain/ListBar.h"

#include "foundation/Pictures.h"
#include "platform/Graphics.h"
#include "windows/Form.h"
#include "windows/wMain/ListBarLayout.h"

#include <QLineEdit>
#include <algorithm>

ListBar::ListBar(QWidget* parent)
    : Canvas(parent),
      lst_(new ListBarList(this)),
      cmdAdd_(new SideBarButton(this)),
      cmdMod_(new SideBarButton(this)),
      cmdDel_(new SideBarButton(this)),
      txtSearch_(new SideBarSearch(this)) {
    setFocusPolicy(Qt::NoFocus);
    lst_->setFocusPolicy(Qt::StrongFocus);
    Form(this).TabOrder({lst_, &txtSearch_->Field()});

    cmdAdd_->Icona = ICO_PLUS();
    cmdAdd_->IconaDisable = ICO_PLUS_DIS();
    cmdDel_->Icona = ICO_MINUS();
    cmdDel_->IconaDisable = ICO_MINUS_DIS();
    cmdMod_->Icona = ICO_SETT();
    cmdMod_->IconaDisable = ICO_SETT_DIS();

    lst_->CellBackgroundPaint = [this](orv::Graphics& g, int64_t row, int64_t column) {
        return LST_CellBackgroundPaint(g, row, column);
    };
    lst_->CellClick = [this](int64_t row, int64_t) { ClickUser(row, GetRowID(row)); };
    lst_->DoubleClick = [this] { RaiseForSelected(DoubleClickUser); };
    lst_->SelectionChanged = [this] { KeepDeleteGuard(); };
    cmdAdd_->Click = [this] { ClickUserAdd(); };
    cmdMod_->Click = [this] { RaiseForSelected(ClickUserMod); };
    // The guard is tested again at the click, so an undeletable row raises no event even if the
    // button is enabled.
    cmdDel_->Click = [this] {
        if (DeleteAllowed()) RaiseForSelected(ClickUserDel);
    };
    txtSearch_->Search = [this](const QString& text) { Cerca(text); };

    resize(200, 300);
}

// ---- rows ----

void ListBar::AddRow(const QString& nome, int64_t id, const QString& interno, const QString& telefono,
                     const QString& cellulare, const QString& email, const QString& colore, const QString& admin,
                     const QString& tipoAnag, const QString& pswObb) {
    // The new row goes to the end and the sort is stable, so it lands after the rows that compare
    // equal to it.
    mData.push_back({nome, id, interno, telefono, cellulare, email, colore, admin, tipoAnag, pswObb});
    std::stable_sort(mData.begin(), mData.end(), RowBefore);
    lst_->SetRowCount(RowCount());
    if (RowCount() == 1) lst_->SetListIndex(0);
    cmdMod_->setEnabled(true);
    cmdDel_->setEnabled(true);
    // Must follow the enabling above, which would otherwise unlock the delete button for the
    // undeletable user.
    KeepDeleteGuard();
    // Sorting may have put another record under the selected index; SelectUser is raised only if
    // the id there differs from mLastID.
    ReportSelection(false);
}

Result<int64_t> ListBar::DelRow(int64_t row) {
    if (!Has(row)) return OutOfRange(row);
    mData.erase(mData.begin() + row);
    lst_->SetRowCount(RowCount());
    // The row that moves up into the gap is selected. Of four rows, removing row 1 selects row 1
    // again and removing row 3 selects row 2; removing the sole row gives -1, no selection.
    lst_->SetListIndex(std::min(row, RowCount() - 1));
    const bool remain = RowCount() > 0;
    cmdMod_->setEnabled(remain);
    cmdDel_->setEnabled(remain);
    KeepDeleteGuard();
    if (remain) ReportSelection(true);
    return row;
}

// mLastID stays as it was, so when AddRow then finds that same user under the selection, it raises
// no new SelectUser.
void ListBar::DelAllRows() {
    mData.clear();
    lst_->SetRowCount(0);
    lst_->SetListIndex(-1);
}

Result<int64_t> ListBar::OutOfRange(int64_t row) {
    return Result<int64_t>::Failure(QStringLiteral("The side bar has no row %1.").arg(row));
}

int64_t ListBar::GetRowID(int64_t row) const {
    // Row -1 means no selection and gives 0; any other row without a record gives -1.
    if (row == -1) return 0;
    return Has(row) ? mData[size_t(row)].ID : -1;
}

QString ListBar::Field(int64_t row, QString ListBarRowData::*field) const {
    return Has(row) ? mData[size_t(row)].*field : QString();
}

QString ListBar::GetRowNome(int64_t row) const { return Field(row, &ListBarRowData::Nome); }
QString ListBar::GetRowInterno(int64_t row) const { return Field(row, &ListBarRowData::Interno); }
QString ListBar::GetRowTelefono(int64_t row) const { return Field(row, &ListBarRowData::Telefono); }
QString ListBar::GetRowCellulare(int64_t row) const { return Field(row, &ListBarRowData::Cellulare); }
QString ListBar::GetRowEmail(int64_t row) const { return Field(row, &ListBarRowData::Email); }

Result<ListBarRowData> ListBar::GetRowData(int64_t row) const {
    if (!Has(row)) return Result<ListBarRowData>::Failure(OutOfRange(row).Error());
    return mData[size_t(row)];
}

// The row keeps its place even if the new values would sort elsewhere, until the next AddRow sorts
// again. The selection moves to the changed row.
Result<int64_t> ListBar::SetRowData(int64_t row, const ListBarRowData& record) {
    if (!Has(row)) return OutOfRange(row);
    mData[size_t(row)] = record;
    lst_->SetListIndex(row);
    KeepDeleteGuard();  // the id under the selection may be another now
    lst_->update();
    return row;
}

Result<int64_t> ListBar::SetField(int64_t row, QString ListBarRowData::*field, const QString& text) {
    if (!Has(row)) return OutOfRange(row);
    // A changed copy goes through SetRowData, so the text setters share its selection, delete
    // guard and repaint.
    ListBarRowData record = mData[size_t(row)];
    record.*field = text;
    return SetRowData(row, record);
}

Result<int64_t> ListBar::SetRowNome(int64_t row, const QString& text) {
    return SetField(row, &ListBarRowData::Nome, text);
}
Result<int64_t> ListBar::SetRowInterno(int64_t row, const QString& text) {
    return SetField(row, &ListBarRowData::Interno, text);
}
Result<int64_t> ListBar::SetRowTelefono(int64_t row, const QString& text) {
    return SetField(row, &ListBarRowData::Telefono, text);
}
Result<int64_t> ListBar::SetRowCellulare(int64_t row, const QString& text) {
    return SetField(row, &ListBarRowData::Cellulare, text);
}
Result<int64_t> ListBar::SetRowEmail(int64_t row, const QString& text) {
    return SetField(row, &ListBarRowData::Email, text);
}

Result<int64_t> ListBar::SetRowID(int64_t row, int64_t id) {
    if (!Has(row)) return OutOfRange(row);
    ListBarRowData record = mData[size_t(row)];
    record.ID = id;
    return SetRowData(row, record);
}

// ---- selection ----

void ListBar::SelectRow(int64_t id) {
    // The first row with this id is selected; an unknown id leaves the selection as it is.
    const auto it = std::find_if(mData.begin(), mData.end(), [id](const ListBarRowData& r) { return r.ID == id; });
    if (it != mData.end()) lst_->SetListIndex(it - mData.begin());
}

int64_t ListBar::GetIdSelected() const { return GetRowID(SelectIndex()); }
int64_t ListBar::SelectIndex() const { return lst_->ListIndex(); }

void ListBar::SetSelectIndex(int64_t row) {
    if (row == -1 || Has(row)) lst_->SetListIndex(row);
}

void ListBar::ClickOnUser(int64_t row) {
    // Row -1 passes as no selection, with id 0. An empty list accepts any row: row 0 then raises
    // ClickUser(0, -1).
    if (row == -1 || Has(row) || mData.empty()) ClickUser(row, GetRowID(row));
}

void ListBar::ReClickOnUser() { ClickUser(SelectIndex(), GetRowID(SelectIndex())); }

void ListBar::Cerca(const QString& text) { CaricaUtenti(text); }

void ListBar::RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const {
    event(SelectIndex(), GetRowID(SelectIndex()));
}

void ListBar::ReportSelection(bool always) {
    const int64_t id = GetRowID(SelectIndex());
    if (!always && id == mLastID) return;
    SelectUser(SelectIndex(), id);
    mLastID = GetRowID(SelectIndex());  // the handler may have moved the selection
}

// Called when the selected row is painted; the comparison with mLastID turns repeated paints of
// user 7 into one SelectUser.
void ListBar::SelectionNotice(int64_t row) {
    const int64_t id = GetRowID(row);
    if (id == mLastID) return;
    SelectUser(row, id);
    mLastID = id;
}

// ---- the delete button ----

void ListBar::CambiaStatoCmdElimina(bool enabled) {
    // Enabling is refused while the guard forbids it; disabling takes effect with or without a
    // guard.
    cmdDel_->setEnabled(enabled && DeleteAllowed());
    cmdDel_->repaint();
}

void ListBar::SetUndeletableID(std::optional<int64_t> id) {
    undeletable_ = id;
    KeepDeleteGuard();
}

bool ListBar::DeleteAllowed() const {
    // Without a guard the answer is true even with no row selected. With a guard on id 1, a
    // selected id 5 may be deleted, but id 1 or no selection may not.
    if (!undeletable_) return true;
    return SelectIndex() >= 0 && GetRowID(SelectIndex()) != *undeletable_;
}

void ListBar::KeepDeleteGuard() {
    // Without a guard the button keeps the state that the row methods or CambiaStatoCmdElimina
    // gave it.
    if (undeletable_) cmdDel_->setEnabled(DeleteAllowed());
}

// ---- colours and painting ----

void ListBar::SetSelectColor(orv::Color c) {
    mSelectColor = c;
    // The buttons get the selection colour here, since ApplyChildColours hands them just the
    // unselected one.
    for (SideBarButton* b : {cmdAdd_, cmdDel_, cmdMod_}) b->SetSelectColor(c);
    txtSearch_->SetFocusColor(c);
}

void ListBar::resizeEvent(QResizeEvent* e) {
    Canvas::resizeEvent(e);
    // Event_Paint asks for the same layout from the same values, so the children and the painted
    // frame agree.
    const listbar::ContainerLayout l = listbar::LayOutContainer(width(), height(), ViewBorder, BackColor, BorderColor);
    txtSearch_->setGeometry(l.search);
    lst_->setGeometry(l.list);
    cmdAdd_->setGeometry(l.add);
    cmdDel_->setGeometry(l.del);
    cmdMod_->setGeometry(l.mod);
}

void ListBar::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    listbar::Paint(g, listbar::LayOutContainer(width(), height(), ViewBorder, BackColor, BorderColor).steps);
    ApplyChildColours();
}

// The children follow the side bar's colours at every paint.
void ListBar::ApplyChildColours() {
    for (SideBarButton* b : {cmdAdd_, cmdDel_, cmdMod_}) b->SetUnselectColor(BackColor);
    txtSearch_->SetBackgroundColor(BackColor);
    txtSearch_->SetTextColor(mTextColor);
    txtSearch_->SetFocusColor(mSelectColor);
    txtSearch_->SetIconColor(BorderColor);
}

bool ListBar::LST_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t) {
    if (!Has(row)) {
        g.ForeColor = BackColor;
        g.FillRect(0, 0, g.Width(), g.Height());
        return false;
    }
    const bool selected = row == SelectIndex();
    const listbar::RowColours colours{selected ? mSelectColor : mUnselectColor, selected ? TextColorSel : mTextColor,
                                      BorderColor};
    listbar::Paint(
        g, listbar::PlanRow(mData[size_t(row)], g.Width(), g.Height(), colours, listbar::PicturesFor(selected)));
    // SelectionChanged only renews the delete guard, so a newly selected row is announced here,
    // once it is painted.
    if (selected) SelectionNotice(row);
    return true;
}
