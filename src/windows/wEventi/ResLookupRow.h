#pragma once
// The customer or supplier picked in the lookup window, handed back to the
// editor field by field (numbered as the lookup's list columns), so a value
// holding "|" never moves the fields after it. Same shape as the lookup
// windows' own record, which takes its place once they are in.
#include <QString>

#include <cstdint>

struct ResLookupRow {
    int64_t Id = 0;      // field 1: AN03_ID or AN04_ID
    QString Cognome;     // field 2: surname
    QString Nome;        // field 3: name
    QString RagSoc;      // field 4: company
    QString Piva;        // field 5: VAT number
    QString CodFiscale;  // field 6: tax code
    QString Telefono;    // field 7: phone
    QString Cellulare;   // field 8: mobile phone
    QString Email;       // field 9: e-mail
    QString Url;         // field 10: web address

    // "Surname Name", as the surname field shows the pair.
    QString CognomeNome() const { return Cognome + QLatin1Char(' ') + Nome; }
};
