#include "foundation/ACCESSI.h"

#include "foundation/App.h"
#include "foundation/DB.h"
#include "platform/UiServices.h"

void ACCESSI::fatal(const QString& routine) {
    orv::Ui().Notice(orv::MessageIcon::Stop, "Error", routine + "\n\n" + App::kAppWillBeClosed());
    orv::Ui().Quit(0);
}

orv::RecordSetPtr ACCESSI::LeggiAN02(const QString& condition, const orv::SqlParams& values, const QString& order) {
    const QString routine = "Routine Error LeggiAN02 module ACCESSI ";
    if (!DB || !DB->Connect()) {
        fatal(routine);
        return nullptr;
    }
    QString sql = "SELECT * FROM AN02_UTENTI";
    if (!condition.trimmed().isEmpty()) sql += " WHERE " + condition.trimmed();
    if (!order.trimmed().isEmpty()) sql += " ORDER BY " + order.trimmed();
    auto rs = DB->SelectSQL(sql, values);
    DB->Close();
    if (!rs) fatal(routine);
    return rs;
}

int64_t ACCESSI::AggDataUltAcc(int64_t id, const orv::Date& date) {
    const QString routine = "Routine Error AggDataUltAcc module ACCESSI ";
    if (!DB || !DB->Connect()) {
        fatal(routine);
        return id;
    }
    if (!DB->ExecuteSQL("UPDATE AN02_UTENTI SET AN02_DATAULTACC = ? WHERE AN02_ID = ?",
                        {date.SQLDateTime(), static_cast<long long>(id)})) {
        DB->Close();
        fatal(routine);
        return id;
    }
    DB->Commit();
    DB->Close();
    return id;
}
