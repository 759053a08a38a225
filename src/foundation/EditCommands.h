#pragma once
// The Edit menu's commands on the control that has the focus. Qt's text
// controls have them: a text field itself, or the text part of an editable
// combo box or of a spin box. Other controls have none, so the items are off
// there and choosing one does nothing.
#include <optional>

class QString;
class QWidget;

namespace editcommands {

// Whether `item` is one of the Edit menu's commands (EditUndo, EditCut,
// EditCopy, EditPaste, EditClear, EditSelectAll).
bool IsEditItem(const QString& item);
// Whether the command can act on that control now, as Qt's own context menu
// of a text field judges it (Undo with something to undo, Cut and Copy with a
// selection that shows, Paste into a writable field, Clear on a writable
// selection, Select All with text); false for no control.
bool Available(const QString& item, QWidget* focus);
// Runs the command on the control; nothing when it is not available.
void Run(const QString& item, QWidget* focus);

// Where a text control's selection stands: its two ends, the cursor's last.
struct Selection {
    int anchor = 0;
    int position = 0;
};
// The selection of the text control the focus stands for; none when
// nothing is selected or the control has no text.
std::optional<Selection> SelectionOf(QWidget* focus);
// Selects that stretch in the text control the focus stands for.
void Select(QWidget* focus, const Selection& s);

}  // namespace editcommands
