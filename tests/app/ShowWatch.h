#pragma once
// Acting in a modal window from inside its own loop, as a person does once
// it shows.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs `act` once on the first window of class W that shows, from the event
// loop, once the window system has activated it (a modal window runs its own
// loop, in which `act` then works). A window that `act` leaves open fails the
// test and is closed, so the test never stays in a modal loop. Watching ends
// with the object.
class ShowWatch : public QObject {
public:
    ShowWatch(std::function<bool(QObject*)> matches, std::function<void(QWidget&)> act)
        : matches_(std::move(matches)), act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    bool Fired() const { return fired_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (fired_ || e->type() != QEvent::Show || !o->isWidgetType() || !matches_(o)) return false;
        fired_ = true;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(static_cast<QWidget*>(o))] {
            for (int turn = 0; w && turn < 100 && !w->isActiveWindow(); ++turn) QCoreApplication::processEvents();
            if (!w) return;
            act_(*w);
            if (w && w->isVisible()) {
                ADD_FAILURE() << "the window was left open";
                if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
            }
        });
        return false;
    }

private:
    std::function<bool(QObject*)> matches_;
    std::function<void(QWidget&)> act_;
    bool fired_ = false;
};

template <class W>
std::unique_ptr<ShowWatch> WhenShown(std::function<void(W&)> act) {
    return std::make_unique<ShowWatch>([](QObject* o) { return qobject_cast<W*>(o) != nullptr; },
                                       [act = std::move(act)](QWidget& w) { act(static_cast<W&>(w)); });
}
