#pragma once
// The users window: the modal window in which users are created, edited and
// deleted, with their rights, colour, picture and mail account, and in which
// the account is tested. A super user manages every user; any other user
// sees a reduced window with his own record only. Every way of showing a
// user goes through the grid's selection (GRD_Change).
#include "foundation/SingleWindow.h"
#include "stores/UTENTI.h"
#include "windows/wUtenti/UserPasswords.h"
#include "windows/wUtenti/wUtentiHost.h"
#include "windows/wUtenti/wUtentiTexts.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class GridUtenti;
class PageButtons;
class Gruppo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class ZarnEditImage;
class ZarnEditText;
class ZarnSmtp;
class cmdIcon;
class wColor;
namespace orv {
class DropItem;
class EmailMessage;
class Rectangle;
}  // namespace orv

class wUtenti : public QDialog, public wUtentiTexts {
    Q_OBJECT
public:
    static constexpr int kWidth = 790, kHeight = 600;
    // The reduced window of a user who is not a super user: the grid's
    // height less, so the page buttons stay in sight.
    static constexpr int kReducedHeight = 370;

    // The one users window, built at the first access after the previous one closed.
    static wUtenti& Instance(wUtentiHost& host);
    static wUtenti* Existing() { return instance_.Open(); }
    explicit wUtenti(wUtentiHost& host, QWidget* parent = nullptr);
    ~wUtenti() override;

    // Opens the window modally in its mode (1 adding a user, 2 managing the
    // user `idToSelect`, -1 the shown user) and returns once it closed.
    void ShowModal(int64_t stato, int64_t idToSelect);
    bool IsClosed() const { return closed_; }
    // A closed window goes once an account test still running has ended.
    void Retire();
    // Runs the modal display; tests replace it with a script.
    std::function<void(wUtenti&)> ModalRunner;
    // Runs the colour pop-up's modal round; tests replace it.
    std::function<void(wColor&)> ColorRunner;

    // ---- state ----
    UTENTI* oUtenti = nullptr;
    int64_t Stato = 0;
    int64_t IdSelezionato = 0;
    int64_t IdUtenteDaSelezionare = -1;
    int64_t lastListIndex = -1;
    int64_t IdUtenteInTest = 0;
    bool ErroreInTest = false;
    // An account test runs: from the send until its outcome.
    bool TestRunning() const { return testRunning_; }

    // ---- methods ----
    void Event_Open();
    void Event_Close();
    void InitColori();
    void InserisceRigaVuota();
    void CancellaCampiUtenti();
    bool CampiObbligatoriCompilati() const;
    void AggiornaTxtPerPswObb();
    // The values a save hands to the store, from the form as it stands
    // (an empty port field becomes "0" first).
    UserValues BuildUserValues();

    // ---- handlers ----
    void GRD_Change();
    void segAnag_Action(int index);
    void chkPswObb_Action();
    void cmdAnnulla_Action();
    void cmdSalva_Action();
    void cmdNuovo_Action();
    void cmdElimina_Action();
    void rctColor_MouseEnter();
    void rctColor_MouseExit();
    bool rctColor_MouseDown(int x, int y);
    void rctColor_MouseUp(int x, int y);
    void cmdImgOpen_Click();
    void cmdImgClear_Click();
    void cmdImgDownload_Click();
    // Takes every drop: the field shows what was stored.
    bool picImage_CanvDropObject(const orv::DropItem& item, int action);
    void chkAccUsaServer_Action();
    void chkAccAuth_Action();
    void chkAccShowPass_Action();
    void cmdTestAccount_Action();
    void mySmtp_ConnectionEstablished(const QString& greeting);
    void mySmtp_SendProgress(int64_t bytesSent, int64_t bytesLeft);
    void mySmtp_MessageSent(const std::shared_ptr<orv::EmailMessage>& mail);
    void mySmtp_MailSent();
    void mySmtp_Error(int64_t code, const QString& message);
    void mySmtp_ServerError(int64_t code, const QString& message, const std::shared_ptr<orv::EmailMessage>& mail);
    // The test message from and to the account's address.
    static std::shared_ptr<orv::EmailMessage> BuildTestMail(const QString& address);

    // ---- controls, named as on the form ----
    GridUtenti* GRD = nullptr;
    PageButtons* segAnag = nullptr;
    QStackedWidget* pageAnag = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdElimina = nullptr;
    ZarnSmtp* mySmtp = nullptr;
    Gruppo* grpAnag = nullptr;
    Gruppo* grpTel = nullptr;
    Gruppo* grpAggiuntivi = nullptr;
    Gruppo* grpAccountEmail = nullptr;
    Gruppo* grpAccountTest = nullptr;
    QLabel* lblRagSoc = nullptr;
    ZarnEditText* txtRagSoc = nullptr;
    QLabel* lblIndirizzo = nullptr;
    QLineEdit* txtIndirizzo = nullptr;
    QLabel* lblCapCitProv = nullptr;
    QLineEdit* txtCap = nullptr;
    QLineEdit* txtLocalita = nullptr;
    QLineEdit* txtProvincia = nullptr;
    QLabel* lblPIva = nullptr;
    QLineEdit* txtPIva = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtCognome = nullptr;
    QLabel* lblUsername = nullptr;
    ZarnEditText* txtUsername = nullptr;
    QCheckBox* chkAdmin = nullptr;
    QCheckBox* chkPswObb = nullptr;
    QLabel* lblPassword = nullptr;
    ZarnEditText* txtPassword = nullptr;
    QLabel* lblConfPsw = nullptr;
    ZarnEditText* txtConfPsw = nullptr;
    QLabel* lblValId = nullptr;
    QLabel* lblTelInterno = nullptr;
    QLineEdit* txtTelInterno = nullptr;
    QLabel* lblTelefono = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLabel* lblFax = nullptr;
    QLineEdit* txtFax = nullptr;
    QLabel* lblCellulare = nullptr;
    QLineEdit* txtCellulare = nullptr;
    QLabel* lblUrl = nullptr;
    QLineEdit* txtUrl = nullptr;
    QLabel* lblColore = nullptr;
    orv::Rectangle* rctColor = nullptr;
    QLabel* lblTipoAnag = nullptr;
    std::array<QRadioButton*, 2> rbtTipoAnag{};
    QLabel* lblCodice = nullptr;
    QLineEdit* txtCodice = nullptr;
    QLabel* lblCodFiscale = nullptr;
    QLineEdit* txtCodFiscale = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* txaNote = nullptr;
    cmdIcon* cmdImgOpen = nullptr;
    cmdIcon* cmdImgClear = nullptr;
    cmdIcon* cmdImgDownload = nullptr;
    ZarnEditImage* picImage = nullptr;
    QLineEdit* txtImmagine = nullptr;
    QLabel* lblAccNomeVis = nullptr;
    QLineEdit* txtAccNomeVis = nullptr;
    QLabel* lblAccEmail = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkAccUsaServer = nullptr;
    QLabel* lblAccServer = nullptr;
    QLineEdit* txtAccServer = nullptr;
    QLabel* lblAccUser1 = nullptr;
    QLineEdit* txtAccPorta = nullptr;
    QLabel* lblAccSSL = nullptr;
    QComboBox* cboAccSSL = nullptr;
    QCheckBox* chkAccAuth = nullptr;
    QLabel* lblAccUser = nullptr;
    QLineEdit* txtAccUser = nullptr;
    QLabel* lblAccPass = nullptr;
    QLineEdit* txtAccPass = nullptr;
    QCheckBox* chkAccShowPass = nullptr;
    QPushButton* cmdTestAccount = nullptr;
    QLabel* lblTest = nullptr;
    QLabel* imgTestOK = nullptr;
    // The picture imgTestOK shows: true the tested one.
    bool TestOKShown() const { return testOkShown_; }

protected:
    void reject() override;  // Escape and the close box
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Building the form.
    void buildWindow();
    void buildButtons();
    void buildPages();
    void buildRegistryPage(QWidget* page);
    void buildContactsGroup(QWidget* page);
    void buildAdditionalPage(QWidget* page);
    void buildAccountPage(QWidget* page);
    void buildTestGroup(QWidget* page);
    void lockEdges();
    // Each control answers to its name.
    void nameControls();
    void applyTabOrder();
    void bindHandlers();
    void bindAccountHandlers();

    // Showing a user.
    void fillRegistry(orv::RecordSet& row);
    void fillPicture(orv::RecordSet& row);
    void fillAccount(orv::RecordSet& row);
    void showTestPicture(bool ok);
    void applyRights();
    // The form and Save take a user's typing, or none while nobody is shown.
    void takeTyping(bool on);
    // A New that could not begin: nobody is selected, the form is emptied
    // and takes no typing, and Save and Delete are off, so that nothing
    // meant for a new user reaches the user shown before. A row chosen in
    // the grid, or New again, shows a user once more.
    void showNobody();
    // Saving.
    [[nodiscard]] bool passesRules(int64_t id, UserPasswords::LoginOutcome& login);
    void refuse(const QString& message, const QString& explanation);
    bool adminToStore() const;
    void showSavedUser(int64_t startRow);
    // Purges the never-filled rows; False when a failure closes the program.
    [[nodiscard]] bool purgeGoesOn();
    // The shown user's picture address; none while no row is selected.
    bool pictureRow(int64_t& id) const;
    // Stores the file's picture in the user's row and shows it.
    void takePicture(const QString& file, int64_t id);
    void endTest();

    wUtentiHost& host_;
    bool closed_ = false;
    bool testRunning_ = false;
    bool retiring_ = false;
    bool testOkShown_ = false;
    // The empty user is being made: a fill that finds no user asks for none.
    bool makingEmptyUser_ = false;
    // The password fields still hold the placeholder they were shown with.
    bool loginPlaceholder_ = false;
    bool mailPlaceholder_ = false;
    // The shown user's stored super-user flag.
    bool storedAdmin_ = false;
    static inline SingleWindow<wUtenti> instance_;
};

// Puts the users window behind the main window's ShowUsers hook.
void InstallUsersWindow();
