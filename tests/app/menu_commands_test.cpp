// The application's menu commands that open something: help, registers,
// printed lists and the users window, each answering True.
#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "app/ShellCommands.h"
#include "app/ShellTexts.h"
#include "foundation/App.h"
#include "foundation/STARTUP.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Each test drives the menu by item name through App::HandleMenu, which reaches the ShellCommands
// bound in SetUp. What a command opens is then read back either from the scripted UI, as URLs and
// notices, or from the fake host, as an ordered list of calls. The current and selected user
// records live in App rather than in the fixture, so SetUp fills them and TearDown clears them for
// the next test.
class MenuCommandsTest : public DataFolderTest {
protected:
    void SetUp() override {
        App::cStart = std::make_unique<STARTUP>();
        App::cCurrUser = std::make_shared<CurrentUser>();
        // The two ids differ so that a command reading the wrong record shows up in the recorded
        // calls.
        App::cCurrUser->IdUtente = 2;
        App::cSelUser = std::make_shared<CurrentUser>();
        App::cSelUser->IdUtente = 4;
        App::_ApplicationAddMenuHandlers();
        commands.Bind();
    }
    void TearDown() override {
        // Unbinding comes first, while the commands object and the records still exist; the
        // fixture's members are destroyed only after TearDown.
        ShellCommands::Unbind();
        App::cStart.reset();
        App::cCurrUser.reset();
        App::cSelUser.reset();
    }
    ScriptedUiScope s;
    FakeHost host;
    // Declared after host, whose reference it takes, so it is built after it and destroyed before
    // it.
    ShellCommands commands{host};
};

}  // namespace

TEST_F(MenuCommandsTest, GuidesOpenWithTheSystemViewerAndMissingOnesSayWhich) {
    QDir().mkpath(App::cStart->pathAppHelp());
    // The file name is appended directly, so pathAppHelp() must end with a separator.
    PutFile(App::cStart->pathAppHelp() + "OrvalenGuide_ITA.pdf", "%PDF-1.4");
    PutFile(App::cStart->pathAppHelp() + "OrvalenGuide_ENG.pdf", "%PDF-1.4");
    s.ui.AnswerUrl(true);
    EXPECT_TRUE(App::HandleMenu("mnuItaliano"));
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].url, QUrl::fromLocalFile(App::cStart->pathAppHelp() + "OrvalenGuide_ITA.pdf"));
    s.ui.shown.clear();
    // No program opens the English guide; the Spanish one is missing.
    s.ui.AcknowledgeNotices(true);
    // One answer serves two commands: only the English guide reaches the viewer, as the missing
    // Spanish one is reported without trying to open it.
    s.ui.AnswerUrl(false);
    EXPECT_TRUE(App::HandleMenu("mnuEnglish"));
    EXPECT_TRUE(App::HandleMenu("mnuEspanol"));
    const auto shown = s.ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, App::kCannotOpen());
    EXPECT_EQ(shown[0].explanation, App::cStart->pathAppHelp() + "OrvalenGuide_ENG.pdf");
    EXPECT_EQ(shown[1].explanation, App::cStart->pathAppHelp() + "OrvalenGuide_ESP.pdf");
}

TEST_F(MenuCommandsTest, HomePageAndSupportAddress) {
    s.ui.AnswerUrl(true);
    s.ui.AnswerUrl(true);
    EXPECT_TRUE(App::HandleMenu("mnuHomePage"));
    EXPECT_TRUE(App::HandleMenu("mnuEmail"));
    ASSERT_EQ(s.ui.shown.size(), 2u);
    EXPECT_EQ(s.ui.shown[0].url, QUrl(ShellCommands::kHomePage));
    EXPECT_EQ(s.ui.shown[1].url, QUrl("mailto:" + ShellCommands::kSupportAddress));
    // Where no program takes them, the user is told which.
    s.ui.AcknowledgeNotices(true);
    s.ui.AnswerUrl(false);
    s.ui.AnswerUrl(false);
    EXPECT_TRUE(App::HandleMenu("mnuHomePage"));
    EXPECT_TRUE(App::HandleMenu("mnuEmail"));
    const auto shown = s.ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].explanation, ShellCommands::kHomePage);
    // The notice gives the bare address, without the mailto: prefix of the URL.
    EXPECT_EQ(shown[1].explanation, ShellCommands::kSupportAddress);
}

TEST_F(MenuCommandsTest, RegistersAndPrintedLists) {
    for (const char* item : {"mnuClienti", "mnuStampaClienti", "mnuStampaClientiImg", "mnuFornitori",
                             "mnuStampaFornitori", "mnuStampaFornitoriImg"})
        EXPECT_TRUE(App::HandleMenu(item)) << item;
    // The first argument is 0 for the Clienti items and 1 for the Fornitori ones; the second is 1
    // only for the Img items.
    EXPECT_EQ(host.calls, (QStringList{"ShowCliFor(0)", "ShowListaCliFor(0, 0)", "ShowListaCliFor(0, 1)",
                                       "ShowCliFor(1)", "ShowListaCliFor(1, 0)", "ShowListaCliFor(1, 1)"}));
}

TEST_F(MenuCommandsTest, UsersWindowOnTheLoggedInOrTheShownUser) {
    // The change made during the first command is what the second must pick up: mnuUsersAll opens
    // on 7, not on the 4 from SetUp.
    host.onUsersWindow = [] { App::cSelUser->IdUtente = 7; };  // browsed to user 7
    EXPECT_TRUE(App::HandleMenu("mnuUsersCurr"));
    EXPECT_TRUE(App::HandleMenu("mnuUsersAll"));
    EXPECT_EQ(host.calls, (QStringList{"GestioneUtenti(2)", "SelectRow(2)", "ReClickOnUser", "GestioneUtenti(7)",
                                       "SelectRow(7)", "ReClickOnUser"}));
    host.calls.clear();
    App::cSelUser.reset();
    EXPECT_TRUE(App::HandleMenu("mnuUsersAll")) << "an absent record does nothing";
    EXPECT_TRUE(host.calls.isEmpty());
}
