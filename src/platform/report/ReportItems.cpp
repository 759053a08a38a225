/*
 * Fills report items from the row at hand and turns them into entries appended to a page, which
 * the painter draws in that order. Fill has to come before Emit for each row: it leaves a field's
 * value in Text or a picture's bytes in bytes_, and Emit, being const, reads that state. Text
 * items share one Emit and differ through Shown, which can take the date or page number from the
 * context. Border widths and line spacing are converted from points to device units here, while
 * font sizes stay in points.
 */
#include "platform/report/ReportItems.h"

#include "platform/Database.h"
#include "platform/report/ReportPage.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace orv {

ReportItem::~ReportItem() = default;

namespace {

// A filled box, with the border given in device units (0: none).
void putBox(ReportPage& page, const QString& item, const QRectF& box, Color fill, Color border = 0,
            double borderWidth = 0) {
    ReportPageEntry e;
    e.kind = ReportPageEntry::Kind::Box;
    e.box = box;
    e.filled = true;
    e.fill = fill;
    e.border = border;
    e.borderWidth = borderWidth;
    e.item = item;
    page.entries.push_back(std::move(e));
}

}  // namespace

void ReportRectangleShape::Emit(const ReportContext&, const ReportPlacement& at, ReportPage& page) const {
    // A negative, NaN or infinite width counts as no border, so none of these reaches the painter.
    const bool bordered = std::isfinite(BorderWidth) && BorderWidth > 0;
    putBox(page, Name, at.box, FillColor, BorderColor, bordered ? BorderWidth * at.deviceUnitsPerPoint : 0);
}

void ReportTextItem::Emit(const ReportContext& context, const ReportPlacement& at, ReportPage& page) const {
    // The background goes in before the text, since later entries are painted over earlier ones;
    // an item with empty text still shows its background.
    if (HasBackColor) putBox(page, Name, at.box, BackColor);
    QString text = Shown(context);
    if (text.isEmpty()) return;
    ReportPageEntry e;
    e.kind = ReportPageEntry::Kind::Text;
    e.box = at.box;
    e.text = std::move(text);
    const bool systemFont = TextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    e.style = ReportTextStyle{
        .family = systemFont ? QString() : TextFont,
        .pointSize = std::isfinite(TextSize) && TextSize > 0 ? std::min(TextSize, 1000.0) : 12,
        .bold = Bold,
        .italic = Italic,
        .underline = Underline,
        .color = TextColor,
        .align = HorizontalAlignment,
        .valign = VerticalAlignment,
        .lineSpacing = std::isfinite(LineSpacing) ? std::clamp(LineSpacing, 0.0, 1000.0) * at.deviceUnitsPerPoint : 0,
        .multiline = Multiline,
        .wordWrap = WordWrap,
    };
    // The painter lets a word-wrapped text run on below its box down to this line.
    e.roomBottom = at.sectionBottom;
    e.item = Name;
    page.entries.push_back(std::move(e));
}

namespace {

// A number pattern of "#", "0", "," and "." applied to a value: as many
// decimals as the pattern has after its point, at least as many integer
// digits as it has zeros before it, grouped by thousands when it has a comma.
QString formatNumber(double value, const QString& pattern) {
    // With "#,##0.00", whole is "#,##0", decimals is 2 and minDigits is 1, so 1234.5 becomes
    // "1234.50" and then "1,234.50".
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const int decimals =
        point < 0
            ? 0
            : int(pattern.mid(point + 1).count(QLatin1Char('0')) + pattern.mid(point + 1).count(QLatin1Char('#')));
    const int minDigits = int(whole.count(QLatin1Char('0')));
    // The sign is left off until the end so that padding and grouping count digits alone.
    QString digits = QString::number(std::fabs(value), 'f', std::min(decimals, 15));
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = digits.section(QLatin1Char('.'), 1);
    // With "#.00", 0.5 shows as ".50"; a pattern without decimals keeps its "0", so zero never
    // comes out blank.
    if (intPart == QLatin1String("0") && minDigits == 0 && decimals > 0) intPart.clear();
    while (intPart.size() < minDigits) intPart.prepend(QLatin1Char('0'));
    // Commas go in from the right, after the zero padding, so "0,000" turns 7 into "0,007".
    if (whole.contains(QLatin1Char(',')))
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    QString out = intPart;
    if (decimals > 0) out += QLatin1Char('.') + frac;
    // The minus depends on the rounded digits: -0.001 under "0.00" shows "0.00", not "-0.00".
    const bool negative =
        value < 0 && std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return negative ? QLatin1Char('-') + out : out;
}

// The value as the output format shows it.
QString formatted(const QString& value, const QString& format) {
    if (format.isEmpty()) return value;
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    return numeric && std::isfinite(number) ? formatNumber(number, format) : value;
}

}  // namespace

void ReportField::Fill(const ReportContext& context) {
    // A field bound to no column keeps its own text.
    if (!DataField.isEmpty()) {
        // Stays empty for a missing row, an absent column or a null, so the previous row's text is
        // not shown again.
        QString value;
        if (context.row)
            if (const DatabaseField f = context.row->Field(DataField); f && !f.IsNull())
                value = formatted(f.StringValue(), OutputFormat);
        Text = std::move(value);
    }
    // Raised for unbound fields too, and after Text is set, so a handler can replace the value.
    BeforePrinting(*this);
}

QString ReportDateLabel::Shown(const ReportContext& context) const {
    if (!Text.isEmpty()) return Text;
    const Date& d = context.runStart;
    if (DateStyle == ReportDateStyle::SQLDate) return d.SQLDate();
    return QLocale().toString(QDate(int(d.Year()), int(d.Month()), int(d.Day())), QLocale::ShortFormat);
}

QString ReportPageNumberLabel::Shown(const ReportContext& context) const {
    QString text = Text;
    return text.replace(Placeholder, QString::number(context.page));
}

void ReportPicture::Fill(const ReportContext& context) {
    // Cleared before the early return, so a picture from an earlier row cannot reappear.
    bytes_.clear();
    if (!context.row || DataField.isEmpty()) return;
    const DatabaseField f = context.row->Field(DataField);
    if (f && !f.IsNull()) bytes_ = f.BlobValue();
}

void ReportPicture::Emit(const ReportContext&, const ReportPlacement& at, ReportPage& page) const {
    // A bound picture without bytes draws nothing, even if Image is set.
    if (DataField.isEmpty() ? Image.isNull() : bytes_.isEmpty()) return;
    ReportPageEntry e;
    e.kind = ReportPageEntry::Kind::Picture;
    e.box = at.box;
    e.encoded = bytes_;
    if (DataField.isEmpty()) e.image = Image;
    e.stretch = Stretch;
    e.pixelSize = at.deviceUnitsPerPoint;
    e.item = Name;
    page.entries.push_back(std::move(e));
}

}  // namespace orv
