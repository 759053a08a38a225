#pragma once
// The small modal pop-up in which a date field's calendar button lets the
// user pick a day: one month grid over the whole window and an unseen Close
// button that Escape presses. One shared instance serves every date field;
// it is only ever hidden, never closed, and takes its colours from the
// appearance once, when it is made.
#include "foundation/SingleWindow.h"
#include "platform/Date.h"
#include "zarnfields/ZarnEditDateCalendar.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;

class ZarnEditDateWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 210, kHeight = 220;

    // The shared instance, made on first use.
    static ZarnEditDateWindow& Instance();

    explicit ZarnEditDateWindow(ZarnDateClock clock = ZarnDateClock::System(), QWidget* parent = nullptr);

    // On the way in the starting date, on the way out the chosen day.
    std::optional<orv::Date> DateSelected;
    // True when the last show ended on a double-clicked day; Escape and
    // leaving the window pick nothing.
    bool DayPicked() const { return dayPicked_; }

    // Shows the month of d with d selected, modally; returns once the window
    // has hidden. An absent d shows the window as it was left.
    void ShowModal(const std::optional<orv::Date>& d);

    QPushButton* cmdChiudi() const { return cmdChiudi_; }
    ZarnEditDateCalendar* Calendar() const { return calendar_; }

    // Runs the modal loop until the window hides; tests replace it with the
    // user's part so that nothing blocks.
    std::function<void(ZarnEditDateWindow&)> RunModal;

    // The three ways out, as their triggers call them.
    void Calendar_DoubleClick();
    void cmdChiudi_Action();
    void Event_Deactivate();

protected:
    void reject() override;
    bool event(QEvent* e) override;

private:
    void CreateControls();
    void Event_Open();

    QPushButton* cmdChiudi_ = nullptr;
    ZarnEditDateCalendar* calendar_ = nullptr;
    bool dayPicked_ = false;
    static inline SingleWindow<ZarnEditDateWindow> instance_;
};
