#pragma once
// A painted list of one column: each row has a cell text and a tag holding
// any value; its host may paint a row's background (selection included)
// and hears a click in a cell with the click's place in it and a double
// click. Up and Down move the selection. Only the rows in view are painted:
// a row is never a widget.
#include "platform/Canvas.h"
#include "platform/Events.h"

#include <QRect>
#include <QString>
#include <QVariant>
#include <vector>

class QScrollBar;

namespace orv {

class ListBox : public Canvas {
public:
    explicit ListBox(QWidget* parent = nullptr);

    // ---- Rows ----
    // Appends a row; its index.
    int AddRow(const QString& cell);
    // Appends rows with empty cells and these tags in one step: the scroll
    // bar and the paint catch up once, and only rows in view are repainted.
    void AddRows(std::vector<QVariant> tags);
    void RemoveAllRows();
    struct Row {
        QString cell;
        QVariant tag;
    };
    // Empties the list as RemoveAllRows does, and hands its rows over whole,
    // for a caller that lets many go a little at a time. Either keeps room
    // for as many rows.
    [[nodiscard]] std::vector<Row> TakeAllRows();
    int RowCount() const { return int(rows_.size()); }
    QString CellText(int row) const;
    // The row's tag; an invalid value for no tag or no such row.
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);

    // ---- Selection (-1: none) ----
    int ListIndex() const { return selected_; }
    void SetListIndex(int row);

    // ---- Geometry ----
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    bool HasBorder() const { return border_; }
    void SetHasBorder(bool on);
    // The column's width as painted: the list's inside, less the scroll bar when it shows.
    int ColumnWidthActual(int column) const;
    // The first pixel row of the rows in view, and the rows' box in the control.
    int ScrollTop() const;
    void SetScrollTop(int pixels);
    QRect RowBox(int row) const;
    // The row under a control point; -1 below the last row or outside.
    int RowFromXY(int x, int y) const;
    QScrollBar* VerticalBar() const { return bar_; }

    // ---- Events ----
    // True when the host painted the row's background and selection itself;
    // the context's origin is the cell's corner. Asked for the free space
    // below the last row too, with a row number past the last.
    Event<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
    // A press in a cell, x and y from the cell's corner. True keeps the list
    // from selecting the row.
    Event<bool(int row, int column, int x, int y)> CellClick;
    // A double click, and Return or Enter on a selected row.
    Event<void()> DoubleClick;

    void Event_Paint(Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    bool Event_KeyDown(const QString& key) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int inset() const { return border_ ? 1 : 0; }
    int insideHeight() const;
    void updateBar();
    void paintRow(Graphics& g, int row, const QRect& box);
    void scrollToShow(int row);

    std::vector<Row> rows_;
    int selected_ = -1;
    int rowHeight_ = 22;
    bool border_ = true;
    QScrollBar* bar_ = nullptr;
    int barWidth_ = 0;
};

}  // namespace orv
