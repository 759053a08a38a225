// The program's quit asked from inside a window the main window opened, as a
// person asks it (Ctrl+Q there): the window is asked first, with its own
// question where something was typed; the program ends only once every
// window agreed, and the main window, its stores and its connection stay
// until the code that opened the window is done (the suite runs under
// AddressSanitizer). A No keeps the window and what was typed in it.
#include "../windows/MainWindowFixture.h"
#include "ShowWatch.h"
#include "app/MainWindowShell.h"
#include "foundation/MenuBars.h"
#include "windows/wAttivita/wAttivita.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wEventi/wEventi.h"
#include "windows/wMain/TaskBar.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnEditText.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

enum class Opened { UsersManagement, SelectedUser, Customers, Suppliers, EventEditor, ActivityEditor };
enum class Typed { Nothing, AnsweredYes, AnsweredNo };

void PrintTo(Opened o, std::ostream* os) { *os << int(o); }
void PrintTo(Typed t, std::ostream* os) { *os << int(t); }

std::string Named(const testing::TestParamInfo<std::tuple<Opened, Typed>>& info) {
    static constexpr const char* kOpened[] = {"UsersManagement", "SelectedUser", "Customers",
                                              "Suppliers",       "EventEditor",  "ActivityEditor"};
    static constexpr const char* kTyped[] = {"NothingTyped", "TypingAnsweredYes", "TypingAnsweredNo"};
    return std::string(kOpened[int(std::get<0>(info.param))]) + kTyped[int(std::get<1>(info.param))];
}

class QuitFromAWindow : public MainWindowTest, public testing::WithParamInterface<std::tuple<Opened, Typed>> {
protected:
    static constexpr int kBound = 60000;  // for a wrong test, not a measure
    static constexpr const char* kTyping = "Typed, not saved";

    void SetUp() override {
        MainWindowTest::SetUp();
        std::tie(opened, typed) = GetParam();
        App::_ApplicationAddMenuHandlers();  // as the program's entry does
        shell = std::make_unique<MainWindowShell>();
        PrepareDataFolder();
        // A record for each register to show.
        ASSERT_TRUE(
            Exec("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_RAGSOC) VALUES (1, 'Rossi', 'R srl')"));
        ASSERT_TRUE(
            Exec("INSERT INTO AN04_FORNITORI (AN04_ID_AN02, AN04_COGNOME, AN04_RAGSOC) VALUES (1, 'Verdi', 'V spa')"));
        w = Start();
        ASSERT_TRUE(w);
        ForgetMessages();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
        shell.reset();
    }

    // Whether the window asks before it drops what was typed in it.
    bool asks() const {
        return opened == Opened::Customers || opened == Opened::Suppliers || opened == Opened::EventEditor;
    }
    bool agrees() const { return !(asks() && typed == Typed::AnsweredNo); }

    // The window's first field, where the typing goes.
    static QLineEdit* firstField(QWidget& window) {
        if (auto* u = qobject_cast<wUtenti*>(&window)) return u->txtRagSoc->Txt;
        if (auto* r = qobject_cast<wCliFor*>(&window)) return r->txtRAGSOC->Txt;
        if (auto* e = qobject_cast<wEventi*>(&window)) return e->txtTitolo->Txt;
        if (auto* a = qobject_cast<wAttivita*>(&window)) return a->txtTitolo->Txt;
        return nullptr;
    }

    // The opening, from an event of the loop as the menu, the calendar or
    // the panel gives it.
    void open() {
        MainMenuBar().PrepareMenus();  // as opening its menu does
        switch (opened) {
        case Opened::UsersManagement: MainMenuBar().Item("mnuUsersAll")->trigger(); break;
        case Opened::SelectedUser: MainMenuBar().Item("mnuUsersCurr")->trigger(); break;
        case Opened::Customers: MainMenuBar().Item("mnuClienti")->trigger(); break;
        case Opened::Suppliers: MainMenuBar().Item("mnuFornitori")->trigger(); break;
        case Opened::EventEditor:
            w->CalView->NewEvent(orv::Date(2027, 1, 5, 10, 0), orv::Date(2027, 1, 5, 11, 0));
            break;
        case Opened::ActivityEditor: w->tskBar->ClickTaskAdd(); break;
        }
        // The code that opened the window goes on with what the main window holds.
        openerDone = wMain::Existing() == w && StoresMade(*w) && w->Shell().DB();
    }

    // Inside the window: the typing, Ctrl+Q, the answer to its question.
    void quitFrom(QWidget& window) {
        QLineEdit* field = firstField(window);
        ASSERT_TRUE(field);
        if (typed != Typed::Nothing) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, kTyping);
            if (asks()) scripted.ui.AnswerButton(typed == Typed::AnsweredYes ? App::kYes() : QStringLiteral("No"));
        }
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        questions = int(scripted.ui.Messages().size());
        EXPECT_EQ(window.isVisible(), !agrees()) << "the window answered for itself";
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << "nothing ends while the window's loop runs";
        EXPECT_TRUE(wMain::Existing() == w && w->isVisible() && StoresMade(*w)) << "the main window stays meanwhile";
        if (agrees()) return;
        EXPECT_EQ(field->text(), kTyping) << "a No keeps the typing";
        // The person then leaves the window on his own.
        scripted.ui.AnswerButton(App::kYes());
        window.close();
    }

    Opened opened{};
    Typed typed{};
    wMain* w = nullptr;
    std::unique_ptr<MainWindowShell> shell;
    int questions = 0;
    bool openerDone = false;
};

TEST_P(QuitFromAWindow, TheProgramEndsOnlyWhenEveryWindowAgreed) {
    const auto watch = WhenShown<QDialog>([this](QDialog& d) { quitFrom(d); });
    bool returned = false;
    QTimer::singleShot(0, w, [&] {
        open();
        returned = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned; }, kBound));
    EXPECT_TRUE(watch->Fired()) << "the window opened";
    EXPECT_TRUE(openerDone);
    EXPECT_EQ(questions, asks() && typed != Typed::Nothing ? 1 : 0) << Shown();
    if (agrees()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return wMain::Existing() == nullptr; }, kBound)) << "the main window closed";
        EXPECT_GE(scripted.ui.QuitCount(), 1) << "and the program ended";
    } else {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << "a window said No: nothing ends";
        EXPECT_TRUE(wMain::Existing() == w && w->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAndAnswer, QuitFromAWindow,
                         testing::Combine(testing::Values(Opened::UsersManagement, Opened::SelectedUser,
                                                          Opened::Customers, Opened::Suppliers, Opened::EventEditor,
                                                          Opened::ActivityEditor),
                                          testing::Values(Typed::Nothing, Typed::AnsweredYes, Typed::AnsweredNo)),
                         Named);

}  // namespace
