/*
 * Gives the side bar's rows their sort order and turns a stored colour text into the colour of a
 * row's strip.
 */
#include "windows/wMain/ListBarRowData.h"

#include "stores/StoreValue.h"

#include <array>

bool RowBefore(const ListBarRowData& a, const ListBarRowData& b) {
    if (const int byName = a.Nome.compare(b.Nome, Qt::CaseInsensitive)) return byName < 0;
    if (const int exact = a.Nome.compare(b.Nome)) return exact < 0;
    auto rest = [](const ListBarRowData& r) {
        return std::array<QString, 9>{QString::number(r.ID),
                                      r.Interno,
                                      r.Telefono,
                                      r.Cellulare,
                                      r.Email,
                                      r.Colore,
                                      r.Admin,
                                      r.TipoAnag,
                                      r.PswObb};
    };
    // Arrays compare field by field, and fully equal records give false both ways, as a sort
    // requires.
    return rest(a) < rest(b);
}

orv::Color StripColour(const QString& colourText) {
    const QString t = colourText.trimmed();
    if (t.startsWith('&')) return ColorFromText(t) & 0xFFFFFF;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // Keeps the low 24 bits: "-1" gives 16777215 and "16777216" gives 0.
    return ok ? orv::Color(v) & 0xFFFFFF : 0;
}
