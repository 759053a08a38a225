// The picture field in the light and the dark appearance: a picture fitted to
// the width, the same picture zoomed in and scrolled, and an empty field.
#include "Screens.h"

#include "zarnfields/ZarnEditImage.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

// A landscape drawn in code: sky, sun, hills and a label, 480 x 320.
orv::Picture landscape() {
    QImage img(480, 320, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
    sky.setColorAt(1, QColor(0xBF, 0xE3, 0xF7));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(360, 90), 42, 42);
    p.setBrush(QColor(0x4F, 0x9D, 0x4A));
    p.drawEllipse(QRectF(-120, 200, 460, 260));
    p.setBrush(QColor(0x2E, 0x6F, 0x3A));
    p.drawEllipse(QRectF(180, 230, 420, 220));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 20, 480, 40), Qt::AlignHCenter, "Orvalen");
    return orv::Picture(img);
}

QPalette darkPalette() {
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    pal.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    pal.setColor(QPalette::ButtonText, Qt::white);
    pal.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    pal.setColor(QPalette::Midlight, QColor(0x46, 0x46, 0x46));
    pal.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    pal.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    pal.setColor(QPalette::Shadow, Qt::black);
    return pal;
}

// The field is transparent: it is shot on a window of the palette's colour.
QImage fieldShot(const orv::Picture* picture, int zoomIn, int scrollX, int scrollY) {
    QWidget host;
    host.setAutoFillBackground(true);
    ZarnEditImage& field = *new ZarnEditImage(&host);
    field.DraggingActive = true;
    if (picture) {
        field.SetImage(*picture);
        field.ZoomAllWidth();
        field.ChangeZoom(field.ZoomValue + zoomIn);
    }
    screens::grab(host, 200, 200);  // the first paint gives the bars their ranges
    field.hScrollBar()->setValue(scrollX);
    field.vScrollBar()->setValue(scrollY);
    return screens::grab(host, 200, 200);
}

// Three fields side by side on the window's colour.
QImage row(const QPalette& palette) {
    const QPalette old = QApplication::palette();
    QApplication::setPalette(palette);
    const orv::Picture pic = landscape();
    const QImage shots[] = {fieldShot(&pic, 0, 0, 0), fieldShot(&pic, 12, 60, 40), fieldShot(nullptr, 0, 0, 0)};
    QImage out(3 * 200 + 4 * 12, 224, QImage::Format_ARGB32);
    out.fill(palette.color(QPalette::Window));
    QPainter p(&out);
    for (int i = 0; i < 3; ++i) p.drawImage(12 + i * 212, 12, shots[i]);
    p.end();
    QApplication::setPalette(old);
    return out;
}

}  // namespace

ORVALEN_SCREEN("picture_field_light") { return row(QPalette(QColor(0xE9, 0xE9, 0xE9))); }

ORVALEN_SCREEN("picture_field_dark") { return row(darkPalette()); }
