#pragma once
// The windows' form helpers: each control of a form made at its window
// position (a group's children are placed by window coordinates too), with
// the windows' one look for groups, captions, lines and buttons.
#include "zarnfields/ZarnEditDateText.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

#define ORV_CONTROL(control) std::pair<QWidget*, const char*>(control, #control)

class Gruppo;
class MenuBarModel;
class ZarnEditDate;
class qozaColorPicker;
class QLabel;
class QLineEdit;
class QPushButton;

// How a caption stands beside its field.
struct Caption {
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
    bool wrap = false;
    int points = 0;    // the font's size; 0 keeps the inherited font
    bool ink = false;  // black on a clear ground, never selectable
};

// What Return does to a button.
enum class ReturnKey {
    Dialog,   // the dialog's own rule
    Presses,  // the default button
    Ignored,  // never presses it
};

class Form {
public:
    explicit Form(QWidget* window) : window_(window) {}

    // Puts `w` at window coordinates inside its parent (a group or the window).
    template <class W>
    W* Place(W* w, const QRect& r) const {
        QWidget* parent = w->parentWidget();
        QWidget* form = Content(window_);
        const QPoint origin = parent == window_ || parent == form ? QPoint() : parent->mapTo(form, QPoint());
        w->setGeometry(r.translated(-origin));
        return w;
    }
    // A titled group on the window, square, with its title in the system font.
    Gruppo* Group(const QString& caption, const QRect& r) const;
    QLabel* Label(QWidget* parent, const QString& text, const QRect& r, const Caption& look = {}) const;
    // A one-line field; `points` 0 keeps the inherited font.
    QLineEdit* Line(QWidget* parent, const QRect& r, int points = 0, bool enabled = true) const;
    QPushButton* Button(QWidget* parent, const QString& caption, const QRect& r,
                        ReturnKey key = ReturnKey::Dialog) const;
    // The editors' colour grid: white selected, 15-point cells, no outline, no focus.
    qozaColorPicker* ColourGrid(QWidget* parent, const QRect& r) const;
    // The editors' date field: "/" between the parts, calendar button,
    // border, black on white, not required and bound to nothing; its clock
    // and the system's date order from `clock`.
    ZarnEditDate* DateField(QWidget* parent, const QRect& r, ZarnDateClock clock) const;

    // The window's Tab order, given once all its controls exist: Tab walks
    // `order` as listed, a field through its inner controls (text, then
    // button). The `skipped` ones still take a click's focus, never Tab's.
    // In every window it links, Tab passes over a control while it is out of
    // view (orv::TabPassesOverOutOfView), and enters an exclusive group
    // (radio buttons, page buttons) on its checked button.
    void TabOrder(const std::vector<QWidget*>& order, const std::vector<QWidget*>& skipped = {}) const;

    // Each control answers to its name in the code, given as
    // ORV_CONTROL(txtTitolo), so the tests and the Tab walk can find it.
    static void NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls);

    // Gives a window that carries its own menu bar (a secondary window) the
    // bar above its form, once the form is built: the controls move into a
    // content area of the form's size and keep their places there, and the
    // window and its size limits grow by the bar's height.
    static void ShowMenuBar(QWidget* window, MenuBarModel& bar);
    // The area a window's form is built in: the content area below its bar,
    // or the window itself.
    static QWidget* Content(QWidget* window);
    // How much taller the window is than its form: the bar's height there (0
    // without a bar, or where the system shows the bar outside the window).
    static int BarHeight(const QWidget* window);

private:
    QWidget* window_;
};
