#include "reports/printing/ReportKinds.h"

#include "platform/report/Report.h"

#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/layouts/rptListaEventi.h"

namespace ReportKinds {

namespace {

// The layout of the kind: the event list (0), the customer or supplier list
// (1) with photos or without; none for another kind.
std::shared_ptr<orv::Report> layoutOf(int64_t kind, bool withImages) {
    if (kind == 0) return std::make_shared<rptListaEventi>();
    if (kind != 1) return nullptr;
    if (withImages) return std::make_shared<rptListaCliForImage>();
    return std::make_shared<rptListaCliFor>();
}

std::shared_ptr<orv::Report> drawnWith(std::shared_ptr<orv::Report> report, const orv::ReportFonts& fonts) {
    report->Fonts = &fonts;
    return report;
}

}  // namespace

std::shared_ptr<orv::Report> NewEventList(const orv::ReportFonts& fonts) {
    return drawnWith(layoutOf(0, false), fonts);
}

std::shared_ptr<orv::Report> NewCliForList(bool withImages, const orv::ReportFonts& fonts) {
    return drawnWith(layoutOf(1, withImages), fonts);
}

std::shared_ptr<orv::Report> NewLike(int64_t kind, const std::shared_ptr<orv::Report>& shown) {
    std::shared_ptr<orv::Report> fresh =
        layoutOf(kind, dynamic_cast<const rptListaCliForImage*>(shown.get()) != nullptr);
    if (!fresh) return shown;
    // The same heading as the shown pages, in the same fonts.
    if (shown) {
        fresh->PageRow = shown->PageRow;
        fresh->Fonts = shown->Fonts;
    }
    return fresh;
}

}  // namespace ReportKinds
