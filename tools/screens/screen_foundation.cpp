/*
 * Draws three pictures of the application's basic parts: the About window, the main menu bar with
 * two of its menus, and a sheet of the built-in icons. The first two grab live widgets reached
 * through shared accessors, so they work on the application's own objects. The menu bar and the
 * icon sheet are put together with a painter on a larger image.
 */
#include "Screens.h"

#include "foundation/App.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/Placeholders.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

ORVALEN_SCREEN("foundation_about") {
    PlaceholderAboutWindow* about = PlaceholderAboutWindow::Get();
    QImage img = screens::grab(*about, 300, 240);
    about->close();
    return img;
}

// The main window's bar, with its Help and Database menus drawn open below it.
ORVALEN_SCREEN("foundation_menubar") {
    QMainWindow w;
    QMenuBar* bar = MainMenuBar().InstallOn(&w);
    MainMenuBar().PrepareMenus();
    // Done after PrepareMenus so that its settings do not undo it.
    for (const char* name : {"mnuAbout", "mnuItaliano"}) MainMenuBar().Item(name)->setEnabled(true);
    w.setCentralWidget(new QWidget);
    QImage barImg = screens::grab(w, 520, bar->sizeHint().height() + 2).copy(0, 0, 520, bar->sizeHint().height());
    QImage out(520, barImg.height() + 260, QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, barImg);
    int x = 10;
    for (QMenu* m : MainMenuBar().Menus()) {
        if (m->objectName() != "mnuDatabase" && m->objectName() != "HelpMenu") continue;
        // Polishing first lets the size hint count the style and font. Menus are windows of their
        // own, so each is grabbed apart and set 20 to the right of the last.
        m->ensurePolished();
        const QSize size = m->sizeHint();
        p.drawImage(x, barImg.height(), screens::grab(*m, size.width(), size.height()));
        x += size.width() + 20;
    }
    return out;
}

ORVALEN_SCREEN("foundation_pictures") {
    struct Item {
        QString name;
        const orv::Picture* pic;
    };
    std::vector<Item> items;
#define ADD_PICTURE(name, png) items.push_back({#name, name()});
    ORVALEN_PICTURES(ADD_PICTURE)
#undef ADD_PICTURE
    const int cols = 5, cellW = 180, cellH = 80;
    // Rounds the row count up: 11 pictures give (11 + 4) / 5 = 3 rows.
    QImage out(cols * cellW, int((items.size() + cols - 1) / cols) * cellH, QImage::Format_ARGB32);
    out.fill(QColor(0xE9, 0xE9, 0xE9));
    QPainter p(&out);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    for (size_t i = 0; i < items.size(); ++i) {
        const int x = int(i % cols) * cellW, y = int(i / cols) * cellH;
        if (items[i].name.endsWith("_SEL")) p.fillRect(x + 4, y + 4, cellW - 8, 58, QColor(0x24, 0x7F, 0xF4));
        if (items[i].pic) {
            QImage img = items[i].pic->image();
            // Wide pictures shrink to fit, so 112 x 56 becomes 56 x 28; smaller ones keep their
            // size.
            if (img.width() > 56) img = img.scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(x + (cellW - img.width()) / 2, y + 6 + (56 - img.height()) / 2, img);
        } else {
            p.drawText(QRect(x, y, cellW, 60), Qt::AlignCenter, "missing");
        }
        p.setPen(Qt::black);
        p.drawText(QRect(x, y + 62, cellW, 16), Qt::AlignCenter, items[i].name);
    }
    return out;
}
