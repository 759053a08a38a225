#pragma once
// What the printed lists share: a page header, a body printed once per row
// and a page footer, measured in millimetres, and at the top of every page
// the title band and the print date.
#include "platform/report/Report.h"

#include <memory>
#include <vector>

class ListReport : public orv::Report {
public:
    std::shared_ptr<orv::ReportSection> PageHeader;
    std::shared_ptr<orv::ReportSection> Body;
    std::shared_ptr<orv::ReportSection> PageFooter;

    std::shared_ptr<orv::ReportRectangleShape> RectangleShape1;  // the title band
    std::shared_ptr<orv::ReportLabel> LblDatStp;
    std::shared_ptr<orv::ReportDateLabel> RptDate;

protected:
    using Items = std::vector<std::shared_ptr<orv::ReportItem>>;
    struct SectionPlan {
        double height;
        Items items;  // in drawing order
    };

    explicit ListReport(const QString& printDateText);
    // Makes the three sections and installs them: header and footer on
    // every page, the body once per row as the group "detailGroup".
    void Install(SectionPlan header, SectionPlan body, SectionPlan footer);
};
