/*
 * Shows a small window of fixed size with the program's icon, title and version, which a click or
 * Escape closes. The constructor builds the labels once, and Open refreshes title and version at
 * each showing. Closing also deletes the window, so it must be created with new and its pointer
 * not used afterwards.
 */
#include "app/wInfoSu.h"

#include "foundation/App.h"
#include "foundation/Pictures.h"
#include "windows/Form.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

wInfoSu::wInfoSu(QWidget* mainWindow) : mainWindow_(mainWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default title bar buttons, leaving a bare title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(kBackColor));
    setPalette(p);

    picIcon_ = new QLabel(this);
    picIcon_->setGeometry(292, 77, 128, 128);
    if (const orv::Picture* icon = ICO_MAIN_128()) picIcon_->setPixmap(QPixmap::fromImage(icon->image()));
    picIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTitle_ = AddLabel(QRect(10, 10, 415, 55), 46, 0xFFFEFE, true);
    lblTitle_->setText("Orvalen");
    // Wider than its 100 pixels of layout, so that this system's font shows the whole version.
    lblVers_ = AddLabel(QRect(12, 55, 160, 30), 22, 0xFFFEFE, true);
    lblVers_->setText("Ver. ");
    label1_ = AddLabel(QRect(10, 228, 400, 20), 0, 0xFFFFFF, false);
    label1_->setText("Made by Quindel");

    // Off the visible area: it only serves the Escape key, and takes no focus.
    const Form f(this);
    cmdAnnulla_ = f.Button(this, "Close", {-101, -51, 80, 22}, ReturnKey::Ignored);
    f.TabOrder({cmdAnnulla_});
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
}

// An opaque label paints its background over earlier siblings: the title covers rows 10 to 64, and
// the version label, made later and starting at 55, hides its last ten.
QLabel* wInfoSu::AddLabel(const QRect& place, int textSize, unsigned color, bool opaque) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    QFont f = label->font();
    // Qt takes only pixel sizes above 0, so 0 here means the label's default font, as label1_
    // uses.
    if (textSize > 0) f.setPixelSize(textSize);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(color));
    p.setColor(QPalette::Window, QColor::fromRgb(kBackColor));
    label->setPalette(p);
    label->setAutoFillBackground(opaque);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    // A click on a label reaches the window, which closes.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void wInfoSu::showEvent(QShowEvent* e) {
    Open();
    QDialog::showEvent(e);
}

void wInfoSu::Open() {
    lblVers_->setText("Ver. " + App::Version());
    // Without a main window the title stays as the constructor set it.
    if (mainWindow_) lblTitle_->setText(mainWindow_->windowTitle().trimmed());
}

void wInfoSu::mousePressEvent(QMouseEvent* e) { e->accept(); }

// The event's button is not looked at, so any mouse button closes the window, on its release.
void wInfoSu::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    reject();
}
