#include "platform/UiServices.h"

#include "ScriptedUi.h"

#include <QPrinter>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using orv::MessageIcon;

TEST(ScriptedUi, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedUiScope s;
    s.ui.AnswerButton("No");
    s.ui.AnswerButton(0);
    s.ui.AnswerFile("/tmp/x.orvalendb");
    s.ui.AnswerFile("");
    s.ui.AnswerDialog(true);
    EXPECT_FALSE(orv::Ui().AskYesNo(MessageIcon::Question, "T", "Sure?", "Really", "Yes", "No"));
    EXPECT_TRUE(orv::Ui().AskYesNo(MessageIcon::Question, "T", "Sure?", "Really"));
    EXPECT_EQ(orv::Ui().ChooseFileToOpen("Open", "Orvalen Database (*.orvalendb)", ""), "/tmp/x.orvalendb");
    EXPECT_EQ(orv::Ui().ChooseFileToSave("Save", "", "Backup.orvalendb"), "");
    QPrinter printer;
    EXPECT_TRUE(orv::Ui().PrinterDialog(printer));
    orv::Ui().Quit(3);
    ASSERT_EQ(s.ui.Messages().size(), 2u);
    EXPECT_EQ(s.ui.Messages()[0].buttons, QStringList({"Yes", "No"}));
    EXPECT_EQ(s.ui.Messages()[0].explanation, "Really");
    EXPECT_EQ(s.ui.shown[2].filter, "Orvalen Database (*.orvalendb)");
    EXPECT_EQ(s.ui.QuitCount(), 1);
    EXPECT_EQ(s.ui.shown.back().quitCode, 3);
}

TEST(ScriptedUi, UnscriptedModalCallsFailInsteadOfBlocking) {
    ScriptedUiScope s;
    EXPECT_NONFATAL_FAILURE(orv::Ui().Notice(MessageIcon::Stop, "Error", "Boom"), "unscripted a message box");
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = orv::Ui().AskYesNo(MessageIcon::Question, "T", "Q", ""), "unscripted");
    EXPECT_EQ(answer, 0) << "answered as a cancel";
    s.ui.AnswerFile("/x");
    EXPECT_NONFATAL_FAILURE(orv::Ui().Notice(MessageIcon::Note, "T", "N"), "expected an open dialog");
    EXPECT_EQ(orv::Ui().ChooseFileToOpen("Open", "", ""), "/x");
    s.ui.AcknowledgeNotices(true);
    orv::Ui().Notice(MessageIcon::Note, "T", "acknowledged by itself");
    EXPECT_EQ(s.ui.Messages().back().text, "acknowledged by itself");
}
