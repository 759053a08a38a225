#pragma once
// Shared pieces of the calendar model tests: a time zone per test, short
// date builders and a model that counts its repaints.
#include "calendar/model/CalendarModel.h"

#include <gtest/gtest.h>

#include "ZoneScope.h"

#include <string>
#include <vector>

// The zones every expansion runs in: no offset, a daylight-saving zone, a
// zone with a half-hour offset, and one whose change falls on other dates.
inline const char* const kZones[] = {"UTC", "Europe/Rome", "Asia/Kolkata", "America/New_York"};

inline std::string ZoneName(const ::testing::TestParamInfo<const char*>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '/') c = '_';
    return n;
}

inline orv::Date D(int64_t y, int64_t m, int64_t d, int64_t h = 0, int64_t mi = 0, int64_t s = 0) {
    return orv::Date(y, m, d, h, mi, s);
}

inline CalendarEventPtr MakeEvent(const QString& title, const orv::Date& start,
                                  const std::optional<orv::Date>& end = std::nullopt,
                                  CalendarRecurrencePtr rule = nullptr, const QString& id = {}) {
    return std::make_shared<CalendarEvent>(title, start, end, 0x4986E7, QString(), QString(), id, true, QVariant(),
                                           std::move(rule));
}

// The model with its repaint requests and range open to the tests.
class TestModel : public CalendarModel {
public:
    using CalendarModel::FullRefresh;
    using CalendarModel::mFirstDate;
    using CalendarModel::mLastDate;
    using CalendarModel::RedisplayRequests;
    using CalendarModel::Today;
    std::vector<CalendarEventPtr> focused;
    void FocusOn(const CalendarEventPtr& e) override {
        CalendarModel::FocusOn(e);
        focused.push_back(e);
    }
};

inline std::vector<std::string> SQLDays(const std::vector<CalendarEventPtr>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e->StartDate->SQLDate().toStdString());
    return out;
}
