#pragma once
// The list grid inside the grid view: rows of text cells with a heading
// row, one selected row at most, and a tag per row and per cell. It paints
// every cell itself, asking its container first for the background and the
// text of each cell, and it decides nothing about moves: a click or a key
// that would select another row is handed to the container first, which may
// swallow it before the selection changes. Setting the selected row from
// code notifies the container as a user's selection does.
#include "platform/Events.h"

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace orv {
class Graphics;
}

class ZarnDataGridModel;

class ZarnDataGrid : public QTableView {
    Q_OBJECT
public:
    explicit ZarnDataGrid(QWidget* parent = nullptr);
    ~ZarnDataGrid() override;

    // ---- Notifications to the container; an unset one answers false ----
    // A heading was pressed; the grid never sorts its rows.
    orv::Event<bool(int64_t column)> HeaderPressed;
    // The selected row changed, by the user or by code.
    orv::Event<void()> Change;
    // Before a click on a cell selects its row; true swallows the click.
    orv::Event<bool(int64_t row, int64_t column, int64_t x, int64_t y)> CellClick;
    // Before a key is handled; target is the row the key would select (-1
    // none). True swallows the key.
    orv::Event<bool(const QString& key, int64_t target)> KeyDown;
    orv::Event<void(const QString& key)> KeyUp;
    // True: the background was painted whole (no selection colour added).
    orv::Event<bool(orv::Graphics& g, int64_t row, int64_t column)> CellBackgroundPaint;
    // True: the cell was painted and the grid draws no text.
    orv::Event<bool(orv::Graphics& g, int64_t row, int64_t column, int64_t x, int64_t y)> CellTextPaint;

    // ---- Columns ----
    int64_t ColumnCount() const;
    void SetColumnCount(int64_t n);
    // Its first line, split at tabs, gives the headings; setting it removes
    // every row.
    QString InitialValue() const { return initialValue_; }
    void SetInitialValue(const QString& v);
    QString Heading(int64_t column) const;
    // Widths in pixels separated by commas, entry k for column k.
    QString ColumnWidths() const { return columnWidths_; }
    void SetColumnWidths(const QString& v);

    // ---- Rows and cells ----
    void AddRow(const QString& firstCell);
    void RemoveRow(int64_t row);
    void DeleteAllRows();
    int64_t ListCount() const;
    int64_t ListIndex() const { return listIndex_; }
    // -1 clears the selection; a row out of range changes nothing.
    void SetListIndex(int64_t row);
    QVariant RowTag(int64_t row) const;
    void SetRowTag(int64_t row, const QVariant& tag);
    QString Cell(int64_t row, int64_t column) const;
    void SetCell(int64_t row, int64_t column, const QString& text);
    int64_t CellAlignment(int64_t row, int64_t column) const;
    void SetCellAlignment(int64_t row, int64_t column, int64_t code);
    // 2 is a check box; anything else a text cell.
    static constexpr int64_t CheckBoxCell = 2;
    int64_t CellType(int64_t row, int64_t column) const;
    void SetCellType(int64_t row, int64_t column, int64_t type);
    bool CellCheck(int64_t row, int64_t column) const;
    void SetCellCheck(int64_t row, int64_t column, bool checked);
    QVariant CellTag(int64_t row, int64_t column) const;
    void SetCellTag(int64_t row, int64_t column, const QVariant& tag);

    // Rows added or filled inside the batch reach the view once, at its end.
    class RowBatch {
    public:
        explicit RowBatch(ZarnDataGrid& grid);
        ~RowBatch();
        RowBatch(const RowBatch&) = delete;
        RowBatch& operator=(const RowBatch&) = delete;

    private:
        ZarnDataGrid& grid_;
    };

    // ---- Look ----
    int64_t GridLinesHorizontal() const { return linesHorizontal_; }
    void SetGridLinesHorizontal(int64_t code);
    int64_t GridLinesVertical() const { return linesVertical_; }
    void SetGridLinesVertical(int64_t code);
    // -1: the height the font asks for.
    int64_t DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int64_t h);
    int64_t RowHeight() const;
    bool FocusRing() const { return focusRing_; }
    void SetFocusRing(bool v);

    // ---- What the grid's own handling does ----
    // The row that a key would select (arrows, page keys, Home, End,
    // type-ahead on the first column); -1 when the key selects nothing.
    int64_t KeyTarget(const QString& key);
    // The boxes of the cells on screen, rows past the last one included
    // (row >= ListCount()), in viewport pixels.
    struct CellBox {
        int64_t row = 0;
        int64_t column = 0;
        QRect box;
    };
    std::vector<CellBox> VisibleCells() const;
    // Row and column under a viewport point; row -1 off the rows.
    int64_t RowAt(int y) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& search) override;
    void changeEvent(QEvent* e) override;

private:
    friend class RowBatch;
    void paintCell(orv::Graphics& whole, const CellBox& cell, bool focused);
    void paintGridLines(QPainter& p, const QRect& box) const;
    void drawCellText(QPainter& p, const CellBox& cell, bool selected) const;
    template <typename Set>
    void editCell(int64_t row, int64_t column, Set set);
    void applyColumnWidths();
    void applyRowHeight();
    void scrollToRow(int64_t row);
    int64_t typeAheadTarget(const QString& text);
    int64_t pageRows() const;

    std::unique_ptr<ZarnDataGridModel> model_;
    QString initialValue_;
    QString columnWidths_;
    int64_t listIndex_ = -1;
    int64_t linesHorizontal_ = 0;
    int64_t linesVertical_ = 0;
    int64_t defaultRowHeight_ = -1;
    bool focusRing_ = true;
    int batchDepth_ = 0;
    QString typed_;
    QElapsedTimer typedAt_;
};
