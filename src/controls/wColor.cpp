/*
 * Carries a pick from the grid to the owner's swatch through one shared pop-up. The caller's
 * settings sit in this window's fields and reach the grid during construction and at each
 * activation. A pick and the pointer's exit both end in Esci, which only hides, so SelectedColor
 * stays readable until Close.
 */
#include "controls/wColor.h"

#include "platform/EdgeLock.h"
#include "platform/Placement.h"

#include <QCursor>

wColor* wColor::Get() {
    return &instance_.Get([] { return new wColor; });
}

wColor::wColor() {
    // Twelve columns of 18 make 216; ten rows and the strip make 11 * 18 = 198.
    setFixedSize(216, 198);
    setWindowTitle(QString());
    qozaColorPicker1 = new qozaColorPicker(this);
    qozaColorPicker1->setGeometry(0, 0, 216, 198);
    qozaColorPicker1->CellWidth = 18;
    qozaColorPicker1->CellHeight = 18;
    orv::LockEdges(qozaColorPicker1, orv::Edge::All);
    qozaColorPicker1->ColorSelected = [this](orv::Color c) { grid_ColorSelected(c); };
    qozaColorPicker1->Event_Open();
    Event_Open();
}

void wColor::Close() {
    closed_ = true;
    close();
    // Deferred, so the object outlives the handler that called Close.
    deleteLater();
}

void wColor::Event_Open() { passSettings(); }
void wColor::Event_Activate() { passSettings(); }

void wColor::passSettings() {
    qozaColorPicker1->BorderColorSelected = BorderColorSelected;
    qozaColorPicker1->CellHeight = CellHeight;
    qozaColorPicker1->CellWidth = CellWidth;
    qozaColorPicker1->DrawBorderSelected = DrawBorderSelected;
    qozaColorPicker1->SelectedColor = SelectedColor;
}

bool wColor::swatchOnScreen(QRect& box) const {
    if (!ParentWindow || !ParentRectangle) return false;
    QRect inWindow = ParentRectangle->geometry();
    // geometry() is relative to the swatch's own parent, so a nested swatch must be mapped to the
    // window.
    if (ParentWindow->isAncestorOf(ParentRectangle))
        inWindow.moveTopLeft(ParentRectangle->mapTo(ParentWindow, QPoint(0, 0)));
    box = orv::BoxOnScreen(ParentWindow, inWindow);
    return true;
}

void wColor::SetLeftBottomPositionOnRect() {
    QRect box;
    if (swatchOnScreen(box)) orv::PlaceWindow(this, orv::PopupBelow(box));
}

void wColor::SetCenterPositionOnRect() {
    QRect box;
    if (swatchOnScreen(box)) orv::PlaceWindow(this, orv::CentredOn(box, size()));
}

void wColor::grid_ColorSelected(orv::Color c) {
    // Stored before Esci, since hiding lets a modal caller go on and read it.
    SelectedColor = c;
    if (ParentRectangle) ParentRectangle->SetFillColor(c);
    Esci();
}

void wColor::Event_MouseExit() {
    setCursor(Qt::ArrowCursor);
    Esci();
}

void wColor::Esci() { Hide(); }
