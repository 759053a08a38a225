#pragma once
// The two contact registers: customers and suppliers.
#include <cstdint>

namespace mEnumaratios {
enum EnumTipoCliFor : int64_t { Clienti = 0, Fornitori = 1 };
}  // namespace mEnumaratios
using mEnumaratios::EnumTipoCliFor;
