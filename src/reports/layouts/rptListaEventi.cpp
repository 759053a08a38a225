/*
 * Lays out the printed list of events, one block of two text lines per row with a coloured bar at
 * its left. header() and body() make their items, keep them in the members and return them in
 * drawing order; the constructor adds the page number and passes everything to Install. While the
 * report runs, the BeforePrinting callback turns the text of the bar's column into its background
 * colour.
 */
#include "reports/layouts/rptListaEventi.h"

#include "reports/layouts/ListItems.h"
#include "stores/StoreValue.h"

using namespace listitems;

ORVALEN_RPTLISTAEVENTI_TEXTS(ORVALEN_LIST_TEXT_DEF, rptListaEventi)

rptListaEventi::rptListaEventi() : ListReport(kLblDatStp()) {
    Items pageHeader = header();
    Items detail = body();
    PageNumberLbl = PageNumber("PageNumberLbl", {76.46, 3.69, 44.45, 5.29});
    // The band of headings ends at 42.6 + 12.96 = 55.56 mm, the header's height, and the row frame
    // is as high as the body, 11 mm, so the first row joins the headings and the rows join each
    // other.
    Install({55.56, std::move(pageHeader)}, {11, std::move(detail)}, {12.71, {PageNumberLbl}});
}

rptListaEventi::Items rptListaEventi::header() {
    RectangleShape5 = Rectangle("RectangleShape5", {2, 42.6, 195, 12.96}, 0xC9C9C9);
    RectangleShape4 = Rectangle("RectangleShape4", {2, 21.43, 195, 20.11}, 0xFFFFFF);
    LblTitolo = Label("LblTitolo", {3.44, 2.38, 190.5, 9.53}, kLblTitolo(),
                      {.font = "Arial", .size = 24, .bold = true, .align = orv::ReportAlign::Center});
    AN02_CODICE = Field("AN02_CODICE", {31.75, 21.43, 31.75, 5.29}, "AN02_CODICE");
    AN02_RAGSOC = Field("AN02_RAGSOC", {66.67, 21.43, 130.44, 5.29}, "AN02_RAGSOC");
    AN02_INDIRIZZO = Field("AN02_INDIRIZZO", {31.75, 28.84, 165.36, 5.29}, "AN02_INDIRIZZO");
    AN02_CAP = Field("AN02_CAP", {31.75, 36.25, 31.75, 5.29}, "AN02_CAP");
    AN02_LOCALITA = Field("AN02_LOCALITA", {66.67, 36.25, 73.03, 5.29}, "AN02_LOCALITA");
    AN02_PROVINCIA = Field("AN02_PROVINCIA", {143, 36.25, 53, 5.29}, "AN02_PROVINCIA");
    LblUser = Label("LblUser", {3.44, 21.43, 25.14, 5.29}, kLblUtente(), kBold);
    // A wrapped heading may run on below its 6.35 mm box: from 43.7 mm to the section's end at
    // 55.56 it has 11.86 mm.
    Look wrapped = kBoldTop;
    wrapped.wordWrap = true;
    // Half a millimetre wider than first drawn: in 19.24 mm "Start date"
    // (19.5 mm in bold Helvetica) cannot share a line, so the heading took
    // three lines, and the band below the box holds two.
    LblDataOraInizio = Label("LblDataOraInizio", {6.35, 43.7, 19.74, 6.35}, kLblDatOraIni(), wrapped);
    LblDataOraFine = Label("LblDataOraFine", {27.45, 43.7, 19.05, 6.35}, kLblDatOraFin(), wrapped);
    LblTitoloEvento = Label("LblTitoloEvento", {48.16, 43.7, 69, 5.29}, kLblTitoloEvento(), kBoldTop);
    LblLuogoEvento = Label("LblLuogoEvento", {146, 43.7, 50, 5.29}, kLblLuogoEvento(), kBoldTop);
    LblDescrizioneEvento = Label("LblDescrizioneEvento", {48.19, 49.3, 147.73, 5.23}, kLblDescrEvento(), kBold);
    // The rectangles lead, so that their fills stay behind the texts. RectangleShape1, LblDatStp
    // and RptDate were made by the base constructor.
    return {RectangleShape5, RectangleShape4,  RectangleShape1, LblTitolo,       LblDatStp,      RptDate,
            AN02_CODICE,     AN02_RAGSOC,      AN02_INDIRIZZO,  AN02_CAP,        AN02_LOCALITA,  AN02_PROVINCIA,
            LblUser,         LblDataOraInizio, LblDataOraFine,  LblTitoloEvento, LblLuogoEvento, LblDescrizioneEvento};
}

rptListaEventi::Items rptListaEventi::body() {
    RectangleShape2 = Rectangle("RectangleShape2", {2, 0, 195, 11}, 0xFFFFFF);
    Look lines = kPlainTop;
    lines.multiline = true;
    EV01_DESCRIZIONE = Field("EV01_DESCRIZIONE", {48.19, 5.42, 148, 5.26}, "EV01_DESCRIZIONE", lines);
    // Reads the column EV01_DATAINI_SH, although the item is named without the suffix.
    EV01_DATAINI = Field("EV01_DATAINI", {6.55, 0, 19, 5.26}, "EV01_DATAINI_SH");
    EV01_ORAINI = Field("EV01_ORAINI", {6.54, 5.42, 19.05, 5.26}, "EV01_ORAINI", kPlainTop);
    EV01_DATAFIN_SH = Field("EV01_DATAFIN_SH", {27.5, 0, 19.05, 5.26}, "EV01_DATAFIN_SH");
    EV01_ORAFIN = Field("EV01_ORAFIN", {27.45, 5.42, 19.05, 5.26}, "EV01_ORAFIN", kPlainTop);
    EV01_TITOLO = Field("EV01_TITOLO", {48.19, 0, 94.88, 5.23}, "EV01_TITOLO");
    EV01_LUOGO = Field("EV01_LUOGO", {146, 0.02, 50, 5.26}, "EV01_LUOGO");
    EV01_COLORE = Field("EV01_COLORE", {2.3, 0.5, 3, 10.4}, "EV01_COLORE");
    // text() turned the background off; without this line the colour set before printing would not
    // show.
    EV01_COLORE->HasBackColor = true;
    // The callback holds this, so the report must stay alive as long as the field can still be
    // printed.
    EV01_COLORE->BeforePrinting = [this](orv::ReportField& field) { EV01_COLORE_BeforePrinting(field); };
    return {RectangleShape2, EV01_DESCRIZIONE, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN_SH,
            EV01_ORAFIN,     EV01_TITOLO,      EV01_LUOGO,   EV01_COLORE};
}

void rptListaEventi::EV01_COLORE_BeforePrinting(orv::ReportField& field) {
    // An empty or unreadable colour text gives black, so the bar always shows.
    field.BackColor = ColorFromText(field.Text);
    // Cleared only after the colour is read, so that the bar carries no text; the other way round
    // every row would come out black.
    field.Text.clear();
}
