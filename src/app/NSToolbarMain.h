#pragma once
// The main window's toolbar: which items exist and in which order, and the
// factory that builds the item of an identifier with a new control. The
// controls do the commands.
#include "platform/Events.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QToolBar>
#include <functional>
#include <optional>

class NSSegmentedControl;
class ShellCommands;

// One item: its identifier, labels and the control it shows.
class NSToolbarItem : public QObject {
    Q_OBJECT
public:
    NSToolbarItem(const QString& identifier, QObject* parent) : QObject(parent), identifier(identifier) {}
    const QString identifier;
    QString label;
    QString paletteLabel;
    QPointer<QWidget> view;
    std::optional<QSize> MinSize;
    std::optional<QSize> MaxSize;
};

class NSToolbarMain : public QToolBar {
    Q_OBJECT
public:
    explicit NSToolbarMain(ShellCommands& commands, QWidget* parent = nullptr);

    QStringList AllowEdit;
    QStringList ItemIdentifiers;
    // Every item and control the factory made, kept for the toolbar's life.
    QList<QObject*> myItems;
    NSSegmentedControl* BtCommand = nullptr;
    // A dictation was asked for and the search field has the focus.
    bool AudioActive = false;
    // The delayed call of the dictation item (tests run it at once).
    std::function<void(int ms, std::function<void()>)> CallLater;

    static inline const QString kIdentifier = QStringLiteral("my_application_mainToolbar");
    bool allowsUserCustomization = true;
    int displayMode = 2;  // icon only
    int sizeMode = 1;     // regular

    // A new item with a new control, or null for an unknown identifier;
    // `forToolbar` changes nothing.
    NSToolbarItem* itemForItemIdentifier(const QString& identifier, bool forToolbar);
    QStringList toolbarAllowedItemIdentifiers() const { return AllowEdit; }
    QStringList toolbarDefaultItemIdentifiers() const { return ItemIdentifiers; }
    void BtEditorAddEnabled(bool) {}

    // Shows the default items, in order, with stretching flexible spaces.
    void ShowDefaultItems();
    // The items shown in the toolbar, in order.
    QList<NSToolbarItem*> items() const { return shown_; }
    // The items for the rights of the user logged in now.
    void ApplyUserRights();
    // The view switch shows the calendar's view.
    void ShowViewType(int64_t viewType);

private:
    QWidget* MakeControl(const QString& identifier);
    ShellCommands& commands_;
    QList<NSToolbarItem*> shown_;
};
