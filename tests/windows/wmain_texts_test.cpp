/*
 * Checks that the wMain texts come out in their exact English wording, follow the installed
 * localization table, and agree with what the main menu bar displays. The table is shared state,
 * so each test installs what it needs before reading a text, and the fixture clears it afterwards.
 */
#include "windows/wMain/wMainTexts.h"

#include "foundation/MenuBars.h"
#include "platform/Localized.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Restores the English texts whatever a test installed.
struct Texts : testing::Test {
    // With an empty table each lookup misses and falls back to English; a table left behind would
    // change what the next test reads.
    void TearDown() override { orv::SetLocalizationTable({}); }
};

TEST_F(Texts, EnglishTextsAsTheProgramShowsThem) {
    EXPECT_EQ(wMainTexts::kNoDbFound(), "No database Orvalen found.");
    EXPECT_EQ(wMainTexts::kRestoreError(),
              "There was an error while performing a restore of the database. The restore was canceled.");
    EXPECT_EQ(wMainTexts::kCmdInfoSu(), "About...") << "three full stops";
    EXPECT_EQ(wMainTexts::kImposLoadEvents(), "Can't read the events in the database") << "plain apostrophe";
    EXPECT_EQ(wMainTexts::kBackupOk(), "The backup was successful.");
    EXPECT_EQ(wMainTexts::kOpAnnullata(), "Operation canceled");
}

TEST_F(Texts, EachIsLookedUpUnderItsOwnNameAtEveryCall) {
    orv::SetLocalizationTable({{"wMain.kSezUtenti", "Utenti"}, {"wMain.kCmdClienti", "Clienti"}});
    EXPECT_EQ(wMainTexts::kSezUtenti(), "Utenti");
    EXPECT_EQ(wMainTexts::kCmdClienti() + "/" + wMainTexts::kCmdFornitori(), "Clienti/Suppliers");
    EXPECT_EQ(wMainTexts::kRicerca(), "Search") << "a key the table lacks";
    // A new table replaces the earlier one instead of merging with it, so kSezUtenti goes from
    // "Utenti" back to "Users" below.
    orv::SetLocalizationTable({{"wMain.kRicerca", "Cerca"}});
    EXPECT_EQ(wMainTexts::kRicerca(), "Cerca");
    EXPECT_EQ(wMainTexts::kSezUtenti(), "Users");
}

// The menu bar reads the same keys: a localization reaches both.
TEST_F(Texts, TheMenuBarShowsTheSameTexts) {
    orv::SetLocalizationTable({{"wMain.kCmdGestUtenti", "Gestione utenti"}, {"wMain.kCmdPercorsoDB", "Percorso"}});
    MenuBarMain bar;
    EXPECT_EQ(bar.Item("mnuUsersAll")->text(), wMainTexts::kCmdGestUtenti());
    EXPECT_EQ(bar.Item("mnuDbPath")->text(), wMainTexts::kCmdPercorsoDB());
    // This key and the next are not in the table, so here the English fallbacks are compared.
    EXPECT_EQ(bar.Item("mnuDbClear")->text(), wMainTexts::kCmdDelEventiDB());
    EXPECT_EQ(bar.Item("mnuStampaFornitoriImg")->text(), wMainTexts::kCmdStampaFornitoriImage());
}

}  // namespace
