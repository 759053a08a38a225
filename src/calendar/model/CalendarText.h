#pragma once
// Text helpers shared by the RRULE, iCalendar and colour readers.
#include <QString>
#include <QStringView>

#include <cstdint>

namespace caltext {

// The leading decimal number of a text (blanks, sign, digits, fraction), 0
// when there is none, cut toward zero and held inside 62 bits.
int64_t LeadingInteger(QStringView s);
// The leading hexadecimal digits of a text as a number (0 when none).
uint64_t LeadingHex(QStringView s);
// The text after the first "key=" (letter case ignored) up to the next ";"
// or the next "key="; empty when the key is absent.
QString KeyValue(const QString& s, const QString& key);

}  // namespace caltext
