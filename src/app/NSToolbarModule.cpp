/*
 * Turns a picture into an icon that serves as a shape only, its colour taken from the application
 * palette. TemplateIcon wraps the picture in an icon engine, and each paint or pixmap request goes
 * through TintedPixmap with the colour and size wanted then.
 */
#include "app/NSToolbarModule.h"

#include "platform/Picture.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace NSToolbarModule {

// Scales to exactly the given size before tinting; a picture of other proportions is stretched,
// not padded.
QPixmap TintedPixmap(const orv::Picture& picture, const QColor& color, const QSize& size) {
    return QPixmap::fromImage(
        orv::TintedImage(picture.image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), color));
}

namespace {

// Tints at every paint, so an appearance change needs no rebuild.
class TemplateIconEngine : public QIconEngine {
public:
    explicit TemplateIconEngine(const orv::Picture& picture) : picture_(picture) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Only the disabled mode has its own colour; selected and hovered icons look like normal
        // ones.
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        return TintedPixmap(picture_, QGuiApplication::palette().color(group, QPalette::ButtonText), size);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new TemplateIconEngine(picture_); }

private:
    orv::Picture picture_;
};

}  // namespace

QIcon TemplateIcon(const orv::Picture* picture) {
    if (!picture || picture->IsNull()) return {};
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new TemplateIconEngine(*picture));
}

}  // namespace NSToolbarModule
