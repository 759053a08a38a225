#pragma once
// One user of the side bar, as the main window hands it over: kept as fields
// of their own, so that no character in a name or number can move a value
// into the next field.
#include "platform/Color.h"

#include <QString>
#include <cstdint>

struct ListBarRowData {
    QString Nome;     // display name
    int64_t ID = 0;   // AN02_ID
    QString Interno;  // internal extension
    QString Telefono;
    QString Cellulare;
    QString Email;
    QString Colore;    // colour text as stored: "&c" and RRGGBB
    QString Admin;     // "1" super user
    QString TipoAnag;  // "0" shared register, "1" private register
    QString PswObb;    // "1" password required

    bool operator==(const ListBarRowData&) const = default;
};

// The side bar's order: by display name ignoring letter case (then with it),
// then by the id's decimal text (so id 10 comes before id 9), then by the
// other fields in their order.
bool RowBefore(const ListBarRowData& a, const ListBarRowData& b);

// The colour of a row's strip: a colour text ("&c" or "&h" and hexadecimal
// digits) or a decimal number; black for an empty text or one that is not a
// number.
orv::Color StripColour(const QString& colourText);
