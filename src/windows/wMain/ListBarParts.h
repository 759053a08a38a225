#pragma once
// The side bar's own children: the owner-drawn list of rows, the flat icon
// buttons and the search field.
#include "platform/Canvas.h"
#include "platform/Events.h"

#include <cstdint>

class QLineEdit;
class QScrollBar;

namespace orv {
class Picture;
}

// A list of rows of one height whose cells its host paints. The list keeps
// the row count, the selected row and the scroll position; nothing else.
class ListBarList : public orv::Canvas {
public:
    // Rows of the side bar's height unless told otherwise.
    explicit ListBarList(QWidget* parent = nullptr, int rowHeight = 0);
    int RowHeight() const { return rowHeight_; }

    int64_t RowCount() const { return rows_; }
    void SetRowCount(int64_t rows);
    // -1: no row selected.
    int64_t ListIndex() const { return index_; }
    void SetListIndex(int64_t row);
    // The row under a point of the list; -1 outside the rows.
    int64_t RowAt(int y) const;
    // Width of the cells: the list's less the scroll bar while it shows.
    int CellWidth() const;
    bool ScrollBarShown() const;
    int ScrollOffset() const;

    // Paints one cell (g has the cell's box as its own); answers whether it
    // drew the whole cell.
    orv::Event<bool(orv::Graphics& g, int64_t row, int64_t column)> CellBackgroundPaint;
    // A press on a row, before the selection moves to it.
    orv::Event<void(int64_t row, int64_t column)> CellClick;
    orv::Event<void()> DoubleClick;
    // The selected row changed, by any means.
    orv::Event<void()> SelectionChanged;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateScrollBar();
    void ScrollTo(int64_t row);

    int rowHeight_;
    int64_t rows_ = 0;
    int64_t index_ = -1;
    QScrollBar* scroll_ = nullptr;
};

// A flat button showing a picture: filled with SelectColor while the pointer
// is over it (when Highlight is on), else with UnselectColor; it shows
// IconaDisable while disabled and raises Click on the release of a press.
class SideBarButton : public orv::Canvas {
public:
    explicit SideBarButton(QWidget* parent = nullptr);

    const orv::Picture* Icona = nullptr;
    const orv::Picture* IconaDisable = nullptr;
    bool Highlight = true;
    orv::Color SelectColor() const { return select_; }
    void SetSelectColor(orv::Color c);
    orv::Color UnselectColor() const { return unselect_; }
    void SetUnselectColor(orv::Color c);
    bool IsOver() const { return over_; }

    orv::Event<void()> Click;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void changeEvent(QEvent* e) override;

private:
    orv::Color select_ = orv::RGB(255, 255, 255), unselect_ = orv::RGB(255, 255, 255);
    bool over_ = false;
};

// A one-line search box between a magnifier and a clear cross. Search is
// raised on Return, on a click of the magnifier, and with an empty text when
// the cross empties the box.
class SideBarSearch : public orv::Canvas {
public:
    explicit SideBarSearch(QWidget* parent = nullptr);

    orv::Color BackgroundColor() const { return back_; }
    void SetBackgroundColor(orv::Color c);
    orv::Color TextColor() const { return text_; }
    void SetTextColor(orv::Color c);
    // The icons' colour while the box has the focus, and otherwise.
    orv::Color FocusColor() const { return focus_; }
    void SetFocusColor(orv::Color c);
    orv::Color IconColor() const { return icon_; }
    void SetIconColor(orv::Color c);

    QLineEdit& Field() { return *edit_; }
    QRect MagnifierBox() const;
    QRect ClearBox() const;  // empty while there is no text

    orv::Event<void(const QString& text)> Search;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Restyle();

    QLineEdit* edit_ = nullptr;
    orv::Color back_ = orv::RGB(255, 255, 255), text_ = orv::RGB(0x66, 0x66, 0x66);
    orv::Color focus_ = orv::RGB(0x66, 0xCC, 0xFE), icon_ = orv::RGB(0xB3, 0xB3, 0xB3);
};
