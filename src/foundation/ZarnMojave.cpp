#include "foundation/ZarnMojave.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace ZarnMojave {

bool IsDarkMode() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

// The palette of the widget's class, set again only when the look changed:
// each setting is a new palette.
static void setClassPalette(const QWidget& widget, QPalette wanted) {
    wanted.setResolveMask(0);
    const QPalette current = QApplication::palette(&widget);
    if (current.resolveMask() != 0 || current != wanted)
        QApplication::setPalette(wanted, widget.metaObject()->className());
}

// The colour goes into the palette of the window's class, not into the
// window's own: a window's own palette is copied anew for every window and
// each of its children, and the style keys its cached pictures by palette, so
// each opening would draw and keep them again. The one class palette is
// shared by every window of the class and its children. A class of Qt's own
// (no Q_OBJECT of ours) keeps the palette on the window, as a class palette
// would reach every window of that Qt class.
void ApplyWindowBackground(QWidget& window, uint32_t lightColor) {
    const bool paint = !IsDarkMode();
    const char* cls = window.metaObject()->className();
    if (cls[0] == 'Q') {
        if (paint) {
            QPalette p = window.palette();
            p.setColor(QPalette::Window, QColor::fromRgb(lightColor & 0xFFFFFFu));
            window.setPalette(p);
        }
    } else {
        QPalette wanted = QGuiApplication::palette();
        if (paint) wanted.setColor(QPalette::Window, QColor::fromRgb(lightColor & 0xFFFFFFu));
        setClassPalette(window, wanted);
    }
    window.setAutoFillBackground(paint);
}

void ApplyClassColor(QWidget& control, QPalette::ColorRole role, uint32_t color) {
    QPalette wanted = control.parentWidget() ? control.parentWidget()->palette() : QGuiApplication::palette();
    wanted.setColor(role, QColor::fromRgb(color & 0xFFFFFFu));
    setClassPalette(control, wanted);
}

void ShowCheckState(QAbstractButton& b) {
    if (!IsDarkMode() || !b.isChecked()) {
        b.setPalette(QPalette());
        return;
    }
    QPalette p = b.palette();
    p.setColor(QPalette::Button, QColor::fromRgb(GetMenuBackColorOver()));
    b.setPalette(p);
}

static uint32_t pick(uint32_t light, uint32_t dark) { return IsDarkMode() ? dark : light; }

uint32_t GetLeftBarBackColor() { return pick(0xF5F4F5, 0x2D2D2D); }
uint32_t GetLeftBarTextColor() { return pick(0x212121, 0xBCBCBC); }
uint32_t GetLeftBarTextColorSel() { return pick(0xF4F4F4, 0xFFFFFF); }
uint32_t GetMenuTextColor() { return pick(0x000000, 0xFFFFFF); }
uint32_t GetMenuBackColorOver() { return pick(0x247FF4, 0x0056D9); }
uint32_t GetMenuTextColorOver() { return pick(0xFFFFFF, 0xFFFFFF); }
uint32_t GetWindowBackColor() { return pick(0xE9E9E9, 0x323232); }
uint32_t GetWindowTextColor() { return pick(0x222222, 0xFFFFFF); }
uint32_t GetTextBoxBackColor() { return pick(0xFFFFFF, 0x2A2A2A); }
uint32_t GetTextBoxTextColor() { return pick(0x262626, 0xDCDCDC); }
uint32_t GetButtonSelectedTextColor() { return pick(0xF1F1F1, 0x3C3C3C); }
uint32_t GetButtonSelectedBackColor() { return pick(0x686868, 0xC8C8C8); }
uint32_t GetButtonDisabledTextColor() { return pick(0xD0CECA, 0x909090); }
uint32_t GetButtonDefaultBackColor() { return pick(0x3892FD, 0x1069CC); }
uint32_t GetWindowBorder() { return pick(0xB4B4B4, 0x0F0F0F); }
uint32_t GetMenuTextColorDisable() { return GetButtonDisabledTextColor(); }
uint32_t GetGridRowBackColor() { return pick(0xE1E1E1, 0x222324); }
uint32_t GetGridRowAlternativeBackColor() { return pick(0xF1F2F2, 0x18191B); }
uint32_t GetGroupBackColor() { return pick(0xC7C7C7, 0x29292A); }
uint32_t GetGroupTextColor() { return pick(0xD9D9D9, 0xD9D9D9); }
uint32_t GetGroupBorderColor() { return pick(0x636363, 0x444444); }

}  // namespace ZarnMojave
