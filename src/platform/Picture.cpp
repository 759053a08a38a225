/*
 * Keeps pixels in a QImage on the heap, with a drawing context made on demand that points at it,
 * and converts them to and from PNG. A move carries image and context together, while a copy takes
 * only the pixels and starts without a context. Wherever an image is replaced, the context on it
 * must end first. Open and Save handle files and leave the decoding and encoding to FromPNG and
 * ToPNG.
 */
#include "platform/Picture.h"

#include "platform/Graphics.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace orv {

namespace {
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
}

Picture::Picture() : image_(std::make_unique<QImage>()) {}

Picture::Picture(int width, int height, bool transparent)
    : image_(std::make_unique<QImage>(std::max(0, width), std::max(0, height), kFormat)), transparent_(transparent) {
    // QImage leaves new pixels uninitialised, hence the fill. A side of 0 or less gives a null
    // image, on which the fill does nothing.
    image_->fill(transparent ? Qt::transparent : Qt::white);
}

// The flag tells whether the source format has an alpha channel, not whether some pixel is
// see-through.
Picture::Picture(const QImage& image)
    : image_(std::make_unique<QImage>(image.convertToFormat(kFormat))), transparent_(image.hasAlphaChannel()) {}

Picture::~Picture() = default;

Picture::Picture(const Picture& other)
    : image_(std::make_unique<QImage>(other.image_->copy())), transparent_(other.transparent_) {}

Picture& Picture::operator=(const Picture& other) {
    if (this != &other) {
        // The context points at the old image, which the next line frees.
        graphics_.reset();
        image_ = std::make_unique<QImage>(other.image_->copy());
        transparent_ = other.transparent_;
    }
    return *this;
}

Picture::Picture(Picture&& other) noexcept
    : image_(std::move(other.image_)), graphics_(std::move(other.graphics_)), transparent_(other.transparent_) {
    // Pixel and image() dereference image_ without a test, so the emptied picture needs an image
    // of its own.
    other.image_ = std::make_unique<QImage>();
}
Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        graphics_.reset();  // ends its painter before its image goes
        graphics_ = std::move(other.graphics_);
        image_ = std::move(other.image_);
        transparent_ = other.transparent_;
        other.image_ = std::make_unique<QImage>();
    }
    return *this;
}

int Picture::Width() const { return image_ ? image_->width() : 0; }
int Picture::Height() const { return image_ ? image_->height() : 0; }
const QImage& Picture::image() const { return *image_; }

orv::Graphics& Picture::Graphics() {
    if (!graphics_) graphics_ = std::make_unique<orv::Graphics>(image_.get());
    return *graphics_;
}

Color Picture::Pixel(int x, int y) const {
    // Outside the picture a read gives 0, and SetPixel does nothing.
    if (!image_->rect().contains(x, y)) return 0;
    return fromQColor(image_->pixelColor(x, y));
}

void Picture::SetPixel(int x, int y, Color c) {
    if (image_->rect().contains(x, y)) image_->setPixelColor(x, y, toQColor(c));
}

std::optional<Picture> Picture::FromPNG(const QByteArray& bytes, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage img = reader.read();
    if (img.isNull()) {
        if (error) *error = "Not a readable PNG picture: " + reader.errorString();
        return std::nullopt;
    }
    return Picture(img);
}

std::optional<Picture> Picture::Open(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = "Cannot open " + path + ": " + file.errorString();
        return std::nullopt;
    }
    return FromPNG(file.readAll(), error);
}

QByteArray Picture::ToPNG() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_->save(&buffer, "PNG");
    return bytes;
}

bool Picture::Save(const QString& path, QString* error) const {
    const QByteArray bytes = ToPNG();
    QSaveFile file(path);  // a failed write leaves the old file as it was
    // The checks stop at the first failure, so errorString belongs to that step. A null image
    // encodes to no bytes and is refused before the file is opened.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = "Cannot write " + path + ": " + (bytes.isEmpty() ? QString("empty picture") : file.errorString());
        return false;
    }
    return true;
}

QImage TintedImage(const QImage& shape, const QColor& color) {
    QImage img = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    // SourceIn takes the fill's colour and scales it by the shape's alpha: opaque red over a pixel
    // of alpha 128 gives red at alpha 128.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), color);
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}

}  // namespace orv
