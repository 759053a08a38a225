/*
 * Builds what the two register lists have in common and fixes the order in which their items are
 * drawn. The constructor makes the shared items; others, such as the heading band, the record
 * frame, the second-line fields and the page number, stay null until the derived constructor makes
 * them, as their places differ. That constructor then calls InstallSections, which merges its own
 * items with the shared ones and hands the result to Install.
 */
#include "reports/layouts/RegisterList.h"

#include "reports/layouts/ListItems.h"

using namespace listitems;

RegisterList::RegisterList(const Texts& texts) : ListReport(texts.printDate) {
    RectangleShape4 = Rectangle("RectangleShape4", {2, 21.43, 195, 19}, 0xFFFFFF);
    CODUT = Field("CODUT", {31.75, 22, 31.75, 5.29}, "CODUT");
    RAGSOCUT = Field("RAGSOCUT", {66.67, 22, 130, 5.29}, "RAGSOCUT");
    INDUT = Field("INDUT", {31.75, 28, 165, 5.29}, "INDUT");
    CAPUT = Field("CAPUT", {31.75, 34, 31.75, 5.29}, "CAPUT");
    LOCUT = Field("LOCUT", {66.67, 34, 73.03, 5.29}, "LOCUT");
    PROUT = Field("PROUT", {143.67, 34, 53, 5.29}, "PROUT");
    LblUser = Label("LblUser", {3.44, 22, 25.14, 5.29}, texts.user, kBold);
    // The headings stand over the columns of the record's first line: this one starts at 23.28 mm
    // and NOME at 23.81, so a column has to be moved in both places.
    LblNome = Label("LblNome", {23.28, 42.6, 46.57, 5.29}, texts.name, kBold);
    LblCognome = Label("LblCognome", {72.5, 42.6, 62.71, 5.29}, texts.lastName, kBold);
    LblRagSoc = Label("LblRagSoc", {136.53, 42.6, 60, 5.29}, texts.businessName, kBold);
    TITOLO = Field("TITOLO", {6.35, 2.35, 187.59, 9.53}, "TITOLO",
                   {.size = 24, .bold = true, .align = orv::ReportAlign::Center});
    CODICE = Field("CODICE", {4.22, 0.02, 19.05, 5.26}, "CODICE", kBold);
    NOME = Field("NOME", {23.81, 0.02, 47.63, 5.29}, "NOME", kBold);
    COGNOME = Field("COGNOME", {72.49, 0.02, 62.71, 5.29}, "COGNOME", kBold);
    RAGSOC = Field("RAGSOC", {136.53, 0.02, 60.59, 5.29}, "RAGSOC", kBold);
}

// Needs every shared item to be set, as the lists below copy the pointers and a null one would go
// into a section.
void RegisterList::InstallSections(Own own) {
    // The filled rectangles come first, since a later item is drawn over an earlier one.
    Items header{RectangleShape5,
                 RectangleShape4,
                 RectangleShape1,
                 LblDatStp,
                 RptDate,
                 CODUT,
                 RAGSOCUT,
                 INDUT,
                 CAPUT,
                 LOCUT,
                 PROUT,
                 LblUser,
                 LblCodice,
                 LblNome,
                 LblCognome,
                 LblRagSoc,
                 LblIndCapCittaProv,
                 TITOLO};
    header.insert(header.end(), own.headerTail.begin(), own.headerTail.end());
    Items body{RectangleShape3};
    // These follow the frame, whose fill would hide them, and precede the texts.
    body.insert(body.end(), own.bodyUnder.begin(), own.bodyUnder.end());
    for (const auto& item : Items{CODICE, NOME, COGNOME, INDIRIZZO, RAGSOC, CAP, LOCALITA, PROVINCIA})
        body.push_back(item);
    body.insert(body.end(), own.bodyOver.begin(), own.bodyOver.end());
    Install({own.headerHeight, std::move(header)}, {own.bodyHeight, std::move(body)},
            {own.footerHeight, {PageNumberLbl}});
}
