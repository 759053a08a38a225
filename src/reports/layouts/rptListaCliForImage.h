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

// The list's texts, under "rptListaCliForImage.<name>"; each label prints
// the first line of its text.
#define ORVALEN_RPTLISTACLIFORIMAGE_TEXTS(X)         \
    X(kLblDatStp, "Print Date")                      \
    X(kLblNote, "Notes")                             \
    X(kLblUtente, "USER")                            \
    X(kLblCodice, "Code")                            \
    X(kLblNome, "Name")                              \
    X(kLblCognome, "Last name")                      \
    X(kLblRagSoc, "Business name")                   \
    X(kLblIndCapCittaProv, "Address/Cap/City/Prov.") \
    X(kLblFoto, "Photo")

class rptListaCliForImage : public RegisterList {
public:
    rptListaCliForImage();

#define ORVALEN_RPTLISTACLIFORIMAGE_TEXT_DECL(name, english) static QString name(const QString& language = {});
    ORVALEN_RPTLISTACLIFORIMAGE_TEXTS(ORVALEN_RPTLISTACLIFORIMAGE_TEXT_DECL)
#undef ORVALEN_RPTLISTACLIFORIMAGE_TEXT_DECL

    std::shared_ptr<orv::ReportLabel> LblNote;
    std::shared_ptr<orv::ReportLabel> LblFoto;
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape2;  // band of the record's first line
    std::shared_ptr<orv::ReportField> NOTE;
    std::shared_ptr<orv::ReportPicture> FOTO;  // reads PICTURE
};
