/*
 * Shows one month as 42 day labels and turns clicks and keys into a selected day. The controls are
 * built once in the constructor; after that RefreshCalendar takes DateView and DateSelected, has
 * ComposeMonthGrid work out the cells, and writes texts, colours and markers into the existing
 * labels. The arrows and the D key change DateView and refresh, while a click on a day only moves
 * the marker and sets DateSelected. daysData_ links the two paths: a refresh stores the date of
 * each cell there and a click looks it up, so a refresh has to come before the first click.
 */
#include "zarnfields/ZarnEditDateCalendar.h"

#include "platform/Canvas.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>

ZarnDateRect::ZarnDateRect(QWidget* parent, orv::Color fill) : QWidget(parent) {
    // Without this Qt does not paint the palette's Window colour for a child widget, and the
    // rectangle would stay invisible.
    setAutoFillBackground(true);
    SetFillColor(fill);
}

void ZarnDateRect::SetFillColor(orv::Color c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, orv::toQColor(c & 0xFFFFFF));
    setPalette(p);
}

orv::Color ZarnDateRect::FillColor() const { return orv::fromQColor(palette().color(QPalette::Window)) & 0xFFFFFF; }

ZarnDateLabel::ZarnDateLabel(QWidget* parent, const QString& text, int index) : QLabel(text, parent), index_(index) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZarnDateLabel::SetTextColor(orv::Color c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, orv::toQColor(c & 0xFFFFFF));
    setPalette(p);
}

orv::Color ZarnDateLabel::TextColor() const {
    return orv::fromQColor(palette().color(QPalette::WindowText)) & 0xFFFFFF;
}

// An ignored press goes on to the parent widget, which is what happens on labels without a
// MouseDown handler, such as the weekday names. Qt's default double-click handling calls this as
// well, so the second press of a fast pair is also claimed.
void ZarnDateLabel::mousePressEvent(QMouseEvent* e) {
    pressClaimed_ = MouseDown && MouseDown();
    if (pressClaimed_)
        e->accept();
    else
        e->ignore();
}

void ZarnDateLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Qt sends the release to the label that took the press, even when the pointer has left it,
    // and no position is checked: dragging off an arrow or a day still counts as a click on it.
    if (!pressClaimed_) return e->ignore();
    pressClaimed_ = false;
    if (MouseUp) MouseUp();
}

void ZarnDateLabel::enterEvent(QEnterEvent*) {
    if (MouseEnter) MouseEnter();
}

void ZarnDateLabel::leaveEvent(QEvent*) {
    if (MouseExit) MouseExit();
}

// Works from its arguments alone. For December 2001, whose 1st is a Saturday, n is 5: cells 0 to 4
// hold 26 to 30 November, cells 5 to 35 the month itself, and cells 36 to 41 hold 1 to 6 January.
ZarnMonthGrid ComposeMonthGrid(int64_t year, int64_t month, const orv::Date& today,
                               const std::optional<orv::Date>& selected) {
    ZarnMonthGrid g;
    const orv::Date first(year, month, 1);
    // DayOfWeek counts from Sunday as 1, while the columns start on Monday: Monday 2 gives column
    // 0, Saturday 7 gives 5, and Sunday needs its own case to give 6.
    const int n = first.DayOfWeek() == 1 ? 6 : first.DayOfWeek() - 2;
    // Taken from the built date and not from the arguments, so a month that carried into another
    // year gets the right length.
    const int length = orv::Date::DaysInMonth(first.Year(), first.Month());
    g.firstColumn = n;
    for (int cell = 0; cell < ZarnMonthGrid::kCells; ++cell) {
        // Day 0 and below are days of the month before, past the length days
        // of the month after: the date carries.
        const int k = cell - n + 1;
        ZarnDayCell& c = g.cells[size_t(cell)];
        c.date = orv::Date(first.Year(), first.Month(), k);
        c.inMonth = k >= 1 && k <= length;
        // Days of the neighbouring months keep their date but can never become the today or
        // selected cell.
        if (!c.inMonth) continue;
        if (c.date.SameDay(today)) g.todayCell = cell;
        if (selected && c.date.SameDay(*selected)) g.selectedCell = cell;
    }
    return g;
}

ZarnEditDateCalendar::ZarnEditDateCalendar(QWidget* parent, ZarnDateClock clock)
    : QWidget(parent), clock_(std::move(clock)) {
    setGeometry(0, 0, kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    // Needed for keyPressEvent to receive keys; the click handlers call setFocus for the same
    // reason.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, orv::toQColor(0xFFFEFE));
    setPalette(p);
    CreateControls();
}

void ZarnEditDateCalendar::CreateControls() {
    // Created bottom to top: the markers lie beneath the day labels, the
    // selected marker above the today marker.
    rctToday_ = new ZarnDateRect(this, 0x333333);
    rctToday_->setGeometry(20, 260, kCell, kCell);
    rctSelected_ = new ZarnDateRect(this, 0xCCCCCC);
    rctSelected_->setGeometry(200, 260, kCell, kCell);
    rctSelected_->hide();
    rctTop_ = new ZarnDateRect(this, 0xB3B3B3);
    rctTop_->setGeometry(0, 0, kWidth, kTitleHeight);
    CreateTitleBar();
    CreateDayLabels();
}

void ZarnEditDateCalendar::CreateTitleBar() {
    lblTitle_ = new ZarnDateLabel(this, QStringLiteral("Month Year"));
    lblTitle_->setGeometry(40, 0, 130, 20);
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);
    // Claiming the press is what lets MouseUp run, so a click on the title gives the grid the
    // keyboard focus.
    lblTitle_->MouseDown = [] { return true; };
    lblTitle_->MouseUp = [this] { setFocus(); };
    static constexpr const char* kShort[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // Tuesday to Sunday first, Monday after them.
    for (int n : {2, 3, 4, 5, 6, 7, 1}) {
        auto* l = new ZarnDateLabel(this, QLatin1String(kShort[n - 1]));
        l->setGeometry(30 * (n - 1), 20, kCell, 20);
        l->SetTextColor(TextColorNameDays);
        lblDays_[size_t(n - 1)] = l;
    }
    QFont arrows(QStringLiteral("Courier New"));
    arrows.setStyleHint(QFont::Monospace);
    arrows.setPixelSize(14);
    arrows.setBold(true);
    const struct {
        ZarnDateLabel** label;
        const char16_t* text;
        int left, years, months;
    } kArrows[] = {
        {&lblLastYear_, u"\u25C4\u25C4", 0, -1, 0},
        {&lblLastMonth_, u"\u25C4", 20, 0, -1},
        {&lblNextYear_, u"\u25BA\u25BA", 190, 1, 0},
        {&lblNextMonth_, u"\u25BA", 170, 0, 1},
    };
    for (const auto& a : kArrows) {
        *a.label = new ZarnDateLabel(this, QString::fromUtf16(a.text));
        (*a.label)->setGeometry(a.left, 0, 20, 20);
        (*a.label)->setFont(arrows);
        WireArrow(*a.label, a.years, a.months);
    }
}

// The step is captured by value, so each arrow keeps its own after the table in CreateTitleBar is
// gone. The action waits for the release, and the cursor is set on the whole grid and reset on
// leaving the arrow.
void ZarnEditDateCalendar::WireArrow(ZarnDateLabel* arrow, int years, int months) {
    arrow->MouseDown = [] { return true; };
    arrow->MouseUp = [this, years, months] { ArrowStep(years, months); };
    arrow->MouseEnter = [this] { setCursor(Qt::PointingHandCursor); };
    arrow->MouseExit = [this] { setCursor(Qt::ArrowCursor); };
}

void ZarnEditDateCalendar::CreateDayLabels() {
    // A sample month of 31 days from a Saturday until the first refresh.
    auto make = [this](int i) {
        // Cell 0 shows 26, cell 4 shows 30, cell 5 shows 1, cell 35 shows 31 and cell 36 shows 1
        // again.
        const bool before = i<5, after = i> 35;
        const int day = before ? 26 + i : after ? i - 35 : i - 4;
        auto* l = new ZarnDateLabel(this, QString::number(day), i);
        l->setGeometry(kCell * (i % 7), kTitleHeight + kCell * (i / 7), kCell, kCell);
        l->SetTextColor(before || after ? 0xB3B3B3 : 0x000000);
        l->MouseDown = [] { return true; };
        l->MouseUp = [this, i] { LblDays_MouseUp(i); };
        dayLabels_[size_t(i)] = l;
    };
    // Label 1 is created last. Each label is stored under its own index, so the order of creation
    // does not affect lookups.
    make(0);
    for (int i = 2; i < ZarnMonthGrid::kCells; ++i) make(i);
    make(1);
}

// A host may call this before the first show, and showEvent then finds opened_ set and does
// nothing. Later shows do not refresh through here either, so a host that changes DateView or a
// colour afterwards has to call RefreshCalendar itself.
void ZarnEditDateCalendar::Event_Open() {
    if (opened_) return;
    opened_ = true;
    Today = clock_.Now();
    if (!DateView) DateView = clock_.Now();
    RefreshCalendar();
}

void ZarnEditDateCalendar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Event_Open();
}

// Colours are copied from the public settings at each refresh, which is when a host's change to
// them becomes visible.
void ZarnEditDateCalendar::RefreshColours() {
    for (ZarnDateLabel* l : {lblTitle_, lblLastYear_, lblLastMonth_, lblNextMonth_, lblNextYear_})
        l->SetTextColor(TextColorTitle);
    rctTop_->SetFillColor(BackColorTitle);
    QPalette p = palette();
    p.setColor(QPalette::Window, orv::toQColor(BackColorDays & 0xFFFFFF));
    setPalette(p);
    rctToday_->SetFillColor(BackColorToday);
    rctSelected_->SetFillColor(BackColorSelected);
}

void ZarnEditDateCalendar::RefreshDayLabel() {
    // The order has to match lblDays_, where index 0 is Monday.
    const QString* names[] = {&DayNameMonday, &DayNameTuesday,  &DayNameWednesday, &DayNameThursday,
                              &DayNameFriday, &DayNameSaturday, &DayNameSunday};
    for (int n = 0; n < 7; ++n) {
        // Two characters are shown, so Monday becomes Mo; a shorter name is shown whole.
        lblDays_[size_t(n)]->setText(names[n]->left(2));
        lblDays_[size_t(n)]->SetTextColor(TextColorNameDays);
    }
}

// Only the rectangle moves; the label above it keeps its text and colour. The cell must be within
// 0 to 41, which callers check first.
void ZarnEditDateCalendar::ShowMarker(ZarnDateRect* marker, int cell) {
    const ZarnDateLabel* l = dayLabels_[size_t(cell)];
    marker->setGeometry(l->x(), l->y(), kCell, kCell);
    marker->show();
}

void ZarnEditDateCalendar::RefreshCalendar() {
    // Today is read at every refresh: a grid kept open over midnight, or kept
    // hidden between uses, marks the day it shows on.
    Today = clock_.Now();
    RefreshColours();
    rctToday_->hide();
    rctSelected_->hide();
    RefreshDayLabel();
    // With nothing selected, today becomes the selection, so hosts find DateSelected filled after
    // a refresh.
    if (!DateSelected) DateSelected = clock_.Now();
    if (!DateView) DateView = clock_.Now();
    // On the 1st, a month step cannot overshoot: from 31 January one month on would carry into
    // March, from 1 January it gives 1 February.
    DateView->SetDay(1);
    ViewYear = DateView->Year();
    ViewMonth = DateView->Month();
    const ZarnMonthGrid g = ComposeMonthGrid(ViewYear, ViewMonth, *Today, DateSelected);
    for (int i = 0; i < ZarnMonthGrid::kCells; ++i) {
        const ZarnDayCell& c = g.cells[size_t(i)];
        ZarnDateLabel* l = dayLabels_[size_t(i)];
        daysData_[size_t(i)] = c.date;
        l->setText(QString::number(c.date.Day()));
        orv::Color text = c.inMonth ? TextColorDays : TextColorDaysOut;
        if (c.inMonth) {
            QFont f = l->font();
            f.setBold(false);
            f.setUnderline(false);
            l->setFont(f);
        }
        if (i == g.todayCell) text = TextColorToday;
        // Comes after the today test, so a day that is both gets the selected text colour,
        // matching the selected marker that lies above the today marker.
        if (i == g.selectedCell) text = TextColorSelected;
        l->SetTextColor(text);
    }
    if (g.todayCell >= 0) ShowMarker(rctToday_, g.todayCell);
    if (g.selectedCell >= 0) {
        ShowMarker(rctSelected_, g.selectedCell);
        lastLabelIndex_ = g.selectedCell;
        lastClickDate_ = g.cells[size_t(g.selectedCell)].date;
    }
    lblTitle_->setText(GetMonthName(DateView->Month(), false) + QLatin1Char(' ') + QString::number(DateView->Year()));
}

QString ZarnEditDateCalendar::GetMonthName(int64_t month, bool abbreviated) const {
    // Answers an empty text for a month outside 1 to 12, before the locale is asked.
    if (month < 1 || month > 12) return {};
    const QString name =
        QLocale::system().monthName(int(month), abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
    // Each word with a capital initial.
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1].isSpace()) out[i] = out[i].toUpper();
    return out;
}

// The date carries over year ends: one month on from December sets month 13, which is January of
// the next year. DateSelected stays as it is, so its marker is hidden while another month is shown
// and returns with its own month.
void ZarnEditDateCalendar::ArrowStep(int years, int months) {
    if (!DateView) DateView = clock_.Now();
    if (years) DateView->SetYear(DateView->Year() + years);
    if (months) DateView->SetMonth(DateView->Month() + months);
    RefreshCalendar();
    setFocus();
}

void ZarnEditDateCalendar::LblDays_MouseUp(int index) {
    if (index < 0 || index >= ZarnMonthGrid::kCells) return;
    // A click on a day of a neighbouring month selects it and moves the marker there, but the grid
    // stays on the shown month and text colours wait for the next refresh.
    ShowMarker(rctSelected_, index);
    DateSelected = daysData_[size_t(index)];
    // A tick value of 0 means no click yet, which matters because a refresh also fills
    // lastClickDate_ and the first click on the selected day would otherwise match. With a wait of
    // 30, clicks at ticks 100 and 129 make a double click, and 100 and 130 do not.
    if (lastClickTicks_ > 0 && lastClickDate_ == DateSelected &&
        clock_.Ticks() - lastClickTicks_ < DoubleClickWaitTicks)
        DoubleClick();
    // Stored after the comparison and after DoubleClick has run, so this click becomes the first
    // of a possible next pair.
    lastLabelIndex_ = index;
    lastClickTicks_ = clock_.Ticks();
    lastClickDate_ = DateSelected;
    setFocus();
}

bool ZarnEditDateCalendar::Event_KeyDown(const QString& key) {
    // Both dates move to today; setting DateSelected alone would leave the grid on another month
    // with no day marked.
    if (key.toUpper() == QLatin1String("D")) {
        DateSelected = clock_.Now();
        DateView = clock_.Now();
        ViewMonth = DateView->Month();
        ViewYear = DateView->Year();
        RefreshCalendar();
    }
    return false;
}

void ZarnEditDateCalendar::keyPressEvent(QKeyEvent* e) {
    if (Event_KeyDown(orv::KeyText(e->key(), e->text())))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}
