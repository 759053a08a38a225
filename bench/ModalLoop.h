#pragma once
// Runs a step inside a window's own modal loop, as a person's clicks would
// come: at the window's next show a zero timer is posted, which that loop
// delivers. A timer posted before the opening would run in any nested loop
// the opening spins (a credential read, say), before the window is filled.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class WhenShown : public QObject {
public:
    WhenShown(QWidget& window, std::function<void()> step) : QObject(&window), step_(std::move(step)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && step_) {
            QTimer::singleShot(0, watched, std::exchange(step_, {}));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

// The usual form: `new` is right, the window owns the watcher.
inline void RunWhenShown(QWidget& window, std::function<void()> step) { new WhenShown(window, std::move(step)); }
