#pragma once
// A drawing context with the meanings the controls are written for: colours
// with a transparency byte, text drawn at its baseline, outlines that cover
// exactly the given box, sub-contexts by clipping, and shapes without
// anti-aliasing unless asked for.
#include "platform/Color.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QImage;

namespace orv {

class Picture;

class Graphics {
public:
    // Draws into a device with a painter of its own, ended with the context.
    explicit Graphics(QPaintDevice* device);
    // Draws with a painter that the caller owns and keeps alive.
    Graphics(QPainter* painter, int width, int height);
    ~Graphics();
    Graphics(Graphics&&) noexcept;
    Graphics& operator=(Graphics&&) noexcept;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Drawing state: read and written directly, applied at the next drawing call.
    Color ForeColor = 0;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont;     // empty or "System": the default family
    double TextSize = 0;  // pixels; 0 is the default size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool AntiAlias = false;   // shapes only; text is always smoothed
    double Transparency = 0;  // 0 to 100, applied to everything drawn
    void PenSize(int size) { PenWidth = PenHeight = size; }

    static constexpr double DefaultTextSize = 12;

    int Width() const;
    int Height() const;

    // A context for the box (x, y, w, h): its origin is the box's corner, it
    // starts with a copy of this state and draws nothing outside the box.
    Graphics Clip(double x, double y, double w, double h) const;

    // Text. y is the baseline of the first line. With a wrap width the text
    // wraps at it, or with condense is cut to one line ending in an ellipsis.
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
    double StringWidth(const QString& text) const;
    double StringHeight(const QString& text, double wrapWidth) const;
    double TextAscent() const;
    double TextHeight() const;

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRect(double x, double y, double w, double h);
    void FillRect(double x, double y, double w, double h);
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void DrawOval(double x, double y, double w, double h);
    void FillOval(double x, double y, double w, double h);
    void DrawPolygon(const std::vector<QPointF>& points);
    void FillPolygon(const std::vector<QPointF>& points);
    // Draws the source box of the picture (all of it when the source size is
    // negative) scaled into the destination box (its own size when negative).
    void DrawPicture(const Picture& picture, double x, double y, double w = -1, double h = -1, double sourceX = 0,
                     double sourceY = 0, double sourceW = -1, double sourceH = -1);

    // Pixels, where the context draws into a picture; elsewhere reads give 0.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    QPainter* painter() const;

private:
    struct Surface;
    Graphics(std::shared_ptr<Surface> surface, QPointF origin, QRectF clip);
    void apply(bool forText) const;
    void copyState(const Graphics& other);
    // The lines of the text, wrapped at wrapWidth when it is positive; the
    // first `most` of them.
    QStringList lines(const QString& text, double wrapWidth,
                      qsizetype most = std::numeric_limits<qsizetype>::max()) const;

    std::shared_ptr<Surface> surface_;
    QPointF origin_;
    QRectF clip_;  // in device pixels
    double width_ = 0;
    double height_ = 0;
};

}  // namespace orv
