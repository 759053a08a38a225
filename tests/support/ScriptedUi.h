#pragma once
// A UI service for tests: it records every modal interaction and answers with
// the answers the test queued, in order. A modal call with no answer queued,
// or with an answer of another kind, fails the test and is answered as a
// cancel, so nothing ever blocks. Installed for its own lifetime.
#include "platform/UiServices.h"

#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <vector>

class ScriptedUi : public orv::UiServices {
public:
    enum class Kind { Message, OpenFile, SaveFile, PageSetup, Printer, Url, Quit };
    struct Shown {
        Kind kind;
        orv::MessageSpec message;       // Message
        QString title, filter, folder;  // file dialogs
        QUrl url;                       // Url
        int quitCode = 0;               // Quit
    };

    // Installs a new scripted service; the handle stays valid until Uninstall
    // or the end of the test (the object is owned by the installed slot).
    static ScriptedUi& Install();
    // Puts the previous service back; fails the test when answers are left.
    static void Uninstall();

    // Answers, consumed in order.
    void AnswerButton(int index);
    void AnswerButton(const QString& caption);
    void AnswerFile(const QString& path);  // empty: cancelled
    void AnswerDialog(bool accepted);      // page setup and printer dialogs
    void AnswerUrl(bool opened);
    // Runs on the printer of a page setup or printer dialog that is answered
    // as accepted: what the user would have chosen there.
    std::function<void(QPrinter&)> OnAcceptedPrintDialog;
    // Boxes with a single button are answered without a queued answer.
    void AcknowledgeNotices(bool on) { ackNotices_ = on; }

    std::vector<Shown> shown;
    // Called with every box before it is answered: what happens meanwhile
    // (another copy of the program finishing its write).
    std::function<void(const orv::MessageSpec&)> onMessage;
    const std::vector<orv::MessageSpec> Messages() const;
    int QuitCount() const;
    bool HasPendingAnswers() const { return !answers_.empty(); }

    int ShowMessage(const orv::MessageSpec& msg) override;
    QString ChooseFileToOpen(const QString& title, const QString& filter, const QString& folder) override;
    QString ChooseFileToSave(const QString& title, const QString& filter, const QString& suggested) override;
    bool PageSetup(QPrinter& printer) override;
    bool PrinterDialog(QPrinter& printer) override;
    bool OpenUrl(const QUrl& url) override;
    void Quit(int code) override;
    int QuitsAsked() const override { return QuitCount(); }

private:
    struct Answer {
        Kind kind;
        int button = -1;
        QString text;
        bool flag = false;
        bool byCaption = false;
    };
    bool next(Kind kind, const char* what, Answer& out);
    std::deque<Answer> answers_;
    bool ackNotices_ = false;
};

// Installs a scripted service for the scope of a test.
class ScriptedUiScope {
public:
    ScriptedUiScope() : ui(ScriptedUi::Install()) {}
    ~ScriptedUiScope() { ScriptedUi::Uninstall(); }
    ScriptedUi& ui;
};
