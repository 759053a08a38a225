/*
 * Paces the tries for a held file: each Pause reads the step's clock, takes the next length from
 * WaitPolicy and runs the step for that long. A step that gives up or throws sets gaveUp_, which
 * stops every later Pause until End. RethrowCarried has to come before End, which drops the
 * carried exception.
 */
#include "platform/WaitPolicy.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace orv {

HeldFileTries::HeldFileTries(WaitStep step) { SetStep(std::move(step)); }

HeldFileTries::~HeldFileTries() { End(); }

void HeldFileTries::SetStep(WaitStep step) { step_ = step ? std::move(step) : WaitStep(WaitKeepingEventsRunning); }

bool HeldFileTries::Pause(int tries, int totalMs) noexcept {
    if (gaveUp_) return false;
    try {
        const int64_t now = step_.Now();
        if (!paused_) wait_ = {now, 0};
        if (tries == 0) tries_ = {now, 0};
        // With tries at 11, 4960 ms lasted and 5000 allowed, the table's 100 is cut to the 40
        // left.
        const int pause = WaitPolicy::PauseBefore(tries, tries_.Lasted(now), totalMs);
        if (pause <= 0) return false;
        if (!held_ && WindowsHeldDuringWait::Here()) held_ = std::make_unique<WindowsHeldDuringWait>();
        if (held_ && wait_.Lasted(now) >= WaitPolicy::kPointerAfterMs) showSign();
        paused_ = true;
        wait_.paused += pause;
        tries_.paused += pause;
        if (step_(pause) == WaitEnd::Waited) return true;
    } catch (...) {
        carried_ = std::current_exception();
    }
    gaveUp_ = true;
    return false;
}

void HeldFileTries::RethrowCarried() {
    if (carried_) std::rethrow_exception(std::exchange(carried_, nullptr));
}

void HeldFileTries::showSign() {
    if (sign_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    sign_ = true;
}

void HeldFileTries::HideSign() {
    if (!std::exchange(sign_, false)) return;
    if (QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

bool HeldFileTries::End() {
    HideSign();
    held_.reset();
    gaveUp_ = false;
    // Not thrown again only when the operation ended by an exception of its own.
    carried_ = nullptr;
    // Clearing paused_ makes the next Pause start wait_ afresh.
    return std::exchange(paused_, false);
}

}  // namespace orv
