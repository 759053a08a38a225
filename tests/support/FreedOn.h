#pragma once
// A value that notes the thread letting go of its last copy: put inside
// what a window or a read holds (a row's tag, an event's tag), it tells
// which thread freed that.
#include <QThread>
#include <QVariant>

#include <atomic>
#include <memory>

class FreedOn {
public:
    // A copy to hand over, as a tag.
    QVariant Tag() const { return QVariant::fromValue(std::make_shared<const Mark>(thread_)); }
    // Null while a copy lives.
    QThread* Thread() const { return thread_->load(); }

private:
    using Note = std::shared_ptr<std::atomic<QThread*>>;
    struct Mark {
        explicit Mark(Note n) : note(std::move(n)) {}
        ~Mark() { *note = QThread::currentThread(); }
        Note note;
    };
    Note thread_ = std::make_shared<std::atomic<QThread*>>(nullptr);
};
