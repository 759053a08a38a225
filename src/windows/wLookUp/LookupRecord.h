#pragma once
// The contact a lookup window hands back to its editor: the ten fields of the
// picked list row, kept apart, so a "|" or any other character inside a value
// never moves a field.
//
// The editor's round (event editor and activity editor alike):
//
//     ResLookup = wLookUp::Pick(this, db, kind);  // a PickedContact
//     if (ResLookup) { txtIdCliFor->setText(ResLookup->Field(1)); ... }
//
// No record (an empty optional) means that nothing was picked: the user
// closed the lookup, or pressed Import with no row selected; the editor then
// leaves its contact fields as they were.
#include <QString>

#include <cstdint>
#include <optional>

// Which register a lookup searches (the window's TipoLookup).
enum LookupKind : int64_t { kLookupClienti = 0, kLookupFornitori = 1 };

struct LookupRecord {
    static constexpr int kFieldCount = 10;

    int64_t Id = 0;      // field 1: AN03_ID / AN04_ID
    QString Cognome;     // field 2: surname
    QString Nome;        // field 3: first name
    QString RagSoc;      // field 4: company name
    QString Piva;        // field 5: VAT number
    QString CodFiscale;  // field 6: tax code
    QString Telefono;    // field 7: phone
    QString Cellulare;   // field 8: mobile phone
    QString Email;       // field 9: e-mail address
    QString Url;         // field 10: web address

    // Field n (1 to 10) as the list shows it: the id as decimal text, the
    // others as stored; an empty text for any other n.
    QString Field(int n) const;
    // "Surname Name", as the editors' surname field shows the pair.
    QString CognomeNome() const { return Cognome + QLatin1Char(' ') + Nome; }

    bool operator==(const LookupRecord&) const = default;
};

// What an editor's ResLookup holds once its lookup has closed.
using PickedContact = std::optional<LookupRecord>;
