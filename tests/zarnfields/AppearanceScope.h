#pragma once
// The application's palette for the light or the dark appearance, for the
// life of the object.
#include <QApplication>
#include <QPalette>

class AppearanceScope {
public:
    explicit AppearanceScope(bool dark) : saved_(QApplication::palette()) {
        QPalette p = saved_;
        p.setColor(QPalette::Window, dark ? QColor(0x32, 0x32, 0x32) : QColor(0xE9, 0xE9, 0xE9));
        QApplication::setPalette(p);
    }
    ~AppearanceScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};
