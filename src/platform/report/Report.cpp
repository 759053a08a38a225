/*
 * Lays the rows of a record set out into pages and keeps them as a ReportDocument. Run checks the
 * data, the fonts and the bound columns, turns the set-up into a PageFrame in device units, and
 * has a ReportPaginator walk the rows once. The paginator holds the report and the frame by
 * reference, so both must outlive it. Items are filled and put on the page as the walk goes, so
 * their values are those of the row at hand.
 */
#include "platform/report/Report.h"

#include "platform/Database.h"

#include <cmath>
#include <exception>

namespace orv {

namespace {

// 72 per inch, as the engine has always rounded it.
constexpr double kUnitsPerMillimetreAt72 = 2.83464566929;
constexpr double kPointsPerInch = 72;
// A row may pass the footer by this much (rounding of section heights).
constexpr double kFitSlack = 1e-6;

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }
// Unlike finiteOrZero, this also drops negatives: an item may lie at -5, but a width of -5 counts
// as 0.
double sizeOrZero(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Where the parts of a page lie, in device units.
struct PageFrame {
    double unitsPerMM = kUnitsPerMillimetreAt72;
    double unitsPerPoint = 1;
    double left = 0;
    double top = 0;
    double bottom = 0;  // the lowest point the footer may reach
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double resolution = kPointsPerInch;

    static PageFrame For(const PrinterSetup* setup) {
        PageFrame f;
        const PrinterSetup defaults;
        const PrinterSetup& s = setup ? *setup : defaults;
        // Without a set-up the defaults give only paper, orientation and margins; the resolution
        // is 72, not their 300. At 300 dpi a millimetre is about 11.81 units and a point about
        // 4.17.
        f.unitsPerMM = Report::DeviceUnitsPerMillimetre(setup);
        f.resolution = setup ? double(setup->HorizontalResolution()) : kPointsPerInch;
        f.unitsPerPoint = f.resolution / kPointsPerInch;
        f.paper = s.PageSize;
        f.orientation = s.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        const QSizeF paper = s.PaperSize();
        f.left = sizeOrZero(s.Margins.left()) * f.unitsPerMM;
        f.top = sizeOrZero(s.Margins.top()) * f.unitsPerMM;
        f.bottom = (paper.height() - sizeOrZero(s.Margins.bottom())) * f.unitsPerMM;
        return f;
    }
};

}  // namespace

// Lays the rows out page by page: the header and footer when a page starts
// (with that page's first row), then one detail per group and row while it
// fits above the footer.
class ReportPaginator {
public:
    ReportPaginator(const Report& report, const PageFrame& frame, Date runStart)
        : report_(report), frame_(frame), runStart_(runStart) {}

    std::vector<ReportPage> Run(RecordSet& data) {
        // Starts at the row the data stands on and leaves it at the end. Each row gives one detail
        // per group, in the order the groups were added.
        for (; !data.AtEOF(); data.MoveNext())
            for (const auto& group : report_.groups_)
                if (group->DetailSection) placeDetail(*group->DetailSection, &data);
        // No rows, or no group with a detail section, still gives one page with header and footer,
        // filled from PageRow if it has a row.
        if (pages_.empty()) startPage(pageRow());
        return std::move(pages_);
    }

private:
    RecordSet* pageRow() const {
        RecordSet* row = report_.PageRow.get();
        return row && !row->AtEOF() ? row : nullptr;
    }
    double height(const ReportSection* s) const { return s ? sizeOrZero(s->Height) * frame_.unitsPerMM : 0; }

    void placeDetail(const ReportSection& detail, RecordSet* row) {
        const double h = height(&detail);
        // A row moves whole to the next page, unless it stands alone there.
        if (pages_.empty() || (rowsOnPage_ > 0 && y_ + h > footerTop_ + kFitSlack)) startPage(row);
        placeSection(detail, y_, row);
        y_ += h;
        ++rowsOnPage_;
    }

    void startPage(RecordSet* row) {
        // Added before any section is placed, since placeSection takes the page number from the
        // count (the first page is 1) and emits into the last page.
        pages_.emplace_back();
        rowsOnPage_ = 0;
        // The footer is placed upwards from the bottom margin, and its top is the limit for the
        // details. It is filled now, so it shows the row that opened the page, not the last one on
        // it.
        footerTop_ = frame_.bottom - height(report_.footer_.get());
        if (report_.header_) placeSection(*report_.header_, frame_.top, row);
        if (report_.footer_) placeSection(*report_.footer_, footerTop_, row);
        y_ = frame_.top + height(report_.header_.get());
    }

    // Fills every item (fields take the row's values and raise their events),
    // then puts them on the page in the order they were added.
    void placeSection(const ReportSection& section, double top, RecordSet* row) {
        const ReportContext context{row, int64_t(pages_.size()), runStart_};
        // Boxes are computed only after every item is filled, so a position or size changed during
        // a later item's Fill still counts for an earlier item.
        for (const auto& item : section.Items()) item->Fill(context);
        const double u = frame_.unitsPerMM;
        for (const auto& item : section.Items()) {
            ReportPlacement at;
            at.box = QRectF(frame_.left + finiteOrZero(item->Left) * u, top + finiteOrZero(item->Top) * u,
                            sizeOrZero(item->Width) * u, sizeOrZero(item->Height) * u);
            at.deviceUnitsPerPoint = frame_.unitsPerPoint;
            at.sectionBottom = top + height(&section);
            item->Emit(context, at, pages_.back());
        }
    }

    const Report& report_;
    const PageFrame& frame_;
    Date runStart_;
    std::vector<ReportPage> pages_;
    double y_ = 0;
    double footerTop_ = 0;
    int64_t rowsOnPage_ = 0;
};

void ReportSection::Add(std::shared_ptr<ReportItem> item) {
    if (item) items_.push_back(std::move(item));
}

Report::~Report() = default;

void Report::AddGroup(std::shared_ptr<ReportGroup> group) {
    if (group) groups_.push_back(std::move(group));
}

double Report::DeviceUnitsPerMillimetre(const PrinterSetup* setup) {
    return setup ? double(setup->HorizontalResolution()) / 25.4 : kUnitsPerMillimetreAt72;
}

// The pointers are borrowed from the report and hold only while it keeps these sections.
std::vector<const ReportSection*> Report::sections() const {
    std::vector<const ReportSection*> out;
    if (header_) out.push_back(header_.get());
    if (footer_) out.push_back(footer_.get());
    for (const auto& g : groups_)
        if (g->DetailSection) out.push_back(g->DetailSection.get());
    return out;
}

Status Report::checkColumns(RecordSet& data) const {
    for (const ReportSection* s : sections())
        for (const auto& item : s->Items()) {
            // An empty name means the item reads no column, so there is nothing to look up.
            const QString column = item->BoundColumn();
            if (!column.isEmpty() && data.ColumnIndex(column) < 0)
                return Status::Failure(QStringLiteral("The report item %1 reads the column %2, which the data lacks")
                                           .arg(item->Name, column));
        }
    return {};
}

Status Report::Run(RecordSet* data, const PrinterSetup* setup) {
    // Dropped first, so that a failed run cannot leave the previous run's document behind.
    document_.reset();
    if (!data) return Status::Failure(QStringLiteral("The report has no data to read"));
    if (!Fonts) return Status::Failure(QStringLiteral("The report has no fonts to draw with"));
    if (Status columns = checkColumns(*data); !columns) return columns;
    const PageFrame frame = PageFrame::For(setup);
    try {
        // The time is read once, so every page carries the same start.
        ReportPaginator paginator(*this, frame, Now ? Now() : Date::Now());
        std::vector<ReportPage> pages = paginator.Run(*data);
        // Set only after the whole layout is done: an exception from a row or an item leaves
        // document_ null and comes back as a Failure.
        document_ = std::make_shared<ReportDocument>(std::move(pages), frame.paper, frame.orientation, frame.resolution,
                                                     *Fonts);
    } catch (const std::exception& e) {
        return Status::Failure(QStringLiteral("The report could not be laid out: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        return Status::Failure(QStringLiteral("The report could not be laid out"));
    }
    return {};
}

}  // namespace orv
