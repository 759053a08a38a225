#pragma once
// What the printed lists share: a page header, a body printed once per row
// and a page footer, measured in millimetres, and at the top of every page
// the title band and the print date.
#include "platform/report/Report.h"

#include <QString>
#include <memory>
#include <vector>

// A list's texts come as an X-macro list of X(Class, name, English text);
// each is read anew under "<Class>.<name>", the English text by default.
#define ORVALEN_LIST_TEXT_DECL(Class, name, english) static QString name(const QString& language = {});
#define ORVALEN_LIST_TEXT_DEF(Class, name, english) \
    QString Class::name(const QString& language) { return listitems::ListText(#Class "." #name, english, language); }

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
