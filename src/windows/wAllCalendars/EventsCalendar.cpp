#include "windows/wAllCalendars/EventsCalendar.h"

#include "calendar/control/CalendarView.h"
#include "platform/BackgroundWork.h"
#include "stores/EVENTI.h"
#include "stores/Session.h"
#include "windows/CalendarLook.h"

#include <utility>

namespace EventsCalendar {

void Layout(CalendarView& c) {
    c.setEnabled(true);
    // A stop of its window's Tab order; out of sight, Tab passes over it.
    c.setFocusPolicy(Qt::StrongFocus);
    c.SetAdaptWeeksPerMonth(true);
    c.Animate = true;
    c.Border = true;
    c.ColorWeekend = false;
    c.CreateWithDrag = false;
    c.DayStartHour = 8.0f;
    c.DayEndHour = 18.0f;
    c.DisplayWeeknumber = false;
    c.DragEvents = false;
    c.ForceAM_PM = false;
    c.HelpTagFormat.clear();
    c.LockDayEventsHeight = false;
    c.minHGap = c.minVGap = 0;
    c.SetminHourHeight(0);
    c.SetScrollPosition(0.0);
    c.SetViewType(CalendarView::ViewTypeMonth);
    c.ViewDays = 5;
    c.WeekHeaderTextFormat.clear();
    c.SetYearHeatMap(false);
    c.DisableScroll = false;
    c.TextFont.clear();
    c.Freeze = false;
    c.SetYearMultipleEvents(false);
    c.FilterEvents = false;
    c.TransparentBackground = false;
    c.SetYearMonthsAmount(0);
    c.HighlightLockedEvents = false;
}

void SetUp(CalendarView& c, CalendarView* main, bool dark) {
    // The style first: the light one colours weekends, which these calendars do not.
    ApplyCalendarLook(c, dark);
    c.setEnabled(true);
    c.DragEvents = c.CreateWithDrag = c.ColorWeekend = c.ForceAM_PM = c.DisplayWeeknumber = false;
    c.SetFirstDayOfWeek(2);
    c.DayStartHour = 8.0f;
    c.DayEndHour = 19.0f;
    c.HighlightLockedEvents = true;
    c.Border = true;
    if (main) {
        c.SetViewType(main->ViewType());
        c.SetDisplayDate(main->DisplayDate());
    }
}

namespace {

// Appends the rows' events, each editable, with its times.
void Import(CalendarView& c, orv::RecordSet* rs) {
    const QStringList& col = EVENTI::CalendarColumns();
    // A record set with rows always imports: the import fails only without one.
    if (rs && rs->RowCount() > 0)
        (void)c.ImportFromDB(rs, col[0], col[1], col[2], col[3], col[4], col[5], col[6], col[7], true, false);
}

// Empties the calendar; its events, as many as the table holds, are let go
// a slice per turn of the event loop. The next fill brings as many again:
// room for them spares the copies of its growth.
void Empty(CalendarView& c) {
    std::vector<CalendarEventPtr> held = std::exchange(c.GetEvents(), {});
    c.GetEvents().reserve(held.size());
    orv::ReleaseInSlices(std::move(held));
    c.DeleteAllEvents();
}

}  // namespace

void Fill(CalendarView& c, EVENTI& store, std::optional<int64_t> owner) {
    c.DeleteAllEvents();
    Import(c, store.LeggiEventiCalendario(owner).value_or(nullptr).get());
    c.Refresh(false);
}

BackgroundFill::BackgroundFill() {
    QObject::connect(&query_, &orv::BackgroundQuery::Batch, &query_, [this](const orv::RecordSetPtr& rows) {
        // The import asks for a repaint; it does not paint.
        if (calendar_) Import(*calendar_, rows.get());
    });
    QObject::connect(&query_, &orv::BackgroundQuery::Finished, &query_, [this](const orv::Status& outcome) {
        if (!outcome) EVENTI::CalendarReadFailed(outcome.Why());
        if (calendar_) calendar_->Refresh(false);
    });
}

void BackgroundFill::Start(CalendarView& c, EVENTI& store, std::optional<int64_t> owner) {
    query_.Stop();
    calendar_ = &c;
    Empty(c);
    if (const Status started = store.LeggiEventiCalendario(query_, owner); !started) {
        EVENTI::CalendarReadFailed(started.Why());
        c.Refresh(false);
    }
}

void BackgroundFill::Stop() {
    query_.Stop();
    if (calendar_) Empty(*calendar_);
}

std::optional<int64_t> VisibleOwner() {
    if (session::LoggedInIsSuperUser()) return std::nullopt;
    return session::LoggedInUserId();
}

QSize WindowSize(QSize main) {
    return {static_cast<int>(main.width() / 100.0 * 80), static_cast<int>(main.height() / 100.0 * 90)};
}

}  // namespace EventsCalendar
