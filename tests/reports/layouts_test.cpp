// The three printed lists: their sections and items as built, and what they
// print over fixture rows (colour bars, photos, headers, rows per page, PDF).
#include "reports/layouts/rptListaCliFor.h"
#include "reports/layouts/rptListaCliForImage.h"
#include "reports/layouts/rptListaEventi.h"

#include "ListFixture.h"
#include "platform/Localized.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace orv;
using namespace listfixture;

namespace {

// Builds each of three report layouts and turns its header, body and footer sections into lists of
// one-line texts, which are compared with the lists written out in the tests. The path runs from
// expectSection through described and describe to lookOf, and the expected strings must follow the
// token order those functions use. Items are compared in the order the section holds them, so
// moving an item fails a test even if its geometry is unchanged. Two helpers assemble what the
// register lists share, so a change to a shared string affects both of their tests. Numbers pass
// through the default double format, which keeps six significant digits.
QString num(double v) { return QString::number(v); }

// Each test adds a token when a property departs from the baseline, so a plain item gives an empty
// string. The order of the tests is part of the format: a bold, centred Arial title of size 24
// reads "Arial 24 B centre", and an expected string with the same words in another order does not
// match.
QString lookOf(const ReportTextItem& t) {
    QStringList look;
    if (t.TextFont != "Helvetica") look << t.TextFont;
    if (t.TextSize != 12) look << num(t.TextSize);
    if (t.TextUnit != FontUnit::Default) look << "points";
    if (t.Bold) look << "B";
    if (t.Italic) look << "I";
    if (t.Underline) look << "U";
    // Left, middle is the baseline. A value that is neither left nor centre reads "right", and one
    // that is neither middle nor top reads "bottom".
    if (t.HorizontalAlignment != ReportAlign::Left)
        look << (t.HorizontalAlignment == ReportAlign::Center ? "centre" : "right");
    if (t.VerticalAlignment != ReportVAlign::Middle)
        look << (t.VerticalAlignment == ReportVAlign::Top ? "top" : "bottom");
    if (t.Multiline) look << "lines";
    if (t.WordWrap) look << "wrap";
    if (t.HasBackColor) look << "back";
    if (t.TextColor != 0) look << "colour " + num(t.TextColor);
    if (t.LineSpacing != 0) look << "spacing " + num(t.LineSpacing);
    return look.join(' ');
}

// One item as "name left top width height kind what [look]": the look lists
// only what differs from Helvetica 12, plain, left, middle, one line, black.
QString describe(const ReportItem& item) {
    // Name and geometry come first for whatever kind of item follows, so an item of a kind not
    // handled below still gives a line, ending after its height.
    QStringList d{item.Name, num(item.Left), num(item.Top), num(item.Width), num(item.Height)};
    if (auto* r = dynamic_cast<const ReportRectangleShape*>(&item)) {
        // The fill is written in upper-case hex without padding or prefix, which is the spelling
        // the expected lists use, as in "C9C9C9".
        d << "rect" << QString::number(r->FillColor, 16).toUpper();
        // A border of width 1 and colour 0 is taken as the norm and left out; a change to either
        // adds the one word "border", without saying which.
        if (r->BorderWidth != 1 || r->BorderColor != 0) d << "border";
    } else if (auto* p = dynamic_cast<const ReportPicture*>(&item)) {
        d << "picture" << p->DataField << (p->Stretch ? "stretch" : "natural");
        // Marks a picture that carries an image of its own besides the column it reads.
        if (!p->Image.isNull()) d << "own";
    } else if (auto* t = dynamic_cast<const ReportTextItem*>(&item)) {
        // The special text items are tried before the plain label, because the last branch takes
        // whatever text item is left. A new kind of text item without a branch here would be
        // described as "label".
        if (auto* f = dynamic_cast<const ReportField*>(t)) {
            d << "field" << f->DataField;
            // The word shows that a format is set but not which one, so a changed format string
            // would not fail these tests.
            if (!f->OutputFormat.isEmpty()) d << "format";
        } else if (auto* date = dynamic_cast<const ReportDateLabel*>(t)) {
            d << (date->DateStyle == ReportDateStyle::SQLDate ? "sqldate" : "shortdate");
            // The text appears when it is not empty, so the expected "sqldate" with nothing after
            // it also asserts that the date label has no text of its own.
            if (!t->Text.isEmpty()) d << "'" + t->Text + "'";
        } else if (dynamic_cast<const ReportPageNumberLabel*>(t)) {
            d << "page";
            // A page label still holding its placeholder prints just "page"; a text appears when
            // it has been replaced.
            if (t->Text != ReportPageNumberLabel::Placeholder) d << "'" + t->Text + "'";
        } else {
            d << "label"
              << "'" + t->Text + "'";
        }
        // An empty look is not appended, since join would then leave a trailing space and the line
        // would not match.
        if (const QString look = lookOf(*t); !look.isEmpty()) d << look;
    }
    return d.join(' ');
}

// Keeps the section's own item order, which the index-by-index comparison in expectSection relies
// on.
QStringList described(const ReportSection& s) {
    QStringList out;
    for (const auto& item : s.Items()) out << describe(*item);
    return out;
}

void expectSection(const std::shared_ptr<ReportSection>& s, const char* name, double height, const QStringList& items) {
    // A missing section ends this helper but not the calling test, which goes on to its next
    // section.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, name);
    EXPECT_DOUBLE_EQ(s->Height, height) << name;
    const QStringList got = described(*s);
    // A wrong count is reported without stopping, and the loop then compares the part both lists
    // have. One item inserted early therefore shows up as a count failure plus a mismatch at most
    // later indexes.
    EXPECT_EQ(got.size(), items.size()) << name;
    for (qsizetype i = 0; i < std::min(got.size(), items.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), items[i].toStdString()) << name << " item " << i;
}

// The header tops of the two register lists, the same in both.
const QStringList kRegisterUserBlock{
    "RectangleShape4 2 21.43 195 19 rect FFFFFF",
    "RectangleShape1 2 1.06 195 12.17 rect F2F2F2",
    "LblDatStp 3.56 13.72 25.15 5.33 label 'Print Date' B",
    "RptDate 31.75 13.72 21.08 5.33 sqldate",
    "CODUT 31.75 22 31.75 5.29 field CODUT",
    "RAGSOCUT 66.67 22 130 5.29 field RAGSOCUT",
    "INDUT 31.75 28 165 5.29 field INDUT",
    "CAPUT 31.75 34 31.75 5.29 field CAPUT",
    "LOCUT 66.67 34 73.03 5.29 field LOCUT",
    "PROUT 143.67 34 53 5.29 field PROUT",
    "LblUser 3.44 22 25.14 5.29 label 'USER' B",
};

TEST(ListLayouts, EventListAsBuilt) {
    // The layout is examined straight after construction, with no rows bound to it, so field lines
    // show column names and not values.
    rptListaEventi r;
    // The grey band starts at 42.6 and is 12.96 high, so it ends at 55.56, exactly the section
    // height. Moving the band or changing its height means changing the section height with it.
    expectSection(r.PageHeader, "PageHeader", 55.56,
                  {
                      "RectangleShape5 2 42.6 195 12.96 rect C9C9C9",
                      "RectangleShape4 2 21.43 195 20.11 rect FFFFFF",
                      "RectangleShape1 2 1.06 195 12.17 rect F2F2F2",
                      "LblTitolo 3.44 2.38 190.5 9.53 label 'EVENT LIST' Arial 24 B centre",
                      "LblDatStp 3.56 13.72 25.15 5.33 label 'Print Date' B",
                      "RptDate 31.75 13.72 21.08 5.33 sqldate",
                      "AN02_CODICE 31.75 21.43 31.75 5.29 field AN02_CODICE",
                      "AN02_RAGSOC 66.67 21.43 130.44 5.29 field AN02_RAGSOC",
                      "AN02_INDIRIZZO 31.75 28.84 165.36 5.29 field AN02_INDIRIZZO",
                      "AN02_CAP 31.75 36.25 31.75 5.29 field AN02_CAP",
                      "AN02_LOCALITA 66.67 36.25 73.03 5.29 field AN02_LOCALITA",
                      "AN02_PROVINCIA 143 36.25 53 5.29 field AN02_PROVINCIA",
                      "LblUser 3.44 21.43 25.14 5.29 label 'USER' B",
                      // widened from 19.24, where the heading took three lines
                      "LblDataOraInizio 6.35 43.7 19.74 6.35 label 'Start date and time' B top wrap",
                      "LblDataOraFine 27.45 43.7 19.05 6.35 label 'Date and time end' B top wrap",
                      "LblTitoloEvento 48.16 43.7 69 5.29 label 'Event title' B top",
                      "LblLuogoEvento 146 43.7 50 5.29 label 'Event location' B top",
                      "LblDescrizioneEvento 48.19 49.3 147.73 5.23 label 'Event description' B",
                  });
    // A row holds two lines of fields: the upper starts at about 0 and the lower at 5.42, ending
    // at 10.68 within the height of 11. Item names and columns can differ: EV01_DATAINI reads
    // EV01_DATAINI_SH.
    expectSection(r.Body, "Body", 11,
                  {
                      "RectangleShape2 2 0 195 11 rect FFFFFF",
                      "EV01_DESCRIZIONE 48.19 5.42 148 5.26 field EV01_DESCRIZIONE top lines",
                      "EV01_DATAINI 6.55 0 19 5.26 field EV01_DATAINI_SH",
                      "EV01_ORAINI 6.54 5.42 19.05 5.26 field EV01_ORAINI top",
                      "EV01_DATAFIN_SH 27.5 0 19.05 5.26 field EV01_DATAFIN_SH",
                      "EV01_ORAFIN 27.45 5.42 19.05 5.26 field EV01_ORAFIN top",
                      "EV01_TITOLO 48.19 0 94.88 5.23 field EV01_TITOLO",
                      "EV01_LUOGO 146 0.02 50 5.26 field EV01_LUOGO",
                      "EV01_COLORE 2.3 0.5 3 10.4 field EV01_COLORE back",
                  });
    expectSection(r.PageFooter, "PageFooter", 12.71, {"PageNumberLbl 76.46 3.69 44.45 5.29 page B centre"});
    // A handler leaves no trace in the described line, so its presence is checked apart; what it
    // does to the colour is not tested here.
    EXPECT_TRUE(r.EV01_COLORE->BeforePrinting.isSet());
}

// A register list's header and body around the items that differ between
// the two lists.
QStringList registerHeader(const char* band, const char* code, const char* address, const QStringList& tail) {
    // Streaming a QStringList into another appends its elements one by one, so the shared block
    // adds eleven entries. With the band, code, three name labels, address and title that makes
    // 18, plus the tail: 21 items for the plain list and 20 for the one with photos.
    QStringList h{band};
    h << kRegisterUserBlock << code << "LblNome 23.28 42.6 46.57 5.29 label 'Name' B"
      << "LblCognome 72.5 42.6 62.71 5.29 label 'Last name' B"
      << "LblRagSoc 136.53 42.6 60 5.29 label 'Business name' B" << address
      << "TITOLO 6.35 2.35 187.59 9.53 field TITOLO 24 B centre" << tail;
    return h;
}
QStringList registerBody(const QStringList& under, const QStringList& secondLine, const QStringList& over) {
    // The order mirrors the layouts: RAGSOC stands between the first and second item of the second
    // line. secondLine must hold at least one string, since its element 0 is read unconditionally;
    // `over` may be empty, as in the plain list.
    QStringList b = under;
    b << "CODICE 4.22 0.02 19.05 5.26 field CODICE B"
      << "NOME 23.81 0.02 47.63 5.29 field NOME B"
      << "COGNOME 72.49 0.02 62.71 5.29 field COGNOME B" << secondLine[0]
      << "RAGSOC 136.53 0.02 60.59 5.29 field RAGSOC B" << secondLine.mid(1) << over;
    return b;
}

TEST(ListLayouts, CustomerSupplierListAsBuilt) {
    rptListaCliFor r;
    // Zip code, city and province have headings of their own here, placed over their columns:
    // Label3 and PROVINCIA both start at 179.06, the other two pairs within 0.2 of each other.
    expectSection(r.PageHeader, "PageHeader", 56.59,
                  registerHeader("RectangleShape5 2.05 41.09 194.98 14 rect C9C9C9",
                                 "LblCodice 3.55 42.6 19.31 5.29 label 'Code' B",
                                 "LblIndCapCittaProv 3.55 48.56 65.93 5.23 label 'Address' B",
                                 {
                                     "Label1 72.46 48.56 22.23 5.23 label 'Zip code' B",
                                     "Label2 96.18 48.56 81 5.23 label 'City' B",
                                     "Label3 179.06 48.56 17.46 5.23 label 'Prov.' B",
                                 }));
    // The second line starts at 6.91 and its tallest fields end at 12.2, inside the section's
    // 13.08.
    expectSection(r.Body, "Body", 13.08,
                  registerBody({"RectangleShape3 2.05 0 194.98 12.14 rect FFFFFF"},
                               {
                                   "INDIRIZZO 4.48 6.91 66.86 5.23 field INDIRIZZO",
                                   "CAP 72.4 6.91 22.23 5.29 field CAP",
                                   "LOCALITA 96.37 6.91 81 5.23 field LOCALITA",
                                   "PROVINCIA 179.06 6.91 17.46 5.29 field PROVINCIA",
                               },
                               {}));
    expectSection(r.PageFooter, "PageFooter", 12.34, {"PageNumberLbl 77.32 2.76 44.45 5.29 page B centre"});
    // Two texts of the list that no label of this layout shows.
    EXPECT_EQ(rptListaCliFor::kLblNote(), "Notes");
    EXPECT_EQ(rptListaCliFor::kLblFoto(), "Photo");
}

TEST(ListLayouts, CustomerSupplierListWithPhotosAsBuilt) {
    rptListaCliForImage r;
    expectSection(
        r.PageHeader, "PageHeader", 61.64,
        registerHeader("RectangleShape5 2 41 195 20.11 rect C9C9C9", "LblCodice 3.97 42.6 19.31 5.29 label 'Code' B",
                       "LblIndCapCittaProv 3.97 48.55 139.7 5.29 label 'Address/Cap/City/Prov.' B",
                       {
                           "LblNote 3.97 54.5 139.7 5.29 label 'Notes' B",
                           "LblFoto 146.05 54.5 47.89 5.29 label 'Photo' B",
                       }));
    // Two rectangles split the row without a gap: the name strip covers 0 to 5.5 and the one below
    // runs from 5.5 to 34.5, the section height. Notes and photo end at 33.02 and 33.07, so both
    // stay inside the lower one. The photo item is named FOTO but reads the column PICTURE.
    expectSection(r.Body, "Body", 34.5,
                  registerBody(
                      {
                          "RectangleShape3 2 5.5 195 29 rect FFFFFF",
                          "RectangleShape2 2 0 195 5.5 rect F5F5F5",
                          "NOTE 4.5 19 139.17 14.02 field NOTE top lines",
                      },
                      {
                          "INDIRIZZO 4.5 7 139.17 5.29 field INDIRIZZO",
                          "CAP 4.42 13 22.23 5.29 field CAP",
                          "LOCALITA 29.29 13 95.25 5.29 field LOCALITA",
                          "PROVINCIA 126.21 13 17.46 5.29 field PROVINCIA",
                      },
                      {"FOTO 147.45 6.88 46.3 26.19 picture PICTURE stretch"}));
    expectSection(r.PageFooter, "PageFooter", 13.09, {"PageNumberLbl 76.2 2.94 44.45 5.29 page B centre"});
}

}  // namespace
