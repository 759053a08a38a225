#pragma once
// The activities panel at the main window's right: a title strip with the
// shown user's name, one row per activity, and add, delete and modify
// buttons below. It never reads the database nor the users: the main window
// hands it the activities as rows of values and the user's name, and answers
// its events, which carry a row and that row's activity id (-1 and 0 with no
// row selected).
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"
#include "stores/StoreValue.h"
#include "windows/wMain/TaskBarLayout.h"

#include <cstdint>
#include <vector>

class cmdIcon;
class ListBarList;
class SideBarButton;

class TaskBar : public orv::Canvas {
public:
    explicit TaskBar(QWidget* parent = nullptr);

    // ---- rows (indexes from 0; -1 is no row; others outside the list do nothing) ----

    // Appends a row; the first row of an empty list is selected. Enables
    // the delete and modify buttons and reports a changed selection.
    void AddRow(const ActivityValues& values);
    // Removes the row and selects the one that took its place (or the new
    // last); with rows left it reports the selection, changed or not.
    void DelRow(int64_t row);
    // Empties the list; the buttons and the last reported id stay.
    void DelAllRows();
    // "Tasks "<name>"" in the title, every row replaced by `rows` in their
    // order, the first selected; the buttons stay as they are.
    void CaricaAttivita(std::vector<ActivityValues> rows, const QString& userName);
    void SetTitle(const QString& title);
    QString Title() const;

    // The row's activity id: 0 for row -1, -1 for a row the list lacks.
    int64_t GetRowID(int64_t row) const;
    // Kept for hosts written against it; the id of a row stays its values'.
    void SetRowID(int64_t row, int64_t id);
    const ActivityValues* RowValues(int64_t row) const;
    int64_t GetTotalTask() const { return int64_t(rows_.size()); }

    // Selects the first row of that activity; none leaves the selection.
    void SelectRow(int64_t id);
    // The selected row's id; 0 with none.
    int64_t GetIdSelected() const;
    int64_t SelectIndex() const;
    void SetSelectIndex(int64_t row);
    // Raise ClickTask for that row or for the selected one.
    void ClickOnTask(int64_t row);
    void ReClickOnTask();

    // ---- colours (shown at the next paint) ----

    orv::Color SelectColor() const { return mSelectColor; }
    void SetSelectColor(orv::Color c);  // also the buttons' hover colour
    orv::Color UnselectColor() const { return mUnselectColor; }
    void SetUnselectColor(orv::Color c) { mUnselectColor = c; }
    orv::Color TextColorSel = 0;
    bool ViewBorder = false;
    orv::Color BorderColor = 0;
    orv::Color DividerColor = 0;  // kept; nothing draws it
    orv::Color TopDescrColor = 0;
    orv::Color TextColor = 0;
    orv::Color BackColor = 0xFFFFFF;  // the panel's background

    // ---- events to the host ----

    orv::Event<void()> ClickTaskAdd;
    orv::Event<void(int64_t row, int64_t id)> ClickTaskDel, ClickTaskMod, DoubleClickTask;
    // The activity under the selection changed (once per change).
    orv::Event<void(int64_t row, int64_t id)> SelectTask;
    // A click on a row, raised while the selection still names the earlier row.
    orv::Event<void(int64_t row, int64_t id)> ClickTask;
    // Declared for hosts written against them; the panel never raises them.
    orv::Event<void()> OnOverText, OnExitText, OnExitCancel, OnOverCancel;

    static QString kAttUtente();
    static QString kInizio();
    static QString kFine();
    static QString kCompletamento();

    // Paints one row into g (the cell's box); false for a cell below the last row.
    bool TSK_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t column);

    // The children, for the host and for tests.
    ListBarList& TSK() { return *tsk_; }
    cmdIcon& STS() { return *sts_; }
    SideBarButton& cmdAdd() { return *cmdAdd_; }
    SideBarButton& cmdDel() { return *cmdDel_; }
    SideBarButton& cmdMod() { return *cmdMod_; }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool Has(int64_t row) const { return row >= 0 && row < GetTotalTask(); }
    void EnableRowButtons(bool on);
    void ApplyChildColours();
    // SelectTask when the selected row's id is not the one reported last.
    void ReportSelection();
    void RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const;

    std::vector<ActivityValues> rows_;
    int64_t mLastID = 0;
    orv::Color mSelectColor = 0, mUnselectColor = 0;
    bool quiet_ = false;  // a whole load reports once, at its end

    // The buttons are the side bar's, which also take the dark look.
    ListBarList* tsk_;
    SideBarButton* cmdAdd_;
    SideBarButton* cmdMod_;
    cmdIcon* sts_;
    SideBarButton* cmdDel_;
    taskbar::RowLabels labels_;  // looked up once, not for every painted row
};
