#pragma once
// Counts the turns of the owner thread's event loop: it posts itself one
// event a turn, which the next turn delivers. Marks taken at the turns'
// count tell whether the loop went round between two of them.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <vector>

class LoopTurns : public QObject {
public:
    LoopTurns() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++count_;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    int Count() const { return count_; }
    void Mark() { marks_.push_back(count_); }
    // The most marks taken one after another with no turn between them.
    int MostMarksInOneTurn() const {
        int run = 0, most = 0;
        for (size_t i = 0; i < marks_.size(); ++i) most = std::max(most, run = i && marks_[i] == marks_[i - 1] ? run + 1 : 1);
        return most;
    }

private:
    int count_ = 0;
    std::vector<int> marks_;
};
