#pragma once
// The login window: a silent login from the remembered values, or a small
// modal window asking for user name and password. A successful login fills
// the current user, stamps the last access and remembers the login.
//
// At start-up the main window calls RunStartupLogin, which runs, in order:
//   1. the window through its accessor (created, and opened, on first use);
//   2. its DB and the remembered LoginReq, LoginUser and LoginPass taken from
//      the settings holder;
//   3. the window centred over the main window;
//   4. CheckAutoLogin (the silent login when no password is required);
//   5. the modal window, while no attempt has succeeded;
//   6. a quit through the UI services when nobody logged in.
// A main window opened again after it was closed calls it again: the earlier
// login does not count, and the window asks when the silent login fails.
#include "foundation/ACCESSI.h"
#include "foundation/SingleWindow.h"
#include "platform/Color.h"

#include <QDialog>
#include <memory>

class DB;
class INI;
class QCheckBox;
class QLabel;
class QPushButton;
class ZarnEditText;

// What the login window takes from the main window: the one connection, the
// settings holder, and a user's colour.
class LoginHost {
public:
    virtual ~LoginHost() = default;
    virtual ::DB* DB() = 0;
    virtual INI* iniFile() = 0;
    // The colour of a user by id; the users table's colour unless the opener knows better.
    virtual orv::Color GetColorUser(int64_t idUtente);
};

class wLogin : public QDialog {
    Q_OBJECT
public:
    // The window, created (and opened) on first use with the host's objects;
    // a later call hands it the host again. The host outlives its use.
    static wLogin& Instance(LoginHost& host);
    // The open window, or null.
    static wLogin* Existing() { return instance_.Open(); }
    ~wLogin() override;
    // Closed, not hidden: the next access makes a new window.
    bool IsClosed() const { return closed_; }

    std::unique_ptr<ACCESSI> accessi;  // from the opening until the window closes
    QString LoginUser;
    QString LoginPass;
    bool LoginReq = false;
    bool AccessoEseguito = false;
    ::DB* DB = nullptr;

    void SetHost(LoginHost& host);
    // The silent login when no password is required.
    void CheckAutoLogin();
    // The login attempt of the Enter button.
    void cmdOK_Action();
    // Quits the program at once.
    void cmdAnnulla_Action();

    static QString kLogin();
    static QString kLblLogin();
    static QString kLblPassword();
    static QString kCmdOK();
    static QString kCmdAnnulla();
    static QString kChkPass();
    static QString kUserPassNonValidi();
    static QString kUserSelectValid();

    QLabel* lblLogin = nullptr;
    ZarnEditText* txtLogin = nullptr;
    QLabel* lblPassword = nullptr;
    ZarnEditText* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QCheckBox* chkReqPass = nullptr;
    QLabel* Canvas1 = nullptr;

    static constexpr int kWidth = 340, kHeight = 158;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit wLogin(LoginHost& host);
    void buildControls();
    void Event_Open();
    void defaultUserName();
    void focusUserName();
    void loginSucceeded(const ::LoginUser& user);
    void loginFailed();
    [[nodiscard]] bool rememberLogin();

    LoginHost* host_;
    bool closed_ = false;
    static inline SingleWindow<wLogin> instance_;
};

// The start-up login; True when a user logged in. False after the quit was
// asked for.
[[nodiscard]] bool RunStartupLogin(LoginHost& host, QWidget* mainWindow);
// The login on a database file just chosen: the earlier login does not count
// and no silent login is tried; False after the quit was asked for.
[[nodiscard]] bool RunLoginAfterDatabaseChange(LoginHost& host, QWidget* mainWindow);
