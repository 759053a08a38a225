#pragma once
// Every modal interaction of the program goes through one replaceable service:
// the program runs on the Qt one, tests install a scripted one, so nothing
// ever blocks on a real dialog in a test.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QMessageBox;
class QPrinter;
class QPushButton;
class QWidget;

namespace orv {

enum class MessageIcon { Note, Caution, Stop, Question };

struct MessageSpec {
    MessageIcon icon = MessageIcon::Note;
    QString title;
    QString text;
    QString explanation;
    QStringList buttons{QStringLiteral("OK")};  // left to right as read
    int defaultButton = 0;
    int cancelButton = -1;  // answered by Escape or closing; -1: the default
};

class UiServices {
public:
    virtual ~UiServices();

    // Shows the box modally; the index of the chosen button.
    virtual int ShowMessage(const MessageSpec& msg) = 0;
    // A file chosen to open or to save; empty when cancelled. `filter` is in
    // Qt's form ("Orvalen Database (*.orvalendb)").
    virtual QString ChooseFileToOpen(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual QString ChooseFileToSave(const QString& title, const QString& filter, const QString& suggested) = 0;
    // True when the user accepted; the printer then holds the choices.
    virtual bool PageSetup(QPrinter& printer) = 0;
    virtual bool PrinterDialog(QPrinter& printer) = 0;
    // A document, a web address or a mail address, with the system's program.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Leaves the event loop: the program ends after its close steps (after a
    // wait under way, with the closes asked during it).
    virtual void Quit(int code = 0) = 0;
    // How many times a quit was asked for: work that sees a new one stops
    // where it is.
    virtual int QuitsAsked() const { return 0; }

    // A notice with one OK button.
    void Notice(MessageIcon icon, const QString& title, const QString& text, const QString& explanation = {});
    // True for `yes`; `no` and cancelling give False. `yes` is the default
    // button unless `noIsDefault` (a question whose Yes destroys something).
    bool AskYesNo(MessageIcon icon, const QString& title, const QString& text, const QString& explanation,
                  const QString& yes = QStringLiteral("Yes"), const QString& no = QStringLiteral("No"),
                  bool noIsDefault = false);
};

// The installed service (the Qt one unless replaced).
UiServices& Ui();
// Installs a service and hands back the previous one (null: the Qt one).
std::unique_ptr<UiServices> SetUi(std::unique_ptr<UiServices> ui);

// While it lives, `window` runs its modal loop (its exec, or a test's
// runner). A quit that closed the window from inside that loop goes on once
// the loop is over and the code that opened the window has returned to its
// own loop: the windows beneath, and what they hold, stay while that code
// still uses them.
class ModalRound {
public:
    explicit ModalRound(QWidget* window);
    ~ModalRound();
    ModalRound(const ModalRound&) = delete;
    ModalRound& operator=(const ModalRound&) = delete;

private:
    QPointer<QWidget> window_;
    bool wasInRound_ = false;
};

// A window's modal round: `runner`, where a test sets one, on the window
// shown, else the window's own exec().
template <class Window>
void RunModal(Window& window, const std::function<void(Window&)>& runner) {
    const ModalRound round(&window);
    if (runner) {
        window.setVisible(true);
        runner(window);
    } else {
        window.exec();
    }
}

// The program's quit, however the user asks it: the windows are asked to
// close from the top down (the top modal one first, the main window last),
// each may refuse with its own question and the quit is then given up; a
// modal window that agreed goes on with the rest once its round is over.
// When every window agreed, Ui().Quit(code).
void AskToQuit(int code = 0);

class QtUiServices : public UiServices {
public:
    int ShowMessage(const MessageSpec& msg) override;
    QString ChooseFileToOpen(const QString& title, const QString& filter, const QString& folder) override;
    QString ChooseFileToSave(const QString& title, const QString& filter, const QString& suggested) override;
    bool PageSetup(QPrinter& printer) override;
    bool PrinterDialog(QPrinter& printer) override;
    bool OpenUrl(const QUrl& url) override;
    void Quit(int code) override;
    int QuitsAsked() const override { return quits_; }

    // The box as ShowMessage shows it: texts, icon, buttons (in the message's
    // order) and the one to take Escape; wide enough that its explanation
    // reads in a few lines, even under a message of two words.
    static QList<QPushButton*> Compose(QMessageBox& box, const MessageSpec& msg);
    // Characters of the explanation a line holds before it wraps, at most.
    static constexpr int kExplanationLineChars = 60;

private:
    int quits_ = 0;
};

// Answers every modal interaction at once, as a person pressing the default
// button, choosing no file, printing nothing and quitting nothing would: for
// the screens and benchmarks, which never wait on a dialog.
class AnsweringUiServices : public UiServices {
public:
    int ShowMessage(const MessageSpec& msg) override { return msg.defaultButton; }
    QString ChooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
    bool PageSetup(QPrinter&) override { return false; }
    bool PrinterDialog(QPrinter&) override { return false; }
    bool OpenUrl(const QUrl&) override { return false; }
    void Quit(int) override {}
};

}  // namespace orv
