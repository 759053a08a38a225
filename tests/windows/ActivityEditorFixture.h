/*
 * Runs the activity editor against a throwaway database and keeps a trace of what it calls back. A
 * test first stores rows through the host, then passes a script to openNew or openStored, which
 * hand it to the editor before showing it. The editor's calls land in the host's vectors, and the
 * test afterwards reads those, the stored cells or the messages shown. The shown user lives in
 * App's static fields, so two hosts must not be alive at once.
 */
#pragma once
// A real database file copied from the bundle's template, a main-window
// stand-in that records what the activity editor asks of it, the shown user
// and a scripted UI, for the activity editor's tests.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "windows/wAttivita/wAttivita.h"

class ActivityTestHost : public wAttivitaHost {
public:
    ActivityTestHost() {
        path = dir.filePath("Data.orvalendb");
        // QFile::copy carries the template's permissions over, so a read-only template would give
        // a copy that cannot be written. The result is kept in a flag because a fatal gtest
        // assertion cannot stand in a constructor; SetUp checks it.
        copied = QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path) &&
                 QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        main.setGeometry(100, 80, 1000, 700);
        // Both pointers share one object, so what is set through cSelUser below also holds for
        // cCurrUser. Its id 1 matches the owner that addActivity writes.
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cSelUser->ColoreDefault = 0x3366CC;
        App::cSelUser->RagSoc = QStringLiteral("Super User");
    }
    ~ActivityTestHost() override { App::Reset(); }

    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    void ReClickOnUser() override { calls.push_back("ReClickOnUser"); }
    // The nth "AddTaskRow" in calls belongs to the nth entry of added.
    void AddTaskRow(const ActivityValues& v) override {
        calls.push_back("AddTaskRow");
        added.push_back(v);
    }
    void ReloadTasks() override { calls.push_back("ReloadTasks"); }
    ZarnDateClock DateClock() override { return dateClock; }
    // Answers with whatever the test put in picked; left unset, the lookup returns no record.
    std::optional<LookupRecord> LookupContact(int64_t tipo, QWidget*) override {
        lookupKinds.push_back(tipo);
        return picked;
    }

    // Writes over a connection of its own, apart from db. A failed ASSERT_TRUE leaves only this
    // function: the test is marked failed, but its caller runs on.
    void exec(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        ASSERT_TRUE(scope && own.ExecuteSQL(sql, params)) << sql.toStdString();
        ASSERT_TRUE(scope.Commit());
    }
    // Null means that the select failed. Callers read the rows after this connection is gone.
    orv::RecordSetPtr query(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        const orv::ConnectionScope scope(&own);
        const auto rs = own.SelectSQL(sql, params);
        return rs ? *rs : nullptr;
    }
    // A stored activity of user 1; its AT01_ID.
    int64_t addActivity(const QString& title, const QString& customer = {}, const QString& supplier = {},
                        const QString& status = QStringLiteral("0"), const QString& percent = QStringLiteral("0")) {
        exec(QStringLiteral("INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_ID_AN03, AT01_ID_AN04, AT01_TITOLO, "
                            "AT01_DESCRIZIONE, AT01_COLORE, AT01_DATAINI, AT01_DATAFIN, AT01_STATO, AT01_PRIORITA, "
                            "AT01_COMPLETAMENTO, AT01_LAVOROSTIM, AT01_LAVOROPREV, AT01_DATACREAZ, AT01_GUID_UNIV) "
                            "VALUES ('1', ?, ?, ?, 'notes', '&c4986E7', '2024-03-05 00:00:00', "
                            "'2024-03-08 00:00:00', ?, '2', ?, '12', '3', '2020-01-02', 'G-1')"),
             {customer, supplier, title, status, percent});
        // Takes the highest id for the new row's, so ids must grow. After a failed insert this
        // would be an older row's id.
        auto rs = query(QStringLiteral("SELECT MAX(AT01_ID) FROM AT01_ATTIVITA"));
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
    // A customer (AN03) or supplier (AN04) row; its id.
    int64_t addContact(const char* prefix, const QString& surname, const QString& name, const QString& company) {
        const QString p = QString::fromLatin1(prefix);
        // Any prefix other than AN03 selects the suppliers table, yet the column names use the
        // prefix as given, so pass only AN03 or AN04.
        const QString table =
            p == QLatin1String("AN03") ? QStringLiteral("AN03_CLIENTI") : QStringLiteral("AN04_FORNITORI");
        exec(QStringLiteral("INSERT INTO %1 (%2_ID_AN02, %2_COGNOME, %2_NOME, %2_RAGSOC, %2_PIVA, %2_EMAIL) "
                            "VALUES (1, ?, ?, ?, '00123', 'a@b.example')")
                 .arg(table, p),
             {surname, name, company});
        auto rs = query(QStringLiteral("SELECT MAX(%1_ID) FROM %2").arg(p, table));
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
    QString cell(const QString& column, int64_t id) {
        auto rs = query(QStringLiteral("SELECT %1 FROM AT01_ATTIVITA WHERE AT01_ID = ?").arg(column),
                        {static_cast<long long>(id)});
        // The marker keeps a missing row, or a failed query, apart from an empty cell.
        return rs && rs->RowCount() ? rs->IdxField(1).StringValue() : QStringLiteral("<no row>");
    }
    int64_t rowCount() {
        auto rs = query(QStringLiteral("SELECT COUNT(*) FROM AT01_ATTIVITA"));
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }

    // Declared first, so destroyed last: the folder is removed only after db is gone.
    QTemporaryDir dir;
    QString path;
    bool copied = false;
    orv::Database db;
    QWidget main;
    std::vector<std::string> calls;
    std::vector<ActivityValues> added;
    std::optional<LookupRecord> picked;
    std::vector<int64_t> lookupKinds;
    ZarnDateClock dateClock = ZarnDateClock::System();  // the date fields' clock
};

// The editor over that host, opened on a new or a stored activity, with the
// test's script run while it is shown; today is 5 March 2024.
class ActivityEditorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.copied);
        scripted.ui.AcknowledgeNotices(true);
    }
    // Objects given to deleteLater wait for an event loop that may not run again here; this
    // deletes them while the host still exists.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    wAttivita& editor() {
        wAttivita& w = wAttivita::Instance(host);
        // Set anew at each call, as the editor comes from Instance and may carry settings over.
        w.Today = [] { return orv::Date(2024, 3, 5, 14, 30, 0); };
        return w;
    }
    void openNew(const std::function<void(wAttivita&)>& script) {
        auto& w = editor();
        w.ModalRunner = script;
        w.ShowNew();
    }
    void openStored(int64_t id, const std::function<void(wAttivita&)>& script) {
        auto& w = editor();
        w.ModalRunner = script;
        w.ShowModify(QString::number(id));
    }
    // What the scripted UI showed, one "title | text | explanation" each.
    std::vector<std::string> shown() const {
        // Empty parts keep their separators: title "A", text "B" and no explanation give "A | B |
        // ".
        std::vector<std::string> out;
        for (const auto& m : scripted.ui.Messages())
            out.push_back((m.title + " | " + m.text + " | " + m.explanation).toStdString());
        return out;
    }

    ActivityTestHost host;
    ScriptedUiScope scripted;
};
