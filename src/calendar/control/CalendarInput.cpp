// Pointer, keyboard, wheel, drop and contextual-menu input, and the lookup
// of the date and the event under a point.
#include "calendar/control/CalendarView.h"

#include "calendar/control/CalendarPatterns.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>

using orv::Date;

namespace {

int64_t sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The day of d set to the day of from, keeping d's time of day.
void setDay(Date& d, const Date& from) { d.SetDate(from.Year(), from.Month(), from.Day()); }

const QString kEscape = QString(QChar(orv::Keys::Escape));
constexpr double kSecondsPerDay = 86400.0;

// Whether the reference was ever set (it may have expired since).
bool hadParent(const std::weak_ptr<CalendarEvent>& w) {
    // An expired weak_ptr still owns its control block, so it orders differently from an empty
    // one, while expired() would answer true for both. Event_DoubleClick needs the difference: an
    // occurrence whose series is gone must not be handled as a plain event.
    const std::weak_ptr<CalendarEvent> none;
    return w.owner_before(none) || none.owner_before(w);
}

}  // namespace

// ---------------------------------------------------------------- point lookups

namespace {

// A grid of equal cells walked in reading order; cells accumulate in single
// precision, left and top edges inclusive.
struct CellGrid {
    int64_t cells, perRow;
    float cw, ch, top;
    // Chooses what the cell index is added to: the month number when true, the day number when
    // false.
    bool months;  // cells are months, not days
};

// `day` is the date of the first cell, and the index of the cell that is hit is added to it, so
// Date has to roll a day past the month's end into the next month. `hit` may be null and otherwise
// gets the index plus one. With cells of 30 by 30 and top 39, the point (65, 75) lies in column 2
// of row 1: i is 9, `hit` gets 10 and the result is nine days after the first.
std::optional<Date> cellDateAt(const CellGrid& g, Date day, int64_t X, int64_t Y, int64_t* hit) {
    float y = g.top;
    // The inner loop advances i, so a last row shorter than perRow ends the walk as well.
    for (int64_t i = 0; i < g.cells;) {
        float x = 0;
        for (int64_t c = 0; c < g.perRow && i < g.cells; ++c, ++i) {
            if (x <= X && X < x + g.cw && y <= Y && Y < y + g.ch) {
                if (hit) *hit = i + 1;
                if (g.months)
                    day.SetMonth(day.Month() + i);
                else
                    day.SetDay(day.Day() + i);
                return day;
            }
            x += g.cw;
        }
        y += g.ch;
    }
    return std::nullopt;
}

}  // namespace

// Every view shares this entry, but the answers differ: picker, month and year give a plain day or
// month, while the week-like views may add a time of day. The picker lookup also changes
// LastDayOver, so even a call whose result is dropped has an effect.
std::optional<Date> CalendarView::DateForXY(int64_t X, int64_t Y) {
    if (X >= width()) return std::nullopt;
    const int64_t type = ViewType();
    if (type == ViewTypePicker) return pickerDateForXY(X, Y);
    if (type == ViewTypeYear) return yearDateForXY(X, Y);
    if (type == ViewTypeMonth) return monthDateForXY(X, Y);
    if (type < 0) return std::nullopt;
    return weekDateForXY(X, Y);
}

// LastDayOver is cleared first and set again only on a hit, so after the call it tells which cell,
// counted from 1, is under the point, or -1 for none. Event_MouseMove compares it before and after
// to decide on a repaint. The top 39 pixels belong to no cell.
std::optional<Date> CalendarView::pickerDateForXY(int64_t X, int64_t Y) {
    const int64_t W = width(), H = height();
    LastDayOver = -1;
    const Date first = startOfDayOf(FirstDate());
    if (PickerView == 0) {
        if (WeeksPerMonth < 1) return std::nullopt;
        const CellGrid days{WeeksPerMonth * 7, 7, float(W / 7.0), float((H - 39) / double(WeeksPerMonth)), 39, false};
        return cellDateAt(days, first, X, Y, &LastDayOver);
    }
    if (PickerView == 1) {
        const CellGrid months{12, 4, float(W / 4.0), float((H - 39) / 3.0), 39, true};
        return cellDateAt(months, Date(first.Year(), 1, 1), X, Y, &LastDayOver);
    }
    return std::nullopt;
}

// Passes no hit counter, so unlike the picker lookup this one leaves LastDayOver alone.
std::optional<Date> CalendarView::monthDateForXY(int64_t X, int64_t Y) {
    if (WeeksPerMonth < 1) return std::nullopt;
    const CellGrid days{WeeksPerMonth * 7,    7,
                        float(width() / 7.0), float((height() - HeaderHeight) / double(WeeksPerMonth)),
                        float(HeaderHeight),  false};
    return cellDateAt(days, startOfDayOf(FirstDate()), X, Y, nullptr);
}

// The header answers nothing unless a selection has started; then a drag that strays up into it
// still finds its day. While DayEventClicked is set the day comes back at 0:00, so callers must
// set that flag before they ask for a date.
std::optional<Date> CalendarView::weekDateForXY(int64_t X, int64_t Y) {
    if (Y <= HeaderHeight && !SelStart) return std::nullopt;
    std::optional<Date> day = weekColumnDay(X);
    if (!day || DayEventClicked) return day;
    weekTimeAt(*day, Y);
    return day;
}

// Both column edges are inclusive and the walk goes from left to right, so a point on a shared
// edge belongs to the left column. With TimeWidth 60, width 760 and seven days a column is 100
// wide, and X = 160 is still day 0. The time strip itself, X up to TimeWidth, has no day.
std::optional<Date> CalendarView::weekColumnDay(int64_t X) {
    if (X <= TimeWidth || ViewDays < 1) return std::nullopt;
    const double c = double(width() - TimeWidth) / double(ViewDays);
    for (int64_t j = 0; j < ViewDays; ++j) {
        const double x = TimeWidth + j * c;
        if (x <= X && X <= x + c) {
            Date d = FirstDate();
            d.SetDay(d.Day() + j);
            d.SetTime(0, 0, 0);
            return d;
        }
    }
    return std::nullopt;
}

// Snaps the point's height to the nearest whole or half hour of the day.
void CalendarView::weekTimeAt(Date& day, int64_t Y) {
    const int64_t H = height();
    const int64_t hours = VisibleHours();
    // Leaves the day at 0:00, as the caller set it, and keeps the divisions below from meeting a
    // zero.
    if (HourHeight < 1 || hours < 1) return;
    // y0 is where hour 0 would be drawn: the grid's top less the scrolled part of the hidden
    // height. With ViewHeight 100, height 580, HourHeight 40 and 24 hours, 480 pixels are hidden;
    // at scroll position 12 half of them lie above, so y0 is -140. Then Y = 300 meets hour 11
    // exactly, and Y = 315 is 5 pixels from its half hour and gives 11:30.
    const float y0 = float(ViewHeight - (hours - double(H - ViewHeight) / double(HourHeight)) * double(HourHeight) *
                                            ScrollPosition() / double(hours));
    for (int64_t k = 0; k <= hours; ++k) {
        const double yk = double(y0) + double(k * HourHeight);
        // Hours that have scrolled completely above the grid are passed over, so a point near the
        // top cannot snap to a row that is not visible.
        if (yk <= double(ViewHeight - HourHeight)) continue;
        if (std::abs(yk - double(Y)) <= HourHeight / 4.0 + 1) {
            day.SetHour(k);
            return;
        }
        if (std::abs(yk + double(HourHeight / 2) - double(Y)) <= double(HourHeight / 4)) {
            day.SetTime(k, 30, 0);
            return;
        }
        // The lowest strip of the control counts as the end of the day. Hour 24 is set on the same
        // day, which lets a selection or a drag reach midnight; HandleDragEvent limits the result
        // to 23:59:59.
        if (k == 23 && std::abs(H - Y) < HourHeight / 2) {
            day.SetHour(24);
            return;
        }
    }
}

Date CalendarView::startOfDayOf(const Date& d) { return Date(d.Year(), d.Month(), d.Day()); }

// Writes the shared HeaderHeight as well as reading it: every vertical measure below assumes the
// 22 pixels set here.
std::optional<Date> CalendarView::yearDateForXY(int64_t X, int64_t Y) {
    HeaderHeight = 22;
    const double W = width(), H = height();
    // M months across and N down, always twelve together, chosen by the shape of the control. At
    // 1000 by 400 the ratio is 2.5 and gives 6 by 2; at 800 by 600 it is 1.33 and gives 4 by 3. M
    // and N are at least 2, so the gap divisions by M - 1 and N - 1 hold.
    int64_t M = 3, N = 4;
    if (H < W) {
        if (W / H > 2.45)
            M = 6, N = 2;
        else
            M = 4, N = 3;
    } else if (W / H < 0.6) {
        M = 2, N = 6;
    }
    // Cells are rounded down to whole pixels using the smallest gaps, and the pixels left over
    // then widen the gaps. With W = 800, M = 4 and minHGap 10, a cell is 770 / 28 = 27.5, cut to
    // 27, and each gap becomes (799 - 756) / 3, about 14.3.
    const double cw = std::floor((W - double((M - 1) * minHGap)) / double(M * 7));
    const double ch = std::floor((H - double(N * HeaderHeight) - double((N - 1) * minVGap)) / double(N * 6));
    const double hg = (W - 1 - double(M * 7) * cw) / double(M - 1);
    const double vg = (H - 1 - double(N * HeaderHeight) - double(N * 6) * ch) / double(N - 1);
    const int64_t year = mDisplayDate ? mDisplayDate->Year() : Today.Year();
    float bx = 0, by = float(HeaderHeight);
    for (int64_t j = 1; j <= 12; ++j) {
        if (bx < X && X < bx + 7 * cw && by < Y && Y < by + HeaderHeight + 6 * ch) {
            Date day(year, j, 1);
            // Moves back from the 1st to the grid's top left cell. With d = 4 and f = 2 the day
            // becomes -1, two days before the 1st, which then stands in the third column. When the
            // month begins on the first weekday, d = f, the day becomes -6: a full week of the
            // previous month comes first and the 1st opens the second row.
            const int64_t d = day.DayOfWeek(), f = mFirstDayOfWeek;
            day.SetDay(d - f < 1 ? 1 + f - d - 7 : 1 + f - d);
            float y = by;
            for (int row = 0; row < 6; ++row) {
                float x = row == 0 ? bx : float(std::trunc(bx));
                for (int col = 0; col < 7; ++col) {
                    if (x <= X && X < x + cw && y <= Y && Y < y + ch) {
                        day.SetDay(day.Day() + row * 7 + col);
                        return day;
                    }
                    x += float(cw);
                }
                y += float(ch);
            }
            // The point is inside this month's block but on no cell, so no later month can match
            // either.
            return std::nullopt;
        }
        if (j % M != 0) {
            bx += float(7 * cw + hg);
        } else {
            bx = 0;
            by += float(HeaderHeight + 6 * ch + vg);
        }
    }
    return std::nullopt;
}

// Walks the displayed events from last to first, so where boxes overlap the later one in
// DisplayEvents wins. An event can be hit by its drawn box or by its month hit box. With
// ClearHover the walk goes on after the hit, because the MouseOver flag of every event has to be
// cleared; a caller that wants the found one highlighted sets it again. A coordinate of -1 means
// no point.
CalendarEventPtr CalendarView::EventForXY(int64_t X, int64_t Y, bool ClearHover) {
    if (X == -1 || Y == -1) return nullptr;
    if (ViewType() == ViewTypeYear || ViewType() == ViewTypePicker) return nullptr;
    CalendarEventPtr hit;
    const float x = float(X);
    for (auto it = DisplayEvents.rbegin(); it != DisplayEvents.rend(); ++it) {
        CalendarEvent* e = it->get();
        if (!e) continue;
        if (ClearHover) e->MouseOver = false;
        if (!hit && ((e->DrawX <= x && x < e->DrawX + float(e->DrawW) && e->DrawY <= Y && Y < e->DrawY + e->DrawH) ||
                     MonthHitBoxContains(*e, X, Y)))
            hit = *it;
        else if (hit && !ClearHover)
            break;  // nothing more to do once found
    }
    return hit;
}

// ---------------------------------------------------------------- hover, help tags, double-click

QString CalendarView::helpTagText(CalendarEvent& e) const {
    const double length = e.Length();
    // An event lasting a whole number of days shows dates for %Start and %End; any other length
    // shows times.
    const bool wholeDays = int32_t(length) % 86400 == 0;
    auto when = [&](const std::optional<Date>& d) {
        if (!d) return QString();
        return wholeDays ? d->ShortDate() : d->ShortTime();
    };
    QString text = HelpTagFormat;
    text.replace("%Start", when(e.StartDate), Qt::CaseInsensitive);
    text.replace("%End", when(e.EndDate), Qt::CaseInsensitive);
    text.replace("%Title", e.Title, Qt::CaseInsensitive);
    if (text.contains("%Length", Qt::CaseInsensitive)) {
        // Whole hours are taken out first and the rest is rounded to minutes, padded to two
        // digits: 5400 seconds give 1:30 and 300 seconds give 0:05.
        const double h = std::floor(length / 3600);
        const int64_t m = int64_t(std::llround(length / 60 - h * 60));
        calpattern::ReplaceFirst(text, "%Length",
                                 QString::number(int64_t(h)) + ":" + QString::number(m).rightJustified(2, '0'));
    }
    text.replace("%Location", e.Location, Qt::CaseInsensitive);
    text.replace("%Description", e.Description, Qt::CaseInsensitive);
    return text;
}

// Works through the zones in order, picker cells, scroll bar strip, the edge of the day band, then
// events, and leaves at the first that applies. Every exit after the animation test goes through
// `finish`, which does the pending repaint, so the branches only need to set FullRefresh.
void CalendarView::Event_MouseMove(int x, int y) {
    const int64_t X = x, Y = y;
    if (AnimationInProgress != 0) return;
    const int64_t type = ViewType();
    bool barWasShown = false;
    auto finish = [&] {
        if (FullRefresh) Redisplay(false);
        if (barWasShown) {
            ShowScrollBar = false;
            if (RefreshTimer) RefreshTimer->SetPeriod(500);
        }
    };
    if (type == ViewTypePicker) {
        const int64_t before = LastDayOver;
        // Called only for its effect on LastDayOver; the date is not used.
        DateForXY(X, Y);
        if (LastDayOver != before) Redisplay(false);
        return finish();
    }
    if (type > ViewTypeMonth && X > width() - 8) {
        if (!ShowScrollBar) {
            FullRefresh = true;
            ShowScrollBar = true;
        }
        return finish();
    }
    if (type == ViewTypeYear) return finish();
    // Set only after the scroll bar strip has been dealt with, so the bar stays while the pointer
    // is over it and `finish` hides it once the pointer is elsewhere. The year view has left
    // already.
    barWasShown = ShowScrollBar;
    const bool week = type > ViewTypeMonth;
    // A grip of four pixel rows on the band's lower edge: with ViewHeight 100 it covers Y from 98
    // to 101. Event_MouseDown tests the same range, so the cursor shown here matches what a press
    // will do.
    if (week && ViewHeight - 3 < Y && Y < ViewHeight + 2 && !LockDayEventsHeight) {
        setCursor(Qt::SizeVerCursor);
        return finish();
    }
    CalendarEventPtr e = EventForXY(X, Y, true);
    // The lookup above has just cleared every MouseOver flag, so staying on the same event must
    // set it again or the highlight would be lost. Help tag and repaint are left out because
    // nothing new is under the pointer.
    if (e == LastMouseOver) {
        if (e && week) {
            if (DragEvents) {
                e->MouseOver = true;
                // The last pixels of an editable timed event resize it: with DrawY 200 and DrawH
                // 40 these are rows 235 to 239. handleMouseDown uses the same limit to start a
                // resize instead of a move.
                const bool endZone = Y > ViewHeight && Y > e->DrawY + e->DrawH - 6 && e->Editable;
                setCursor(endZone ? Qt::SizeVerCursor : Qt::ArrowCursor);
            }
        } else {
            setCursor(Qt::ArrowCursor);
        }
        return finish();
    }
    LastMouseOver = e;
    if (week) FullRefresh = true;
    QString text;
    if (e && e->Visible) {
        if (MoreEventsDate) {
            MoreEventsDate.reset();
            FullRefresh = true;
        }
        e->MouseOver = DragEvents && Y > ViewHeight;
        // An event that is not Visible can still be hit. In the month view it stands for the
        // further events of a day, so it gets no help text; its date goes to MoreEventsDate
        // instead.
        text = helpTagText(*e);
    } else if (e && !MoreEventsDate) {
        MoreEventsDate = DateForXY(X, Y);
        FullRefresh = true;
    } else if (!e && type == ViewTypeMonth && MoreEventsDate) {
        MoreEventsDate.reset();
        FullRefresh = true;
    }
    // The host is offered the tag first; the widget's own tool tip is used only when ShowHelptag
    // declines, and set only when the text differs.
    if (!ShowHelptag(text, e) && toolTip() != text) setToolTip(text);
    finish();
}

void CalendarView::Event_MouseExit() {
    if (ShowScrollBar) {
        ShowScrollBar = false;
        if (RefreshTimer) RefreshTimer->SetPeriod(500);
    }
    if (cursor().shape() != Qt::ArrowCursor) setCursor(Qt::ArrowCursor);
    // A move in progress works on LastMouseOver, so leaving the control must not drop it.
    if (DragEvent == 2) return;
    if (LastMouseOver && LastMouseOver->MouseOver) {
        LastMouseOver->MouseOver = false;
        Redisplay(false);
    }
    LastMouseOver.reset();
    if (LastDayOver != -1) {
        LastDayOver = -1;
        Redisplay(false);
    }
}

int64_t CalendarView::positionInEvents(const CalendarEventPtr& e, const QString& id) const {
    // Identity is tried over the whole list before any ID, so an event with an empty or repeated
    // ID is still found as itself.
    for (size_t i = 0; i < Events.size(); ++i)
        if (Events[i] == e) return int64_t(i);
    // The host may have reloaded the list inside its handler: the same
    // stored event then stands there as a new object with the same ID.
    if (id.isEmpty()) return -1;
    for (size_t i = 0; i < Events.size(); ++i)
        if (Events[i] && Events[i]->ID == id) return int64_t(i);
    return -1;
}

void CalendarView::Event_DoubleClick(int x, int y) {
    const int64_t X = x, Y = y;
    CalendarEventPtr o = EventForXY(X, Y, true);
    if (o && o->Visible && o->Editable) {
        // Drops the cached picture so that the event is drawn anew after the editing.
        o->Buffer = QImage();
        // The ID is copied before the handler runs, since the event object may be changed by it.
        const QString oID = o->ID;
        CalendarEventPtr q = EditEvent(o);
        if (!q) return;
        CalendarEventPtr target = o;
        QString targetID = oID;
        // Editing one occurrence rewrites its whole series: the edited copy takes the parent's
        // start, keeps its own length in whole seconds and replaces the parent in Events. The
        // length has to be read before the start moves. Clearing RecurrenceParent makes the copy
        // stand as an event of its own rather than as an occurrence.
        if (CalendarEventPtr p = q->RecurrenceParent.lock()) {
            target = p;
            targetID = p->ID;
            if (!EditOrDeleteRecurrentEvent(p)) return;
            const double L = double(int64_t(q->Length()));
            if (p->StartDate) q->setDate(*p->StartDate, false);
            q->SetLength(L);
            q->RecurrenceParent.reset();
        } else if (hadParent(q->RecurrenceParent)) {
            // An occurrence whose recurring event is gone: nothing to replace.
            return;
        }
        // Looked up after the handlers returned: they may have changed the list.
        const int64_t w = positionInEvents(target, targetID);
        if (w < 0) return;
        // The displayed occurrences were made from the event being replaced, so they are dropped
        // before the refresh.
        if (target != o) DisplayEvents.clear();
        Events[size_t(w)] = q;
        refresh();
        return;
    }
    // Reached when no editable event was hit. A host that returns true has dealt with the
    // double-click; otherwise month goes to week and year goes to month at the date hit, and the
    // picker's title goes back to the current date.
    if (DoubleClick(X, Y)) return;
    const int64_t type = ViewType();
    if (type == ViewTypeMonth || type == ViewTypeYear) {
        if (std::optional<Date> d = DateForXY(X, Y)) {
            SetDisplayDate(d);
            SetViewType(type == ViewTypeMonth ? ViewTypeWeek : ViewTypeMonth);
        }
    } else if (type == ViewTypePicker) {
        if (10 < X && X < width() - 10 && Y < 36) {
            SetDisplayDate(Now());
            Redisplay(false);
        }
    }
}

// ---------------------------------------------------------------- press and release

bool CalendarView::Event_MouseDown(int x, int y) { return handleMouseDown(x, y); }
void CalendarView::Event_MouseUp(int x, int y) { handleMouseUp(x, y); }

// Decides what the following drag steps will do by setting MovingScrollBar, DragViewHeight,
// SelStart or DragEvent: 1 is a press on a locked event, 2 a move, 3 a change of the end. The
// month view looks up the event here, while the week-like views use the LastMouseOver that the
// last pointer move left. The position is stored as the origin of the first step.
bool CalendarView::handleMouseDown(int64_t X, int64_t Y) {
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    DragBack = false;
    DragEvent = 0;
    if (IsContextualClick()) return false;
    const int64_t type = ViewType();
    if (type > ViewTypeMonth && X > width() - ScrollBarWidth - 1) {
        MovingScrollBar = true;
        lastX = X;
        lastY = Y;
        return true;
    }
    MovingScrollBar = false;
    if (type == ViewTypePicker) return true;
    if (type == ViewTypeMonth) {
        LastMouseOver = EventForXY(X, Y, false);
        if (LastMouseOver) {
            if (!LastMouseOver->Visible || !DragEvents) return true;
            lastX = X;
            lastY = Y;
            if (LastMouseOver->Editable) {
                BeginEventDrag(2);
                setCursor(Qt::SizeAllCursor);
            }
            return true;
        }
        const MonthPopup& pop = MonthsPopup;
        // A press inside the popup never starts a selection; only its top right corner, as wide as
        // the close picture plus 2 pixels, closes it. A press elsewhere in free space closes it
        // further down.
        if (pop.Visible && pop.Left <= X && X < pop.Left + pop.Width && pop.Top <= Y && Y < pop.Top + pop.Height) {
            if (!picCloseMonthPopup) return false;
            if (X >= pop.Left + pop.Width - picCloseMonthPopup->Width() - 2 && Y < pop.Top + 17) {
                MonthsPopup.Visible = false;
                Redisplay(false);
            }
            return false;
        }
        if (CreateWithDrag) SelStart = DateForXY(X, Y);
        if (MonthsPopup.Visible) {
            MonthsPopup.Visible = false;
            Redisplay(false);
        }
    } else if (type > ViewTypeMonth) {
        if (ViewHeight - 3 < Y && Y < ViewHeight + 2 && !LockDayEventsHeight) {
            setCursor(Qt::SizeVerCursor);
            DragViewHeight = true;
        } else if (!LastMouseOver) {
            if (!CreateWithDrag) return false;
            // Has to come before DateForXY, which reads the flag to decide between a bare day and
            // a day with a time.
            DayEventClicked = Y < ViewHeight;
            SelStart = DateForXY(X, Y);
        } else {
            if (!DragEvents) return true;
            CalendarEvent& e = *LastMouseOver;
            DayEventClicked = Y < ViewHeight;
            if (!e.Editable) {
                DragEvent = 1;
            } else if (Y > ViewHeight && Y > e.DrawY + e.DrawH - 6) {
                BeginEventDrag(3);
            } else {
                BeginEventDrag(2);
                // Keeps the seconds between the event's start and the grabbed point, so the event
                // does not jump to the pointer. An event from 9:00 grabbed at 10:30 gives 5400,
                // which HandleDragEvent subtracts at each step.
                if (std::optional<Date> d = DateForXY(X, Y))
                    DragOffset = int64_t(std::trunc(d->TotalSeconds() - e.StartSeconds()));
                setCursor(Qt::SizeAllCursor);
                if (!DayEventClicked) e.MouseOver = true;
            }
            // The event stays in front for the duration of the press; handleMouseUp clears the
            // flag.
            e.FrontMost = true;
        }
    }
    lastX = X;
    lastY = Y;
    Redisplay(false);
    return DragViewHeight || SelStart || DragEvent > 0;
}

void CalendarView::handleMouseUp(int64_t X, int64_t Y) {
    // Resets DragEvent on every one of the many returns below, yet only on leaving, because the
    // code in between still tests it.
    struct EndDrag {
        int64_t& drag;
        ~EndDrag() { drag = 0; }
    } endDrag{DragEvent};
    if (cursor().shape() != Qt::ArrowCursor) setCursor(Qt::ArrowCursor);
    DragViewHeight = false;
    const int64_t type = ViewType();
    if (type == ViewTypePicker) {
        if (Y < 36 && (X < 15 || X > width() - 15)) {
            if (!mDisplayDate) return;
            // The day goes to 1 before the month changes: 31 March moved back one month would
            // otherwise ask for a 31 February. mFirstDate belongs to the old month and is dropped
            // too.
            mDisplayDate->SetDay(1);
            mDisplayDate->SetMonth(mDisplayDate->Month() + (X < 15 ? -1 : 1));
            mFirstDate.reset();
            ViewChanged();
            Redisplay(false);
        } else if (Y >= 36) {
            if (std::optional<Date> d = DateForXY(X, Y)) {
                SetDisplayDate(Date(*d));
                DateSelected(*d);
                Redisplay(false);
            }
        }
        return;
    }
    // A click on the entry that stands for further events: the host may show them itself by
    // returning true, otherwise the built-in popup opens for that day.
    if (type == ViewTypeMonth && LastMouseOver && !LastMouseOver->Visible) {
        std::optional<Date> d = DateForXY(X, Y);
        if (d) {
            if (ShowMoreEvents(*d)) return;
            MonthsPopup.Visible = true;
            MonthsPopup.SQLDate = d->SQLDate();
            Redisplay(false);
        }
    }
    if (DropObject) {
        DropObject = false;
        return;
    }
    if (LastMouseOver) EventClicked(LastMouseOver);
    if (!SelStart && DragEvent == 0) return;
    if (type == ViewTypeMonth && !LastMouseOver) {
        if (!SelStart) return;
        SelStart->SetTime(0, 0, 0);
        Freeze = true;
        SetDisplayDate(SelStart);
        Freeze = false;
        // Without a drag step there is no end, so a plain click only selects the day and creates
        // nothing.
        if (!SelEnd) {
            SelStart.reset();
            SelEnd.reset();
            return;
        }
        SelEnd->SetTime(0, 0, 0);
        NewEvent(*SelStart, *SelEnd);
        SelStart.reset();
        SelEnd.reset();
        refresh();
        return;
    }
    if (type > ViewTypeMonth && !MovingScrollBar) {
        if (LastMouseOver) {
            LastMouseOver->FrontMost = false;
            LastMouseOver->Buffer = QImage();
            Redisplay(false);
        }
        if (!SelEnd || !SelStart) {
            SelStart.reset();
            SelEnd.reset();
            return;
        }
        // In the hour grid an equal start and end means an empty range and makes no event. In the
        // day band both are 0:00 of a day, so equal values are a valid one-day event.
        if (SelStart->TotalSeconds() != SelEnd->TotalSeconds() || DayEventClicked) NewEvent(*SelStart, *SelEnd);
        EraseBuffers();
        SelStart.reset();
        SelEnd.reset();
        refresh();
    }
}

// ---------------------------------------------------------------- dragging

void CalendarView::Event_MouseDrag(int x, int y) {
    const int64_t X = x, Y = y;
    const int64_t type = ViewType();
    // A drag goes on only if the press left something to drag. Moving the scroll bar or the band
    // edge is exempt, since neither needs an event or a selection.
    if (!MovingScrollBar && !DragViewHeight) {
        if ((!CreateWithDrag && DragEvent == 0) || (!SelStart && DragEvent == 0) || type == ViewTypePicker ||
            DragEvent == 1)
            return;
    }
    if (KeyHeld(kEscape)) {
        // CancelEventDrag sets DragEvent to 1 and the selection is cleared, so the test above
        // stops the later steps of the same press.
        if (DragEvent >= 2) CancelEventDrag();
        SelStart.reset();
        SelEnd.reset();
        FullRefresh = true;
        Redisplay(false);
        return;
    }
    if (X == lastX && Y == lastY) return;
    if (Y > height()) return;
    const bool week = type > ViewTypeMonth;
    if (week && MovingScrollBar) {
        scrollBarStep(X, Y);
    } else if (type == ViewTypeMonth && DragEvent == 2) {
        monthMoveStep(X, Y);
    } else if (type == ViewTypeMonth) {
        daySelectionStep(X, Y);
    } else if (week && DragViewHeight) {
        bandHeightStep(Y);
        lastX = X;
        lastY = Y;
    } else if (week && DragEvent > 0) {
        HandleDragEvent(X, Y);
        lastX = X;
        lastY = Y;
    } else if (week) {
        timeSelectionStep(X, Y);
    } else {
        lastX = X;
        lastY = Y;
    }
}

// The thumb's track stands for 24 hours: with a track of 480 pixels, 40 pixels of travel scroll by
// 2. Comparing the stored position afterwards avoids repaints while the thumb is held against
// either end.
void CalendarView::scrollBarStep(int64_t X, int64_t Y) {
    const double track = double(height() - ViewHeight - ScrollBarHeight);
    const double before = mScrollPosition;
    // With no track to travel the thumb cannot move the grid.
    if (track > 0) {
        const double pos = std::max(0.0, std::min(24.0, ScrollPosition() + double(Y - lastY) / (track / 24.0)));
        SetScrollPosition(pos);
    }
    lastX = X;
    lastY = Y;
    if (mScrollPosition != before) {
        FullRefresh = true;
        Redisplay(false);
    }
}

void CalendarView::bandHeightStep(int64_t Y) {
    // -1 stands for a height not yet set by hand. Starting from the height now shown keeps the
    // band from jumping on the first step.
    if (DayEventsHeight == -1) DayEventsHeight = ViewHeight - HeaderHeight;
    if (Y < HeaderHeight && DayEventsHeight == 0) return;
    const int64_t half = height() / 2;
    if (Y > half) return;
    const int64_t before = DayEventsHeight;
    // The band ranges from nothing to half the control: at a height of 600, from 0 to 300.
    DayEventsHeight = std::max<int64_t>(0, std::min<int64_t>(DayEventsHeight + Y - lastY, half));
    if (DayEventsHeight != before) {
        FullRefresh = true;
        Redisplay(false);
    }
}

// Only the day changes; the time of day and the length stay. The length is read before the start
// moves, since SetLength then places the end from it. Pointer moves within one cell leave the
// start as it was and are not reported to the host.
void CalendarView::monthMoveStep(int64_t X, int64_t Y) {
    CalendarEventPtr e = LastMouseOver;
    std::optional<Date> d = DateForXY(X, Y);
    if (d && e && e->StartDate) {
        const double len = double(int64_t(e->Length()));
        const double old = e->StartSeconds();
        setDay(*e->StartDate, *d);
        e->SetLength(len);
        if (e->StartSeconds() != old) {
            OnDragEvent(e);
            Redisplay(false);
        }
    }
    lastX = X;
    lastY = Y;
}

// The first step of a selection only copies its start into its end.
bool CalendarView::firstSelectionStep() {
    // True means the caller has nothing more to do. After false, both SelStart and SelEnd are set
    // and may be dereferenced.
    if (!SelStart) return true;
    if (SelEnd) return false;
    SelEnd = SelStart;
    selectionChanged();
    return true;
}

void CalendarView::selectionChanged() {
    FullRefresh = true;
    Redisplay(false);
}

// The day pressed first stays in the selection, and DragBack tells that it is now the end. Press
// on the 10th and drag to the 13th: 10 to 13. On to the 8th: the end takes the old start, giving 8
// to 10 with DragBack set. Then to the 12th: the start takes the end back, giving 10 to 12. The
// comparison uses SQL dates, so times do not count.
void CalendarView::daySelectionStep(int64_t X, int64_t Y) {
    if (firstSelectionStep()) return;
    auto changed = [this] { selectionChanged(); };
    if (std::optional<Date> d = DateForXY(X, Y)) {
        const QString dd = d->SQLDate(), s = SelStart->SQLDate(), e = SelEnd->SQLDate();
        if (dd < s && DragBack) {
            SelStart = d;
            changed();
        } else if (dd < s) {
            DragBack = true;
            setDay(*SelEnd, *SelStart);
            setDay(*SelStart, *d);
            changed();
        } else if (dd > s && DragBack && dd > e) {
            DragBack = false;
            setDay(*SelStart, *SelEnd);
            setDay(*SelEnd, *d);
            changed();
        } else if (dd > s && DragBack) {
            SelStart = d;
            changed();
        } else if (!DragBack && dd < e) {
            SelEnd = d;
            changed();
        } else if (dd == s && dd == e) {
            DragBack = false;
            return;
        } else if (dd > e) {
            DragBack = false;
            setDay(*SelEnd, *d);
            changed();
        } else {
            return;
        }
    }
    lastX = X;
    lastY = Y;
}

// Works like the day selection but compares date and time, and each step replaces just one of the
// two ends without carrying a value across.
void CalendarView::timeSelectionStep(int64_t X, int64_t Y) {
    if (firstSelectionStep()) return;
    auto changed = [this] { selectionChanged(); };
    if (std::optional<Date> d = DateForXY(X, Y)) {
        if (DayEventClicked && std::abs(Y - height()) > HourHeight / 2) setDay(*d, *SelStart);
        const QString dd = d->SQLDateTime();
        if (dd > SelEnd->SQLDateTime()) {
            DragBack = false;
            SelEnd = d;
            changed();
        } else if (dd < SelStart->SQLDateTime()) {
            DragBack = true;
            SelStart = d;
            changed();
        } else if (DragBack && dd > SelStart->SQLDateTime()) {
            SelStart = d;
            changed();
        } else if (!DragBack && dd < SelEnd->SQLDateTime()) {
            SelEnd = d;
            changed();
        } else {
            return;
        }
    }
    lastX = X;
    lastY = Y;
}

// A timed event keeps to one day, as the editor wants it: a move lands on the
// day under the pointer and a new end stays on the start's day, 23:59:59 at the
// latest (as a new event's range does).
void CalendarView::HandleDragEvent(int64_t X, int64_t Y) {
    std::optional<Date> d = DateForXY(X, Y);
    CalendarEventPtr e = LastMouseOver;
    if (!e || !d || !e->StartDate) return;
    if (DragEvent == 3) {
        // An end before the start is ignored; the event keeps its last valid end.
        if (d->TotalSeconds() < e->StartSeconds()) return;
        if (!e->EndDate) e->EndDate = e->StartDate;
        // An end on the start's own minute would leave the event empty, so it gets 15 minutes:
        // start 9:00 and pointer 9:00 give 9:15.
        if (d->Hour() == e->StartDate->Hour() && d->Minute() == e->StartDate->Minute()) {
            e->EndDate->SetHour(e->StartDate->Hour());
            e->EndDate->SetMinute(e->StartDate->Minute() + 15);
        } else {
            const double last = startOfDayOf(*e->StartDate).TotalSeconds() + kSecondsPerDay - 1;
            e->EndDate->SetTotalSeconds(std::min(d->TotalSeconds(), last));
        }
        OnDragEvent(e);
        Redisplay(false);
    } else if (DragEvent == 2) {
        const double old = e->StartSeconds();
        // The length the press found: a step that shortened the event at the
        // day's end gives it back on the next one.
        const double len = DragOriginStart && DragOriginEnd
                               ? DragOriginEnd->TotalSeconds() - DragOriginStart->TotalSeconds()
                               : e->Length();
        if (DayEventClicked) {
            d->SetTime(0, 0, 0);
            e->StartDate = *d;
            e->SetLength(len);
        } else {
            // The pointer's own column, even at its lowest pixel (24:00).
            const double day = startOfDayOf(weekColumnDay(X).value_or(*d)).TotalSeconds();
            // The latest start that still lets the event end by midnight. With two hours it is
            // 22:00, so a pointer at 23:30 with an offset of one hour asks for 22:30 and gets
            // 22:00; the end falls on 24:00 and is cut to 23:59:59. Events of a day or longer
            // start at 0:00.
            const double latest = day + kSecondsPerDay - std::min(len, kSecondsPerDay);
            e->StartDate = *d;
            e->StartDate->SetTotalSeconds(std::min(latest, std::max(day, d->TotalSeconds() - double(DragOffset))));
            e->SetLength(len);
            if (e->EndDate && e->EndDate->TotalSeconds() > day + kSecondsPerDay - 1)
                e->EndDate->SetTotalSeconds(day + kSecondsPerDay - 1);
        }
        if (e->StartSeconds() != old) {
            OnDragEvent(e);
            Redisplay(false);
        }
    }
}

// Must run before the event is changed: the times kept here are what CancelEventDrag restores and
// what a move takes its length from. For an occurrence of a living series it also records the day
// on which the series places it, by which CheckRecurringEvents finds the slot again after the
// move.
void CalendarView::BeginEventDrag(int64_t kind) {
    DragEvent = kind;
    DragOriginStart = LastMouseOver ? LastMouseOver->StartDate : std::nullopt;
    DragOriginEnd = LastMouseOver ? LastMouseOver->EndDate : std::nullopt;
    if (LastMouseOver && DragOriginStart && !LastMouseOver->RecurrenceParent.expired())
        movedOccurrence_ = {LastMouseOver, DragOriginStart->DayNumber()};
}

// The model builds new copies of a series, which would cut off the object that is hovered or
// dragged. The held objects are therefore put back in place of their new twins: the moved one with
// its own times, the hovered one with the new times.
std::optional<std::vector<CalendarEventPtr>> CalendarView::CheckRecurringEvents(const CalendarEventPtr& event,
                                                                                const Date& RangeStart,
                                                                                const Date& RangeEnd) {
    std::optional<std::vector<CalendarEventPtr>> made =
        CalendarModel::CheckRecurringEvents(event, RangeStart, RangeEnd);
    if (!made) return made;
    // The press reads the box that the paint wrote on the hovered copy, and a
    // moved copy shows where the pointer took it, not where its series puts it.
    keepHeldOccurrence(*made, event, movedOccurrence_.copy, movedOccurrence_.day, true);
    if (LastMouseOver && LastMouseOver != movedOccurrence_.copy && LastMouseOver->StartDate)
        keepHeldOccurrence(*made, event, LastMouseOver, LastMouseOver->StartDate->DayNumber(), false);
    return made;
}

// The slot is found by the series and by the day number the series gives, not by the time
// held->StartDate now shows. If the held object is already in the list, or no copy falls on that
// day, the list stays as it is.
void CalendarView::keepHeldOccurrence(std::vector<CalendarEventPtr>& made, const CalendarEventPtr& series,
                                      const CalendarEventPtr& held, int64_t day, bool ownTimes) {
    if (!held || held->RecurrenceParent.lock() != series) return;
    for (CalendarEventPtr& c : made) {
        if (c == held) return;
        if (!c->StartDate || c->StartDate->DayNumber() != day) continue;
        if (!ownTimes) {
            held->StartDate = c->StartDate;
            held->EndDate = c->EndDate;
        }
        c = held;
        return;
    }
}

void CalendarView::CancelEventDrag() {
    const CalendarEventPtr e = LastMouseOver;
    DragEvent = 1;  // the press goes on as on a locked event: later steps move nothing
    setCursor(Qt::ArrowCursor);
    if (!e || !DragOriginStart) return;
    // Compared before the times are put back, so the host hears of a cancelled drag only if the
    // event had really moved.
    const bool moved = e->StartDate != DragOriginStart || e->EndDate != DragOriginEnd;
    e->StartDate = DragOriginStart;
    e->EndDate = DragOriginEnd;
    if (moved) DragCancelled(e);
    FullRefresh = true;
    Redisplay(false);
}

void CalendarView::AutoScroll(int64_t dx, int64_t dy) {
    // Counts time in sixtieths of a second; with more than 10 ticks required, the view scrolls at
    // most about every 180 milliseconds, however often this is called.
    const int64_t ticks = QDateTime::currentMSecsSinceEpoch() * 60 / 1000;
    if (ticks - lastAutoScroll > 10) {
        Scroll(dx, dy);
        lastAutoScroll = ticks;
    }
}

// ---------------------------------------------------------------- keyboard, wheel, scrolling

bool CalendarView::Event_KeyDown(const QString& key) {
    // A host that returns true takes the key over. Otherwise false is returned even after
    // scrolling.
    if (KeyDown.isSet() && KeyDown(key)) return true;
    if (key == QString(QChar(orv::Keys::Left))) Scroll(-1, 0);
    if (key == QString(QChar(orv::Keys::Right))) Scroll(1, 0);
    if (ViewType() > ViewTypeMonth) {
        const int64_t dy = key == QString(QChar(orv::Keys::Up)) ? -3 : key == QString(QChar(orv::Keys::Down)) ? 3 : 0;
        // The bar is switched on just for the repaint inside Scroll; the timer is then restarted.
        ShowScrollBar = true;
        Scroll(0, dy);
        ShowScrollBar = false;
        if (RefreshTimer) RefreshTimer->SetPeriod(500);
    }
    return false;
}

// Up to the month view either wheel axis moves by a single step, whatever the size of the delta.
// In the week-like views the horizontal axis moves by one step and the vertical delta is passed on
// whole; DisableScroll blocks only the horizontal part there.
bool CalendarView::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    if (MouseWheel.isSet() && MouseWheel(x, y, deltaX, deltaY)) return true;
    const int64_t type = ViewType();
    if (type >= 0 && type <= ViewTypeMonth) {
        if (!DisableScroll) {
            if (deltaX != 0)
                Scroll(sign(deltaX), 0);
            else if (deltaY != 0)
                Scroll(sign(deltaY), 0);
        }
    } else if (type > ViewTypeMonth) {
        ShowScrollBar = true;
        const int64_t h = DisableScroll ? 0 : deltaX;
        if (h != 0 || deltaY != 0) {
            Scroll(sign(h), deltaY);
            HideScrollbar = true;
            if (RefreshTimer) RefreshTimer->SetPeriod(500);
        }
    }
    return true;
}

// dx counts years, months or day ranges according to the view, and dy counts hours and matters
// only in the week-like views. Without a display date nothing scrolls.
void CalendarView::Scroll(int64_t dx, int64_t dy) {
    if (dx == 0 && dy == 0) return;
    if (!mDisplayDate) return;
    const int64_t type = ViewType();
    if (type == ViewTypeYear) {
        mDisplayDate->SetDay(1);
        mDisplayDate->SetYear(mDisplayDate->Year() + dx);
        ViewChanged();
        FullRefresh = true;
    } else if (type == ViewTypeMonth || type == ViewTypePicker) {
        mDisplayDate->SetDay(1);
        mDisplayDate->SetMonth(mDisplayDate->Month() + dx);
        ViewChanged();
        FullRefresh = true;
    } else if (type > ViewTypeMonth) {
        const int64_t day = mDisplayDate->Day();
        const double position = mScrollPosition;
        // A five-day view moves by seven days so that it keeps showing the same weekdays.
        const int64_t step = (type == ViewTypeDays && ViewDays == 5) ? 7 : ViewDays;
        mDisplayDate->SetDay(mDisplayDate->Day() + dx * step);
        const int64_t below = height() - ViewHeight;
        // Rows that fit below the band. A dy larger than that would skip hours unseen and is cut
        // to one: with 480 pixels and HourHeight 40 there are 12 rows, so 3 scrolls by 3 but 120
        // by 1.
        const int64_t rows = HourHeight != 0 ? below / HourHeight : below;
        if (dy != 0) SetScrollPosition(ScrollPosition() + double(std::abs(dy) > rows ? sign(dy) : dy));
        FullRefresh = true;
        if (mDisplayDate->Day() == day && mScrollPosition == position) {
            FullRefresh = false;
            return;
        }
        if (mDisplayDate->Day() != day) ViewChanged();
    } else {
        return;
    }
    // The pointer has not moved but the date under it has, so a dragged event is placed again at
    // the last position.
    if (DragEvent == 2 && LastMouseOver) HandleDragEvent(lastX, lastY);
    if (Animate) {
        // No slide is drawn: the step only keeps the previous picture.
        oldBuffer = ExportAsPicture();
        AnimationInProgress = dx;
    }
    Refresh(false);
    AnimationInProgress = 0;
}

void CalendarView::FocusOn(const CalendarEventPtr& e) {
    // Without an event there is nothing to show; the view stays as it is.
    if (!e || !e->StartDate) return;
    const int dow = e->StartDate->DayOfWeek();
    // Weekday numbers 7 and 1 are the weekend, which five days leave out, so the view is widened
    // to seven before the date is set.
    if (ViewType() == ViewTypeDays && ViewDays == 5 && (dow == 7 || dow == 1)) ViewDays = 7;
    SetDisplayDate(*e->StartDate);
}

// ---------------------------------------------------------------- drop and contextual menu

void CalendarView::Event_DropObject(const orv::DropItem& item, int, int) {
    // Tells the next handleMouseUp that the release belongs to a drop and must neither click nor
    // create an event.
    DropObject = true;
    // A selection left from before the drop must not become a new event later.
    SelStart.reset();
    SelEnd.reset();
    if (item.files.isEmpty()) return;
    // Only the first of the dropped files is considered, and it must be an existing file ending in
    // .ics or .vcs in either letter case.
    const QString path = item.files.first();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return;
    const QString name = info.fileName();
    const QString ending = name.size() >= 4 ? name.right(4) : name;
    if (ending.compare(".ics", Qt::CaseInsensitive) != 0 && ending.compare(".vcs", Qt::CaseInsensitive) != 0) return;
    ImportICSFile(path, 0x4986E7, false);
}

bool CalendarView::Event_ConstructContextualMenu(QMenu& base, int x, int y) {
    if (!ConstructContextualMenu.isSet()) return false;
    // ClearHover is false so that opening the menu leaves the hover flags as they are. The event
    // passed to the host may be null.
    CalendarEventPtr e = EventForXY(x, y, false);
    return ConstructContextualMenu(base, x, y, e);
}
