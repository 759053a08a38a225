#pragma once
// The calendar's event list and what works on it, without any widget: the
// list itself (Events), the display list of the visible range
// (DisplayEvents), the IDs removed so far (DeletedIDs), range selection,
// sorting and search, recurrence expansion, and the exchange with database
// record sets, iCalendar text and JSON objects.
//
// The calendar control derives from this class. It overrides
// ComputeVisibleRange (the first and last instants its view shows),
// Redisplay (to repaint, see there) and FocusOn (to show an event), and sets
// Today as its clock moves.
#include "calendar/model/CalendarError.h"
#include "calendar/model/CalendarEvent.h"
#include "calendar/model/CalendarRecurrence.h"
#include "platform/Date.h"
#include "platform/Events.h"
#include "platform/Result.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orv {
class Database;
class RecordSet;
}  // namespace orv

class CalendarModel {
public:
    CalendarModel();
    virtual ~CalendarModel() = default;
    CalendarModel(const CalendarModel&) = delete;
    CalendarModel& operator=(const CalendarModel&) = delete;

    // --- Event list ---------------------------------------------------------
    // Appends the event; an event without an ID gets "auto" and digits (never
    // the same twice in a run). Drops the selection and the cached range.
    void AddEvent(const CalendarEventPtr& event);
    // Empties the list (DeletedIDs stays).
    void DeleteAllEvents();
    // The list itself; empties the display list so the next paint rebuilds it.
    std::vector<CalendarEventPtr>& GetEvents();
    // Removes this very object; with recordDeletion its stored ID (not an
    // "auto" one) goes to DeletedIDs, whether or not it was in the list.
    void RemoveEvent(const CalendarEventPtr& event, bool recordDeletion);
    // Removes, per ID (letter case ignored), the last event carrying it; one
    // repaint at the end.
    void RemoveEventByID(const QStringList& IDs);
    template <typename... More>
    void RemoveEventByID(const QString& id, const More&... more) {
        RemoveEventByID(QStringList{id, QString(more)...});
    }

    // --- Range, sorting and search ------------------------------------------
    // Fills DisplayEvents with the events touching [RangeStart, RangeEnd] and
    // the occurrences of recurring events in it, in event order. Events
    // without a start never enter it.
    virtual void SortEvents(const orv::Date& RangeStart, const orv::Date& RangeEnd, bool KeepDisplayed,
                            bool DropCovered);
    // In-place comb sort in event order (Operator_Compare).
    static void CombSort(std::vector<CalendarEventPtr>& events);
    // The next event (or occurrence) whose title, description or location
    // contains the text, letter case ignored, up to 1 January twenty years
    // after Today; nullptr when none. Restart searches from the beginning.
    virtual CalendarEventPtr Search(const QString& SearchText, bool FocusFound, bool Restart);
    // Occurrences of a recurring event from RangeStart to before RangeEnd, in
    // day order; nullopt when RangeStart lies after the rule's end date.
    virtual std::optional<std::vector<CalendarEventPtr>> CheckRecurringEvents(const CalendarEventPtr& event,
                                                                              const orv::Date& RangeStart,
                                                                              const orv::Date& RangeEnd);

    // --- Exchange -----------------------------------------------------------
    // Appends one event per row from the current row on. False for a missing
    // or empty record set. Throws NilObjectException, keeping what came
    // before, when a named column is missing.
    bool ImportFromDB(orv::RecordSet* rs, const QString& IDField, const QString& StartField, const QString& EndField,
                      const QString& TitleField, const QString& ColorField, const QString& LocationField,
                      const QString& DescriptionField, const QString& RecurrenceField, bool Editable, bool DatesOnly);
    // Deletes the rows of DeletedIDs, updates stored events and inserts the
    // others under new IDs (the highest plus one, read inside the insert's
    // own transaction), one short transaction per event. On a failure that
    // event's work is rolled back, the connection is left as it was found
    // and no transaction stays open; the events written before it stay. An
    // event gets its new ID only once its row is committed.
    orv::Status ExportToDB(orv::Database* db, const QString& Table, const QString& IDField, const QString& StartField,
                           const QString& EndField, const QString& TitleField, const QString& ColorField,
                           const QString& LocationField, const QString& DescriptionField,
                           const QString& RecurrenceField);
    // "#RRGGBB", upper case.
    static QString FormatColor(uint32_t color);
    // Reads "&cRRGGBB", "#RRGGBB" or "RRGGBB" as an opaque colour.
    static uint32_t String2Color(QStringView text);
    static uint32_t String2Color(const QString& text) { return String2Color(QStringView(text)); }

    // The events as iCalendar text; empty without events.
    QString ExportICS();
    // Adds the VEVENTs of an iCalendar text (or of a file, UTF-8).
    void ImportICS(const QString& text, uint32_t defaultColor, bool editable);
    void ImportICSFile(const QString& path, uint32_t defaultColor, bool editable);

    // Adds the event described by a JSON object. False, with the list
    // unchanged and a message in *error, when a value does not convert.
    bool ImportFromJSON(const QJsonValue& j, QString* error = nullptr);

    // --- What the control provides --------------------------------------------
    // Asks for a repaint. The base marks the next paint as full and, unless
    // Freeze, empties DisplayEvents when Full and counts the request; the
    // control adds its timer and the year view's rule.
    virtual void Redisplay(bool Full);
    // Brings an event into view; the base only checks it is given.
    virtual void FocusOn(const CalendarEventPtr& e);
    // 00:00:00 of the first day shown and 23:59:59 of the last; kept until
    // the list or the view changes.
    orv::Date FirstDate();
    orv::Date LastDate();

    std::vector<CalendarEventPtr> Events;
    std::vector<CalendarEventPtr> DisplayEvents;
    QStringList DeletedIDs;
    bool Freeze = false;
    bool FilterEvents = false;
    std::optional<orv::Date> SelStart;
    std::optional<orv::Date> SelEnd;
    orv::Event<bool(const CalendarEventPtr&)> CalendarEventFilter;

protected:
    // The view's range; the base shows the day of Today.
    virtual void ComputeVisibleRange(orv::Date& first, orv::Date& last);
    // Drops the selection and the cached range and empties the display list.
    void ResetDisplayState();

    std::optional<orv::Date> mFirstDate;
    std::optional<orv::Date> mLastDate;
    orv::Date Today;
    bool FullRefresh = false;
    // Repaints asked for while not frozen (for the control and for tests).
    int64_t RedisplayRequests = 0;

private:
    // Place of a search result in event order: start, longer first, then the
    // list position and the day of the occurrence, so that a continued search
    // resumes right after it.
    struct SearchKey {
        double start = 0;
        double negLength = 0;
        size_t index = 0;
        int64_t day = 0;
        auto operator<=>(const SearchKey&) const = default;
    };
    QString NextAutoID();
    CalendarEventPtr LastSearchResult;
    std::optional<SearchKey> lastSearchKey_;
};
