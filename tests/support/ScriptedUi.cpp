/*
 * A modal call is first recorded in shown, then served by next() from one queue shared by all
 * kinds, so answers must be queued in the order the program will ask. Quitting and acknowledged
 * notices take nothing from the queue. Install keeps the service it replaces on a stack, from
 * which Uninstall puts it back.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::unique_ptr<orv::UiServices>>& previous() {
    static std::vector<std::unique_ptr<orv::UiServices>> p;
    return p;
}
// Borrowed, not owned: Uninstall reads the unused answers through it.
ScriptedUi* current = nullptr;
const char* kindName(ScriptedUi::Kind k) {
    switch (k) {
    case ScriptedUi::Kind::Message: return "a message box";
    case ScriptedUi::Kind::OpenFile: return "an open dialog";
    case ScriptedUi::Kind::SaveFile: return "a save dialog";
    case ScriptedUi::Kind::PageSetup: return "a page setup dialog";
    case ScriptedUi::Kind::Printer: return "a printer dialog";
    case ScriptedUi::Kind::Url: return "opening an address";
    case ScriptedUi::Kind::Quit: return "quitting";
    }
    return "?";
}
}  // namespace

ScriptedUi& ScriptedUi::Install() {
    auto ui = std::make_unique<ScriptedUi>();
    // Taken before the move, which leaves ui empty; the object itself stays at the same address.
    ScriptedUi& ref = *ui;
    previous().push_back(orv::SetUi(std::move(ui)));
    current = &ref;
    return ref;
}

void ScriptedUi::Uninstall() {
    // Checked before SetUi, because the scripted object it hands back is destroyed at the end of
    // that statement.
    if (current && current->HasPendingAnswers())
        ADD_FAILURE() << "scripted answers left unused: " << current->answers_.size();
    if (previous().empty()) return;
    orv::SetUi(std::move(previous().back()));
    previous().pop_back();
    current = nullptr;
}

void ScriptedUi::AnswerButton(int index) { answers_.push_back({Kind::Message, index, {}, false, false}); }
// The index -1 is only a filler: byCaption makes ShowMessage look the text up among the buttons of
// the box once it is shown.
void ScriptedUi::AnswerButton(const QString& caption) { answers_.push_back({Kind::Message, -1, caption, false, true}); }
void ScriptedUi::AnswerFile(const QString& path) { answers_.push_back({Kind::OpenFile, -1, path, false, false}); }
void ScriptedUi::AnswerDialog(bool accepted) { answers_.push_back({Kind::PageSetup, -1, {}, accepted, false}); }
void ScriptedUi::AnswerUrl(bool opened) { answers_.push_back({Kind::Url, -1, {}, opened, false}); }

const std::vector<orv::MessageSpec> ScriptedUi::Messages() const {
    std::vector<orv::MessageSpec> out;
    for (const auto& s : shown)
        if (s.kind == Kind::Message) out.push_back(s.message);
    return out;
}

int ScriptedUi::QuitCount() const {
    int n = 0;
    for (const auto& s : shown) n += s.kind == Kind::Quit;
    return n;
}

// On false, out is untouched and a mismatched answer stays at the front of the queue, where
// Uninstall still finds it.
bool ScriptedUi::next(Kind kind, const char* what, Answer& out) {
    // Both file dialogs take a file answer, both print dialogs a dialog answer.
    auto family = [](Kind k) {
        return k == Kind::SaveFile ? Kind::OpenFile : k == Kind::Printer ? Kind::PageSetup : k;
    };
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted " << kindName(kind) << ": " << what;
        return false;
    }
    if (family(answers_.front().kind) != family(kind)) {
        ADD_FAILURE() << "expected " << kindName(answers_.front().kind) << ", got " << kindName(kind) << ": " << what;
        return false;
    }
    out = answers_.front();
    answers_.pop_front();
    return true;
}

int ScriptedUi::ShowMessage(const orv::MessageSpec& msg) {
    shown.push_back({Kind::Message, msg, {}, {}, {}, {}, 0});
    // Runs before the queue is looked at, so the hook can still queue the answer to this very box.
    if (onMessage) onMessage(msg);
    // Stands for a dismissed box: the default button serves when cancelButton is negative.
    int cancel = msg.cancelButton >= 0 ? msg.cancelButton : msg.defaultButton;
    if (ackNotices_ && msg.buttons.size() <= 1) return 0;
    Answer a;
    std::string what = (msg.title + " / " + msg.text).toStdString();
    if (!next(Kind::Message, what.c_str(), a)) return cancel;
    if (a.byCaption) {
        // A caption the box lacks gives -1; the answer is used up all the same. With buttons Yes
        // and No, the caption No returns 1.
        int i = int(msg.buttons.indexOf(a.text));
        if (i < 0) ADD_FAILURE() << "no button \"" << a.text.toStdString() << "\" in " << what;
        return i < 0 ? cancel : i;
    }
    // With two buttons only 0 and 1 are valid; an index of 2 fails the test and returns the cancel
    // button.
    if (a.button < 0 || a.button >= msg.buttons.size()) {
        ADD_FAILURE() << "no button " << a.button << " in " << what;
        return cancel;
    }
    return a.button;
}

QString ScriptedUi::ChooseFileToOpen(const QString& title, const QString& filter, const QString& folder) {
    shown.push_back({Kind::OpenFile, {}, title, filter, folder, {}, 0});
    Answer a;
    // An empty string means cancelled, whether the test queued an empty path or no answer fitted.
    return next(Kind::OpenFile, title.toStdString().c_str(), a) ? a.text : QString();
}

QString ScriptedUi::ChooseFileToSave(const QString& title, const QString& filter, const QString& suggested) {
    shown.push_back({Kind::SaveFile, {}, title, filter, suggested, {}, 0});
    Answer a;
    return next(Kind::SaveFile, title.toStdString().c_str(), a) ? a.text : QString();
}

bool ScriptedUi::PageSetup(QPrinter& printer) {
    shown.push_back({Kind::PageSetup, {}, {}, {}, {}, {}, 0});
    Answer a;
    const bool accepted = next(Kind::PageSetup, "page setup", a) && a.flag;
    // The hook works on the caller's own printer and is skipped on a cancel, leaving its settings
    // as they were.
    if (accepted && OnAcceptedPrintDialog) OnAcceptedPrintDialog(printer);
    return accepted;
}

bool ScriptedUi::PrinterDialog(QPrinter& printer) {
    shown.push_back({Kind::Printer, {}, {}, {}, {}, {}, 0});
    Answer a;
    const bool accepted = next(Kind::Printer, "printer", a) && a.flag;
    if (accepted && OnAcceptedPrintDialog) OnAcceptedPrintDialog(printer);
    return accepted;
}

bool ScriptedUi::OpenUrl(const QUrl& url) {
    shown.push_back({Kind::Url, {}, {}, {}, {}, url, 0});
    Answer a;
    return next(Kind::Url, url.toString().toStdString().c_str(), a) && a.flag;
}

// Only recorded: the process goes on, so a test can check the code afterwards.
void ScriptedUi::Quit(int code) { shown.push_back({Kind::Quit, {}, {}, {}, {}, {}, code}); }
