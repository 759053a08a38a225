/*
 * Checks the two implementations behind the program's dialogs: the scripted one that tests install
 * and the Qt one that builds real message boxes. With the scripted one, a test queues its answers
 * first, then calls orv::Ui() as the program would, and afterwards reads the record of what was
 * shown. Answers are used up in order, and each must fit the kind of dialog asked for. The Qt test
 * composes a box without running it modally and measures how its text wraps.
 */
#include "platform/UiServices.h"

#include "ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using orv::MessageIcon;

TEST(ScriptedUi, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedUiScope s;
    // A button can be scripted by its label or by its index. "No" is the second button and yields
    // false; index 0 is the first and yields true.
    s.ui.AnswerButton("No");
    s.ui.AnswerButton(0);
    s.ui.AnswerFile("/tmp/x.orvalendb");
    // An empty path stands for a file dialog that was cancelled.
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
    // The record holds all kinds of calls in one sequence: the two questions are 0 and 1, so the
    // open dialog is 2. Messages() picks out only the message boxes.
    EXPECT_EQ(s.ui.shown[2].filter, "Orvalen Database (*.orvalendb)");
    EXPECT_EQ(s.ui.QuitCount(), 1);
    EXPECT_EQ(s.ui.shown.back().quitCode, 3);
}

TEST(ScriptedUi, UnscriptedModalCallsFailInsteadOfBlocking) {
    ScriptedUiScope s;
    // The macro catches the failure raised inside it and passes only if there is exactly one whose
    // text contains the given words. The scripted UI's own complaint can thus be tested without
    // failing this test.
    EXPECT_NONFATAL_FAILURE(orv::Ui().Notice(MessageIcon::Stop, "Error", "Boom"), "unscripted a message box");
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = orv::Ui().AskYesNo(MessageIcon::Question, "T", "Q", ""), "unscripted");
    EXPECT_EQ(answer, 0) << "answered as a cancel";
    s.ui.AnswerFile("/x");
    // The next answer is for a file dialog, so a notice does not fit. The mismatch must leave that
    // answer in the queue, as the following call still receives it.
    EXPECT_NONFATAL_FAILURE(orv::Ui().Notice(MessageIcon::Note, "T", "N"), "expected an open dialog");
    EXPECT_EQ(orv::Ui().ChooseFileToOpen("Open", "", ""), "/x");
    s.ui.AcknowledgeNotices(true);
    orv::Ui().Notice(MessageIcon::Note, "T", "acknowledged by itself");
    EXPECT_EQ(s.ui.Messages().back().text, "acknowledged by itself");
}

// Qt's box takes its width from its message alone; under "Unable to save" a
// sentence of explanation would stand a word or two a line. The box grows to
// the explanation's longest line, up to a reading width, so that a short one
// keeps to one line and a long one wraps into a few.
TEST(QtMessageBox, AnExplanationReadsUnderAShortMessage) {
    const QString sentence =
        "Another copy of the program is writing to the database. Nothing you entered is lost: try again once it is "
        "done.";
    const struct Case {
        QString explanation;
        int mostLines;
    } cases[] = {
        {"5 - database is locked", 1},
        {"4 - Can not save record: database is locked\n\n" + sentence, 5},  // the code, a blank, the sentence
    };
    for (const Case& c : cases) {
        orv::MessageSpec msg;
        msg.icon = MessageIcon::Stop;
        msg.title = "Error";
        msg.text = "Unable to save";
        msg.explanation = c.explanation;
        QMessageBox box;
        // Compose only fills the box. The test shows it without exec(), which would wait for a
        // click. A message that names no buttons still gets one.
        const QList<QPushButton*> buttons = orv::QtUiServices::Compose(box, msg);
        ASSERT_EQ(buttons.size(), 1);
        box.show();
        // Lets the layout settle, since the label's final width is measured below.
        QApplication::processEvents();
        const auto* info = box.findChild<QLabel*>("qt_msgbox_informativelabel");
        ASSERT_TRUE(info);
        const QFontMetrics metrics(info->font());
        // Wraps the same text at the label's real width, with a height large enough not to limit
        // it. Dividing the resulting height by the line spacing gives the number of lines.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, info->contentsRect().width(), 100000), Qt::TextWordWrap, c.explanation);
        EXPECT_LE(wrapped.height() / metrics.lineSpacing(), c.mostLines) << c.explanation.toStdString();
        box.close();
    }
}
