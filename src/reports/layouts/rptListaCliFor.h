#pragma once
// The printed list of customers or suppliers: one framed block of two lines
// per row of the list query, under the list's title and the data of the
// user it is printed for on every page.
//
//     rptListaCliFor report;
//     if (report.Run(rs.get(), &setup)) preview(report.Document());
//
// Each report is run once; printing again takes a new one.
#include "reports/layouts/RegisterList.h"

// The list's texts besides those of every register list; each label prints
// the first line of its text. kLblNote and kLblFoto appear on no label here.
#define ORVALEN_RPTLISTACLIFOR_TEXTS(X, C) \
    X(C, kLblInd, "Address")               \
    X(C, kLblCap, "Zip code")              \
    X(C, kLblCitta, "City")                \
    X(C, kLblProv, "Prov.")

class rptListaCliFor : public RegisterList {
public:
    rptListaCliFor();

    ORVALEN_REGISTERLIST_TEXTS(ORVALEN_LIST_TEXT_DECL, rptListaCliFor)
    ORVALEN_RPTLISTACLIFOR_TEXTS(ORVALEN_LIST_TEXT_DECL, rptListaCliFor)

    // Headings of the second line besides the address.
    std::shared_ptr<orv::ReportLabel> Label1;  // zip code
    std::shared_ptr<orv::ReportLabel> Label2;  // city
    std::shared_ptr<orv::ReportLabel> Label3;  // province
};
