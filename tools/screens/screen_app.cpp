// The application shell: the main toolbar in the light and dark appearance
// with its pull-downs open, the About window, the drawn button bar, and the
// first page of each guide.
#include "../mkguides/GuideText.h"
#include "Screens.h"

#include "app/NSToolbarItems.h"
#include "app/NSToolbarMain.h"
#include "app/ShellCommands.h"
#include "app/ZarnWinToolBar.h"
#include "app/wInfoSu.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "foundation/INI.h"
#include "foundation/Pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>

namespace {

// A main window that shows nothing but its calendar's view code.
class ScreenHost : public ShellHost {
public:
    ScreenHost() { ini.nVisCalend = 3; }
    // The window and the database are null and most commands do nothing; only the calendar and the
    // INI are real objects, owned by this host. A command that needs more cannot be run on these
    // screens.
    QWidget* Window() override { return nullptr; }
    CalendarView* CalView() override { return &calendar; }
    INI* iniFile() override { return &ini; }
    ::DB* DB() override { return nullptr; }
    void CaricaUtenti(const QString&) override {}
    void ClickOnUser(int64_t) override {}
    void SelectRow(int64_t) override {}
    void ReClickOnUser() override {}
    void GestioneUtenti(int64_t) override {}
    void CaricaEventiDaDb(bool) override {}
    // Reports a failure so that no caller takes the events for deleted.
    orv::Status EliminaTotEventi() override { return orv::Status::Failure(QStringLiteral("not on the screens")); }
    orv::Status StorePendingMove() override { return {}; }
    void SetStatusText(const QString&, int64_t) override {}
    void ApplyUserRights() override {}
    TaskPanelGeometry TaskPanel() override { return {}; }
    void ShowTaskPanel(bool, int64_t) override {}
    void ShowNewEvent(const CalendarEventPtr&) override {}
    void ShowPrint() override {}
    void ShowAllCalendars() override {}
    void ShowQuickFind(const QString&) override {}
    void ShowSettings() override {}
    void ShowCliFor(int64_t) override {}
    void ShowListaCliFor(int64_t, bool) override {}

    CalendarView calendar;
    INI ini;
};

QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    // Without a colour group, setColor sets the active, inactive and disabled colours alike, so
    // disabled text is not dimmed in this palette.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Highlight, QColor(0x00, 0x56, 0xD9));
    return p;
}

// The toolbar across a window, and below it the three pull-downs open.
QImage Toolbar(bool dark) {
    // Restored by hand at the end, together with the current user; a new early return would have
    // to do the same, or later screens would inherit both.
    const QPalette saved = QApplication::palette();
    if (dark) QApplication::setPalette(DarkPalette());
    App::cCurrUser = std::make_shared<CurrentUser>();
    App::cCurrUser->IsAdmin = true;
    ScreenHost host;
    ShellCommands commands(host);
    // Declared after host and commands, so the window and the toolbar it owns are destroyed while
    // both still exist.
    QMainWindow w;
    auto* toolbar = new NSToolbarMain(commands, &w);
    toolbar->ShowDefaultItems();
    w.addToolBar(toolbar);
    w.setCentralWidget(new QWidget);
    // The height follows the toolbar's own hint, with 4 pixels to spare.
    const int width = 1050, barHeight = toolbar->sizeHint().height() + 4;
    // The window is grabbed 10 pixels taller than needed, then cut back to the strip with the
    // toolbar.
    const QImage bar = screens::grab(w, width, barHeight + 10).copy(0, 0, width, barHeight);
    // Leaves 190 pixels below the bar for the open menus; what is taller is cut off.
    QImage out(width, barHeight + 190, QImage::Format_ARGB32);
    out.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&out);
    p.drawImage(0, 0, bar);
    // Menus go left to right from 640 with gaps of 12. When fewer than 150 pixels remain, the next
    // one starts at 380. With menus 200 wide, the second is at 852, and as 1064 + 150 exceeds
    // 1050, the third goes to 380.
    int x = 640;
    for (NSToolbarItem* item : toolbar->items()) {
        auto* popup = qobject_cast<NSPopUpButton*>(item->view.data());
        // Only items whose view is a pull-down have a menu to draw.
        if (!popup) continue;
        QMenu* menu = popup->menu();
        // Applies style and font before the size is asked; otherwise the hint might differ from
        // the size the menu takes when shown, and grab would refuse it.
        menu->ensurePolished();
        const QSize size = menu->sizeHint();
        p.drawImage(x, barHeight, screens::grab(*menu, size.width(), size.height()));
        x += size.width() + 12;
        if (x + 150 > width) x = 380;
    }
    // Painting has to end before the picture is handed on.
    p.end();
    App::cCurrUser.reset();
    QApplication::setPalette(saved);
    return out;
}

// lang is the ending of the guide's file name. An unreadable file gives a null picture, which main
// reports as a failure.
QImage GuidePage(const QString& lang) {
    QFile source(QStringLiteral(ORVALEN_SOURCE_DIR "/resources/guides/OrvalenGuide_%1.txt").arg(lang));
    if (!source.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    // The same conversion as in the PDF builder, so headings and lists match. Carriage returns do
    // no harm, because GuideHtml trims each line.
    doc.setHtml(GuideHtml(QString::fromUtf8(source.readAll()).split('\n')));
    // A page of A4 at 72 points to the inch, 20 mm margins.
    const QSizeF page(595, 842);
    // 20 mm is 20 / 25.4 * 72 = 56.7 points, rounded to 57. That leaves 481 by 728 for the text.
    const double margin = 57;
    doc.setPageSize(QSizeF(page.width() - 2 * margin, page.height() - 2 * margin));
    QImage img(page.toSize(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(margin, margin);
    // Later pages follow below the first in the document's coordinates, so this rectangle limits
    // the drawing to page one.
    doc.drawContents(&p, QRectF(QPointF(0, 0), doc.pageSize()));
    return img;
}

}  // namespace

ORVALEN_SCREEN("app_toolbar_light") { return Toolbar(false); }
ORVALEN_SCREEN("app_toolbar_dark") { return Toolbar(true); }

ORVALEN_SCREEN("app_about") {
    QWidget main;
    main.setWindowTitle("Orvalen");
    wInfoSu about(&main);
    // The window lives on the stack; deleting itself on close would free memory it does not own.
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    return screens::grab(about, wInfoSu::kWidth, wInfoSu::kHeight);
}

ORVALEN_SCREEN("app_button_bar") {
    ZarnWinToolBar bar;
    // Only the first entry names std::tuple; the braces after it take their type from that one, so
    // all entries need the same three kinds of value. A picture that is null is passed on as
    // nullopt.
    for (const auto& [id, picture, separate] : {std::tuple{"CAL_DAY", ICO_TLB_CAL_DAY_24(), false},
                                                {"CAL_WEEK", ICO_TLB_CAL_WEEK_24(), false},
                                                {"CAL_MONTH", ICO_TLB_CAL_MONTH_24(), false},
                                                {"CAL_YEAR", ICO_TLB_CAL_YEAR_24(), true},
                                                {"PREV", ICO_TLB_PREV_24(), false},
                                                {"TODAY", ICO_TLB_TODAY_24(), false},
                                                {"NEXT", ICO_TLB_NEXT_24(), true}})
        bar.AddButtons(id, picture ? std::optional(*picture) : std::nullopt, separate, QString(id) == "CAL_WEEK", false,
                       nullptr);
    QMenu menu;
    // The only button here that is given a menu.
    bar.AddButtons("DATABASE", ICO_TLB_DATABASE_24() ? std::optional(*ICO_TLB_DATABASE_24()) : std::nullopt, false,
                   false, true, &menu);
    bar.MouseX = 70;  // over the month button
    return screens::grab(bar, 420, 30);
}

// The code must match a guide's file name: ENG reads OrvalenGuide_ENG.txt.
ORVALEN_SCREEN("app_guide_eng") { return GuidePage("ENG"); }
ORVALEN_SCREEN("app_guide_esp") { return GuidePage("ESP"); }
ORVALEN_SCREEN("app_guide_ita") { return GuidePage("ITA"); }
