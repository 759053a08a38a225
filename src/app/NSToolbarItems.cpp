/*
 * Builds the toolbar's controls. Each constructor sets up a segmented control, pull-down, button
 * or search field and gives it a handler, which is the Action lambda or, for the search field, a
 * connection to Return. The handler reads the chosen index or text back from the control and calls
 * the ShellHost or ShellCommands received by reference, so these must outlive the control. The
 * index ties the parts together: the order of pictures and titles has to match the tables and
 * constants that the handlers compare with.
 */
#include "app/NSToolbarItems.h"

#include "app/NSToolbarMain.h"
#include "app/NSToolbarModule.h"
#include "app/ShellCommands.h"
#include "app/ShellTexts.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "foundation/INI.h"
#include "foundation/Pictures.h"
#include "foundation/mFunz.h"
#include "windows/wEventi/NewEvent.h"
#include "windows/wEventi/wEventiTexts.h"

#include <array>

using T = ShellTexts;

namespace {
constexpr int kSegmentStyleTexturedRounded = 2;
constexpr int kBezelTexturedRounded = 11;
// The position in this table is the segment index, so its order must follow the pictures and
// labels that NSToolbarDisplaySegment passes to SetUpSegments. Both lookups below read it.
constexpr std::array<int64_t, 4> kViewOfSegment{CalendarView::ViewTypeDay, CalendarView::ViewTypeWeek,
                                                CalendarView::ViewTypeMonth, CalendarView::ViewTypeYear};
}  // namespace

// Call setSegmentCount first: the setters ignore an index that has no button, so pictures beyond
// the count would vanish silently. Where the label list is shorter, labels.value(i) gives an empty
// tooltip.
void SetUpSegments(NSSegmentedControl& control, const QList<const orv::Picture*>& pictures, const QStringList& labels) {
    for (int i = 0; i < pictures.size(); ++i) {
        control.setImageForSegment(i, NSToolbarModule::TemplateIcon(pictures[i]));
        control.setToolTipForSegment(i, labels.value(i));
        control.setTagForSegment(i, i);
        control.setWidthForSegment(i, 32);
    }
}

// Item 0 is the face and no menu choice, so the first of the titles gets index 1, and the callers'
// constants count from there. Titles must differ from each other and from " ", since
// addItemsWithTitles removes an earlier item with the same text. The face picture goes last
// because setFaceImage also puts it on item 0, which must exist by then.
void SetUpPullDown(NSPopUpButton& button, const QStringList& titles, const orv::Picture* face) {
    button.bezelStyle = kBezelTexturedRounded;
    button.setPullsDown(true);
    button.addItemsWithTitles(QStringList{" "} + titles);
    button.setFaceImage(NSToolbarModule::TemplateIcon(face));
}

NSToolbarDisplaySegment::NSToolbarDisplaySegment(ShellHost& host) : NSSegmentedControl(0, 0, 137, 24), host_(host) {
    setSegmentCount(4);
    segmentStyle = kSegmentStyleTexturedRounded;
    setTrackingMode(SelectOne);
    // The segment count and tracking mode must be set before this: there would be no button to
    // check, and a momentary control ignores a selection. Without settings, -1 leaves all segments
    // unchecked. Selecting from code does not run Action; only a click does.
    setSelectedSegment(host_.iniFile() ? SegmentForView(host_.iniFile()->nVisCalend) : -1);
    SetUpSegments(*this, {ICO_TLB_CAL_DAY_24(), ICO_TLB_CAL_WEEK_24(), ICO_TLB_CAL_MONTH_24(), ICO_TLB_CAL_YEAR_24()},
                  {T::kSegDay(), T::kSegWeek(), T::kSegMonth(), T::kSegYear()});
    Action = [this] {
        const int64_t view = ViewForSegment(selectedSegment());
        if (view != 0 && host_.CalView()) host_.CalView()->SetViewType(view);
    };
}

// An index outside 0 to 3, such as the -1 of a control with nothing checked, gives 0, which the
// click handler takes as no view to set.
int64_t NSToolbarDisplaySegment::ViewForSegment(int segment) {
    return segment >= 0 && segment < int(kViewOfSegment.size()) ? kViewOfSegment[size_t(segment)] : 0;
}

int NSToolbarDisplaySegment::SegmentForView(int64_t viewType) {
    for (size_t i = 0; i < kViewOfSegment.size(); ++i)
        if (kViewOfSegment[i] == viewType) return int(i);
    return -1;
}

NSToolbarNavigateSegment::NSToolbarNavigateSegment(ShellHost& host) : NSSegmentedControl(0, 0, 170, 24), host_(host) {
    setSegmentCount(5);
    segmentStyle = kSegmentStyleTexturedRounded;
    setTrackingMode(Momentary);
    SetUpSegments(
        *this,
        {ICO_TLB_PREV_FAST_24(), ICO_TLB_PREV_24(), ICO_TLB_TODAY_24(), ICO_TLB_NEXT_24(), ICO_TLB_NEXT_FAST_24()},
        {T::kSegFarBack(), T::kSegBack(), T::kSegToday(), T::kSegForward(), T::kSegFarForward()});
    Action = [this] {
        CalendarView* cal = host_.CalView();
        if (!cal) return;
        // The control is momentary, so selectedSegment holds the clicked index only while Action
        // runs; it has to be read here and not in a later callback.
        const Step step = StepFor(selectedSegment(), cal->ViewType());
        if (step.kind == Step::Scroll) cal->Scroll(step.amount, 0);
        if (step.kind == Step::Today) cal->SetDisplayDate(host_.Now());
    };
}

// Amounts count in units of the current view, so segments 1 and 3 move one unit whatever the view
// is. In the month view segment 0 gives sign -1 and 12 * -1 = -12; in the week view segment 4
// gives 4 * 1 = 4. A default Step has kind None, and the click handler then does nothing.
NSToolbarNavigateSegment::Step NSToolbarNavigateSegment::StepFor(int segment, int64_t viewType) {
    switch (segment) {
    case 1: return {Step::Scroll, -1};
    case 2: return {Step::Today, 0};
    case 3: return {Step::Scroll, 1};
    case 0:
    case 4: {
        // Far steps: a year of months, four weeks, a week of days; none in the year view.
        const int64_t sign = segment == 0 ? -1 : 1;
        if (viewType == CalendarView::ViewTypeMonth) return {Step::Scroll, 12 * sign};
        if (viewType == CalendarView::ViewTypeWeek) return {Step::Scroll, 4 * sign};
        if (viewType == CalendarView::ViewTypeDay) return {Step::Scroll, 7 * sign};
        return {};
    }
    default: return {};
    }
}

NSToolbarCommandSegment::NSToolbarCommandSegment(ShellCommands& commands)
    : NSSegmentedControl(0, 0, 137, 24), commands_(commands) {
    setSegmentCount(4);
    segmentStyle = kSegmentStyleTexturedRounded;
    setTrackingMode(Momentary);
    SetUpSegments(*this, {ICO_TLB_PLUS_24(), ICO_TLB_RECYCLE_24(), ICO_TLB_PRINT_24(), ICO_TLB_ALLS_24()},
                  {wEventiTexts::kNuovoEvento(), T::kCmdDelEventiDB(), T::kSegPrint(), T::kSegAllCalendars()});
    // EVE_NEW keeps the 0 it has in the class. The four values are the positions of the pictures
    // above, so reordering those means changing these.
    EVE_DEL_DB = 1;
    EVE_PRINT = 2;
    EVE_ALLCALENDARS = 3;
    // Has to follow the assignment of EVE_DEL_DB: while that is still 0, ApplyRights would enable
    // or disable the new-event segment instead.
    ApplyRights(ShellCommands::DatabaseCommandsAllowed());
    Action = [this] {
        const int64_t index = selectedSegment();
        if (index == EVE_NEW)
            NewEvent();
        else if (index == EVE_DEL_DB)
            commands_.DbClear();
        else if (index == EVE_PRINT)
            commands_.Host().ShowPrint();
        else if (index == EVE_ALLCALENDARS)
            commands_.Host().ShowAllCalendars();
    };
}

void NSToolbarCommandSegment::NewEvent() {
    const auto [start, end] = mFunz::NewEventRange(commands_.Host().Now());
    commands_.Host().ShowNewEvent(NewEventOfRange(start, end));
}

void NSToolbarCommandSegment::ApplyRights(bool superUser) {
    if (QToolButton* b = segmentButton(int(EVE_DEL_DB))) b->setEnabled(superUser);
}

NSToolbarTaskButton::NSToolbarTaskButton(ShellHost& host) : NSButton(0, 0, 32, 23) {
    bezelStyle = kBezelTexturedRounded;
    setImage(NSToolbarModule::TemplateIcon(ICO_TLB_TASKS_24()));
    Action = [&host] {
        // The geometry is asked for at each click, so the decision rests on the present layout and
        // not on a remembered state.
        const auto [visible, width] = Toggle(host.TaskPanel());
        host.ShowTaskPanel(visible, width);
    };
}

// The panel's state is derived from widths alone. With a window of 1000, calendar left 200,
// splitter 5 and panel 250, full is 800: a calendar 800 wide means hidden, so the result is show
// with 800 - 5 - 250 = 545. Any other calendar width counts as shown and gives hide with 800.
std::pair<bool, int64_t> NSToolbarTaskButton::Toggle(const TaskPanelGeometry& g) {
    const int64_t full = g.windowWidth - g.calendarLeft;
    // Hidden while the calendar reaches the window's right edge.
    if (g.calendarWidth == full) return {true, full - g.splitterWidth - g.panelWidth};
    return {false, full};
}

NSSearchFieldMenuItem::NSSearchFieldMenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this] {
        // Both ActionMethod and tag are read at the trigger, so they can be set after
        // construction; an item without a method does nothing.
        if (ActionMethod) ActionMethod(tag);
    });
}

NSToolbarSearchField::NSToolbarSearchField(ShellHost& host) {
    resize(140, 23);
    setFixedHeight(23);
    setClearButtonEnabled(true);
    // Return and keypad Enter; typing and the clear button search nothing.
    connect(this, &QLineEdit::returnPressed, this, [this, &host] { host.ShowQuickFind(StringValue()); });
}

void NSToolbarSearchField::DelegateForMenuAction(int64_t tag) {
    for (NSSearchFieldMenuItem* item : items)
        if (item->tag == tag) break;
}

NSToolbarAudioButton::NSToolbarAudioButton(NSToolbarMain& toolbar) : NSButton(0, 0, 32, 23), toolbar_(toolbar) {
    bezelStyle = kBezelTexturedRounded;
    setImage(NSToolbarModule::TemplateIcon(ICO_TLB_MICROPHONE_24()));
    Action = [this] {
        for (NSToolbarItem* item : toolbar_.items()) {
            // The search field is found by its label, so NSToolbarMain must label that item with
            // the same text, as its LabelFor does. AudioActive then stays true until the delayed
            // call below clears it.
            if (item->label != T::kRicerca()) continue;
            toolbar_.AudioActive = true;
            if (item->view) item->view->setFocus(Qt::OtherFocusReason);
        }
        toolbar_.CallLater(500, [this] { DiffTimer_Action1(); });
    };
}

void NSToolbarAudioButton::DiffTimer_Action1() {
    // Where a system dictation exists it starts here, into the focused field.
    toolbar_.AudioActive = false;
}

NSToolbarSettingButton::NSToolbarSettingButton(ShellHost& host) : NSButton(0, 0, 32, 23) {
    bezelStyle = kBezelTexturedRounded;
    setImage(NSToolbarModule::TemplateIcon(ICO_TLB_SETTING_24()));
    Action = [&host] { host.ShowSettings(); };
}

NSToolbarUsersPopup::NSToolbarUsersPopup(ShellCommands& commands) : NSPopUpButton(0, 0, 40, 23) {
    QStringList titles{T::kCmdGestUtenteCurr()};
    // Index 2 exists only if a super user is logged in while the button is being built.
    if (App::IsSuperUser()) titles << T::kCmdGestUtenti();
    SetUpPullDown(*this, titles, ICO_TLB_USERS_24());
    Action = [this, &commands] {
        const int index = indexOfSelectedItem();
        if (index == 1)
            commands.UsersCurrent();
        else if (index == 2)
            commands.UsersSelected();
    };
}

NSToolbarCliForPopup::NSToolbarCliForPopup(ShellCommands& commands) : NSPopUpButton(0, 0, 40, 23), commands_(commands) {
    ANA_CLIENTI = 1;
    ANA_PRINTCLIENTI = 2;
    ANA_PRINTCLIENTIIMAGE = 3;
    ANA_FORNITORI = 5;
    ANA_PRINTFORNITORI = 6;
    ANA_PRINTFORNITORIIMAGE = 7;
    SetUpPullDown(*this,
                  {T::kCmdElencoClienti(), T::kCmdStampaClienti(), T::kCmdStampaClientiImage(), "  ",
                   T::kCmdElencoFornitori(), T::kCmdStampaFornitori(), T::kCmdStampaFornitoriImage()},
                  ICO_TLB_CLIFOR_24());
    Action = [this] { Run(indexOfSelectedItem()); };
}

// Kind 0 stands for the clienti commands and 1 for the fornitori ones; the flag asks for the list
// with images. The blank title at index 4 matches no branch, so choosing it does nothing.
void NSToolbarCliForPopup::Run(int64_t index) {
    if (index == ANA_CLIENTI)
        commands_.Register(0);
    else if (index == ANA_FORNITORI)
        commands_.Register(1);
    else if (index == ANA_PRINTCLIENTI)
        commands_.PrintList(0, false);
    else if (index == ANA_PRINTFORNITORI)
        commands_.PrintList(1, false);
    else if (index == ANA_PRINTCLIENTIIMAGE)
        commands_.PrintList(0, true);
    else if (index == ANA_PRINTFORNITORIIMAGE)
        commands_.PrintList(1, true);
}

NSToolbarDatabasePopup::NSToolbarDatabasePopup(ShellCommands& commands) : NSPopUpButton(0, 0, 40, 23) {
    // The two blank titles must differ in length: were they equal, adding the second would remove
    // the first, and restore would slip from index 3 to 2, away from kRestore.
    SetUpPullDown(*this,
                  {T::kCmdPercorsoDB(), "  ", "Restore database", "Backup database", "   ", T::kCmdDelEventiDB()},
                  ICO_TLB_DATABASE_24());
    ApplyRights(ShellCommands::DatabaseCommandsAllowed());
    Action = [this, &commands] {
        switch (indexOfSelectedItem()) {
        case kPath: commands.DbPath(); break;
        case kRestore: commands.DbRestore(); break;
        case kBackup: commands.DbBackup(); break;
        case kClear: commands.DbClear(); break;
        default: break;
        }
    };
}

void NSToolbarDatabasePopup::ApplyRights(bool superUser) {
    // The blank items at 2 and 5 are left as they are; choosing one ends in the default branch of
    // Action.
    for (int index : {kPath, kRestore, kBackup, kClear})
        if (QAction* item = itemAtIndex(index)) item->setEnabled(superUser);
}
