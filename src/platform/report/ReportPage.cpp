#include "platform/report/ReportPage.h"

#include "platform/report/ReportFonts.h"

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace orv {

// A text laid out in lines from (0, 0), and the extent of its lines, in
// units of the layout: `scale` device units each. The glyphs of its lines as
// the device draws them are kept once drawn, for the texts that return.
struct LaidText {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
    double width = 0;
    double scale = 1;
    // Per line: what it covers from the origin, its blanks at its end left out.
    std::vector<std::pair<double, double>> extents;
    std::vector<std::vector<QGlyphRun>> drawn;  // per line; empty until drawn
};

namespace {

// What tells a text's font, and its layout, from the others'.
struct FontKey {
    QString family;
    double points = 0;
    int faces = 0;  // bold, italic, underline
    bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.family, k.points, k.faces); }

FontKey fontKey(const ReportTextStyle& s) {
    return {s.family, s.pointSize, int(s.bold) | int(s.italic) << 1 | int(s.underline) << 2};
}

struct TextKey {
    FontKey font;
    int lines = 0;     // multi-line, word-wrapped
    double width = 0;  // of a word-wrapped text, in layout units
    double spacing = 0;
    QString text;
    bool operator==(const TextKey&) const = default;
};
size_t qHash(const TextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, k.lines, k.width, k.spacing, k.text);
}

QFont makeFont(const ReportTextStyle& s, const ReportFonts& fonts) {
    QFont f;
    // The program's own fonts, never a machine's substitute for the name.
    f.setFamilies(fonts.Families(s.family));
    f.setPointSizeF(s.pointSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    // Unhinted outlines: the glyphs keep their shapes when drawn scaled from the layout size.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Texts are laid out in a font of this many pixels whatever its size, in its
// design metrics (which scale exactly), and drawn at their size on the
// device from that layout: a text so breaks into the same lines at every
// resolution. The size lies well under the 255 pixels past which Qt's
// FreeType engine keeps no glyph metrics and loads every glyph again.
constexpr int kLayoutPixels = 120;

// A font in pixels of the layout, and the points it stands for.
struct LayoutFont {
    QFont font;
    double points = 0;
};

LayoutFont layoutFont(QFont font) {
    const double points = font.pointSizeF();
    font.setPixelSize(kLayoutPixels);
    return {font, points};
}

// The fonts of the layout at their size on the device, made once each.
class DeviceFonts {
public:
    QRawFont Of(const QRawFont& laid, double unit) {
        const double pixels = laid.pixelSize() * unit;
        for (const Entry& e : entries_)
            if (e.pixels == pixels && e.laid == laid) return e.device;
        QRawFont device = laid;
        device.setPixelSize(pixels);
        entries_.push_back({laid, pixels, device});
        return device;
    }

private:
    struct Entry {
        QRawFont laid;
        double pixels;
        QRawFont device;
    };
    std::vector<Entry> entries_;
};

// The line's glyphs for its characters from `from` on, `length` of them, as
// the device draws them: `unit` device units per layout unit, from the
// layout's origin.
std::vector<QGlyphRun> deviceRuns(const QTextLine& line, int from, int length, double unit, DeviceFonts& fonts) {
    std::vector<QGlyphRun> out;
    for (QGlyphRun run : line.glyphRuns(from, length)) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p *= unit;
        const QRectF r = run.boundingRect();
        run.setRawFont(fonts.Of(run.rawFont(), unit));
        run.setPositions(positions);
        run.setBoundingRect(QRectF(r.topLeft() * unit, r.size() * unit));
        out.push_back(std::move(run));
    }
    return out;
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

// What the line's characters from `from` on, `length` of them, cover from
// the layout's origin, as the glyphs drawn for them lie; empty (first past
// second) when they draw none.
std::pair<double, double> extentOf(const QTextLine& line, int from, int length) {
    std::pair<double, double> out(1e300, -1e300);
    for (const QGlyphRun& run : line.glyphRuns(from, length)) {
        const QRectF r = run.boundingRect();
        out = {std::min(out.first, r.left()), std::max(out.second, r.right())};
    }
    return out;
}

// What the line covers, its blanks at its end left out (a right-to-left
// line has them at its left).
std::pair<double, double> lineExtent(const QTextLayout& layout, const QTextLine& line) {
    const QString& text = layout.text();
    int length = line.textLength();
    while (length > 0 && text[line.textStart() + length - 1].isSpace()) --length;
    const auto out = extentOf(line, line.textStart(), length);
    return out.first <= out.second ? out : std::pair<double, double>(line.x(), line.x());
}

// The entry's text in `font` (in pixels of the layout) laid out in a box of
// the given size in layout units.
LaidText layOut(const ReportPageEntry& e, const QFont& font, double boxWidth, double boxHeight, double spacing) {
    const ReportTextStyle& s = e.style;
    LaidText out;
    out.layout = std::make_unique<QTextLayout>(preparedText(s, e.text), font);
    QTextOption option;
    option.setWrapMode(s.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Every line from the left of its width: the painter places it.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setUseDesignMetrics(true);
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
    for (int i = 0; i < out.layout->lineCount(); ++i)
        out.extents.push_back(lineExtent(*out.layout, out.layout->lineAt(i)));
    return out;
}

// Enough for the texts of many pages; past it the cache starts again.
constexpr qsizetype kMostLaidTexts = 4096;
// A rounding's worth past an edge, in units of the display list, still counts as inside.
constexpr double kEdge = 0.5;
constexpr double kAlignFactor[] = {0, 0.5, 1};

// The narrowest a text is drawn to fit its box.
constexpr double kNarrowest = 0.75;

// How much narrower a text is drawn to fit its box: 1 when it fits or is
// several lines; a one-line text not below three quarters (1 then); a
// wrapped one, laid out at most that much wider than its box, by as much as
// its widest line needs.
double condensedScale(const ReportTextStyle& s, double textWidth, double boxWidth) {
    if (s.multiline || textWidth <= boxWidth || textWidth <= 0) return 1;
    const double scale = boxWidth / textWidth;
    if (s.wordWrap) return std::max(scale, kNarrowest);
    return scale >= kNarrowest ? scale : 1;
}

QString lineText(const QTextLayout& layout, const QTextLine& line) {
    return layout.text().mid(line.textStart(), line.textLength());
}

}  // namespace

// Where the lines of a text are drawn and which of their characters, in
// units of the layout, with the text's horizontal scale about its box's left edge.
struct TextPlan {
    struct Line {
        int index = 0;    // in the layout
        QPointF at;       // where the layout's origin goes for this line
        int length = -1;  // the characters drawn from the line's start; -1: the whole line
        QRectF box;       // what the line covers on the page
    };
    LaidText* laid = nullptr;
    double narrow = 1;
    double left = 0;
    std::vector<Line> lines;
    // Where a line taller than its room is cut, top and bottom; none for whole lines.
    std::optional<std::pair<double, double>> cut;
};

namespace {

// Whether a line from `top` lies in the room of its text: its top inside the
// box, its baseline above the room's end, nothing of it past its section.
bool lineFits(const QTextLine& line, double top, double boxTop, double roomBottom, double sectionBottom, double edge) {
    return top >= boxTop - edge && top + line.ascent() <= roomBottom + edge &&
           top + line.height() <= sectionBottom + edge;
}

// The lengths of the beginnings of `length` characters from `from` that
// end where the boundaries of the type fall, blanks before them left out.
std::vector<int> endsOf(QTextBoundaryFinder::BoundaryType type, const QString& text, int from, int length) {
    std::vector<int> out;
    QTextBoundaryFinder finder(type, text.constData() + from, length);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        if (!text[from + int(at) - 1].isSpace()) out.push_back(int(at));
    return out;
}

// How many characters of a line too wide for its box, drawn from `x`, show:
// the longest beginning of it in the text's order that ends with a word or
// a number and lies wholly between `left` and `right`; when not even its
// first word does, the longest such beginning of whole characters; 0 when
// nothing fits. Cut in the text's order, not where the glyphs lie, a number
// that runs left to right inside a right-to-left line shows whole or not at
// all. `covered` is what the shown characters cover from `x`.
int cutLength(const QTextLayout& layout, const QTextLine& line, double x, double left, double right, double edge,
              std::pair<double, double>& covered) {
    const int from = line.textStart();
    const auto inside = [&](int length) {
        const auto [first, last] = extentOf(line, from, length);
        return first <= last && x + first >= left - edge && x + last <= right + edge;
    };
    for (const auto type : {QTextBoundaryFinder::Word, QTextBoundaryFinder::Grapheme}) {
        // A longer beginning covers all that a shorter one does: the ends that fit come first.
        const std::vector<int> ends = endsOf(type, layout.text(), from, line.textLength());
        const auto past = std::partition_point(ends.begin(), ends.end(), inside);
        if (past == ends.begin()) continue;
        const auto [first, last] = extentOf(line, from, *(past - 1));
        covered = {x + first, x + last};
        return *(past - 1);
    }
    return 0;
}

// The room the lines of a text are placed in, in units of the layout.
struct TextRoom {
    QRectF box;
    double width = 0;  // of the box before the text's narrowing
    double edge = 0;
};

// Line i of the text with the layout's origin at `originY`, from the box's
// edge the style aligns it to; none when not even one character of it fits
// the box's width.
std::optional<TextPlan::Line> placeLine(const TextPlan& plan, const ReportTextStyle& s, int i, double originY,
                                        const TextRoom& room) {
    const QTextLayout& layout = *plan.laid->layout;
    const QTextLine line = layout.lineAt(i);
    const QRectF& box = room.box;
    const auto [first, last] = plan.laid->extents[size_t(i)];
    const double natural = last - first;
    // A line too wide for its box keeps its beginning: it starts at the
    // box's edge where its script starts.
    const bool tooWide = natural > room.width + room.edge;
    const double factor = tooWide ? (lineText(layout, line).isRightToLeft() ? 1 : 0) : kAlignFactor[int(s.align)];
    const double start = box.left() + (room.width - natural) * factor;
    TextPlan::Line shown;
    shown.index = i;
    shown.at = QPointF(start - first, originY);
    std::pair<double, double> covered(start, start + natural);
    if (tooWide) {
        shown.length = cutLength(layout, line, shown.at.x(), box.left(), box.left() + room.width, room.edge, covered);
        if (shown.length == 0) return std::nullopt;
    }
    const auto onPage = [&](double x) { return plan.left + (x - plan.left) * plan.narrow; };
    const double top = originY + line.y();
    shown.box = QRectF(QPointF(onPage(covered.first), top), QPointF(onPage(covered.second), top + line.height()));
    return shown;
}

// The lines of the laid-out text that show in the box, and where.
TextPlan planText(const ReportTextStyle& s, LaidText& laid, const QRectF& box, double sectionBottom, double edge) {
    TextPlan plan;
    plan.laid = &laid;
    plan.left = box.left();
    // A one-line text a little wider than its box (a date in a narrow column,
    // the printer's font wider than the layout's) is drawn narrower so that
    // it shows whole.
    plan.narrow = condensedScale(s, laid.width, box.width());
    const TextRoom room{box, box.width() / plan.narrow, edge};
    const double dy = (box.height() - laid.height) * kAlignFactor[int(s.valign)];
    if (sectionBottom <= 0) sectionBottom = box.bottom();
    // A word-wrapped text (a heading wrapped onto a second line) runs on
    // below its box, as far as its section reaches, rather than lose words.
    const double roomBottom = s.wordWrap ? std::max(box.bottom(), sectionBottom) : box.bottom();
    const QTextLayout& layout = *laid.layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double top = box.top() + dy + line.y();
        if (top > roomBottom) break;
        if (!lineFits(line, top, box.top(), roomBottom, sectionBottom, edge)) continue;
        if (std::optional<TextPlan::Line> shown = placeLine(plan, s, i, box.top() + dy, room))
            plan.lines.push_back(std::move(*shown));
    }
    // No line fits by height (a face that stands in is taller than the
    // layout's): the first one is printed all the same, from the box's top,
    // cut where its section ends, rather than leave the text out.
    const bool drawsInk = layout.lineCount() > 0 && laid.extents.front().first < laid.extents.front().second;
    if (plan.lines.empty() && drawsInk && box.top() < sectionBottom) {
        if (std::optional<TextPlan::Line> shown = placeLine(plan, s, 0, box.top() - layout.lineAt(0).y(), room)) {
            plan.cut = std::pair(box.top(), sectionBottom);
            shown->box.setBottom(std::min(shown->box.bottom(), sectionBottom));
            plan.lines.push_back(std::move(*shown));
        }
    }
    return plan;
}

// Whether the plan shows every line of its text whole.
bool showsWhole(const TextPlan& plan) {
    const auto whole = [](const TextPlan::Line& l) { return l.length < 0; };
    return !plan.cut && plan.lines.size() == size_t(plan.laid->layout->lineCount()) &&
           std::all_of(plan.lines.begin(), plan.lines.end(), whole);
}

}  // namespace

struct ReportPainter::Caches {
    QHash<FontKey, LayoutFont> fonts;
    QHash<TextKey, std::shared_ptr<LaidText>> texts;
    DeviceFonts deviceFonts;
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

LaidText& ReportPainter::laidText(const ReportPageEntry& e, const QRectF& box, double wrapWidth) {
    const ReportTextStyle& s = e.style;
    const FontKey fkey = fontKey(s);
    auto font = caches_->fonts.find(fkey);
    if (font == caches_->fonts.end()) font = caches_->fonts.insert(fkey, layoutFont(makeFont(s, fonts_)));
    // Device units per layout unit: the font's size on the device over its
    // size in the layout; one device throughout, so the font tells it.
    const double unit = font->points * painter_.device()->logicalDpiY() / 72.0 / font->font.pixelSize();
    const double spacing = s.lineSpacing * scale_ / unit, width = wrapWidth / unit;
    const TextKey key{fkey, int(s.multiline) | int(s.wordWrap) << 1, s.wordWrap ? width : 0, spacing, e.text};
    if (caches_->texts.size() > kMostLaidTexts && !caches_->texts.contains(key)) caches_->texts.clear();
    std::shared_ptr<LaidText>& laid = caches_->texts[key];
    if (!laid) {
        laid = std::make_shared<LaidText>(layOut(e, font->font, width, box.height() / unit, spacing));
        laid->scale = unit;
    }
    return *laid;
}

std::optional<TextPlan> ReportPainter::planOf(const ReportPageEntry& e) {
    const QRectF box = scaled(e.box, scale_);
    if (e.kind != ReportPageEntry::Kind::Text || box.isEmpty()) return std::nullopt;
    // Planned in the layout's units, drawn at the device's.
    const auto plan = [&](double wrapWidth) {
        LaidText& laid = laidText(e, box, wrapWidth);
        const double unit = laid.scale;
        return planText(e.style, laid, scaled(box, 1 / unit), e.roomBottom * scale_ / unit, kEdge * scale_ / unit);
    };
    TextPlan shown = plan(box.width());
    // A wrapped text whose room does not hold all its lines (a wider face
    // stands in, and a heading takes three lines) is drawn narrower, as a
    // one-line text is, so that it wraps into lines its room holds.
    if (e.style.wordWrap && !showsWhole(shown)) {
        TextPlan narrower = plan(box.width() / kNarrowest);
        if (showsWhole(narrower)) return narrower;
    }
    return shown;
}

std::vector<ReportShownLine> ReportPainter::ShownLines(const ReportPageEntry& e) {
    std::vector<ReportShownLine> out;
    const std::optional<TextPlan> plan = planOf(e);
    if (!plan) return out;
    const QTextLayout& layout = *plan->laid->layout;
    const double unit = plan->laid->scale / scale_;  // display-list units per layout unit
    for (const TextPlan::Line& l : plan->lines) {
        const QTextLine line = layout.lineAt(l.index);
        QString text = lineText(layout, line);
        if (l.length >= 0) text.truncate(l.length);
        text.remove(QChar(QChar::LineSeparator));
        out.push_back({scaled(l.box, unit), (l.box.top() + line.ascent()) * unit, text.trimmed()});
    }
    return out;
}

void ReportPainter::paintText(const ReportPageEntry& e) {
    const std::optional<TextPlan> plan = planOf(e);
    if (!plan || plan->lines.empty()) return;
    LaidText& laid = *plan->laid;
    const double unit = laid.scale;
    // Only a cut or narrowed text changes the painter; the others are drawn
    // in the device's units as they are.
    const bool narrowed = plan->narrow != 1;
    if (plan->cut || narrowed) painter_.save();
    if (plan->cut) {
        // Its top and bottom clip; its sides keep what overhangs the line's box.
        const QRectF& b = plan->lines.front().box;
        const QRectF kept(QPointF(b.left() - b.height(), plan->cut->first),
                          QPointF(b.right() + b.height(), plan->cut->second));
        painter_.setClipRect(scaled(kept, unit), Qt::IntersectClip);
    }
    if (narrowed) {
        painter_.translate(plan->left * unit, 0);
        painter_.scale(plan->narrow, 1);
        painter_.translate(-plan->left * unit, 0);
    }
    painter_.setPen(toQColor(e.style.color));
    laid.drawn.resize(size_t(laid.layout->lineCount()));
    for (const TextPlan::Line& l : plan->lines) {
        const QTextLine line = laid.layout->lineAt(l.index);
        const QPointF at = l.at * unit;
        if (l.length >= 0) {
            for (const QGlyphRun& run : deviceRuns(line, line.textStart(), l.length, unit, caches_->deviceFonts))
                painter_.drawGlyphRun(at, run);
            continue;
        }
        std::vector<QGlyphRun>& runs = laid.drawn[size_t(l.index)];
        if (runs.empty()) runs = deviceRuns(line, line.textStart(), line.textLength(), unit, caches_->deviceFonts);
        for (const QGlyphRun& run : runs) painter_.drawGlyphRun(at, run);
    }
    if (plan->cut || narrowed) painter_.restore();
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
