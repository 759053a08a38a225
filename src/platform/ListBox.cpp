/*
 * Draws a list of rows on a Canvas and turns mouse, wheel and key input into selection, scrolling
 * and host events. The child QScrollBar holds the scroll position in pixels. Changes to the rows,
 * the row height, the border or the widget's size go through updateBar, and the geometry methods
 * read the bar back, so it must be up to date before RowBox or RowFromXY is used. Painting and hit
 * testing share that geometry.
 */
#include "platform/ListBox.h"

#include "platform/Graphics.h"

#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace orv {

ListBox::ListBox(QWidget* parent)
    : Canvas(parent), bar_(new QScrollBar(Qt::Vertical, this)), barWidth_(bar_->sizeHint().width()) {
    bar_->hide();
    // The bar's value is the only scroll state, so this one repaint covers dragging, the wheel and
    // SetScrollTop.
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
}

int ListBox::AddRow(const QString& cell) {
    rows_.push_back({cell, {}});
    updateBar();
    update();
    return RowCount() - 1;
}

void ListBox::AddRows(std::vector<QVariant> tags) {
    if (tags.empty()) return;
    const int first = RowCount();
    // isVisibleTo tells whether the bar would show if the list did, so it also answers rightly
    // while the list is hidden.
    const bool barShown = bar_->isVisibleTo(this);
    for (QVariant& tag : tags) rows_.push_back({QString(), std::move(tag)});
    updateBar();
    // A bar that appears narrows every row.
    if (bar_->isVisibleTo(this) != barShown) {
        update();
        return;
    }
    // Appended rows move nothing above them, so only their band is repainted. Two rows added to
    // three, with a border, 22-pixel rows and no scroll, cover y 67 to 110.
    const QRect added = RowBox(first).united(RowBox(RowCount() - 1)).intersected(rect());
    if (!added.isEmpty()) update(added);
}

void ListBox::RemoveAllRows() { (void)TakeAllRows(); }

std::vector<ListBox::Row> ListBox::TakeAllRows() {
    std::vector<Row> taken = std::exchange(rows_, {});
    // As many rows most often come again (a new search): room for them
    // spares the list the copies of its growth.
    rows_.reserve(taken.size());
    // The old index would name a different row once the list is filled again.
    selected_ = -1;
    updateBar();
    update();
    return taken;
}

QString ListBox::CellText(int row) const { return row >= 0 && row < RowCount() ? rows_[size_t(row)].cell : QString(); }

QVariant ListBox::RowTag(int row) const { return row >= 0 && row < RowCount() ? rows_[size_t(row)].tag : QVariant(); }

void ListBox::SetRowTag(int row, const QVariant& tag) {
    if (row < 0 || row >= RowCount()) return;
    rows_[size_t(row)].tag = tag;
    update();
}

void ListBox::SetListIndex(int row) {
    // A row out of range clears the selection instead of being ignored.
    const int to = row >= 0 && row < RowCount() ? row : -1;
    if (to == selected_) return;
    selected_ = to;
    if (to >= 0) scrollToShow(to);
    update();
}

void ListBox::SetDefaultRowHeight(int height) {
    // At least 1, since RowFromXY and Event_Paint divide by it.
    rowHeight_ = std::max(1, height);
    updateBar();
    update();
}

void ListBox::SetHasBorder(bool on) {
    border_ = on;
    updateBar();
    update();
}

int ListBox::insideHeight() const { return std::max(0, height() - 2 * inset()); }

int ListBox::ColumnWidthActual(int) const {
    const int bar = bar_->isVisibleTo(this) ? bar_->width() : 0;
    return std::max(0, width() - 2 * inset() - bar);
}

int ListBox::ScrollTop() const { return bar_->isVisibleTo(this) ? bar_->value() : 0; }

// QScrollBar clamps the value to its range, so callers may pass an offset past either end.
void ListBox::SetScrollTop(int pixels) { bar_->setValue(pixels); }

QRect ListBox::RowBox(int row) const {
    return {inset(), inset() + row * rowHeight_ - ScrollTop(), ColumnWidthActual(0), rowHeight_};
}

int ListBox::RowFromXY(int x, int y) const {
    if (x < inset() || x >= inset() + ColumnWidthActual(0) || y < inset() || y >= inset() + insideHeight()) return -1;
    // With a border, 22-pixel rows and a scroll of 30, y = 20 gives (20 - 1 + 30) / 22 = row 2.
    const int row = (y - inset() + ScrollTop()) / rowHeight_;
    return row < RowCount() ? row : -1;
}

void ListBox::resizeEvent(QResizeEvent* e) {
    Canvas::resizeEvent(e);
    updateBar();
}

void ListBox::updateBar() {
    // Shown only while some row does not fit.
    const int total = RowCount() * rowHeight_, inside = insideHeight();
    const bool needed = total > inside;
    bar_->setGeometry(width() - inset() - barWidth_, inset(), barWidth_, inside);
    // The greatest value sets the last row's bottom on the lower edge: 10 rows of 22 in 100 pixels
    // give 120. When all rows fit, the range 0 to 0 brings the value back to 0.
    bar_->setRange(0, needed ? total - inside : 0);
    bar_->setPageStep(std::max(1, inside));
    bar_->setSingleStep(rowHeight_);
    bar_->setVisible(needed);
}

void ListBox::scrollToShow(int row) {
    const int top = row * rowHeight_, inside = insideHeight();
    // Scrolls by the least that shows the row. In 100 pixels at scroll 0, row 5 spans 110 to 132,
    // so the scroll becomes 32.
    if (top < ScrollTop())
        SetScrollTop(top);
    else if (top + rowHeight_ > ScrollTop() + inside)
        SetScrollTop(top + rowHeight_ - inside);
}

void ListBox::Event_Paint(Graphics& g, const std::vector<QRect>&) {
    const QPalette& pal = palette();
    g.ForeColor = fromQColor(pal.color(QPalette::Base));
    g.FillRect(0, 0, width(), height());
    const int first = ScrollTop() / rowHeight_;
    // Counts a row partly in view and is not cut to RowCount, so the host is asked about the free
    // space too. Scroll 30 and 100 pixels inside give (30 + 99) / 22 = row 5.
    const int last = (ScrollTop() + insideHeight() - 1) / rowHeight_;
    Graphics inside = g.Clip(inset(), inset(), ColumnWidthActual(0), insideHeight());
    for (int row = first; row <= last; ++row) {
        const QRect box = RowBox(row);
        // The origin of `inside` already lies past the inset, so the inset is taken off the box's
        // y.
        Graphics cell = inside.Clip(0, box.y() - inset(), box.width(), box.height());
        paintRow(cell, row, box);
    }
    if (border_) {
        g.ForeColor = fromQColor(pal.color(QPalette::Mid));
        g.DrawRect(0, 0, width(), height());
    }
}

void ListBox::paintRow(Graphics& cell, int row, const QRect& box) {
    // Asked before the row count is tested, for the space below the last row. True turns off both
    // the highlight and its text colour.
    const bool handled = CellBackgroundPaint(cell, row, 0);
    if (row >= RowCount()) return;
    const bool selected = row == selected_;
    if (!handled && selected) {
        cell.ForeColor = fromQColor(palette().color(QPalette::Highlight));
        cell.FillRect(0, 0, box.width(), box.height());
    }
    const QString& text = rows_[size_t(row)].cell;
    if (text.isEmpty()) return;
    cell.ForeColor = fromQColor(palette().color(selected && !handled ? QPalette::HighlightedText : QPalette::Text));
    cell.TextSize = 0;
    cell.DrawString(text, 4, (box.height() + cell.TextAscent()) / 2 - 1, box.width() - 8, true);
}

bool ListBox::Event_MouseDown(int x, int y) {
    setFocus(Qt::MouseFocusReason);
    const int row = RowFromXY(x, y);
    if (row < 0) return true;
    const QRect box = RowBox(row);
    // SetListIndex checks the range again, which matters if the handler removed rows.
    if (!CellClick(row, 0, x - box.x(), y - box.y())) SetListIndex(row);
    return true;
}

void ListBox::Event_DoubleClick(int, int) { DoubleClick(); }

bool ListBox::Event_MouseWheel(int, int, int, int deltaY) {
    if (!bar_->isVisibleTo(this) || deltaY == 0) return false;
    // One unit of deltaY moves three rows, 66 pixels at a height of 22; a positive one moves
    // toward the end.
    SetScrollTop(ScrollTop() + deltaY * 3 * rowHeight_);
    return true;
}

bool ListBox::Event_KeyDown(const QString& key) {
    if (key.size() != 1 || RowCount() == 0) return false;
    const char16_t k = key.at(0).unicode();
    // With no selection (-1), Up and Down both select row 0: max(0, -2) and min(count - 1, 0).
    if (k == Keys::Up)
        SetListIndex(std::max(0, selected_ - 1));
    else if (k == Keys::Down)
        SetListIndex(std::min(RowCount() - 1, selected_ + 1));
    else if ((k == Keys::Return || k == Keys::Enter) && selected_ >= 0)
        DoubleClick();  // opens the selected row as a double click does
    else
        return false;
    return true;
}

}  // namespace orv
