#pragma once
// The printed list of customers or suppliers with each record's notes and
// photo: the list of rptListaCliFor with a taller block per row, the photo
// stretched over its box at the right.
//
//     rptListaCliForImage report;
//     if (report.Run(rs.get(), &setup)) preview(report.Document());
//
// Each report is run once; printing again takes a new one.
#include "reports/layouts/RegisterList.h"

// The list's text besides those of every register list; each label prints
// the first line of its text.
#define ORVALEN_RPTLISTACLIFORIMAGE_TEXTS(X, C) X(C, kLblIndCapCittaProv, "Address/Cap/City/Prov.")

class rptListaCliForImage : public RegisterList {
public:
    rptListaCliForImage();

    ORVALEN_REGISTERLIST_TEXTS(ORVALEN_LIST_TEXT_DECL, rptListaCliForImage)
    ORVALEN_RPTLISTACLIFORIMAGE_TEXTS(ORVALEN_LIST_TEXT_DECL, rptListaCliForImage)

    std::shared_ptr<orv::ReportLabel> LblNote;
    std::shared_ptr<orv::ReportLabel> LblFoto;
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape2;  // band of the record's first line
    std::shared_ptr<orv::ReportField> NOTE;
    std::shared_ptr<orv::ReportPicture> FOTO;  // reads PICTURE
};
