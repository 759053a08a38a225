// Where the recurrence rule meets the editor. Reading a stored rule into the
// type, interval, weekday and end controls, and building the rule from them,
// belong to the recurrence code; until it fills them in, the editor keeps a
// stored rule as it was read, so saving a recurring event never drops it.
#include "calendar/model/CalendarRecurrence.h"
#include "windows/wEventi/wEventi.h"

#include <QCheckBox>

QString wEventi::GetRecurrenceString() const { return chkRecurrence->isChecked() ? keptRule_ : QString(); }

CalendarRecurrencePtr wEventi::GetRecurrenceFromString(const QString& rule) const {
    return std::make_shared<CalendarRecurrence>(rule);
}

void wEventi::SetRicorrenza(int64_t id) {
    const auto rule = oEventi.GetStringRecurrenceFromId(id);
    keptRule_ = rule ? *rule : QString();
    const int width = keptRule_.isEmpty() ? kNarrowWidth : kWideWidth;
    resize(width, kHeight);
    if (!keptRule_.isEmpty()) chkRecurrence->setChecked(true);
}
