/*
 * Finds which of the characters just typed go past a length limit.
 */
#include "zarnfields/TypingLimit.h"

#include <algorithm>

std::optional<TypedExcess> TypingExcess(int64_t limit, qsizetype before, qsizetype after, qsizetype cursor) {
    if (limit <= 0) return std::nullopt;
    const qsizetype allowed = std::max(qsizetype(limit), before);
    if (after <= allowed) return std::nullopt;
    const qsizetype count = after - allowed;
    // Limit 5, before 7, after 9, cursor 4: two characters go, from 2.
    return TypedExcess{std::clamp(cursor - count, qsizetype(0), allowed), count};
}
