#include "platform/report/ReportPage.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace orv {

namespace {

// Keeps the fonts of one page's drawing: building a font for every entry is
// slow, and a page has few styles.
class FontCache {
public:
    const QFont& For(const ReportTextStyle& s) {
        const QString key = s.family + QLatin1Char('|') + QString::number(s.pointSize) + QLatin1Char('|') +
                            QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-') +
                            QLatin1Char(s.underline ? 'u' : '-');
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return *it;
        QFont f;
        if (!s.family.isEmpty()) f.setFamily(s.family);
        f.setPointSizeF(s.pointSize);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        f.setUnderline(s.underline);
        // Glyph positions independent of the resolution: paper and preview match.
        f.setHintingPreference(QFont::PreferNoHinting);
        return *fonts_.insert(key, f);
    }

private:
    QHash<QString, QFont> fonts_;
};

QRectF scaled(const QRectF& r, double scale) {
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

void paintBox(QPainter& p, const ReportPageEntry& e, double scale) {
    const QRectF box = scaled(e.box, scale);
    if (e.filled) p.fillRect(box, toQColor(e.fill));
    const double w = std::min({e.borderWidth * scale, box.width() / 2, box.height() / 2});
    if (w <= 0) return;
    // The border lies inside the box, so the box covers what it says.
    QPen pen(toQColor(e.border), w);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
}

// The text as the style lays it out: line ends start lines only where the
// text may have several.
QString preparedText(const ReportTextStyle& s, QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool lines = s.multiline || s.wordWrap;
    text.replace(QLatin1Char('\n'), lines ? QChar(QChar::LineSeparator) : QChar(u' '));
    return text;
}

void paintText(QPainter& p, const ReportPageEntry& e, double scale, FontCache& fonts) {
    const ReportTextStyle& s = e.style;
    const QRectF box = scaled(e.box, scale);
    if (box.isEmpty()) return;
    QTextLayout layout(preparedText(s, e.text), fonts.For(s), p.device());
    QTextOption option;
    option.setWrapMode(s.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    const double spacing = s.lineSpacing * scale;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(s.wordWrap ? box.width() : 1e6);
        if (height > 0) height += spacing;
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height > box.height() * 4 + 1e4) break;  // far past the box: nothing more shows
    }
    layout.endLayout();
    const double factor[] = {0, 0.5, 1};
    const double dy = (box.height() - height) * factor[int(s.valign)];
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setPen(toQColor(s.color));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double dx = (box.width() - line.naturalTextWidth()) * factor[int(s.align)];
        line.draw(&p, QPointF(box.left() + dx, box.top() + dy));
    }
    p.restore();
}

void paintPicture(QPainter& p, const ReportPageEntry& e, double scale) {
    const QRectF box = scaled(e.box, scale);
    if (box.isEmpty()) return;
    QImage image = e.image;
    if (!e.encoded.isEmpty()) {
        QBuffer buffer;
        buffer.setData(e.encoded);
        QImageReader reader(&buffer);
        // Decoded at the size it is drawn at; Qt's allocation limit refuses
        // a picture that claims to be enormous.
        const QSize target = p.deviceTransform().mapRect(box).size().toSize();
        if (e.stretch && !target.isEmpty() && reader.canRead()) reader.setScaledSize(target);
        image = reader.read();
    }
    if (image.isNull()) return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    if (e.stretch) {
        p.drawImage(box, image);
    } else {
        const double pixel = e.pixelSize * scale;
        p.drawImage(QRectF(box.topLeft(), QSizeF(image.width() * pixel, image.height() * pixel)), image);
    }
    p.restore();
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, double scale) {
    FontCache fonts;
    // Shapes are drawn sharp, as a printer draws them; text keeps its smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportPageEntry& e : page.entries) {
        switch (e.kind) {
        case ReportPageEntry::Kind::Box: paintBox(painter, e, scale); break;
        case ReportPageEntry::Kind::Text: paintText(painter, e, scale, fonts); break;
        case ReportPageEntry::Kind::Picture: paintPicture(painter, e, scale); break;
        }
    }
}

}  // namespace orv
