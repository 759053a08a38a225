// The login window and the login settings window over a copy of the template
// database with a few users, in the light and the dark appearance.
#include "Screens.h"

#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "stores/UTENTI.h"
#include "windows/wLogin/wLogin.h"
#include "windows/wSetting/wSetting.h"
#include "zarnfields/ZarnEditText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A database of the bundle's template with three more users.
struct ScreenDatabase {
    ScreenDatabase() {
        path = dir.filePath("Data.orvalendb");
        QFile::copy(orv::BundleFolder() + "/IniFiles/Data.orvalendb", path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        db.pathDb = path;
        if (db.Connect()) {
            for (const char* name : {"laura", "marco", "giovanna"})
                (void)db.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_FLGADMIN) VALUES (?, 'False')",
                                    {QString(name)});
            (void)db.Commit();
            (void)db.Close();  // a picture's fixture: a lost row only shows as a missing user
        }
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
    }
    ~ScreenDatabase() { App::Reset(); }
    QTemporaryDir dir;
    QString path;
    ::DB db;
};

// What the two windows take from the main window.
class ScreenHost : public LoginHost, public SettingHost {
public:
    ScreenHost(::DB& db, INI& ini, UTENTI* users = nullptr) : db_(db), ini_(ini), users_(users) {}
    ::DB* DB() override { return &db_; }
    INI* iniFile() override { return &ini_; }
    UTENTI* oUtenti() override { return users_; }

private:
    ::DB& db_;
    INI& ini_;
    UTENTI* users_;
};

QImage login(bool dark) {
    screens::Appearance look(dark);
    ScreenDatabase data;
    INI ini;
    ScreenHost host(data.db, ini);
    wLogin& w = wLogin::Instance(host);
    w.txtPassword->SetStringValue("secret");
    QImage img = screens::grab(w);
    delete &w;
    return img;
}

QImage settings(bool dark) {
    screens::Appearance look(dark);
    ScreenDatabase data;
    App::cCurrUser->IsAdmin = true;
    INI ini;
    ini.LoginUser = "marco";
    ini.LoginPass = "secret";
    ini.LoginReq = false;
    UTENTI users;
    users.DB = &data.db;
    ScreenHost host(data.db, ini, &users);
    wSetting& w = wSetting::Instance(host);
    QImage img = screens::grab(w);
    delete &w;
    return img;
}

}  // namespace

ORVALEN_SCREEN("login_light") { return login(false); }
ORVALEN_SCREEN("login_dark") { return login(true); }
ORVALEN_SCREEN("login_settings_light") { return settings(false); }
ORVALEN_SCREEN("login_settings_dark") { return settings(true); }
