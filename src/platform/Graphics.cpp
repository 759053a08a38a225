/*
 * Draws shapes, text and pictures through one QPainter, held in a Surface that a context shares
 * with the sub-contexts Clip makes from it. Each context keeps its own origin, clip and drawing
 * state; a drawing call checks its input, has apply() put these on the painter, then paints. The
 * Surface notes which context was applied last, so transform and clip are set again only when
 * another one draws. Measuring and drawing text both use the font cached in the Surface, which
 * TextAscent refreshes.
 */
#include "platform/Graphics.h"

#include "platform/Picture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace orv {

struct Graphics::Surface {
    // Set only when the context made the painter itself; for a caller's painter it stays null and
    // nothing here ends that painter. Being shared, it lives until the last context on this
    // surface is gone.
    std::unique_ptr<QPainter> owned;
    QPainter* painter = nullptr;
    QImage* image = nullptr;  // set when the device is a picture's image
    // The context whose origin and clip the painter now carries, compared by address only. It must
    // be cleared when that context dies or moves, or a new one at the same address would draw with
    // the old origin and clip.
    const Graphics* appliedBy = nullptr;
    // What the painter carried when we got it (a printer's scale, a paint
    // event's region); every context draws inside it.
    QTransform baseTransform;
    bool baseClipping = false;
    QRegion baseClip;
    // Font cache: building fonts and metrics for every call is slow.
    struct FontKey {
        // What the cached font was built from. A new text property has to be added here as well,
        // or changing it would go on using the old font.
        QString family;
        double size = -1;
        bool bold = false, italic = false, underline = false;
        bool operator==(const FontKey&) const = default;
    } fontKey;
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

namespace {

QString defaultFamily() {
    // Read once, at the first use: a later change of the application's font does not reach the
    // contexts.
    static const QString family = QApplication::font().family();
    return family;
}

}  // namespace

Graphics::Graphics(QPaintDevice* device) : surface_(std::make_shared<Surface>()) {
    surface_->owned = std::make_unique<QPainter>(device);
    surface_->painter = surface_->owned.get();
    if (device && device->devType() == QInternal::Image) surface_->image = static_cast<QImage*>(device);
    width_ = device ? device->width() : 0;
    height_ = device ? device->height() : 0;
    clip_ = QRectF(0, 0, width_, height_);
}

Graphics::Graphics(QPainter* painter, int width, int height) : surface_(std::make_shared<Surface>()) {
    surface_->painter = painter;
    if (painter) {
        // Transform and clip are taken as they stand now, so the caller has to set both before
        // making the context; apply() goes back to these values whenever the drawing context
        // changes.
        surface_->baseTransform = painter->transform();
        surface_->baseClipping = painter->hasClipping();
        if (surface_->baseClipping) surface_->baseClip = painter->clipRegion();
    }
    QPaintDevice* device = painter ? painter->device() : nullptr;
    if (device && device->devType() == QInternal::Image) surface_->image = static_cast<QImage*>(device);
    width_ = width;
    height_ = height;
    clip_ = QRectF(0, 0, width, height);
}

Graphics::Graphics(std::shared_ptr<Surface> surface, QPointF origin, QRectF clip)
    : surface_(std::move(surface)), origin_(origin), clip_(clip) {}

Graphics::~Graphics() {
    if (surface_ && surface_->appliedBy == this) surface_->appliedBy = nullptr;
}

// The members start from their initialisers, so surface_ is null here and the assignment has
// nothing of its own to let go.
Graphics::Graphics(Graphics&& o) noexcept { *this = std::move(o); }

Graphics& Graphics::operator=(Graphics&& o) noexcept {
    if (this == &o) return *this;
    // This context takes on another origin and clip below, so what it applied to its old surface
    // no longer counts.
    if (surface_ && surface_->appliedBy == this) surface_->appliedBy = nullptr;
    copyState(o);
    surface_ = std::move(o.surface_);
    // The mark names the old address. Clearing it makes the moved context apply itself afresh at
    // its next drawing call; the source is left without a surface, and its drawing calls return at
    // once.
    if (surface_ && surface_->appliedBy == &o) surface_->appliedBy = nullptr;
    origin_ = o.origin_;
    clip_ = o.clip_;
    width_ = o.width_;
    height_ = o.height_;
    return *this;
}

// Copies the public drawing state only; origin, clip and size are the callers' business. A state
// field added to the class must be added here too, or Clip and moves would lose it.
void Graphics::copyState(const Graphics& o) {
    ForeColor = o.ForeColor;
    PenWidth = o.PenWidth;
    PenHeight = o.PenHeight;
    TextFont = o.TextFont;
    TextSize = o.TextSize;
    Bold = o.Bold;
    Italic = o.Italic;
    Underline = o.Underline;
    AntiAlias = o.AntiAlias;
    Transparency = o.Transparency;
}

int Graphics::Width() const { return int(std::floor(width_)); }
int Graphics::Height() const { return int(std::floor(height_)); }
QPainter* Graphics::painter() const { return surface_ ? surface_->painter : nullptr; }

Graphics Graphics::Clip(double x, double y, double w, double h) const {
    QPointF origin = origin_ + QPointF(x, y);
    QRectF box(origin, QSizeF(std::max(0.0, w), std::max(0.0, h)));
    // Intersecting with the parent's clip keeps a nested context from drawing outside any of its
    // ancestors. With a parent origin of (10, 10), Clip(5, 5, 20, 20) starts at (15, 15) and its
    // box ends at (35, 35) before the cut.
    Graphics sub(surface_, origin, clip_.intersected(box));
    // The size is the one asked for, not what the clip left of it, so layout by Width() and
    // Height() does not change when the box is partly cut off.
    sub.width_ = std::max(0.0, w);
    sub.height_ = std::max(0.0, h);
    sub.copyState(*this);
    return sub;
}

// Puts this context's origin, clip and state on the shared painter.
void Graphics::apply(bool forText) const {
    Surface& s = *surface_;
    QPainter* p = s.painter;
    if (s.appliedBy != this) {
        // The order matters: setTransform replaces the last context's translation, and both clips
        // are set before translate because clip_ is measured from the surface's origin, not from
        // this context's.
        p->setTransform(s.baseTransform);
        if (s.baseClipping) {
            p->setClipRegion(s.baseClip);
            p->setClipRect(clip_, Qt::IntersectClip);
        } else {
            p->setClipRect(clip_);
        }
        p->translate(origin_);
        s.appliedBy = this;
    }
    // Set at each call, even for the same context, because the state fields may be written between
    // two calls. Transparency 25 gives opacity 0.75; values outside 0 to 100 are held to the ends.
    p->setOpacity(std::clamp(1.0 - Transparency / 100.0, 0.0, 1.0));
    p->setRenderHint(QPainter::Antialiasing, forText || AntiAlias);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    if (forText) {
        (void)TextAscent();  // refreshes the font cache
        p->setFont(s.font);
    }
}

double Graphics::TextAscent() const {
    Surface& s = *surface_;
    const Surface::FontKey key{(TextFont.isEmpty() || TextFont == "System") ? defaultFamily() : TextFont,
                               TextSize > 0 ? TextSize : DefaultTextSize, Bold, Italic, Underline};
    // The cache holds a single font for all contexts on the surface, so each use of metrics or
    // font has to come after this check; another context may have replaced them since.
    if (!s.metrics || !(key == s.fontKey)) {
        QFont f(key.family);
        // Pixel sizes are whole and must be above zero: 12.4 becomes 12, and 0.3 is raised to 1.
        f.setPixelSize(std::max(1, int(std::lround(key.size))));
        f.setBold(Bold);
        f.setItalic(Italic);
        f.setUnderline(Underline);
        s.font = f;
        s.fontKey = key;
        s.metrics = std::make_unique<QFontMetricsF>(f);
    }
    return s.metrics->ascent();
}

double Graphics::TextHeight() const {
    TextAscent();
    return surface_->metrics->height();
}

QStringList Graphics::lines(const QString& text, double wrapWidth, qsizetype most) const {
    TextAscent();
    QString t = text;
    // CR LF goes first; otherwise its CR would become a line end of its own and add an empty line.
    t.replace("\r\n", "\n").replace('\r', '\n');
    QStringList paragraphs = t.split('\n');
    if (paragraphs.size() > most) paragraphs.resize(most);
    if (wrapWidth <= 0) return paragraphs;
    QStringList out;
    for (const QString& para : paragraphs) {
        if (out.size() >= most) break;
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(para, surface_->font);
        QTextOption opt;
        // Breaks between words only: a word wider than the line runs on and
        // is cut by the clip, never split in two.
        opt.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && out.size() < most; line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before the line's
            // length is read and before the next line is created.
            line.setLineWidth(wrapWidth);
            // Trimming drops the space left at the break, and with it any indent at the start of a
            // wrapped paragraph.
            out << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return out;
}

void Graphics::DrawString(const QString& text, double x, double y, double wrapWidth, bool condense) {
    if (!surface_ || text.isEmpty()) return;
    apply(true);
    QPainter* p = surface_->painter;
    p->setPen(toQColor(ForeColor));
    if (condense && wrapWidth > 0) {
        QString one = text;
        one.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
        p->drawText(QPointF(x, y), surface_->metrics->elidedText(one, Qt::ElideRight, wrapWidth));
        return;
    }
    const double step = surface_->metrics->height();
    // A line whose baseline lies two lines below the clip shows nothing (no
    // glyph reaches that far above its baseline): from there on nothing is
    // laid out or drawn. The lines before it break as they always do.
    const double below = (clip_.bottom() - origin_.y() - y) / step;
    // With a step of 15, a clip bottom at 100, origin 0 and y = 12, below is 5.87 and most is 8:
    // the last baseline is at 117, and a ninth at 132 would pass the limit of 130.
    const qsizetype most = below < -2 ? 0 : qsizetype(std::floor(below)) + 3;
    const QStringList ls = lines(text, wrapWidth, most);
    for (int i = 0; i < ls.size(); ++i) p->drawText(QPointF(x, y + i * step), ls[i]);
}

double Graphics::StringWidth(const QString& text) const {
    if (!surface_) return 0;
    double w = 0;
    // The call to lines() also refreshes the metrics that the loop reads.
    for (const QString& l : lines(text, 0)) w = std::max(w, surface_->metrics->horizontalAdvance(l));
    return w;
}

double Graphics::StringHeight(const QString& text, double wrapWidth) const {
    if (!surface_) return 0;
    // Empty text still counts as one line, since splitting it gives one empty paragraph.
    return lines(text, wrapWidth).size() * TextHeight();
}

namespace {

// The painter keeps its pen and brush between calls and between contexts, so both are set here;
// without NoBrush an outline would be filled with the last shape's colour.
void usePen(QPainter* p, Color c, int width) {
    QPen pen(toQColor(c));
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
}

void useBrush(QPainter* p, Color c) {
    p->setPen(Qt::NoPen);
    p->setBrush(toQColor(c));
}

}  // namespace

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    if (!surface_) return;
    apply(false);
    QPainter* p = surface_->painter;
    const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
    if (pw == 1 && ph == 1) {
        usePen(p, ForeColor, 1);
        if (x1 == x2 && y1 == y2)
            p->drawPoint(QPointF(x1, y1));
        else
            p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
        return;
    }
    // A thick pen hangs below and right of the line, as a pen tip of pw by ph.
    usePen(p, ForeColor, std::max(pw, ph));
    p->setPen(QPen(toQColor(ForeColor), std::max(pw, ph), Qt::SolidLine, Qt::FlatCap));
    // A stroke is centred on its path. Moving it by half the pen, 1 pixel each way for a 3 by 3
    // pen, puts its upper left edge on the given points.
    const QPointF shift((pw - 1) / 2.0, (ph - 1) / 2.0);
    // Level and upright lines are filled as boxes that include the pen tip at the far end: from x
    // 10 to 20 with a pen 3 wide and 2 high, the box is 13 by 2.
    if (y1 == y2)
        p->fillRect(QRectF(std::min(x1, x2), y1, std::abs(x2 - x1) + pw, ph), toQColor(ForeColor));
    else if (x1 == x2)
        p->fillRect(QRectF(x1, std::min(y1, y2), pw, std::abs(y2 - y1) + ph), toQColor(ForeColor));
    else
        p->drawLine(QPointF(x1, y1) + shift, QPointF(x2, y2) + shift);
}

void Graphics::DrawRect(double x, double y, double w, double h) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    QPainter* p = surface_->painter;
    const QColor c = toQColor(ForeColor);
    // The pen is never thicker than the box, so no strip reaches outside it.
    const double pw = std::min<double>(std::max(1, PenWidth), w), ph = std::min<double>(std::max(1, PenHeight), h);
    // Four strips that never overlap, so a transparent colour is laid once.
    p->fillRect(QRectF(x, y, w, ph), c);
    if (h > ph) p->fillRect(QRectF(x, y + h - ph, w, ph), c);
    if (h > 2 * ph) {
        p->fillRect(QRectF(x, y + ph, pw, h - 2 * ph), c);
        if (w > pw) p->fillRect(QRectF(x + w - pw, y + ph, pw, h - 2 * ph), c);
    }
}

void Graphics::FillRect(double x, double y, double w, double h) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    surface_->painter->fillRect(QRectF(x, y, w, h), toQColor(ForeColor));
}

namespace {

// Outline boxes run through pixel centres so that w by h pixels are covered.
QRectF outlineBox(double x, double y, double w, double h, int pen) {
    // For w = 10 and a pen of 1 the path is 9 wide and touches 10 pixels; a pen of 3 moves it in
    // by 1 and makes it 7 wide. A pen wider than the box leaves a path of size 0.
    const double inset = (pen - 1) / 2.0;
    return QRectF(x + inset, y + inset, std::max(0.0, w - pen), std::max(0.0, h - pen));
}

}  // namespace

void Graphics::DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    const int pen = std::max(1, std::max(PenWidth, PenHeight));
    usePen(surface_->painter, ForeColor, pen);
    const QRectF box = outlineBox(x, y, w, h, pen);
    // The arc sizes are full widths and heights of the corner ellipse, so the radii are half of
    // them: 16 gives 8, held to half the box.
    surface_->painter->drawRoundedRect(box, std::min(arcWidth / 2, box.width() / 2),
                                       std::min(arcHeight / 2, box.height() / 2));
}

void Graphics::FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    useBrush(surface_->painter, ForeColor);
    surface_->painter->drawRoundedRect(QRectF(x, y, w, h), std::min(arcWidth / 2, w / 2),
                                       std::min(arcHeight / 2, h / 2));
}

void Graphics::DrawOval(double x, double y, double w, double h) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    const int pen = std::max(1, std::max(PenWidth, PenHeight));
    usePen(surface_->painter, ForeColor, pen);
    surface_->painter->drawEllipse(outlineBox(x, y, w, h, pen));
}

void Graphics::FillOval(double x, double y, double w, double h) {
    if (!surface_ || w <= 0 || h <= 0) return;
    apply(false);
    // Qt's aliased ellipse fill leaves out edge rows; an outlined ellipse
    // through the pixel centres covers w by h as every other shape does.
    usePen(surface_->painter, ForeColor, 1);
    surface_->painter->setBrush(toQColor(ForeColor));
    surface_->painter->drawEllipse(outlineBox(x, y, w, h, 1));
}

void Graphics::DrawPolygon(const std::vector<QPointF>& points) {
    if (!surface_ || points.size() < 2) return;
    apply(false);
    usePen(surface_->painter, ForeColor, std::max(PenWidth, PenHeight));
    surface_->painter->drawPolygon(points.data(), int(points.size()));
}

void Graphics::FillPolygon(const std::vector<QPointF>& points) {
    if (!surface_ || points.size() < 3) return;
    apply(false);
    useBrush(surface_->painter, ForeColor);
    surface_->painter->drawPolygon(points.data(), int(points.size()));
}

void Graphics::DrawPicture(const Picture& picture, double x, double y, double w, double h, double sourceX,
                           double sourceY, double sourceW, double sourceH) {
    if (!surface_ || picture.Width() <= 0 || picture.Height() <= 0) return;
    // The source size is settled first because the destination takes its default from it. In a
    // picture 100 wide, sourceX 30 gives a source width of 70, and so w = 70. A start beyond the
    // picture gives a negative size and draws nothing.
    if (sourceW < 0) sourceW = picture.Width() - sourceX;
    if (sourceH < 0) sourceH = picture.Height() - sourceY;
    if (w < 0) w = sourceW;
    if (h < 0) h = sourceH;
    if (w <= 0 || h <= 0 || sourceW <= 0 || sourceH <= 0) return;
    apply(false);
    QPainter* p = surface_->painter;
    const bool scaled = w != sourceW || h != sourceH;
    // Set either way, since the hint stays on the shared painter; a copy at its own size keeps its
    // pixels unsmoothed.
    p->setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    p->drawImage(QRectF(x, y, w, h), picture.image(), QRectF(sourceX, sourceY, sourceW, sourceH));
}

Color Graphics::Pixel(int x, int y) const {
    if (!surface_ || !surface_->image) return 0;
    const QPoint at = (QPointF(x, y) + origin_).toPoint();
    // Only the image's edge limits a read; the context's clip does not.
    if (!surface_->image->rect().contains(at)) return 0;
    return fromQColor(surface_->image->pixelColor(at));
}

void Graphics::SetPixel(int x, int y, Color c) {
    if (!surface_) return;
    apply(false);
    QPainter* p = surface_->painter;
    const auto mode = p->compositionMode();
    // Source mode replaces the pixel, alpha included, where the usual mode would blend a
    // transparent colour with what is there. The old mode is put back because apply() does not
    // reset it.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRectF(x, y, 1, 1), toQColor(c));
    p->setCompositionMode(mode);
}

}  // namespace orv
