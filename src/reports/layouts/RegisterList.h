#pragma once
// What the two lists of customers or suppliers share: the list's title, the
// data of the user the list is printed for, the column headings and the
// first line of every record (code, name, last name, business name, in
// bold). Each list sets its own band of headings, record frame, second line
// and page number before installing the sections.
#include "reports/layouts/ListReport.h"

#include <QString>

// The texts both register lists have, each under its own class's keys.
#define ORVALEN_REGISTERLIST_TEXTS(X, C) \
    X(C, kLblDatStp, "Print Date")       \
    X(C, kLblNote, "Notes")              \
    X(C, kLblUtente, "USER")             \
    X(C, kLblCodice, "Code")             \
    X(C, kLblNome, "Name")               \
    X(C, kLblCognome, "Last name")       \
    X(C, kLblRagSoc, "Business name")    \
    X(C, kLblFoto, "Photo")

class RegisterList : public ListReport {
public:
    // Page header.
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape5;  // band behind the headings
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape4;  // box behind the user
    std::shared_ptr<orv::ReportField> CODUT;
    std::shared_ptr<orv::ReportField> RAGSOCUT;
    std::shared_ptr<orv::ReportField> INDUT;
    std::shared_ptr<orv::ReportField> CAPUT;
    std::shared_ptr<orv::ReportField> LOCUT;
    std::shared_ptr<orv::ReportField> PROUT;
    std::shared_ptr<orv::ReportLabel> LblUser;
    std::shared_ptr<orv::ReportLabel> LblCodice;
    std::shared_ptr<orv::ReportLabel> LblNome;
    std::shared_ptr<orv::ReportLabel> LblCognome;
    std::shared_ptr<orv::ReportLabel> LblRagSoc;
    std::shared_ptr<orv::ReportLabel> LblIndCapCittaProv;
    std::shared_ptr<orv::ReportField> TITOLO;
    // Body.
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape3;  // frame of one record
    std::shared_ptr<orv::ReportField> CODICE;
    std::shared_ptr<orv::ReportField> NOME;
    std::shared_ptr<orv::ReportField> COGNOME;
    std::shared_ptr<orv::ReportField> INDIRIZZO;
    std::shared_ptr<orv::ReportField> RAGSOC;
    std::shared_ptr<orv::ReportField> CAP;
    std::shared_ptr<orv::ReportField> LOCALITA;
    std::shared_ptr<orv::ReportField> PROVINCIA;
    // Page footer.
    std::shared_ptr<orv::ReportPageNumberLabel> PageNumberLbl;

protected:
    // The label texts of the shared items, from the list's own constants.
    struct Texts {
        QString printDate, user, name, lastName, businessName;
    };
    explicit RegisterList(const Texts& texts);

    // The sections over the shared items and the list's own: `headerTail`
    // after the title in the page header, `bodyUnder` under the record's
    // texts and `bodyOver` over them.
    struct Own {
        double headerHeight;
        Items headerTail;
        double bodyHeight;
        Items bodyUnder;
        Items bodyOver;
        double footerHeight;
    };
    void InstallSections(Own own);
};
