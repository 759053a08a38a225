#pragma once
// The controls of the main toolbar's items. Each builds itself completely
// and does its command when the user works it.
#include "app/NativeControls.h"
#include "platform/Picture.h"
#include "windows/wMain/ShellHost.h"

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <optional>
#include <utility>

class NSToolbarMain;
class QMenu;
class ShellCommands;

// One picture per segment with its label as the tooltip, tag = index, 32 points wide.
void SetUpSegments(NSSegmentedControl& control, const QList<const orv::Picture*>& pictures, const QStringList& labels);
// A pull-down of the toolbar: face picture, item 0 " ", then `titles`.
void SetUpPullDown(NSPopUpButton& button, const QStringList& titles, const orv::Picture* face);

// "display": the calendar's day, week, month and year views.
class NSToolbarDisplaySegment : public NSSegmentedControl {
    Q_OBJECT
public:
    explicit NSToolbarDisplaySegment(ShellHost& host);
    // The calendar view code of a segment (0 day .. 3 year), 0 for none.
    static int64_t ViewForSegment(int segment);
    // The segment of a remembered view code, -1 for none.
    static int SegmentForView(int64_t viewType);

private:
    ShellHost& host_;
};

// "navigate": far back, back, today, forward, far forward.
class NSToolbarNavigateSegment : public NSSegmentedControl {
    Q_OBJECT
public:
    struct Step {
        enum Kind { None, Scroll, Today } kind = None;
        int64_t amount = 0;
        bool operator==(const Step&) const = default;
    };
    explicit NSToolbarNavigateSegment(ShellHost& host);
    // What a click on the segment does in that view.
    static Step StepFor(int segment, int64_t viewType);

private:
    ShellHost& host_;
};

// "command": new event, clear all events, print, all calendars.
class NSToolbarCommandSegment : public NSSegmentedControl {
    Q_OBJECT
public:
    explicit NSToolbarCommandSegment(ShellCommands& commands);
    int64_t EVE_NEW = 0;
    int64_t EVE_DEL_DB = 0;
    int64_t EVE_PRINT = 0;
    int64_t EVE_ALLCALENDARS = 0;
    void ApplyRights(bool superUser);

private:
    void NewEvent();
    ShellCommands& commands_;
};

// "task": shows or hides the activities panel beside the calendar.
class NSToolbarTaskButton : public NSButton {
    Q_OBJECT
public:
    explicit NSToolbarTaskButton(ShellHost& host);
    // Whether the click shows the panel, and the calendar's new width.
    static std::pair<bool, int64_t> Toggle(const TaskPanelGeometry& g);
};

// An item of the search field's menu, with the action its tag leads to.
class NSSearchFieldMenuItem : public QAction {
    Q_OBJECT
public:
    explicit NSSearchFieldMenuItem(QObject* parent = nullptr);
    std::function<void(int64_t)> ActionMethod;
    int64_t tag = 0;
};

// "searchfield": Return or Enter searches the events for the typed text.
class NSToolbarSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit NSToolbarSearchField(ShellHost& host);
    QString StringValue() const { return text(); }
    // The search menu's hook; nothing fills it.
    QMenu* SearchMenu = nullptr;
    QList<NSSearchFieldMenuItem*> items;
    void DelegateForMenuAction(int64_t tag);
};

// "audio": dictation into the search field. Linux has no dictation: the
// field gets the focus and the typing is the user's.
class NSToolbarAudioButton : public NSButton {
    Q_OBJECT
public:
    explicit NSToolbarAudioButton(NSToolbarMain& toolbar);
    void DiffTimer_Action1();

private:
    NSToolbarMain& toolbar_;
};

// "setting": the login settings window.
class NSToolbarSettingButton : public NSButton {
    Q_OBJECT
public:
    explicit NSToolbarSettingButton(ShellHost& host);
};

// "users": the logged-in user, and for a super user the shown user.
class NSToolbarUsersPopup : public NSPopUpButton {
    Q_OBJECT
public:
    explicit NSToolbarUsersPopup(ShellCommands& commands);
};

// "clifor": the registers and their printed lists.
class NSToolbarCliForPopup : public NSPopUpButton {
    Q_OBJECT
public:
    explicit NSToolbarCliForPopup(ShellCommands& commands);
    int64_t ANA_CLIENTI = 0;
    int64_t ANA_PRINTCLIENTIIMAGE = 0;
    int64_t ANA_PRINTCLIENTI = 0;
    int64_t ANA_FORNITORI = 0;
    int64_t ANA_PRINTFORNITORIIMAGE = 0;
    int64_t ANA_PRINTFORNITORI = 0;

private:
    void Run(int64_t index);
    ShellCommands& commands_;
};

// "database": path, restore, backup, clear events.
class NSToolbarDatabasePopup : public NSPopUpButton {
    Q_OBJECT
public:
    explicit NSToolbarDatabasePopup(ShellCommands& commands);
    // The commands stand at 1, 3, 4 and 6; a super user's only.
    void ApplyRights(bool superUser);
    static constexpr int kPath = 1, kRestore = 3, kBackup = 4, kClear = 6;
};
