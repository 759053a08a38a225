#include "windows/wSetting/wSetting.h"

#include "controls/Gruppo.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "foundation/MenuBars.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"
#include "stores/UTENTI.h"
#include "windows/Form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QString wSetting::kRicPass() { return orv::Tr("wSetting.kRicPass", "Request Password Startup"); }
QString wSetting::kYes() { return orv::Tr("wSetting.kYes", "Yes"); }
QString wSetting::kNo() { return orv::Tr("wSetting.kNo", "No"); }
QString wSetting::kLblLogin() { return orv::Tr("wSetting.kLblLogin", "Username"); }
QString wSetting::kLblPassword() { return orv::Tr("wSetting.kLblPassword", "Password"); }
QString wSetting::kCmdSalva() { return orv::Tr("wSetting.kCmdSalva", "Save"); }
QString wSetting::kCmdAnnulla() { return orv::Tr("wSetting.kCmdAnnulla", "Close"); }

wSetting& wSetting::Instance(SettingHost& host) {
    return instance_.Get([&host] { return new wSetting(host); });
}

wSetting::wSetting(SettingHost& host) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Setting");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setModal(true);
    SetHost(host);
    buildControls();
    Form::ShowMenuBar(this, MenuFileEdit());
    Event_Open();
}

void wSetting::SetHost(SettingHost& host) {
    iniFile = host.iniFile();
    DB = host.DB();
    oUtenti = host.oUtenti();
}

void wSetting::buildControls() {
    const Form f(this);
    GrpRicPass = f.Group(kRicPass(), {20, 20, 560, 100});
    // The user and password stand on the row of "No": the login used when
    // none is asked.
    optPassword[0] = new QRadioButton(kYes(), this);
    optPassword[0]->setGeometry(40, 54, 100, 20);
    optPassword[1] = new QRadioButton(kNo(), this);
    optPassword[1]->setGeometry(40, 86, 60, 20);
    auto* group = new QButtonGroup(this);
    group->addButton(optPassword[0], 0);
    group->addButton(optPassword[1], 1);
    lblUser = f.Label(this, kLblLogin(), {104, 85, 80, 22});
    cboUser = new QComboBox(this);
    cboUser->setGeometry(190, 85, 120, 22);
    lblPass = f.Label(this, kLblPassword(), {316, 85, 110, 22});
    txtPassword = f.Line(this, {432, 85, 120, 22});
    txtPassword->setEchoMode(QLineEdit::Password);
    btnAnnulla = f.Button(this, kCmdAnnulla(), {20, 136, 80, 22});
    btnSalva = f.Button(this, kCmdSalva(), {500, 136, 80, 22}, ReturnKey::Presses);
    f.TabOrder({optPassword[0], optPassword[1], cboUser, txtPassword, btnAnnulla, btnSalva});
    connect(btnSalva, &QPushButton::clicked, this, [this] { btnSalva_Action(); });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { btnAnnulla_Action(); });
    // Escape (QDialog's reject) closes the window as the Close button does.
    connect(this, &QDialog::rejected, this, [this] { close(); });
}

void wSetting::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFBFFFE);
    InitColori();
    listUsers();
    selectRemembered();
    if (!iniFile) return;
    // Whether another user's login is silent is not shown to an ordinary user.
    optPassword[iniFile->LoginReq || !seesRemembered_ ? 0 : 1]->setChecked(true);
}

void wSetting::InitColori() {
    GrpRicPass->GroupColor = ZarnMojave::GetGroupBorderColor();
    GrpRicPass->BordColor = ZarnMojave::GetGroupBorderColor();
    GrpRicPass->ForeColor = ZarnMojave::GetGroupTextColor();
    GrpRicPass->update();
}

bool wSetting::seesEveryLogin() { return App::IsSuperUser(); }

void wSetting::listUsers() {
    if (!seesEveryLogin()) {
        if (App::cCurrUser && !App::cCurrUser->Username.isEmpty()) cboUser->addItem(App::cCurrUser->Username);
    } else if (oUtenti) {
        // Unreadable: the store has shown its message and the list stays empty.
        if (const orv::Result<orv::RecordSetPtr> rs = oUtenti->LeggiUtenti({}, {}, {})) {
            for ((*rs)->MoveFirst(); !(*rs)->AtEOF(); (*rs)->MoveNext())
                cboUser->addItem((*rs)->Field("AN02_USERNAME").StringValue());
            (*rs)->Close();
        }
    }
    if (cboUser->count() > 0) cboUser->setCurrentIndex(0);
}

void wSetting::selectRemembered() {
    if (!iniFile) return;
    bool listed = false;
    // The last equal name stays selected; the name is remembered as typed,
    // and the login reads it without the blanks around it.
    const QString remembered = iniFile->LoginUser.trimmed();
    for (int i = 0; i < cboUser->count(); ++i)
        if (cboUser->itemText(i).compare(remembered, Qt::CaseInsensitive) == 0) {
            cboUser->setCurrentIndex(i);
            listed = true;
        }
    // Another user's remembered password is not shown to an ordinary user.
    seesRemembered_ = seesEveryLogin() || listed;
    if (seesRemembered_) txtPassword->setText(iniFile->LoginPass);
}

void wSetting::btnSalva_Action() {
    const bool required = !optPassword[1]->isChecked();
    const QString user = cboUser->currentIndex() >= 0 ? cboUser->currentText().trimmed() : QString();
    // A password is remembered only for the silent login; asking for one
    // keeps none in the credential store.
    const QString password = required ? QString() : txtPassword->text().trimmed();
    // An ordinary user asking for his password has nothing remembered to
    // change; another user's remembered login stays as it was.
    if (required && !seesRemembered_) return static_cast<void>(close());
    if (iniFile) {
        iniFile->LoginUser = user;
        iniFile->LoginPass = password;
        iniFile->LoginReq = required;
        if (!iniFile->ScriviFileLogin(user, password, required)) return;  // the program quits
    }
    close();
}

void wSetting::btnAnnulla_Action() { close(); }

void wSetting::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (e->isAccepted()) closed_ = true;
}

void OpenLoginSettings(SettingHost& host, QWidget* mainWindow) {
    wSetting& window = wSetting::Instance(host);
    if (mainWindow) mFunz::CenterParent(&window, mainWindow);
    window.SetHost(host);
    const orv::ModalRound round(&window);
    window.exec();
}
