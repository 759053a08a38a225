// Opening, painting, the refresh timer, the visible range, styles and names.
#include "calendar/control/CalendarView.h"

#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarPatterns.h"
#include "calendar/control/CalendarStyleTables.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QScreen>
#include <QWindow>
#include <cmath>

using orv::Date;

// Eight slots let a weekday number from 1 to 7 serve as the index. The names are static, so a
// calendar that opens writes them for all others; the two pictures stay null until the first
// Event_Open builds them.
std::vector<QString> CalendarView::DayNames(8);
std::shared_ptr<orv::Picture> CalendarView::picLockedEvents;
std::shared_ptr<orv::Picture> CalendarView::picCloseMonthPopup;

namespace {

// Also the mark by which TimerAction recognises a pending repaint, namely a period below this one.
// kSoonPeriod must therefore stay smaller.
constexpr int kIdlePeriod = 5000;
constexpr int kSoonPeriod = 10;

// The hatch laid over events that may not be edited: white stripes at about
// 20 % opacity rising to the right, seamless from tile to tile.
std::shared_ptr<orv::Picture> makeLockedTile() {
    orv::Picture tile(20, 20);
    // The tile's side equals the modulus, so the stripes meet at the edges. Each row sets 11 of 20
    // pixels: x 0 to 10 in row 0, x 0 to 9 and 19 in row 1, one step left per row.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x + y) % 20 < 11) tile.SetPixel(x, y, orv::RGB(255, 255, 255, 255 - 51));
    // If the PNG cannot be read back, the tile drawn above is used, so the result is never null.
    auto png = orv::Picture::FromPNG(tile.ToPNG());
    return std::make_shared<orv::Picture>(png ? std::move(*png) : std::move(tile));
}

// The close glyph of the month view's day popup: a grey cross.
std::shared_ptr<orv::Picture> makeCloseGlyph() {
    orv::Picture glyph(12, 12);
    // Two diagonals, each up to three pixels wide in a row. Within 2 to 9, x + y = 11 is the
    // mirror image of x = y, and two pixels stay empty on every side.
    for (int y = 2; y <= 9; ++y)
        for (int x = 2; x <= 9; ++x)
            if (std::abs(x - y) <= 1 || std::abs(x + y - 11) <= 1) glyph.SetPixel(x, y, 0x878787);
    auto png = orv::Picture::FromPNG(glyph.ToPNG());
    return std::make_shared<orv::Picture>(png ? std::move(*png) : std::move(glyph));
}

// 23:59:59 of the day of d.
void endOfDay(Date& d) {
    // Relies on Date carrying values that are out of range: 31 January becomes day 32, which is 1
    // February at 00:00, and second -1 then leads back to 31 January 23:59:59.
    d.SetTime(0, 0, 0);
    d.SetDay(d.Day() + 1);
    d.SetSecond(d.Second() - 1);
}

}  // namespace

CalendarView::CalendarView(QWidget* parent) : orv::Canvas(parent), paintCache_(std::make_unique<CalendarPaintCache>()) {
    setFocusPolicy(Qt::ClickFocus);  // takes the focus, but not the Tab key
}

CalendarView::~CalendarView() {
    // The timer's action holds a bare pointer to this control, so it must not tick during the
    // teardown.
    if (RefreshTimer) RefreshTimer->SetMode(orv::Timer::ModeOff);
}

// ---------------------------------------------------------------- opening and closing

void CalendarView::Event_Open() {
    if (opened_) return;
    // While frozen, the setters below arm no repaint and a paint returns at once, so nobody sees a
    // half-built state.
    Freeze = true;
    // Replaces any display date set before opening. It builds the first range, so a host that
    // listens to ViewChange may hear it before Open.
    SetDisplayDate(Now());
    DisableScroll = true;
    Animate = false;
    if (!picLockedEvents) picLockedEvents = makeLockedTile();
    if (!picCloseMonthPopup) picCloseMonthPopup = makeCloseGlyph();
    RefreshTimer = std::make_unique<orv::Timer>();
    RefreshTimer->SetPeriod(kIdlePeriod);
    RefreshTimer->Action = [this] { TimerAction(); };
    RefreshTimer->SetMode(orv::Timer::ModeMultiple);
    // Must precede SetStyle, which copies TimeWidth into WHourLineLeft for look 0.
    TimeWidth = 51;
    SetminHourHeight(30);
    ScrollBarWidth = 8;
    minVGap = 10;
    minHGap = 15;
    DisplayWeeknumber = true;
    // Overrides a style chosen before opening; a host that wants another look can set it in its
    // Open handler.
    SetStyle(0);
    DragEvents = true;
    CreateWithDrag = true;
    HelpTagFormat = QString::fromUtf8("%Start  \u2013 %End") + "\n" + QString::fromUtf8("%Title \u2013 %Location");
    // SetupLocaleInfo passes Today on when it fetches the names, and the scroll position below
    // starts at its hour.
    Today = Now();
    opened_ = true;
    SetupLocaleInfo();
    SetScrollPosition(double(Today.Hour()));
    // Lifted before Open is raised, so that changes made by the host's handler arm the timer as
    // usual.
    Freeze = false;
    Open();
    RequestRepaint();
}

void CalendarView::showEvent(QShowEvent* e) {
    orv::Canvas::showEvent(e);
    if (!opened_) Event_Open();
}

void CalendarView::Event_Close() {
    if (RefreshTimer) {
        // Stopped, and its action dropped, before the host hears of the closing, so that no tick
        // runs during or after its handler.
        RefreshTimer->SetMode(orv::Timer::ModeOff);
        RefreshTimer->Action = nullptr;
    }
    Close();
}

// ---------------------------------------------------------------- painting

void CalendarView::RequestRepaint() { Invalidate(false); }

void CalendarView::refresh() {
    FullRefresh = true;
    Refresh(false);
}

void CalendarView::Event_Paint(Graphics& g, const std::vector<QRect>& areas) { handlePaint(&g, areas); }

void CalendarView::clearHitBoxes() {
    auto clear = [](const std::vector<CalendarEventPtr>& list) {
        for (const CalendarEventPtr& e : list) {
            if (!e) continue;
            e->DrawX = 0;
            e->DrawY = e->DrawW = e->DrawH = 0;
        }
    };
    // Both lists are needed: the display list can hold entries that the event list lacks, such as
    // the occurrences of a recurring event.
    clear(Events);
    clear(DisplayEvents);
    MonthHitBoxes.clear();
}

void CalendarView::handlePaint(Graphics* g, const std::vector<QRect>&) {
    if (!g) return;
    // Returning here leaves the old hit boxes and the paint count as they were, since nothing new
    // was drawn.
    if (Freeze || width() < 6 || height() < 6 || !opened_) return;
    FullRefresh = true;
    // Boxes are written anew by this pass: an entry it does not draw
    // (scrolled out, filtered, hidden) must not be found at its old place.
    clearHitBoxes();
    paintView(*g, true, true);
    FullRefresh = false;
    ++paintsDone_;
}

void CalendarView::PaintView(orv::Picture& picture) {
    if (size() != QSize(picture.Width(), picture.Height())) resize(picture.Width(), picture.Height());
    handlePaint(&picture.Graphics(), {});
}

orv::Picture CalendarView::PaintView(int width, int height) {
    orv::Picture picture(width, height, false);
    PaintView(picture);
    return picture;
}

// The week, day and n-day views all end in paintWeek and differ there by ViewDays. A negative type
// draws nothing.
void CalendarView::paintView(Graphics& g, bool screen, bool b) {
    const int64_t type = ViewType();
    if (type < 0) return;
    if (type == ViewTypePicker) {
        if (!mLastDate) LastDate();
        DrawPicker(g);
    } else if (type == ViewTypeYear) {
        DrawBackgroundYear(g, !screen, b);
    } else if (type == ViewTypeMonth) {
        paintMonth(g, b);
    } else {
        paintWeek(g, screen, b);
    }
}

void CalendarView::paintMonth(Graphics& g, bool b) {
    // Called for its side effect: building the missing range runs ComputeVisibleRange, which sets
    // the WeeksPerMonth used below.
    if (!mLastDate) LastDate();
    HeaderHeight = 48;
    if (WeeksPerMonth < 1) return;
    // A canvas 700 wide and 648 high with 6 weeks gives columns of 100 and rows of (648 - 48) / 6
    // = 100.
    const float colW = float(double(g.Width()) / 7.0);
    const float rowH = float(double(g.Height() - HeaderHeight) / double(WeeksPerMonth));
    DrawBackgroundMonth(g, WeeksPerMonth, colW, rowH, b);
    DrawEventsMonth(g, WeeksPerMonth, colW, rowH);
}

void CalendarView::paintWeek(Graphics& g, bool screen, bool b) {
    HeaderHeight = 23;
    if (ViewDays < 1) return;
    const float colW = float(double(g.Width() - TimeWidth) / double(ViewDays));
    // The page is laid out for all 24 hours; the screen for the hours shown.
    const double hours = screen ? double(std::max<int64_t>(1, VisibleHours())) : 24.0;
    // Rounded up so that the rows leave no gap at the bottom. With look 0 (band 18), height 600
    // and 24 hours, (600 - 41) / 24 = 23.3 becomes 24; the minimum of 30 set on opening then wins,
    // and the grid is taller than the view.
    const double rows = std::ceil(double(g.Height() - (int64_t(MyStyle.WDayEventHeight) + HeaderHeight)) / hours);
    HourHeight = std::max(minHourHeight(), int64_t(rows));
    DrawBackgroundWeek(g, colW, b);
    DrawEventsWeek(g, colW);
    if (screen) {
        // Drawn last, so that the time marker and the scroll bar lie over the events.
        DrawTime(g, colW);
        if (ShowScrollBar) DrawScrollBar(g);
    }
}

void CalendarView::Redisplay(bool Full) {
    // The model's part runs even when frozen. Only the timer is skipped, so a change made while
    // frozen arms no repaint; Event_Open asks for one itself.
    CalendarModel::Redisplay(Full);
    if (Freeze) return;
    if (ViewType() == ViewTypeYear) DisplayEvents.clear();
    // Armed once: further requests before the tick ride on the same repaint.
    if (RefreshTimer && RefreshTimer->Period() != kSoonPeriod) RefreshTimer->SetPeriod(kSoonPeriod);
}

void CalendarView::TimerAction() {
    const Date now = Now();
    if (HideScrollbar) {
        ShowScrollBar = false;
        HideScrollbar = false;
    }
    // A short period means Redisplay armed this tick. The idle period is restored first, so that
    // the next change can arm the timer again; the clock is checked on a later tick.
    if (RefreshTimer && RefreshTimer->Period() < kIdlePeriod) {
        RefreshTimer->SetPeriod(kIdlePeriod);
        FullRefresh = true;
        RequestRepaint();
        return;
    }
    // The month view repaints when the day changes, the week, day and n-day views at each new
    // minute. The picker and the year view do not follow the clock.
    const int64_t type = ViewType();
    if ((type == ViewTypeMonth && Today.Day() != now.Day()) ||
        (type > ViewTypeMonth && Today.Minute() != now.Minute())) {
        Today = now;
        RequestRepaint();
    }
}

void CalendarView::DrawBackground(Graphics& g) {
    g.ForeColor = GetWindowColor();
    g.FillRect(0, 0, g.Width(), g.Height());
}

orv::Color CalendarView::GetWindowColor() {
    const QWidget* w = window();
    // The window's colour counts only if a palette was set on it explicitly and the control is not
    // itself the window. The mask drops the top byte that fromQColor may fill.
    if (w && w != this && w->palette().isBrushSet(QPalette::Active, QPalette::Window) &&
        w->testAttribute(Qt::WA_SetPalette))
        return orv::fromQColor(w->palette().color(QPalette::Window)) & 0xFFFFFFu;
    return 0xF0F0F0;
}

int64_t CalendarView::HiDPI() {
    const QWindow* handle = window() ? window()->windowHandle() : nullptr;
    const double ratio = handle ? handle->devicePixelRatio() : devicePixelRatioF();
    // Fractions are cut off, with 1 as the least: 1.5 gives 1 and 2.5 gives 2.
    return std::max<int64_t>(1, int64_t(ratio));
}

int64_t CalendarView::FindScreen() {
    // The window's top-left corner decides, even if most of it lies on another screen. A corner on
    // no screen gives 0.
    const QPoint at = window() ? window()->geometry().topLeft() : QPoint();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int n = 0; n < screens.size(); ++n) {
        const QRect r = screens[n]->geometry();
        if (at.x() >= r.left() && at.x() <= r.left() + r.width() && at.y() >= r.top() && at.y() <= r.top() + r.height())
            return n;
    }
    return 0;
}

// ---------------------------------------------------------------- view, date and range

void CalendarView::SetViewType(int64_t v) {
    // ViewDays must be settled before ViewChanged computes the range. ViewTypeDays keeps the
    // current number, so coming from the day view it still shows one day until ViewDays is set.
    mViewType = v;
    if (v == ViewTypeWeek)
        ViewDays = 7;
    else if (v == ViewTypeDay)
        ViewDays = 1;
    ViewChanged();
    Redisplay(false);
}

void CalendarView::SetDisplayDate(const std::optional<Date>& d) {
    const Date value = d ? *d : Now();
    if (mDisplayDate && mDisplayDate->SQLDate() == value.SQLDate()) return;
    mDisplayDate = value;
    ViewChanged();
    Redisplay(false);
}

void CalendarView::SetFirstDayOfWeek(uint8_t day) {
    mFirstDayOfWeek = day;
    ViewChanged();
    Redisplay(false);
}

void CalendarView::SetAdaptWeeksPerMonth(bool adapt) {
    mAdaptWeeksPerMonth = adapt;
    ViewChanged();
    Redisplay(false);
}

void CalendarView::SetYearHeatMap(bool v) {
    mYearHeatMap = v;
    // Cleared here because the range stays the same, and ViewChanged clears the list only when the
    // range moves.
    DisplayEvents.clear();
    Redisplay(false);
}

void CalendarView::SetYearMultipleEvents(bool v) {
    mYearMultipleEvents = v;
    DisplayEvents.clear();
    Redisplay(false);
}

void CalendarView::SetYearMonthsAmount(int64_t v) {
    mYearMonthsAmount = v < 1 ? 12 : v;
    ViewChanged();
    Redisplay(false);
}

void CalendarView::SetminHourHeight(int64_t v) {
    mminHourHeight = v;
    EraseBuffers();
    Redisplay(false);
}

void CalendarView::SetScrollPosition(double v) {
    // With 24 visible hours a request for 30 ends at 24. A position that ends up unchanged asks
    // for no repaint.
    const double clamped = std::max(0.0, std::min(double(VisibleHours()), v));
    if (clamped == mScrollPosition) return;
    mScrollPosition = clamped;
    Redisplay(false);
}

int64_t CalendarView::VisibleHours() const {
    if (!HideNightTime) return 24;
    // Hours 8 to 18 give 10 + 2 = 12; a start at 8.5 gives 11.5, cut to 11.
    return int64_t(std::trunc(double(float(DayEndHour - DayStartHour)) + 2));
}

void CalendarView::ComputeVisibleRange(Date& first, Date& last) {
    if (!mDisplayDate) {
        CalendarModel::ComputeVisibleRange(first, last);
        return;
    }
    const Date& display = *mDisplayDate;
    // Weekdays count from 1 for Sunday, both here and in DayOfWeek. Beside filling first and last,
    // this method updates WeeksPerMonth and, in the week view, ViewDays.
    const int64_t K = mFirstDayOfWeek;
    const int64_t type = ViewType();
    Date F = display;
    if (type == ViewTypeYear) {
        F.SetDay(1);
        F.SetMonth(1);
    } else if (type == ViewTypeMonth || type == ViewTypePicker) {
        F.SetDay(1);
        F.SetTime(0, 0, 0);
        const int64_t W = F.DayOfWeek();
        if (!mAdaptWeeksPerMonth) {
            WeeksPerMonth = 6;
            // A month that begins on the first weekday still gets a full week of the month before:
            // K = 1 and W = 1 give day -6, seven days before the 1st. With W = 4 it is day -2, the
            // Sunday before.
            F.SetDay(W - K <= 0 ? 1 + K - W - 7 : 1 + K - W);
        } else {
            // Here such a month starts on its own 1st: K = 1 and W = 1 give day 1. For K = 2 and W
            // = 1 it is day -5, the Monday before.
            F.SetDay(W - K < 0 ? 1 + K - W - 7 : 1 + K - W);
        }
    } else if (type == ViewTypeWeek) {
        ViewDays = 7;
        const int64_t W = F.DayOfWeek();
        // Steps back to the latest first weekday: Sunday the 14th with weeks from Monday gives 14
        // + 2 - 1 - 7 = 8.
        F.SetDay(W - K < 0 ? F.Day() + K - W - 7 : F.Day() + K - W);
    } else if (type == ViewTypeDays) {
        const int64_t W = F.DayOfWeek();
        // Five days always run from Monday, whatever the first weekday is: Wednesday the 14th
        // gives 14 - 4 + 2 = 12. Other counts from 3 up start a day early, while one or two start
        // on the display date.
        if (ViewDays == 5)
            F.SetDay(F.Day() - W + 2);
        else if (ViewDays >= 3)
            F.SetDay(F.Day() - 1);
    }
    F.SetTime(0, 0, 0);
    first = F;

    Date L = display;
    if (type == ViewTypeYear) {
        L.SetMonth(12);
        L.SetDay(31);
        endOfDay(L);
    } else if ((type == ViewTypeMonth || type == ViewTypePicker) && mAdaptWeeksPerMonth) {
        // Day 1 is set before the month moves on; from 31 January, February would otherwise
        // overflow into March. One day less is then the last day of the displayed month.
        L.SetDay(1);
        L.SetMonth(L.Month() + 1);
        L.SetDay(L.Day() - 1);
        L.SetTime(0, 0, 0);
        // Calendar days, so that a daylight-saving change counts as one day.
        const int64_t days = L.DayNumber() - F.DayNumber() + 1;
        // Rounds up to whole weeks: 28 days give 34 / 7 = 4, and 37 days give 43 / 7 = 6.
        WeeksPerMonth = (days + 6) / 7;
        L = F;
        L.SetDay(L.Day() + 7 * WeeksPerMonth);
        L.SetSecond(L.Second() - 1);
    } else if (type == ViewTypeMonth || type == ViewTypePicker) {
        WeeksPerMonth = 6;
        L = F;
        L.SetDay(L.Day() + 42);
        L.SetSecond(L.Second() - 1);
    } else if (type == ViewTypeWeek) {
        L = F;
        L.SetDay(L.Day() + 6);
        endOfDay(L);
    } else if (type == ViewTypeDays) {
        L = F;
        L.SetDay(F.Day() + ViewDays - 1);
        endOfDay(L);
    } else {
        L = F;
        endOfDay(L);
    }
    last = L;
}

void CalendarView::ViewChanged() {
    // The old range is kept for comparison, since clearing it is what makes LastDate and FirstDate
    // compute anew. An unmoved range leaves the caches alone and does not disturb the host.
    const std::optional<Date> oldFirst = mFirstDate, oldLast = mLastDate;
    mFirstDate.reset();
    mLastDate.reset();
    if (!mDisplayDate) return;
    const Date last = LastDate();
    const Date first = FirstDate();
    const bool moved = !oldFirst || !oldLast || oldFirst->TotalSeconds() != first.TotalSeconds() ||
                       oldLast->TotalSeconds() != last.TotalSeconds();
    if (!moved) return;
    // Enough for the 366 days of a leap year with one slot to spare; entries already present are
    // kept.
    if (ViewType() == ViewTypeYear) DayColor.resize(367);
    DisplayEvents.clear();
    MonthsPopup.Visible = false;
    MoreEventsDate.reset();
    EraseBuffers();
    // Raised last, with copies of the dates, so that a handler finds the new range and emptied
    // caches and may itself change the view.
    if (ViewChange.isSet()) ViewChange(Date(first), Date(last));
}

// ---------------------------------------------------------------- styles, names and patterns

void CalendarView::SetStyle(int64_t Type) {
    mStyle = Type;
    EraseBuffers();
    // Everything below must follow this call, which clears MyStyle and would undo it.
    calstyle::Apply(Type, MyColors, MyStyle);
    if (Type == 0 || Type == 1 || Type == 3)
        MyColors.NewEventColor = orv::fromQColor(QApplication::palette().color(QPalette::Highlight)) & 0xFFFFFFu;
    if (Type == 0 || Type == 1 || Type == 3 || Type == 4) MyStyle.WHourLineLeft = TimeWidth;
    // No look turns this off again, so it outlasts a change to another style. ColorWeekend
    // likewise keeps its value under looks 0, 1, 2 and 4.
    if (Type == 1) SetAdaptWeeksPerMonth(true);
    if (Type == 3) ColorWeekend = false;
    if (Type == 5) {
        // Zero means that no accent was chosen, so pure black cannot serve as one.
        if (MyColors.AccentColor == 0) MyColors.AccentColor = 0x99C8E9;
        const Color accent = MyColors.AccentColor;
        MyColors.WeekNumberBackColor = MyColors.TodayColor = MyColors.SelectionColor = MyColors.NewEventColor = accent;
        MyColors.HeaderBackColor = ShiftColor(accent, float(MyStyle.EBodyShift));
        // The view type is read only now: a later switch to the picker takes up these values at
        // the next SetStyle.
        if (ViewType() == ViewTypePicker) {
            MyColors.TodayColor = 0x0072C6;
            MyColors.HeaderBackColor = 0xF0F0F0;
            HeaderHeight = 22;
        }
        ColorWeekend = true;
        Date one;
        // One o'clock falls in the morning, so a 12-hour clock that writes AM shows it in the
        // short time.
        one.SetHour(1);
        const bool amPm = one.ShortTime().contains("AM", Qt::CaseInsensitive) || ForceAM_PM;
        MyStyle.WTimeFormat = amPm ? "HH (A)" : "HH";
    }
    FullRefresh = true;
    RequestRepaint();
}

void CalendarView::SetupLocaleInfo() {
    calpattern::LocaleNames(
        DayNames, MonthNames, [](const Date& d) { return d.LongDate(); }, Today);
    // Sunday, whatever the locale; this also replaces a first weekday set before opening.
    SetFirstDayOfWeek(1);
}

QString CalendarView::ParseDate(const std::optional<Date>& d, const QString& format, const QString& defaultFormat) {
    return calpattern::ParseDate(d, format, defaultFormat, DayNames, MonthNames);
}

QString CalendarView::ParseTime(const std::optional<Date>& d, const QString& format, const QString& defaultFormat) {
    return calpattern::ParseTime(d, format, defaultFormat, ForceAM_PM);
}

// ---------------------------------------------------------------- picture export and printing

orv::Picture CalendarView::ExportAsPicture() { return PaintView(width(), height()); }

void CalendarView::PrintSimple(bool b) {
    QPrinter printer(QPrinter::ScreenResolution);
    if (!orv::Ui().PageSetup(printer)) return;
    // Fixes the scale of the page: 8 printable inches become 960 pixels, and the 51-pixel time
    // column becomes 0.425 inch.
    printer.setResolution(120);
    if (!orv::Ui().PrinterDialog(printer)) return;
    // Declared after the printer so that it is destroyed first; a painter must end before its
    // device goes.
    QPainter painter;
    if (!painter.begin(&printer)) return;  // no page to draw on
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    Graphics g(&painter, page.width(), page.height());
    Print(g, b);
}

void CalendarView::PrintAdvanced(Graphics* g, bool b) {
    if (g) Print(*g, b);
}

void CalendarView::Print(Graphics& g, bool b) {
    FullRefresh = true;
    // True only if this call does the freezing, so that a control already frozen stays frozen
    // afterwards.
    const bool froze = !Freeze;
    Freeze = true;
    EraseBuffers();
    // Bypasses handlePaint, so it draws even in a frozen control and is not counted as a paint. In
    // the week view HourHeight keeps the page's value until the next paint.
    paintView(g, false, b);
    FullRefresh = true;
    if (froze) Freeze = false;
    EraseBuffers();
    // The boxes now describe the page; until the next screen paint nothing
    // may be hit at them.
    clearHitBoxes();
}
