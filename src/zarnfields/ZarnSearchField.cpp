/*
 * Draws a search box and turns clicks and Return into its events. Focus changes on the line pick
 * the icon colour, and setIconColor then has both icons redrawn. A background change travels
 * through the palette: the box's paint hands it to the line and asks only icons with outdated
 * colours to repaint. Each icon records the colours it used, which is what brings this exchange to
 * rest.
 */
#include "zarnfields/ZarnSearchField.h"

#include "platform/Graphics.h"
#include "zarnfields/ZarnInnerText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

ZarnSearchIcon::ZarnSearchIcon(Kind kind, ZarnSearchField* box) : orv::Canvas(box), kind_(kind), box_(box) {
    // Drawn over the box's own fill.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
}

void ZarnSearchIcon::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    const Look look{box_->ColorFind(), box_->BackgroundColor()};
    g.PenSize(1);
    g.ForeColor = look.ink;
    if (kind_ == Kind::Find) {
        g.FillOval(5, 4, 10, 10);    // the lens
        g.DrawLine(11, 11, 16, 16);  // the handle, down to the right
        g.DrawLine(12, 11, 17, 16);
        g.DrawLine(12, 10, 17, 15);
        g.ForeColor = look.hole;  // the hole last: it also cuts the handle's inner ends
        g.FillOval(7, 6, 6, 6);
    } else {
        // A filled disc in the icon colour, with the cross drawn over it in the background colour.
        g.FillOval(4, 4, 14, 14);
        g.PenSize(1);
        g.ForeColor = look.hole;
        g.DrawLine(8, 8, 13, 13);
        g.DrawLine(8, 13, 13, 8);
    }
    painted_ = look;
}

void ZarnSearchIcon::Event_MouseUp(int, int) {
    // The action does not depend on where the button is let go.
    if (kind_ == Kind::Find)
        box_->FindClicked();
    else
        box_->CancelClicked();
}

ZarnSearchField::ZarnSearchField(QWidget* parent) : QWidget(parent) {
    resize(200, 26);
    cmdFind = new ZarnSearchIcon(ZarnSearchIcon::Kind::Find, this);
    cmdFind->setGeometry(1, 2, 24, 24);
    txtFind = new QLineEdit(this);
    txtFind->setGeometry(25, 4, 150, 20);
    txtFind->setFrame(false);
    QFont f = txtFind->font();
    f.setBold(true);
    txtFind->setFont(f);
    cmdIcoCancel = new ZarnSearchIcon(ZarnSearchIcon::Kind::Cancel, this);
    cmdIcoCancel->setGeometry(177, 2, 22, 22);
    // Both colour setters write to txtFind, so the line must exist by now.
    SetBackgroundColor(0x000000);
    SetTextColor(0xFFFFFF);
    setFocusProxy(txtFind);
    setFocusPolicy(txtFind->focusPolicy());  // so that a Tab order can place the box
    txtFind->installEventFilter(this);
}

orv::Color ZarnSearchField::BackgroundColor() const {
    return orv::fromQColor(palette().color(QPalette::Window)) & 0xFFFFFF;
}

void ZarnSearchField::SetBackgroundColor(orv::Color c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, orv::toQColor(c & 0xFFFFFF));
    setPalette(p);
    SetInnerBackColor(txtFind, c);
}

orv::Color ZarnSearchField::TextColor() const { return InnerTextColor(txtFind); }
void ZarnSearchField::SetTextColor(orv::Color c) { SetInnerTextColor(txtFind, c); }

void ZarnSearchField::SelectAll() {
    SetTextFocus();
    txtFind->selectAll();
}

void ZarnSearchField::SetTextFocus() { txtFind->setFocus(); }

void ZarnSearchField::CancelClicked() {
    // Emptied before reporting, so a Search handler that reads the line already finds it empty.
    txtFind->clear();
    Cerca(txtFind->text());
    Pulisci();
}

void ZarnSearchField::Event_Open() {
    if (opened_) return;
    // Set before the event, so a handler that shows the box again or calls Event_Open does not
    // raise Open twice. Later shows stop at the check above.
    opened_ = true;
    Open();
}

void ZarnSearchField::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Event_Open();
}

void ZarnSearchField::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The line widens with the box; the cross keeps to the right edge.
    txtFind->resize(width() - 50, txtFind->height());
    cmdIcoCancel->move(width() - 23, cmdIcoCancel->y());
}

void ZarnSearchField::refreshIcons(bool always) {
    const ZarnSearchIcon::Look now{mColorFind, BackgroundColor()};
    // An icon that has not painted yet holds no colours, which compares as different, so it is
    // updated too.
    for (ZarnSearchIcon* icon : {cmdFind, cmdIcoCancel})
        if (always || icon->Painted() != now) icon->update();
}

void ZarnSearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    orv::Graphics g(&painter, width(), height());
    const orv::Color back = BackgroundColor();
    g.ForeColor = back;
    g.FillRect(0, 0, width(), height());
    // Catches a palette changed without SetBackgroundColor. It is set only when different, as
    // setting it asks for another paint; InnerBackColor returns the colour as set, even where the
    // dark appearance shows another, so the two do become equal.
    if (InnerBackColor(txtFind) != back) SetInnerBackColor(txtFind, back);
    // Only icons drawn in other colours: an icon's repaint repaints the box
    // beneath it, which must not ask for the icon's repaint again.
    refreshIcons(false);
}

void ZarnSearchField::setIconColor(orv::Color c) {
    // IconColor and FocusColor are read only when the focus moves, so a new value written to them
    // shows at the next such change.
    mColorFind = c;
    refreshIcons(true);
}

bool ZarnSearchField::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtFind) {
        if (e->type() == QEvent::FocusIn) setIconColor(FocusColor);
        if (e->type() == QEvent::FocusOut) setIconColor(IconColor);
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A held key sends repeated releases marked as auto-repeat; skipping them leaves one
            // search, when the key is let go.
            if (k->key() == Qt::Key_Return && !k->isAutoRepeat()) Cerca(txtFind->text());
        }
    }
    // The filter only watches: the base class returns false, so the event still reaches the line.
    return QWidget::eventFilter(watched, e);
}
