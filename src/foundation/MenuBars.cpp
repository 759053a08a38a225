/*
 * Builds the program's menus once as shared Qt actions and hangs the same menus on each window's
 * bar, so a change to an item shows in all bars of its model. Building comes first: a menu must be
 * added before its items, and both before a bar is made. When a menu is about to open, every
 * item's enabled state is worked out again. A chosen item, by click or shortcut, goes to the
 * application's handler for its name, then to quitting, then to the edit commands.
 */
#include "foundation/MenuBars.h"

#include "foundation/App.h"
#include "foundation/EditCommands.h"
#include "foundation/MenuFocus.h"
#include "platform/Localized.h"
#include "platform/NativeMenu.h"
#include "platform/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {
// Keys of properties kept on the actions themselves: PrepareMenus reads the first back, Choose the
// second.
const char* kAutoEnable = "orvalenAutoEnable";
const char* kIndex = "orvalenIndex";

// "Cmd+Q" is Command on macOS; Qt writes it Ctrl and maps it there.
QKeySequence shortcutOf(const QString& text) {
    QString t = text;
    return QKeySequence(t.replace("Cmd+", "Ctrl+"));
}

// F10 opens the first menu the bar shows, as on the systems where the bar
// is in the window; the arrow keys go on from there.
void openFirstMenu(QMenuBar* bar) {
    // A native bar is drawn by the system, outside the window, so there is nothing here to
    // activate.
    if (bar->isNativeMenuBar()) return;
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) {
            bar->setActiveAction(a);
            return;
        }
}
}  // namespace

MenuBarModel::MenuBarModel() = default;
// The menus have no parent, so the model deletes them; their items are the menus' children and go
// with them, which is why items_ is not deleted.
MenuBarModel::~MenuBarModel() { qDeleteAll(menus_); }

QAction* MenuBarModel::Item(const QString& name) const {
    for (QAction* a : items_)
        if (a->objectName() == name) return a;
    for (QMenu* m : menus_)
        if (m->objectName() == name) return m->menuAction();
    return nullptr;
}

// The name goes on both the menu, where AddItem looks for it, and its action, which Item returns
// and a bar shows.
QMenu* MenuBarModel::AddMenu(const QString& name, const QString& caption, bool visible, int index) {
    auto* m = new QMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m->menuAction()->setVisible(visible);
    m->menuAction()->setProperty(kIndex, index);
    // Opening any one menu refreshes the items of all menus of the model.
    QObject::connect(m, &QMenu::aboutToShow, [this] { PrepareMenus(); });
    menus_ << m;
    return m;
}

QAction* MenuBarModel::AddItem(const QString& menu, const QString& name, const QString& caption,
                               const QString& shortcut, bool autoEnable, int index) {
    QMenu* m = nullptr;
    for (QMenu* x : menus_)
        if (x->objectName() == menu) m = x;
    // An unknown menu name adds nothing and gives null, so a caller that uses the result must have
    // added the menu before.
    if (!m) return nullptr;
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    a->setProperty(kAutoEnable, autoEnable);
    a->setProperty(kIndex, index);
    // The state until the first PrepareMenus. It matters before any menu has opened, since a
    // disabled action ignores its shortcut.
    a->setEnabled(autoEnable);
    if (!shortcut.isEmpty()) a->setShortcut(shortcutOf(shortcut));
    QObject::connect(a, &QAction::triggered, [this, a] { Choose(a); });
    items_ << a;
    return a;
}

void MenuBarModel::AddSeparator(const QString& menu, const QString& name) {
    for (QMenu* m : menus_)
        if (m->objectName() == menu) {
            QAction* sep = m->addSeparator();
            sep->setObjectName(name);
            items_ << sep;
        }
}

void MenuBarModel::PrepareMenus() {
    // An item that does not enable itself is on only while a rule turns it on.
    QWidget* focus = editTarget();
    for (QAction* a : items_) {
        if (a->isSeparator()) continue;
        const QString name = a->objectName();
        // The Edit items are on only where the focused control can do them now.
        const bool on =
            editcommands::IsEditItem(name) ? editcommands::Available(name, focus) : a->property(kAutoEnable).toBool();
        a->setEnabled(on);
    }
    // Runs last, so its rules override the states just set. What it turns on lasts until the next
    // refresh, which starts again from the flags.
    if (EnableMenuItems) EnableMenuItems();
}

QWidget* MenuBarModel::editTarget() const { return focus_ ? focus_->Control() : QApplication::focusWidget(); }

// Takes the menus and shortcuts as they are now; items added to the model later get no shortcut on
// this window.
QMenuBar* MenuBarModel::NewBarOf(QWidget* window) {
    auto* bar = new QMenuBar(window);
    for (QMenu* m : menus_) bar->addAction(m->menuAction());
    installShortcutsOn(window);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { openFirstMenu(bar); });
    // One tracker serves all bars of the model; until the first bar exists, editTarget falls back
    // on Qt's focus widget.
    if (!focus_) focus_ = std::make_unique<editcommands::MenuFocus>();
    focus_->Follow(bar);
    return bar;
}

QMenuBar* MenuBarModel::InstallOn(QMainWindow* window) {
    QMenuBar* bar = NewBarOf(window);
    window->setMenuBar(bar);
    return bar;
}

void MenuBarModel::installShortcutsOn(QWidget* window) {
    // With the action on the window itself, its shortcut works even when its menu is hidden, as
    // the File menu can be.
    for (QAction* a : items_)
        if (!a->shortcut().isEmpty()) window->addAction(a);
}

QMenuBar* MenuBarModel::CreateDefaultBar() {
    if (!defaultBar_) {
        // A bar without a parent is what macOS shows when no window has its own. It is filled only
        // once, so menus added afterwards do not appear in it.
        defaultBar_ = new QMenuBar(nullptr);
        for (QMenu* m : menus_) defaultBar_->addAction(m->menuAction());
    }
    return defaultBar_;
}

// A registered handler wins over the built-in actions, even for FileQuit or an Edit item.
// FileReopen, for example, reaches its handler with index 1.
void MenuBarModel::Choose(QAction* item) {
    const QString name = item->objectName();
    if (App::HasMenuHandler(name)) {
        App::HandleMenu(name, item->property(kIndex).toInt());
        return;
    }
    if (name == "FileQuit") {
        orv::AskToQuit(0);
        return;
    }
    // A shortcut reaches an item prepared for another focus: it is judged again.
    editcommands::Run(name, editTarget());
    if (focus_) focus_->GiveBack();
}

// Hidden or not, the menu is built, so FileQuit and its shortcut exist either way.
void MenuBarModel::FileMenu(FileShown shown) {
    const bool visible =
        shown == FileShown::Always || (shown == FileShown::WithoutApplicationMenu && !orv::HasApplicationMenu());
    AddMenu("FileMenu", "&File", visible, 1);
    AddItem("FileMenu", "FileReopen", App::kReOpen(), {}, true, 1);
    QAction* quit = AddItem("FileMenu", "FileQuit", "Esci", "Cmd+Q");
    // On macOS this role makes Qt move the item into the application menu.
    quit->setMenuRole(QAction::QuitRole);
}

void MenuBarModel::EditMenu() {
    AddMenu("EditMenu", "&Edit");
    AddItem("EditMenu", "EditUndo", "&Undo", "Cmd+Z");
    AddSeparator("EditMenu", "EditSeparator1");
    AddItem("EditMenu", "EditCut", "Cu&t", "Cmd+X");
    AddItem("EditMenu", "EditCopy", "&Copy", "Cmd+C");
    AddItem("EditMenu", "EditPaste", "&Paste", "Cmd+V");
    AddItem("EditMenu", "EditClear", "Elimina");
    AddSeparator("EditMenu", "EditSeparator2");
    AddItem("EditMenu", "EditSelectAll", "Select &All", "Cmd+A");
}

// The order of these calls is the order of the menus in the bar.
MenuBarMain::MenuBarMain() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

void MenuBarMain::Untitled2() {
    AddMenu("mnuCliFor", orv::Tr("wMain.kTabAnagrafiche", "Registries"));
    AddItem("mnuCliFor", "mnuClienti", orv::Tr("wMain.kCmdElencoClienti", "Customers list"));
    AddItem("mnuCliFor", "mnuStampaClienti", orv::Tr("wMain.kCmdStampaClienti", "Print customers"));
    AddItem("mnuCliFor", "mnuStampaClientiImg", orv::Tr("wMain.kCmdStampaClientiImage", "Print customers with images"));
    AddSeparator("mnuCliFor", "UntitledSeparator1");
    AddItem("mnuCliFor", "mnuFornitori", orv::Tr("wMain.kCmdElencoFornitori", "Suppliers list"));
    AddItem("mnuCliFor", "mnuStampaFornitori", orv::Tr("wMain.kCmdStampaFornitori", "Print suppliers"));
    AddItem("mnuCliFor", "mnuStampaFornitoriImg",
            orv::Tr("wMain.kCmdStampaFornitoriImage", "Print suppliers with images"));
}

void MenuBarMain::Untitled3() {
    AddMenu("mnuUsers", orv::Tr("wMain.kSezUtenti", "Users"));
    AddItem("mnuUsers", "mnuUsersCurr", orv::Tr("wMain.kCmdGestUtenteSelezionato", "Selected user management"));
    AddItem("mnuUsers", "mnuUsersAll", orv::Tr("wMain.kCmdGestUtenti", "Users management"));
}

void MenuBarMain::Untitled4() {
    AddMenu("mnuDatabase", "Database");
    AddItem("mnuDatabase", "mnuDbPath", orv::Tr("wMain.kCmdPercorsoDB", "Path database"));
    AddSeparator("mnuDatabase", "UntitledSeparator2");
    AddItem("mnuDatabase", "mnuDbRestore", "Restore database");
    AddItem("mnuDatabase", "mnuDbBackup", "Backup database");
    AddSeparator("mnuDatabase", "UntitledSeparator3");
    AddItem("mnuDatabase", "mnuDbClear", orv::Tr("wMain.kCmdDelEventiDB", "Clear database events"));
}

void MenuBarMain::Untitled5() {
    AddMenu("HelpMenu", orv::Tr("wMain.kTabHelp", "Help"));
    AddItem("HelpMenu", "mnuAbout", orv::Tr("wMain.kCmdInfoSu", "About..."));
    AddSeparator("HelpMenu", "UntitledSeparator");
    AddItem("HelpMenu", "mnuHomePage", "Home page");
    AddItem("HelpMenu", "mnuEmail", "Email");
    AddSeparator("HelpMenu", "UntitledSeparator0");
    AddItem("HelpMenu", "mnuEnglish", "English Guide");
    AddItem("HelpMenu", "mnuEspanol", "Manual en Español");
    // Added with its flag off: each refresh disables it, and only EnableMenuItems can turn it on.
    AddItem("HelpMenu", "mnuItaliano", "Guida in Italiano", {}, false);
}

MenuBarModel& MenuLogin() {
    static MenuBarLogin* bar = new MenuBarLogin;  // lives until the program ends
    return *bar;
}

// Built at the first call, which is when the translated captions are looked up; later calls return
// the same object with those captions.
MenuBarModel& MainMenuBar() {
    static MenuBarMain* bar = new MenuBarMain;
    return *bar;
}

MenuBarModel& MenuFileEdit() {
    static MenuBarFileEdit* bar = new MenuBarFileEdit;
    return *bar;
}
