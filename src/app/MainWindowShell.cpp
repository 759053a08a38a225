/*
 * Connects the main window to the shell's commands and toolbar, and passes the commands' requests
 * back to that window. The constructor places hooks in the static wMain::Services; when the
 * toolbar hook is called, Install remembers the window and builds its bars. From then on the calls
 * here go through host() to the ShellHost of that window, looked up anew each time. Queries made
 * before a window is installed get null or a stand-by result. The hook holds a pointer to this
 * object, so the destructor takes it out again.
 */
#include "app/MainWindowShell.h"

#include "app/NSToolbarMain.h"
#include "app/ZarnWinToolBar.h"
#include "foundation/ZarnMojave.h"
#include "platform/EdgeLock.h"
#include "windows/wMain/wMain.h"

MainWindowShell::MainWindowShell() {
    commands_.Bind();
    wMain::Services.MakeMainToolbar = [this](wMain& w) { return Install(w); };
    // Works on the toolbar of the window passed in, not on the remembered one. A window whose
    // toolbar is missing or of another class is passed over.
    wMain::Services.ViewShown = [](wMain& w, int64_t viewType) {
        if (auto* toolbar = qobject_cast<NSToolbarMain*>(w.MainToolbar)) toolbar->ShowViewType(viewType);
    };
}

// The hooks are static and would outlive this object, leaving MakeMainToolbar with a dangling
// pointer. The commands are unbound here while commands_ still exists, since members are destroyed
// after this body.
MainWindowShell::~MainWindowShell() {
    wMain::Services.MakeMainToolbar = nullptr;
    wMain::Services.ViewShown = nullptr;
    ShellCommands::Unbind();
}

QToolBar* MainWindowShell::Install(wMain& w) {
    // Set before the bars are built, so that anything reaching back through Target() or host()
    // meanwhile finds the window. A later window takes the place of the earlier one.
    window_ = &w;
    // The drawn bar sits above the content area, out of sight, and gets no
    // buttons; its handler stays connected all the same.
    auto* bar = new ZarnWinToolBar(w.Content());
    // With its top at -75 and a height of 30, the bar ends at -45, wholly above the content.
    bar->setGeometry(0, -75, 1050, 30);
    orv::LockEdges(bar, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
    bar->IconMenucolor = 0x333333;
    bar->OverColor = ZarnMojave::GetMenuBackColorOver();
    // The QPointer turns null once the window is destroyed, and a click is then ignored. The inner
    // callback leaves to the window whether the button becomes selected; it clears the others
    // first, so that one stays marked. It holds button by reference, so it must not be kept beyond
    // the call.
    bar->Action = [bar, win = QPointer<wMain>(&w)](ToolbarButton& button) {
        if (!win) return;
        win->WinToolbar_Action(button.Id, [bar, &button] {
            bar->DeselectAll();
            button.Selected = true;
        });
    };
    bar->hide();
    w.WinToolbar = bar;

    // The default items go in before the rights are applied to them. The toolbar is only returned;
    // ViewShown and ApplyUserRights later look for it in the window's MainToolbar.
    auto* toolbar = new NSToolbarMain(commands_, &w);
    toolbar->ShowDefaultItems();
    toolbar->ApplyUserRights();
    return toolbar;
}

wMain* MainWindowShell::Target() const { return window_; }
ShellHost* MainWindowShell::host() const { return window_ ? &window_->Shell() : nullptr; }

QWidget* MainWindowShell::Window() { return window_; }
CalendarView* MainWindowShell::CalView() { return host() ? host()->CalView() : nullptr; }
INI* MainWindowShell::iniFile() { return host() ? host()->iniFile() : nullptr; }
::DB* MainWindowShell::DB() { return host() ? host()->DB() : nullptr; }
// Without a window nothing can be deleted, so the caller gets a failure with a message, unlike
// StorePendingMove, where having nothing to store is no error.
orv::Status MainWindowShell::EliminaTotEventi() {
    return host() ? host()->EliminaTotEventi() : orv::Status::Failure(QStringLiteral("No events store is open"));
}
// No window, no drag.
orv::Status MainWindowShell::StorePendingMove() { return host() ? host()->StorePendingMove() : orv::Status(); }
TaskPanelGeometry MainWindowShell::TaskPanel() { return host() ? host()->TaskPanel() : TaskPanelGeometry{}; }

// The lambda captures its arguments by reference, here and in the calls below, so it is only valid
// while the call to forward lasts.
void MainWindowShell::CaricaUtenti(const QString& where) {
    forward([&](ShellHost& h) { h.CaricaUtenti(where); });
}
void MainWindowShell::ClickOnUser(int64_t row) {
    forward([&](ShellHost& h) { h.ClickOnUser(row); });
}
void MainWindowShell::SelectRow(int64_t idUtente) {
    forward([&](ShellHost& h) { h.SelectRow(idUtente); });
}
void MainWindowShell::ReClickOnUser() {
    forward([&](ShellHost& h) { h.ReClickOnUser(); });
}
void MainWindowShell::GestioneUtenti(int64_t idUtente) {
    forward([&](ShellHost& h) { h.GestioneUtenti(idUtente); });
}
void MainWindowShell::CaricaEventiDaDb(bool all) {
    forward([&](ShellHost& h) { h.CaricaEventiDaDb(all); });
}
void MainWindowShell::SetStatusText(const QString& text, int64_t part) {
    forward([&](ShellHost& h) { h.SetStatusText(text, part); });
}
void MainWindowShell::ShowTaskPanel(bool visible, int64_t width) {
    forward([&](ShellHost& h) { h.ShowTaskPanel(visible, width); });
}
void MainWindowShell::ShowNewEvent(const CalendarEventPtr& event) {
    forward([&](ShellHost& h) { h.ShowNewEvent(event); });
}
void MainWindowShell::ShowPrint() {
    forward([&](ShellHost& h) { h.ShowPrint(); });
}
void MainWindowShell::ShowAllCalendars() {
    forward([&](ShellHost& h) { h.ShowAllCalendars(); });
}
void MainWindowShell::ShowQuickFind(const QString& text) {
    forward([&](ShellHost& h) { h.ShowQuickFind(text); });
}
void MainWindowShell::ShowSettings() {
    forward([&](ShellHost& h) { h.ShowSettings(); });
}
void MainWindowShell::ShowCliFor(int64_t kind) {
    forward([&](ShellHost& h) { h.ShowCliFor(kind); });
}
void MainWindowShell::ShowListaCliFor(int64_t kind, bool withImages) {
    forward([&](ShellHost& h) { h.ShowListaCliFor(kind, withImages); });
}

void MainWindowShell::ApplyUserRights() {
    // Does not use forward because the toolbar is needed as well. A host exists only when window_
    // is set, so this one check also covers the use of window_ below.
    ShellHost* h = host();
    if (!h) return;
    h->ApplyUserRights();
    // The toolbar is the shell's own: its items follow the rights too.
    if (auto* toolbar = qobject_cast<NSToolbarMain*>(window_->MainToolbar)) toolbar->ApplyUserRights();
}
