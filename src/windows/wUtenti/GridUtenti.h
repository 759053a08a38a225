#pragma once
// The users window's list of users: one row per user in 18 columns, the
// first hidden and holding the user's id, sorted by company, painted in
// stripes of the appearance's two row colours.
#include "platform/Color.h"
#include "platform/Database.h"
#include "platform/Result.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>

class UTENTI;

class GridUtenti : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 18;
    static constexpr const char* kWidths = "0,200,150,60,100,60,100,65,100,100,100,150,150,60,100,100,100,150";

    explicit GridUtenti(QWidget* parent = nullptr);

    // The store every fill reads; asked for an empty user when the table has none.
    UTENTI* Store = nullptr;
    std::function<void()> AskEmptyUser;

    // Every user again, sorted by company, none selected. A failed read has
    // had the store's box and leaves the grid empty.
    orv::Status PopolaGrigliaUtenti();
    void DelAllRows();
    // The row that holds the id; 0 for the id 0; -1 when no row holds it.
    int64_t NRigaGriglia(int64_t id) const;
    // A new user's row at the end: the id and 17 empty cells.
    void AppendEmptyRow(int64_t id);
    // Lets go of the last fill's record set (the window closes).
    void Event_Close() { RS.reset(); }

    int64_t RowCount() const { return topLevelItemCount(); }
    // The selected row, -1 for none.
    int64_t SelectedRow() const;
    void SelectRow(int64_t row);
    // The id in the row's hidden column; 0 for no such row.
    int64_t IdOfRow(int64_t row) const;
    QString Cell(int64_t row, int column) const;

    // The colour of a row's background: even rows the alternative colour.
    static orv::Color CellBackgroundPaint(int64_t row);
    // The rows' height where the list paints stripes below the last row.
    int StripeHeight() const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Event_Open();
    orv::RecordSetPtr RS;
};
