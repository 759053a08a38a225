#pragma once
// The report engine: a report of a page header, a page footer and groups
// whose detail section prints once per record, run over a record set into a
// document of pages kept as display lists.
//
//     Report r;                                 // measured in millimetres
//     r.Fonts = &fonts;                         // the application's (ReportFonts.h)
//     auto body = std::make_shared<ReportSection>("Body", 11);
//     body->Add(field);                         // drawn in the order added
//     auto group = std::make_shared<ReportGroup>("detailGroup");
//     group->DetailSection = body;
//     r.AddGroup(group);
//     if (r.Run(rs.get(), &setup)) show(r.Document()->Page(1));
//
// Pages start inside the set-up's margins; a detail that does not fit below
// the rows of a page moves whole to the next one; the page footer stands at
// the page's bottom; header and footer read the page's first row. An empty
// record set gives one page with header and footer, which read PageRow.
#include "platform/Date.h"
#include "platform/Result.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportPage.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace orv {

class RecordSet;
class ReportFonts;

class ReportSection {
public:
    ReportSection(QString name, double height) : Name(std::move(name)), Height(height) {}
    QString Name;
    double Height = 0;
    // Items are drawn in the order they were added.
    void Add(std::shared_ptr<ReportItem> item);
    const std::vector<std::shared_ptr<ReportItem>>& Items() const { return items_; }

private:
    std::vector<std::shared_ptr<ReportItem>> items_;
};

class ReportGroup {
public:
    explicit ReportGroup(QString name) : Name(std::move(name)) {}
    QString Name;
    std::shared_ptr<ReportSection> DetailSection;  // printed once per record
};

// The pages of a successful run.
class ReportDocument {
public:
    // The fonts must outlive the document: its pages are drawn with them.
    ReportDocument(std::vector<ReportPage> pages, QPageSize paper, QPageLayout::Orientation orientation,
                   double resolution, const ReportFonts& fonts);

    int64_t PageCount() const { return int64_t(pages_.size()); }
    // Page n (from 1) drawn at the run's resolution; a null image for a page
    // that does not exist. Drawn anew at every call, kept nowhere.
    QImage Page(int64_t n) const;
    // The display list of page n (from 1), or null.
    const ReportPage* PageEntries(int64_t n) const;
    // The lines of a text entry of a page as Page draws them, in device
    // units of the run; none for another entry.
    std::vector<ReportShownLine> ShownLines(const ReportPageEntry& e) const;
    double Resolution() const { return resolution_; }
    // The page in device units of the run.
    QSizeF PageSize() const;
    // Every page onto the printer (paper or PDF), a page break between pages,
    // on the document's paper and orientation.
    [[nodiscard]] Status Print(QPrinter& printer) const;

private:
    std::vector<ReportPage> pages_;
    QPageSize paper_;
    QPageLayout::Orientation orientation_;
    double resolution_;
    const ReportFonts* fonts_;
};

enum class ReportUnit { Millimetre };

class Report {
public:
    explicit Report(ReportUnit unit = ReportUnit::Millimetre) : unit_(unit) {}
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void SetPageHeader(std::shared_ptr<ReportSection> section) { header_ = std::move(section); }
    void SetPageFooter(std::shared_ptr<ReportSection> section) { footer_ = std::move(section); }
    void AddGroup(std::shared_ptr<ReportGroup> group);
    ReportUnit Unit() const { return unit_; }

    // The row the page header and footer read on a page without rows (an
    // empty list), at its current row; null: they read no row there. The
    // values a list prints on every page (its title, whom it is for) so
    // print with no rows too.
    std::shared_ptr<RecordSet> PageRow;

    // The clock the date labels read when a run starts.
    std::function<Date()> Now = [] { return Date::Now(); };
    // The fonts the pages are drawn with, the application's; they must
    // outlive the report's documents. A run without them fails.
    const ReportFonts* Fonts = nullptr;

    // Reads the record set from its current row to its end and lays out the
    // pages with the set-up (none: A4 portrait at 72 dpi). No fonts, a
    // column that an item reads and the record set lacks, or a failure while
    // laying out, fails the run and leaves no document.
    [[nodiscard]] Status Run(RecordSet* data, const PrinterSetup* setup = nullptr);
    // The last successful run's pages; null before one or after a failure.
    std::shared_ptr<ReportDocument> Document() const { return document_; }

    // Device units of one millimetre with the set-up (72 dpi without one).
    static double DeviceUnitsPerMillimetre(const PrinterSetup* setup);

private:
    friend class ReportPaginator;
    Status checkColumns(RecordSet& data) const;
    std::vector<const ReportSection*> sections() const;

    ReportUnit unit_;
    std::shared_ptr<ReportSection> header_, footer_;
    std::vector<std::shared_ptr<ReportGroup>> groups_;
    std::shared_ptr<ReportDocument> document_;
};

}  // namespace orv
