#pragma once
// The month grid of the date picker: a fixed 210 by 220 panel of labels and
// filled rectangles (no painting of its own) that shows one month as six
// weeks from Monday under a title bar with the month, the year arrows, the
// month arrows and the weekday header. The today and selected-day markers
// are rectangles moved beneath the transparent day labels.
//
// ComposeMonthGrid works out the 42 days and the marked cells as data;
// RefreshCalendar only writes that into the controls.
#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/Events.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// A filled rectangle without border.
class ZarnDateRect : public QWidget {
    Q_OBJECT
public:
    explicit ZarnDateRect(QWidget* parent, orv::Color fill);
    void SetFillColor(orv::Color c);
    orv::Color FillColor() const;
};

// A transparent, centred label whose mouse notifications go to its owner.
// The release reaches the label that took the press, and only when the press
// handler claimed it.
class ZarnDateLabel : public QLabel {
    Q_OBJECT
public:
    ZarnDateLabel(QWidget* parent, const QString& text, int index = -1);
    int Index() const { return index_; }
    void SetTextColor(orv::Color c);
    orv::Color TextColor() const;

    std::function<bool()> MouseDown;
    std::function<void()> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int index_;
    bool pressClaimed_ = false;
};

// One cell of the grid as a refresh lays it out.
struct ZarnDayCell {
    orv::Date date;
    bool inMonth = false;
};

// The 42 days shown for a month, Monday first, and the cells that carry the
// markers (-1: none). Only days of the shown month are ever marked.
struct ZarnMonthGrid {
    static constexpr int kCells = 42;
    std::array<ZarnDayCell, kCells> cells;
    int firstColumn = 0;  // cell of the 1st
    int todayCell = -1;
    int selectedCell = -1;
};
ZarnMonthGrid ComposeMonthGrid(int64_t year, int64_t month, const orv::Date& today,
                               const std::optional<orv::Date>& selected);

class ZarnEditDateCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 210, kHeight = 220, kCell = 30, kTitleHeight = 40;

    explicit ZarnEditDateCalendar(QWidget* parent = nullptr, ZarnDateClock clock = ZarnDateClock::System());

    // Settings a host gives when it places the grid.
    orv::Color TextColorDays = 0x000000;
    orv::Color TextColorDaysOut = 0xB3B3B3;
    orv::Color TextColorToday = 0xFFFFFF;
    orv::Color BackColorTitle = 0xB3B3B3;
    orv::Color BackColorDays = 0xFFFFFF;
    // The day marked as today: taken again at every refresh, so that a grid
    // kept for a long run marks the real today after midnight.
    std::optional<orv::Date> Today;
    std::optional<orv::Date> DateSelected;
    int64_t ViewMonth = 0;  // outputs of a refresh, copied from DateView
    int64_t ViewYear = 0;
    std::optional<orv::Date> DateView;  // a day of the month to show; a refresh moves it to the 1st
    QString DayNameMonday = QStringLiteral("Monday");
    QString DayNameTuesday = QStringLiteral("Tuesday");
    QString DayNameFriday = QStringLiteral("Friday");
    QString DayNameSaturday = QStringLiteral("Saturday");
    QString DayNameSunday = QStringLiteral("Sunday");
    QString DayNameThursday = QStringLiteral("Thursday");
    QString DayNameWednesday = QStringLiteral("Wednesday");
    orv::Color TextColorTitle = 0x000000;
    orv::Color TextColorNameDays = 0x4C4C4C;
    orv::Color BackColorToday = 0x333333;
    orv::Color BackColorSelected = 0xCCCCCC;
    int64_t DoubleClickWaitTicks = 30;
    QVariant Data;  // free value for the host
    orv::Color TextColorSelected = 0x000000;

    // Two clicks on one day fewer than DoubleClickWaitTicks ticks apart;
    // DateSelected holds that day.
    orv::Event<void()> DoubleClick;

    // Lays out the month of DateView: title, header, day labels, markers.
    virtual void RefreshCalendar();
    // The opening: takes today, shows the current month when no DateView was
    // given. Runs once (at the first show, or when the host calls it).
    void Event_Open();

    // The controls.
    ZarnDateRect* rctToday() const { return rctToday_; }
    ZarnDateRect* rctSelected() const { return rctSelected_; }
    ZarnDateRect* rctTop() const { return rctTop_; }
    ZarnDateLabel* lblTitle() const { return lblTitle_; }
    ZarnDateLabel* lblDay(int n) const { return (n >= 1 && n <= 7) ? lblDays_[size_t(n - 1)] : nullptr; }
    ZarnDateLabel* lblLastYear() const { return lblLastYear_; }
    ZarnDateLabel* lblLastMonth() const { return lblLastMonth_; }
    ZarnDateLabel* lblNextYear() const { return lblNextYear_; }
    ZarnDateLabel* lblNextMonth() const { return lblNextMonth_; }
    ZarnDateLabel* LblDays(int index) const {
        return (index >= 0 && index < ZarnMonthGrid::kCells) ? dayLabels_[size_t(index)] : nullptr;
    }

    // What the grid keeps between clicks and refreshes, for its host and tests.
    const std::array<std::optional<orv::Date>, ZarnMonthGrid::kCells>& DaysData() const { return daysData_; }
    int64_t LastClickTicks() const { return lastClickTicks_; }
    const std::optional<orv::Date>& LastClickDate() const { return lastClickDate_; }
    int64_t LastLabelIndex() const { return lastLabelIndex_; }

    // The input handlers, as the labels and the panel call them.
    void ArrowStep(int years, int months);
    void LblDays_MouseUp(int index);
    bool Event_KeyDown(const QString& key);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreateControls();
    void CreateTitleBar();
    void CreateDayLabels();
    void WireArrow(ZarnDateLabel* arrow, int years, int months);
    void RefreshDayLabel();
    void RefreshColours();
    void ShowMarker(ZarnDateRect* marker, int cell);
    QString GetMonthName(int64_t month, bool abbreviated) const;

    ZarnDateClock clock_;
    std::array<std::optional<orv::Date>, ZarnMonthGrid::kCells> daysData_{};
    int64_t lastClickTicks_ = 0;
    std::optional<orv::Date> lastClickDate_;
    int64_t lastLabelIndex_ = 0;
    bool opened_ = false;

    ZarnDateRect* rctToday_ = nullptr;
    ZarnDateRect* rctSelected_ = nullptr;
    ZarnDateRect* rctTop_ = nullptr;
    ZarnDateLabel* lblTitle_ = nullptr;
    std::array<ZarnDateLabel*, 7> lblDays_{};
    ZarnDateLabel* lblLastYear_ = nullptr;
    ZarnDateLabel* lblLastMonth_ = nullptr;
    ZarnDateLabel* lblNextYear_ = nullptr;
    ZarnDateLabel* lblNextMonth_ = nullptr;
    std::array<ZarnDateLabel*, ZarnMonthGrid::kCells> dayLabels_{};
};
