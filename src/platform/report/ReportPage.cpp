#include "platform/report/ReportPage.h"

#include "platform/report/ReportFonts.h"

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace orv {

// A text laid out in lines from (0, 0), and the extent of its lines.
struct LaidText {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
    double width = 0;
};

namespace {

QString fontKey(const ReportTextStyle& s) {
    return s.family + QLatin1Char('|') + QString::number(s.pointSize) + QLatin1Char('|') +
           QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-') + QLatin1Char(s.underline ? 'u' : '-');
}

QFont makeFont(const ReportTextStyle& s, const ReportFonts& fonts) {
    QFont f;
    // The program's own fonts, never a machine's substitute for the name.
    f.setFamilies(fonts.Families(s.family));
    f.setPointSizeF(s.pointSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    // Glyph positions independent of the resolution: paper and preview match.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QRectF scaled(const QRectF& r, double scale) {
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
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

LaidText layOut(const ReportPageEntry& e, const QFont& font, QPaintDevice* device, double boxWidth, double boxHeight,
                double spacing) {
    const ReportTextStyle& s = e.style;
    LaidText out;
    out.layout = std::make_unique<QTextLayout>(preparedText(s, e.text), font, device);
    QTextOption option;
    option.setWrapMode(s.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    out.layout->setTextOption(option);
    out.layout->setCacheEnabled(true);
    out.layout->beginLayout();
    for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
        line.setLineWidth(s.wordWrap ? boxWidth : 1e6);
        if (out.height > 0) out.height += spacing;
        line.setPosition(QPointF(0, out.height));
        out.height += line.height();
        out.width = std::max(out.width, line.naturalTextWidth());
        if (out.height > boxHeight * 4 + 1e4) break;  // far past the box: nothing more shows
    }
    out.layout->endLayout();
    return out;
}

// Enough for the texts of many pages; past it the cache starts again.
constexpr qsizetype kMostLaidTexts = 4096;

// Whether a line from `top`, `height` high, counts as shown in the box: 0
// when at least half of it lies inside (half of the box for a line taller
// than its box), below 0 when it lies above that, above 0 when below.
int lineShown(double top, double height, const QRectF& box) {
    const double inside = std::min(top + height, box.bottom()) - std::max(top, box.top());
    if (inside >= std::min(height, box.height()) / 2) return 0;
    return top + height / 2 > box.bottom() ? 1 : -1;
}

// How much narrower a one-line text is drawn to fit its box: 1 when it fits,
// is wrapped or several lines, or would have to shrink below three quarters.
double condensedScale(const ReportTextStyle& s, double textWidth, double boxWidth) {
    constexpr double kNarrowest = 0.75;
    if (s.multiline || s.wordWrap || textWidth <= boxWidth || textWidth <= 0) return 1;
    const double scale = boxWidth / textWidth;
    return scale >= kNarrowest ? scale : 1;
}

}  // namespace

struct ReportPainter::Caches {
    QHash<QString, QFont> fonts;
    QHash<QString, std::shared_ptr<LaidText>> texts;
};

ReportPainter::ReportPainter(QPainter& painter, double scale, const ReportFonts& fonts)
    : painter_(painter), scale_(scale), fonts_(fonts), caches_(std::make_unique<Caches>()) {}

ReportPainter::~ReportPainter() = default;

void ReportPainter::Paint(const ReportPage& page) {
    // Shapes are drawn sharp, as a printer draws them; text keeps its smoothing.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportPageEntry& e : page.entries) {
        switch (e.kind) {
        case ReportPageEntry::Kind::Box: paintBox(e); break;
        case ReportPageEntry::Kind::Text: paintText(e); break;
        case ReportPageEntry::Kind::Picture: paintPicture(e); break;
        }
    }
}

void ReportPainter::paintBox(const ReportPageEntry& e) {
    const QRectF box = scaled(e.box, scale_);
    if (e.filled) painter_.fillRect(box, toQColor(e.fill));
    const double w = std::min({e.borderWidth * scale_, box.width() / 2, box.height() / 2});
    if (w <= 0) return;
    // The border lies inside the box, so the box covers what it says.
    QPen pen(toQColor(e.border), w);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
}

const LaidText& ReportPainter::laidText(const ReportPageEntry& e, const QRectF& box) {
    const ReportTextStyle& s = e.style;
    const QString fkey = fontKey(s);
    auto font = caches_->fonts.find(fkey);
    if (font == caches_->fonts.end()) font = caches_->fonts.insert(fkey, makeFont(s, fonts_));
    const double spacing = s.lineSpacing * scale_;
    const QString key = fkey + QLatin1Char('|') + QString::number(int(s.multiline) | int(s.wordWrap) << 1) +
                        QLatin1Char('|') + QString::number(s.wordWrap ? box.width() : 0) + QLatin1Char('|') +
                        QString::number(spacing) + QLatin1Char('|') + e.text;
    if (caches_->texts.size() > kMostLaidTexts && !caches_->texts.contains(key)) caches_->texts.clear();
    std::shared_ptr<LaidText>& laid = caches_->texts[key];
    if (!laid)
        laid = std::make_shared<LaidText>(layOut(e, *font, painter_.device(), box.width(), box.height(), spacing));
    return *laid;
}

void ReportPainter::paintText(const ReportPageEntry& e) {
    const ReportTextStyle& s = e.style;
    const QRectF box = scaled(e.box, scale_);
    if (box.isEmpty()) return;
    const LaidText& laid = laidText(e, box);
    const double factor[] = {0, 0.5, 1};
    const double dy = (box.height() - laid.height) * factor[int(s.valign)];
    // A one-line text a little wider than its box (a date in a narrow column,
    // the printer's font wider than the layout's) is drawn narrower so that
    // it shows whole; anything else that does not fit is clipped.
    const double narrow = condensedScale(s, laid.width, box.width());
    // A word-wrapped text (a heading wrapped onto a second line) runs on
    // below its box, as far as its section reaches, rather than lose words.
    QRectF shownBox = box;
    if (s.wordWrap) {
        shownBox = box.united(QRectF(box.left(), box.top() + dy, box.width(), laid.height));
        shownBox.setBottom(std::max(box.bottom(), std::min(shownBox.bottom(), e.roomBottom * scale_)));
    }
    const bool clip = laid.height > shownBox.height() || (narrow == 1 && laid.width > box.width());
    if (clip || narrow != 1) {
        painter_.save();
        painter_.setClipRect(shownBox, Qt::IntersectClip);
    }
    if (narrow != 1) {
        painter_.translate(box.left(), 0);
        painter_.scale(narrow, 1);
        painter_.translate(-box.left(), 0);
    }
    painter_.setPen(toQColor(s.color));
    const double width = box.width() / narrow;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const double top = box.top() + dy;
        // Only the lines the box shows are drawn: a PDF's text layer would
        // otherwise hold the clipped ones, and a reader find what nobody sees.
        const int shown = lineShown(top + line.y(), line.height(), shownBox);
        if (shown > 0) break;
        if (shown < 0) continue;
        const double dx = (width - line.naturalTextWidth()) * factor[int(s.align)];
        drawShownPart(line, QPointF(box.left() + dx, top), box.left(), box.left() + width);
    }
    if (clip || narrow != 1) painter_.restore();
}

void ReportPainter::drawShownPart(const QTextLine& line, QPointF at, double left, double right) {
    constexpr double kEdge = 0.5;  // a rounding's worth past the box still counts as inside
    const double start = at.x() + line.x(), end = start + line.naturalTextWidth();
    if (start >= left - kEdge && end <= right + kEdge) return line.draw(&painter_, at);
    // The characters the box shows at least half of; the rest is neither
    // drawn nor written, as with the lines below the box.
    const int first = line.xToCursor(left - at.x(), QTextLine::CursorBetweenCharacters);
    const int last = line.xToCursor(right - at.x(), QTextLine::CursorBetweenCharacters);
    if (last <= first) return;
    for (const QGlyphRun& run : line.glyphRuns(first, last - first)) painter_.drawGlyphRun(at, run);
}

void ReportPainter::paintPicture(const ReportPageEntry& e) {
    const QRectF box = scaled(e.box, scale_);
    if (box.isEmpty()) return;
    QImage image = e.image;
    if (!e.encoded.isEmpty()) {
        QBuffer buffer;
        buffer.setData(e.encoded);
        QImageReader reader(&buffer);
        // Decoded at the size it is drawn at; Qt's allocation limit refuses
        // a picture that claims to be enormous.
        const QSize target = painter_.deviceTransform().mapRect(box).size().toSize();
        if (e.stretch && !target.isEmpty() && reader.canRead()) reader.setScaledSize(target);
        image = reader.read();
    }
    if (image.isNull()) return;
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    if (e.stretch) {
        painter_.drawImage(box, image);
    } else {
        const double pixel = e.pixelSize * scale_;
        painter_.drawImage(QRectF(box.topLeft(), QSizeF(image.width() * pixel, image.height() * pixel)), image);
    }
    painter_.restore();
}

}  // namespace orv
