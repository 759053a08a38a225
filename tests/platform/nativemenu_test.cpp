// The menu wrappers: the item list in step with the menu, index rules, and
// each item calling its handler with itself.
#include "platform/NativeMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
// The handler keeps the bare pointer, so the list must outlive any triggering of the item; with
// null, choosing the item records nothing.
orv::NSMenuItemPtr Item(const QString& title, QStringList* chosen = nullptr, int tag = 0) {
    return std::make_shared<orv::NSMenuItem>(
        title,
        [chosen](orv::NSMenuItem& i) {
            if (chosen) *chosen << i.getTitle();
        },
        tag);
}
// Reads the QMenu's own actions, not the wrapper's list, so that the two can be compared.
QStringList Shown(const orv::NSMenu& m) {
    QStringList titles;
    for (QAction* a : m.getID()->actions()) titles << a->text();
    return titles;
}
}  // namespace

TEST(NativeMenu, IndexRulesKeepTheListInStepWithTheMenu) {
    orv::NSMenu menu("");
    auto a = Item("a"), b = Item("b"), x = Item("x");
    menu.addItem(a);
    menu.addItem(b);
    // With two items the valid places are 0 to 2, the last one appending; 3 and -1 are ignored.
    menu.insertItem(3, x);
    menu.insertItem(-1, x);
    EXPECT_EQ(menu.getItemCount(), 2);
    EXPECT_EQ(menu.getItem(2), nullptr);
    menu.removeItem(2);
    EXPECT_EQ(Shown(menu), (QStringList{"a", "b"}));
    menu.insertItem(2, x);  // appends
    menu.insertItem(0, x);
    // The list is now x, a, b, x, but a Qt widget holds an action once, so the menu has three
    // entries for four items.
    EXPECT_EQ(Shown(menu).size(), 3) << "one action shows once";
    EXPECT_EQ(menu.getItemCount(), 4);
    // Leaves a, b, x, which the two lookups below tell apart from x, a, b.
    menu.removeItemObj(x);  // the first occurrence only
    EXPECT_EQ(menu.getItem(0), a);
    EXPECT_EQ(menu.getItem(2), x);
    menu.removeItemObj(Item("stranger"));
    EXPECT_EQ(menu.getItemCount(), 3);
    EXPECT_EQ(&menu.getAllItems(), &menu.getAllItems());
}

TEST(NativeMenu, ItemsCallTheirHandlerWithThemselves) {
    QStringList chosen;
    auto item = Item("Reopen", &chosen, 0);
    item->getID()->trigger();
    item->setTitle("Open again");
    EXPECT_EQ(item->getID()->text(), "Open again");
    item->setTag(1);
    EXPECT_EQ(item->getTag().toInt(), 1);
    EXPECT_EQ(item->getID()->data().toInt(), 1);
    // The second trigger must add nothing: the one entry left was recorded before the item was
    // renamed.
    item->setActionHandler(nullptr);
    item->getID()->trigger();
    EXPECT_EQ(chosen, QStringList{"Reopen"});
}

TEST(NativeMenu, DockMenuNeedsAMenuAndAPlaceToShowIt) {
    orv::DockMenu dock;
    EXPECT_FALSE(dock.install([]() -> QMenu* { return nullptr; }));
    EXPECT_EQ(dock.errorCode(), 2);
    orv::NSMenu menu("");
    // The offscreen platform has no tray: nothing shows it, and it says so.
    const bool installed = dock.install([&menu] { return menu.getID(); });
    EXPECT_EQ(dock.isInstalled(), installed);
    if (!installed) {
        EXPECT_FALSE(dock.errorMessage().isEmpty());
    }
}
