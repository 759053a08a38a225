// Saving and deleting: the checks in order, the values for the activities
// store, and the main window brought up to date. A store that refuses the
// write has reported it, and the editor stays open as typed.
#include "controls/qozaColorPicker.h"
#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "zarnfields/TypedDates.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wAttivita/wAttivita.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

void wAttivita::refuse(const QString& message, const QString& explanation) {
    mFunz::ShowDialog(App::kAttenzione(), message, explanation, false);
}

std::optional<wAttivita::Days> wAttivita::checkedDays() {
    if (txtTitolo->StringValue().isEmpty()) {
        refuse(App::kImposSave(), App::kInsCampiObbligatori());
        return std::nullopt;
    }
    // Dates left without Return are taken as Return takes them where it
    // reads the typing as a day, never replaced by a day nobody typed; only
    // an empty field stands for today.
    if (const auto refused = TypedDates::Confirm({{txtDataIni, kLblDataOraIni()}, {txtDataFin, kLblDataOraFin()}})) {
        refuse(App::kImposSave(), refused->explanation);
        return std::nullopt;
    }
    const auto day = [this](const ZarnEditDate& field) {
        orv::Date d = field.DateValue().value_or(Today());
        mFunz::SetTimeToZero(d);
        return d;
    };
    const Days days{day(*txtDataIni), day(*txtDataFin)};
    if (days.end < days.start) {
        refuse(kDataOraGiornoDopo(), kDataOraGiornoDopoDesc());
        return std::nullopt;
    }
    // Two texts for one day disagree unless they are the same text. Days
    // are counted on the calendar: the day the clocks go forward lasts 23
    // hours, and seconds would count no whole day from it to the next.
    const int64_t wholeDays = days.end.DayNumber() - days.start.DayNumber();
    if (txtDataFin->StringValue() != txtDataIni->StringValue() && wholeDays <= 0) {
        refuse(kDataOraNonValida(), kDataOraNonValidaDesc());
        return std::nullopt;
    }
    return days;
}

ActivityValues wAttivita::BuildActivityValues(const orv::Date& start, const orv::Date& end) const {
    ActivityValues v;
    const bool customer = optCliFor[0]->isChecked();
    v[kAttUtente] = App::cSelUser ? App::cSelUser->IdUtente : int64_t(0);
    v[kAttCliente] = customer ? txtIdCliFor->text() : QString();
    v[kAttFornitore] = customer ? QString() : txtIdCliFor->text();
    v[kAttTitolo] = txtTitolo->StringValue().trimmed();
    v[kAttDescrizione] = txtNote->toPlainText().trimmed();
    v[kAttColore] = StoreValue::Colour(picColor->SelectedColor);
    v[kAttDataIni] = activity::StoredDay(start);
    v[kAttDataFin] = activity::StoredDay(end);
    v[kAttStato] = int64_t(cboStato->currentIndex());
    v[kAttPriorita] = int64_t(cboPriorita->currentIndex());
    v[kAttCompletamento] = activity::StoredPercent(txtPercCompl->text());
    v[kAttLavoroStim] = activity::NumberValue(activity::ReadNumber(txtLavStimato->text()));
    v[kAttLavoroPrev] = activity::NumberValue(activity::ReadNumber(txtLavEffett->text()));
    if (TipoNewModify == 0) {
        v[kAttDataCreaz] = Today().SQLDate();
        v[kAttDataUltAgg] = QString();
        v[kAttGuid] = mFunz::GenerateNewGUID();
    }
    return v;
}

// True unless the row is known to be gone: a failed read counts as still there.
bool wAttivita::rowStillThere(const QString& id) {
    const auto rs = oAttivita.GetRstIdAttivita(id);
    return !rs || !*rs || (*rs)->RowCount() > 0;
}

bool wAttivita::storeActivity(const ActivityValues& values) {
    if (TipoNewModify == 0) {
        if (!oAttivita.InserisceRiga(values)) return false;  // the store has reported why
        host_.AddTaskRow(values);
        return true;
    }
    const QString id = txtIdAttivita->text();
    if (oAttivita.ModificaRiga(values, id)) return true;
    // A database failure has had the store's box; a row deleted meanwhile has not.
    if (!rowStillThere(id)) refuse(App::kImposSave(), kAttivitaNonTrovata());
    return false;
}

void wAttivita::btnSalva_Action() {
    const auto days = checkedDays();
    if (!days || !storeActivity(BuildActivityValues(days->start, days->end))) return;
    host_.ReClickOnUser();
    finish(Ending::Saved);
}

void wAttivita::btnElimina_Action() {
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), kAttivitaElimina(), App::kSeiSicuro())) return;
    const QString id = txtIdAttivita->text();
    // A refused delete has had the store's box: the editor stays open. A row
    // deleted meanwhile is gone as asked; a new activity has nothing to delete.
    if (!id.isEmpty() && !oAttivita.EliminaRiga(id) && rowStillThere(id)) return;
    host_.ReloadTasks();
    host_.ReClickOnUser();
    finish(Ending::Deleted);
}
