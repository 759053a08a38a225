#pragma once
// A control's event to its host: a replaceable callback that may be unset.
// Raising an unset event does nothing and answers the result type's empty
// value (false, 0, null, an empty text).
#include <functional>
#include <utility>

namespace orv {

template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
public:
    Event() = default;
    template <typename F>
    Event& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }
    bool isSet() const { return static_cast<bool>(fn_); }
    explicit operator bool() const { return isSet(); }

    R operator()(Args... args) const {
        if (!fn_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> fn_;
};

}  // namespace orv
