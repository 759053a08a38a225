// Saving and deleting: the checks in order, the values for the events store,
// and the calendar of the main window brought up to date. A store that
// refuses the write is reported and the editor stays open as typed.
#include "calendar/control/CalendarView.h"
#include "controls/qozaColorPicker.h"
#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/wEventi.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

void wEventi::refuse(const QString& message, const QString& explanation) {
    mFunz::ShowDialog(App::kAttenzione(), message, explanation, false);
}

namespace {

// What a rewrite keeps of the stored row: its owner and creation date, the
// booking number and price the editor does not show, and the contact links
// while the user leaves the contact as it opened.
struct StoredRow {
    QString owner, created, booking, price, customer, supplier;
};

std::optional<StoredRow> readStoredRow(EVENTI& store, const QString& id) {
    auto rs = store.GetRstIdEvento(id);
    if (!rs || !*rs || (*rs)->RowCount() == 0) return std::nullopt;
    const auto text = [&](const char* column) { return (*rs)->Field(QLatin1String(column)).StringValue(); };
    return StoredRow{text("EV01_ID_AN02"), text("EV01_DATACREAZ"), text("EV01_NPRENOTAZIONE"),
                     text("EV01_PREZZO"),  text("EV01_ID_AN03"),   text("EV01_ID_AN04")};
}

// True unless the row is known to be gone: a failed read counts as still there.
bool rowStillThere(EVENTI& store, const QString& id) {
    auto rs = store.GetRstIdEvento(id);
    return !rs || !*rs || (*rs)->RowCount() > 0;
}

orv::Date atDay(const orv::Date& d, int64_t hour, int64_t minute) {
    orv::Date out = d;
    out.SetTime(hour, minute, 0);
    return out;
}

}  // namespace

// Dates left without Return are taken as Return takes them where it reads
// the typing as a day, the end following the start and the all-day box as
// after Return; any other typing stops the save.
std::optional<TypedDates::Refusal> wEventi::confirmDates() {
    return TypedDates::Confirm({{txtDataIni, kLblDataOraIni()}, {txtDataFin, kLblDataOraFin()}});
}

std::optional<CalendarEvent> wEventi::checkedEvent() {
    if (txtTitolo->StringValue().isEmpty() || txtDataIni->StringValue().isEmpty() ||
        txtDataFin->StringValue().isEmpty()) {
        refuse(App::kImposSave(), App::kInsCampiObbligatori());
        return std::nullopt;
    }
    if (const auto refused = confirmDates()) {
        refuse(App::kImposSave(), refused->explanation);
        return std::nullopt;
    }
    const auto start = txtDataIni->DateValue();
    const auto end = txtDataFin->DateValue();
    const bool allDay = chkGioInt->isChecked();
    const auto startTime = EventTimes::ReadTime(cboOraIni->currentText());
    const auto endTime = EventTimes::ReadTime(cboOraFin->currentText());
    // Times out of range are refused, never stored.
    if (!start || !end || (!allDay && (!startTime || !endTime))) {
        refuse(kDataOraNonValida(), kDataOraNonValidaDesc());
        return std::nullopt;
    }
    const int64_t dayDiff = end->DayNumber() - start->DayNumber();
    const auto minutes = [](const EventTimes::HourMinute& t) { return t.hour * 60 + t.minute; };
    const bool timesInOrder = allDay || (dayDiff == 0 && minutes(*endTime) > minutes(*startTime)) || dayDiff > 0;
    if (dayDiff < 0 || !timesInOrder) {
        refuse(kDataOraNonValida(), kDataOraNonValidaDesc());
        return std::nullopt;
    }
    if (!allDay && dayDiff > 0) {
        refuse(kDataOraGiornoDopo(), kDataOraGiornoDopoDesc());
        return std::nullopt;
    }
    CalendarEvent edited;
    edited.StartDate = allDay ? atDay(*start, 0, 0) : atDay(*start, startTime->hour, startTime->minute);
    edited.EndDate = allDay ? atDay(*end, 0, 0) : atDay(*end, endTime->hour, endTime->minute);
    edited.Title = txtTitolo->StringValue();
    edited.Location = txtLuogo->text();
    edited.Description = txaNote->toPlainText();
    edited.EventColor = picColor->SelectedColor;
    edited.DayEvent = allDay;
    return edited;
}

EventValues wEventi::BuildEventValues(const CalendarEvent& e, const QString& rule) const {
    EventValues v;
    const bool customer = optCliFor[0]->isChecked();
    v[1] = App::cSelUser->IdUtente;
    v[2] = customer ? txtIdCliFor->text() : QString();
    v[3] = customer ? QString() : txtIdCliFor->text();
    v[4] = e.StartDate->SQLDateTime();
    v[5] = cboOraIni->currentText();
    v[6] = e.EndDate->SQLDateTime();
    v[7] = cboOraFin->currentText();
    v[8] = e.Title;
    v[9] = e.Location;
    v[10] = StoreValue::Colour(e.EventColor);
    v[11] = rule;
    v[12] = QString();
    v[13] = QString();
    v[14] = e.Description;
    v[15] = Today().SQLDate();
    v[16] = QString();
    return v;
}

bool wEventi::storeEvent(const CalendarEvent& edited, const QString& rule) {
    EventValues values = BuildEventValues(edited, rule);
    if (TipoNewModify == 0) {
        values[17] = mFunz::GenerateNewGUID();
        const auto id = oEventi.InserisceRiga(values);
        if (!id) return false;  // the store has reported why
        currEvent->ID = QString::number(*id);
        return true;
    }
    // A rewrite keeps the row's owner and creation date: an event opened from
    // another user's calendar or from the search stays that user's.
    const auto stored = readStoredRow(oEventi, currEvent->ID);
    if (!stored) return refuse(App::kImposSave(), kEventoNonTrovato()), false;
    values[1] = stored->owner;
    values[15] = stored->created;
    values[12] = stored->booking;
    values[13] = stored->price;
    // Both links of a row another program wrote, or one to a contact since
    // deleted, stay until the user picks or switches the contact.
    if (!contactChanged_) {
        values[2] = stored->customer;
        values[3] = stored->supplier;
    }
    const auto written = oEventi.ModificaRiga(values, currEvent->ID);
    // A database failure has been reported by the store; a row gone since
    // the read above is not (the store answers it with a failure alone).
    return written.ok();
}

void wEventi::btnSalva_Action() {
    const auto edited = checkedEvent();
    // A stored rule left as it opened is saved as it was, even with an end
    // that the controls cannot read.
    if (!edited || (!recurrenceUntouched() && !checkedRecurrence())) return;
    const QString rule = ruleToStore();
    if (!storeEvent(*edited, rule)) return;
    CalendarEvent& e = *currEvent;
    e.StartDate = edited->StartDate;
    e.EndDate = edited->EndDate;
    e.Title = edited->Title;
    e.Location = edited->Location;
    e.Description = edited->Description;
    e.EventColor = edited->EventColor;
    e.DayEvent = edited->DayEvent;
    e.Recurrence = GetRecurrenceFromString(rule);
    if (CalendarView* cal = host_.CalView()) {
        if (TipoNewModify == 1) cal->RemoveEventByID(e.ID);
        cal->AddEvent(currEvent);
    }
    host_.ReClickOnUser();
    finish(Ending::Saved);
}

void wEventi::btnElimina_Action() {
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kEventDeleting(), App::kSeiSicuro())) return;
    const QString id = txtIdEvento->text();
    // A refused delete has had the store's box: the editor stays open and the
    // calendar keeps the event. A row deleted meanwhile is gone as asked.
    if (!id.isEmpty() && !oEventi.EliminaRiga(id) && rowStillThere(oEventi, id)) return;
    if (CalendarView* cal = host_.CalView()) cal->RemoveEventByID(id);
    finish(Ending::Deleted);
}
