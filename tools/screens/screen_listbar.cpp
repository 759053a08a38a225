// The user side bar as the main window shows it to a super user, in the
// light and the dark appearance, with several users and the second selected.
#include "Screens.h"

#include "foundation/ZarnMojave.h"
#include "windows/wMain/ListBar.h"

#include <QApplication>
#include <QPalette>

namespace {

// Takes one picture of a filled ListBar, 250 by 627. The application palette carries the wanted
// window colour only while the ZarnMojave colours are fetched and handed to the bar. It is put
// back before rows are added, so the bar is drawn with the colours stored in it. Both screens
// differ only in the dark flag.
QImage SideBar(bool dark) {
    const QPalette saved = QApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
    QApplication::setPalette(p);

    ListBar bar;
    bar.ViewBorder = true;
    bar.BorderColor = ZarnMojave::GetWindowBorder();
    bar.SetSelectColor(ZarnMojave::GetMenuBackColorOver());
    bar.SetUnselectColor(ZarnMojave::GetLeftBarBackColor());
    bar.SetTextColor(ZarnMojave::GetLeftBarTextColor());
    bar.TextColorSel = ZarnMojave::GetLeftBarTextColorSel();
    bar.BackColor = ZarnMojave::GetLeftBarBackColor();
    QApplication::setPalette(saved);

    bar.AddRow("Super User", 1, "100", "0521 123456", "333 1234567", "super@office.example", "&c4986E7", "1", "0", "1");
    bar.AddRow("Bianchi Laura", 2, "101", "0521 123457", "", "laura.bianchi@office.example", "&cE74C3C", "0", "1", "1");
    bar.AddRow("Rossi Marco", 3, "", "0521 123458", "347 7654321", "", "&c2ECC71", "1", "1", "0");
    bar.AddRow("Verdi | Front desk", 4, "104", "", "", "desk@office.example", "&cF39C12", "0", "0", "0");
    bar.AddRow("Ferrari Giovanna Maria Antonietta", 5, "105", "0521 99", "", "", "", "0", "1", "0");
    // The 2 fits both the second row added and the number passed with Bianchi Laura, so keep the
    // two equal when rows are added or reordered.
    bar.SelectRow(2);
    return screens::grab(bar, 250, 627);
}

}  // namespace

ORVALEN_SCREEN("listbar_light") { return SideBar(false); }
ORVALEN_SCREEN("listbar_dark") { return SideBar(true); }
