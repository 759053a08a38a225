/*
 * Keeps the panel's activities as rows of values and shows them through a child list that is given
 * just a row count and a selection; each row is painted from its values when the list asks.
 * Changes to the rows run with quiet_ set, so the list's own selection signals are dropped midway,
 * and the outcome is reported once afterwards. ReportSelection compares the selected id with
 * mLastID, so the same activity is not reported twice in a row. Clicks go out to the host with a
 * row and its id, while boxes and drawing steps come from taskbar::LayOutPanel and
 * taskbar::PlanRow.
 */
#include "windows/wMain/TaskBar.h"

#include "controls/cmdIcon.h"
#include "foundation/Pictures.h"
#include "platform/Graphics.h"
#include "platform/Localized.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wMain/ListBarParts.h"
#include "windows/wMain/TaskBarLayout.h"

#include <algorithm>

QString TaskBar::kAttUtente() { return orv::Tr("TaskBar.kAttUtente", "Tasks"); }
QString TaskBar::kInizio() { return orv::Tr("TaskBar.kInizio", "Start"); }
QString TaskBar::kFine() { return orv::Tr("TaskBar.kFine", "End"); }
QString TaskBar::kCompletamento() { return orv::Tr("TaskBar.kCompletamento", "Comp."); }

namespace {

// White in both states is a starting look: painting the panel later sets the unselected colour
// from BackColor, and TaskBar::SetSelectColor sets the other.
SideBarButton* MakeButton(QWidget* parent, const orv::Picture* icon, const orv::Picture* disabled) {
    auto* b = new SideBarButton(parent);
    b->Icona = icon;
    b->IconaDisable = disabled;
    b->SetUnselectColor(0xFFFFFF);
    b->SetSelectColor(0xFFFFFF);
    b->Highlight = true;
    return b;
}

}  // namespace

// The children have the panel as their Qt parent, which deletes them; the raw pointers own
// nothing.
TaskBar::TaskBar(QWidget* parent)
    : Canvas(parent),
      tsk_(new ListBarList(this, taskbar::kRowHeight)),
      cmdAdd_(MakeButton(this, ICO_PLUS(), ICO_PLUS_DIS())),
      cmdMod_(MakeButton(this, ICO_SETT(), ICO_SETT_DIS())),
      sts_(new cmdIcon(this)),
      cmdDel_(MakeButton(this, ICO_MINUS(), ICO_MINUS_DIS())),
      labels_{kInizio(), kFine(), kCompletamento()} {
    setFocusPolicy(Qt::NoFocus);
    sts_->SetText(kAttUtente());
    sts_->TextColor = 0x000000;
    sts_->SetUnselectColor(0xFFFFFF);
    sts_->SetSelectColor(0xFFFFFF);
    sts_->Highlight = false;
    // A plain title: disabled and without focus, it takes neither clicks nor keys.
    sts_->setEnabled(false);
    sts_->setFocusPolicy(Qt::NoFocus);

    tsk_->CellBackgroundPaint = [this](orv::Graphics& g, int64_t row, int64_t column) {
        return TSK_CellBackgroundPaint(g, row, column);
    };
    tsk_->CellClick = [this](int64_t row, int64_t) { ClickOnTask(row); };
    // The event member is read at the double-click, so a handler the host assigns after
    // construction is the one that runs.
    tsk_->DoubleClick = [this] { RaiseForSelected(DoubleClickTask); };
    tsk_->SelectionChanged = [this] {
        if (!quiet_) ReportSelection();
    };
    cmdAdd_->Click = [this] { ClickTaskAdd(); };
    cmdMod_->Click = [this] { RaiseForSelected(ClickTaskMod); };
    cmdDel_->Click = [this] { RaiseForSelected(ClickTaskDel); };

    resize(200, 300);
}

// ---- rows ----

void TaskBar::AddRow(const ActivityValues& values) {
    // Every row sorts equal on the list's empty cell text: the new row stays last.
    rows_.push_back(values);
    // Until both calls are done the list and rows_ may disagree, so a selection signal from either
    // is ignored.
    quiet_ = true;
    tsk_->SetRowCount(GetTotalTask());
    if (GetTotalTask() == 1) tsk_->SetListIndex(0);
    quiet_ = false;
    EnableRowButtons(true);
    ReportSelection();
}

void TaskBar::DelRow(int64_t row) {
    if (!Has(row)) return;
    rows_.erase(rows_.begin() + row);
    quiet_ = true;
    tsk_->SetRowCount(GetTotalTask());
    // Deleting row 2 of 3 leaves two rows and selects min(2, 1) = 1; deleting the sole row gives
    // min(0, -1) = -1, no selection.
    tsk_->SetListIndex(std::min(row, GetTotalTask() - 1));
    quiet_ = false;
    const bool remain = !rows_.empty();
    EnableRowButtons(remain);
    if (!remain) return;
    // Raised directly rather than through ReportSelection, which would stay silent if the id
    // equals mLastID. Setting mLastID afterwards keeps a later ReportSelection from repeating this
    // id.
    SelectTask(SelectIndex(), GetIdSelected());
    mLastID = GetIdSelected();
}

void TaskBar::DelAllRows() {
    quiet_ = true;
    rows_.clear();
    tsk_->SetRowCount(0);
    tsk_->SetListIndex(-1);
    quiet_ = false;
}

void TaskBar::CaricaAttivita(std::vector<ActivityValues> rows, const QString& userName) {
    SetTitle(kAttUtente() + QStringLiteral(" \"") + userName + QStringLiteral("\""));
    DelAllRows();
    // An empty load has changed the title and cleared the list, but raises no SelectTask.
    if (rows.empty()) return;
    quiet_ = true;
    rows_ = std::move(rows);
    tsk_->SetRowCount(GetTotalTask());
    tsk_->SetListIndex(0);
    quiet_ = false;
    // mLastID outlives the clearing, so a reload whose first activity is the one reported last
    // raises nothing.
    ReportSelection();
}

void TaskBar::SetTitle(const QString& title) {
    sts_->SetText(title);
    sts_->update();
}

QString TaskBar::Title() const { return sts_->Text(); }

int64_t TaskBar::GetRowID(int64_t row) const {
    // Has(-1) is false, so without this line "no row" would come out as -1 instead of 0.
    if (row == -1) return 0;
    return Has(row) ? activity::EntryInteger(rows_[size_t(row)][kAttId]) : -1;
}

void TaskBar::SetRowID(int64_t, int64_t) {}

// The pointer goes into rows_: adding, deleting or loading rows can invalidate it, so it must not
// be kept across such a call.
const ActivityValues* TaskBar::RowValues(int64_t row) const { return Has(row) ? &rows_[size_t(row)] : nullptr; }

// ---- selection ----

void TaskBar::SelectRow(int64_t id) {
    for (int64_t row = 0; row < GetTotalTask(); ++row) {
        if (GetRowID(row) != id) continue;
        tsk_->SetListIndex(row);
        return;
    }
}

int64_t TaskBar::GetIdSelected() const { return GetRowID(SelectIndex()); }
int64_t TaskBar::SelectIndex() const { return tsk_->ListIndex(); }

void TaskBar::SetSelectIndex(int64_t row) {
    // -1 passes although Has refuses it, since it clears the selection.
    if (row == -1 || Has(row)) tsk_->SetListIndex(row);
}

void TaskBar::ClickOnTask(int64_t row) {
    if (Has(row)) ClickTask(row, GetRowID(row));
}

// Unlike ClickOnTask this does not check the row: with nothing selected the host gets -1 and 0.
void TaskBar::ReClickOnTask() { ClickTask(SelectIndex(), GetIdSelected()); }

void TaskBar::ReportSelection() {
    if (rows_.empty()) return;
    const int64_t id = GetIdSelected();
    if (id == mLastID) return;
    mLastID = id;
    SelectTask(SelectIndex(), id);
}

void TaskBar::RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const {
    event(SelectIndex(), GetIdSelected());
}

void TaskBar::EnableRowButtons(bool on) {
    cmdDel_->setEnabled(on);
    cmdMod_->setEnabled(on);
}

// ---- colours and painting ----

void TaskBar::SetSelectColor(orv::Color c) {
    mSelectColor = c;
    for (SideBarButton* b : {cmdAdd_, cmdDel_, cmdMod_}) b->SetSelectColor(c);
}

void TaskBar::resizeEvent(QResizeEvent* e) {
    Canvas::resizeEvent(e);
    // Event_Paint works out the same layout for its lines; both calls need the same arguments, or
    // the lines no longer fit the children.
    const taskbar::PanelLayout l = taskbar::LayOutPanel(width(), height(), ViewBorder, BackColor, BorderColor);
    sts_->setGeometry(l.title);
    tsk_->setGeometry(l.list);
    cmdAdd_->setGeometry(l.add);
    cmdDel_->setGeometry(l.del);
    cmdMod_->setGeometry(l.mod);
}

void TaskBar::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    listbar::Paint(g, taskbar::LayOutPanel(width(), height(), ViewBorder, BackColor, BorderColor).steps);
    ApplyChildColours();
}

// The children follow the panel's colours at every paint.
void TaskBar::ApplyChildColours() {
    // The comparison matters because this runs inside a paint: an unconditional update() would ask
    // for another paint every time.
    if (sts_->TextColor != TopDescrColor) {
        sts_->TextColor = TopDescrColor;
        sts_->update();
    }
    if (sts_->UnselectColor() != BackColor) sts_->SetUnselectColor(BackColor);
    for (SideBarButton* b : {cmdAdd_, cmdDel_, cmdMod_}) b->SetUnselectColor(BackColor);
}

bool TaskBar::TSK_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t) {
    // A cell below the last row has no values to plan from, so it is just filled with the panel's
    // background.
    if (!Has(row)) {
        g.ForeColor = BackColor;
        g.FillRect(0, 0, g.Width(), g.Height());
        return false;
    }
    const bool selected = row == SelectIndex();
    const taskbar::RowColours colours{selected ? mSelectColor : BackColor, selected ? TextColorSel : TextColor,
                                      BorderColor};
    listbar::Paint(g, taskbar::PlanRow(rows_[size_t(row)], g.Width(), g.Height(), colours, labels_));
    return true;
}
