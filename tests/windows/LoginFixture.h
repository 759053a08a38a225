#pragma once
// A copy of the template database with a few users, the settings holder of a
// temporary data folder and a credential-store entry of the test's own.
#include "../stores/StoreFixture.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "foundation/PasswordHash.h"
#include "foundation/STARTUP.h"
#include "platform/CredentialStore.h"
#include "stores/UTENTI.h"
#include "windows/wLogin/wLogin.h"
#include "windows/wSetting/wSetting.h"

#include <QDir>
#include <QUuid>
#include <functional>

// The main window's side of the login and login settings windows, on a
// test's own connection, settings holder and users store.
class LoginTestHost : public LoginHost, public SettingHost {
public:
    LoginTestHost(::DB& db, INI& ini, UTENTI* users = nullptr) : db_(db), ini_(ini), users_(users) {}
    ::DB* DB() override { return &db_; }
    INI* iniFile() override { return &ini_; }
    UTENTI* oUtenti() override { return users_; }
    orv::Color GetColorUser(int64_t id) override { return colour ? colour(id) : LoginHost::GetColorUser(id); }

    // The opener's colour of a user; unset: the users table's.
    std::function<orv::Color(int64_t)> colour;

private:
    ::DB& db_;
    INI& ini_;
    UTENTI* users_;
};

class LoginFixture : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (!qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"))
            GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
        QDir().mkpath(STARTUP().pathAppIni());
        loginFile = STARTUP().pathAppIni() + "Login.ini";
        // Tests run side by side on one keyring: each has its own entry.
        INI::CredentialService = "Orvalen test " + QUuid::createUuid().toString();
        mainDb.SetDatabaseFile(path);
        mainDb.pathDb = path;
        ini.DB = &mainDb;
        addUser("anna", hashed("s3cret"), "TRUE", "2", " Anna Rossi ", "&c112233");
        addUser("o'brien", hashed("pw'1"), "False", "0", "O'Brien", "&c445566");
        addUser("nopass", QVariant(), "False", "0", "No Password", "&c778899");
        addUser("legacy", QString("old pw"), "False", "1", "Legacy", "&cAABBCC");
    }
    void TearDown() override {
        EXPECT_TRUE(orv::CredentialStore::Remove(INI::CredentialService, INI::CredentialAccount));
        INI::CredentialService = "Orvalen";
    }

    static QString hashed(const char* password) { return QString::fromStdString(pwhash::Hash(password)); }
    // A user row; a null password leaves the column NULL.
    int64_t addUser(const QString& name, const QVariant& password, const QString& admin, const QString& kind,
                    const QString& ragSoc, const QString& colour) {
        const orv::SqlValue pw = password.isNull() ? orv::SqlValue() : orv::SqlValue(password.toString());
        exec(
            "INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_PASSWORD, AN02_FLGADMIN, AN02_TIPOANAG, AN02_RAGSOC, "
            "AN02_COLORE) VALUES (?, ?, ?, ?, ?, ?)",
            {name, pw, admin, kind, ragSoc, colour});
        return query("SELECT MAX(AN02_ID) FROM AN02_UTENTI")->IdxField(1).IntegerValue();
    }
    int64_t idOf(const QString& name) {
        auto rs = query("SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_USERNAME = ?", {name});
        return rs && rs->RowCount() ? rs->IdxField(1).IntegerValue() : -1;
    }
    std::optional<QString> remembered() {
        const auto read = orv::CredentialStore::Read(INI::CredentialService, INI::CredentialAccount);
        EXPECT_TRUE(read.ok()) << read.Error().toStdString();
        return read.value_or(std::nullopt);
    }

    TempDataFolder data;
    QString loginFile;
    ::DB mainDb;
    INI ini;
};
