/*
 * Builds the main window, connects its controls to its handlers, and runs its start-up and
 * shutdown. The constructor creates the controls before wiring them, and the start-up waits for
 * the first show event. A close asked for during the start-up is put off until that returns;
 * otherwise closing stores a pending event move, saves the settings and releases the stores before
 * the database. The delayed store runs through DelayedCall, a single-shot timer that can also be
 * fired early, as the shutdown does.
 */
#include "windows/wMain/wMain.h"

#include "controls/imSplitter.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "platform/EdgeLock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>

wMain::Hooks wMain::Services;

DelayedCall::DelayedCall(int ms, std::function<void()> action) : action_(std::move(action)) {
    timer_.setSingleShot(true);
    timer_.setInterval(ms);
    // The connection belongs to timer_, a member, so it ends with this object and the captured
    // pointer cannot outlive it.
    QObject::connect(&timer_, &QTimer::timeout, [this] { action_(); });
}

// A running timer is not restarted: with a delay of 1000 ms, arming at 0 and again at 400 still
// runs the action at 1000.
void DelayedCall::Arm() {
    if (held_)
        heldPending_ = true;
    else if (!timer_.isActive())
        timer_.start();
}

void DelayedCall::Cancel() {
    timer_.stop();
    heldPending_ = false;
}

void DelayedCall::Fire() {
    if (!Pending()) return;
    // Cleared before the action runs, so the action sees nothing pending and may arm the call
    // again.
    Cancel();
    action_();
}

void DelayedCall::Hold() {
    // Read before stop(), after which the timer no longer tells whether a call was waiting.
    heldPending_ = timer_.isActive();
    timer_.stop();
    held_ = true;
}

wMain* wMain::Get() {
    // The constructor is private, so the creation is handed over as a lambda written inside the
    // class.
    return &instance_.Get([] { return new wMain; });
}

wMain* wMain::Existing() { return instance_.Open(); }

bool wMain::IsSuperUser() { return App::IsSuperUser(); }

// The four hosts are made while the control pointers are still null, so making them must not touch
// the controls.
wMain::wMain()
    : editorHost_(MakeEditorHost(*this)),
      loginHost_(MakeLoginHost(*this)),
      settingHost_(MakeSettingHost(*this)),
      shellHost_(MakeShellHost(*this)),
      storeCall_(1000, [this] { UpdateEventInDB(); }) {
    // An accepted close deletes the window, so what is posted to run after it must not use this
    // object.
    setAttribute(Qt::WA_DeleteOnClose);
    MainMenuBar().InstallOn(this);
    MainMenuBar().EnableMenuItems = [this] { Event_EnableMenuItems(); };
    setWindowTitle(QStringLiteral("Orvalen"));
    setMinimumSize(1000, 600);
    setMaximumSize(32000, 32000);
    // The controls are placed on a content area of 1050 x 650 and locked to
    // its edges before it goes into the window under the menu bar.
    content_ = new QWidget;
    content_->resize(1050, 650);
    CreateControls();
    WireControls();
    setCentralWidget(content_);
    // The menu bar's height is added so that the content area keeps its 650 pixels.
    resize(1050, 650 + (menuBar() ? menuBar()->sizeHint().height() : 0));
    MouseButtonDown = [] { return QGuiApplication::mouseButtons() != Qt::NoButton; };
}

wMain::~wMain() = default;

void wMain::CreateControls() {
    using namespace orv::Edge;
    // Sets the geometry before the locks, which hold a control to the content's edges from where
    // it stands. Across the width the parts fill it exactly: 250 + 5 + 540 + 5 + 250 = 1050. All
    // but the status bar and the left splitter start hidden.
    auto place = [this](QWidget* w, int l, int t, int wd, int h, orv::Edges locks, bool visible) {
        w->setGeometry(l, t, wd, h);
        orv::LockEdges(w, locks);
        w->setVisible(visible);
    };
    StBar = new orv::StatusBarKit(content_);
    StBar->setSizeGripEnabled(false);
    place(StBar, 0, 626, 1050, 24, Left | Right | Bottom, true);
    LST = new ListBar(content_);
    LST->ViewBorder = true;
    LST->BackColor = 0xFFFFFF;
    place(LST, 0, 0, 250, 627, Left | Top | Bottom, false);
    CalView = new CalendarView(content_);
    CalView->setFocusPolicy(Qt::StrongFocus);
    // Locked on all four sides, the calendar takes up the change when the window is resized; the
    // side panels keep their widths.
    place(CalView, 255, 0, 540, 627, Left | Top | Right | Bottom, false);
    tskBar = new TaskBar(content_);
    tskBar->ViewBorder = true;
    tskBar->SetSelectColor(0xFFFFFF);
    tskBar->SetUnselectColor(0xFFFFFF);
    tskBar->TextColorSel = tskBar->BorderColor = tskBar->DividerColor = 0xFFFFFF;
    place(tskBar, 800, 0, 250, 627, Top | Right | Bottom, false);
    imSplitTask = new imSplitter(content_);
    place(imSplitTask, 795, 0, 5, 627, Top | Right | Bottom, false);
    imSplit = new imSplitter(content_);
    place(imSplit, 250, 0, 5, 627, Left | Top | Bottom, true);
    for (imSplitter* s : {imSplitTask, imSplit}) {
        s->MinBeforeArea = 30;
        s->MinAfterArea = 20;
        s->DockBefore = s->DockAfter = true;
        s->DockBeforeSize = s->DockAfterSize = 40;
    }
    imSplitTask->HasBackColor = true;
    imSplitTask->SetBackColor(0);
}

void wMain::WireControls() {
    StBar->Open = [this] { StBar_Open(); };
    StBar->ClickedPart = [this](int part) {
        (void)StBar->Set3D(part, !StBar->Is3D(part));  // the part was just clicked, so it exists
    };
    LST->ClickUserAdd = [this] { LST_ClickUserAdd(); };
    LST->ClickUserMod = [this](int64_t r, int64_t id) { LST_ClickUserMod(r, id); };
    LST->DoubleClickUser = [this](int64_t r, int64_t id) { LST_ClickUserMod(r, id); };
    LST->ClickUserDel = [this](int64_t r, int64_t id) { LST_ClickUserDel(r, id); };
    LST->ClickUser = [this](int64_t r, int64_t id) { LST_ClickUser(r, id); };
    LST->CaricaUtenti = [this](const QString& text) { CaricaUtenti(text); };
    // Qt keeps override cursors on a stack, so each one set on entering needs its restore on
    // leaving, or the cursor stays changed for the whole application.
    LST->OnOverText = [] { QApplication::setOverrideCursor(Qt::IBeamCursor); };
    LST->OnOverCancel = [] { QApplication::setOverrideCursor(Qt::PointingHandCursor); };
    LST->OnExitText = [] { QApplication::restoreOverrideCursor(); };
    LST->OnExitCancel = [] { QApplication::restoreOverrideCursor(); };
    CalView->NewEvent = [this](orv::Date s, orv::Date e) { CalView_NewEvent(s, e); };
    CalView->EditEvent = [this](CalendarEventPtr e) { return CalView_EditEvent(e); };
    CalView->OnDragEvent = [this](CalendarEventPtr e) { CalView_DragEvent(e); };
    CalView->DragCancelled = [this](CalendarEventPtr e) { CalView_DragCancelled(e); };
    CalView->EventClicked = [this](CalendarEventPtr e) { CalView_EventClicked(e); };
    CalView->Open = [this] { CalView_Open(); };
    // The view the calendar shows now, however it changed (a double-click on
    // a day or a month changes it too).
    CalView->ViewChange = [this](orv::Date, orv::Date) { Services.ViewShown(*this, CalView->ViewType()); };
    tskBar->ClickTaskAdd = [this] { tskBar_ClickTaskAdd(); };
    tskBar->ClickTaskMod = [this](int64_t r, int64_t id) { tskBar_ClickTaskMod(r, id); };
    tskBar->DoubleClickTask = [this](int64_t r, int64_t id) { tskBar_ClickTaskMod(r, id); };
    tskBar->ClickTaskDel = [this](int64_t r, int64_t id) { tskBar_ClickTaskDel(r, id); };
    // The flag tells the side of the bar: true before it, false after it. The calendar is
    // registered with both splitters, since it lies between them.
    imSplit->AddControl(LST, true);
    imSplit->AddControl(CalView, false);
    imSplitTask->AddControl(CalView, true);
    imSplitTask->AddControl(tskBar, false);
    for (imSplitter* s : {imSplitTask, imSplit}) {
        s->MouseEnter = [] { QApplication::setOverrideCursor(Qt::SizeHorCursor); };
        s->MouseExit = [] { QApplication::restoreOverrideCursor(); };
    }
}

void wMain::StBar_Open() {
    StBar->AppendPart(20, true);
    // Part 0 was appended just above: neither call can miss it.
    (void)StBar->SetText(QStringLiteral("Pronto... "), 0, 0);
    (void)StBar->SetIcon(ICO_USER_16(), 0, false);
    StBar->AppendPart(0, true);
    StBar->SetStyle(3);
}

void wMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Once IsDarkCehcked is set, showing the window again does not repeat the start-up.
    if (IsDarkCehcked) return;
    if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
    // A dialog of the start-up runs its own event loop: a close asked for
    // meanwhile waits until the start-up is done.
    activating_ = true;
    Event_Activate();
    activating_ = false;
    // Posted to the event loop so the close begins after this show event has returned; with this
    // object as context, it is dropped if the window goes first.
    if (closeAsked_) QTimer::singleShot(0, this, [this] { close(); });
}

bool wMain::eventFilter(QObject* watched, QEvent* e) {
    const QWindow* handle = windowHandle();
    const bool told = e->type() == QEvent::Expose || e->type() == QEvent::Move;
    // Waits until the window is exposed and its frame can be measured; earlier Expose or Move
    // events leave the filter in place for the next one.
    if (watched == handle && told && handle->isExposed() && !WindowFrame(*this).isNull()) {
        // Removed before the window is placed, so the move that placing may cause does not come
        // back here and the correction happens once.
        watched->removeEventFilter(this);
        // A maximized or full-screen window is the window manager's to fit.
        if (windowState() == Qt::WindowNoState) {
            if (iniFile)
                iniFile->KeepOnScreen(this, WindowFrame);
            else
                orv::KeepOnScreen(this, WindowFrame);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void wMain::closeEvent(QCloseEvent* e) {
    // Going on here would release the settings and the database while the start-up is still using
    // them further up the call stack.
    if (activating_) {
        closeAsked_ = true;
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
    // Captures nothing, so it works even if the window has been deleted by then.
    QTimer::singleShot(0, [] { App::MainWindowClosed(); });
}

void wMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // Tested first because a window minimized from the maximized state carries both flags and must
    // count as minimized. Full screen, like normal, ends in Event_Restore.
    if (isMinimized())
        Event_Minimize();
    else if (isMaximized())
        Event_Maximize();
    else
        Event_Restore();
}

void wMain::Event_Maximize() {
    // iniFile is null until the settings exist and again after Event_Close, and the window's state
    // can change at either time.
    if (iniFile) iniFile->iniWinState = 1;
}
void wMain::Event_Minimize() {
    if (iniFile) iniFile->iniWinState = 2;
}
void wMain::Event_Restore() {
    if (iniFile) iniFile->iniWinState = 0;
}

void wMain::Event_Close() {
    // A second call would find the settings and stores already released, so just the first does
    // the work.
    if (closed_) return;
    closed_ = true;
    // A store still pending is written before the connection goes.
    if (storeCall_.Pending()) storeCall_.Fire();
    if (iniFile) {
        // With nobody logged in, the user name and register kind already in the settings are kept.
        if (App::cCurrUser) {
            iniFile->idUsername = App::cCurrUser->IdUtente;
            iniFile->anagCond = App::cCurrUser->TipoAnagrafica;
        }
        iniFile->nVisCalend = CalView->ViewType();
        (void)iniFile->SalvaFileIni();  // a failed write has told the user; the close goes on
    }
    if (DB) {
        // A failed close is reported, but the release below still goes on.
        if (orv::Status closed = DB->Close(); !closed)
            ErrorReporter::Error(QStringLiteral("Routine Event_Close module wMain"), closed.Why());
    }
    // The stores go first and the connection last, so no store outlives the DB.
    oEventi.reset();
    oAttivita.reset();
    oUtenti.reset();
    iniFile.reset();
    DB.reset();
}
