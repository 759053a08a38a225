#pragma once
// The one result type of every fallible operation: its value, or why it
// failed. [[nodiscard]]: a caller that drops one does not build
// (-Werror=unused-result); where dropping one is right, a (void) with a
// comment says why. Result<void> (alias Status) carries no value.
//
//     Result<int64_t> id = store.InserisceRiga(values);
//     if (!id) return Result<int64_t>::Failure(id.Why());
//     use(*id);
//
// A failure carries the code of the layer that failed (SQLite's result code,
// errno for files, 0 where there is none) and a message for the user.
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace orv {

// Why an operation failed.
struct Failure {
    int code = 0;
    QString message;
    // The operation never got its database connection (the file could not
    // be opened, or the connection was busy with another operation), as
    // against a statement that failed on it. A file that another connection
    // holds is none of these: that failure is only busy (orv::IsBusy), and
    // trying again later may work.
    bool connection = false;
    // "<code> - <message>" (the form the error boxes show), or the message
    // alone when there is no code.
    QString Text() const { return code ? QString::number(code) + QStringLiteral(" - ") + message : message; }
};

namespace detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
}  // namespace detail

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(orv::Failure why) : why_(std::move(why)) {}
    static Result Failure(QString message, int code = 0) { return orv::Failure{code, std::move(message)}; }

    // Not for a Result<bool>, where "if (r)" would read as the value: there
    // use ok() and *r.
    explicit operator bool() const requires(!std::is_same_v<T, bool>) { return value_.has_value(); }
    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    const T& operator*() const { return *value_; }
    // A result that holds a shared pointer reads through to the object.
    auto operator->() const {
        if constexpr (detail::IsSharedPtr<T>::value)
            return value_->get();
        else
            return &*value_;
    }
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    // The message of a failure (empty for a success).
    const QString& Error() const { return why_.message; }
    int Code() const { return why_.code; }
    const orv::Failure& Why() const { return why_; }

private:
    std::optional<T> value_;
    orv::Failure why_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(orv::Failure why) : failed_(true), why_(std::move(why)) {}
    static Result Failure(QString message, int code = 0) { return orv::Failure{code, std::move(message)}; }

    explicit operator bool() const { return !failed_; }
    bool ok() const { return !failed_; }
    const QString& Error() const { return why_.message; }
    int Code() const { return why_.code; }
    const orv::Failure& Why() const { return why_; }

private:
    bool failed_ = false;
    orv::Failure why_;
};

using Status = Result<void>;

}  // namespace orv
