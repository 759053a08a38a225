/*
 * Filters a Qt item view's events to see its key presses before the view does. Returning true
 * consumes a press; false passes it on, so the view still handles whatever is not dealt with here.
 * Up and Down are acted on only while nothing is selected, Return and Enter only while something
 * is.
 */
#include "platform/ListKeys.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace orv {
namespace {

class ListKeys : public QObject {
public:
    ListKeys(QAbstractItemView& view, std::function<void()> open)
        : QObject(&view), view_(view), open_(std::move(open)) {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != &view_ || e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Keypad keys carry KeypadModifier, so it is ignored; a press with Shift, Ctrl or Alt is
        // left to the view.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const bool selected = view_.selectionModel() && view_.selectionModel()->hasSelection();
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: return !selected && selectCurrent();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!selected || !open_) return false;
            open_();
            return true;
        default: return false;
        }
    }

private:
    // The current row, or the first; false when the view has no rows.
    bool selectCurrent() {
        QAbstractItemModel* model = view_.model();
        if (!model) return false;
        QModelIndex at = view_.currentIndex();
        if (!at.isValid()) at = model->index(0, 0, view_.rootIndex());
        if (!at.isValid()) return false;
        view_.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_.scrollTo(at);
        return true;
    }

    QAbstractItemView& view_;
    std::function<void()> open_;
};

}  // namespace

// The filter is a child of the view, which deletes it.
void GiveListKeys(QAbstractItemView& view, std::function<void()> open) { new ListKeys(view, std::move(open)); }

}  // namespace orv
