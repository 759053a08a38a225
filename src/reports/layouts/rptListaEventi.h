#pragma once
// The printed list of one user's events: one framed block per row of the
// event-list query, with a bar in the event's colour, start and end, title,
// place and description, under the user's data on every page.
//
//     rptListaEventi report;
//     if (report.Run(rs.get(), &setup)) preview(report.Document());
//
// Each report is run once; printing again takes a new one.
#include "reports/layouts/ListReport.h"

#include <QString>

// The list's texts, under "rptListaEventi.<name>"; each label prints the
// first line of its text.
#define ORVALEN_RPTLISTAEVENTI_TEXTS(X, C)     \
    X(C, kLblDatStp, "Print Date")             \
    X(C, kLblTitolo, "EVENT LIST")             \
    X(C, kLblUtente, "USER")                   \
    X(C, kLblDatOraIni, "Start date and time") \
    X(C, kLblDatOraFin, "Date and time end")   \
    X(C, kLblTitoloEvento, "Event title")      \
    X(C, kLblLuogoEvento, "Event location")    \
    X(C, kLblDescrEvento, "Event description")

class rptListaEventi : public ListReport {
public:
    rptListaEventi();

    // Paints the row's colour bar: the colour text the field holds becomes
    // its back colour, and the bar shows no text.
    void EV01_COLORE_BeforePrinting(orv::ReportField& field);

    ORVALEN_RPTLISTAEVENTI_TEXTS(ORVALEN_LIST_TEXT_DECL, rptListaEventi)

    // Page header (besides the title band and print date of every list).
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape5;  // band behind the headings
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape4;  // box behind the user
    std::shared_ptr<orv::ReportLabel> LblTitolo;
    std::shared_ptr<orv::ReportField> AN02_CODICE;
    std::shared_ptr<orv::ReportField> AN02_RAGSOC;
    std::shared_ptr<orv::ReportField> AN02_INDIRIZZO;
    std::shared_ptr<orv::ReportField> AN02_CAP;
    std::shared_ptr<orv::ReportField> AN02_LOCALITA;
    std::shared_ptr<orv::ReportField> AN02_PROVINCIA;
    std::shared_ptr<orv::ReportLabel> LblUser;
    std::shared_ptr<orv::ReportLabel> LblDataOraInizio;
    std::shared_ptr<orv::ReportLabel> LblDataOraFine;
    std::shared_ptr<orv::ReportLabel> LblTitoloEvento;
    std::shared_ptr<orv::ReportLabel> LblLuogoEvento;
    std::shared_ptr<orv::ReportLabel> LblDescrizioneEvento;
    // Body.
    std::shared_ptr<orv::ReportRectangleShape> RectangleShape2;  // frame of one event
    std::shared_ptr<orv::ReportField> EV01_DESCRIZIONE;
    std::shared_ptr<orv::ReportField> EV01_DATAINI;  // reads EV01_DATAINI_SH
    std::shared_ptr<orv::ReportField> EV01_ORAINI;
    std::shared_ptr<orv::ReportField> EV01_DATAFIN_SH;
    std::shared_ptr<orv::ReportField> EV01_ORAFIN;
    std::shared_ptr<orv::ReportField> EV01_TITOLO;
    std::shared_ptr<orv::ReportField> EV01_LUOGO;
    std::shared_ptr<orv::ReportField> EV01_COLORE;  // the colour bar
    // Page footer.
    std::shared_ptr<orv::ReportPageNumberLabel> PageNumberLbl;

private:
    Items header();
    Items body();
};
