/*
 * Gives the lists their common top items and turns finished item lists into the report's sections.
 * The constructor only makes the title band and the print date; they are drawn once the derived
 * list names them in its header plan. Install comes last, as the sections take copies of the
 * pointers: an item assigned to a member afterwards would not reach them.
 */
#include "reports/layouts/ListReport.h"

#include "reports/layouts/ListItems.h"

using namespace listitems;

namespace {

std::shared_ptr<orv::ReportSection> section(const char* name, double height,
                                            const std::vector<std::shared_ptr<orv::ReportItem>>& items) {
    auto s = std::make_shared<orv::ReportSection>(QString::fromUtf8(name), height);
    for (const auto& item : items) s->Add(item);
    return s;
}

}  // namespace

ListReport::ListReport(const QString& printDateText) : orv::Report(orv::ReportUnit::Millimetre) {
    // The band ends at 1.06 + 12.17 = 13.23 mm, just above the date line at 13.72.
    RectangleShape1 = Rectangle("RectangleShape1", {2, 1.06, 195, 12.17}, 0xF2F2F2);
    LblDatStp = Label("LblDatStp", {3.56, 13.72, 25.15, 5.33}, printDateText, kBold);
    RptDate = RunDate("RptDate", {31.75, 13.72, 21.08, 5.33});
}

void ListReport::Install(SectionPlan header, SectionPlan body, SectionPlan footer) {
    PageHeader = section("PageHeader", header.height, header.items);
    Body = section("Body", body.height, body.items);
    PageFooter = section("PageFooter", footer.height, footer.items);
    SetPageHeader(PageHeader);
    SetPageFooter(PageFooter);
    auto group = std::make_shared<orv::ReportGroup>(QStringLiteral("detailGroup"));
    group->DetailSection = Body;
    AddGroup(group);
}
