#pragma once
// The grid view of a record navigator: a list grid that shows the rows of
// the navigator's query, one row per record tagged with its key, and keeps
// the navigator on the record of the selected row.
//
// The host couples it in this order: DataControl = navigator, one AddColumn
// per column in display order, navigator->SetDataView(view), then the
// navigator's RunQuery. Every move the user starts (a click, the arrow,
// page, Home and End keys, type-ahead) first asks the host through
// BeforeRowSelectChange, which can refuse it before the selection changes;
// moves made by code (the navigator's own) do not ask. After every change
// the unsaved edits of the row left are dropped and the navigator loads the
// new row.
#include "platform/Color.h"
#include "platform/Events.h"
#include "zarnfields/ZarnFieldFont.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <vector>

class ZarnDataControl;
class ZarnDataGrid;

namespace orv {
class Graphics;
}

class ZarnDataView : public QWidget {
    Q_OBJECT
public:
    // The kind of a declared column: how the navigator fills its cells and
    // whether the view paints them.
    enum class EnumTypes : int64_t {
        Number = 0,
        Text = 1,
        Date = 2,
        Boolean = 3,
        Combo = 4,
        ProgressBar = 5,
        Reviews = 6
    };

    explicit ZarnDataView(QWidget* parent = nullptr);
    ~ZarnDataView() override;

    // ---- Events to the host ----
    orv::Event<void()> Open;
    // Before a move the user started; cancel refuses it.
    orv::Event<void(int64_t currentRow, int64_t targetRow, bool& cancel)> BeforeRowSelectChange;
    orv::Event<void(int64_t previousRow, int64_t newRow)> AfterRowSelectChange;
    // After the row tint; true when the host painted the whole background.
    orv::Event<bool(orv::Graphics& g, int64_t row, int64_t column)> CellBackgroundPaint;

    // ---- Settings of the host ----
    QVariant Tag;
    QPointer<ZarnDataControl> DataControl;  // none once the navigator is gone

    // The declared columns: entry k of every list is the k-th AddColumn.
    QStringList ColumnsFields;
    QStringList ColumnsTitles;
    std::vector<int64_t> ColumnsWidths;
    QStringList ColumnsFormats;  // a number mask, a date-format code, or empty
    std::vector<EnumTypes> ColumnsTypes;
    std::vector<int64_t> ColumnsAlignments;  // 0 default, 1 left, 2 centre, 3 right
    std::vector<bool> ColumnsVisible;
    int64_t TotColHidden = 0;
    // The row the navigator was last told to follow; -1 before the first.
    int64_t LastIndex = -1;

    bool UseAlternateRows = false;  // tints rows 0, 2, 4 ...
    orv::Color AlternateColor = orv::RGB(226, 242, 254);
    orv::Color ProgressValueColor = orv::RGB(126, 192, 251);
    orv::Color ProgressBackColor = orv::RGB(186, 188, 188);
    int64_t ProgressMin = 0;  // kept for hosts: the bars start at 0
    int64_t ProgressMax = 100;
    orv::Color ReviewsBackColor = orv::RGB(221, 221, 221);
    orv::Color ReviewsValueColor = orv::RGB(255, 195, 1);
    orv::Color ReviewsBorderColor = orv::RGB(255, 166, 8);
    int64_t HeaderHeight = 14;      // kept for hosts
    int64_t DefaultRowHeight = -1;  // handed to the grid at opening; -1 automatic
    bool HasFocusRing = false;

    // Font of the grid; reading gives what was last written here. Units:
    // 0 default, 1 pixel, 2 point.
    ZARN_FIELD_FONT_MEMBERS
    // The grid's own line codes: 0 and 1 none, 2 dotted, 3 solid, 4 and 5 thick.
    int64_t GridLinesHorizontal() const;
    void SetGridLinesHorizontal(int64_t v);
    int64_t GridLinesVertical() const;
    void SetGridLinesVertical(int64_t v);

    // ---- Operations ----
    void AddColumn(const QString& field, const QString& title, int64_t width, const QString& format, EnumTypes kind,
                   int64_t alignment, bool visible);
    void SetGridColumnCount(int64_t n);
    ZarnDataGrid* Grid() const { return grid_; }
    // The declared column behind grid column c (the c-th visible one); -1 none.
    int64_t DeclaredColumnOf(int64_t gridColumn) const;

    // ---- The grid's notifications ----
    bool Grid_HeaderPressed(int64_t column);
    void Grid_Change();
    bool Grid_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);
    // target: the row the grid's own handling of the key would select, -1 none.
    bool Grid_KeyDown(const QString& key, int64_t target);
    void Grid_KeyUp(const QString& key);
    bool Grid_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t column);
    bool Grid_CellTextPaint(orv::Graphics& g, int64_t row, int64_t column, int64_t x, int64_t y);
    void Event_Open();
    void Event_GotFocus();

protected:
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Asks the host before the user leaves the selected row for target.
    bool userMoveRefused(int64_t current, int64_t target);
    EnumTypes gridColumnKind(int64_t gridColumn) const;

    ZarnDataGrid* grid_ = nullptr;
    bool mUseProgressBar = false;
    bool mUseReview = false;
    ZarnFieldFont font_;
    bool opened_ = false;
};
