/*
 * Maps the numbers 1 to 10 to a contact's members, so the lookup's columns and the editors use the
 * same numbering.
 */
#include "windows/wLookUp/LookupRecord.h"

QString LookupRecord::Field(int n) const {
    switch (n) {
    case 1: return QString::number(Id);
    case 2: return Cognome;
    case 3: return Nome;
    case 4: return RagSoc;
    case 5: return Piva;
    case 6: return CodFiscale;
    case 7: return Telefono;
    case 8: return Cellulare;
    case 9: return Email;
    case 10: return Url;
    default: return {};
    }
}
