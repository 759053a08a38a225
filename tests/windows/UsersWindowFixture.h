#pragma once
// A real database file copied from the bundle's template, the users store
// on it, a stand-in main window, the logged-in super user and a scripted UI,
// for the users window's tests.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "stores/UTENTI.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/wUtenti.h"

class UsersTestHost : public wUtentiHost {
public:
    UsersTestHost() {
        path = dir.filePath("Data.orvalendb");
        copied = QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path) &&
                 QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        store.DB = &db;
        main.setGeometry(100, 80, 1000, 700);
        LogIn(1, true);
    }
    ~UsersTestHost() override { App::Reset(); }

    // The logged-in user, and the shown user a record of its own (a super user) or the same one.
    static void LogIn(int64_t id, bool admin) {
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = id;
        App::cCurrUser->IsAdmin = admin;
        App::cCurrUser->LoginOK = true;
        if (admin)
            App::cSelUser = std::make_shared<CurrentUser>(*App::cCurrUser);
        else
            App::cSelUser = App::cCurrUser;
    }

    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    UTENTI* oUtenti() override { return &store; }

    void exec(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        ASSERT_TRUE(scope && own.ExecuteSQL(sql, params)) << sql.toStdString() << own.ErrorMessage().toStdString();
        ASSERT_TRUE(scope.Commit());
    }
    orv::RecordSetPtr query(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        const orv::ConnectionScope scope(&own);
        const auto rs = own.SelectSQL(sql, params);
        return rs ? *rs : nullptr;
    }
    // One column of a user's row; "<no row>" or "<null>".
    QString col(int64_t id, const char* column) {
        auto rs = query(QStringLiteral("SELECT %1 FROM AN02_UTENTI WHERE AN02_ID = ?").arg(column),
                        {static_cast<long long>(id)});
        if (!rs || rs->RowCount() == 0) return QStringLiteral("<no row>");
        return rs->IdxField(1).IsNull() ? QStringLiteral("<null>") : rs->IdxField(1).StringValue();
    }
    int64_t count(const QString& sql) {
        auto rs = query(sql);
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
    // A filled user row; its id.
    int64_t addUser(const QString& username, const QString& ragSoc, bool admin = false, const QString& more = {},
                    const orv::SqlParams& moreValues = {}) {
        orv::SqlParams p{username, ragSoc, admin ? QStringLiteral("True") : QStringLiteral("False")};
        for (const auto& v : moreValues) p.push_back(v);
        exec(QStringLiteral("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, AN02_FLGADMIN%1) VALUES (?, ?, ?%2)")
                 .arg(more.isEmpty() ? QString() : ", " + more, QString(", ?").repeated(int(moreValues.size()))),
             p);
        return count(QStringLiteral("SELECT MAX(AN02_ID) FROM AN02_UTENTI"));
    }

    QTemporaryDir dir;
    QString path;
    bool copied = false;
    orv::Database db;
    UTENTI store;
    QWidget main;
};

class UsersWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.copied);
        scripted.ui.AcknowledgeNotices(true);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the window in a mode and runs the script while it is shown; the
    // window closes after the script when the script left it open.
    void open(int64_t stato, int64_t id, const std::function<void(wUtenti&)>& script) {
        wUtenti& w = wUtenti::Instance(host);
        w.ModalRunner = script;
        w.ShowModal(stato, id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The boxes shown since the last call: "title|text|explanation".
    QStringList boxes() {
        QStringList out;
        for (const auto& m : scripted.ui.Messages()) out << m.title + "|" + m.text + "|" + m.explanation;
        scripted.ui.shown.clear();
        return out;
    }
    static int64_t shownId(wUtenti& w) { return w.GRD->IdOfRow(w.GRD->SelectedRow()); }

    UsersTestHost host;
    ScriptedUiScope scripted;
};
