/*
 * Holds the toolbar's list of identifiers and turns each into a labelled item with a live control.
 * ShowDefaultItems walks the list, itemForItemIdentifier takes the label from LabelFor and the
 * control from MakeControl, and the control is placed in the toolbar. Items and controls are also
 * collected in myItems, through which later changes of rights or of the calendar view reach the
 * controls. Those updates therefore have an effect only after the items have been built.
 */
#include "app/NSToolbarMain.h"

#include "app/NSToolbarItems.h"
#include "app/NSToolbarModule.h"
#include "app/ShellCommands.h"
#include "app/ShellTexts.h"
#include "platform/Timer.h"

using T = ShellTexts;

NSToolbarMain::NSToolbarMain(ShellCommands& commands, QWidget* parent) : QToolBar(parent), commands_(commands) {
    setObjectName(kIdentifier);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(NSToolbarModule::TlbIconWidth, NSToolbarModule::TlbIconHeight));
    setMovable(false);
    CallLater = [](int ms, std::function<void()> fn) {
        (void)orv::CallLater(ms, std::move(fn));  // fire and forget: nothing cancels the toolbar's delay
    };
    const QString flexible = NSToolbarModule::NSToolbarFlexibleSpaceItemIdentifier;
    // This order is the order on screen. The flexible space stands in it twice and splits the
    // items into three groups.
    for (const QString& id : {QString("display"), QString("navigate"), QString("command"), QString("task"), flexible,
                              QString("searchfield"), QString("audio"), flexible, QString("clifor"), QString("users"),
                              QString("database"), QString("setting")}) {
        AllowEdit << id;
        ItemIdentifiers << id;
    }
}

// Each call makes a new control, so BtCommand points to the command segment made last. The
// identifiers here and in LabelFor must stay the same set: itemForItemIdentifier checks only the
// label for null and then uses the control at once.
QWidget* NSToolbarMain::MakeControl(const QString& id) {
    ShellHost& host = commands_.Host();
    if (id == "display") return new NSToolbarDisplaySegment(host);
    if (id == "navigate") return new NSToolbarNavigateSegment(host);
    if (id == "command") return BtCommand = new NSToolbarCommandSegment(commands_);
    if (id == "task") return new NSToolbarTaskButton(host);
    if (id == "searchfield") return new NSToolbarSearchField(host);
    if (id == "audio") return new NSToolbarAudioButton(*this);
    if (id == "clifor") return new NSToolbarCliForPopup(commands_);
    if (id == "users") return new NSToolbarUsersPopup(commands_);
    if (id == "database") return new NSToolbarDatabasePopup(commands_);
    if (id == "setting") return new NSToolbarSettingButton(host);
    return nullptr;
}

namespace {
// The label and palette label of an item, none for an unknown identifier.
std::optional<QString> LabelFor(const QString& id) {
    if (id == "display") return T::kSezCalendario();
    if (id == "navigate") return T::kSezNavigazione();
    if (id == "command") return QString("Command");
    if (id == "task") return T::kTasks();
    if (id == "searchfield") return T::kRicerca();
    if (id == "audio") return T::kVoice();
    if (id == "clifor") return T::kCmdClienti() + "/" + T::kCmdFornitori();
    if (id == "users") return T::kSezUtenti();
    if (id == "database") return QString("Database");
    if (id == "setting") return T::kSezSetting();
    return std::nullopt;
}
}  // namespace

NSToolbarItem* NSToolbarMain::itemForItemIdentifier(const QString& identifier, bool) {
    const std::optional<QString> label = LabelFor(identifier);
    if (!label) return nullptr;
    QWidget* control = MakeControl(identifier);
    control->setParent(this);
    auto* item = new NSToolbarItem(identifier, this);
    item->label = *label;
    item->paletteLabel = item->label;
    if (identifier == "searchfield") {
        item->MinSize = QSize(140, 23);
        item->MaxSize = QSize(250, 23);
        // The limits go on the widget as well as on the item, because the toolbar's layout goes by
        // the widget's own minimum and maximum.
        control->setMinimumWidth(140);
        control->setMaximumWidth(250);
    }
    item->view = control;
    control->setAccessibleName(item->label);
    // A segment's own label covers the item's.
    control->setToolTip(item->label);
    // Item and control share one list of QObject pointers; the update methods below pick out the
    // controls they need with qobject_cast and pass over the rest.
    myItems << item << control;
    return item;
}

// Call it once per toolbar, since each call builds another full set and appends it. Spaces are
// plain expanding widgets and do not enter shown_, so the twelve identifiers give ten entries in
// items().
void NSToolbarMain::ShowDefaultItems() {
    for (const QString& id : ItemIdentifiers) {
        if (id == NSToolbarModule::NSToolbarFlexibleSpaceItemIdentifier) {
            auto* space = new QWidget(this);
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            addWidget(space);
            continue;
        }
        if (NSToolbarItem* item = itemForItemIdentifier(id, true)) {
            addWidget(item->view);
            shown_ << item;
        }
    }
}

// Asks for the right once and hands the same answer to both places that offer clearing the events,
// so the two cannot disagree.
void NSToolbarMain::ApplyUserRights() {
    const bool superUser = ShellCommands::DatabaseCommandsAllowed();
    for (QObject* o : myItems) {
        if (auto* db = qobject_cast<NSToolbarDatabasePopup*>(o)) db->ApplyRights(superUser);
        if (auto* cmd = qobject_cast<NSToolbarCommandSegment*>(o)) cmd->ApplyRights(superUser);
    }
}

// Goes through setSelectedSegment, which does not run Action, so showing a view here does not set
// the calendar's view again. A code without a segment gives -1 and unchecks them all.
void NSToolbarMain::ShowViewType(int64_t viewType) {
    for (QObject* o : myItems)
        if (auto* display = qobject_cast<NSToolbarDisplaySegment*>(o))
            display->setSelectedSegment(NSToolbarDisplaySegment::SegmentForView(viewType));
}
