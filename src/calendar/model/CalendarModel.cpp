/*
 * Keeps the calendar's events and derives from them the list to display. Changes to Events empty
 * DisplayEvents and, except through GetEvents, ask for a redraw with Redisplay; SortEvents then
 * refills the list for a date range, expanding recurring events through CheckRecurringEvents and
 * ordering the result. Search works on Events directly and remembers its last hit, so that
 * repeated calls step through the matches.
 */
#include "calendar/model/CalendarModel.h"

#include "calendar/model/CalendarError.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <typeinfo>

using orv::Date;

namespace {

const Date& StartOf(const CalendarEventPtr& e) {
    if (!e || !e->StartDate) throw NilObjectException("CalendarModel: event without start");
    return *e->StartDate;
}

int64_t Microseconds() {
    using namespace std::chrono;
    // The steady clock never runs backwards, which suits both the elapsed time in RemoveEventByID
    // and the rising numbers of NextAutoID.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// True while the wall-clock walk date is before the end instant; days far
// before the end need no offset look-up.
bool WalkBefore(const Date& walk, const Date& end) {
    // Day 100 against an end on day 105 is settled here; from day 101 on the full comparison
    // decides.
    if (walk.DayNumber() + 4 < end.DayNumber()) return true;
    return walk < end;
}

bool Matches(const CalendarEvent& e, const QString& text) {
    return e.Title.contains(text, Qt::CaseInsensitive) || e.Description.contains(text, Qt::CaseInsensitive) ||
           e.Location.contains(text, Qt::CaseInsensitive);
}

}  // namespace

CalendarModel::CalendarModel() = default;

QString CalendarModel::NextAutoID() {
    // One counter for the whole program: two calendars never hand out the
    // same ID, even within one microsecond.
    static std::atomic<int64_t> last{0};
    int64_t prev = last.load(), next;
    // The number is the clock or one more than the last one given, whichever is larger: with 500
    // stored and the clock still at 500 it is 501. A failed exchange reloads prev, and the loop
    // tries again with a new number.
    do next = std::max(Microseconds(), prev + 1);
    while (!last.compare_exchange_weak(prev, next));
    // RemoveEvent recognises generated IDs by the "auto" prefix, so both places must change
    // together.
    return QStringLiteral("auto%1").arg(next, 10, 10, QLatin1Char('0'));
}

// Dropping the two cached dates makes the next FirstDate or LastDate compute the visible range
// afresh.
void CalendarModel::ResetDisplayState() {
    SelStart.reset();
    SelEnd.reset();
    mFirstDate.reset();
    mLastDate.reset();
    DisplayEvents.clear();
}

void CalendarModel::AddEvent(const CalendarEventPtr& event) {
    if (!event) throw NilObjectException("CalendarModel.AddEvent: no event");
    // The ID is given before the event enters the list, so an event added here has one from the
    // start.
    if (event->ID.isEmpty()) event->ID = NextAutoID();
    ResetDisplayState();
    Events.push_back(event);
    Redisplay(false);
}

void CalendarModel::DeleteAllEvents() {
    DisplayEvents.clear();
    Events.clear();
    Redisplay(false);
}

std::vector<CalendarEventPtr>& CalendarModel::GetEvents() {
    // The caller receives the list itself and may change it, so the entries derived from it are
    // dropped beforehand. No redraw is requested here.
    DisplayEvents.clear();
    return Events;
}

void CalendarModel::RemoveEvent(const CalendarEventPtr& event, bool recordDeletion) {
    if (recordDeletion) {
        if (!event) throw NilObjectException("CalendarModel.RemoveEvent: no event");
        // Blank and generated IDs are not recorded. The others are noted before the list is
        // searched, thus even for an event that is not in it.
        if (!event->ID.trimmed().isEmpty() && !event->ID.startsWith(QLatin1String("auto"), Qt::CaseInsensitive))
            DeletedIDs << event->ID;
    }
    if (!event) return;
    // The search compares pointers, not IDs: a copy with the same ID does not count as the event.
    const auto it = std::find(Events.begin(), Events.end(), event);
    if (it == Events.end()) return;
    Events.erase(it);
    DisplayEvents.clear();
    Redisplay(false);
}

void CalendarModel::RemoveEventByID(const QStringList& IDs) {
    const int64_t started = Microseconds();
    // While Freeze is set, the Redisplay call in each RemoveEvent requests nothing; the single
    // request follows at the end.
    Freeze = true;
    QSet<QString> pending;
    for (const QString& id : IDs) pending.insert(id.toCaseFolded());
    int removed = 0;
    // Going backwards, an erased entry shifts only those already visited. Each ID is struck off
    // once found, so of several events sharing one only the last in the list goes, and the loop
    // ends early when none is pending.
    for (size_t i = Events.size(); i-- > 0 && !pending.isEmpty();) {
        // A copy of the pointer keeps the event alive while RemoveEvent erases its slot.
        const CalendarEventPtr e = Events[i];
        const QString key = e ? e->ID.toCaseFolded() : QString();
        if (!e || !pending.contains(key)) continue;
        RemoveEvent(e, true);
        pending.remove(key);
        ++removed;
    }
    qDebug().noquote()
        << QStringLiteral("%1ms\nRemoved: %2 events").arg((Microseconds() - started) / 1000.0).arg(removed);
    Freeze = false;
    Redisplay(false);
}

void CalendarModel::Redisplay(bool Full) {
    // Set even while frozen, so the need for a full refresh is not lost.
    FullRefresh = true;
    if (Freeze) return;
    if (Full) DisplayEvents.clear();
    ++RedisplayRequests;
}

void CalendarModel::FocusOn(const CalendarEventPtr& e) {
    if (!e) throw NilObjectException("CalendarModel.FocusOn: no event");
}

void CalendarModel::ComputeVisibleRange(Date& first, Date& last) {
    first = Date(Today.Year(), Today.Month(), Today.Day());
    last = Date(Today.Year(), Today.Month(), Today.Day(), 23, 59, 59);
}

Date CalendarModel::FirstDate() {
    // Both dates are computed together and kept until ResetDisplayState clears them.
    if (!mFirstDate || !mLastDate) {
        Date f, l;
        ComputeVisibleRange(f, l);
        mFirstDate = f;
        mLastDate = l;
    }
    return *mFirstDate;
}

Date CalendarModel::LastDate() {
    // Called for its side effect of filling mLastDate.
    FirstDate();
    return *mLastDate;
}

// Walks the days of the range and makes a copy of the event for each day the rule accepts. The
// walk begins after the event's own day, since SortEvents adds the event itself. No value means
// that the rule ended before the range; an empty list means that no day matched.
std::optional<std::vector<CalendarEventPtr>> CalendarModel::CheckRecurringEvents(const CalendarEventPtr& event,
                                                                                 const Date& RangeStart,
                                                                                 const Date& RangeEnd) {
    const Date& start = StartOf(event);
    const CalendarRecurrencePtr rule = event->Recurrence;
    if (!rule) throw NilObjectException("CalendarModel.CheckRecurringEvents: event without rule");
    if (rule->EndDate && RangeStart > *rule->EndDate) return std::nullopt;
    std::vector<CalendarEventPtr> out;
    bool pastEnd = false;
    Date walk = start;
    if (RangeStart.DayNumber() > start.DayNumber())
        walk = RangeStart;
    else
        walk.AddDays(1);
    // Besides measuring, this gives a missing end the start, without which Clone would throw.
    const double length = event->Length();
    // The limit of 62 bounds only the memory reserved up front, not the number of occurrences.
    out.reserve(size_t(std::clamp<int64_t>(RangeEnd.DayNumber() - walk.DayNumber() + 1, 0, 62)));
    // A rule of a derived class may test days its own way: no skipping then.
    const CalendarRecurrence& kind = *rule;
    const bool plain = typeid(kind) == typeid(CalendarRecurrence);
    while (WalkBefore(walk, RangeEnd)) {
        if (const int64_t skip = plain ? rule->SkippableDays(walk, start) : 0) {
            const int64_t before = walk.DayNumber();
            walk.AddDays(skip);
            if (walk.DayNumber() == before)  // held at the last day there is
                break;
            continue;
        }
        if (rule->CreateRecurrence(walk, *event, pastEnd)) {
            CalendarEventPtr c = event->Clone();
            // Only the day of the start moves, so the copy keeps the event's time of day;
            // SetLength then rebuilds the end from the moved start.
            c->setDate(walk, false);
            c->SetLength(length);
            out.push_back(std::move(c));
        }
        // Tested after the copy is stored, so an occurrence accepted by the same call is kept.
        if (pastEnd) break;
        walk.AddDays(1);
    }
    return out;
}

// Fills DisplayEvents with the events touching the range and the occurrences of recurring ones,
// then sorts them. With KeepDisplayed the new entries join those already there, and all are sorted
// together.
void CalendarModel::SortEvents(const Date& RangeStart, const Date& RangeEnd, bool KeepDisplayed, bool DropCovered) {
    const size_t count = Events.size();
    if (!KeepDisplayed) DisplayEvents.clear();
    const double rs = RangeStart.TotalSeconds(), re = RangeEnd.TotalSeconds();
    auto addOccurrences = [&](const CalendarEventPtr& e) {
        if (auto occ = CheckRecurringEvents(e, RangeStart, RangeEnd))
            DisplayEvents.insert(DisplayEvents.end(), occ->begin(), occ->end());
    };
    // The count is taken once and the size checked on each round, so the loop stays within bounds
    // if the list changes under it, and entries appended meanwhile are not visited.
    for (size_t i = 0; i < count && i < Events.size(); ++i) {
        const CalendarEventPtr e = Events[i];
        // An event without a start belongs to no range.
        if (!e || !e->StartDate) continue;
        const double s = e->StartSeconds();
        const double length = e->Length();  // also gives a missing end the start
        // The range includes its start but not its end. An event from 23:00 to 01:00 belongs to a
        // range starting at midnight, as does one ending exactly then.
        const bool inRange = (s >= rs && s < re) || (s < rs && s + length >= rs);
        if (inRange) {
            if (FilterEvents && !CalendarEventFilter(e)) continue;
            DisplayEvents.push_back(e);
            if (e->Recurrence) addOccurrences(e);
        } else if (e->Recurrence && s <= re) {
            // The event itself lies outside the range, but a series begun earlier may still have
            // occurrences within it.
            addOccurrences(e);
        }
    }
    const size_t n = DisplayEvents.size();
    // CombSort starts from a gap of size - 1, which for two entries is 1 and ends its loop at
    // once, so a pair has to be ordered here.
    if (n >= 3)
        CombSort(DisplayEvents);
    else if (n == 2 && DisplayEvents[0]->Operator_Compare(DisplayEvents[1]) > 0)
        std::swap(DisplayEvents[0], DisplayEvents[1]);

    if (DropCovered && n > 1) {
        // Each entry is judged against its direct predecessor only, which a
        // removal never changes: one pass keeps the survivors in order.
        std::vector<CalendarEventPtr> kept;
        kept.reserve(n);
        kept.push_back(DisplayEvents[0]);
        for (size_t i = 1; i < n; ++i) {
            const CalendarEvent& cur = *DisplayEvents[i];
            const CalendarEvent& prev = *DisplayEvents[i - 1];
            // After an event from 9 to 12, one from 10 to 11 is dropped for ending sooner. At
            // equal starts and equal FrontMost the sort puts the longer one first, so that one
            // stays.
            const bool covered = cur.EndSeconds() < prev.EndSeconds() || cur.StartSeconds() == prev.StartSeconds();
            if (!covered) kept.push_back(DisplayEvents[i]);
        }
        DisplayEvents.swap(kept);
    }
}

namespace {

// What Operator_Compare reads of an event, read once per sort; the event
// itself stays put, so that the items swapped are small.
struct SortItem {
    double start = 0, length = 0;
    int64_t day = 0;
    bool front = false, hasStart = false;
    // Position in the unsorted list, by which CombSort fetches the pointer once the items are in
    // order.
    uint32_t index = 0;
};

// Operator_Compare on the items.
int Compare(const SortItem& a, const SortItem& b) {
    // Must stay in step with CalendarEvent::Operator_Compare, which SortEvents uses for a pair;
    // otherwise two entries would follow another order than three.
    if (!a.hasStart && !b.hasStart) return 0;
    if (!b.hasStart) return 1;
    if (!a.hasStart) return -1;
    if (a.front != b.front && a.day == b.day) return a.front ? 1 : -1;
    if (a.start != b.start) return a.start < b.start ? -1 : 1;
    if (a.length > b.length) return -1;
    return a.length == b.length ? 0 : 1;
}

}  // namespace

// Null entries and events without a start are allowed and end up first. Entries that compare equal
// may change places, as the sort is not stable.
void CalendarModel::CombSort(std::vector<CalendarEventPtr>& a) {
    if (a.empty()) return;
    std::vector<SortItem> items(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SortItem& it = items[i];
        if (a[i] && a[i]->StartDate) {
            const CalendarEvent& e = *a[i];
            it.start = e.StartDate->TotalSeconds();
            it.length = static_cast<const CalendarEvent&>(e).Length();
            it.day = e.StartDate->DayNumber();
            it.front = e.FrontMost;
            it.hasStart = true;
        }
        it.index = uint32_t(i);
    }
    size_t gap = items.size() - 1;
    bool swapped = false;
    while (gap > 1 || swapped) {
        // Ten entries give the gaps 6, 4, 3, 2 and 1. Passes at gap 1 repeat until one swaps
        // nothing, which is what proves the order.
        if (gap > 1) gap = size_t(double(gap) / 1.3);
        swapped = false;
        for (size_t i = 0; i + gap < items.size(); ++i) {
            if (Compare(items[i], items[i + gap]) > 0) {
                std::swap(items[i], items[i + gap]);
                swapped = true;
            }
        }
    }
    std::vector<CalendarEventPtr> source;
    source.swap(a);
    a.reserve(source.size());
    // Each index occurs exactly once, so the pointers can be moved out of the old list.
    for (const SortItem& it : items) a.push_back(std::move(source[it.index]));
}

CalendarEventPtr CalendarModel::Search(const QString& SearchText, bool FocusFound, bool Restart) {
    // Works per matching event instead of expanding twenty years of every
    // series: the first entry in event order after the previous result wins.
    const Date rangeEnd(Today.Year() + 20, 1, 1);
    if (Restart) {
        LastSearchResult.reset();
        lastSearchKey_.reset();
    }
    std::optional<Date> from;
    // Continues from the last result, or from the first visible day if there is none; with
    // Restart, from stays empty and no lower bound applies.
    if (!Restart) from = LastSearchResult && LastSearchResult->StartDate ? *LastSearchResult->StartDate : FirstDate();
    const double re = rangeEnd.TotalSeconds();
    const double rs = from ? from->TotalSeconds() : 0;

    std::optional<SearchKey> best;
    CalendarEventPtr bestEvent;
    int64_t bestDay = 0;
    // A candidate must lie after the previous result and before the best one so far, which also
    // keeps that result from being returned twice.
    auto better = [&](const SearchKey& k) { return (!lastSearchKey_ || k > *lastSearchKey_) && (!best || k < *best); };

    for (size_t i = 0; i < Events.size(); ++i) {
        const CalendarEventPtr e = Events[i];
        if (!e || !e->StartDate || !Matches(*e, SearchText)) continue;
        const double s = e->StartSeconds();
        const double length = e->Length();
        const bool inRange = s < re && (!from || s >= rs || s + length >= rs);
        if (inRange) {
            // The length is negated so that the smaller key belongs to the longer event, matching
            // the sort order of the display.
            const SearchKey k{s, -length, i, e->StartDate->DayNumber()};
            if (better(k)) {
                best = k;
                bestEvent = e;
                // -1 marks the event itself as the hit; a day number from 0 up tells the end of
                // the method to build the occurrence of that day.
                bestDay = -1;
            }
        }
        const CalendarRecurrencePtr rule = e->Recurrence;
        if (!rule || s > re || (from && rule->EndDate && *from > *rule->EndDate)) continue;
        // Starting from the event's own date keeps its time of day in walk, whose seconds then
        // serve as the occurrence's start in the key.
        Date walk = *e->StartDate;
        if (from && from->DayNumber() > walk.DayNumber())
            walk.SetDate(from->Year(), from->Month(), from->Day());
        else
            walk.AddDays(1);
        bool pastEnd = false;
        for (; WalkBefore(walk, rangeEnd); walk.AddDays(1)) {
            const double at = walk.TotalSeconds();
            // Later days of this series can only start later still. An equal start goes on,
            // because the rest of the key may decide.
            if (best && at > best->start) break;
            if (rule->CreateRecurrence(walk, *e, pastEnd)) {
                const SearchKey k{at, -length, i, walk.DayNumber()};
                if (better(k)) {
                    best = k;
                    bestEvent = e;
                    bestDay = walk.DayNumber();
                    // Days rise along the walk, so the first acceptable occurrence is the earliest
                    // this series can offer.
                    break;
                }
            }
            if (pastEnd) break;
        }
    }
    DisplayEvents.clear();
    // Without a hit the remembered position stays as it is, so a further call without Restart
    // searches from the same place.
    if (!best) return nullptr;
    CalendarEventPtr found = bestEvent;
    if (bestDay >= 0) {
        // Only the winning occurrence is built, whereas SortEvents gets copies for every one in
        // its range.
        found = bestEvent->Clone();
        int64_t y, m, d;
        Date::CivilFromDays(bestDay, y, m, d);
        found->setDate(Date(y, m, d), false);
        found->SetLength(-best->negLength);
    }
    LastSearchResult = found;
    // The key is kept beside the event because it also tells apart matches with the same start.
    lastSearchKey_ = best;
    if (FocusFound) FocusOn(found);
    return found;
}
