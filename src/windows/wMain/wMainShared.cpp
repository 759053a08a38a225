// The main window's shared operations: the linked contact of an event, the
// file copy (the platform's) and a user's colour (the users store's), and the
// drawn button bar's commands with the menu enabling.
#include "controls/imSplitter.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "stores/CLIFORx.h"
#include "stores/StoreSupport.h"
#include "windows/wMain/wMain.h"

#include <QAction>
#include <QFile>

namespace {

// The drawn bar's view commands and the view type each shows.
constexpr std::pair<const char*, int64_t> kViewCommands[] = {
    {"CAL_DAY", 4}, {"CAL_WEEK", 3}, {"CAL_MONTH", 2}, {"CAL_YEAR", 1}};

}  // namespace

std::optional<QStringList> wMain::GetValoriEvento(const QString& id) {
    const Result<std::optional<LinkedContact>> linked = CLIFORx::ReadLinkedContact(DB.get(), kEventContact, id);
    return linked ? CliForValues(*linked) : std::nullopt;
}

orv::Status wMain::CopyFileOrFolder(const std::filesystem::path& source, const std::filesystem::path& destination) {
    const orv::FolderItem from(QFile::decodeName(source.c_str())), to(QFile::decodeName(destination.c_str()));
    if (from.IsFolder()) return from.CopyTo(to.Child(from.Name()), true);
    if (orv::SameFile(from.NativePath(), to.NativePath())) return {};
    return from.CopyTo(to, true);
}

orv::Color wMain::GetColorUser(int64_t id) {
    const orv::Color fallback = ZarnMojave::GetMenuBackColorOver();
    if (!DB) return fallback;
    const auto failed = [](bool connection, const orv::Failure& why) {
        ErrorReporter::Error(connection ? QStringLiteral("Connection Error - GetColorUser()")
                                        : QStringLiteral("SQL Select Error - GetColorUser()"),
                             why);
    };
    UTENTI users;
    users.DB = DB.get();
    return users.ColoreUtente(id, failed).value_or(fallback);
}

void wMain::ToggleTaskPanel() {
    const int w = content_->width(), l = CalView->x();
    const bool show = CalView->width() == w - l;
    ShowTaskPanel(show, show ? w - l - imSplitTask->width() - tskBar->width() : w - l);
}

void wMain::ShowTaskPanel(bool visible, int64_t calendarWidth) {
    imSplitTask->setVisible(visible);
    tskBar->setVisible(visible);
    CalView->resize(static_cast<int>(calendarWidth), CalView->height());
}

void wMain::WinToolbar_Action(const QString& id, const std::function<void()>& selectViewButton) {
    const auto is = [&](const char* name) { return id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const int64_t far = CalView->ViewType() == 2 ? 12 : CalView->ViewType() == 3 ? 4 : CalView->ViewType() == 4 ? 7 : 0;
    for (const auto& [name, type] : kViewCommands) {
        if (!is(name)) continue;
        CalView->SetViewType(type);
        if (selectViewButton) selectViewButton();
        return;
    }
    if (is("PREV_FAST")) {
        if (far) CalView->Scroll(-far, 0);
    } else if (is("PREV"))
        CalView->Scroll(-1, 0);
    else if (is("TODAY"))
        CalView->SetDisplayDate(orv::Date());
    else if (is("NEXT"))
        CalView->Scroll(1, 0);
    else if (is("NEXT_FAST")) {
        if (far) CalView->Scroll(far, 0);
    } else if (is("PLUS")) {
        const auto [start, end] = mFunz::NewEventRange(orv::Date());
        CalView_NewEvent(start, end);
    } else if (is("RECYCLE")) {
        // Every user's events: a super user's command, checked again here. It
        // is the Database menu's command, with its question, safety copy and
        // report.
        if (!IsSuperUser()) return;
        (void)App::_mnuDbClear_Action();  // the command reports its own outcome
    } else if (is("PRINT"))
        Shell().ShowPrint();
    else if (is("ALLS"))
        Shell().ShowAllCalendars();
    else if (is("TASKS"))
        ToggleTaskPanel();
    else if (is("SETTING"))
        Shell().ShowSettings();
    else if (!is("CLIFOR") && !is("USERS") && !is("DATABASE")) {
        orv::MessageSpec m;
        m.text = id;
        (void)orv::Ui().ShowMessage(m);  // a notice: its one button answers nothing
    }
}

void wMain::Event_EnableMenuItems() {
    // The commands on every user's data or on the database file are a super
    // user's; every other user reaches only his own record.
    const bool super = IsSuperUser();
    for (const char* name : {"mnuAbout", "mnuHomePage", "mnuEmail", "mnuEnglish", "mnuEspanol", "mnuItaliano",
                             "mnuClienti", "mnuStampaClienti", "mnuStampaClientiImg", "mnuFornitori",
                             "mnuStampaFornitori", "mnuStampaFornitoriImg", "mnuUsersCurr"})
        if (QAction* a = MainMenuBar().Item(name)) a->setEnabled(true);
    for (const char* name : {"mnuUsersAll", "mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear"})
        if (QAction* a = MainMenuBar().Item(name)) a->setEnabled(super);
}
