#pragma once
// A picture in memory: pixels with transparency, a drawing context of its
// own, and PNG in and out.
#include "platform/Color.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

namespace orv {

class Graphics;

class Picture {
public:
    Picture();
    // A transparent picture, or an opaque white one.
    Picture(int width, int height, bool transparent = true);
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    int Width() const;
    int Height() const;
    bool IsNull() const { return Width() <= 0 || Height() <= 0; }
    bool Transparent() const { return transparent_; }

    // The picture's own drawing context, made on first use and kept.
    orv::Graphics& Graphics();

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // PNG. A failure answers nothing (or false) with the reason in error.
    static std::optional<Picture> FromPNG(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<Picture> Open(const QString& path, QString* error = nullptr);
    QByteArray ToPNG() const;
    bool Save(const QString& path, QString* error = nullptr) const;

    // The pixels as they stand, for drawing and for tests.
    const QImage& image() const;
    QImage& mutableImage() { return *image_; }

private:
    std::unique_ptr<QImage> image_;  // a fixed address: the painter points at it
    std::unique_ptr<orv::Graphics> graphics_;
    bool transparent_ = true;
};

// The shape of an image (its alpha) filled with one colour: how a one-colour
// glyph is drawn in the colour of the current appearance.
QImage TintedImage(const QImage& shape, const QColor& color);

}  // namespace orv
