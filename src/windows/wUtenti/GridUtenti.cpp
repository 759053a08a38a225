/*
 * Fills and paints a flat tree widget used as a table. A fill empties the grid, reads the users
 * through Store, turns each record into a row of texts in the order of kSource and sorts once by
 * the second column. Callers think in user ids, and NRigaGriglia and IdOfRow translate between ids
 * and row numbers through the first column's text. Store must be set before a fill. Selection
 * changes caused by a fill stay silent, while SelectRow lets them be reported.
 */
#include "windows/wUtenti/GridUtenti.h"

#include "foundation/ZarnMojave.h"
#include "stores/UTENTI.h"
#include "windows/wUtenti/wUtentiTexts.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>

namespace {

using T = wUtentiTexts;

// The users-table column of each grid column.
constexpr const char* kSource[GridUtenti::kColumns] = {
    "AN02_ID",   "AN02_RAGSOC",     "AN02_INDIRIZZO", "AN02_CAP",     "AN02_LOCALITA",      "AN02_PROVINCIA",
    "AN02_PIVA", "AN02_TELINTERNO", "AN02_TELEFONO",  "AN02_FAX",     "AN02_CELLULARE",     "AN02_EMAIL",
    "AN02_URL",  "AN02_CODICE",     "AN02_NOME",      "AN02_COGNOME", "AN02_CODICEFISCALE", "AN02_NOTE"};

// The order must match kSource and kWidths position by position, 18 entries in each; a column
// moved in one list has to move in the others.
QStringList headings() {
    return {QStringLiteral("ID"), T::kLblRagSoc(),     T::kLblIndirizzo(),  T::kLblCap(),      T::kLblCitta(),
            T::kLblProvincia(),   T::kLblPiva(),       T::kLblTelInterno(), T::kLblTelefono(), QStringLiteral("Fax"),
            T::kLblCellulare(),   T::kLblEmail(),      T::kLblUrl(),        T::kLblCodice(),   T::kLblNome(),
            T::kLblCognone(),     T::kLblCodFiscale(), T::kLblNote()};
}

}  // namespace

GridUtenti::GridUtenti(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setAlternatingRowColors(false);
    Event_Open();
}

void GridUtenti::Event_Open() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHeaderHidden(false);
    setColumnCount(kColumns);
    // The list is read with at(c), so it must hold at least kColumns numbers.
    const QStringList widths = QString::fromLatin1(kWidths).split(',');
    for (int c = 0; c < kColumns; ++c) setColumnWidth(c, widths.at(c).toInt());
    setHeaderLabels(headings());
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // The id column stays out of sight.
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    header()->setMinimumSectionSize(0);
    // Hidden by zero width rather than removed: IdOfRow still reads the id from this column's
    // text.
    setColumnWidth(0, 0);
}

orv::Status GridUtenti::PopolaGrigliaUtenti() {
    {
        // Rows that go and come report no selection: the caller selects the one it wants.
        const QSignalBlocker quiet(this);
        clearSelection();
        DelAllRows();
    }
    // The rows are already gone at this point, so a missing store leaves an empty grid and not the
    // old users.
    if (!Store) return orv::Status::Failure(QStringLiteral("no users store"));
    const Result<orv::RecordSetPtr> rs = Store->LeggiUtenti();
    // Dropped before the result is looked at, so a failed read does not leave the previous fill's
    // records behind.
    RS.reset();
    // The store has shown why; a failed read is never an empty table.
    if (!rs) return rs.Why();
    RS = *rs;
    if (RS->RowCount() <= 0) {
        // Runs while no signal blocker is alive, so a row the callback adds and selects is
        // reported as usual. The callback may fill the grid again, hence the return straight after
        // it.
        if (AskEmptyUser) AskEmptyUser();
        return {};
    }
    const QSignalBlocker quiet(this);
    QList<QTreeWidgetItem*> rows;
    for (RS->MoveFirst(); !RS->AtEOF(); RS->MoveNext()) {
        QStringList cells;
        for (const char* c : kSource) cells << RS->Field(QString::fromLatin1(c)).StringValue();
        rows << new QTreeWidgetItem(cells);
    }
    addTopLevelItems(rows);
    // A single sort, with no lasting sorting switched on: rows added later stay where they are
    // put.
    sortItems(1, Qt::AscendingOrder);
    return {};
}

void GridUtenti::DelAllRows() {
    while (topLevelItemCount() > 0) delete takeTopLevelItem(topLevelItemCount() - 1);
}

int64_t GridUtenti::NRigaGriglia(int64_t id) const {
    // Id 0 gives row 0 even in an empty grid or when row 0 holds another id, so a caller that
    // needs a true match must compare IdOfRow with the id, as wUtenti::Event_Open does.
    if (id == 0) return 0;
    for (int r = 0; r < topLevelItemCount(); ++r)
        if (IdOfRow(r) == id) return r;
    return -1;
}

// The row is not sorted in, so it sits at RowCount() - 1, which the caller relies on to select it.
void GridUtenti::AppendEmptyRow(int64_t id) {
    QStringList cells{QString::number(id)};
    for (int c = 1; c < kColumns; ++c) cells << QString();
    addTopLevelItem(new QTreeWidgetItem(cells));
}

int64_t GridUtenti::SelectedRow() const {
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.first());
}

void GridUtenti::SelectRow(int64_t row) {
    QTreeWidgetItem* item = row >= 0 && row < topLevelItemCount() ? topLevelItem(int(row)) : nullptr;
    // A row out of range, -1 included, means no selection.
    if (!item) return clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
}

// Cell gives an empty text for a missing row, and toLongLong turns that into 0.
int64_t GridUtenti::IdOfRow(int64_t row) const { return Cell(row, 0).toLongLong(); }

QString GridUtenti::Cell(int64_t row, int column) const {
    const QTreeWidgetItem* item = row >= 0 && row < topLevelItemCount() ? topLevelItem(int(row)) : nullptr;
    return item ? item->text(column) : QString();
}

orv::Color GridUtenti::CellBackgroundPaint(int64_t row) {
    return row % 2 == 0 ? ZarnMojave::GetGridRowAlternativeBackColor() : ZarnMojave::GetGridRowBackColor();
}

int GridUtenti::StripeHeight() const {
    const int h = topLevelItemCount() > 0 ? rowHeight(indexFromItem(topLevelItem(0))) : 0;
    // The result must be above 0, because paintEvent steps down by it and would otherwise not end.
    return h > 0 ? h : fontMetrics().height() + 4;
}

void GridUtenti::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The whole row, under the list's own selection highlight.
    painter->fillRect(option.rect, orv::toQColor(CellBackgroundPaint(index.row())));
    // Called after the fill, so the cells and the selection are drawn over the stripe.
    QTreeWidget::drawRow(painter, option, index);
}

void GridUtenti::paintEvent(QPaintEvent* e) {
    // The places below the last user keep the stripes.
    {
        // The painter lives in its own block because it must be finished before the base class
        // opens another one on the same viewport.
        QPainter p(viewport());
        const int h = StripeHeight();
        const QTreeWidgetItem* last = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
        // QRect's bottom is the last pixel inside the rectangle, hence the + 1. With no rows the
        // stripes start at the top.
        int top = last ? visualItemRect(last).bottom() + 1 : 0;
        // Row numbers go on from the last user to keep the alternation: after 3 users the first
        // empty stripe counts as row 3, which is odd and takes the plain colour.
        for (int64_t row = topLevelItemCount(); top < viewport()->height(); ++row, top += h)
            p.fillRect(QRect(0, top, viewport()->width(), h), orv::toQColor(CellBackgroundPaint(row)));
    }
    QTreeWidget::paintEvent(e);
}
