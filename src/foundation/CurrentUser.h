#pragma once
// The logged-in or the selected user.
#include <QString>
#include <cstdint>

namespace mEnumaratios {
// Register kind: shared (every user's customers and suppliers) or private.
enum EnumTipoAnagrafica : int64_t { kAnagCondivisa = 0, kAnagPrivata = 1 };
}  // namespace mEnumaratios
using mEnumaratios::EnumTipoAnagrafica;
using mEnumaratios::kAnagCondivisa;
using mEnumaratios::kAnagPrivata;

struct CurrentUser {
    int64_t IdUtente = 0;
    int64_t TipoAnagrafica = kAnagCondivisa;
    uint32_t ColoreDefault = 0x000000;
    bool IsAdmin = false;
    QString Username;
    QString RagSoc;
    bool LoginOK = false;
};
