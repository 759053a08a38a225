#pragma once
// The typing limit of the text fields. It applies to typing only: a stored or
// code-set text is shown and saved whole, however long. An edit may make the
// text at most `limit` characters long (0: no limit) or, when the text was
// longer already, no longer than it was; what goes past that is the last
// typed, just before the cursor, and is dropped.
#include <QtGlobal>

#include <cstdint>
#include <optional>

struct TypedExcess {
    qsizetype from = 0;   // where the characters to drop begin
    qsizetype count = 0;  // how many
};

// The characters an edit from `before` to `after` characters (the cursor at
// `cursor` after it) typed past the limit; nothing when it keeps within.
std::optional<TypedExcess> TypingExcess(int64_t limit, qsizetype before, qsizetype after, qsizetype cursor);
