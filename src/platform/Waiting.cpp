#include "platform/Waiting.h"

#include "platform/Localized.h"
#include "platform/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <chrono>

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
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    loop_ = nullptr;
}

WaitEnd WaitKeepingEventsRunning(int ms) {
    EventsRunningWait wait;
    wait.Run(ms);
    return WaitEnd::Waited;
}

HeldFileWait::HeldFileWait(WaitStep step) : step_(std::move(step)) {}

HeldFileWait::~HeldFileWait() = default;

WaitEnd HeldFileWait::Turn(int ms) {
    if (gaveUp_) return WaitEnd::GaveUp;
    if (!notice_ && waitedMs_ >= kNoticeAfterMs) showNotice();
    waitedMs_ += ms;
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
