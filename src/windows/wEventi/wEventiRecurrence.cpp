// The recurrence controls and the rule text stored with the event: the rule
// built from the controls at a save, the stored rule shown again at an
// opening, and the calendar's recurrence object made from the rule.
#include "calendar/model/CalendarRecurrence.h"
#include "calendar/model/CalendarText.h"
#include "foundation/App.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/RecurrenceRule.h"
#include "windows/wEventi/wEventi.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

namespace {

using RecurrenceRule::kDays;
using RecurrenceRule::kFrequencies;

// The end date is written and read in the order of the editor's own date
// fields with the four-digit year, so it reads back as the same day.
ZarnDateForm endDateForm(const wEventi& w) { return {w.txtDataIni->TipoData(), QStringLiteral("/")}; }

QString dayList(const DaySegments& days) {
    QStringList codes;
    for (int i = 0; i < int(kDays.size()); ++i)
        if (days.Selected(i)) codes << QLatin1String(kDays[size_t(i)].code);
    return codes.join(QLatin1Char(','));
}

int64_t startDay(const wEventi& w) {
    const auto start = w.txtDataIni->DateValue();
    return (start ? *start : w.Today()).Day();
}

// A stored interval past the list's last row gets a row of its own, so the
// rule is saved again as it was.
void selectInterval(QComboBox& box, int64_t n) {
    if (n < 1) return;
    const QString text = QString::number(n);
    int row = box.findText(text);
    if (row < 0) {
        box.addItem(text);
        row = box.count() - 1;
    }
    box.setCurrentIndex(row);
}

// The weekday segments a rule of the calendar's reading selects.
int64_t shownDays(const CalendarRecurrence& r) {
    if (r.RepeatType == CalendarRecurrence::RepeatTypeWeekdays) return CalendarRecurrence::kWeekdaysMask;
    return r.RepeatType == CalendarRecurrence::RepeatTypeWeekly ? r.RepeatInterval : 0;
}

// Fills the controls from the calendar's reading of a stored rule; what the
// reading leaves unset keeps the controls' opening state.
void showRule(wEventi& w, const CalendarRecurrence& r) {
    if (const int row = RecurrenceRule::TypeRow(r.RepeatType); row >= 0) w.cboTipo->setCurrentIndex(row);
    selectInterval(*w.cboInterval, r.Repeat_Recurrence_Factor);
    const int64_t days = shownDays(r);
    for (int i = 0; i < int(kDays.size()); ++i)
        if (days & kDays[size_t(i)].bit) w.cmdDays->SetSelected(i, true);
    if (r.EndDate) {
        w.txtDateRec->setText(ZarnDateText::FieldFormText(*r.EndDate, endDateForm(w)));
        w.chkFinisci[2]->setChecked(true);
    } else if (r.EndAmount >= 1) {
        w.txtNumRec->setText(QString::number(r.EndAmount));
        w.chkFinisci[1]->setChecked(true);
    }
}

}  // namespace

QString wEventi::GetRecurrenceString() const {
    if (!chkRecurrence->isChecked()) return {};
    const int type = cboTipo->currentIndex();
    if (type < 0 || type >= int(kFrequencies.size())) return {};
    QStringList parts{QStringLiteral("FREQ=") + QLatin1String(kFrequencies[size_t(type)].word)};
    const QString interval = cboInterval->currentText();
    if (caltext::LeadingInteger(interval) > 1) parts << QStringLiteral("INTERVAL=") + interval;
    if (type == RecurrenceRule::kWeekly) parts << QStringLiteral("BYDAY=") + dayList(*cmdDays);
    if (type == RecurrenceRule::kMonthly) parts << QStringLiteral("BYMONTHDAY=%1").arg(startDay(*this));
    if (chkFinisci[1]->isChecked()) parts << QStringLiteral("COUNT=") + txtNumRec->text();
    if (chkFinisci[2]->isChecked()) parts << QStringLiteral("UNTIL=") + GetDateUnique(txtDateRec->text());
    return parts.join(QLatin1Char(';'));
}

QString wEventi::GetDateUnique(const QString& endDate) const {
    // The save refuses an end date that does not read; today stands in for it.
    const auto day = ZarnDateText::ReadFieldDate(endDate, endDateForm(*this));
    // An all-day event has no end time: midnight keeps the whole form.
    const auto time = EventTimes::ReadTime(cboOraFin->currentText()).value_or(EventTimes::HourMinute{});
    return RecurrenceRule::UntilText(day ? *day : Today(), time.hour, time.minute);
}

CalendarRecurrencePtr wEventi::GetRecurrenceFromString(const QString& rule) const {
    // The calendar's reading, so the saved event recurs as it will after a reload.
    return std::make_shared<CalendarRecurrence>(rule);
}

void wEventi::SetRicorrenza(int64_t id) {
    const auto stored = oEventi.GetStringRecurrenceFromId(id);
    const QString rule = stored ? *stored : QString();  // a failed read ends the program in the store
    if (rule.isEmpty()) {
        setEditorWidth(kNarrowWidth);
        return;
    }
    setEditorWidth(kWideWidth);
    showRule(*this, CalendarRecurrence(rule));
    chkRecurrence->setChecked(true);
    openedControls_ = recurrenceControls();
    // A rule the controls write back as it stands is theirs to write again.
    if (GetRecurrenceString() != rule) foreignRule_ = rule;
}

bool wEventi::recurrenceUntouched() const {
    return !openedControls_.isEmpty() && recurrenceControls() == openedControls_;
}

QString wEventi::recurrenceControls() const {
    QStringList state{chkRecurrence->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                      QString::number(cboTipo->currentIndex()), cboInterval->currentText(), dayList(*cmdDays)};
    for (const auto* end : chkFinisci) state << (end->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    state << txtNumRec->text() << txtDateRec->text();
    return state.join(QLatin1Char('\n'));
}

QString wEventi::ruleToStore() const {
    // A rule another program wrote can say more than the controls show (a
    // weekday of the month, a week start, a universal end time): while the
    // user leaves the recurrence controls as they opened, it stays as stored.
    if (!foreignRule_.isEmpty() && recurrenceUntouched()) return foreignRule_;
    return GetRecurrenceString();
}

bool wEventi::checkedRecurrence() {
    if (!chkRecurrence->isChecked()) return true;
    // An end the user chose but left unreadable would save a series without
    // that end, or ending today.
    if (chkFinisci[1]->isChecked() && caltext::LeadingInteger(txtNumRec->text()) < 1) {
        refuse(App::kImposSave(), kRecNumNonValido());
        return false;
    }
    if (chkFinisci[2]->isChecked() && !ZarnDateText::ReadFieldDate(txtDateRec->text(), endDateForm(*this))) {
        refuse(App::kImposSave(), kRecDataNonValida().arg(ZarnDateText::CueText(txtDataIni->TipoData())));
        return false;
    }
    return true;
}
