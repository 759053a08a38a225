#include "reports/printing/ReportKinds.h"

#include "platform/report/Report.h"

#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/layouts/rptListaEventi.h"

namespace ReportKinds {

std::shared_ptr<orv::Report> NewEventList() { return std::make_shared<rptListaEventi>(); }

std::shared_ptr<orv::Report> NewCliForList(bool withImages) {
    if (withImages) return std::make_shared<rptListaCliForImage>();
    return std::make_shared<rptListaCliFor>();
}

std::shared_ptr<orv::Report> NewLike(int64_t kind, const std::shared_ptr<orv::Report>& shown) {
    std::shared_ptr<orv::Report> fresh;
    if (kind == 0) fresh = NewEventList();
    if (kind == 1) fresh = NewCliForList(dynamic_cast<const rptListaCliForImage*>(shown.get()) != nullptr);
    if (!fresh) return shown;
    // The same heading as the shown pages.
    if (shown) fresh->PageRow = shown->PageRow;
    return fresh;
}

}  // namespace ReportKinds
