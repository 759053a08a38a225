// The windows the main window opens (the login at start-up and after a
// database change, the login settings, the event editor and its lookup) and
// what the editor and the shell see of it.
#include "controls/imSplitter.h"
#include "foundation/App.h"
#include "windows/wAttivita/wAttivitaInstall.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wEventi/wEventi.h"
#include "windows/wLookUp/wLookUp.h"
#include "windows/wMain/wMain.h"
#include "windows/wUtenti/wUtenti.h"

// The event editor's view of the main window.
class wMain::EditorSide : public wEventiHost {
public:
    explicit EditorSide(wMain& w) : w_(w) {}
    QWidget* HostWindow() override { return &w_; }
    orv::Database* DB() override { return w_.DB.get(); }
    CalendarView* CalView() override { return w_.CalView; }
    void ReClickOnUser() override { w_.LST->ReClickOnUser(); }
    std::optional<LookupRecord> LookupContact(int64_t tipoLookup, QWidget* editor) override {
        return wLookUp::Pick(editor, w_.DB.get(), tipoLookup);
    }

private:
    wMain& w_;
};

// The login window's view of the main window.
class wMain::LoginSide : public LoginHost {
public:
    explicit LoginSide(wMain& w) : w_(w) {}
    ::DB* DB() override { return w_.DB.get(); }
    INI* iniFile() override { return w_.iniFile.get(); }
    orv::Color GetColorUser(int64_t idUtente) override { return w_.GetColorUser(idUtente); }

private:
    wMain& w_;
};

// The login settings window's view of the main window.
class wMain::SettingSide : public SettingHost {
public:
    explicit SettingSide(wMain& w) : w_(w) {}
    INI* iniFile() override { return w_.iniFile.get(); }
    ::DB* DB() override { return w_.DB.get(); }
    UTENTI* oUtenti() override { return w_.oUtenti.get(); }

private:
    wMain& w_;
};

// The shell's view of the main window. The windows it opens are behind the
// main window's hooks, which the drawn bar's commands use too.
class wMain::ShellSide : public ShellHost {
public:
    explicit ShellSide(wMain& w) : w_(w) {}
    QWidget* Window() override { return &w_; }
    CalendarView* CalView() override { return w_.CalView; }
    INI* iniFile() override { return w_.iniFile.get(); }
    ::DB* DB() override { return w_.DB.get(); }
    void CaricaUtenti(const QString& where) override {
        // No text is every user, those without a display name too.
        w_.CaricaUtenti(where.isEmpty() ? std::nullopt : std::optional<QString>(where));
    }
    void ClickOnUser(int64_t row) override { w_.LST->ClickOnUser(row); }
    void SelectRow(int64_t idUtente) override { w_.LST->SelectRow(idUtente); }
    void ReClickOnUser() override { w_.LST->ReClickOnUser(); }
    void GestioneUtenti(int64_t idUtente) override { w_.GestioneUtenti(idUtente); }
    void CaricaEventiDaDb(bool all) override { w_.CaricaEventiDaDb(all); }
    orv::Status EliminaTotEventi() override {
        if (!w_.oEventi) return orv::Status::Failure(QStringLiteral("No events store is open"));
        return w_.oEventi->EliminaTotEventi();
    }
    orv::Status StorePendingMove() override { return w_.StorePendingMove(); }
    void SetStatusText(const QString& text, int64_t part) override {
        (void)w_.StBar->SetText(text, static_cast<int>(part), 0);  // a part not there shows nothing
    }
    void ApplyUserRights() override { w_.ApplyUserRights(); }
    TaskPanelGeometry TaskPanel() override {
        return {w_.Content()->width(), w_.CalView->x(), w_.CalView->width(), w_.imSplitTask->width(),
                w_.tskBar->width()};
    }
    void ShowTaskPanel(bool visible, int64_t calendarWidth) override { w_.ShowTaskPanel(visible, calendarWidth); }
    void ShowNewEvent(const CalendarEventPtr& event) override { open(Services.ShowNewEvent, event); }
    void ShowPrint() override { open(Services.ShowPrint); }
    void ShowAllCalendars() override { open(Services.ShowAllCalendars); }
    void ShowSettings() override { open(Services.ShowSettings); }
    void ShowCliFor(int64_t kind) override { open(Services.ShowCliFor, kind); }
    void ShowListaCliFor(int64_t kind, bool withImages) override { open(Services.ShowListaCliFor, kind, withImages); }
    void ShowQuickFind(const QString& text) override {
        w_.TextSearched = text;
        open(Services.ShowQuickFind);
    }

private:
    template <class Hook, class... Args>
    static void open(Hook& hook, const Args&... args) {
        if (hook.isSet()) hook(args...);
    }

    wMain& w_;
};

std::unique_ptr<wEventiHost> wMain::MakeEditorHost(wMain& w) { return std::make_unique<EditorSide>(w); }
std::unique_ptr<ShellHost> wMain::MakeShellHost(wMain& w) { return std::make_unique<ShellSide>(w); }

std::unique_ptr<LoginHost> wMain::MakeLoginHost(wMain& w) { return std::make_unique<LoginSide>(w); }
std::unique_ptr<SettingHost> wMain::MakeSettingHost(wMain& w) { return std::make_unique<SettingSide>(w); }

void InstallMainWindow() {
    App::MainWindow = [] { return static_cast<QWidget*>(wMain::Get()); };
    wMain::Hooks& s = wMain::Services;
    s.RunLogin = [](wMain& w) { return RunStartupLogin(w.LoginHostOf(), &w); };
    s.ShowNewEvent = [](CalendarEventPtr e) {
        // The editor has put a saved event in the calendar itself.
        if (wMain* w = wMain::Existing()) (void)wEventi::Instance(w->EditorHost()).ShowNew(e);
    };
    s.ShowModifyEvent = [](CalendarEventPtr e) {
        // The editor has put a changed event in the calendar itself.
        if (wMain* w = wMain::Existing()) (void)wEventi::Instance(w->EditorHost()).ShowModify(e);
    };
    InstallActivityEditor();
    s.ShowSettings = [] {
        if (wMain* w = wMain::Existing()) OpenLoginSettings(w->SettingHostOf(), w);
    };
    InstallUsersWindow();
    InstallCliForWindow();
    // A restored or newly chosen database asks for the login again; nobody
    // logging in has asked for the quit.
    App::LoginWindow = [] {
        if (wMain* w = wMain::Existing()) (void)RunLoginAfterDatabaseChange(w->LoginHostOf(), w);
    };
}
