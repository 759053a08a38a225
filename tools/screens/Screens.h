#pragma once
// Registry of named screens: each renders a control or window with fixture
// data into a picture, so a person can look at it without a display.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace orv {
class BackgroundQuery;
}

namespace screens {

struct Screen {
    QString name;
    std::function<QImage()> render;
};

std::vector<Screen>& registry();

struct Register {
    Register(const QString& name, std::function<QImage()> render) { registry().push_back({name, std::move(render)}); }
};

// The application's palette for one appearance, for the life of the object.
struct Appearance {
    explicit Appearance(bool dark) : old(QApplication::palette()) {
        if (!dark) return;
        QPalette p = old;
        p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        p.setColor(QPalette::Text, QColor(0xDC, 0xDC, 0xDC));
        p.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
        p.setColor(QPalette::ButtonText, Qt::white);
        // Disabled controls stay told apart.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x32, 0x32, 0x32));
        QApplication::setPalette(p);
    }
    ~Appearance() { QApplication::setPalette(old); }
    QPalette old;
};

// The appearance with the window colour of the system's windows, for the
// life of the object.
struct WindowAppearance {
    explicit WindowAppearance(bool dark) : saved(QApplication::palette()), look(dark) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
        QApplication::setPalette(p);
    }
    ~WindowAppearance() { QApplication::setPalette(saved); }
    QPalette saved;
    Appearance look;
};

// Renders a widget at the given size into a picture; a null picture, with a
// word on the error output, when the widget keeps another size (a window
// whose limits refuse it would be cut or padded).
QImage grab(QWidget& w, int width, int height);
// Renders a window at its own size: its form and its menu bar.
QImage grab(QWidget& window);
// Runs the events until the background read has finished, at most
// `boundMs` for a read that hangs; false when it was still running then.
bool WaitForRead(orv::BackgroundQuery& read, int boundMs = 20000);

// A writable copy of the bundle's template database in `folder`; its path.
QString TemplateDatabase(const QString& folder);

}  // namespace screens

#define ORVALEN_SCREEN_CAT2(a, b) a##b
#define ORVALEN_SCREEN_CAT(a, b) ORVALEN_SCREEN_CAT2(a, b)
// ORVALEN_SCREEN("name") { ... return image; }
#define ORVALEN_SCREEN(name)                                                                                       \
    static QImage ORVALEN_SCREEN_CAT(screen_fn_, __LINE__)();                                                      \
    static screens::Register ORVALEN_SCREEN_CAT(screen_reg_, __LINE__)(name,                                       \
                                                                       &ORVALEN_SCREEN_CAT(screen_fn_, __LINE__)); \
    static QImage ORVALEN_SCREEN_CAT(screen_fn_, __LINE__)()
