#pragma once
// A window's one instance. Get answers the open window, making it on first
// use and again once the open one has gone, so an opening after a close
// starts afresh.
//
// A window is gone once deleted (its own WA_DeleteOnClose or deleteLater).
// One that outlives its closing a while (a modal round still returning, a
// mail still going) also answers IsClosed(): the holder then lets go of it
// at the next Get, calling its Retire() when it has one.
#include <QPointer>

template <class Window>
class SingleWindow {
public:
    // The open window; `make` (returning a new Window*) builds it when none is.
    template <class Make>
    Window& Get(Make&& make) {
        if (open_ && closed(*open_)) {
            if constexpr (requires(Window & w) { w.Retire(); }) open_->Retire();
            open_.clear();
        }
        if (!open_) open_ = make();
        return *open_;
    }
    // The open window, or null.
    Window* Open() const { return open_ && !closed(*open_) ? open_.data() : nullptr; }

private:
    static bool closed(const Window& w) {
        if constexpr (requires { w.IsClosed(); })
            return w.IsClosed();
        else
            return false;
    }

    QPointer<Window> open_;
};
