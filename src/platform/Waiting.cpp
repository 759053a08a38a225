#include "platform/Waiting.h"

#include "platform/Localized.h"
#include "platform/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <utility>

namespace orv {

int64_t SteadyClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void EventsRunningWait::Finish() {
    finished_ = true;
    if (loop_) loop_->quit();
}

void EventsRunningWait::Run(int ms) {
    if (finished_) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        if (ms > 0) QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    if (ms >= 0) QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop_ = &loop;
    // An event that throws ends the loop: it is no longer the one running.
    struct Forget {
        QEventLoop*& loop;
        ~Forget() { loop = nullptr; }
    } const forget{loop_};
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

WaitEnd WaitKeepingEventsRunning(int ms) {
    EventsRunningWait wait;
    wait.Run(ms);
    return WaitEnd::Waited;
}

namespace {

// The program asks to end its event loops: the holds of the waits under way
// keep the ask.
class ExitAsked : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x3a1);
    explicit ExitAsked(int code) : QEvent(kType), code(code) {}
    const int code;
};

// What a wait held back, asked again when Qt delivers this object's own
// deletion: posted as the wait ends, that is once the code that waited is
// done, back in the event loop that ran it (a later wait holds it in turn).
class AskedAgain : public QObject {
public:
    using KeptClose = WindowsHeldDuringWait::KeptClose;
    struct Asks {
        QVector<KeptClose> closes;
        bool quit = false;
        std::optional<int> exit;
        std::function<void()> then;
    };
    explicit AskedAgain(Asks asks) : asks_(std::move(asks)) {}

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::DeferredDelete) return QObject::event(e);
        const Asks asks = std::move(asks_);
        QObject::event(e);  // deletes this
        for (const KeptClose& c : asks.closes) {
            if (!c.window || !c.window->isVisible()) continue;
            if (auto* dialog = qobject_cast<QDialog*>(c.window.data()); dialog && c.doneWith)
                dialog->done(*c.doneWith);
            else
                c.window->close();
        }
        if (asks.then) asks.then();
        if (asks.quit) QCoreApplication::quit();
        if (asks.exit) ExitAfterWaits(*asks.exit);
        return true;
    }

private:
    Asks asks_;
};

void keepOnce(QVector<QPointer<QObject>>& kept, QObject* o) {
    for (const QPointer<QObject>& k : kept)
        if (k == o) return;
    kept.push_back(o);
}

}  // namespace

bool WindowsHeldDuringWait::Here() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

WindowsHeldDuringWait::WindowsHeldDuringWait() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets()) standing_.push_back(w);
    QCoreApplication::instance()->installEventFilter(this);
}

WindowsHeldDuringWait::~WindowsHeldDuringWait() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QObject>& o : deletions_)
        if (o) QCoreApplication::postEvent(o, new QDeferredDeleteEvent);
    if (!closes_.isEmpty() || quit_ || exit_) (new AskedAgain({std::move(closes_), quit_, exit_, {}}))->deleteLater();
}

// A dialog done during the wait (done, accept, reject) asks its close first,
// then tells its result: the close is kept with that result.
void WindowsHeldDuringWait::keepClose(QWidget* w) {
    for (const KeptClose& c : closes_)
        if (c.window == w) return;
    closes_.push_back({w, {}});
    if (auto* dialog = qobject_cast<QDialog*>(w))
        connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
            for (KeptClose& c : closes_)
                if (c.window == dialog) c.doneWith = result;
        });
}

// A window of its own kind (not a pop-up or a tool tip) that stood when the wait began.
bool WindowsHeldDuringWait::standing(const QObject* o) const {
    if (!o->isWidgetType()) return false;
    const auto* w = static_cast<const QWidget*>(o);
    const Qt::WindowType type = w->windowType();
    if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip) return false;
    for (const QPointer<QWidget>& s : standing_)
        if (s == w) return true;
    return false;
}

bool WindowsHeldDuringWait::eventFilter(QObject* o, QEvent* e) {
    const bool toApp = o == QCoreApplication::instance();
    if (e->type() == QEvent::DeferredDelete) {
        keepOnce(deletions_, o);
    } else if (e->type() == QEvent::Close && standing(o)) {
        keepClose(static_cast<QWidget*>(o));
        e->ignore();
    } else if (e->type() == QEvent::Quit && toApp) {
        quit_ = true;
        e->ignore();
    } else if (const auto* asked =
                   e->type() == ExitAsked::kType && toApp ? dynamic_cast<const ExitAsked*>(e) : nullptr) {
        exit_ = asked->code;
        e->ignore();
    } else {
        return false;
    }
    return true;
}

void ExitAfterWaits(int code) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    ExitAsked asked(code);
    QCoreApplication::sendEvent(app, &asked);
    if (asked.isAccepted()) QCoreApplication::exit(code);
}

void WhenBackInItsLoop(std::function<void()> then) {
    (new AskedAgain({{}, false, {}, std::move(then)}))->deleteLater();
}

HeldFileWait::HeldFileWait(WaitStep step) : step_(std::move(step)) {}

HeldFileWait::~HeldFileWait() = default;

WaitEnd HeldFileWait::Told(int ms) {
    if (gaveUp_) return WaitEnd::GaveUp;
    if (!notice_ && waitedMs_ >= kNoticeAfterMs) showNotice();
    waitedMs_ += ms;
    return WaitEnd::Waited;
}

WaitEnd HeldFileWait::Turn(int ms) {
    if (Told(ms) == WaitEnd::GaveUp) return WaitEnd::GaveUp;
    if (step_(ms) == WaitEnd::GaveUp) gaveUp_ = true;
    // The notice's button: a click waiting since the piece began.
    if (notice_) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return gaveUp_ ? WaitEnd::GaveUp : WaitEnd::Waited;
}

void HeldFileWait::Ended() {
    notice_.reset();
    waitedMs_ = 0;
}

void HeldFileWait::showNotice() {
    // Widgets only where there is a window system's thread to show them.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    auto* notice = new QDialog;
    notice_.reset(notice);
    notice_->setObjectName(kNoticeName);
    notice_->setWindowTitle(Tr("Waiting.kDatabaseTitle", "Database"));
    // It holds no wait of its own; while it shows, only it takes the input.
    notice_->setWindowModality(Qt::ApplicationModal);
    auto* row = new QHBoxLayout(notice_.get());
    row->addWidget(
        new QLabel(Tr("Waiting.kHeldByAnother", "Waiting for the database held by another program..."), notice_.get()));
    auto* giveUp = new QPushButton(Tr("Waiting.kGiveUp", "Give up"), notice_.get());
    row->addWidget(giveUp);
    // The button, Escape and closing the notice all give up.
    QObject::connect(giveUp, &QPushButton::clicked, notice, &QDialog::reject);
    QObject::connect(notice, &QDialog::rejected, notice, [this] { gaveUp_ = true; });
    notice_->adjustSize();
    const QWidget* over = QApplication::activeWindow();
    const QRect box = over ? over->frameGeometry() : ScreenAreas().value(0);
    PlaceWindow(notice_.get(), CentredOn(box, notice_->frameGeometry().size()));
    notice_->show();
}

}  // namespace orv
