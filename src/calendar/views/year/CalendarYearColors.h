#pragma once
// The colours one day of the year view is painted in.
#include "platform/Color.h"

#include <cstdint>
#include <vector>

class CalendarYearColors {
public:
    // Every object starts with one colour, so FirstColor always answers.
    explicit CalendarYearColors(orv::Color first);

    // Adds c at the end; with unique set, not when an equal value (transparency
    // included) is already there.
    void AppendColor(orv::Color c, bool unique);
    int64_t Count() const { return int64_t(EventColor.size()); }
    // Throws std::out_of_range on an empty list.
    orv::Color FirstColor() const { return EventColor.at(0); }

    // In the order the colours were added.
    std::vector<orv::Color> EventColor;
};
