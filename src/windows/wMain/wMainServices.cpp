// The windows the main window opens: the login at start-up and after a
// database change, the login settings, the event editor and its lookup.
#include "foundation/App.h"
#include "windows/wEventi/wEventi.h"
#include "windows/wLookUp/wLookUp.h"
#include "windows/wMain/wMain.h"

namespace {

// The event editor's view of the main window.
class MainEditorHost : public wEventiHost {
public:
    explicit MainEditorHost(wMain& w) : w_(w) {}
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

}  // namespace

std::unique_ptr<wEventiHost> wMain::MakeEditorHost(wMain& w) { return std::make_unique<MainEditorHost>(w); }

LoginHost wMain::LoginHostOf() {
    LoginHost h;
    h.DB = DB.get();
    h.iniFile = iniFile.get();
    h.GetColorUser = [this](int64_t id) { return GetColorUser(id); };
    return h;
}

SettingHost wMain::SettingHostOf() { return SettingHost{iniFile.get(), DB.get(), oUtenti.get()}; }

void InstallMainWindow() {
    App::MainWindow = [] { return static_cast<QWidget*>(wMain::Get()); };
    wMain::Hooks& s = wMain::Services;
    s.RunLogin = [](wMain& w) { return RunStartupLogin(w.LoginHostOf(), &w); };
    s.ShowNewEvent = [](CalendarEventPtr e) {
        if (wMain* w = wMain::Existing()) (void)wEventi::Instance(w->EditorHost()).ShowNew(e);
    };
    s.ShowModifyEvent = [](CalendarEventPtr e) {
        if (wMain* w = wMain::Existing()) (void)wEventi::Instance(w->EditorHost()).ShowModify(e);
    };
    s.ShowSettings = [] {
        if (wMain* w = wMain::Existing()) OpenLoginSettings(w->SettingHostOf(), w);
    };
    // A restored or newly chosen database asks for the login again; nobody
    // logging in has asked for the quit.
    App::LoginWindow = [] {
        if (wMain* w = wMain::Existing()) (void)RunLoginAfterDatabaseChange(w->LoginHostOf(), w);
    };
}
