#include "foundation/Placeholders.h"

#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QStatusBar>
#include <QVBoxLayout>

PlaceholderMainWindow* PlaceholderMainWindow::Get() {
    static QPointer<PlaceholderMainWindow> open;
    if (!open) open = new PlaceholderMainWindow;
    return open;
}

PlaceholderMainWindow::PlaceholderMainWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Orvalen");
    resize(1000, 700);
    MainMenuBar().InstallOn(this);
    MainMenuBar().EnableMenuItems = [] {
        for (const char* name : {"mnuAbout", "mnuHomePage", "mnuEmail", "mnuEnglish", "mnuEspanol", "mnuItaliano",
                                 "mnuClienti", "mnuStampaClienti", "mnuStampaClientiImg", "mnuFornitori",
                                 "mnuStampaFornitori", "mnuStampaFornitoriImg", "mnuUsersCurr", "mnuUsersAll",
                                 "mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear"})
            if (QAction* a = MainMenuBar().Item(name)) a->setEnabled(true);
    };
    auto* label = new QLabel("Orvalen " + App::Version());
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(ZarnMojave::GetWindowBackColor()));
    setPalette(p);
}

void PlaceholderMainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activated_) return;
    activated_ = true;
    // A dialog of these steps runs its own event loop: a close asked for
    // meanwhile waits until they are done.
    activating_ = true;
    FirstActivation();
    activating_ = false;
    if (closeAsked_) QTimer::singleShot(0, this, [this] { close(); });
}

void PlaceholderMainWindow::FirstActivation() {
    db_ = std::make_unique<::DB>();
    ini_ = std::make_unique<INI>();
    ini_->nameFileIni = "Orvalen.ini";
    ini_->nameDb = "Data.orvalendb";
    ini_->Window = this;
    ini_->LeggiFileIni();
    ini_->ApplyGeometry(this);
    if (App::cCurrUser) {
        App::cCurrUser->IdUtente = ini_->idUsername;
        App::cCurrUser->TipoAnagrafica = ini_->anagCond;
    }
    db_->SetDatabaseFile(ini_->pathDb);
    db_->pathDb = ini_->pathDb;
    ini_->DB = db_.get();
    statusBar()->showMessage(ini_->pathDb);
    // Each failing step has shown its box; the window still opens on the file.
    if (orv::Status ready = db_->PreparaDatabase(); !ready) statusBar()->showMessage(ready.Error());
}

void PlaceholderMainWindow::closeEvent(QCloseEvent* e) {
    if (activating_) {
        closeAsked_ = true;
        e->ignore();
        return;
    }
    if (ini_) {
        if (App::cCurrUser) {
            ini_->idUsername = App::cCurrUser->IdUtente;
            ini_->anagCond = App::cCurrUser->TipoAnagrafica;
            ini_->colorUsername = App::cCurrUser->ColoreDefault;
        }
        ini_->SalvaFileIni();
        if (orv::Status closed = db_->Close(); !closed)
            ErrorReporter::Error(QStringLiteral("Routine closeEvent module wMain"), closed.Why());
        ini_.reset();
    }
    e->accept();
    // After this window's own close steps.
    QTimer::singleShot(0, [] { App::MainWindowClosed(); });
}

PlaceholderAboutWindow* PlaceholderAboutWindow::Get() {
    static QPointer<PlaceholderAboutWindow> open;
    if (!open) open = new PlaceholderAboutWindow;
    return open;
}

PlaceholderAboutWindow::PlaceholderAboutWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Orvalen");
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel;
    picture->setObjectName("picture");
    if (const orv::Picture* p = ICO_MAIN_128()) picture->setPixmap(QPixmap::fromImage(p->image()));
    picture->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel("<b>Orvalen</b>");
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("Ver. " + App::Version());
    version->setObjectName("version");
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(version);
    resize(300, 240);
}
