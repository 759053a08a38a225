#pragma once
// The notice of a wait for a database another program holds, as a user sees
// it: whether it shows, and its button to give up.
#include "platform/Waiting.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace heldnotice {

// The notice when one shows, else null.
inline QWidget* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == orv::HeldFileWait::kNoticeName && w->isVisible()) return w;
    return nullptr;
}

// Presses the notice's button; false when no notice shows.
inline bool GiveUp() {
    QWidget* notice = Shown();
    QPushButton* button = notice ? notice->findChild<QPushButton*>() : nullptr;
    if (!button) return false;
    button->click();
    return true;
}

// A wait step that counts the time waited in its pauses (no clock) and
// watches the notice as a user would: how many times one appeared (one that
// stays up is one), how much had been waited when the first did, a pause
// past the first second with none yet, and any pause after it with none on
// screen. At the first pause where `due(waited)` holds it answers once
// through `act`: gives up through the notice, or lets the holder go. A wait
// past ten minutes is given up, as a failure, so that a wrong test ends.
class Watching {
public:
    Watching(std::function<bool(int waited)> due, std::function<bool()> act)
        : due_(std::move(due)), act_(std::move(act)) {}
    orv::WaitStep Step() {
        return [this](int ms) {
            if (answered) ++turnsAfter;
            QWidget* now = Shown();
            if (now && now != seen_.data()) {
                if (notices++ == 0) firstNoticeAt = waited;
                seen_ = now;
            }
            if (!now && notices == 0 && waited >= orv::HeldFileWait::kNoticeAfterMs) ++late;
            if (!now && notices > 0 && !answered) ++gaps;
            if (!answered && due_(waited)) {
                answered = true;
                EXPECT_TRUE(act_()) << "at " << waited << " ms";
            }
            waited += ms;
            if (waited < kBound) return orv::WaitEnd::Waited;
            ADD_FAILURE() << "still waiting after " << waited << " ms";
            return orv::WaitEnd::GaveUp;
        };
    }
    static constexpr int kBound = 600000;
    int waited = 0;          // ms, over all its pauses
    int notices = 0;         // times a notice appeared
    int firstNoticeAt = -1;  // ms waited when the first did
    int late = 0;            // pauses past the first second before any notice
    int gaps = 0;            // pauses before the answer with no notice after one had shown
    bool answered = false;
    int turnsAfter = 0;  // pauses after the answer

private:
    std::function<bool(int)> due_;
    std::function<bool()> act_;
    QPointer<QWidget> seen_;
};

}  // namespace heldnotice
