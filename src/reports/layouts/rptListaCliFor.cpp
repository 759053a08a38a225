/*
 * Lays out the plain register list, with two lines of text per record. The base constructor makes
 * the shared items from the texts it is given; they are matched by position and are all strings,
 * so their order must follow Texts. This constructor makes the remaining items and then calls
 * InstallSections, which must stay last because it copies the item pointers.
 */
#include "reports/layouts/rptListaCliFor.h"

#include "reports/layouts/ListItems.h"

using namespace listitems;

// Expands to one static function per text; being static, they can be called for the base's
// arguments before the object exists.
ORVALEN_REGISTERLIST_TEXTS(ORVALEN_LIST_TEXT_DEF, rptListaCliFor)
ORVALEN_RPTLISTACLIFOR_TEXTS(ORVALEN_LIST_TEXT_DEF, rptListaCliFor)

rptListaCliFor::rptListaCliFor() : RegisterList({kLblDatStp(), kLblUtente(), kLblNome(), kLblCognome(), kLblRagSoc()}) {
    RectangleShape5 = Rectangle("RectangleShape5", {2.05, 41.09, 194.98, 14}, 0xC9C9C9);
    LblCodice = Label("LblCodice", {3.55, 42.6, 19.31, 5.29}, kLblCodice(), kBold);
    LblIndCapCittaProv = Label("LblIndCapCittaProv", {3.55, 48.56, 65.93, 5.23}, kLblInd(), kBold);
    Label1 = Label("Label1", {72.46, 48.56, 22.23, 5.23}, kLblCap(), kBold);
    Label2 = Label("Label2", {96.18, 48.56, 81, 5.23}, kLblCitta(), kBold);
    Label3 = Label("Label3", {179.06, 48.56, 17.46, 5.23}, kLblProv(), kBold);
    // The frame is 12.14 mm high in a body of 13.08, which leaves 0.94 mm between two records.
    RectangleShape3 = Rectangle("RectangleShape3", {2.05, 0, 194.98, 12.14}, 0xFFFFFF);
    INDIRIZZO = Field("INDIRIZZO", {4.48, 6.91, 66.86, 5.23}, "INDIRIZZO");
    CAP = Field("CAP", {72.4, 6.91, 22.23, 5.29}, "CAP");
    LOCALITA = Field("LOCALITA", {96.37, 6.91, 81, 5.23}, "LOCALITA");
    PROVINCIA = Field("PROVINCIA", {179.06, 6.91, 17.46, 5.29}, "PROVINCIA");
    PageNumberLbl = PageNumber("PageNumberLbl", {77.32, 2.76, 44.45, 5.29});
    InstallSections({.headerHeight = 56.59,
                     .headerTail = {Label1, Label2, Label3},
                     .bodyHeight = 13.08,
                     .bodyUnder = {},
                     .bodyOver = {},
                     .footerHeight = 12.34});
}
