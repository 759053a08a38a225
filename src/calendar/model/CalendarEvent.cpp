/*
 * Builds, compares, copies and moves events whose start or end may be absent. Accessors that
 * cannot do without a date go through Need, which throws NilObjectException, while the comparison
 * and the length methods accept a missing one. An occurrence of a series is made by Clone, then
 * setDate on the start, then SetLength; the order matters because setDate leaves the other date
 * alone and SetLength counts from the start as it then stands.
 */
#include "calendar/model/CalendarEvent.h"

#include "calendar/model/CalendarError.h"

#include <cmath>

namespace {

// The reference points into the optional, so it holds only as long as that keeps its value.
const orv::Date& Need(const std::optional<orv::Date>& d, const char* what) {
    if (!d) throw NilObjectException(what);
    return *d;
}

}  // namespace

CalendarEvent::CalendarEvent(const QString& title, const orv::Date& start, const std::optional<orv::Date>& end,
                             uint32_t color, const QString& location, const QString& description, const QString& id,
                             bool editable, const QVariant& tag, CalendarRecurrencePtr recurrence)
    : StartDate(start),
      Title(title),
      Location(location),
      Description(description),
      EventColor(color),
      ID(id),
      Editable(editable),
      Tag(tag),
      Recurrence(std::move(recurrence)) {
    if (end) {
        EndDate = *end;
    } else {
        EndDate = start;
        // An event at 09:30 without an end runs to 10:30; one at midnight keeps length 0, which
        // SpansWholeDays accepts.
        if (start.SecondsOfDay() != 0) EndDate->SetHour(EndDate->Hour() + 1);
    }
}

int CalendarEvent::Operator_Compare(const CalendarEvent* other) const {
    if (!other) return 1;
    if (!StartDate && !other->StartDate) return 0;
    if (!other->StartDate) return 1;
    if (!StartDate) return -1;
    // FrontMost outranks the time of day, but only between events of the same day; across days the
    // start decides.
    if (FrontMost != other->FrontMost && StartDate->SameDay(*other->StartDate)) return FrontMost ? 1 : -1;
    const double a = StartDate->TotalSeconds(), b = other->StartDate->TotalSeconds();
    if (a < b) return -1;
    if (a > b) return 1;
    const double la = Length(), lb = other->Length();
    // At equal starts the longer event sorts first: 7200 seconds against 3600 gives -1.
    if (la > lb) return -1;
    return la == lb ? 0 : 1;
}

void CalendarEvent::SetLength(double seconds) {
    orv::Date end = Need(StartDate, "CalendarEvent.SetLength: no start");
    end.SetTotalSeconds(end.TotalSeconds() + seconds);
    EndDate = end;
}

CalendarEventPtr CalendarEvent::Clone() const {
    // Both dates must be present; calling the non-const Length() beforehand supplies a missing
    // end. FrontMost, Visible and the drawing fields are not passed on and start at their defaults
    // in the copy.
    auto c = std::make_shared<CalendarEvent>(Title, Need(StartDate, "CalendarEvent.Clone: no start"),
                                             Need(EndDate, "CalendarEvent.Clone: no end"), EventColor, Location,
                                             Description, ID, Editable, Tag, Recurrence);
    if (Recurrence && RecurrenceParent.expired()) {
        // Only an event held by a shared pointer can be pointed back to.
        try {
            c->RecurrenceParent = std::const_pointer_cast<CalendarEvent>(shared_from_this());
        } catch (const std::bad_weak_ptr&) {}
    }
    return c;
}

void CalendarEvent::setDate(const orv::Date& date, bool toEnd) {
    std::optional<orv::Date>& target = toEnd ? EndDate : StartDate;
    Need(target, "CalendarEvent.setDate: no date");
    target->AddDays(date.DayNumber() - target->DayNumber());
}

double CalendarEvent::Length() {
    if (!StartDate) return -1;
    // This writes to the event, so that a later Clone or EndSeconds finds an end; the const
    // overload changes nothing and returns 0 instead.
    if (!EndDate) EndDate = StartDate;
    return EndDate->TotalSeconds() - StartDate->TotalSeconds();
}

double CalendarEvent::Length() const {
    if (!StartDate) return -1;
    if (!EndDate) return 0;
    return EndDate->TotalSeconds() - StartDate->TotalSeconds();
}

bool CalendarEvent::SpansWholeDays() const {
    if (!StartDate || StartDate->Hour() != 0 || StartDate->Minute() != 0) return false;
    const double length = Length();
    // Lengths of 0 and 172800 pass, 90000 leaves 3600 and fails; the test before it rules out an
    // end ahead of the start.
    return length >= 0 && std::fmod(length, 86400.0) == 0;
}

int64_t CalendarEvent::Day() const { return Need(StartDate, "CalendarEvent.Day: no start").Day(); }

double CalendarEvent::StartSeconds() const {
    return Need(StartDate, "CalendarEvent.StartSeconds: no start").TotalSeconds();
}

double CalendarEvent::EndSeconds() const { return Need(EndDate, "CalendarEvent.EndSeconds: no end").TotalSeconds(); }

int64_t CalendarEvent::StartTime() const { return Need(StartDate, "CalendarEvent.StartTime: no start").SecondsOfDay(); }
