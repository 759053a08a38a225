#pragma once
// The program's real start-up in-process for the main window's tests: a
// fresh data folder filled from the bundle (the template database), the
// scripted UI services, the application's Open event and the main window's
// first activation. The login goes through ACCESSI with a name and password
// the test chooses.
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "foundation/ACCESSI.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/STARTUP.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "windows/wMain/wMain.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

class MainWindowTest : public testing::Test {
protected:
    TempDataFolder data;
    ScriptedUiScope scripted;
    QString loginUser = QStringLiteral("SUPER");
    QString loginPassword;  // the template's SUPER has none by default

    void SetUp() override {
        orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
        scripted.ui.AcknowledgeNotices(true);
        App::Reset();
        App::_NewAppInstance();
        // The real windows behind the hooks; the login is the test's own.
        InstallMainWindow();
        wMain::Services.RunLogin = [this](wMain& w) { return LoginThroughAccessi(w); };
    }
    void TearDown() override {
        if (wMain* w = wMain::Existing()) {
            w->close();
            delete w;
        }
        QApplication::processEvents();
        wMain::Services = {};
        App::MainWindow = nullptr;
        App::Reset();
        orv::SetBundleFolder({});
    }

    // The login of the start-up, as the login window's silent login does it:
    // the one password check, then the current user filled, or the quit.
    bool LoginThroughAccessi(wMain& w) {
        ACCESSI acc;
        acc.DB = w.Shell().DB();
        const orv::Result<std::optional<LoginUser>> found = acc.VerificaLogin(loginUser, loginPassword);
        if (!found.ok() || !*found) {
            // As the login window does when nobody logged in.
            orv::Ui().Quit(0);
            return false;
        }
        const LoginUser& who = **found;
        CurrentUser& u = *App::cCurrUser;
        u.IdUtente = who.id;
        u.Username = who.username;
        u.RagSoc = who.ragSoc;
        u.IsAdmin = who.isAdmin;
        u.TipoAnagrafica = who.kind;
        u.ColoreDefault = w.GetColorUser(u.IdUtente);
        u.LoginOK = true;
        return true;
    }

    // The window's stores, made by the start-up.
    static bool StoresMade(const wMain& w) { return w.oEventi && w.oAttivita && w.oUtenti; }

    // App's Open event: folders, user records, the main window shown (and
    // with it the start-up). The delayed store of a drag runs when the test
    // fires it, however slowly the test's steps run.
    wMain* Start() {
        App::Open();
        QApplication::processEvents();
        wMain* w = wMain::Existing();
        if (w) w->StoreCall().Hold();
        return w;
    }
    void CloseWindow() {
        wMain* w = wMain::Existing();
        ASSERT_TRUE(w);
        w->close();
        QApplication::processEvents();
        delete wMain::Existing();
        App::Reset();
    }

    // Forgets the messages shown so far (the start-up's notices about the
    // credential store, where a run has none).
    void ForgetMessages() {
        std::erase_if(scripted.ui.shown,
                      [](const ScriptedUi::Shown& s) { return s.kind == ScriptedUi::Kind::Message; });
    }
    // What the scripted service showed, for failure messages.
    std::string Shown() const {
        QStringList out;
        for (const orv::MessageSpec& m : scripted.ui.Messages())
            out << m.title + " | " + m.text + " | " + m.explanation;
        return out.join("\n").toStdString();
    }

    QString DataDb() const { return data.path(QStringLiteral("Orvalen Data/IniFiles/Data.orvalendb")); }
    QString IniFile() const { return data.path(QStringLiteral("Orvalen Data/IniFiles/Orvalen.ini")); }

    // A statement on the database file through a connection of the test's own.
    bool Exec(const QString& sql, const orv::SqlParams& params = {}) {
        DB db(DataDb());
        if (!db.Connect()) return false;
        const bool ok = db.ExecuteSQL(sql, params) && db.Commit();
        (void)db.Close();
        return ok;
    }
    orv::RecordSetPtr Select(const QString& sql, const orv::SqlParams& params = {}) {
        DB db(DataDb());
        if (!db.Connect()) return nullptr;
        orv::RecordSetPtr rs = db.SelectSQL(sql, params).value_or(nullptr);
        (void)db.Close();
        return rs;
    }
    // A user row of the test's own; his id.
    int64_t AddUser(const QString& username, const QString& ragSoc, bool admin, int64_t kind = 0,
                    const QString& colour = QStringLiteral("&c112233")) {
        EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_PASSWORD, AN02_RAGSOC, "
                                        "AN02_FLGADMIN, AN02_FLGPSWOBB, AN02_TIPOANAG, AN02_COLORE) "
                                        "VALUES (?, '', ?, ?, 'False', ?, ?)"),
                         {username, ragSoc, admin ? QStringLiteral("True") : QStringLiteral("False"),
                          static_cast<long long>(kind), colour}));
        const orv::RecordSetPtr rs =
            Select(QStringLiteral("SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_USERNAME = ?"), {username});
        return rs && rs->RowCount() ? rs->Field("AN02_ID").IntegerValue() : 0;
    }
    // Copies the template into the data folder before a start, so rows can
    // be added first.
    void PrepareDataFolder() {
        STARTUP s;
        s.CreaCartelleProgramma();
    }
};
