#pragma once
// The nine contact fields of an editor's customer or supplier group, in the
// order of a link's ten values (id, "Surname Name", company, VAT number, tax
// code, phone, mobile, e-mail, web address; the kind left out).
#include "stores/LookupRecord.h"

#include <QStringList>

#include <array>

class QLineEdit;

namespace contact {

using Fields = std::array<QLineEdit*, 9>;

// Shows a record picked in a lookup.
void Show(const Fields& fields, const LookupRecord& r);
// Shows the first nine of a stored link's ten values.
void Fill(const Fields& fields, const QStringList& values);
void Clear(const Fields& fields);

}  // namespace contact
