#include "platform/WaitPolicy.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QVector>

#include <utility>

namespace orv {

// What a wait on the window's thread shows and holds while it lasts. The
// events it runs may close a window whose code waits beneath: a deletion
// asked for then (deleteLater, a window deleted on close) would free it in
// the middle of that code, so it is held back until the wait is over.
class WaitOnScreen : public QObject {
public:
    WaitOnScreen() { QCoreApplication::instance()->installEventFilter(this); }
    ~WaitOnScreen() override {
        HideSign();
        if (!QCoreApplication::instance()) return;
        QCoreApplication::instance()->removeEventFilter(this);
        // Asked again from here, where nothing of theirs is waiting any more.
        for (const QPointer<QObject>& o : held_)
            if (o) QCoreApplication::postEvent(o, new QDeferredDeleteEvent);
    }
    WaitOnScreen(const WaitOnScreen&) = delete;
    WaitOnScreen& operator=(const WaitOnScreen&) = delete;

    // On the window system's thread only.
    static bool Here() {
        const QCoreApplication* app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread();
    }
    void ShowSign() {
        if (cursor_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        cursor_ = true;
    }
    void HideSign() {
        if (!cursor_) return;
        QGuiApplication::restoreOverrideCursor();
        cursor_ = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::DeferredDelete) return false;
        if (!held_.contains(o)) held_.push_back(o);
        return true;
    }

private:
    QVector<QPointer<QObject>> held_;
    bool cursor_ = false;
};

HeldFileTries::HeldFileTries(WaitStep step) { SetStep(std::move(step)); }

HeldFileTries::~HeldFileTries() { End(); }

void HeldFileTries::SetStep(WaitStep step) { step_ = step ? std::move(step) : WaitStep(WaitKeepingEventsRunning); }

bool HeldFileTries::Pause(int tries, int totalMs) noexcept {
    if (gaveUp_) return false;
    try {
        const int64_t now = step_.Now();
        if (!paused_) wait_ = {now, 0};
        if (tries == 0) tries_ = {now, 0};
        const int pause = WaitPolicy::PauseBefore(tries, tries_.Lasted(now), totalMs);
        if (pause <= 0) return false;
        if (!screen_ && WaitOnScreen::Here()) screen_ = std::make_unique<WaitOnScreen>();
        if (screen_ && wait_.Lasted(now) >= WaitPolicy::kPointerAfterMs) screen_->ShowSign();
        paused_ = true;
        wait_.paused += pause;
        tries_.paused += pause;
        if (step_(pause) == WaitEnd::Waited) return true;
    } catch (...) {
        // A step that cannot run ends the wait as one given up: the statement fails as busy.
    }
    gaveUp_ = true;
    return false;
}

void HeldFileTries::HideSign() {
    if (screen_) screen_->HideSign();
}

bool HeldFileTries::End() {
    screen_.reset();
    gaveUp_ = false;
    return std::exchange(paused_, false);
}

WaitStep KeepingEventsRunningBy(std::function<int(int ms)> clock, WaitClock now) {
    return WaitStep([clock = std::move(clock)](int ms) { return WaitKeepingEventsRunning(clock(ms)); },
                    std::move(now));
}

}  // namespace orv
