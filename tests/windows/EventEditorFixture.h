#pragma once
// A real database file copied from the bundle's template, a main-window
// stand-in with a real calendar, the application's two users and a scripted
// UI, for the event editor's tests, screens and benchmark.
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "windows/wEventi/wEventi.h"

class EditorTestHost : public wEventiHost {
public:
    EditorTestHost() {
        path = dir.filePath("Data.orvalendb");
        copied = QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path) &&
                 QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        main.setGeometry(100, 80, 1000, 700);
        cal = new CalendarView(&main);
        cal->setGeometry(0, 0, 1000, 700);
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cSelUser->ColoreDefault = 0x3366CC;
    }
    ~EditorTestHost() override { App::Reset(); }

    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return cal; }
    void ReClickOnUser() override { ++reclicks; }
    ZarnDateClock DateClock() override { return dateClock; }
    std::optional<LookupRecord> LookupContact(int64_t tipo, QWidget*) override {
        lookupKinds.push_back(tipo);
        return picked;
    }

    void exec(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        if (scope && own.ExecuteSQL(sql, params)) (void)scope.Commit();
    }
    orv::RecordSetPtr query(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        const orv::ConnectionScope scope(&own);
        const auto rs = own.SelectSQL(sql, params);
        return rs ? *rs : nullptr;
    }
    // Marks the user's mail account as tested or not.
    void addUser(int64_t id, bool tested) {
        exec(QStringLiteral("INSERT OR REPLACE INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_ACC_TEST_OK) "
                            "VALUES (?, ?, ?)"),
             {static_cast<long long>(id), QStringLiteral("user%1").arg(id), static_cast<long long>(tested ? 1 : 0)});
    }
    // A stored event row; its EV01_ID.
    int64_t addEvent(const QString& title, const QString& owner, const QString& customer = {},
                     const QString& supplier = {}, const QString& created = QStringLiteral("2020-01-02")) {
        exec(QStringLiteral("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_ID_AN03, EV01_ID_AN04, EV01_TITOLO, "
                            "EV01_DATAINI, EV01_DATAFIN, EV01_DATACREAZ) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {owner, customer, supplier, title, QStringLiteral("2025-03-04 09:00:00"),
              QStringLiteral("2025-03-04 10:30:00"), created});
        auto rs = query(QStringLiteral("SELECT MAX(EV01_ID) FROM EV01_EVENTI"));
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
    QString cell(const QString& column, int64_t id) {
        auto rs = query(QStringLiteral("SELECT %1 FROM EV01_EVENTI WHERE EV01_ID = ?").arg(column),
                        {static_cast<long long>(id)});
        return rs && rs->RowCount() ? rs->IdxField(1).StringValue() : QStringLiteral("<no row>");
    }

    QTemporaryDir dir;
    QString path;
    bool copied = false;
    orv::Database db;
    QWidget main;
    CalendarView* cal = nullptr;
    int reclicks = 0;
    std::optional<LookupRecord> picked;
    std::vector<int64_t> lookupKinds;
    ZarnDateClock dateClock = ZarnDateClock::System();  // the date fields' clock
};

// An event of the calendar as the main window hands it to the editor.
inline CalendarEventPtr MakeEvent(const QString& title, orv::Date start, orv::Date end, const QString& id = {}) {
    return std::make_shared<CalendarEvent>(title, start, end, 0x00AA00, QString(), QString(), id, true);
}

// The editor over that host, opened on a new or a stored event, with the
// test's script run while it is shown.
class EventEditorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.copied);
        scripted.ui.AcknowledgeNotices(true);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    wEventi& editor() { return wEventi::Instance(host); }
    // Opens a new event from 10:00 to 11:30 on 4 March 2025 and runs the script while it is shown.
    CalendarEventPtr openNew(const std::function<void(wEventi&)>& script,
                             CalendarEventPtr ev = MakeEvent(wEventi::kNuovoEvento(), orv::Date(2025, 3, 4, 10, 0),
                                                             orv::Date(2025, 3, 4, 11, 30))) {
        auto& w = editor();
        w.ModalRunner = script;
        return w.ShowNew(ev);
    }
    CalendarEventPtr openStored(int64_t id, const std::function<void(wEventi&)>& script) {
        auto& w = editor();
        w.ModalRunner = script;
        auto ev = MakeEvent("stored", orv::Date(2025, 3, 4, 9, 0), orv::Date(2025, 3, 4, 10, 30), QString::number(id));
        host.cal->AddEvent(ev);
        stored = ev;
        return w.ShowModify(ev);
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& m : scripted.ui.Messages()) out << m.text;
        return out;
    }
    // Close, with the unsaved-changes question answered Yes when it comes;
    // the question is left out of what the test reads as shown.
    void closeEditor(wEventi& w) {
        const bool asks = w.HasUnsavedChanges();
        if (asks) scripted.ui.AnswerButton(App::kYes());
        w.btnAnnulla->click();
        if (asks && !scripted.ui.shown.empty()) scripted.ui.shown.pop_back();
    }
    static void setTimes(wEventi& w, const QString& a, const QString& b) {
        w.cboOraIni->setEditText(a);
        w.cboOraFin->setEditText(b);
    }

    EditorTestHost host;
    ScriptedUiScope scripted;
    CalendarEventPtr stored;
};
