#pragma once
// A customer or supplier as the lookups hand it to an editor and as an
// event's or activity's link reads it back: the ten fields of a contact row,
// kept apart, so a "|" or any other character inside a value never moves a
// field.
//
// The editor's round (event editor and activity editor alike):
//
//     ResLookup = wLookUp::Pick(this, db, kind);  // a std::optional<LookupRecord>
//     if (ResLookup) { txtIdCliFor->setText(ResLookup->Field(1)); ... }
//
// No record (an empty optional) means that nothing was picked: the user
// closed the lookup, or pressed Import with no row selected; the editor then
// leaves its contact fields as they were.
#include <QString>
#include <QStringList>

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

// The customer or supplier a stored row links.
struct LinkedContact {
    LookupKind kind = kLookupClienti;
    // None: the linked row is gone (or could not be read).
    std::optional<LookupRecord> record;

    bool operator==(const LinkedContact&) const = default;
};

// The editors' ten values of a link: the id, "Surname Name", company, VAT
// number, tax code, phone, mobile, e-mail, web address, then "CLI" or "FOR";
// an empty list when the linked row is gone; nothing for no link.
std::optional<QStringList> CliForValues(const std::optional<LinkedContact>& link);
