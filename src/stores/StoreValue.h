#pragma once
// The values a window hands to a store (one row as an array indexed by
// column), the colour text of the tables, and the result of a store operation
// that can fail.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "platform/Color.h"
#include "platform/Result.h"

// One value of a row array: nothing, a text, an integer, a number, a flag or a colour.
class StoreValue {
public:
    StoreValue() = default;
    StoreValue(const QString& v) : v_(v) {}
    StoreValue(const char* v) : v_(QString::fromUtf8(v)) {}
    StoreValue(int v) : v_(int64_t(v)) {}
    StoreValue(int64_t v) : v_(v) {}
    StoreValue(double v) : v_(v) {}
    StoreValue(bool v) : v_(v) {}
    static StoreValue Colour(orv::Color c) {
        StoreValue s;
        s.v_ = ColourBox{c};
        return s;
    }

    bool IsNil() const { return std::holds_alternative<std::monostate>(v_); }
    // The column text: nothing is the empty text, an integer its decimal digits,
    // a number its shortest text (a whole number as plain digits), a flag True or
    // False, a colour its colour text, a text itself.
    QString Text() const;
    // The whole-number value: an integer, a whole number, or a text of digits.
    std::optional<int64_t> Integer() const;

private:
    struct ColourBox {
        orv::Color c;
    };
    std::variant<std::monostate, QString, int64_t, double, bool, ColourBox> v_;
};

using UserValues = std::array<StoreValue, 35>;
using EventValues = std::array<StoreValue, 20>;
using ActivityValues = std::array<StoreValue, 19>;

// "&c" followed by RRGGBB in upper-case hexadecimal.
QString ColorText(orv::Color c);
// The colour of a colour text ("&c" or "&h" then hexadecimal digits); black
// for an empty or unreadable text.
orv::Color ColorFromText(const QString& text);

// The outcome of a store operation: the program's one result type.
using orv::Result;
using orv::Status;
