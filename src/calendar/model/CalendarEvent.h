#pragma once
// One event as the calendar knows it. Events are shared by reference
// (CalendarEventPtr): the list, the editor and the main window may hold the
// same object. Each event owns its dates; a date handed in is copied.
#include "platform/Date.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class CalendarRecurrence;
class CalendarEvent;
using CalendarEventPtr = std::shared_ptr<CalendarEvent>;
using CalendarRecurrencePtr = std::shared_ptr<CalendarRecurrence>;

class CalendarEvent : public std::enable_shared_from_this<CalendarEvent> {
public:
    // Empty event: no dates, Visible set; the imports fill it field by field.
    CalendarEvent() = default;
    // Without an end, the event lasts one hour, or nothing when it starts at
    // 00:00:00.
    CalendarEvent(const QString& title, const orv::Date& start, const std::optional<orv::Date>& end, uint32_t color,
                  const QString& location, const QString& description, const QString& id, bool editable,
                  const QVariant& tag = {}, CalendarRecurrencePtr recurrence = nullptr);

    // -1, 0 or 1: by start, longer first; events without a start first; a
    // FrontMost event after the others of its day.
    int Operator_Compare(const CalendarEvent* other) const;
    int Operator_Compare(const CalendarEventPtr& other) const { return Operator_Compare(other.get()); }
    // End = start + seconds.
    void SetLength(double seconds);
    // A copy sharing tag and rule; a copy of a recurring event points back to it.
    CalendarEventPtr Clone() const;
    // Moves the calendar day of the start (or the end), keeping its time of day.
    void setDate(const orv::Date& date, bool toEnd);

    // End minus start in seconds; -1 without a start. Gives a missing end the start.
    double Length();
    double Length() const;
    // Begins at midnight and lasts whole days (none included): what the views
    // show as a day event, whether or not one has painted it yet.
    bool SpansWholeDays() const;
    int64_t Day() const;
    double StartSeconds() const;
    double EndSeconds() const;
    int64_t StartTime() const;

    std::optional<orv::Date> StartDate;
    std::optional<orv::Date> EndDate;
    QString Title;
    QString Location;
    QString Description;
    uint32_t EventColor = 0;
    QString ID;
    std::weak_ptr<CalendarEvent> RecurrenceParent;
    float DrawX = 0;
    bool FrontMost = false;
    int64_t DrawY = 0;
    int64_t DrawW = 0;
    int64_t DrawH = 0;
    bool MouseOver = false;
    bool Visible = true;
    bool DayEvent = false;
    bool Editable = false;
    QImage Buffer;
    QVariant Tag;
    CalendarRecurrencePtr Recurrence;

protected:
    QString StartSQLDate() const { return StartDate ? StartDate->SQLDateTime() : QString(); }
    QString EndSQLDate() const { return EndDate ? EndDate->SQLDateTime() : QString(); }
};
