#pragma once
// The user side bar: one row per user down the main window's left edge, with
// a search field above and add, delete and modify buttons below. It never
// reads the database: the main window hands each user over with AddRow and
// answers the side bar's events, which carry a row index and a user id.
#include "platform/Canvas.h"
#include "platform/Events.h"
#include "stores/StoreValue.h"
#include "windows/wMain/ListBarParts.h"
#include "windows/wMain/ListBarRowData.h"

#include <cstdint>
#include <optional>
#include <vector>

class ListBar : public orv::Canvas {
public:
    explicit ListBar(QWidget* parent = nullptr);

    // ---- rows (row indexes from 0; -1 is no row) ----

    // Adds one user and sorts all rows again; the selection keeps its index.
    void AddRow(const QString& nome, int64_t id, const QString& interno, const QString& telefono,
                const QString& cellulare, const QString& email, const QString& colore, const QString& admin,
                const QString& tipoAnag, const QString& pswObb);
    // Removes a row and selects the one that took its place (or the new last).
    [[nodiscard]] Result<int64_t> DelRow(int64_t row);
    // Empties the list; buttons and the last reported user stay as they are.
    void DelAllRows();
    int64_t RowCount() const { return int64_t(mData.size()); }

    // The row's user id: 0 for row -1, -1 while there is no such row.
    int64_t GetRowID(int64_t row) const;
    // Texts of the row; empty for row -1 and while there is no such row.
    QString GetRowNome(int64_t row) const;
    QString GetRowInterno(int64_t row) const;
    QString GetRowTelefono(int64_t row) const;
    QString GetRowCellulare(int64_t row) const;
    QString GetRowEmail(int64_t row) const;
    [[nodiscard]] Result<ListBarRowData> GetRowData(int64_t row) const;

    // Each writes one value of the row in place (no new sort) and selects the
    // row; the row itself on success.
    [[nodiscard]] Result<int64_t> SetRowNome(int64_t row, const QString& text);
    [[nodiscard]] Result<int64_t> SetRowID(int64_t row, int64_t id);
    [[nodiscard]] Result<int64_t> SetRowInterno(int64_t row, const QString& text);
    [[nodiscard]] Result<int64_t> SetRowTelefono(int64_t row, const QString& text);
    [[nodiscard]] Result<int64_t> SetRowCellulare(int64_t row, const QString& text);
    [[nodiscard]] Result<int64_t> SetRowEmail(int64_t row, const QString& text);
    [[nodiscard]] Result<int64_t> SetRowData(int64_t row, const ListBarRowData& record);

    // Selects the first row of that user; no such row leaves the selection.
    void SelectRow(int64_t id);
    // The selected row's user id; 0 when no row is selected.
    int64_t GetIdSelected() const;
    // Raises ClickUser as a click on the row would (a row past the end raises nothing).
    void ClickOnUser(int64_t row);
    // Raises ClickUser for the selected row.
    void ReClickOnUser();
    // Has the host reload the list with the users whose display name holds the text.
    void Cerca(const QString& text);

    // The selected row; writing it raises nothing (a row outside the list is ignored).
    int64_t SelectIndex() const;
    void SetSelectIndex(int64_t row);

    // Enables or disables the delete button and repaints it at once.
    void CambiaStatoCmdElimina(bool enabled);
    // The user whose row the delete button never acts on (the logged-in
    // user). While set, every change of the selection enables the delete
    // button exactly when a row of another user is selected, so that moving
    // the selection with the keyboard cannot leave it enabled on that row.
    std::optional<int64_t> UndeletableID() const { return undeletable_; }
    void SetUndeletableID(std::optional<int64_t> id);

    // ---- colours (a new colour shows at the next paint) ----

    orv::Color SelectColor() const { return mSelectColor; }
    void SetSelectColor(orv::Color c);  // also the buttons' hover and the search field's focus colour
    orv::Color UnselectColor() const { return mUnselectColor; }
    void SetUnselectColor(orv::Color c) { mUnselectColor = c; }
    orv::Color TextColor() const { return mTextColor; }
    void SetTextColor(orv::Color c) { mTextColor = c; }
    orv::Color TextColorSel = 0;
    bool ViewBorder = false;
    orv::Color BorderColor = 0;
    orv::Color BackColor = 0;

    // ---- events to the host ----

    orv::Event<void()> ClickUserAdd;
    orv::Event<void(int64_t row, int64_t id)> ClickUserDel;
    orv::Event<void(int64_t row, int64_t id)> ClickUserMod;
    // The user under the selection changed (reported once per change).
    orv::Event<void(int64_t row, int64_t id)> SelectUser;
    orv::Event<void(int64_t row, int64_t id)> DoubleClickUser;
    // A click on a row, raised while the selection still names the earlier row.
    orv::Event<void(int64_t row, int64_t id)> ClickUser;
    // Declared for hosts written against them; the side bar never raises them.
    orv::Event<void()> OnOverText, OnExitText, OnExitCancel, OnOverCancel;
    // Asked by Cerca: reload the list with the users whose display name holds the text.
    orv::Event<void(const QString& text)> CaricaUtenti;

    // Paints one row into g (the cell's box); false for a cell below the last row.
    bool LST_CellBackgroundPaint(orv::Graphics& g, int64_t row, int64_t column);

    // The children, for the host and for tests.
    ListBarList& LST() { return *lst_; }
    SideBarButton& cmdAdd() { return *cmdAdd_; }
    SideBarButton& cmdMod() { return *cmdMod_; }
    SideBarButton& cmdDel() { return *cmdDel_; }
    SideBarSearch& txtSearch() { return *txtSearch_; }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool Has(int64_t row) const { return row >= 0 && row < RowCount(); }
    static Result<int64_t> OutOfRange(int64_t row);
    QString Field(int64_t row, QString ListBarRowData::*field) const;
    Result<int64_t> SetField(int64_t row, QString ListBarRowData::*field, const QString& text);
    // Raises SelectUser when the selected user is not the one last reported.
    void ReportSelection(bool always);
    void SelectionNotice(int64_t row);
    bool DeleteAllowed() const;
    void KeepDeleteGuard();
    void RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const;
    void ApplyChildColours();

    std::vector<ListBarRowData> mData;  // row i of the list shows record i
    int64_t mLastID = 0;                // the user SelectUser last reported
    orv::Color mSelectColor = 0, mUnselectColor = 0, mTextColor = 0;
    std::optional<int64_t> undeletable_;

    ListBarList* lst_;
    SideBarButton *cmdAdd_, *cmdMod_, *cmdDel_;
    SideBarSearch* txtSearch_;
};
