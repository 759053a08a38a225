/*
 * Shows a calendar in a frameless modal dialog and hands the double-clicked day back to the
 * caller. ShowModal loads the starting day into the calendar and blocks in RunModal; a double
 * click, Close, Escape or the loss of activation hides the dialog, which ends the modal loop. The
 * caller then reads DayPicked before trusting DateSelected, which keeps its earlier value when
 * nothing was picked.
 */
#include "zarnfields/ZarnEditDateWindow.h"

#include "foundation/ZarnMojave.h"
#include "platform/FocusInView.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>

ZarnEditDateWindow& ZarnEditDateWindow::Instance() {
    return instance_.Get([] { return new ZarnEditDateWindow; });
}

ZarnEditDateWindow::ZarnEditDateWindow(ZarnDateClock clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    // Made before CreateControls, which gives it this window as parent and sets its place and
    // colours.
    calendar_ = new ZarnEditDateCalendar(nullptr, std::move(clock));
    CreateControls();
    RunModal = [](ZarnEditDateWindow& w) { w.exec(); };
    // The calendar opens before the window does, so the colours and selection set by the window's
    // own opening have the last word.
    calendar_->Event_Open();
    Event_Open();
}

void ZarnEditDateWindow::CreateControls() {
    cmdChiudi_ = new QPushButton(QStringLiteral("Close"), this);
    cmdChiudi_->setObjectName(QStringLiteral("cmdChiudi"));
    // Outside the window on purpose: x runs from -82 to -12, and y starts at 232 in a height of
    // 220. It is not hidden or disabled, so reject can still click it.
    cmdChiudi_->setGeometry(-82, 232, 70, 22);
    // Without these two settings the dialog could take Close as its default button, and Enter
    // would press it.
    cmdChiudi_->setAutoDefault(false);
    cmdChiudi_->setDefault(false);
    connect(cmdChiudi_, &QPushButton::clicked, this, [this] { cmdChiudi_Action(); });

    calendar_->setParent(this);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setGeometry(0, 0, kWidth, kHeight);
    calendar_->DoubleClickWaitTicks = 30;
    // Event_Open replaces these colours later in the constructor, except TextColorNameDays, which
    // it does not set.
    calendar_->BackColorTitle = 0xB3B3B3;
    calendar_->TextColorTitle = 0x000000;
    calendar_->TextColorNameDays = 0x4C4C4C;
    calendar_->BackColorDays = 0xFFFFFF;
    calendar_->TextColorDays = 0x000000;
    calendar_->TextColorDaysOut = 0x999999;
    calendar_->BackColorToday = 0x333333;
    calendar_->TextColorToday = 0xFFFFFF;
    calendar_->BackColorSelected = 0xCCCCCC;
    calendar_->TextColorSelected = 0x000000;
    calendar_->DoubleClick = [this] { Calendar_DoubleClick(); };
    // Close stays in the order but, out of sight, takes no focus: the month does.
    orv::TabPassesOverOutOfView(this);
}

void ZarnEditDateWindow::Event_Open() {
    // DateSelected is still empty during construction, so the calendar gets no selected day until
    // ShowModal gives it one.
    calendar_->DateSelected = DateSelected;
    // In the dark appearance the window keeps the platform's own background.
    if (!ZarnMojave::IsDarkMode()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
    }
    ZarnEditDateCalendar& c = *calendar_;
    c.BackColorTitle = ZarnMojave::GetWindowBorder();
    c.TextColorTitle = ZarnMojave::GetGroupTextColor();
    c.BackColorDays = ZarnMojave::GetTextBoxBackColor();
    c.TextColorDays = ZarnMojave::GetTextBoxTextColor();
    c.TextColorDaysOut = ZarnMojave::GetButtonDisabledTextColor();
    c.BackColorToday = ZarnMojave::GetButtonSelectedBackColor();
    c.TextColorToday = ZarnMojave::GetButtonSelectedTextColor();
    c.BackColorSelected = ZarnMojave::GetButtonDefaultBackColor();
    c.TextColorSelected = ZarnMojave::GetWindowBorder();
}

void ZarnEditDateWindow::ShowModal(const std::optional<orv::Date>& d) {
    // Cleared first, since the ways out without a pick do not touch it and an earlier pick would
    // still count.
    dayPicked_ = false;
    if (d) {
        DateSelected = d;
        calendar_->DateSelected = d;
        // The view is given as the first of the month, the selection as the day itself.
        calendar_->DateView = orv::Date(d->Year(), d->Month(), 1);
        calendar_->RefreshCalendar();
    }
    RunModal(*this);
}

void ZarnEditDateWindow::Calendar_DoubleClick() {
    DateSelected = calendar_->DateSelected;
    dayPicked_ = true;
    hide();
}

void ZarnEditDateWindow::cmdChiudi_Action() { hide(); }

void ZarnEditDateWindow::Event_Deactivate() { hide(); }

// Escape reaches a dialog as reject. Clicking the button instead sends it through
// cmdChiudi_Action, so both share one way out.
void ZarnEditDateWindow::reject() { cmdChiudi_->click(); }

bool ZarnEditDateWindow::event(QEvent* e) {
    // Hiding can itself deactivate the window, so a window already hidden is not hidden again.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) Event_Deactivate();
    return QDialog::event(e);
}
