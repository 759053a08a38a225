// The main window's first activation (the program's start-up).
#include "controls/imSplitter.h"
#include "foundation/App.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"
#include "windows/CalendarLook.h"
#include "windows/wMain/wMain.h"

#include <QToolBar>

void wMain::Event_Activate() {
    if (IsDarkCehcked) return;
    IsDarkCehcked = true;
    // The controls open before their window's first activation: the
    // calendar's opening sets its own default style, which the appearance
    // then replaces.
    CalView->Event_Open();
    ApplyAppearance();
    if (!DB) DB = std::make_unique<::DB>();
    if (!oUtenti) {
        oUtenti = std::make_unique<UTENTI>();
        oUtenti->DB = DB.get();
    }
    // A step that asked for the quit (no database chosen, settings that
    // cannot be written) ends the start-up there.
    const int quits = orv::Ui().QuitsAsked();
    if (!ReadSettings() || orv::Ui().QuitsAsked() != quits) return;
    OpenDatabase();
    const bool in = orv::Ui().QuitsAsked() == quits && Login();
    // What a file's holder kept the start from writing, told once at its end.
    DB->TellHeldNotes();
    if (!in) return;
    LayoutByRights();
    LoadUsersAndEvents();
    AlignColumns();
    CreateStoresAndToolbar();
}

void wMain::ApplyAppearance() {
    const bool dark = ZarnMojave::IsDarkMode();
    setAutoFillBackground(!dark);
    LST->move(LST->x(), 0);
    LST->resize(LST->width(), 627);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(ZarnMojave::GetWindowBackColor()));
    setPalette(p);
    LST->BorderColor = ZarnMojave::GetWindowBorder();
    LST->SetSelectColor(ZarnMojave::GetMenuBackColorOver());
    LST->SetUnselectColor(ZarnMojave::GetLeftBarBackColor());
    LST->SetTextColor(ZarnMojave::GetLeftBarTextColor());
    LST->TextColorSel = ZarnMojave::GetLeftBarTextColorSel();
    LST->BackColor = ZarnMojave::GetLeftBarBackColor();
    LST->update();
    tskBar->BorderColor = ZarnMojave::GetWindowBorder();
    tskBar->SetSelectColor(ZarnMojave::GetMenuBackColorOver());
    tskBar->SetUnselectColor(ZarnMojave::GetLeftBarBackColor());
    tskBar->TextColor = ZarnMojave::GetLeftBarTextColor();
    tskBar->TextColorSel = ZarnMojave::GetLeftBarTextColorSel();
    tskBar->BackColor = ZarnMojave::GetLeftBarBackColor();
    tskBar->TopDescrColor = ZarnMojave::GetMenuTextColor();
    tskBar->update();
    ApplyCalendarColours(dark);
    StBar->SetBorderColor(ZarnMojave::GetWindowBorder());
    StBar->SetBackColor(ZarnMojave::GetWindowBackColor());
    StBar->SetTextColor(ZarnMojave::GetWindowTextColor());
}

void wMain::ApplyCalendarColours(bool dark) {
    ApplyCalendarLook(*CalView, dark);
    CalView->Redisplay(true);
}

bool wMain::ReadSettings() {
    iniFile = std::make_unique<INI>();
    iniFile->nameFileIni = QStringLiteral("Orvalen.ini");
    iniFile->nameDb = QStringLiteral("Data.orvalendb");
    iniFile->Window = this;
    iniFile->DB = DB.get();
    if (iniFile->LeggiFileIni() != 0) {
        mFunz::ShowDialog(QStringLiteral("Configuration"),
                          orv::Tr("wMain.kConifgFileError", "File configuration error"), App::kAppWillBeClosed());
        orv::Ui().Quit(0);
        return false;
    }
    iniFile->ApplyGeometry(this);
    // The status bar's part 1 was appended at its opening.
    (void)StBar->SetText(iniFile->pathDb, 1, 0);
    (void)StBar->SetIcon(ICO_DB(), 1, false);
    if (App::cCurrUser) {
        App::cCurrUser->IdUtente = iniFile->idUsername;
        App::cCurrUser->TipoAnagrafica = iniFile->anagCond;
    }
    return true;
}

void wMain::OpenDatabase() {
    DB->pathDb = iniFile->pathDb;
    DB->SetDatabaseFile(iniFile->pathDb);
    // What failed has been told, but for what a held file kept out: that is
    // told with the login's own at the start's end. The login then reads the file.
    DB->GatherHeldNotes();
    (void)DB->PreparaDatabase();
    // A user who gave up waiting for a file another program holds ends the
    // start, as a start without a database does.
    if (DB->GaveUpWaiting()) {
        orv::Ui().Quit(0);
        return;
    }
    if (iniFile->nVisCalend >= 1 && iniFile->nVisCalend <= 4) CalView->SetViewType(iniFile->nVisCalend);
}

bool wMain::Login() {
    iniFile->GetLogin();
    const bool asked = Services.RunLogin.isSet();
    const bool in = asked && Services.RunLogin(*this);
    if (!in || !App::cCurrUser || !App::cCurrUser->LoginOK) {
        // A login that saw nobody log in has asked for the quit itself.
        if (!asked || in) orv::Ui().Quit(0);
        return false;
    }
    ShowLoggedInUser();
    return true;
}

void wMain::ShowLoggedInUser() {
    const QString name = App::cCurrUser->Username.trimmed();
    if (!name.isEmpty()) (void)StBar->SetText(QStringLiteral("Login: ") + name, 0, 0);  // part 0 is always there
    // The logged-in user can never delete himself, however the selection moves.
    LST->SetUndeletableID(App::cCurrUser->IdUtente);
}

void wMain::ApplyUserRights() {
    if (!App::cCurrUser || !App::cCurrUser->LoginOK) return;
    ShowLoggedInUser();
    LayoutByRights();
    LoadUsersAndEvents();
    AlignColumns();
    Event_EnableMenuItems();
}

void wMain::LayoutByRights() {
    imSplitTask->hide();
    tskBar->hide();
    const int w = content_->width();
    CalView->resize(w - CalView->x(), CalView->height());
    if (IsSuperUser()) {
        // Choosing another user's calendar must never rewrite his own record.
        App::SeparateSelUser();
        LST->setEnabled(true);
        imSplit->setEnabled(true);
        LST->show();
        imSplit->show();
        CalView->show();
    } else {
        App::ShareSelUser();
        LST->resize(0, LST->height());
        LST->hide();
        LST->setEnabled(false);
        imSplit->hide();
        imSplit->setEnabled(false);
        CalView->setGeometry(0, CalView->y(), w, CalView->height());
        CalView->show();
    }
    update();
}

void wMain::LoadUsersAndEvents() {
    // The side bar's own click on its first row selects without loading: the
    // shown user's events and activities are read once, by the re-click.
    fillingSideBar_ = true;
    if (IsSuperUser()) CaricaUtenti();
    fillingSideBar_ = false;
    if (App::cSelUser) LST->SelectRow(App::cSelUser->IdUtente);
    LST->ReClickOnUser();
}

void wMain::AlignColumns() {
    const int top = LST->y(), h = LST->height();
    for (QWidget* w : std::initializer_list<QWidget*>{imSplit, CalView, imSplitTask, tskBar}) {
        w->move(w->x(), top);
        w->resize(w->width(), h);
    }
    for (imSplitter* s : {imSplit, imSplitTask}) {
        s->HasBackColor = true;
        s->SetBackColor(ZarnMojave::GetWindowBackColor());
        s->update();
    }
}

void wMain::CreateStoresAndToolbar() {
    if (!oAttivita) {
        oAttivita = std::make_unique<ATTIVITA>();
        oAttivita->DB = DB.get();
    }
    if (!oEventi) {
        oEventi = std::make_unique<EVENTI>();
        oEventi->DB = DB.get();
    }
    if (Services.MakeMainToolbar.isSet()) MainToolbar = Services.MakeMainToolbar(*this);
    if (MainToolbar) {
        addToolBar(MainToolbar);
        MainToolbar->show();
    }
}
