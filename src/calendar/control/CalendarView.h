#pragma once
// The calendar control: a custom-drawn canvas that shows the event list in
// one of six views (month picker, year, month, week, day, n days), lets the
// user move, resize and create events with the mouse, and reports to its
// host window through sixteen events.
//
// Painting is dispatched by view type to drawing routines that the view
// folders define (week, month, year); the control and its views are one
// library, and their state is not open to the host. Every change asks for a repaint
// through Redisplay, which only shortens the refresh timer: any number of
// changes before its next tick cost one repaint.
#include "calendar/control/CalendarPaint.h"
#include "calendar/control/CalendarRecords.h"
#include "calendar/model/CalendarModel.h"
#include "platform/Canvas.h"
#include "platform/Date.h"
#include "platform/Events.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

#include <QMenu>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CalendarPaintCache;
struct MonthLabel;
struct MonthLayout;
struct MonthLayoutInput;
struct MonthShown;
struct YearLayout;
class CalendarYearColors;
class CalendarYearPicker;

class CalendarView : public orv::Canvas, public CalendarModel {
public:
    using Colors = CalendarColors;
    using Styles = CalendarStyles;
    using MonthPopup = CalendarMonthPopup;
    using Graphics = orv::Graphics;
    using Color = orv::Color;
    using Date = orv::Date;

    static constexpr int64_t ViewTypePicker = 0;
    static constexpr int64_t ViewTypeYear = 1;
    static constexpr int64_t ViewTypeMonth = 2;
    static constexpr int64_t ViewTypeWeek = 3;
    static constexpr int64_t ViewTypeDay = 4;
    static constexpr int64_t ViewTypeDays = 5;

    explicit CalendarView(QWidget* parent = nullptr);
    ~CalendarView() override;

    // ---- Events to the host ------------------------------------------------
    // True shows the filled menu; the event is the one under the point, or null.
    orv::Event<bool(QMenu& base, int64_t x, int64_t y, CalendarEventPtr e)> ConstructContextualMenu;
    orv::Event<void(Date day)> DateSelected;
    // Raised at each drag step that moved an event or changed its end. (The
    // integer DragEvent below is the running drag's kind.)
    orv::Event<void(CalendarEventPtr e)> OnDragEvent;
    // Escape during a move or a change of the end: the event is back at the
    // times it had when the press began.
    orv::Event<void(CalendarEventPtr e)> DragCancelled;
    // The edited event, which replaces the double-clicked one; null keeps the list.
    orv::Event<CalendarEventPtr(CalendarEventPtr e)> EditEvent;
    orv::Event<void(Date start, Date end)> NewEvent;
    orv::Event<void()> Open;
    orv::Event<void(Date first, Date last)> ViewChange;
    // True when the host shows the text itself.
    orv::Event<bool(QString text, CalendarEventPtr e)> ShowHelptag;
    orv::Event<bool(int64_t x, int64_t y)> DoubleClick;
    orv::Event<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)> MouseWheel;
    orv::Event<bool(QString key)> KeyDown;
    // True lets the edited occurrence replace its recurring event.
    orv::Event<bool(CalendarEventPtr recurring)> EditOrDeleteRecurrentEvent;
    orv::Event<void()> Close;
    orv::Event<void(CalendarEventPtr e)> EventClicked;
    // True when the host lists the day's events itself.
    orv::Event<bool(Date day)> ShowMoreEvents;

    // ---- View and dates ------------------------------------------------------
    int64_t ViewType() const { return mViewType; }
    void SetViewType(int64_t v);
    int64_t ViewDays = 5;
    // The control's own date object; changing it in place moves the view
    // only once ViewChanged runs.
    std::optional<Date>& DisplayDate() { return mDisplayDate; }
    // A date on the day already shown changes nothing; none means now.
    void SetDisplayDate(const std::optional<Date>& d);
    // Whether the range has a display date to be built on (false before opening).
    bool HasRange() const { return mDisplayDate.has_value(); }
    uint8_t FirstDayOfWeek() const { return mFirstDayOfWeek; }
    void SetFirstDayOfWeek(uint8_t day);
    bool AdaptWeeksPerMonth() const { return mAdaptWeeksPerMonth; }
    void SetAdaptWeeksPerMonth(bool adapt);
    bool YearHeatMap() const { return mYearHeatMap; }
    void SetYearHeatMap(bool v);
    bool YearMultipleEvents() const { return mYearMultipleEvents; }
    void SetYearMultipleEvents(bool v);
    int64_t YearMonthsAmount() const { return mYearMonthsAmount; }
    void SetYearMonthsAmount(int64_t v);

    // ---- Hour grid -------------------------------------------------------------
    float DayStartHour = 8.0f;
    float DayEndHour = 18.0f;
    int64_t minHourHeight() const { return mminHourHeight; }
    void SetminHourHeight(int64_t v);
    double ScrollPosition() const { return mScrollPosition; }
    void SetScrollPosition(double v);
    int64_t VisibleHours() const;
    bool LockDayEventsHeight = false;
    bool ForceAM_PM = false;

    // ---- Behaviour ---------------------------------------------------------------
    bool DragEvents = false;
    bool CreateWithDrag = false;
    bool Animate = true;
    bool DisableScroll = false;
    bool HighlightLockedEvents = false;

    // ---- Appearance and texts --------------------------------------------------
    bool Border = true;
    bool ColorWeekend = false;
    bool DisplayWeeknumber = false;
    bool TransparentBackground = false;
    QString TextFont;
    Colors MyColors;
    Styles MyStyle;
    int64_t StyleType() const { return mStyle; }
    int64_t minHGap = 0;
    int64_t minVGap = 0;
    QString HelpTagFormat;
    QString WeekHeaderTextFormat;
    std::vector<QString> MonthNames = std::vector<QString>(13);
    static std::vector<QString> DayNames;  // shared by every calendar, 1 Sunday .. 7 Saturday
    static std::shared_ptr<orv::Picture> picLockedEvents;
    static std::shared_ptr<orv::Picture> picCloseMonthPopup;

    // ---- Operations ----------------------------------------------------------------
    virtual std::optional<Date> DateForXY(int64_t X, int64_t Y);
    void Redisplay(bool Full) override;
    virtual void Scroll(int64_t dx, int64_t dy);
    void FocusOn(const CalendarEventPtr& e) override;
    virtual void SetStyle(int64_t Type);
    virtual void PrintSimple(bool b);
    virtual void PrintAdvanced(Graphics* g, bool b);
    virtual orv::Picture ExportAsPicture();
    // Paints the current view as the screen shows it into `picture`, at the
    // picture's size; the control takes that size first, so that the boxes
    // found afterwards are the ones drawn. The screen paint, tests,
    // benchmarks and the screens program all paint through here.
    void PaintView(orv::Picture& picture);
    orv::Picture PaintView(int width, int height);

    // Colour and drawing helpers shared by the views.
    static Color ShiftColor2(Color c, int64_t step) { return calpaint::ShiftColor2(c, step); }
    static Color InvertColor(Color c) { return calpaint::InvertColor(c); }
    static Color mixColor(Color c1, Color c2, int64_t weight) { return calpaint::mixColor(c1, c2, weight); }
    static void gradient(Graphics& g, int64_t first, int64_t length, Color c1, Color c2, bool vertical, int64_t alpha) {
        calpaint::gradient(g, first, length, c1, c2, vertical, alpha);
    }
    static void gradient2(Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h, Color c1, Color c2, bool vertical,
                          int64_t alpha, int64_t /*unused*/) {
        calpaint::gradient2(g, x, y, w, h, c1, c2, vertical, alpha);
    }
    static void DrawTexture(Graphics& g, const std::shared_ptr<orv::Picture>& p, bool tileX, bool tileY,
                            bool keepColours) {
        calpaint::DrawTexture(g, p.get(), tileX, tileY, keepColours);
    }
    static void DrawDottedLine(Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        calpaint::DrawDottedLine(g, x1, y1, x2, y2);
    }

    // The platform's notifications, public so that tests can drive them.
    void Event_Open();
    void Event_Close();
    void Event_Paint(Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseEnter() override {}
    void Event_MouseExit() override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void Event_DoubleClick(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_KeyUp(const QString&) override {}
    bool Event_ConstructContextualMenu(QMenu& base, int x, int y) override;
    void Event_DropObject(const orv::DropItem& item, int x, int y) override;
    void Event_Deactivate() {}
    void Event_EnableMenuItems() {}

    // Paints done by handlePaint (the coalescing of repaints is behaviour).
    int64_t PaintsDone() const { return paintsDone_; }
    // Runs the refresh timer's action now, as its tick would.
    void TimerAction();
    bool IsOpened() const { return opened_; }

protected:
    // The current date and time, as the refresh timer and the pickers read
    // it; tests give the control a clock of their own here.
    virtual Date Now() const { return Date(); }

    // ---- Operations of the control and its views ------------------------------------
    virtual CalendarEventPtr EventForXY(int64_t X, int64_t Y, bool ClearHover);
    virtual QString ParseDate(const std::optional<Date>& d, const QString& format, const QString& defaultFormat);
    QString ParseTime(const std::optional<Date>& d, const QString& format, const QString& defaultFormat);
    virtual Color ShiftColor(Color c, float amount) { return calpaint::ShiftColor(c, amount); }
    virtual Color AlphaColor(Color c, int64_t percent, bool force) {
        return calpaint::AlphaColorPercent(c, percent, force);
    }
    virtual Color AlphaColor(Color c, Color source, bool force) { return calpaint::AlphaColorFrom(c, source, force); }
    virtual Color GetWindowColor();

    // Drawing routines of the views.
    virtual void DrawBackgroundMonth(Graphics& g, int64_t rows, float ColumnWidth, float RowHeight, bool b);
    virtual void DrawBackgroundWeek(Graphics& g, float ColumnWidth, bool b);
    virtual void DrawBackgroundYear(Graphics& g, bool printing, bool b);
    virtual void DrawEventsMonth(Graphics& g, int64_t rows, float ColumnWidth, float RowHeight);
    virtual void DrawEventsWeek(Graphics& g, float ColumnWidth);
    virtual void DrawScrollBar(Graphics& g);
    virtual void DrawTime(Graphics& g, float ColumnWidth);
    virtual void DrawEvent(Graphics& g, CalendarEvent& e, int64_t x, int64_t y, int64_t w, int64_t h, bool b);
    virtual void DrawMonthPopup(Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h);
    virtual QString getTimeTextForWeek(const QString& format, int64_t row, int64_t firstRow, Date d);
    virtual void SetDayColor();
    void DrawPicker(Graphics& g);
    void DrawPickerMonth(Graphics& g);
    // Fills g with the hosting window's background and backdrop.
    virtual void DrawBackground(Graphics& g);

    // Painting.
    virtual void handlePaint(Graphics* g, const std::vector<QRect>& areas);
    virtual void EraseBuffers() {}
    virtual int64_t HiDPI();
    virtual int64_t FindScreen();
    // Operations kept for subclasses; they have no effect.
    virtual void DrawEventsWeek_old(Graphics&, float) {}
    virtual void DrawEventsMonth_old(Graphics&, int64_t, float, float) {}
    virtual QString DrawHTMLPicker() { return QString(); }
    virtual QString DrawHTMLYear() { return QString(); }
    virtual QString DrawHTMLYearSingle(const Date&) { return QString(); }
    virtual void SetupCSS() {}
    virtual void SetupHTML() {}
    virtual void HandleLoader(bool) {}

    // Input.
    virtual bool handleMouseDown(int64_t X, int64_t Y);
    virtual void handleMouseUp(int64_t X, int64_t Y);
    virtual void HandleDragEvent(int64_t X, int64_t Y);
    // A pressed event starts to move or to change its end: its times are kept
    // so that Escape can put it back.
    void BeginEventDrag(int64_t kind);
    // Escape during a move or a change of the end.
    void CancelEventDrag();
    // A recurring event's occurrences are made anew at every paint; the one
    // under the pointer and the one last moved or resized stay the objects the
    // gestures hold (see keepHeldOccurrence).
    std::optional<std::vector<CalendarEventPtr>> CheckRecurringEvents(const CalendarEventPtr& event,
                                                                      const Date& RangeStart,
                                                                      const Date& RangeEnd) override;

    // ---- State of the control and its views (no host reads it) ------------------
    int64_t HeaderHeight = 0;
    int64_t HourHeight = 0;
    int64_t WeeksPerMonth = 0;
    uint8_t TimeWidth = 0;
    int64_t ViewHeight = 0;
    bool HideNightTime = false;
    bool ShowScrollBar = false;
    bool HideScrollbar = false;
    MonthPopup MonthsPopup;
    std::optional<Date> MoreEventsDate;
    int64_t PickerView = 0;
    int64_t AnimationInProgress = 0;
    CalendarEventPtr LastMouseOver;
    int64_t LastDayOver = -1;
    bool DayEventClicked = false;
    int64_t DragOffset = 0;
    bool DragViewHeight = false;
    int64_t lastX = 0;
    int64_t lastY = 0;
    std::vector<std::shared_ptr<CalendarYearColors>> DayColor;
    std::unique_ptr<orv::Timer> RefreshTimer;
    int64_t DayEventsHeight = -1;
    int64_t ScrollBarWidth = 0;
    int64_t ScrollBarHeight = 0;
    bool MovingScrollBar = false;
    int64_t DragEvent = 0;  // 0 none, 1 locked event pressed, 2 moving, 3 changing the end
    // The pressed event's times when its move or end change began, for Escape.
    std::optional<Date> DragOriginStart, DragOriginEnd;
    // The occurrence copy last moved or resized, and the day its series gave
    // it: it keeps the times the drag gave it until the series is replaced.
    struct HeldOccurrence {
        CalendarEventPtr copy;
        int64_t day = 0;
    } movedOccurrence_;
    bool DragBack = false;
    bool DropObject = false;
    std::shared_ptr<CalendarYearPicker> mYearPicker;
    std::optional<orv::Picture> oldBuffer;
    int64_t lastAutoScroll = 0;

    // ---- Month view (views/month) ----
    // Hit boxes beyond an entry's own DrawX..DrawH: the later rows of a bar
    // that wraps, and the "+N" labels of further days that count a hidden
    // entry. Every month paint rebuilds them; EventForXY asks through
    // MonthHitBoxContains.
    struct MonthHitBox {
        std::weak_ptr<CalendarEvent> Event;
        int64_t X, Y, W, H;
    };
    std::vector<MonthHitBox> MonthHitBoxes;
    bool MonthHitBoxContains(const CalendarEvent& e, int64_t X, int64_t Y) const;

    // The control opens when it is first shown (or when a host calls Event_Open).
    void showEvent(QShowEvent* e) override;
    void ComputeVisibleRange(Date& first, Date& last) override;
    // Recomputes the range; when it moved, drops the display caches and raises ViewChange.
    virtual void ViewChanged();
    void SetupLocaleInfo();
    int64_t GetLocaleInfo(int64_t, QByteArray&, QString&) { return 0; }
    void AutoScroll(int64_t dx, int64_t dy);
    // Draws like a paint, sized to g, without the time marker and scroll bar.
    void Print(Graphics& g, bool b);
    // Asks the platform for a repaint of the whole control (not inside a change).
    virtual void RequestRepaint();

    int64_t mViewType = 2;
    bool mAdaptWeeksPerMonth = true;
    std::optional<Date> mDisplayDate;
    uint8_t mFirstDayOfWeek = 0;
    int64_t mminHourHeight = 0;
    double mScrollPosition = 0;
    int64_t mStyle = 0;
    bool mYearHeatMap = false;
    bool mYearMultipleEvents = false;
    int64_t mYearMonthsAmount = 0;

private:
    friend class WeekEventPass;

    // Paints the current view into g: the screen paint and printing share it.
    void paintView(Graphics& g, bool screen, bool b);
    void paintMonth(Graphics& g, bool b);
    void paintWeek(Graphics& g, bool screen, bool b);
    // Rebuilds the display list for the visible range; while a range is being
    // dragged out it holds a preview event of that range in front, in
    // NewEventColor.
    void rebuildWeekDisplayList();
    // The month's event pass: laid out as data, applied to the entries and
    // hit boxes, then drawn.
    MonthLayoutInput monthLayoutInput(Graphics& g, int64_t weeks, float w, float h);
    void applyMonthLayout(const MonthLayout& layout);
    void paintMonthLayout(Graphics& g, const MonthLayout& layout);
    void drawMonthBar(Graphics& g, const MonthShown& s, const QString& time);
    void drawMonthTimed(Graphics& g, const MonthShown& s, const QString& time, float columnWidth);
    void drawMonthLabel(Graphics& g, const MonthLabel& label);
    // Steps of the week grid (DrawBackgroundWeek).
    void layOutWeekBand(Graphics& g, const Date& first);
    void drawWeekCorner(Graphics& g, const Date& first, int64_t B);
    bool weekLongTitles(Graphics& g, const Date& first, float ColumnWidth);
    void drawWeekColumns(Graphics& g, const Date& first, float ColumnWidth, bool HighlightToday, int64_t B,
                         double offset);
    void drawWeekLines(Graphics& g, float ColumnWidth, double offset);
    void drawPickerDayNames(Graphics& g, float cw);
    // Steps of the month grid (DrawBackgroundMonth).
    struct MonthDayCell {
        float x = 0, top = 0, textX = 0, baseline = 0;
        bool today = false, otherMonth = false, selected = false;
    };
    void drawMonthColumns(Graphics& g, int64_t weeks, float colW, float rowH, bool markToday);
    void drawMonthTitle(Graphics& g);
    void drawMonthDays(Graphics& g, int64_t weeks, float colW, float rowH, bool markToday);
    void drawMonthDay(Graphics& g, const Date& d, int64_t i, const MonthDayCell& cell, float colW, float rowH);
    void drawMonthLines(Graphics& g, int64_t weeks, float colW, float rowH);
    // Steps of the month view's day pop-up (DrawMonthPopup).
    std::vector<CalendarEvent*> monthPopupEntries(const Date& day) const;
    void drawMonthPopupFrame(Graphics& g, const QString& header, int64_t x, int64_t y, int64_t Wp, int64_t Hp);
    void drawMonthPopupList(Graphics& g, const std::vector<CalendarEvent*>& listed, int64_t x, int64_t y, int64_t I);
    // Steps of the year view (DrawBackgroundYear).
    struct YearCell {
        int64_t firstDay = 0;  // day number of the view's first day
        int64_t x = 0;
        double top = 0, baseline = 0;
        bool own = false, today = false;
    };
    orv::Picture yearMonthTemplate(const YearLayout& l);
    void drawYearMonth(Graphics& g, const YearLayout& l, const orv::Picture& tpl, int64_t i, const Date& month, bool b,
                       std::array<double, 32>& numberWidth);
    void drawYearDay(Graphics& g, const YearLayout& l, const Date& cell, const YearCell& at,
                     const std::array<double, 32>& numberWidth);
    // The hour labels in the time column, one on each hour line that shows.
    void drawHourLabels(Graphics& g, const Date& first, double offset);
    // Forgets the boxes of the last paint, so entries not drawn again cannot be hit.
    void clearHitBoxes();
    bool firstSelectionStep();
    void selectionChanged();
    void timeSelectionStep(int64_t X, int64_t Y);
    void daySelectionStep(int64_t X, int64_t Y);
    void monthMoveStep(int64_t X, int64_t Y);
    void bandHeightStep(int64_t Y);
    void scrollBarStep(int64_t X, int64_t Y);
    // Puts `held` in place of the occurrence of `series` made for `day`;
    // unless `ownTimes`, it takes that occurrence's times.
    static void keepHeldOccurrence(std::vector<CalendarEventPtr>& made, const CalendarEventPtr& series,
                                   const CalendarEventPtr& held, int64_t day, bool ownTimes);
    QString helpTagText(CalendarEvent& e) const;
    // The event list's entry that is, or stands for, e (after a host reloaded the list).
    int64_t positionInEvents(const CalendarEventPtr& e, const QString& id) const;
    std::optional<Date> yearDateForXY(int64_t X, int64_t Y);
    std::optional<Date> pickerDateForXY(int64_t X, int64_t Y);
    std::optional<Date> monthDateForXY(int64_t X, int64_t Y);
    std::optional<Date> weekDateForXY(int64_t X, int64_t Y);
    // The day of the week view's column under X, at 00:00.
    std::optional<Date> weekColumnDay(int64_t X);
    void weekTimeAt(Date& day, int64_t Y);
    static Date startOfDayOf(const Date& d);
    void refresh();

    bool opened_ = false;
    int64_t paintsDone_ = 0;
    std::unique_ptr<CalendarPaintCache> paintCache_;
};
