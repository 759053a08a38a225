#pragma once
// The event editor's test host (a template database, a main-window stand-in
// with its calendar, the user records, a scripted UI) as the all-calendars
// and event search windows see it, with a speech over a fake engine.
#include "EventEditorFixture.h"
#include "FakeSpeechEngine.h"
#include "windows/wAllCalendars/EventViewsHost.h"

class ViewsTestHost : public EventViewsHost {
public:
    ViewsTestHost() {
        data.main.resize(1237, 803);
        data.cal->Event_Open();
    }

    QWidget* HostWindow() override { return &data.main; }
    QSize MainSize() override { return data.main.size(); }
    orv::Database* DB() override { return &data.db; }
    CalendarView* MainCalendar() override { return data.cal; }
    QString TextSearched() override { return text; }
    void ShowModify(const CalendarEventPtr& e, QWidget* over) override {
        opened.push_back(e);
        openedOver = over;
    }
    orv::Speech& Speech() override { return spoken.speech; }

    // The logged-in user.
    void LogIn(int64_t id, bool super) {
        App::cCurrUser->IdUtente = id;
        App::cCurrUser->IsAdmin = super;
        App::cCurrUser->LoginOK = true;
    }
    int64_t user(const QString& username) {
        data.exec("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_PASSWORD) VALUES (?, '')", {username});
        const auto rs = data.query("SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_USERNAME = ?", {username});
        return rs && rs->RowCount() ? rs->Field("AN02_ID").IntegerValue() : 0;
    }
    // An event row as the editor writes it; all-day without times.
    void event(int64_t owner, const QString& title, const QString& start, const QString& end,
               const QString& startTime = {}, const QString& endTime = {}, const QString& place = {}) {
        data.exec(
            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_LUOGO, EV01_DATAINI, EV01_ORAINI, "
            "EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) VALUES (?, ?, ?, ?, ?, ?, ?, '&cFF0000')",
            {static_cast<long long>(owner), title, place, start, startTime, end, endTime});
    }

    EditorTestHost data;
    ScriptedUiScope scripted;
    QString text;
    std::vector<CalendarEventPtr> opened;
    QWidget* openedOver = nullptr;
    FakeSpeech spoken;
};
