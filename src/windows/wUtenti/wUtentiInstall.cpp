// The users window behind the main window's hook, on the main window's own
// connection and users store.
#include "windows/wMain/wMain.h"
#include "windows/wUtenti/wUtenti.h"

namespace {

class UsersSide : public wUtentiHost {
public:
    wMain* main = nullptr;
    QWidget* HostWindow() override { return main; }
    orv::Database* DB() override { return main ? main->SettingHostOf().DB() : nullptr; }
    UTENTI* oUtenti() override { return main ? main->SettingHostOf().oUtenti() : nullptr; }
};

}  // namespace

void InstallUsersWindow() {
    wMain::Services.ShowUsers = [side = std::make_shared<UsersSide>()](wMain& w, int64_t stato, int64_t id) {
        side->main = &w;
        wUtenti::Instance(*side).ShowModal(stato, id);
    };
}
