// The mail account page (its boxes enable the fields they govern), the
// account test through the window's mail sender, and the user's colour and
// picture, which are written at once by each picture action.
#include "controls/wColor.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "platform/Canvas.h"
#include "platform/Rectangle.h"
#include "platform/Smtp.h"
#include "platform/UiServices.h"
#include "stores/GESIMG.h"
#include "windows/SenderAccount.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnSmtp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Where a user's picture lies: his row's picture column.
QString kTable() { return QStringLiteral("AN02_UTENTI"); }
QString kPictureColumn() { return QStringLiteral("AN02_PICTURE"); }
orv::Condition userRow(int64_t id) { return orv::Condition("AN02_ID = ?", {static_cast<long long>(id)}); }

}  // namespace

void wUtenti::bindAccountHandlers() {
    connect(chkAccUsaServer, &QCheckBox::toggled, this, [this] { chkAccUsaServer_Action(); });
    connect(chkAccAuth, &QCheckBox::toggled, this, [this] { chkAccAuth_Action(); });
    connect(chkAccShowPass, &QCheckBox::toggled, this, [this] { chkAccShowPass_Action(); });
    connect(cmdTestAccount, &QPushButton::clicked, this, [this] { cmdTestAccount_Action(); });
    mySmtp->ConnectionEstablished = [this](const QString& greeting) { mySmtp_ConnectionEstablished(greeting); };
    mySmtp->SendProgress = [this](int64_t sent, int64_t left) { mySmtp_SendProgress(sent, left); };
    mySmtp->MessageSent = [this](std::shared_ptr<orv::EmailMessage> m) { mySmtp_MessageSent(m); };
    mySmtp->MailSent = [this] { mySmtp_MailSent(); };
    mySmtp->Error = [this](int64_t code, const QString& text) { mySmtp_Error(code, text); };
    mySmtp->ServerError = [this](int64_t code, const QString& text, std::shared_ptr<orv::EmailMessage> m) {
        mySmtp_ServerError(code, text, m);
    };
}

// ---- The account's boxes

void wUtenti::chkAccUsaServer_Action() {
    const bool on = chkAccUsaServer->isChecked();
    txtAccServer->setEnabled(on);
    txtAccPorta->setEnabled(on);
    cboAccSSL->setEnabled(on);
    chkAccAuth->setChecked(on);
    chkAccAuth->setEnabled(on);
}

void wUtenti::chkAccAuth_Action() {
    const bool on = chkAccAuth->isChecked();
    txtAccUser->setEnabled(on);
    txtAccPass->setEnabled(on);
    chkAccShowPass->setEnabled(on);
}

void wUtenti::chkAccShowPass_Action() {
    txtAccPass->setEchoMode(chkAccShowPass->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// ---- The account test

std::shared_ptr<orv::EmailMessage> wUtenti::BuildTestMail(const QString& address) {
    auto m = std::make_shared<orv::EmailMessage>();
    m->FromAddress = address;
    m->AddRecipient(address);
    m->Subject = QStringLiteral("Test Account Orvalen");
    m->BodyPlainText = QStringLiteral("The test on the Orvalen Account about the email ") + address +
                       QStringLiteral(" was successful.");
    m->BodyHTML = QStringLiteral("<html><body style='font-family: Courier New; font-size: 14px;'>\n") +
                  QStringLiteral("<p>The test on the Orvalen Account about the email ") + address.toHtmlEscaped() +
                  QStringLiteral(" was successful.</p>\n") + QStringLiteral("</body></html>\n");
    return m;
}

void wUtenti::cmdTestAccount_Action() {
    if (GRD->SelectedRow() < 0 || testRunning_) return;
    // The save runs with its checks; a refused one leaves the account as stored.
    cmdSalva_Action();
    IdUtenteInTest = IdSelezionato;
    ErroreInTest = false;
    const Result<MITTENTE> account = oUtenti->GetMittente(IdUtenteInTest);
    if (!account) return;  // the store has shown why; nothing is sent
    // A password kept for another server, port, security or user name was
    // dropped by the save: it must be typed again.
    if (account->UseAuth && account->Password.isEmpty()) {
        lblTest->setText(account->PasswordError.isEmpty() ? kTestPassword()
                                                          : kTestPasswordNonLetta().arg(account->PasswordError));
        return;
    }
    LoadSender(*mySmtp, *account);
    mySmtp->MailMessage = BuildTestMail(account->Email);
    testRunning_ = true;
    cmdTestAccount->setEnabled(false);
    mySmtp->Send();
}

void wUtenti::mySmtp_ConnectionEstablished(const QString& greeting) {
    lblTest->setText(QStringLiteral("Connection estabilished... ") + greeting);
}

void wUtenti::mySmtp_SendProgress(int64_t bytesSent, int64_t bytesLeft) {
    (void)bytesSent, (void)bytesLeft;
    lblTest->setText(QStringLiteral("Testing email..."));
}

void wUtenti::mySmtp_MessageSent(const std::shared_ptr<orv::EmailMessage>& mail) {
    (void)mail;
    lblTest->setText(QStringLiteral("Message sent."));
}

void wUtenti::mySmtp_MailSent() {
    if (!ErroreInTest) {
        lblTest->setText(QStringLiteral("Successful test!"));
        (void)oUtenti->SetTestResult(IdUtenteInTest, 1);  // a failure has had the store's box
        showTestPicture(true);
    }
    endTest();
}

void wUtenti::mySmtp_Error(int64_t code, const QString& message) {
    // A lost connection changes nothing of the outcome; the test has ended all the same.
    if (code != 102) {
        ErroreInTest = true;
        lblTest->setText(QStringLiteral("Error: %1 - %2").arg(code).arg(message));
        (void)oUtenti->SetTestResult(IdUtenteInTest, 0);  // a failure has had the store's box
        showTestPicture(false);
    }
    endTest();
}

void wUtenti::mySmtp_ServerError(int64_t code, const QString& message, const std::shared_ptr<orv::EmailMessage>& mail) {
    (void)mail;
    ErroreInTest = true;
    lblTest->setText(QStringLiteral("Server error: %1 - %2").arg(code).arg(message));
    (void)oUtenti->SetTestResult(IdUtenteInTest, 0);  // a failure has had the store's box
    showTestPicture(false);
    endTest();
}

void wUtenti::endTest() {
    testRunning_ = false;
    cmdTestAccount->setEnabled(true);
    if (retiring_) deleteLater();
}

// ---- Colour

void wUtenti::rctColor_MouseEnter() { rctColor->setCursor(Qt::PointingHandCursor); }

void wUtenti::rctColor_MouseExit() { rctColor->setCursor(Qt::ArrowCursor); }

bool wUtenti::rctColor_MouseDown(int x, int y) {
    (void)x, (void)y;
    return true;
}

void wUtenti::rctColor_MouseUp(int x, int y) {
    (void)x, (void)y;
    if (GRD->SelectedRow() < 0) return;  // nobody is shown
    wColor* pop = wColor::Get();
    pop->SelectedColor = rctColor->FillColor();
    pop->ParentWindow = this;
    pop->ParentRectangle = rctColor;
    pop->SetLeftBottomPositionOnRect();
    if (ColorRunner)
        ColorRunner(*pop);
    else
        pop->ShowModal();
    rctColor->SetFillColor(pop->SelectedColor);
    pop->Close();
}

// ---- Picture

bool wUtenti::pictureRow(int64_t& id) const {
    if (GRD->SelectedRow() < 0) return false;
    id = IdSelezionato;
    return true;
}

// The file is read once, so the picture stored is the one shown. A file
// that is no picture, or a row that cannot take it (another copy holding the
// file too), changes nothing and says why in one box.
void wUtenti::takePicture(const QString& file, int64_t id) {
    PictureRead read = ReadPictureFile(file);
    if (!read) return orv::Ui().Notice(orv::MessageIcon::Caution, App::kAttenzione(), read.error);
    GESIMG store;
    store.DB = host_.DB();
    const Status stored = store.SavePicture(*read.picture, kTable(), kPictureColumn(), userRow(id), {});
    if (!stored) return ErrorReporter::Error(App::kImposSave(), stored.Why());
    picImage->SetImage(std::move(read.picture));
}

void wUtenti::cmdImgOpen_Click() {
    int64_t id = 0;
    if (!pictureRow(id)) return;
    GESIMG store;
    store.DB = host_.DB();
    const QString file = store.ApreDlgImg();
    if (!file.isEmpty()) takePicture(file, id);
}

void wUtenti::cmdImgClear_Click() {
    int64_t id = 0;
    if (!pictureRow(id)) return;
    GESIMG store;
    store.DB = host_.DB();
    // A picture that could not be cleared (another copy holding the file)
    // stays shown, with the reason: the field never shows what is not stored.
    const Status cleared = store.DeletePicInDatabase(kTable(), kPictureColumn(), userRow(id), {});
    if (!cleared) return ErrorReporter::Error(App::kImposSave(), cleared.Why());
    picImage->SetImage(std::nullopt);
}

void wUtenti::cmdImgDownload_Click() {
    int64_t id = 0;
    if (!pictureRow(id)) return;
    GESIMG store;
    store.DB = host_.DB();
    (void)store.GetPicFromDatabase(kTable(), kPictureColumn(), userRow(id), {});  // no picture or cancelled: nothing
}

bool wUtenti::picImage_CanvDropObject(const orv::DropItem& item, int action) {
    (void)action;
    // The window shows what it stored; with nobody shown, nothing is either.
    int64_t id = 0;
    const std::optional<QString> file = ZarnEditImage::DroppedPicture(item);
    if (file && pictureRow(id)) takePicture(*file, id);
    return true;
}
