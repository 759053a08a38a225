/*
 * Shows rows of text and check box cells in a Qt table view, but handles the single selected row,
 * key and mouse moves and cell painting itself. Added rows and cell edits reach the view at once
 * or, while a RowBatch is open, when the outermost batch ends. A key or click is turned into a
 * row, offered to the container through KeyDown or CellClick and, unless taken there, passed to
 * SetListIndex, which repaints, scrolls and calls Change. Scrolling, hit testing and painting
 * place row n at n * RowHeight(), so rows must share one height.
 */
#include "zarnfields/ZarnDataGrid.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "zarnfields/ZarnInnerText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>

// The grid's rows and headings. The view learns of rows added inside a
// batch only at its end, in one insertion.
class ZarnDataGridModel : public QAbstractTableModel {
public:
    // Kept small: a grid holds every row of its query at once.
    struct CellData {
        QString text;
        // Kept as a code; drawCellText turns it into a Qt alignment when the cell is painted.
        int32_t alignment = 0;
        int32_t type = 0;
        bool check = false;
    };
    struct RowData {
        QVariant tag;
        // May be shorter than the column count after columns were added; cell() reads the absent
        // ones as empty.
        std::vector<CellData> cells;
        std::vector<QVariant> cellTags;  // only once a cell has a tag
    };

    // May run ahead of announced while a batch is open, never behind it.
    std::vector<RowData> rows;
    int64_t columns = 1;
    QStringList headings{QStringLiteral("Data View")};
    int64_t announced = 0;  // rows the view knows of

    // Answers with the announced rows, not rows.size(): Qt needs the count to agree with the
    // insertions and removals it has been told of.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(announced); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns); }
    QVariant data(const QModelIndex& index, int role) const override {
        const CellData* c = cell(index.row(), index.column());
        if (!c || role != Qt::DisplayRole) return {};
        return c->text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return headings.value(section);
    }

    bool hasRow(int64_t row) const { return row >= 0 && row < int64_t(rows.size()); }
    // Null means outside the grid. A row with 2 stored cells in a grid of 5 columns gives empty_
    // for column 3, so callers need not tell the two kinds of row apart.
    const CellData* cell(int64_t row, int64_t column) const {
        if (!hasRow(row) || column < 0 || column >= columns) return nullptr;
        const auto& cells = rows[size_t(row)].cells;
        return size_t(column) < cells.size() ? &cells[size_t(column)] : &empty_;
    }
    // Unlike cell(), grows a short row to the full column count, so the write has a place to go.
    // The pointer holds until the row's cells or the rows themselves are next resized.
    CellData* writableCell(int64_t row, int64_t column) {
        if (!hasRow(row) || column < 0 || column >= columns) return nullptr;
        auto& cells = rows[size_t(row)].cells;
        if (size_t(column) >= cells.size()) cells.resize(size_t(columns));
        return &cells[size_t(column)];
    }

    // With 3 rows announced and 10 stored, reports rows 3 to 9 as one insertion. The count changes
    // between the begin and end calls, as Qt requires.
    void announceRows() {
        const auto total = int64_t(rows.size());
        if (total <= announced) return;
        beginInsertRows({}, int(announced), int(total - 1));
        announced = total;
        endInsertRows();
    }
    // The caller must have checked the row. One added in an open batch is still unknown to the
    // view, so it is dropped without a notice.
    void removeRow(int64_t row) {
        const bool known = row < announced;
        if (known) beginRemoveRows({}, int(row), int(row));
        rows.erase(rows.begin() + row);
        if (known) {
            --announced;
            endRemoveRows();
        }
    }
    void removeAll() {
        if (announced > 0) beginRemoveRows({}, 0, int(announced - 1));
        // Read before announced is zeroed, so that the end call is made exactly when the begin
        // call was.
        const bool known = announced > 0;
        rows.clear();
        announced = 0;
        if (known) endRemoveRows();
    }
    // Cells beyond a smaller count stay stored but out of reach, and show again if the count grows
    // back.
    void setColumns(int64_t n) {
        beginResetModel();
        columns = n;
        endResetModel();
    }
    void headingsChanged() {
        // With no columns the last section would be -1, which is no valid range.
        if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, int(columns - 1));
    }
    void cellChanged(int64_t row, int64_t column) {
        // A row the view has not been told of has no valid index; its later insertion brings the
        // new content along.
        if (row < announced) emit dataChanged(index(int(row), int(column)), index(int(row), int(column)));
    }

private:
    // Handed out by cell() for columns a row has not stored, so that reading never grows the row.
    CellData empty_;
};

namespace {

constexpr int kTextInset = 4;
constexpr int kCheckSize = 14;
constexpr int kDefaultColumnWidth = 100;

bool isMoveKey(const QString& key) {
    if (key.size() != 1) return false;
    switch (key[0].unicode()) {
    case orv::Keys::Up:
    case orv::Keys::Down:
    case orv::Keys::PageUp:
    case orv::Keys::PageDown:
    case orv::Keys::Home:
    case orv::Keys::End: return true;
    default: return false;
    }
}

bool isTypedText(const QString& key) {
    // A space counts as printable, so type-ahead can match texts of several words.
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isPrint(); });
}

// Codes below 2 draw nothing; paintGridLines gives 2 a dotted line, 3 a thin solid one and 4
// upwards a line two wide.
bool drawsLine(int64_t code) { return code >= 2; }

}  // namespace

ZarnDataGrid::ZarnDataGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<ZarnDataGridModel>()) {
    setModel(model_.get());
    // The grid selects and paints rows itself; Qt's selection stays unused.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    // Per-pixel scrolling makes verticalOffset() a pixel count, which RowAt, VisibleCells and
    // scrollToRow reckon with.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are placed by RowHeight(), so the header must not hold them to a larger minimum of its
    // own.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid never sorts its rows, so the container's answer changes nothing.
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { static_cast<void>(HeaderPressed(column)); });
    applyRowHeight();
}

// The model is a member and dies before the base view does, so the view lets go of it first.
ZarnDataGrid::~ZarnDataGrid() { setModel(nullptr); }

// ---- Columns ----

int64_t ZarnDataGrid::ColumnCount() const { return model_->columns; }

void ZarnDataGrid::SetColumnCount(int64_t n) {
    model_->setColumns(std::max<int64_t>(0, n));
    // Applied after the reset, because only then does the header have sections for the new
    // columns.
    applyColumnWidths();
}

// Takes the headings from the first line, split at tabs: "Name\tCity\r\n" gives Name and City.
// Later lines make no rows, the column count stays as it was, and the existing rows are removed.
void ZarnDataGrid::SetInitialValue(const QString& v) {
    initialValue_ = v;
    model_->headings = v.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
    model_->headingsChanged();
    DeleteAllRows();
}

QString ZarnDataGrid::Heading(int64_t column) const {
    return column >= 0 && column < model_->columns ? model_->headings.value(int(column)) : QString();
}

void ZarnDataGrid::SetColumnWidths(const QString& v) {
    columnWidths_ = v;
    applyColumnWidths();
}

// Columns without a width of their own keep the default one.
void ZarnDataGrid::applyColumnWidths() {
    // "80,,x,-5" gives widths 80, 100, 100 and 0: an empty or unreadable entry falls back to the
    // default, and a negative one is raised to 0.
    const QStringList entries = columnWidths_.split(QLatin1Char(','));
    for (int64_t c = 0; c < model_->columns; ++c) {
        bool ok = false;
        const int w = entries.value(int(c)).trimmed().toInt(&ok);
        setColumnWidth(int(c), ok ? std::max(0, w) : kDefaultColumnWidth);
    }
}

// ---- Rows and cells ----

void ZarnDataGrid::AddRow(const QString& firstCell) {
    ZarnDataGridModel::RowData row;
    // At least one cell, so that the first cell's text has a place even in a grid without columns.
    row.cells.resize(size_t(std::max<int64_t>(1, model_->columns)));
    row.cells[0].text = firstCell;
    model_->rows.push_back(std::move(row));
    if (batchDepth_ == 0) model_->announceRows();
}

// The selection stays on its row; with the selected row gone there is none.
void ZarnDataGrid::RemoveRow(int64_t row) {
    if (!model_->hasRow(row)) return;
    model_->removeRow(row);
    // The index is put right before Change is called, so a handler that reads the selection finds
    // none rather than a row that has moved up.
    if (row == listIndex_) {
        listIndex_ = -1;
        Change();
    } else if (row < listIndex_) {
        // With row 5 selected, removing row 2 makes the index 4. It is still the same row, so
        // Change is not called.
        --listIndex_;
    }
}

void ZarnDataGrid::DeleteAllRows() {
    model_->removeAll();
    verticalScrollBar()->setValue(0);
    // Change is called only if a row was selected before.
    if (listIndex_ < 0) return;
    listIndex_ = -1;
    Change();
}

int64_t ZarnDataGrid::ListCount() const { return int64_t(model_->rows.size()); }

void ZarnDataGrid::SetListIndex(int64_t row) {
    // -1 is accepted and clears the selection. Choosing the row already selected does nothing, so
    // Change tells of real changes only.
    if (row < -1 || row >= ListCount() || row == listIndex_) return;
    listIndex_ = row;
    // Qt's own selection is unused and would not repaint the old and new rows.
    viewport()->update();
    if (row >= 0) scrollToRow(row);
    Change();
}

QVariant ZarnDataGrid::RowTag(int64_t row) const {
    return model_->hasRow(row) ? model_->rows[size_t(row)].tag : QVariant();
}

void ZarnDataGrid::SetRowTag(int64_t row, const QVariant& tag) {
    // A tag is not shown, so the view needs no notice.
    if (model_->hasRow(row)) model_->rows[size_t(row)].tag = tag;
}

namespace {

using CellData = ZarnDataGridModel::CellData;

// One property of a cell; outside the grid's rows and columns there is none.
template <typename T, typename Get>
T readCell(const ZarnDataGridModel& model, int64_t row, int64_t column, Get get) {
    const CellData* c = model.cell(row, column);
    // Outside the grid the answer is the type's default: empty text, 0 or false.
    return c ? get(*c) : T();
}

}  // namespace

// The common path of the cell setters. A write outside the grid is dropped without a word; inside
// a batch the repaint is left to the batch's end.
template <typename Set>
void ZarnDataGrid::editCell(int64_t row, int64_t column, Set set) {
    CellData* c = model_->writableCell(row, column);
    if (!c) return;
    set(*c);
    if (batchDepth_ == 0) model_->cellChanged(row, column);
}

QString ZarnDataGrid::Cell(int64_t row, int64_t column) const {
    return readCell<QString>(*model_, row, column, [](const CellData& c) { return c.text; });
}
void ZarnDataGrid::SetCell(int64_t row, int64_t column, const QString& text) {
    editCell(row, column, [&](CellData& c) { c.text = text; });
}
int64_t ZarnDataGrid::CellAlignment(int64_t row, int64_t column) const {
    return readCell<int64_t>(*model_, row, column, [](const CellData& c) { return int64_t(c.alignment); });
}
void ZarnDataGrid::SetCellAlignment(int64_t row, int64_t column, int64_t code) {
    editCell(row, column, [&](CellData& c) { c.alignment = int32_t(code); });
}
int64_t ZarnDataGrid::CellType(int64_t row, int64_t column) const {
    return readCell<int64_t>(*model_, row, column, [](const CellData& c) { return int64_t(c.type); });
}
void ZarnDataGrid::SetCellType(int64_t row, int64_t column, int64_t type) {
    editCell(row, column, [&](CellData& c) { c.type = int32_t(type); });
}
bool ZarnDataGrid::CellCheck(int64_t row, int64_t column) const {
    return readCell<bool>(*model_, row, column, [](const CellData& c) { return c.check; });
}
void ZarnDataGrid::SetCellCheck(int64_t row, int64_t column, bool checked) {
    editCell(row, column, [&](CellData& c) { c.check = checked; });
}
QVariant ZarnDataGrid::CellTag(int64_t row, int64_t column) const {
    // Also guards the row index used below, since cell() is null for a row that does not exist.
    if (!model_->cell(row, column)) return {};
    const auto& tags = model_->rows[size_t(row)].cellTags;
    return size_t(column) < tags.size() ? tags[size_t(column)] : QVariant();
}
void ZarnDataGrid::SetCellTag(int64_t row, int64_t column, const QVariant& tag) {
    if (!model_->cell(row, column)) return;
    auto& tags = model_->rows[size_t(row)].cellTags;
    // The first tag in a row makes room for one per column; rows without tags keep an empty list.
    if (size_t(column) >= tags.size()) tags.resize(size_t(model_->columns));
    tags[size_t(column)] = tag;
    if (batchDepth_ == 0) model_->cellChanged(row, column);
}

// Batches may nest, as they are counted in the grid. The grid must outlive the batch, which holds
// a reference to it.
ZarnDataGrid::RowBatch::RowBatch(ZarnDataGrid& grid) : grid_(grid) { ++grid_.batchDepth_; }

ZarnDataGrid::RowBatch::~RowBatch() {
    // An inner batch ends silently; the outermost one announces the added rows and repaints, which
    // also covers the cells edited meanwhile.
    if (--grid_.batchDepth_ > 0) return;
    grid_.model_->announceRows();
    grid_.viewport()->update();
}

// ---- Look ----

void ZarnDataGrid::SetGridLinesHorizontal(int64_t code) {
    linesHorizontal_ = code;
    viewport()->update();
}

void ZarnDataGrid::SetGridLinesVertical(int64_t code) {
    linesVertical_ = code;
    viewport()->update();
}

void ZarnDataGrid::SetDefaultRowHeight(int64_t h) {
    defaultRowHeight_ = h;
    applyRowHeight();
}

// A height of 0 or less means "from the font": a font 15 high gives 19, one 10 high gives 16. The
// result is always above zero, which the divisions by it rely on.
int64_t ZarnDataGrid::RowHeight() const {
    if (defaultRowHeight_ > 0) return defaultRowHeight_;
    return std::max(16, fontMetrics().height() + 4);
}

void ZarnDataGrid::applyRowHeight() {
    // Keeps Qt's scroll range in step with the row positions the grid works out itself.
    verticalHeader()->setDefaultSectionSize(int(RowHeight()));
    viewport()->update();
}

void ZarnDataGrid::SetFocusRing(bool v) {
    focusRing_ = v;
    update();
}

void ZarnDataGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    // A new font can change the height where none was set explicitly.
    if (e->type() == QEvent::FontChange) applyRowHeight();
}

// ---- Moves ----

int64_t ZarnDataGrid::pageRows() const { return std::max<int64_t>(1, viewport()->height() / RowHeight()); }

// Finds the row a key leads to without selecting it, or -1 for no move. It is not free of effects,
// though: typed text is added to the type-ahead, so call it once per key press.
int64_t ZarnDataGrid::KeyTarget(const QString& key) {
    const int64_t count = ListCount();
    if (count == 0) return -1;
    const int64_t at = listIndex_;
    int64_t target = -1;
    if (isMoveKey(key)) {
        switch (key[0].unicode()) {
        // From row 0 this gives -1, which means no move. With nothing selected, Down gives row 0
        // and Up gives -2, refused by the range check at the end.
        case orv::Keys::Up: target = at - 1; break;
        case orv::Keys::Down: target = at + 1; break;
        case orv::Keys::PageUp: target = std::max<int64_t>(0, at - pageRows()); break;
        // Page moves stop at the ends instead of failing: with 20 rows and 10 to a page, row 15
        // goes to 19, and Page Up from row 4 goes to 0.
        case orv::Keys::PageDown: target = std::min(count - 1, std::max<int64_t>(0, at + pageRows())); break;
        case orv::Keys::Home: target = 0; break;
        case orv::Keys::End: target = count - 1; break;
        default: break;
        }
    } else if (isTypedText(key)) {
        target = typeAheadTarget(key);
    }
    return target >= 0 && target < count ? target : -1;
}

// Letters typed in quick succession spell the start of a first-column
// text; a new start looks from the row after the selected one.
int64_t ZarnDataGrid::typeAheadTarget(const QString& text) {
    const bool continues = typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval();
    // Text that matched nothing stays in the prefix until a pause longer than the system's typing
    // interval starts a new one.
    typed_ = continues ? typed_ + text : text;
    typedAt_.start();
    const int64_t count = ListCount();
    // Typing on looks at the selected row first, so it stays while it still matches. With Anna,
    // Bob, Bea and Anna selected, "b" finds Bob; a quick "e" makes "be", passes Bob and finds Bea.
    const int64_t from = continues ? std::max<int64_t>(0, listIndex_) : listIndex_ + 1;
    for (int64_t i = 0; i < count; ++i) {
        // Wraps round, so rows above the start are searched too, and a start just past the last
        // row becomes row 0.
        const int64_t row = (from + i) % count;
        if (Cell(row, 0).startsWith(typed_, Qt::CaseInsensitive)) return row;
    }
    return -1;
}

// The container hears of the key together with its target before anything moves; if KeyDown
// returns true, the selection stays where it is.
void ZarnDataGrid::keyPressEvent(QKeyEvent* e) {
    const QString key = orv::KeyText(e->key(), e->text());
    // With Ctrl, Alt or Meta held a key has no target and does not feed the type-ahead, but the
    // container still gets it.
    const bool commanded = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int64_t target = commanded ? -1 : KeyTarget(key);
    if (KeyDown(key, target)) return e->accept();
    if (target >= 0) {
        SetListIndex(target);
        return e->accept();
    }
    // A move key with nowhere to go is used up here, or the base view would act on it with its own
    // current cell.
    if (isMoveKey(key)) return e->accept();
    QTableView::keyPressEvent(e);
}

void ZarnDataGrid::keyReleaseEvent(QKeyEvent* e) {
    KeyUp(orv::KeyText(e->key(), e->text()));
    QTableView::keyReleaseEvent(e);
}

// Type-ahead goes through KeyTarget, so that it asks like every other move.
void ZarnDataGrid::keyboardSearch(const QString&) {}

int64_t ZarnDataGrid::RowAt(int y) const {
    const int64_t h = RowHeight();
    // With rows 20 high and the view scrolled by 30, y = 15 lies at 45, in row 2.
    const int64_t row = (int64_t(y) + verticalOffset()) / h;
    // A negative y is tested apart, because division rounds towards zero and would make -5 row 0.
    return y < 0 || row >= ListCount() ? -1 : row;
}

void ZarnDataGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = e->position().toPoint();
    const int64_t row = RowAt(at.y());
    const int column = columnAt(at.x());
    // A click below the last row takes the focus but leaves the selection alone.
    if (row < 0) return;
    // The container gets the point relative to the cell. Right of the last column, column is -1
    // and x stays relative to the viewport; the row can still be selected from there.
    const int x = column >= 0 ? at.x() - columnViewportPosition(column) : at.x();
    const int y = at.y() - int(row * RowHeight() - verticalOffset());
    // True means the container used the click itself, so the selection does not move.
    if (CellClick(row, column, x, y)) return;
    SetListIndex(row);
}

// The second press of a double click is treated as another click, so CellClick is asked again.
void ZarnDataGrid::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

// Dragging over the rows selects nothing: only a click moves.
void ZarnDataGrid::mouseMoveEvent(QMouseEvent*) {}
void ZarnDataGrid::mouseReleaseEvent(QMouseEvent*) {}

// Scrolls as little as possible. With rows 20 high, 100 pixels shown and the bar at 0, row 10 ends
// at 220 and the bar goes to 120; from there row 2 takes it back to 40.
void ZarnDataGrid::scrollToRow(int64_t row) {
    const int64_t h = RowHeight();
    const int64_t top = row * h;
    QScrollBar* bar = verticalScrollBar();
    const int64_t shown = viewport()->height();
    // Rows just added may not have reached the scroll range yet.
    if (top + h - shown > bar->maximum()) updateGeometries();
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + h > bar->value() + shown)
        bar->setValue(int(top + h - shown));
}

// ---- Painting ----

std::vector<ZarnDataGrid::CellBox> ZarnDataGrid::VisibleCells() const {
    // Includes rows past the last one, down to the bottom of the viewport, so that background and
    // lines fill the empty area too. Users of the boxes must check the row before reading data.
    std::vector<CellBox> cells;
    const int64_t h = RowHeight();
    const int64_t offset = verticalOffset();
    const int64_t first = offset / h;
    // The - 1 leaves out a row that would start exactly at the bottom edge: 100 pixels of rows 20
    // high end at row 4, not 5.
    const int64_t last = (offset + viewport()->height() - 1) / h;
    for (int64_t row = first; row <= last; ++row)
        for (int64_t c = 0; c < model_->columns; ++c) {
            const int x = columnViewportPosition(int(c));
            const int w = columnWidth(int(c));
            if (w <= 0 || x + w <= 0 || x >= viewport()->width()) continue;
            cells.push_back({row, c, QRect(x, int(row * h - offset), w, int(h))});
        }
    return cells;
}

// The base class's painting is not called, so what appears in the rows comes from paintCell and
// the container's hooks.
void ZarnDataGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    orv::Graphics whole(&p, viewport()->width(), viewport()->height());
    const bool focused = hasFocus();
    for (const CellBox& cell : VisibleCells()) paintCell(whole, cell, focused);
}

// The container paints the background first; the selection colour goes
// over a background it left to the grid, then the container's text or ours.
void ZarnDataGrid::paintCell(orv::Graphics& whole, const CellBox& cell, bool focused) {
    const QRect& box = cell.box;
    // Rows below the data get a background and lines, but no selection and no text.
    const bool real = cell.row < ListCount();
    const bool selected = real && cell.row == listIndex_;
    bool painted = false;
    {
        orv::Graphics g = whole.Clip(box.x(), box.y(), box.width(), box.height());
        painted = CellBackgroundPaint(g, cell.row, cell.column);
    }
    QPainter& p = *whole.painter();
    // Set afresh after the container's hook, because the fill and lines below use viewport
    // coordinates and must stay inside this cell.
    p.resetTransform();
    p.setClipRect(box);
    p.setOpacity(1);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!painted && selected)
        p.fillRect(box, palette().color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    // Drawn after the backgrounds, which would otherwise cover the lines.
    paintGridLines(p, box);
    if (!real) return;
    bool drawn = false;
    {
        orv::Graphics g = whole.Clip(box.x(), box.y(), box.width(), box.height());
        // The last argument is the text's baseline: a box 20 high with an ascent of 12 gives 16,
        // which centres the text roughly.
        drawn = CellTextPaint(g, cell.row, cell.column, kTextInset, (box.height() + fontMetrics().ascent()) / 2);
    }
    if (drawn) return;
    p.resetTransform();
    p.setClipRect(box);
    p.setOpacity(1);
    // The highlighted text colour is used only over the grid's own highlight; on a background the
    // container painted, the normal colour stays.
    drawCellText(p, cell, selected && !painted);
}

void ZarnDataGrid::paintGridLines(QPainter& p, const QRect& box) const {
    const bool h = drawsLine(linesHorizontal_);
    const bool v = drawsLine(linesVertical_);
    if (!h && !v) return;
    auto penFor = [this](int64_t code) {
        QPen pen(palette().color(QPalette::Mid));
        pen.setWidth(code >= 4 ? 2 : 1);
        if (code == 2) pen.setStyle(Qt::DotLine);
        return pen;
    };
    if (h) {
        p.setPen(penFor(linesHorizontal_));
        // Lines run along the bottom and right edges of a box, so neighbouring cells do not draw
        // the same line twice.
        p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    }
    if (v) {
        p.setPen(penFor(linesVertical_));
        p.drawLine(box.right(), box.top(), box.right(), box.bottom());
    }
}

void ZarnDataGrid::drawCellText(QPainter& p, const CellBox& cell, bool selected) const {
    const QRect inner = cell.box.adjusted(kTextInset, 0, -kTextInset, 0);
    const Qt::Alignment align = AlignmentFromCode(CellAlignment(cell.row, cell.column));
    if (CellType(cell.row, cell.column) == CheckBoxCell) {
        QStyleOptionButton box;
        const int top = inner.top() + (inner.height() - kCheckSize) / 2;
        int left = inner.left();
        if (align & Qt::AlignHCenter) left = inner.left() + (inner.width() - kCheckSize) / 2;
        // right() is the last pixel inside, hence the + 1. A cell 100 wide at x = 0 has its inner
        // area from 4 to 95, so the box starts at 82 and ends on 95; centred it starts at 43.
        if (align & Qt::AlignRight) left = inner.right() - kCheckSize + 1;
        box.rect = QRect(left, top, kCheckSize, kCheckSize);
        box.state = QStyle::State_Enabled | (CellCheck(cell.row, cell.column) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
        return;
    }
    const QString text = Cell(cell.row, cell.column);
    if (text.isEmpty()) return;
    p.setFont(font());
    p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Text too wide for the cell is cut at its end and marked with an ellipsis, instead of being
    // clipped in mid-letter.
    p.drawText(inner, int(align), fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}
