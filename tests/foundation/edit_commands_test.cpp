// The Edit menu's commands judged and run on the focused control: Qt's text
// controls have them, other controls have none.
#include "foundation/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Expected lists below must follow this order, since available() walks it and the results are
// compared as joined text.
const QStringList kItems = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};

// The items available on the control, in menu order.
QStringList available(QWidget* w) {
    QStringList out;
    for (const QString& item : kItems)
        if (editcommands::Available(item, w)) out << item;
    return out;
}

}  // namespace

TEST(EditCommands, AvailableAsTheControlsStateAllows) {
    // Put on the clipboard before any control is judged, because the writable text controls below
    // are expected to offer EditPaste.
    QApplication::clipboard()->setText("pasted");
    struct Case {
        const char* what;
        // A factory rather than a widget, so each control is built only when the loop reaches its
        // row.
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList items;
    };
    auto typed = [](QLineEdit::EchoMode echo, bool readOnly, bool selectAll) {
        // Captures by value: the returned function runs after typed() has returned, when its
        // parameters are gone.
        return [=]() -> std::unique_ptr<QWidget> {
            auto e = std::make_unique<QLineEdit>();
            e->setEchoMode(echo);
            e->insert("typed");  // as typing does: it can be undone
            e->setReadOnly(readOnly);
            // Without this the cursor just stands after the text, so cut, copy and clear are not
            // expected.
            if (selectAll) e->selectAll();
            return e;
        };
    };
    const Case cases[] = {
        {"an empty field", [] { return std::make_unique<QLineEdit>(); }, {"EditPaste"}},
        {"typed text", typed(QLineEdit::Normal, false, false), {"EditUndo", "EditPaste", "EditSelectAll"}},
        {"selected text",
         typed(QLineEdit::Normal, false, true),
         {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}},
        {"a read-only selection", typed(QLineEdit::Normal, true, true), {"EditCopy", "EditSelectAll"}},
        {"a selected password",
         typed(QLineEdit::Password, false, true),
         {"EditUndo", "EditPaste", "EditClear", "EditSelectAll"}},
        {"a text area with a selection",
         [] {
             // Text given to the constructor leaves no undo step, so this row has no EditUndo,
             // unlike the typed fields.
             auto e = std::make_unique<QPlainTextEdit>("notes");
             e->selectAll();
             return e;
         },
         {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}},
        {"an editable combo box",
         [] {
             auto c = std::make_unique<QComboBox>();
             c->setEditable(true);
             // Text set by code leaves nothing to undo, and nothing is selected: only paste and
             // select all remain.
             c->setEditText("10:00");
             return c;
         },
         {"EditPaste", "EditSelectAll"}},
        {"a combo box of choices", [] { return std::make_unique<QComboBox>(); }, {}},
        {"a spin box",
         [] {
             auto s = std::make_unique<QSpinBox>();
             s->setValue(5);
             return s;
         },
         {"EditPaste", "EditSelectAll"}},
        {"a list", [] { return std::make_unique<QListWidget>(); }, {}},
        {"a plain control", [] { return std::make_unique<QWidget>(); }, {}},
    };
    for (const Case& c : cases) {
        // Owned here, so each control is destroyed before the next row's is made.
        const std::unique_ptr<QWidget> w = c.make();
        // Joined into one string so that a mismatch prints as readable item names beside the row's
        // label.
        EXPECT_EQ(available(w.get()).join(" ").toStdString(), c.items.join(" ").toStdString()) << c.what;
    }
    EXPECT_EQ(available(nullptr), QStringList()) << "no focus";
    EXPECT_FALSE(editcommands::IsEditItem("FileQuit"));
}

TEST(EditCommands, RunOnAFieldAndNothingElsewhere) {
    QLineEdit e;
    e.insert("typed");
    // The single insert is one undo step, so one undo empties the field.
    editcommands::Run("EditUndo", &e);
    EXPECT_EQ(e.text(), "");
    e.insert("abc def");
    editcommands::Run("EditSelectAll", &e);
    // Needs the selection made just before, and replaces the clipboard text that the later paste
    // relies on.
    editcommands::Run("EditCopy", &e);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc def");
    // Clear removes the selected text without the clipboard losing it, so the paste below brings
    // "abc def" back.
    editcommands::Run("EditClear", &e);
    EXPECT_EQ(e.text(), "");
    editcommands::Run("EditPaste", &e);
    EXPECT_EQ(e.text(), "abc def");
    editcommands::Run("EditClear", &e);  // nothing selected: nothing to clear
    EXPECT_EQ(e.text(), "abc def");

    QPlainTextEdit notes("line");
    notes.selectAll();
    // Unlike clear, cut also moves the text to the clipboard, replacing "abc def" with "line".
    editcommands::Run("EditCut", &notes);
    EXPECT_EQ(notes.toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "line");
    editcommands::Run("EditUndo", &notes);
    EXPECT_EQ(notes.toPlainText(), "line");

    QWidget plain;
    editcommands::Run("EditUndo", &plain);  // no such command there: nothing, and no warning
    // A null control, as when nothing has the focus, must be accepted and ignored.
    editcommands::Run("EditUndo", nullptr);
}
