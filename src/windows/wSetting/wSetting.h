#pragma once
// The login settings window: whether the program asks for user name and
// password when it starts and, when it does not, which user it logs in with
// which password. It changes nothing but the remembered login.
//
// A user who is not a super user sees and changes only his own remembered
// login: the list holds his name alone and another user's remembered
// password is not shown.
#include "foundation/SingleWindow.h"

#include <QDialog>

class DB;
class Gruppo;
class INI;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UTENTI;

// What the window takes from the main window; it neither creates nor frees them.
class SettingHost {
public:
    virtual ~SettingHost() = default;
    virtual INI* iniFile() = 0;
    virtual ::DB* DB() = 0;
    virtual UTENTI* oUtenti() = 0;
};

class wSetting : public QDialog {
    Q_OBJECT
public:
    // The window, created (and opened) on first use; a closed window is gone
    // and the next call opens a new one.
    static wSetting& Instance(SettingHost& host);
    static wSetting* Existing() { return instance_.Open(); }
    // Gone once closed, though deleted later: the next opening starts afresh.
    bool IsClosed() const { return closed_; }

    INI* iniFile = nullptr;
    ::DB* DB = nullptr;
    UTENTI* oUtenti = nullptr;

    // The host's objects, taken again at each opening.
    void SetHost(SettingHost& host);
    void Event_Open();
    void InitColori();
    void btnSalva_Action();
    void btnAnnulla_Action();

    static QString kRicPass();
    static QString kYes();
    static QString kNo();
    static QString kLblLogin();
    static QString kLblPassword();
    static QString kCmdSalva();
    static QString kCmdAnnulla();

    Gruppo* GrpRicPass = nullptr;
    QRadioButton* optPassword[2] = {nullptr, nullptr};
    QLabel* lblUser = nullptr;
    QComboBox* cboUser = nullptr;
    QLabel* lblPass = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnSalva = nullptr;

    static constexpr int kWidth = 600, kHeight = 174;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit wSetting(SettingHost& host);
    void buildControls();
    void listUsers();
    void selectRemembered();
    // The logged-in user may see another user's remembered login.
    static bool seesEveryLogin();

    bool closed_ = false;
    bool seesRemembered_ = false;  // the remembered login is his, or he sees every one
    static inline SingleWindow<wSetting> instance_;
};

// The Settings command: the window centred over the main window, shown
// modally; returns when it closed.
void OpenLoginSettings(SettingHost& host, QWidget* mainWindow);
