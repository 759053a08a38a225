/*
 * Wires a list grid to a host and a record navigator, and paints the cell content the grid leaves
 * to its container. A user's move arrives at Grid_CellClick or Grid_KeyDown, which may swallow it
 * after userMoveRefused has asked the host. A move that goes through changes the grid's selection
 * and comes back as Grid_Change, where the host is told and the navigator follows. Moves made by
 * code enter at Grid_Change directly. LastIndex carries the followed row from one change to the
 * next, while the declared column lists decide which cells are drawn as bars or stars.
 */
#include "zarnfields/ZarnDataView.h"

#include "foundation/ZarnMojave.h"
#include "platform/Graphics.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataViewShapes.h"

namespace {

constexpr orv::Color kDefaultAlternate = orv::RGB(226, 242, 254);
// The light tint would hold light text on the dark appearance.
constexpr orv::Color kDarkAlternate = orv::RGB(38, 50, 62);

// Swaps only the default tint in dark mode; any other colour a host sets is painted as it stands
// in both appearances.
orv::Color shownAlternate(orv::Color c) {
    return c == kDefaultAlternate && ZarnMojave::IsDarkMode() ? kDarkAlternate : c;
}

}  // namespace

ZarnDataView::ZarnDataView(QWidget* parent) : QWidget(parent) {
    resize(300, 200);
    setFocusPolicy(Qt::TabFocus);
    grid_ = new ZarnDataGrid(this);
    grid_->setGeometry(rect());
    grid_->SetInitialValue(QStringLiteral("Data View"));
    setFocusProxy(grid_);
    font_.SetTargets({grid_});
    grid_->HeaderPressed = [this](int64_t column) { return Grid_HeaderPressed(column); };
    grid_->Change = [this] { Grid_Change(); };
    grid_->CellClick = [this](int64_t row, int64_t column, int64_t x, int64_t y) {
        return Grid_CellClick(row, column, x, y);
    };
    grid_->KeyDown = [this](const QString& key, int64_t target) { return Grid_KeyDown(key, target); };
    grid_->KeyUp = [this](const QString& key) { Grid_KeyUp(key); };
    grid_->CellBackgroundPaint = [this](orv::Graphics& g, int64_t row, int64_t column) {
        return Grid_CellBackgroundPaint(g, row, column);
    };
    grid_->CellTextPaint = [this](orv::Graphics& g, int64_t row, int64_t column, int64_t x, int64_t y) {
        return Grid_CellTextPaint(g, row, column, x, y);
    };
}

ZarnDataView::~ZarnDataView() = default;

void ZarnDataView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // No layout manages the grid, so it must be given the new size by hand.
    grid_->setGeometry(rect());
}

// ---- Columns ----

void ZarnDataView::AddColumn(const QString& field, const QString& title, int64_t width, const QString& format,
                             EnumTypes kind, int64_t alignment, bool visible) {
    ColumnsFields << field;
    ColumnsTitles << title;
    ColumnsWidths.push_back(width);
    ColumnsFormats << format;
    ColumnsTypes.push_back(kind);
    ColumnsAlignments.push_back(alignment);
    ColumnsVisible.push_back(visible);
    if (!visible) ++TotColHidden;
    // These flags are only switched on here, and they let Grid_CellTextPaint leave at once in
    // views that have neither kind.
    if (kind == EnumTypes::ProgressBar) mUseProgressBar = true;
    if (kind == EnumTypes::Reviews) mUseReview = true;
}

void ZarnDataView::SetGridColumnCount(int64_t n) { grid_->SetColumnCount(n); }

// Counts visible columns until the wanted one is reached. With visibility true, false, true, grid
// column 1 skips the hidden entry and gives 2, while grid column 2 runs off the end and gives -1.
int64_t ZarnDataView::DeclaredColumnOf(int64_t gridColumn) const {
    if (gridColumn < 0) return -1;
    int64_t seen = -1;
    for (size_t k = 0; k < ColumnsVisible.size(); ++k)
        if (ColumnsVisible[k] && ++seen == gridColumn) return int64_t(k);
    return -1;
}

// The kind comes from the column's own declaration, whichever columns are
// hidden before it.
ZarnDataView::EnumTypes ZarnDataView::gridColumnKind(int64_t gridColumn) const {
    const int64_t k = DeclaredColumnOf(gridColumn);
    // The lists are public and may differ in length, so a column without a declared kind falls
    // back to Text and the grid writes it.
    if (k < 0 || size_t(k) >= ColumnsTypes.size()) return EnumTypes::Text;
    return ColumnsTypes[size_t(k)];
}

// ---- Grid lines ----

int64_t ZarnDataView::GridLinesHorizontal() const { return grid_->GridLinesHorizontal(); }
void ZarnDataView::SetGridLinesHorizontal(int64_t v) { grid_->SetGridLinesHorizontal(v); }
int64_t ZarnDataView::GridLinesVertical() const { return grid_->GridLinesVertical(); }
void ZarnDataView::SetGridLinesVertical(int64_t v) { grid_->SetGridLinesVertical(v); }

// ---- Opening and focus ----

void ZarnDataView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Event_Open();
}

void ZarnDataView::Event_Open() {
    // Show events come each time the view is shown again, but opening happens once. The flag is
    // set before Open runs, so a host that shows the view again from there does not start a second
    // opening.
    if (opened_) return;
    opened_ = true;
    // Both settings are plain fields read here, so a host must set them before the first show for
    // them to reach the grid.
    grid_->SetFocusRing(HasFocusRing);
    grid_->SetDefaultRowHeight(DefaultRowHeight);
    Open();
}

void ZarnDataView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    Event_GotFocus();
}

void ZarnDataView::Event_GotFocus() { grid_->setFocus(); }

// ---- The selection protocol ----

// Headings never sort: the rows keep the query's order.
bool ZarnDataView::Grid_HeaderPressed(int64_t) { return true; }

void ZarnDataView::Grid_KeyUp(const QString&) {}

// The host decides with the navigator's unsaved-changes flag up to date.
bool ZarnDataView::userMoveRefused(int64_t current, int64_t target) {
    if (DataControl) DataControl->CheckToSaveBefore();
    // Starts false, so a host that leaves it alone lets the move go on.
    bool cancel = false;
    BeforeRowSelectChange(current, target, cancel);
    return cancel;
}

bool ZarnDataView::Grid_CellClick(int64_t row, int64_t, int64_t, int64_t) {
    const int64_t selected = grid_->ListIndex();
    // With no selected row there is nothing to leave, and a click on the row already followed is
    // no move; in both cases the grid handles the click without the host being asked.
    if (selected < 0 || row == LastIndex) return false;
    return userMoveRefused(selected, row);
}

bool ZarnDataView::Grid_KeyDown(const QString&, int64_t target) {
    const int64_t selected = grid_->ListIndex();
    // The host is asked only about a real move: keys that select nothing, targets outside the rows
    // and the row already selected pass straight to the grid.
    if (selected < 0 || target < 0 || target >= grid_->ListCount() || target == selected) return false;
    return userMoveRefused(LastIndex, target);
}

void ZarnDataView::Grid_Change() {
    const int64_t selected = grid_->ListIndex();
    // The row last followed is followed still, unless the navigator has
    // stopped showing it (a New refused).
    const bool followed = selected == LastIndex && (!DataControl || DataControl->RecordCurrent > 0);
    // A cleared selection leaves LastIndex as it was. With LastIndex 2, selecting row 2 again is
    // ignored while RecordCurrent is above 0, but is followed anew once it has dropped to 0.
    if (selected < 0 || followed) return;
    if (DataControl) DataControl->SetNotToSave();
    AfterRowSelectChange(LastIndex, selected);
    // Tested again because the host's handler may have destroyed the navigator, which turns the
    // QPointer null.
    if (DataControl) DataControl->MatchGridAndRecordset();
    // Written last, since AfterRowSelectChange needs the old value as the row left.
    LastIndex = selected;
}

// ---- Painting ----

bool ZarnDataView::Grid_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t column) {
    if (!UseAlternateRows) return CellBackgroundPaint(g, row, column);
    // The grid also paints rows past the last one; with tinting on they stay plain and the host is
    // not asked about them.
    if (row >= grid_->ListCount()) return false;
    if (row % 2 == 0) {
        g.ForeColor = shownAlternate(AlternateColor);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    // Runs after the tint so the host can paint over it. Its answer is passed on: false lets the
    // grid still add the selection colour.
    return CellBackgroundPaint(g, row, column);
}

bool ZarnDataView::Grid_CellTextPaint(orv::Graphics& g, int64_t row, int64_t column, int64_t, int64_t) {
    if (!mUseProgressBar && !mUseReview) return false;
    const EnumTypes kind = gridColumnKind(column);
    // A tag that does not convert to a number reads as 0, which shows an empty bar or five empty
    // stars.
    const int64_t value = grid_->CellTag(row, column).toInt();
    if (mUseProgressBar && kind == EnumTypes::ProgressBar) {
        const ProgressBarShape bar = ProgressBarLayout(g.Width(), g.Height(), value, ProgressMax,
                                                       GridLinesVertical() != 0, GridLinesHorizontal() != 0);
        g.ForeColor = ProgressBackColor;
        g.FillRoundRect(bar.track.x(), bar.track.y(), bar.track.width(), bar.track.height(), bar.arc, bar.arc);
        g.ForeColor = ProgressValueColor;
        if (bar.value.width() > 0)
            g.FillRoundRect(bar.value.x(), bar.value.y(), bar.value.width(), bar.value.height(), bar.arc, bar.arc);
        // True keeps the grid from writing the cell's text over the bar.
        return true;
    }
    if (mUseReview && kind == EnumTypes::Reviews) {
        for (const StarShape& star : StarRatingLayout(g.Height(), value)) {
            g.AntiAlias = true;
            g.ForeColor = star.filled ? ReviewsValueColor : ReviewsBackColor;
            g.FillPolygon(star.points);
            // Empty stars get no outline; filled ones get it after the fill, so it stays on top.
            if (!star.filled) continue;
            g.ForeColor = ReviewsBorderColor;
            g.DrawPolygon(star.points);
        }
        return true;
    }
    return false;
}
