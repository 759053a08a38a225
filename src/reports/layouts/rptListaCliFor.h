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

// The list's texts, under "rptListaCliFor.<name>"; each label prints the
// first line of its text. kLblNote and kLblFoto appear on no label here.
#define ORVALEN_RPTLISTACLIFOR_TEXTS(X) \
    X(kLblDatStp, "Print Date")         \
    X(kLblNote, "Notes")                \
    X(kLblUtente, "USER")               \
    X(kLblCodice, "Code")               \
    X(kLblNome, "Name")                 \
    X(kLblCognome, "Last name")         \
    X(kLblRagSoc, "Business name")      \
    X(kLblInd, "Address")               \
    X(kLblFoto, "Photo")                \
    X(kLblCap, "Zip code")              \
    X(kLblCitta, "City")                \
    X(kLblProv, "Prov.")

class rptListaCliFor : public RegisterList {
public:
    rptListaCliFor();

#define ORVALEN_RPTLISTACLIFOR_TEXT_DECL(name, english) static QString name(const QString& language = {});
    ORVALEN_RPTLISTACLIFOR_TEXTS(ORVALEN_RPTLISTACLIFOR_TEXT_DECL)
#undef ORVALEN_RPTLISTACLIFOR_TEXT_DECL

    // Headings of the second line besides the address.
    std::shared_ptr<orv::ReportLabel> Label1;  // zip code
    std::shared_ptr<orv::ReportLabel> Label2;  // city
    std::shared_ptr<orv::ReportLabel> Label3;  // province
};
