#pragma once
#include "foundation/EditCommands.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMenuBar;

namespace editcommands {

// The control the Edit menu of some menu bars acts on. While one of those
// bars has the keyboard (after Alt, Alt and a menu's letter, or Escape in
// one of its menus) Qt gives the focus to the bar itself, and a text field
// that hands its focus to a bar drops its selection. The Edit items stand
// for the control the bar took the focus from, and that control gets its
// selection back, as a menu opened with the mouse leaves it.
class MenuFocus : public QObject {
public:
    MenuFocus();
    // A bar whose keyboard use is followed, until it is deleted.
    void Follow(QMenuBar* bar);
    // The focused control, or, while one of the bars or a menu holds the
    // focus, the control (of the bar's window) that had it before; null for
    // none.
    QWidget* Control() const;
    // Hands the focus back from one of the bars, once an item chosen there
    // has run, to the control that had it; where the bar took the focus while
    // it already had it, Qt leaves it on the bar.
    void GiveBack() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusChanged(QWidget* old, QWidget* now);
    bool isBar(const QWidget* w) const;
    // A menu open over the window takes the focus for a while.
    static bool standsIn(const QWidget* w);

    QList<QPointer<QMenuBar>> bars_;
    // The last focused control that is none of the bars.
    QPointer<QWidget> control_;
    // Its selection as it handed the focus to a bar, until that change ends.
    std::optional<Selection> kept_;
};

}  // namespace editcommands
