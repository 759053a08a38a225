#pragma once
// What the activity editor needs of the main window: the window to centre
// over, the one database connection, the activities panel, the reload of the
// shown user, the customer or supplier lookup, and the date fields' clock.
#include "stores/LookupRecord.h"
#include "stores/StoreValue.h"
#include "zarnfields/ZarnEditDateText.h"

#include <cstdint>
#include <optional>

class QWidget;
namespace orv {
class Database;
}

class wAttivitaHost {
public:
    virtual ~wAttivitaHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
    // The side bar's click on its selected user again: reloads his events and activities.
    virtual void ReClickOnUser() = 0;
    // The panel: a stored new activity appended; every row read again.
    virtual void AddTaskRow(const ActivityValues& values) = 0;
    virtual void ReloadTasks() = 0;
    // Shows the lookup over the editor for customers (0) or suppliers (1);
    // the picked row, or none when the lookup was closed without a choice.
    virtual std::optional<LookupRecord> LookupContact(int64_t tipoLookup, QWidget* editor) = 0;
    // The date fields' clock and the system's date order.
    virtual ZarnDateClock DateClock() { return ZarnDateClock::System(); }
};
