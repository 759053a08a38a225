/*
 * Fills two of the main window's hooks with handlers that open the activity editor, one for a new
 * activity and one for a stored id. Each wraps the running main window in an adapter that forwards
 * the editor's requests to the window's parts; with no main window the hook does nothing.
 */
#include "windows/wAttivita/wAttivitaInstall.h"

#include "windows/wAttivita/wAttivita.h"
#include "windows/wLookUpAtt/wLookUpAtt.h"
#include "windows/wMain/wMain.h"

namespace {

// The activity editor's view of the main window.
class MainWindowSide : public wAttivitaHost {
public:
    explicit MainWindowSide(wMain& w) : w_(w) {}
    QWidget* HostWindow() override { return &w_; }
    orv::Database* DB() override { return w_.Shell().DB(); }
    void ReClickOnUser() override { w_.LST->ReClickOnUser(); }
    void AddTaskRow(const ActivityValues& values) override { w_.tskBar->AddRow(values); }
    void ReloadTasks() override { w_.CaricaAttivitaDaDb(); }
    std::optional<LookupRecord> LookupContact(int64_t tipoLookup, QWidget* editor) override {
        return wLookUpAtt::Pick(editor, w_.Shell().DB(), tipoLookup);
    }

private:
    wMain& w_;
};

}  // namespace

void InstallActivityEditor() {
    wMain::Hooks& s = wMain::Services;
    s.ShowNewActivity = [] {
        if (wMain* w = wMain::Existing()) {
            // The host is a local, so the editor may use it only until ShowNew returns.
            MainWindowSide host(*w);
            wAttivita::Instance(host).ShowNew();
        }
    };
    s.ShowModifyActivity = [](const QString& id) {
        if (wMain* w = wMain::Existing()) {
            MainWindowSide host(*w);
            wAttivita::Instance(host).ShowModify(id);
        }
    };
}
