#include "app/MainWindowShell.h"

#include "app/NSToolbarMain.h"
#include "app/ZarnWinToolBar.h"
#include "controls/imSplitter.h"
#include "foundation/ZarnMojave.h"
#include "platform/EdgeLock.h"
#include "windows/wMain/wMain.h"

MainWindowShell::MainWindowShell() {
    commands_.Bind();
    wMain::Services.MakeMainToolbar = [this](wMain& w) { return Install(w); };
}

MainWindowShell::~MainWindowShell() {
    wMain::Services.MakeMainToolbar = nullptr;
    ShellCommands::Unbind();
}

QToolBar* MainWindowShell::Install(wMain& w) {
    window_ = &w;
    // The drawn bar sits above the content area, out of sight, and gets no
    // buttons; its handler stays connected all the same.
    auto* bar = new ZarnWinToolBar(w.Content());
    bar->setGeometry(0, -75, 1050, 30);
    orv::LockEdges(bar, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    bar->IconMenucolor = 0x333333;
    bar->OverColor = ZarnMojave::GetMenuBackColorOver();
    bar->Action = [bar, win = QPointer<wMain>(&w)](ToolbarButton& button) {
        if (!win) return;
        win->WinToolbar_Action(button.Id, [bar, &button] {
            bar->DeselectAll();
            button.Selected = true;
        });
    };
    bar->hide();
    w.WinToolbar = bar;

    auto* toolbar = new NSToolbarMain(commands_, &w);
    toolbar->ShowDefaultItems();
    toolbar->ApplyUserRights();
    return toolbar;
}

wMain* MainWindowShell::Target() const { return window_; }
QWidget* MainWindowShell::Window() { return window_; }
CalendarView* MainWindowShell::CalView() { return window_ ? window_->CalView : nullptr; }
INI* MainWindowShell::iniFile() { return window_ ? window_->iniFile.get() : nullptr; }
::DB* MainWindowShell::DB() { return window_ ? window_->DB.get() : nullptr; }

void MainWindowShell::CaricaUtenti(const QString& where) {
    // No text is every user, those without a display name too.
    if (window_) window_->CaricaUtenti(where.isEmpty() ? std::nullopt : std::optional<QString>(where));
}
void MainWindowShell::ClickOnUser(int64_t row) {
    if (window_) window_->LST->ClickOnUser(row);
}
void MainWindowShell::SelectRow(int64_t idUtente) {
    if (window_) window_->LST->SelectRow(idUtente);
}
void MainWindowShell::ReClickOnUser() {
    if (window_) window_->LST->ReClickOnUser();
}
void MainWindowShell::GestioneUtenti(int64_t idUtente) {
    if (window_) window_->GestioneUtenti(idUtente);
}
void MainWindowShell::CaricaEventiDaDb(bool all) {
    if (window_) window_->CaricaEventiDaDb(all);
}
orv::Status MainWindowShell::EliminaTotEventi() {
    if (!window_ || !window_->oEventi) return orv::Status::Failure(QStringLiteral("No events store is open"));
    return window_->oEventi->EliminaTotEventi();
}
void MainWindowShell::SetStatusText(const QString& text, int64_t part) {
    if (window_) (void)window_->StBar->SetText(text, static_cast<int>(part), 0);
}

void MainWindowShell::ApplyUserRights() {
    if (!window_) return;
    window_->ApplyUserRights();
    if (auto* toolbar = qobject_cast<NSToolbarMain*>(window_->MainToolbar)) toolbar->ApplyUserRights();
}

TaskPanelGeometry MainWindowShell::TaskPanel() {
    if (!window_) return {};
    const wMain& w = *window_;
    return {w.Content()->width(), w.CalView->x(), w.CalView->width(), w.imSplitTask->width(), w.tskBar->width()};
}
void MainWindowShell::ShowTaskPanel(bool visible, int64_t calendarWidth) {
    if (window_) window_->ShowTaskPanel(visible, calendarWidth);
}

void MainWindowShell::ShowNewEvent(const CalendarEventPtr& event) {
    if (window_ && wMain::Services.ShowNewEvent.isSet()) wMain::Services.ShowNewEvent(event);
}
void MainWindowShell::ShowPrint() {
    if (wMain::Services.ShowPrint.isSet()) wMain::Services.ShowPrint();
}
void MainWindowShell::ShowAllCalendars() {
    if (wMain::Services.ShowAllCalendars.isSet()) wMain::Services.ShowAllCalendars();
}
void MainWindowShell::SetTextSearched(const QString& text) {
    if (window_) window_->TextSearched = text;
}
void MainWindowShell::ShowSettings() {
    if (wMain::Services.ShowSettings.isSet()) wMain::Services.ShowSettings();
}
// The event search and the registers and their printed lists are windows
// of their own, not in the program yet: their commands do nothing here.
void MainWindowShell::ShowQuickFind() {}
void MainWindowShell::ShowCliFor(int64_t) {}
void MainWindowShell::ShowListaCliFor(const QString&, int64_t, bool) {}
