/*
 * A picked record becomes nine texts in field order, which Fill writes by position.
 */
#include "windows/ContactFields.h"

#include <QLineEdit>

namespace contact {

void Show(const Fields& f, const LookupRecord& r) {
    Fill(f, {QString::number(r.Id), r.CognomeNome(), r.RagSoc, r.Piva, r.CodFiscale, r.Telefono, r.Cellulare, r.Email,
             r.Url});
}

void Fill(const Fields& f, const QStringList& values) {
    // Past a short list's end value() gives an empty text, which blanks those fields.
    for (size_t i = 0; i < f.size(); ++i) f[i]->setText(values.value(int(i)));
}

void Clear(const Fields& f) {
    for (QLineEdit* field : f) field->clear();
}

}  // namespace contact
