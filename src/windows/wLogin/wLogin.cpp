#include "windows/wLogin/wLogin.h"

#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/INI.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"
#include "stores/UTENTI.h"
#include "windows/Form.h"
#include "windows/wLogin/LoginCheck.h"
#include "zarnfields/ZarnEditText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

QString wLogin::kLogin() { return orv::Tr("wLogin.kLogin", "Log in"); }
QString wLogin::kLblLogin() { return orv::Tr("wLogin.kLblLogin", "Username"); }
QString wLogin::kLblPassword() { return orv::Tr("wLogin.kLblPassword", "Password"); }
QString wLogin::kCmdOK() { return orv::Tr("wLogin.kCmdOK", "Enter"); }
QString wLogin::kCmdAnnulla() { return orv::Tr("wLogin.kCmdAnnulla", "Close"); }
QString wLogin::kChkPass() { return orv::Tr("wLogin.kChkPass", "Don't require password access"); }
QString wLogin::kUserPassNonValidi() { return orv::Tr("wLogin.kUserPassNonValidi", "Invalid username or password"); }
QString wLogin::kUserSelectValid() { return orv::Tr("wLogin.kUserSelectValid", "Select a valid user"); }

orv::Color LoginHost::GetColorUser(int64_t idUtente) {
    UTENTI users;
    users.DB = DB();
    return users.GetColorUsername(idUtente).value_or(0);  // after its message
}

wLogin& wLogin::Instance(LoginHost& host) {
    wLogin& window = instance_.Get([&host] { return new wLogin(host); });
    window.SetHost(host);
    return window;
}

wLogin::wLogin(LoginHost& host) : host_(&host) {
    setWindowTitle(kLogin());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setModal(true);
    buildControls();
    Form::ShowMenuBar(this, MenuFileEdit());
    Event_Open();
}

wLogin::~wLogin() = default;

void wLogin::SetHost(LoginHost& host) {
    host_ = &host;
    DB = host.DB();
    // A main window opened again brings a connection of its own.
    if (accessi) accessi->DB = DB;
}

namespace {

ZarnEditText* loginField(QWidget* parent, const QRect& place) {
    auto* field = new ZarnEditText(parent);
    field->setGeometry(place);
    field->SetLimitText(0);
    field->SetTextAlignment(1);
    field->SetBorder(true);
    field->SetShowButton(false);
    field->SetReadOnly(false);
    return field;
}

}  // namespace

void wLogin::buildControls() {
    // Two label-and-field rows with the picture beside them; Enter under the
    // fields reaching to the picture's right edge, Close to its left.
    const Form f(this);
    lblLogin = f.Label(this, kLblLogin(), {12, 20, 80, 22});
    txtLogin = loginField(this, {100, 20, 140, 22});
    txtLogin->Required = true;
    txtLogin->RequiredWidth = 3;
    txtLogin->RequiredColor = 0xFB0106;
    lblPassword = f.Label(this, kLblPassword(), {12, 52, 80, 22});
    txtPassword = loginField(this, {100, 52, 140, 22});
    txtPassword->SetPassword(true);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName("Canvas1");
    Canvas1->setGeometry(256, 16, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    if (const orv::Picture* p = ICO_LOGIN())
        Canvas1->setPixmap(
            QPixmap::fromImage(p->image().scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    cmdAnnulla = f.Button(this, kCmdAnnulla(), {12, 88, 80, 26});
    cmdOK = f.Button(this, kCmdOK(), {100, 88, 220, 26}, ReturnKey::Presses);
    chkReqPass = new QCheckBox(kChkPass(), this);
    chkReqPass->setGeometry(100, 124, 230, 22);
    f.TabOrder({txtLogin, txtPassword, cmdOK, cmdAnnulla, chkReqPass});
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Action(); });
    // Escape closes the window as its close box does; Return in either field
    // reaches the dialog, which presses its default button, Enter.
    connect(this, &QDialog::rejected, this, [this] { close(); });
}

void wLogin::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    cmdAnnulla->hide();
    if (App::cCurrUser) App::cCurrUser->LoginOK = false;
    accessi = std::make_unique<ACCESSI>();
    DB = host_->DB();
    accessi->DB = DB;
    defaultUserName();
    focusUserName();
}

void wLogin::defaultUserName() {
    const int64_t id = App::cCurrUser ? App::cCurrUser->IdUtente : 0;
    if (id == 0) {
        txtLogin->SetStringValue("SUPER");
        return;
    }
    if (const std::optional<QString> name = UserNameOfId(*accessi, id)) txtLogin->SetStringValue(*name);
}

void wLogin::focusUserName() {
    txtLogin->SelectAll();
    txtLogin->Txt->setFocus();
}

void wLogin::CheckAutoLogin() {
    if (LoginReq) return;
    txtLogin->SetStringValue(LoginUser);
    txtPassword->SetStringValue(LoginPass);
    chkReqPass->setChecked(true);
    cmdOK->click();
}

void wLogin::cmdOK_Action() {
    const QString user = txtLogin->StringValue().trimmed();
    const QString password = txtPassword->StringValue().trimmed();
    AccessoEseguito = false;
    if (!accessi) return;
    const LoginCheck check = VerifyLogin(*accessi, user, password);
    if (check.failed) return;  // after its box: the quit, or under a busy file the window stays
    if (!check.user) {
        loginFailed();
        return;
    }
    AccessoEseguito = true;
    loginSucceeded(*check.user);
}

void wLogin::loginSucceeded(const ::LoginUser& user) {
    CurrentUser& cur = *App::cCurrUser;
    cur.LoginOK = true;
    cur.IdUtente = user.id;
    cur.TipoAnagrafica = user.kind == 0 ? kAnagCondivisa : kAnagPrivata;
    cur.Username = user.username;
    cur.IsAdmin = user.isAdmin;
    cur.ColoreDefault = host_->GetColorUser(cur.IdUtente);
    cur.RagSoc = user.ragSoc;
    if (!StampLastAccess(*accessi, cur.IdUtente, orv::Date::Now())) return;
    if (!rememberLogin()) return;
    hide();
}

bool wLogin::rememberLogin() {
    INI* ini = host_->iniFile();
    if (!ini) return true;
    // The password is remembered only for the silent login the user chose;
    // any other login leaves none in the credential store.
    const bool silent = chkReqPass->isChecked();
    ini->LoginUser = txtLogin->StringValue();
    ini->LoginPass = silent ? txtPassword->StringValue() : QString();
    ini->LoginReq = !silent;
    return ini->ScriviFileLogin(ini->LoginUser, ini->LoginPass, ini->LoginReq);
}

void wLogin::loginFailed() {
    if (App::cCurrUser) App::cCurrUser->LoginOK = false;
    mFunz::ShowDialog("Login", kUserPassNonValidi(), kUserSelectValid());
    focusUserName();
}

void wLogin::cmdAnnulla_Action() { orv::Ui().Quit(0); }

void wLogin::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (!e->isAccepted()) return;
    // Closed, not hidden: the next use makes a new window. Deleted later, as
    // the modal showing that the close ended still runs.
    accessi.reset();
    closed_ = true;
    deleteLater();
}

namespace {

// Shows the window modally until a login succeeds or it is closed; quits when
// nobody logged in.
bool askUntilLoggedIn(wLogin& window) {
    QPointer<wLogin> alive(&window);
    if (!window.AccessoEseguito) {
        const orv::ModalRound round(&window);
        window.exec();
    }
    if (App::cCurrUser && App::cCurrUser->LoginOK && alive && alive->AccessoEseguito) return true;
    orv::Ui().Quit(0);
    return false;
}

}  // namespace

bool RunStartupLogin(LoginHost& host, QWidget* mainWindow) {
    wLogin& window = wLogin::Instance(host);
    // A main window opened again logs in again: the earlier login does not count.
    window.AccessoEseguito = false;
    if (App::cCurrUser) App::cCurrUser->LoginOK = false;
    if (const INI* ini = host.iniFile()) {
        window.LoginReq = ini->LoginReq;
        window.LoginUser = ini->LoginUser;
        window.LoginPass = ini->LoginPass;
    }
    // The earlier password never stays in the field for the next login; a
    // silent login fills it again.
    window.txtPassword->SetStringValue(QString());
    if (mainWindow) mFunz::CenterParent(&window, mainWindow);
    window.CheckAutoLogin();
    return askUntilLoggedIn(window);
}

bool RunLoginAfterDatabaseChange(LoginHost& host, QWidget* mainWindow) {
    wLogin& window = wLogin::Instance(host);
    window.AccessoEseguito = false;
    if (App::cCurrUser) App::cCurrUser->LoginOK = false;
    window.txtPassword->SetStringValue(QString());
    if (mainWindow) mFunz::CenterParent(&window, mainWindow);
    return askUntilLoggedIn(window);
}
