// The program's main road, with the windows the program itself installs: start,
// log in through the login window, create an event by dragging over free time
// (the editor opens, a customer is picked in the lookup, the event is saved),
// drag it to another day, open it again and give it a weekly rule, drag one
// of its occurrences, move the calendar with the toolbar, close, start again
// with the remembered login and find it all back, then delete the event.
#include "../windows/CalendarPointer.h"
#include "../windows/MainWindowFixture.h"
#include "PdfTools.h"
#include "ShowWatch.h"
#include "app/MainWindowShell.h"
#include "app/NSToolbarItems.h"
#include "app/NSToolbarMain.h"
#include "controls/cmdIcon.h"
#include "foundation/MenuBars.h"
#include "platform/CredentialStore.h"
#include "platform/ListBox.h"
#include "platform/report/ReportFonts.h"
#include "reports/printing/InstallPrinting.h"
#include "reports/printing/ReportPreviewContainer.h"
#include "reports/printing/wAnteprimaStp.h"
#include "reports/printing/wStampa.h"
#include "windows/Form.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wAttivita/UpDownArrows.h"
#include "windows/wAttivita/wAttivita.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/wEventi.h"
#include "windows/wLogin/wLogin.h"
#include "windows/wLookUp/wLookUp.h"
#include "windows/wLookUpAtt/wLookUpAtt.h"
#include "windows/wMain/ListBarParts.h"
#include "windows/wMain/TaskBarLayout.h"
#include "windows/wQuickFind/wQuickFind.h"
#include "windows/wUtenti/GridUtenti.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

namespace {

// The centre of an event's box as a paint places it. Reading the list drops
// the paint's display list, so the paint comes after.
QPoint BoxCentre(CalendarView& cal, const QString& id) {
    CalendarEventPtr found;
    for (const CalendarEventPtr& e : cal.GetEvents())
        if (e->ID == id) found = e;
    (void)cal.grab();
    return found ? QPoint(int(found->DrawX + found->DrawW / 2), int(found->DrawY + found->DrawH / 2)) : QPoint();
}

template <class Segment>
Segment* SegmentOf(QToolBar* bar) {
    return bar ? bar->findChild<Segment*>() : nullptr;
}

class MainRoadBase : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (!qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"))
            GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
        // The windows as the program's entry installs them.
        InstallMainWindow();
        shell = std::make_unique<MainWindowShell>();
        INI::CredentialService = "Orvalen test " + QUuid::createUuid().toString();
    }
    void TearDown() override {
        if (shell) (void)orv::CredentialStore::Remove(INI::CredentialService, INI::CredentialAccount);
        INI::CredentialService = "Orvalen";
        MainWindowTest::TearDown();
        shell.reset();
    }

    // The login window of a first start: SUPER, no password asked next time.
    std::unique_ptr<ShowWatch> AnswerLogin() {
        return WhenShown<wLogin>([](wLogin& login) {
            login.txtLogin->SetStringValue("SUPER");
            login.txtPassword->SetStringValue(loginPasswordOfBuild());
            login.chkReqPass->setChecked(true);
            login.cmdOK->click();
        });
    }
    static QString loginPasswordOfBuild() { return {}; }

    // A customer of SUPER's shared register; its id.
    int64_t AddCustomer() {
        EXPECT_TRUE(
            Exec("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, "
                 "AN03_EMAIL) SELECT AN02_ID, 'Rossi', 'Mario', 'Acme | Co', 'mario@acme.test' "
                 "FROM AN02_UTENTI WHERE AN02_USERNAME = 'SUPER'"));
        const orv::RecordSetPtr rs = Select("SELECT MAX(AN03_ID) FROM AN03_CLIENTI");
        return rs ? rs->IdxField(1).IntegerValue() : 0;
    }

    // Drags over 10:00 to 11:30 of 10 March 2027 in the week view; the editor
    // opens on the new event, takes a title and the customer of that company
    // from the lookup (which lists `listed` rows) and saves. The new row's id.
    QString CreateByDrag(CalendarView* cal, const QString& company = "Acme | Co", int listed = 1) {
        cal->SetDisplayDate(orv::Date(2027, 3, 10));
        (void)cal->grab();
        const std::optional<QPoint> from = PointFor(*cal, orv::Date(2027, 3, 10, 10, 0));
        const std::optional<QPoint> to = PointFor(*cal, orv::Date(2027, 3, 10, 11, 30));
        EXPECT_TRUE(from && to);
        if (!from || !to) return {};
        Drag(cal, *from, *to);
        const auto editor = WhenShown<wEventi>([&](wEventi& ed) {
            EXPECT_EQ(ed.windowTitle(), ed.kNuovoEvento());
            EXPECT_EQ(ed.txtTitolo->StringValue(), ed.kNuovoEvento());
            EXPECT_EQ(ed.cboOraIni->currentText(), "10:00");
            // The default title is selected: typing replaces it.
            QTest::keyClicks(QApplication::focusWidget(), "Dentist");
            EXPECT_EQ(ed.txtTitolo->StringValue(), "Dentist");
            const auto lookupWatch = WhenShown<wLookUp>([&](wLookUp& lookup) {
                ASSERT_EQ(lookup.lst->topLevelItemCount(), listed) << "the first search ran on activation";
                for (size_t row = 0; row < lookup.Rows().size(); ++row)
                    if (lookup.Rows()[row].RagSoc == company)
                        lookup.lst->setCurrentItem(lookup.lst->topLevelItem(int(row)));
                lookup.cmdImporta->click();
            });
            ed.btnLkpCliFor->click();
            EXPECT_TRUE(lookupWatch->Fired()) << "the lookup opened";
            EXPECT_EQ(ed.txtRagSoc->text(), company);
            ed.btnSalva->click();
            EXPECT_TRUE(ed.IsClosed()) << "saved and closed";
        });
        QTest::mouseRelease(cal, Qt::LeftButton, {}, *to);
        QApplication::processEvents();
        EXPECT_TRUE(editor->Fired()) << "the drag opened the editor";
        const orv::RecordSetPtr rs = Select("SELECT * FROM EV01_EVENTI");
        EXPECT_TRUE(rs && rs->RowCount() == 1) << "the editor stored the event";
        if (!rs || rs->RowCount() != 1) return {};
        EXPECT_EQ(rs->Field("EV01_TITOLO").StringValue(), "Dentist");
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue().left(16), "2027-03-10 10:00");
        EXPECT_EQ(rs->Field("EV01_DATAFIN").StringValue().left(16), "2027-03-10 11:30");
        EXPECT_EQ(rs->Field("EV01_ID_AN02").IntegerValue(), App::cSelUser->IdUtente);
        EXPECT_EQ(rs->Field("EV01_ID_AN03").IntegerValue(), customer);
        EXPECT_EQ(cal->GetEvents().size(), 1u) << "the event is in the calendar";
        return rs->Field("EV01_ID").StringValue();
    }

    // Drags the event's box two days on, at the same height; the delayed
    // store writes its times.
    void MoveTwoDaysOn(wMain* w, const QString& id) {
        CalendarView* cal = w->CalView;
        const QPoint grip = BoxCentre(*cal, id);
        const std::optional<orv::Date> gripTime = cal->DateForXY(grip.x(), grip.y());
        ASSERT_TRUE(gripTime);
        const std::optional<QPoint> target =
            PointFor(*cal, orv::Date(2027, 3, 12, gripTime->Hour(), gripTime->Minute()));
        ASSERT_TRUE(target);
        Drag(cal, grip, QPoint(target->x(), grip.y()));
        EXPECT_TRUE(w->StoreCall().Pending()) << "the drag armed the delayed store";
        EXPECT_EQ(w->StoreCall().Delay(), 1000);
        const orv::RecordSetPtr rs = Select("SELECT EV01_DATAINI FROM EV01_EVENTI");
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue().left(10), "2027-03-10") << "nothing written before the delay";
        w->StoreCall().Fire();
        QTest::mouseRelease(cal, Qt::LeftButton, {}, *target);
        QApplication::processEvents();
    }

    // The editor opened by a double-click on the event; `act` runs in it.
    void EditByDoubleClick(CalendarView* cal, const QString& id, std::function<void(wEventi&)> act) {
        const QPoint at = BoxCentre(*cal, id);
        const auto editor = WhenShown<wEventi>(std::move(act));
        QTest::mouseDClick(cal, Qt::LeftButton, {}, at);
        // The editor's modal loop took the double-click's last release; a
        // person's button comes up all the same.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) QTest::mouseRelease(cal, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_TRUE(editor->Fired()) << "the double-click opened the editor";
    }

    std::unique_ptr<MainWindowShell> shell;
    const orv::ReportFonts reportFonts;  // as the program's entry keeps them
    int64_t customer = 0;
};

// The steps of the road, each checking what it did.
class MainRoad : public MainRoadBase {
protected:
    // A first start: the login window, then the main window of a super user
    // with the side bar, the status bar's texts and the shell's toolbar.
    wMain* FirstStart() {
        const auto login = AnswerLogin();
        wMain* w = Start();
        EXPECT_TRUE(login->Fired()) << "a first start asks for the login";
        EXPECT_TRUE(w) << "the main window is shown";
        if (!w) return nullptr;
        EXPECT_TRUE(App::cCurrUser->LoginOK) << Shown();
        EXPECT_TRUE(App::cCurrUser->IsAdmin);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->LST->isVisible()) << "a super user has the side bar";
        EXPECT_EQ(w->StBar->Text(0), "Login: SUPER");
        EXPECT_EQ(w->StBar->Text(1), w->Shell().iniFile()->pathDb);
        EXPECT_EQ(w->CalView->ViewType(), 3) << "a first run shows the week view";
        EXPECT_GE(w->LST->RowCount(), 1);
        EXPECT_TRUE(qobject_cast<NSToolbarMain*>(w->MainToolbar)) << "the shell's toolbar is installed";
        EXPECT_TRUE(w->WinToolbar && !w->WinToolbar->isVisible()) << "the drawn bar stays out of sight";
        return w;
    }

    // Dragged two days on: the row has the new times and kept every other column.
    void DragKeepsTheOtherColumns(wMain* w, const QString& id) {
        ASSERT_TRUE(
            Exec("UPDATE EV01_EVENTI SET EV01_NPRENOTAZIONE = 'B-7', EV01_PREZZO = '12.50', "
                 "EV01_DATACREAZ = '2026-01-02', EV01_ID_AN04 = 9"));
        MoveTwoDaysOn(w, id);
        const orv::RecordSetPtr rs = Row(id);
        ASSERT_EQ(rs->RowCount(), 1);
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00");
        EXPECT_EQ(rs->Field("EV01_ORAINI").StringValue(), "10:00");
        EXPECT_EQ(rs->Field("EV01_DATAFIN").StringValue().left(16), "2027-03-12 11:30");
        EXPECT_EQ(rs->Field("EV01_NPRENOTAZIONE").StringValue(), "B-7");
        EXPECT_EQ(rs->Field("EV01_PREZZO").StringValue(), "12.50");
        EXPECT_EQ(rs->Field("EV01_DATACREAZ").StringValue(), "2026-01-02");
        EXPECT_EQ(rs->Field("EV01_ID_AN03").IntegerValue(), customer);
        EXPECT_EQ(rs->Field("EV01_ID_AN04").IntegerValue(), 9);
        EXPECT_EQ(rs->Field("EV01_ID_AN02").IntegerValue(), App::cCurrUser->IdUtente);
    }

    // Opened again: the stored values and the customer; a new title and a rule
    // of every Monday and Friday, four times in all, are saved and shown.
    void ReopenAndGiveAWeeklyRule(CalendarView* cal, const QString& id) {
        EditByDoubleClick(cal, id, [](wEventi& ed) {
            EXPECT_EQ(ed.windowTitle(), ed.kModificaEvento());
            EXPECT_EQ(ed.txtTitolo->StringValue(), "Dentist");
            EXPECT_EQ(ed.cboOraIni->currentText(), "10:00");
            EXPECT_EQ(ed.cboOraFin->currentText(), "11:30");
            EXPECT_EQ(ed.txtRagSoc->text(), "Acme | Co");
            EXPECT_EQ(ed.txtEmail->text(), "mario@acme.test");
            ed.txtTitolo->SetStringValue("Dentist, second visit");
            ed.chkRecurrence->setChecked(true);
            ed.cboTipo->setCurrentIndex(1);
            for (int day = 0; day < 7; ++day) ed.cmdDays->SetSelected(day, day == 0 || day == 4);
            ed.chkFinisci[1]->setChecked(true);
            ed.txtNumRec->setText("4");
            ed.btnSalva->click();
            EXPECT_TRUE(ed.IsClosed());
        });
        const orv::RecordSetPtr rs = Row(id);
        ASSERT_EQ(rs->RowCount(), 1);
        EXPECT_EQ(rs->Field("EV01_TITOLO").StringValue(), "Dentist, second visit");
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00");
        EXPECT_EQ(rs->Field("EV01_ID_AN03").IntegerValue(), customer);
        EXPECT_EQ(rs->Field("EV01_DATACREAZ").StringValue(), "2026-01-02") << "the creation date stays";
        EXPECT_EQ(rs->Field("EV01_RICORRENZA").StringValue(), "FREQ=WEEKLY;BYDAY=MO,FR;COUNT=4");
        ASSERT_EQ(cal->GetEvents().size(), 1u);
        EXPECT_EQ(cal->GetEvents().front()->Title, "Dentist, second visit");
        // The next week shows the Monday and the Friday.
        cal->SetDisplayDate(orv::Date(2027, 3, 15));
        (void)cal->grab();
        QStringList days;
        for (const CalendarEventPtr& shownEvent : cal->DisplayEvents)
            if (shownEvent->Title == "Dentist, second visit") days << shownEvent->StartDate->SQLDateTime();
        days.sort();
        EXPECT_EQ(days, QStringList({"2027-03-15 10:00:00", "2027-03-19 10:00:00"}));
        cal->SetDisplayDate(orv::Date(2027, 3, 12));
    }

    // Its Friday of 19 March dragged by the body to the Thursday at the same
    // height: the series keeps its first day, its time of day and its length,
    // and once the drag ends the calendar shows the row, the Friday again.
    void DragAnOccurrenceByItsBody(wMain* w, const QString& id) {
        CalendarView* cal = w->CalView;
        cal->SetDisplayDate(orv::Date(2027, 3, 19));
        (void)cal->grab();
        const std::optional<QPoint> from = PointFor(*cal, orv::Date(2027, 3, 19, 10, 40));
        const std::optional<QPoint> to = PointFor(*cal, orv::Date(2027, 3, 18, 10, 40));
        ASSERT_TRUE(from && to);
        const QPoint drop(to->x(), from->y());
        Drag(cal, *from, drop);
        EXPECT_TRUE(w->StoreCall().Pending()) << "the drag moved the occurrence";
        QTest::mouseRelease(cal, Qt::LeftButton, {}, drop);
        QApplication::processEvents();
        w->StoreCall().Fire();
        const orv::RecordSetPtr rs = Row(id);
        ASSERT_EQ(rs->RowCount(), 1);
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00");
        EXPECT_EQ(rs->Field("EV01_DATAFIN").StringValue(), "2027-03-12 11:30:00");
        EXPECT_EQ(rs->Field("EV01_ORAFIN").StringValue(), "11:30");
        EXPECT_EQ(rs->Field("EV01_RICORRENZA").StringValue(), "FREQ=WEEKLY;BYDAY=MO,FR;COUNT=4");
        (void)cal->grab();
        QStringList shown;
        for (const CalendarEventPtr& e : cal->DisplayEvents)
            if (e->ID == id) shown << e->StartDate->SQLDateTime() + " " + e->EndDate->SQLDateTime();
        shown.sort();
        EXPECT_EQ(shown.join(", ").toStdString(),
                  "2027-03-15 10:00:00 2027-03-15 11:30:00, "
                  "2027-03-19 10:00:00 2027-03-19 11:30:00");
        cal->SetDisplayDate(orv::Date(2027, 3, 12));
    }

    // The toolbar's view segment and navigation move the main window's calendar.
    void ToolbarMovesTheCalendar(wMain* w, const QString& id) {
        CalendarView* cal = w->CalView;
        auto* display = SegmentOf<NSToolbarDisplaySegment>(w->MainToolbar);
        auto* navigate = SegmentOf<NSToolbarNavigateSegment>(w->MainToolbar);
        ASSERT_TRUE(display && navigate);
        display->segmentButton(NSToolbarDisplaySegment::SegmentForView(2))->click();
        EXPECT_EQ(cal->ViewType(), 2) << "month view";
        const orv::Date shown = *cal->DisplayDate();
        navigate->segmentButton(3)->click();
        EXPECT_EQ(cal->DisplayDate()->Month(), shown.Month() % 12 + 1) << "a month on";
        navigate->segmentButton(1)->click();
        EXPECT_EQ(cal->DisplayDate()->Month(), shown.Month()) << "and back";
        EXPECT_EQ(Row(id)->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00") << "the toolbar moved no event";
        // A double-click on a free day of the month opens its week, and the
        // view switch follows.
        cal->Event_DoubleClick(cal->width() - 5, cal->height() - 5);
        EXPECT_EQ(cal->ViewType(), 3);
        EXPECT_EQ(display->selectedSegment(), NSToolbarDisplaySegment::SegmentForView(3));
        display->segmentButton(NSToolbarDisplaySegment::SegmentForView(2))->click();
        cal->SetDisplayDate(shown);
        EXPECT_EQ(display->selectedSegment(), NSToolbarDisplaySegment::SegmentForView(2));
    }

    // Started again: the remembered login is silent, and the event, the view
    // and the window's place come back.
    wMain* StartAgain(const QString& id, const QRect& placed) {
        const auto askedAgain = AnswerLogin();
        EXPECT_EQ(Row(id)->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00") << "closing moved no event";
        wMain* w = Start();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        EXPECT_FALSE(askedAgain->Fired()) << "the login was remembered";
        EXPECT_TRUE(App::cCurrUser->LoginOK) << Shown();
        EXPECT_EQ(w->CalView->ViewType(), 2) << "the remembered view";
        EXPECT_EQ(w->geometry().size(), placed.size()) << "the remembered size";
        EXPECT_EQ(w->geometry().topLeft(), placed.topLeft()) << "the remembered place";
        EXPECT_EQ(w->CalView->GetEvents().size(), 1u) << "the event comes back";
        if (w->CalView->GetEvents().empty()) return w;
        const CalendarEventPtr e = w->CalView->GetEvents().front();
        EXPECT_EQ(e->ID, id);
        EXPECT_EQ(e->StartDate->SQLDateTime(), "2027-03-12 10:00:00");
        return w;
    }

    // Opened in the week view with its rule and deleted: gone from the file and the calendar.
    void DeleteFromTheEditor(wMain* w, const QString& id) {
        w->CalView->SetDisplayDate(orv::Date(2027, 3, 12));
        scripted.ui.AnswerButton(App::kYes());
        SegmentOf<NSToolbarDisplaySegment>(w->MainToolbar)
            ->segmentButton(NSToolbarDisplaySegment::SegmentForView(3))
            ->click();
        EditByDoubleClick(w->CalView, id, [](wEventi& ed) {
            EXPECT_EQ(ed.width(), wEventi::kWideWidth);
            EXPECT_TRUE(ed.chkRecurrence->isChecked());
            EXPECT_EQ(ed.cboTipo->currentIndex(), 1);
            EXPECT_TRUE(ed.cmdDays->Selected(0) && ed.cmdDays->Selected(4) && !ed.cmdDays->Selected(2));
            EXPECT_TRUE(ed.chkFinisci[1]->isChecked());
            EXPECT_EQ(ed.txtNumRec->text(), "4");
            EXPECT_EQ(ed.GetRecurrenceString(), "FREQ=WEEKLY;BYDAY=MO,FR;COUNT=4");
            ed.btnElimina->click();
            EXPECT_TRUE(ed.IsClosed());
        });
        EXPECT_EQ(Select("SELECT * FROM EV01_EVENTI")->RowCount(), 0);
        EXPECT_TRUE(w->CalView->GetEvents().empty());
    }

    orv::RecordSetPtr Row(const QString& id) { return Select("SELECT * FROM EV01_EVENTI WHERE EV01_ID = ?", {id}); }
};

TEST_F(MainRoad, StartEditDragToolbarCloseAndFindItAgain) {
    PrepareDataFolder();
    customer = AddCustomer();
    ASSERT_GT(customer, 0);
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);
    const QString id = CreateByDrag(w->CalView);
    ASSERT_FALSE(id.isEmpty());
    DragKeepsTheOtherColumns(w, id);
    ReopenAndGiveAWeeklyRule(w->CalView, id);
    DragAnOccurrenceByItsBody(w, id);
    ToolbarMovesTheCalendar(w, id);

    w->setGeometry(120, 90, 1210, 780);
    QApplication::processEvents();
    const QRect placed = w->geometry();
    CloseWindow();

    w = StartAgain(id, placed);
    ASSERT_TRUE(w);
    DeleteFromTheEditor(w, id);
}

// The activities road: the panel's add button opens the editor, a customer
// is picked and the activity saved; it shows in the panel, comes back after
// a restart, is changed from a double-click on its row and deleted with the
// panel's delete button.
class ActivitiesRoad : public MainRoad {
protected:
    // The panel beside the calendar, as the toolbar's Tasks button shows it.
    static TaskBar* ShownPanel(wMain* w) {
        if (!w->tskBar->isVisible()) w->ToggleTaskPanel();
        QApplication::processEvents();
        EXPECT_TRUE(w->tskBar->isVisible());
        return w->tskBar;
    }

    void CreateFromThePanel(wMain* w) {
        TaskBar* panel = ShownPanel(w);
        const auto editor = WhenShown<wAttivita>([](wAttivita& ed) {
            EXPECT_EQ(ed.txtTitolo->StringValue(), ed.kNuovaAttivita());
            ed.txtTitolo->SetStringValue("Call the bank");
            const auto lookupWatch = WhenShown<wLookUpAtt>([](wLookUpAtt& lookup) {
                ASSERT_EQ(lookup.lst->topLevelItemCount(), 1) << "the first search ran on activation";
                lookup.lst->setCurrentItem(lookup.lst->topLevelItem(0));
                lookup.cmdImporta->click();
            });
            ed.btnLkpCliFor->click();
            EXPECT_TRUE(lookupWatch->Fired()) << "the lookup opened";
            EXPECT_EQ(ed.txtRagSoc->text(), "Acme | Co");
            ed.btnSalva->click();
            EXPECT_TRUE(ed.IsClosed()) << "saved and closed";
        });
        QTest::mouseClick(&panel->cmdAdd(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(editor->Fired()) << "the add button opened the editor";
    }

    // The one stored activity and the panel's one row agree on it.
    void ExpectStored(wMain* w, const QString& title, const QString& percent) {
        const orv::RecordSetPtr rs = Select("SELECT * FROM AT01_ATTIVITA");
        ASSERT_TRUE(rs && rs->RowCount() == 1) << "one activity stored";
        EXPECT_EQ(rs->Field("AT01_TITOLO").StringValue(), title);
        EXPECT_EQ(rs->Field("AT01_COMPLETAMENTO").StringValue(), percent);
        EXPECT_EQ(rs->Field("AT01_ID_AN02").IntegerValue(), App::cSelUser->IdUtente);
        EXPECT_EQ(rs->Field("AT01_ID_AN03").IntegerValue(), customer);
        ASSERT_EQ(w->tskBar->GetTotalTask(), 1) << "the panel shows it";
        EXPECT_EQ(w->tskBar->RowValues(0)->at(kAttTitolo).Text(), title);
        EXPECT_EQ(w->tskBar->GetRowID(0), rs->Field("AT01_ID").IntegerValue());
    }

    void ModifyByDoubleClick(wMain* w) {
        TaskBar* panel = ShownPanel(w);
        const QPoint row(40, taskbar::kRowHeight / 2);
        const auto editor = WhenShown<wAttivita>([](wAttivita& ed) {
            EXPECT_EQ(ed.TipoNewModify, 1);
            EXPECT_EQ(ed.txtTitolo->StringValue(), "Call the bank");
            EXPECT_EQ(ed.txtRagSoc->text(), "Acme | Co");
            ed.txtTitolo->SetStringValue("Call the bank again");
            QTest::mouseClick(ed.UpDowArrPerCom, Qt::LeftButton, {}, QPoint(11, 4));
            ed.btnSalva->click();
            EXPECT_TRUE(ed.IsClosed());
        });
        QTest::mouseDClick(&panel->TSK(), Qt::LeftButton, {}, row);
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            QTest::mouseRelease(&panel->TSK(), Qt::LeftButton, {}, row);
        QApplication::processEvents();
        EXPECT_TRUE(editor->Fired()) << "the double-click opened the editor";
    }

    void DeleteFromThePanel(wMain* w) {
        TaskBar* panel = ShownPanel(w);
        ASSERT_EQ(panel->SelectIndex(), 0);
        scripted.ui.AnswerButton(App::kYes());
        QTest::mouseClick(&panel->cmdDel(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Select("SELECT * FROM AT01_ATTIVITA")->RowCount(), 0);
        EXPECT_EQ(panel->GetTotalTask(), 0);
    }
};

TEST_F(ActivitiesRoad, CreateFromThePanelFindAfterRestartModifyAndDelete) {
    PrepareDataFolder();
    customer = AddCustomer();
    ASSERT_GT(customer, 0);
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);
    CreateFromThePanel(w);
    ExpectStored(w, "Call the bank", "0");
    CloseWindow();

    const auto askedAgain = AnswerLogin();
    w = Start();
    ASSERT_TRUE(w);
    EXPECT_FALSE(askedAgain->Fired()) << "the login was remembered";
    ExpectStored(w, "Call the bank", "0");
    ModifyByDoubleClick(w);
    ExpectStored(w, "Call the bank again", "25");
    DeleteFromThePanel(w);
}

// A second road: SUPER creates a user with a password in the users window;
// after a logout that user logs in with it, sees his own calendar only, and
// cannot open another user's record.
class UsersRoad : public MainRoadBase {
protected:
    // The login window answered with a name and a password, asked again next time.
    std::unique_ptr<ShowWatch> LogInAs(const QString& user, const QString& password) {
        return WhenShown<wLogin>([user, password](wLogin& login) {
            login.txtLogin->SetStringValue(user);
            login.txtPassword->SetStringValue(password);
            login.chkReqPass->setChecked(false);
            login.cmdOK->click();
        });
    }
    // Users management from the menu: New, the form filled, Save, Close.
    void CreateUser() {
        const auto users = WhenShown<wUtenti>([this](wUtenti& w) {
            EXPECT_TRUE(w.GRD->isVisible()) << "a super user has the grid";
            w.cmdNuovo->click();
            w.txtRagSoc->SetStringValue("Nadia Neri");
            w.txtUsername->SetStringValue("nadia");
            w.chkPswObb->setChecked(true);
            w.txtPassword->SetStringValue("pw-Nadia");
            w.txtConfPsw->SetStringValue("pw-Nadia");
            w.cmdSalva->click();
            EXPECT_EQ(w.txtUsername->StringValue(), "nadia") << Shown();
            w.cmdAnnulla->click();
        });
        ASSERT_TRUE(App::Shell.mnuUsersAll.isSet());
        (void)App::Shell.mnuUsersAll();
        EXPECT_TRUE(users->Fired()) << "the menu opened the users window";
    }
};

TEST_F(UsersRoad, ANewUserLogsInAndSeesHisOwnOnly) {
    const auto asSuper = LogInAs("SUPER", loginPasswordOfBuild());
    wMain* w = Start();
    ASSERT_TRUE(w && asSuper->Fired() && App::cCurrUser->IsAdmin) << Shown();
    CreateUser();
    const orv::RecordSetPtr row =
        Select("SELECT AN02_ID, AN02_PASSWORD FROM AN02_UTENTI WHERE AN02_USERNAME = 'nadia'");
    ASSERT_TRUE(row && row->RowCount() == 1) << Shown();
    const int64_t nadia = row->Field("AN02_ID").IntegerValue();
    EXPECT_TRUE(row->Field("AN02_PASSWORD").StringValue().startsWith("$argon2id$")) << "stored protected";
    EXPECT_EQ(w->LST->RowCount(), 2) << "the side bar lists the new user";
    ASSERT_TRUE(
        Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN) VALUES "
             "(1, 'SUPER only', '2027-03-10 09:00:00', '2027-03-10 10:00:00'), "
             "(?, 'Nadia only', '2027-03-10 11:00:00', '2027-03-10 12:00:00')",
             {static_cast<long long>(nadia)}));

    // The logout: the window closes, and the next start asks who logs in.
    CloseWindow();
    const auto asNadia = LogInAs("nadia", "pw-Nadia");
    w = Start();
    ASSERT_TRUE(w && asNadia->Fired()) << Shown();
    EXPECT_TRUE(App::cCurrUser->LoginOK);
    EXPECT_EQ(App::cCurrUser->IdUtente, nadia);
    EXPECT_FALSE(App::cCurrUser->IsAdmin);
    EXPECT_FALSE(w->LST->isVisible()) << "no side bar for a user who is not a super user";
    QStringList titles;
    for (const CalendarEventPtr& e : w->CalView->GetEvents()) titles << e->Title;
    EXPECT_EQ(titles, QStringList{"Nadia only"});

    // SUPER's record does not open; her own does, reduced.
    const auto other = WhenShown<wUtenti>([](wUtenti& u) { u.cmdAnnulla->click(); });
    w->GestioneUtenti(1);
    EXPECT_FALSE(other->Fired()) << "another user's record stays closed";
    const auto own = WhenShown<wUtenti>([nadia](wUtenti& u) {
        EXPECT_FALSE(u.GRD->isVisible());
        EXPECT_EQ(Form::Content(&u)->height(), wUtenti::kReducedHeight) << "the form below the menu bar";
        EXPECT_EQ(u.IdSelezionato, nadia);
        EXPECT_EQ(u.txtUsername->StringValue(), "nadia");
        u.cmdAnnulla->click();
    });
    (void)App::Shell.mnuUsersCurr();
    EXPECT_TRUE(own->Fired()) << "her own record opens";
    EXPECT_EQ(App::cCurrUser->IdUtente, nadia) << "still the logged-in user";
}

// The customers register, opened from the toolbar and from the menu: a
// customer created in it is picked in the event editor, and deleting another
// customer there leaves the event linked to that one showing no contact.
TEST_F(MainRoad, RegisterCustomerPickedForAnEventAndAnotherDeleted) {
    PrepareDataFolder();
    const int64_t rossi = AddCustomer();
    ASSERT_GT(rossi, 0);
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);

    const auto created = WhenShown<wCliFor>([](wCliFor& r) {
        EXPECT_EQ(r.windowTitle(), "Customers");
        EXPECT_EQ(r.DataCtrl->RecordCount, 1);
        r.DataCtrl->cmdNew->click();
        EXPECT_EQ(r.txtCOGNOME->StringValue(), "Surname");
        r.txtCOGNOME->SetStringValue("Verdi");
        r.txtNOME->SetStringValue("Anna");
        r.txtRAGSOC->SetStringValue("Verdi srl");
        r.DataCtrl->cmdSave->click();
        r.cmdAnnulla->click();
        EXPECT_TRUE(r.IsClosed());
    });
    auto* registers = SegmentOf<NSToolbarCliForPopup>(w->MainToolbar);
    ASSERT_TRUE(registers);
    registers->Choose(registers->ANA_CLIENTI);
    EXPECT_TRUE(created->Fired()) << "the toolbar opened the register";
    const orv::RecordSetPtr verdi =
        Select("SELECT AN03_ID, AN03_ID_AN02 FROM AN03_CLIENTI WHERE AN03_COGNOME = 'Verdi'");
    ASSERT_TRUE(verdi && verdi->RowCount() == 1);
    EXPECT_EQ(verdi->Field("AN03_ID_AN02").IntegerValue(), App::cCurrUser->IdUtente);
    customer = verdi->Field("AN03_ID").IntegerValue();

    const QString id = CreateByDrag(w->CalView, "Verdi srl", 2);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_ID_AN03, EV01_TITOLO, EV01_DATAINI, "
                                    "EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) VALUES (%1, '%2', 'Rossi "
                                    "visit', '2027-03-11 14:00:00', '14:00', '2027-03-11 15:00:00', '15:00', "
                                    "'&c4986E7')")
                         .arg(App::cCurrUser->IdUtente)
                         .arg(rossi)));
    w->LST->ReClickOnUser();

    const auto deleted = WhenShown<wCliFor>([&](wCliFor& r) {
        r.DataCtrl->MoveFirst();
        if (r.txtID->IntegerValue() != rossi) r.DataCtrl->MoveNext();
        ASSERT_EQ(r.txtID->IntegerValue(), rossi);
        scripted.ui.AnswerButton(App::kYes());
        r.DataCtrl->cmdDelete->click();
        EXPECT_EQ(r.DataCtrl->RecordCount, 1);
        r.cmdAnnulla->click();
    });
    App::_ApplicationAddMenuHandlers();  // as the program's entry does
    MainMenuBar().Item("mnuClienti")->trigger();
    EXPECT_TRUE(deleted->Fired()) << "the menu opened the register";
    EXPECT_EQ(Select("SELECT * FROM AN03_CLIENTI")->RowCount(), 1);

    QString rossiVisit;
    for (const CalendarEventPtr& e : w->CalView->GetEvents())
        if (e->Title == "Rossi visit") rossiVisit = e->ID;
    ASSERT_FALSE(rossiVisit.isEmpty());
    EditByDoubleClick(w->CalView, rossiVisit, [](wEventi& ed) {
        EXPECT_EQ(ed.txtCognome->text(), "") << "the contact is gone";
        EXPECT_EQ(ed.txtRagSoc->text(), "");
        ed.btnAnnulla->click();
    });
    EditByDoubleClick(w->CalView, id, [](wEventi& ed) {
        EXPECT_EQ(ed.txtRagSoc->text(), "Verdi srl");
        ed.btnAnnulla->click();
    });
    EXPECT_EQ(Row(rossiVisit)->Field("EV01_ID_AN03").IntegerValue(), rossi) << "the link itself stays";
}

// A customer given Sex "Female" and a typed date of birth in the register
// comes back after a restart as stored, and Close then asks nothing.
TEST_F(MainRoad, RegisterCustomerWithSexAndBirthDateComesBackAfterARestart) {
    PrepareDataFolder();
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);
    App::_ApplicationAddMenuHandlers();  // as the program's entry does
    const orv::Date born(1980, 2, 3);
    const auto created = WhenShown<wCliFor>([&](wCliFor& r) {
        r.DataCtrl->cmdNew->click();
        r.txtCOGNOME->SetStringValue("Bianchi");
        r.cboSESSO->Cmb->setCurrentIndex(1);
        QTest::keyClicks(r.txtDATANASCITA->Txt(), r.txtDATANASCITA->FixDate(born));
        QTest::keyClick(r.txtDATANASCITA->Txt(), Qt::Key_Return);
        r.DataCtrl->cmdSave->click();
        r.cmdAnnulla->click();
        EXPECT_TRUE(r.IsClosed());
    });
    MainMenuBar().Item("mnuClienti")->trigger();
    ASSERT_TRUE(created->Fired());
    const orv::RecordSetPtr stored =
        Select("SELECT AN03_SESSO, AN03_DATANASCITA FROM AN03_CLIENTI WHERE AN03_COGNOME = 'Bianchi'");
    ASSERT_TRUE(stored && stored->RowCount() == 1);
    EXPECT_EQ(stored->Field("AN03_SESSO").IntegerValue(), 1);
    EXPECT_EQ(stored->Field("AN03_DATANASCITA").StringValue(), "1980-02-03");
    CloseWindow();

    const auto askedAgain = AnswerLogin();
    w = Start();
    ASSERT_TRUE(w);
    EXPECT_FALSE(askedAgain->Fired()) << "the login was remembered";
    App::_ApplicationAddMenuHandlers();
    ForgetMessages();
    const auto reopened = WhenShown<wCliFor>([&](wCliFor& r) {
        ASSERT_EQ(r.txtCOGNOME->StringValue(), "Bianchi");
        EXPECT_EQ(r.cboSESSO->Cmb->count(), 2);
        EXPECT_EQ(r.cboSESSO->StringValue(), "Female");
        ASSERT_TRUE(r.txtDATANASCITA->DateValue());
        EXPECT_EQ(r.txtDATANASCITA->DateValue()->SQLDate(), "1980-02-03");
        r.cmdAnnulla->click();
        EXPECT_TRUE(r.IsClosed()) << "nothing to ask about";
    });
    MainMenuBar().Item("mnuClienti")->trigger();
    EXPECT_TRUE(reopened->Fired());
    EXPECT_TRUE(scripted.ui.Messages().empty()) << Shown();
    EXPECT_EQ(Select("SELECT AN03_SESSO FROM AN03_CLIENTI WHERE AN03_COGNOME = 'Bianchi'")
                  ->Field("AN03_SESSO")
                  .IntegerValue(),
              1);
}

// The toolbar's print command on the shown week: the print window offers
// that week, and its direct print through the page set-up and printer
// dialogs gives a PDF with the week's event titles.
TEST_F(MainRoad, PrintingTheShownWeekGivesAPdfWithItsTitles) {
    InstallPrinting(reportFonts);
    PrepareDataFolder();
    for (const auto& [title, start, end] : {std::tuple{"Dentist", "2027-03-09 10:00:00", "2027-03-09 11:00:00"},
                                            {"Board meeting", "2027-03-12 15:00:00", "2027-03-12 16:30:00"},
                                            {"Next week's call", "2027-03-16 09:00:00", "2027-03-16 09:30:00"}})
        ASSERT_TRUE(
            Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, "
                 "EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) SELECT AN02_ID, ?, ?, substr(?, 12, 5), ?, "
                 "substr(?, 12, 5), '&c3366CC' FROM AN02_UTENTI WHERE AN02_USERNAME = 'SUPER'",
                 {title, start, start, end, end}));
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);
    w->CalView->SetDisplayDate(orv::Date(2027, 3, 10));
    auto* commands = SegmentOf<NSToolbarCommandSegment>(w->MainToolbar);
    ASSERT_TRUE(commands);
    commands->segmentButton(2)->click();
    wStampa* print = wStampa::Existing();
    ASSERT_TRUE(print && print->isVisible()) << "the print window is open";
    EXPECT_EQ(print->Range()->from, w->CalView->FirstDate().SQLDate() + " 00:00:00");

    const QString pdf = data.path("week.pdf");
    scripted.ui.OnAcceptedPrintDialog = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    scripted.ui.AnswerDialog(true);
    scripted.ui.AnswerDialog(true);
    print->btnStampa->click();
    const std::optional<QString> printed = Poppler("pdftotext", {pdf, "-"});
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->contains("Dentist")) << printed->toStdString();
    EXPECT_TRUE(printed->contains("Board meeting"));
    EXPECT_FALSE(printed->contains("Next week's call")) << "only the shown week";
    EXPECT_EQ(wStampa::Existing(), nullptr) << "the print window closed";

    // The menu's customer list previews the shown user's register.
    ASSERT_TRUE(
        Exec("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_RAGSOC) SELECT AN02_ID, 'Rossi', "
             "'Rossi Srl' FROM AN02_UTENTI WHERE AN02_USERNAME = 'SUPER'"));
    const auto preview = WhenShown<wAnteprimaStp>([](wAnteprimaStp& p) {
        EXPECT_EQ(p.rptPrvCntLisEve->TipoStampa, ReportPreviewContainer::kListaCliFor);
        EXPECT_EQ(p.rptPrvCntLisEve->PageCount(), 1);
        p.rptPrvCntLisEve->CloseButton->click();
    });
    EXPECT_TRUE(App::_mnuStampaClienti_Action());
    EXPECT_TRUE(preview->Fired()) << "the menu opened the preview";
}

// The toolbar's search finds another user's event; a double-click on its
// card opens it in the editor, and the save keeps it that user's.
TEST_F(MainRoad, AnEventFoundBySearchOpensInTheEditorAndKeepsItsOwner) {
    PrepareDataFolder();
    const int64_t anna = AddUser("anna", "Anna Rossi", false);
    ASSERT_GT(anna, 0);
    ASSERT_TRUE(
        Exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, "
             "EV01_ORAFIN, EV01_COLORE) VALUES (?, 'Dentist', '2027-03-10 10:00:00', '10:00', '2027-03-10 11:30:00', "
             "'11:30', '&c4986E7')",
             {static_cast<long long>(anna)}));
    InstallAllCalendars();
    InstallQuickFind();
    wMain* w = FirstStart();
    ASSERT_TRUE(w && App::cCurrUser->LoginOK);
    auto* field = w->MainToolbar ? w->MainToolbar->findChild<NSToolbarSearchField*>() : nullptr;
    ASSERT_TRUE(field);

    bool edited = false;
    const auto search = WhenShown<wQuickFind>([&](wQuickFind& find) {
        // The rows come after the window shows.
        QSignalSpy found(&find.Search(), &orv::BackgroundQuery::Finished);
        if (find.Search().IsRunning()) {
            ASSERT_TRUE(found.wait(60000));
        }
        // So do the calendar's events, which the double click opens.
        QSignalSpy filled(&find.CalendarFill(), &orv::BackgroundQuery::Finished);
        if (find.CalendarFill().IsRunning()) {
            ASSERT_TRUE(filled.wait(60000));
        }
        ASSERT_EQ(find.lstEventi->RowCount(), 1) << "SUPER finds anna's event";
        const QRect card = find.lstEventi->RowBox(0);
        const auto editor = WhenShown<wEventi>([&](wEventi& ed) {
            EXPECT_EQ(ed.txtTitolo->StringValue(), "Dentist");
            EXPECT_EQ(ed.cboOraIni->currentText(), "10:00");
            ed.txtTitolo->SetStringValue("Dentist, moved");
            ed.btnSalva->click();
            edited = ed.IsClosed();
        });
        QTest::mouseDClick(find.lstEventi, Qt::LeftButton, {}, card.center());
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            QTest::mouseRelease(find.lstEventi, Qt::LeftButton, {}, card.center());
        QApplication::processEvents();
        EXPECT_TRUE(editor->Fired()) << "the double-click opened the editor";
        QTest::keyClick(&find, Qt::Key_Escape);
    });
    field->setText("dentist");
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(search->Fired()) << "Return in the search field opened the search";
    EXPECT_TRUE(edited) << "saved and closed";
    const orv::RecordSetPtr rs = Select("SELECT EV01_TITOLO, EV01_ID_AN02 FROM EV01_EVENTI");
    ASSERT_TRUE(rs && rs->RowCount() == 1);
    EXPECT_EQ(rs->Field("EV01_TITOLO").StringValue(), "Dentist, moved");
    EXPECT_EQ(rs->Field("EV01_ID_AN02").IntegerValue(), anna) << "the event stays anna's";
}

}  // namespace
