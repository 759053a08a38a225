// The main window's side of the activities panel against a real start-up:
// the panel loaded for the selected user, its delete asked and reported when
// the database refuses it, and an activity deleted meanwhile by another copy.
#include "MainWindowFixture.h"
#include "windows/wAttivita/wAttivita.h"

namespace {

// Stores an activity for SUPER, starts the main window on the prepared data and then calls the
// panel's handlers directly, comparing the rows the panel shows with those the table holds. The
// activity has to be added before the start, because it is the start-up that loads the panel.
// Changes made in the database after the start, a trigger or a plain DELETE, stay unknown to the
// window until a handler meets them.
class MainWindowTasks : public MainWindowTest {
protected:
    // An activity of SUPER; its id.
    int64_t AddActivity(const QString& title) {
        EXPECT_TRUE(
            Exec("INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO, AT01_DATAINI, AT01_DATAFIN) "
                 "SELECT AN02_ID, ?, '2026-03-10 00:00:00', '2026-03-10 00:00:00' FROM AN02_UTENTI "
                 "WHERE AN02_USERNAME = 'SUPER'",
                 {title}));
        // The highest id is that of the row just inserted, since ids grow with each insert and a
        // test adds one activity only.
        const orv::RecordSetPtr rs = Select("SELECT MAX(AT01_ID) FROM AT01_ATTIVITA");
        return rs ? rs->IdxField(1).IntegerValue() : 0;
    }
    int64_t Stored() { return Select("SELECT COUNT(*) FROM AT01_ATTIVITA")->IdxField(1).IntegerValue(); }
};

TEST_F(MainWindowTasks, ThePanelShowsTheSelectedUsersActivities) {
    PrepareDataFolder();
    const int64_t id = AddActivity("Call the bank");
    wMain* w = Start();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->tskBar->GetTotalTask(), 1);
    EXPECT_EQ(w->tskBar->GetRowID(0), id);
    EXPECT_EQ(w->tskBar->Title(), "Tasks \"" + App::cSelUser->RagSoc + "\"");
    EXPECT_TRUE(w->tskBar->ViewBorder);
}

TEST_F(MainWindowTasks, ARefusedDeleteIsReportedAndTheActivityStays) {
    PrepareDataFolder();
    const int64_t id = AddActivity("Keep");
    wMain* w = Start();
    ASSERT_TRUE(w);
    // The trigger aborts the DELETE with the text 'kept', so the row outlives a delete the user
    // has confirmed.
    ASSERT_TRUE(Exec("CREATE TRIGGER keep BEFORE DELETE ON AT01_ATTIVITA BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    ForgetMessages();
    scripted.ui.AnswerButton("No");
    w->tskBar_ClickTaskDel(0, id);
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(scripted.ui.Messages()[0].text, w->kAttivitaDeleting());
    EXPECT_EQ(Stored(), 1) << "No deletes nothing";
    scripted.ui.AnswerButton("Yes");
    w->tskBar_ClickTaskDel(0, id);
    // Two questions, one answered No and one Yes, and then the error, which is why it is read at
    // index 2.
    ASSERT_EQ(scripted.ui.Messages().size(), 3u) << Shown();
    EXPECT_EQ(scripted.ui.Messages()[2].title, "Error");
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(w->tskBar->GetTotalTask(), 1) << "the panel shows what is stored";
}

TEST_F(MainWindowTasks, AnActivityDeletedMeanwhileOpensNoEditorAndLeavesThePanel) {
    PrepareDataFolder();
    const int64_t id = AddActivity("Gone");
    wMain* w = Start();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->tskBar->GetTotalTask(), 1);
    ASSERT_TRUE(Exec("DELETE FROM AT01_ATTIVITA"));
    ForgetMessages();
    w->tskBar_ClickTaskMod(0, id);
    EXPECT_TRUE(scripted.ui.Messages().empty());
    EXPECT_EQ(w->tskBar->GetTotalTask(), 0) << "reloaded";
    // An object given to deleteLater goes only when its DeferredDelete event is delivered. No
    // event loop runs here, so the event is sent by hand before the children are searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->findChildren<wAttivita*>().isEmpty()) << "the window it made is gone";
}

}  // namespace
