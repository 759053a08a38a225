#pragma once
// The activities panel at the main window's right: a title strip with the
// shown user's name and one row per activity. It never reads the database:
// the main window hands it a record set of activities and answers its events,
// which carry the selected row and that row's activity id (-1 and 0 with no
// row selected).
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Database.h"
#include "platform/Events.h"

#include <cstdint>
#include <vector>

class TaskBar : public orv::Canvas {
public:
    explicit TaskBar(QWidget* parent = nullptr);

    struct Row {
        int64_t id = 0;
        QString title;
    };

    // "Tasks "<name>"", every row replaced by the set's, the first selected.
    void CaricaAttivita(orv::RecordSet* rs);
    const std::vector<Row>& Rows() const { return rows_; }
    QString Title() const { return title_; }
    int64_t SelectIndex = -1;

    orv::Color BorderColor = 0, SelectColor = 0xFFFFFF, UnselectColor = 0xFFFFFF, TextColor = 0, TextColorSel = 0,
               TopDescrColor = 0, BackColor = 0xFFFFFF;
    bool ViewBorder = true;

    orv::Event<void()> ClickTaskAdd;
    orv::Event<void(int64_t row, int64_t id)> ClickTaskMod, ClickTaskDel, DoubleClickTask;

    static QString kAttUtente();
    static constexpr int kTitleHeight = 24;
    static constexpr int kRowHeight = 22;

    // The row under a point of the panel, -1 when none.
    int64_t RowAt(int y) const;
    // Raises the event with the selected row and its id.
    void RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;

private:
    std::vector<Row> rows_;
    QString title_;
};
