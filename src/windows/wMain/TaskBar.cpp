#include "windows/wMain/TaskBar.h"

#include "platform/Graphics.h"
#include "platform/Localized.h"

#include "foundation/App.h"

TaskBar::TaskBar(QWidget* parent) : orv::Canvas(parent) {}

QString TaskBar::kAttUtente() { return orv::Tr("TaskBar.kAttUtente", "Tasks"); }

void TaskBar::CaricaAttivita(orv::RecordSet* rs) {
    const QString name = App::cSelUser ? App::cSelUser->RagSoc : QString();
    title_ = kAttUtente() + " \"" + name + "\"";
    rows_.clear();
    SelectIndex = -1;
    if (rs) {
        for (rs->MoveFirst(); !rs->AtEOF(); rs->MoveNext())
            rows_.push_back({rs->Field("AT01_ID").IntegerValue(), rs->Field("AT01_TITOLO").StringValue()});
    }
    if (!rows_.empty()) SelectIndex = 0;
    update();
}

int64_t TaskBar::RowAt(int y) const {
    if (y < kTitleHeight) return -1;
    const int64_t row = (y - kTitleHeight) / kRowHeight;
    return row < int64_t(rows_.size()) ? row : -1;
}

void TaskBar::RaiseForSelected(const orv::Event<void(int64_t, int64_t)>& event) const {
    const bool has = SelectIndex >= 0 && SelectIndex < int64_t(rows_.size());
    event(has ? SelectIndex : -1, has ? rows_[size_t(SelectIndex)].id : 0);
}

bool TaskBar::Event_MouseDown(int, int y) {
    const int64_t row = RowAt(y);
    if (row >= 0 && row != SelectIndex) {
        SelectIndex = row;
        update();
    }
    return true;
}

void TaskBar::Event_DoubleClick(int, int y) {
    if (RowAt(y) >= 0) RaiseForSelected(DoubleClickTask);
}

void TaskBar::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    const int w = width(), h = height();
    g.ForeColor = BackColor;
    g.FillRect(0, 0, w, h);
    g.ForeColor = TopDescrColor;
    g.Bold = true;
    g.DrawString(title_, 6, 16, w - 12, true);
    g.Bold = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int top = kTitleHeight + int(i) * kRowHeight;
        if (top > h) break;
        const bool sel = int64_t(i) == SelectIndex;
        g.ForeColor = sel ? SelectColor : UnselectColor;
        g.FillRect(1, top, w - 2, kRowHeight);
        g.ForeColor = sel ? TextColorSel : TextColor;
        g.DrawString(rows_[i].title, 8, top + 15, w - 16, true);
    }
    if (ViewBorder) {
        g.ForeColor = BorderColor;
        g.DrawRect(0, 0, w, h);
    }
}
