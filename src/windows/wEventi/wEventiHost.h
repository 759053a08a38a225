#pragma once
// What the event editor needs of the main window: the window to centre over,
// the one database connection, the calendar of the shown user, the reload of
// that user's events, the customer or supplier lookup, and the date fields'
// clock.
#include "stores/LookupRecord.h"
#include "zarnfields/ZarnEditDateText.h"

#include <cstdint>
#include <optional>

class CalendarView;
class QWidget;
namespace orv {
class Database;
}

class wEventiHost {
public:
    virtual ~wEventiHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
    virtual CalendarView* CalView() = 0;
    // The side bar's click on its selected user again: reloads his events and activities.
    virtual void ReClickOnUser() = 0;
    // Shows the lookup over the editor for customers (0) or suppliers (1);
    // the picked row, or none when the lookup was closed without a choice.
    virtual std::optional<LookupRecord> LookupContact(int64_t tipoLookup, QWidget* editor) {
        (void)tipoLookup, (void)editor;
        return std::nullopt;
    }
    // The date fields' clock and the system's date order.
    virtual ZarnDateClock DateClock() { return ZarnDateClock::System(); }
};
