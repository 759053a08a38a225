// The Tab walk of each window as it opens, once round from its first stop and
// once back with Shift+Tab. A field is walked through its inner controls
// (text, then button); a radio group is one stop, the arrows move within it;
// hidden and disabled controls, and those that lie out of the window's view,
// are passed over.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActivityEditorFixture.h"
#include "EventEditorFixture.h"
#include "EventViewsFixture.h"
#include "LoginFixture.h"
#include "MainWindowFixture.h"
#include "TabWalk.h"
#include "calendar/control/CalendarView.h"
#include "platform/ListBox.h"
#include "windows/Form.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wAttivita/UpDownArrows.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wLookUp/LookupWindow.h"
#include "windows/wLookUp/wLookUp.h"
#include "windows/wLookUpAtt/wLookUpAtt.h"
#include "windows/wMain/ListBar.h"
#include "windows/wMain/ListBarParts.h"
#include "windows/wQuickFind/wQuickFind.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateCalendar.h"
#include "zarnfields/ZarnEditDateWindow.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSearchField.h"

namespace {

struct Stop {
    Stop(QString n, QWidget* w) : name(std::move(n)), widget(w) {}
    Stop(const char* n, QWidget* w) : name(QString::fromLatin1(n)), widget(w) {}
    QString name;
    QWidget* widget;
};

// Each stop's control takes the stop's name, so the walk reads as the table.
void ExpectTabWalk(QWidget* window, const std::vector<Stop>& stops) {
    for (const Stop& s : stops) s.widget->setObjectName(s.name);
    const size_t n = stops.size();
    QStringList forward, backward;
    for (size_t i = 1; i <= n; ++i) forward << stops[i % n].name;
    for (size_t i = n; i-- > 0;) backward << stops[i].name;
    const QString sep = QStringLiteral(" > ");
    EXPECT_EQ(TabWalk(window, stops.front().widget, int(n)).join(sep).toStdString(), forward.join(sep).toStdString());
    EXPECT_EQ(TabWalk(window, stops.front().widget, int(n), true).join(sep).toStdString(),
              backward.join(sep).toStdString());
}

std::vector<Stop> DateStops(const char* field, ZarnEditDate* d) {
    const QString name = QString::fromLatin1(field);
    return {{name, d->Txt()}, {name + QStringLiteral(".Cmd"), d->Cmd()}};
}

std::vector<Stop> Joined(std::initializer_list<std::vector<Stop>> parts) {
    std::vector<Stop> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A field that hands its focus on moves whole; a skipped control keeps the
// click's focus only.
TEST(FormTabOrder, LinksFieldsWholeAndSkipsWhatItIsTold) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* skipped = new QLineEdit(&window);
    auto* field = new ZarnEditText(&window);
    Form(&window).TabOrder({field, first}, {skipped});
    EXPECT_EQ(skipped->focusPolicy(), Qt::ClickFocus);
    ExpectTabWalk(&window, {{"field", field->Txt}, {"field.Cmd", field->Cmd}, {"first", first}});
}

// The walk names a field's parts, so a field walked button first does not
// pass for one walked text first.
TEST(TabWalkNames, AFieldsSwappedPartsShow) {
    for (const bool swapped : {false, true}) {
        QWidget window;
        auto* first = new QLineEdit(&window);
        first->setObjectName("first");
        auto* date = new ZarnEditDate(&window);
        date->setObjectName("date");
        date->move(0, 30);
        Form(&window).TabOrder({first, date});
        if (swapped) QWidget::setTabOrder(date->Cmd(), date->Txt());
        const QStringList walk = TabWalk(&window, first, 3);
        const QStringList textFirst{"date.QLineEdit", "date.QPushButton", "first"};
        if (swapped)
            EXPECT_EQ(walk, (QStringList{"date.QPushButton", "date.QLineEdit", "first"}));
        else
            EXPECT_EQ(walk, textFirst);
    }
}

// In an exclusive group only the checked button takes Tab, whoever checked it.
TEST(FormTabOrder, AnExclusiveGroupIsOneStopOnItsCheckedButton) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* a = new QRadioButton("a", &window);
    a->move(0, 30);
    auto* b = new QRadioButton("b", &window);
    b->move(0, 60);
    auto* after = new QLineEdit(&window);
    after->move(0, 90);
    a->setChecked(true);
    Form(&window).TabOrder({before, a, b, after});
    ExpectTabWalk(&window, {{"before", before}, {"a", a}, {"after", after}});
    b->setChecked(true);
    ExpectTabWalk(&window, {{"before", before}, {"b", b}, {"after", after}});
}

std::vector<Stop> ActivityStops(wAttivita& w, const Stop& contactKind) {
    return Joined({{contactKind, {"btnLkpCliFor", w.btnLkpCliFor}, {"txtTitolo", w.txtTitolo->Txt}},
                   DateStops("txtDataIni", w.txtDataIni),
                   DateStops("txtDataFin", w.txtDataFin),
                   {{"txtLavStimato", w.txtLavStimato},
                    {"txtLavEffett", w.txtLavEffett},
                    {"cboStato", w.cboStato},
                    {"cboPriorita", w.cboPriorita},
                    {"txtPercCompl", w.txtPercCompl},
                    {"UpDowArrPerCom", w.UpDowArrPerCom},
                    {"txtNote", w.txtNote},
                    {"btnSalva", w.btnSalva},
                    {"btnElimina", w.btnElimina},
                    {"btnAnnulla", w.btnAnnulla}}});
}

TEST_F(ActivityEditorTest, TabWalksTheContactGroupThenTheActivityThenTheButtons) {
    openNew([](wAttivita& w) {
        ExpectTabWalk(&w, ActivityStops(w, {"optCliFor(0)", w.optCliFor[0]}));
        w.btnAnnulla->click();
    });
}

// With a supplier linked, Tab enters the pair on "Suppliers", and Space there
// keeps the link.
TEST_F(ActivityEditorTest, TabEntersTheContactPairOnTheLinkedKind) {
    const int64_t supplier = host.addContact("AN04", "Verdi", "", "Verdi spa");
    const int64_t id = host.addActivity("Order paper", {}, QString::number(supplier));
    openStored(id, [&](wAttivita& w) {
        ASSERT_TRUE(w.optCliFor[1]->isChecked());
        TabWalk(&w, w.btnAnnulla, 1);
        ASSERT_EQ(QApplication::focusWidget(), w.optCliFor[1]);
        QTest::keyClick(w.optCliFor[1], Qt::Key_Space);
        EXPECT_TRUE(w.optCliFor[1]->isChecked());
        EXPECT_EQ(w.txtIdCliFor->text(), QString::number(supplier));
        EXPECT_EQ(w.txtRagSoc->text(), "Verdi spa");
        ExpectTabWalk(&w, ActivityStops(w, {"optCliFor(1)", w.optCliFor[1]}));
        w.btnAnnulla->click();
    });
}

std::vector<Stop> EventGroupStops(wEventi& w, const Stop& contactKind) {
    return Joined({{{"txtTitolo", w.txtTitolo->Txt}, {"txtLuogo", w.txtLuogo}},
                   DateStops("txtDataIni", w.txtDataIni),
                   {{"cboOraIni", w.cboOraIni}},
                   DateStops("txtDataFin", w.txtDataFin),
                   {{"cboOraFin", w.cboOraFin},
                    {"chkGioInt", w.chkGioInt},
                    {"txaNote", w.txaNote},
                    {"chkRecurrence", w.chkRecurrence},
                    {"btnLkpCliFor", w.btnLkpCliFor},
                    contactKind,
                    {"btnSalva", w.btnSalva},
                    {"btnElimina", w.btnElimina}}});
}
std::vector<Stop> EventGroupStops(wEventi& w) { return EventGroupStops(w, {"optCliFor(0)", w.optCliFor[0]}); }

// At the narrow width the recurrence group lies beyond the window's edge, and
// Tab passes over it; ticked from the keyboard, the window widens and the
// group's controls are stops again, after Close; unticked, passed over again.
TEST_F(EventEditorTest, TabReachesTheRecurrenceOnlyWhileItIsInView) {
    openNew([this](wEventi& w) {
        const std::vector<Stop> narrow = Joined({EventGroupStops(w), {{"btnAnnulla", w.btnAnnulla}}});
        ExpectTabWalk(&w, narrow);
        const std::vector<Stop> wide = Joined(
            {narrow, {{"cboInterval", w.cboInterval}, {"chkFinisci(0)", w.chkFinisci[0]}, {"cboTipo", w.cboTipo}}});
        for (const int width : {wEventi::kWideWidth, wEventi::kNarrowWidth}) {
            w.chkRecurrence->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.chkRecurrence, Qt::Key_Space);
            ASSERT_EQ(w.width(), width);
            ExpectTabWalk(&w, width == wEventi::kWideWidth ? wide : narrow);
        }
        closeEditor(w);
    });
}

// A stored event linked to a supplier: Tab enters the pair on "Suppliers".
TEST_F(EventEditorTest, TabEntersTheContactPairOnTheLinkedKind) {
    host.exec("INSERT INTO AN04_FORNITORI (AN04_ID, AN04_COGNOME, AN04_RAGSOC) VALUES (4, 'Verdi', 'V spa')");
    const int64_t id = host.addEvent("sup", "1", "0", "4");
    openStored(id, [this](wEventi& w) {
        ASSERT_TRUE(w.optCliFor[1]->isChecked());
        ExpectTabWalk(&w,
                      Joined({EventGroupStops(w, {"optCliFor(1)", w.optCliFor[1]}), {{"btnAnnulla", w.btnAnnulla}}}));
        QTest::keyClick(w.optCliFor[1], Qt::Key_Space);
        EXPECT_TRUE(w.optCliFor[1]->isChecked());
        EXPECT_EQ(w.txtIdCliFor->text(), "4");
        closeEditor(w);
    });
}

// A weekly rule shows the day segments between Delete and Close; the reminder
// to the user, once the sender is tested, comes last.
TEST_F(EventEditorTest, TabReachesTheDaysBeforeCloseAndTheReminderLast) {
    host.addUser(1, true);
    openNew([this](wEventi& w) {
        ASSERT_TRUE(w.cmdSendEmailToUser->isEnabled());
        w.chkRecurrence->setChecked(true);
        w.cboTipo->setCurrentText(wEventi::kRecTipoWeekly());
        ASSERT_TRUE(w.cmdDays->isVisible());
        std::vector<Stop> days;
        for (int i = 0; i < w.cmdDays->SegmentCount(); ++i)
            days.push_back({QStringLiteral("cmdDays(%1)").arg(i), w.cmdDays->Segment(i)});
        ExpectTabWalk(&w, Joined({EventGroupStops(w),
                                  days,
                                  {{"btnAnnulla", w.btnAnnulla},
                                   {"cboInterval", w.cboInterval},
                                   {"chkFinisci(0)", w.chkFinisci[0]},
                                   {"cboTipo", w.cboTipo},
                                   {"cmdSendEmailToUser", w.cmdSendEmailToUser}}}));
        closeEditor(w);
    });
}

class LoginTabOrder : public LoginFixture {
protected:
    void TearDown() override {
        delete wLogin::Existing();
        delete wSetting::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginFixture::TearDown();
    }
    UTENTI users;
    LoginTestHost host{mainDb, ini, &users};
};

// Close is hidden while the window opens.
TEST_F(LoginTabOrder, LoginWalksUserPasswordEnterAndTheTick) {
    wLogin& w = wLogin::Instance(host);
    ExpectTabWalk(&w, {{"txtLogin", w.txtLogin->Txt},
                       {"txtPassword", w.txtPassword->Txt},
                       {"cmdOK", w.cmdOK},
                       {"chkReqPass", w.chkReqPass}});
}

TEST_F(LoginTabOrder, SettingsWalkTheChoiceTheLoginAndTheButtons) {
    users.DB = &mainDb;
    App::cCurrUser->LoginOK = true;
    App::cCurrUser->IsAdmin = true;
    wSetting& w = wSetting::Instance(host);
    // "No" chosen, as a silent login opens: the pair is entered on it. The
    // walk starts past the pair, so that Tab, not a click, enters it.
    for (int chosen : {0, 1}) {
        w.optPassword[chosen]->setChecked(true);
        ExpectTabWalk(&w, {{"cboUser", w.cboUser},
                           {"txtPassword", w.txtPassword},
                           {"btnAnnulla", w.btnAnnulla},
                           {"btnSalva", w.btnSalva},
                           {QStringLiteral("optPassword(%1)").arg(chosen), w.optPassword[chosen]}});
    }
}

class LookupTabOrder : public StoreTest {};

TEST_F(LookupTabOrder, BothLookupsWalkSearchListImportClose) {
    for (LookupWindow* w : std::initializer_list<LookupWindow*>{wLookUp::Get(&db), wLookUpAtt::Get(&db)}) {
        ExpectTabWalk(w, {{"txtSearch", w->txtSearch->txtFind},
                          {"lst", w->lst},
                          {"cmdImporta", w->cmdImporta},
                          {"cmdAnnulla", w->cmdAnnulla}});
        delete w;
    }
}

class EventViewsTabOrder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.data.copied); }
    ViewsTestHost host;
};

// The Close button and the search's calendar stay in the order, but out of
// sight Tab passes over them: the one control in view is the one stop.
TEST_F(EventViewsTabOrder, SearchAndAllCalendarsStopOnlyOnTheControlInView) {
    auto& search = wQuickFind::Instance(host);
    search.Event_Open();
    search.lstEventi->setObjectName("lstEventi");
    EXPECT_EQ(TabWalk(&search, search.lstEventi, 3), QStringList(3, "lstEventi"));
    EXPECT_EQ(TabWalk(&search, search.lstEventi, 3, true), QStringList(3, "lstEventi"));
    // Brought into view, they are stops again in their listed places.
    search.cmdClose->move(0, 0);
    search.CalView->move(0, 0);
    ExpectTabWalk(&search,
                  {{"cmdClose", search.cmdClose}, {"lstEventi", search.lstEventi}, {"CalView", search.CalView}});
    delete &search;
    auto& all = wAllCalendars::Instance(host);
    all.Event_Open();
    all.CalView->setObjectName("CalView");
    EXPECT_EQ(TabWalk(&all, all.CalView, 2), QStringList(2, "CalView"));
    EXPECT_EQ(TabWalk(&all, all.CalView, 2, true), QStringList(2, "CalView"));
    delete &all;
}

// The month is the pop-up's one stop; its Close, out of sight, only answers Escape.
TEST(DatePopupTabOrder, StopsOnlyOnTheMonth) {
    ZarnEditDateWindow w;
    EXPECT_EQ(TabWalk(&w, w.Calendar(), 2), QStringList(2, "Calendar"));
    EXPECT_EQ(TabWalk(&w, w.Calendar(), 2, true), QStringList(2, "Calendar"));
}

// The task panel starts hidden; the side bar's buttons answer the mouse only.
TEST_F(MainWindowTest, TabWalksTheUsersTheirSearchAndTheCalendar) {
    wMain* w = Start();
    ASSERT_TRUE(w);
    ExpectTabWalk(w, {{"LST", &w->LST->LST()}, {"txtSearch", &w->LST->txtSearch().Field()}, {"CalView", w->CalView}});
}

}  // namespace
