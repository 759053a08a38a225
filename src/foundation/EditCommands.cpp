/*
 * Maps an item name to a command, finds the text control that the focused widget stands for and
 * tests or runs the command on it. Control passes from commandOf through textPart to onText, which
 * casts the widget to its own class, so that the lambdas handed to it pick the QLineEdit overloads
 * or the templates shared by the two document editors. Run asks Available first, and the selection
 * functions take the same path without a command. Nothing is kept between calls.
 */
#include "foundation/EditCommands.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace editcommands {
namespace {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

std::optional<Command> commandOf(const QString& item) {
    static constexpr struct {
        const char* name;
        Command command;
    } kItems[] = {{"EditUndo", Command::Undo},   {"EditCut", Command::Cut},     {"EditCopy", Command::Copy},
                  {"EditPaste", Command::Paste}, {"EditClear", Command::Clear}, {"EditSelectAll", Command::SelectAll}};
    // The comparison is exact, letter case included: "editcopy" is no command.
    for (const auto& i : kItems)
        if (item == QLatin1String(i.name)) return i.command;
    return std::nullopt;
}

// The text control the focus stands for, or null.
QWidget* textPart(QWidget* focus) {
    if (!focus) return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->lineEdit();  // none when not editable
    // The spin box's own lineEdit() is protected, so its field is looked up among its children.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) return spin->findChild<QLineEdit*>();
    return nullptr;
}

bool canOn(const QLineEdit& e, Command c) {
    // A password shows no text, so none of it leaves the field.
    const bool shown = e.echoMode() == QLineEdit::Normal;
    switch (c) {
    case Command::Undo: return e.isUndoAvailable();
    case Command::Cut: return e.hasSelectedText() && shown && !e.isReadOnly();
    case Command::Copy: return e.hasSelectedText() && shown;
    case Command::Paste: return !e.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty();
    // Clear does not ask for `shown`: it puts nothing on the clipboard, so a selection in a
    // password field may be deleted.
    case Command::Clear: return e.hasSelectedText() && !e.isReadOnly();
    case Command::SelectAll: return !e.text().isEmpty();
    }
    return false;
}

// QTextEdit and QPlainTextEdit offer the same operations.
template <class Text>
bool canOn(const Text& e, Command c) {
    const bool selected = e.textCursor().hasSelection();
    switch (c) {
    // The document's undo state takes no account of the editor being read-only, so that is tested
    // here as well.
    case Command::Undo: return !e.isReadOnly() && e.document()->isUndoAvailable();
    case Command::Cut: return selected && !e.isReadOnly();
    case Command::Copy: return selected;
    case Command::Paste: return e.canPaste();
    case Command::Clear: return selected && !e.isReadOnly();
    case Command::SelectAll: return !e.document()->isEmpty();
    }
    return false;
}

void removeSelection(QLineEdit& e) { e.del(); }

template <class Text>
void removeSelection(Text& e) {
    // textCursor() returns a copy: the removal changes the document at once, but the editor's own
    // cursor follows this one only through setTextCursor.
    QTextCursor cursor = e.textCursor();
    cursor.removeSelectedText();
    e.setTextCursor(cursor);
}

// Qt's text controls name these operations alike.
template <class Field>
void runOn(Field& e, Command c) {
    switch (c) {
    case Command::Undo: e.undo(); break;
    case Command::Cut: e.cut(); break;
    case Command::Copy: e.copy(); break;
    case Command::Paste: e.paste(); break;
    case Command::Clear: removeSelection(e); break;
    case Command::SelectAll: e.selectAll(); break;
    }
}

// Calls `f` on the text control as its own class; false for any other control.
template <class F>
bool onText(QWidget* w, F&& f) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return f(*line);
    if (auto* text = qobject_cast<QTextEdit*>(w)) return f(*text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return f(*plain);
    // A null widget ends here too, since qobject_cast of null gives null; callers need no test of
    // their own.
    return false;
}

// Where the selection of a text control stands; none when nothing is selected.
std::optional<Selection> selectionIn(const QLineEdit& e) {
    if (!e.hasSelectedText()) return std::nullopt;
    const int start = e.selectionStart(), end = e.selectionEnd(), cursor = e.cursorPosition();
    // The field reports start and end in text order, so the anchor is whichever end the cursor is
    // not at. With 2 to 5 selected and the cursor at 2, this gives anchor 5 and position 2.
    return Selection{cursor == start ? end : start, cursor};
}

template <class Text>
std::optional<Selection> selectionIn(const Text& e) {
    const QTextCursor c = e.textCursor();
    if (!c.hasSelection()) return std::nullopt;
    return Selection{c.anchor(), c.position()};
}

// A selection made backwards has a negative length: anchor 5 and position 2 call setSelection(5,
// -3), which leaves the cursor at 2 again.
void select(QLineEdit& e, const Selection& s) { e.setSelection(s.anchor, s.position - s.anchor); }

template <class Text>
void select(Text& e, const Selection& s) {
    QTextCursor c = e.textCursor();
    // The first call moves anchor and position together and drops the old selection; the second
    // moves the position alone. Without KeepAnchor nothing would be selected.
    c.setPosition(s.anchor);
    c.setPosition(s.position, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
}

}  // namespace

bool IsEditItem(const QString& item) { return commandOf(item).has_value(); }

bool Available(const QString& item, QWidget* focus) {
    const std::optional<Command> c = commandOf(item);
    // An unknown item stops at `c`, before the lambda dereferences it.
    return c && onText(textPart(focus), [&](const auto& e) { return canOn(e, *c); });
}

void Run(const QString& item, QWidget* focus) {
    if (!Available(item, focus)) return;
    // Available was true, so commandOf has a value here. The lambda's true only satisfies onText;
    // Run ignores it.
    onText(textPart(focus), [c = *commandOf(item)](auto& e) {
        runOn(e, c);
        return true;
    });
}

std::optional<Selection> SelectionOf(QWidget* focus) {
    // onText hands back only a bool, so the selection leaves through this variable, which stays
    // empty for a control without text.
    std::optional<Selection> out;
    onText(textPart(focus), [&](const auto& e) {
        out = selectionIn(e);
        return true;
    });
    return out;
}

void Select(QWidget* focus, const Selection& s) {
    onText(textPart(focus), [&](auto& e) {
        select(e, s);
        return true;
    });
}

}  // namespace editcommands
