/*
 * Lays out the register list with notes and photo. The base makes the shared items from the texts
 * handed to it, and InstallSections comes after the last item is made. A record is a shaded band
 * with code and names above a white frame, which holds the address and notes at the left and the
 * photo at the right.
 */
#include "reports/layouts/rptListaCliForImage.h"

#include "reports/layouts/ListItems.h"

using namespace listitems;

ORVALEN_REGISTERLIST_TEXTS(ORVALEN_LIST_TEXT_DEF, rptListaCliForImage)
ORVALEN_RPTLISTACLIFORIMAGE_TEXTS(ORVALEN_LIST_TEXT_DEF, rptListaCliForImage)

rptListaCliForImage::rptListaCliForImage()
    : RegisterList({kLblDatStp(), kLblUtente(), kLblNome(), kLblCognome(), kLblRagSoc()}) {
    RectangleShape5 = Rectangle("RectangleShape5", {2, 41, 195, 20.11}, 0xC9C9C9);
    LblCodice = Label("LblCodice", {3.97, 42.6, 19.31, 5.29}, kLblCodice(), kBold);
    LblIndCapCittaProv = Label("LblIndCapCittaProv", {3.97, 48.55, 139.7, 5.29}, kLblIndCapCittaProv(), kBold);
    LblNote = Label("LblNote", {3.97, 54.5, 139.7, 5.29}, kLblNote(), kBold);
    LblFoto = Label("LblFoto", {146.05, 54.5, 47.89, 5.29}, kLblFoto(), kBold);
    // The frame starts where the band ends, at 5.5 mm, and closes at 5.5 + 29 = 34.5, the body's
    // height, so records follow one another without a gap.
    RectangleShape3 = Rectangle("RectangleShape3", {2, 5.5, 195, 29}, 0xFFFFFF);
    RectangleShape2 = Rectangle("RectangleShape2", {2, 0, 195, 5.5}, 0xF5F5F5);
    // The notes may have several lines, but word wrap stays off, so a line too wide for the box is
    // not carried over to the next.
    Look notes = kPlainTop;
    notes.multiline = true;
    NOTE = Field("NOTE", {4.5, 19, 139.17, 14.02}, "NOTE", notes);
    INDIRIZZO = Field("INDIRIZZO", {4.5, 7, 139.17, 5.29}, "INDIRIZZO");
    CAP = Field("CAP", {4.42, 13, 22.23, 5.29}, "CAP");
    LOCALITA = Field("LOCALITA", {29.29, 13, 95.25, 5.29}, "LOCALITA");
    PROVINCIA = Field("PROVINCIA", {126.21, 13, 17.46, 5.29}, "PROVINCIA");
    FOTO = StretchedPicture("FOTO", {147.45, 6.88, 46.3, 26.19}, "PICTURE");
    PageNumberLbl = PageNumber("PageNumberLbl", {76.2, 2.94, 44.45, 5.29});
    // RectangleShape2 has to lie under the texts, or its fill would cover the record's first line.
    InstallSections({.headerHeight = 61.64,
                     .headerTail = {LblNote, LblFoto},
                     .bodyHeight = 34.5,
                     .bodyUnder = {RectangleShape2, NOTE},
                     .bodyOver = {FOTO},
                     .footerHeight = 13.09});
}
