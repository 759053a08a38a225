#pragma once
// The notice of a wait for a database another program holds, as a user sees
// it: whether it shows, and its button to give up.
#include "platform/Waiting.h"

#include <QApplication>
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

// A wait step that checks at each pause that the notice shows once a second
// has been waited, and not before. At the first pause the notice shows, it
// gives up through it, or lets the holder go (`letGo`).
class Answering {
public:
    Answering(bool giveUp, std::function<bool()> letGo) : giveUp_(giveUp), letGo_(std::move(letGo)) {}
    orv::WaitStep Step() {
        return [this](int ms) {
            if (answered) ++turnsAfter;
            EXPECT_EQ(Shown() != nullptr, waited_ >= 1000) << giveUp_ << " after " << waited_ << " ms";
            waited_ += ms;
            if (!answered && Shown()) {
                answered = true;
                EXPECT_TRUE(giveUp_ ? GiveUp() : letGo_());
            }
            return orv::WaitEnd::Waited;
        };
    }
    bool answered = false;
    int turnsAfter = 0;  // pauses after the answer

private:
    bool giveUp_;
    std::function<bool()> letGo_;
    int waited_ = 0;
};

}  // namespace heldnotice
