#pragma once
// A clock for the date controls that moves only when the test moves it.
#include "zarnfields/ZarnEditDateText.h"

#include <string>

struct DateTestClock {
    orv::Date now{2025, 3, 14, 10, 30};
    QString shortDate = QStringLiteral("31/12/01");  // the system's short date of 31 December 2001
    int64_t ticks = 1000;

    ZarnDateClock Clock() {
        ZarnDateClock c;
        c.Now = [this] { return now; };
        c.ShortDate = [this](const orv::Date&) { return shortDate; };
        c.Ticks = [this] { return ticks; };
        return c;
    }
};

inline std::string DateText(const std::optional<orv::Date>& d) {
    return d ? d->SQLDate().toStdString() : std::string("nil");
}
