#pragma once
// The text that reads one search result aloud: title, place and notes, then
// the dates and times or the all-day mark, with the window's spoken labels.
#include <QLocale>
#include <QString>
#include <QStringList>

struct ZarnDateForm;

namespace ReadAloud {

// The stop text: it carries no words.
QString StopText();

// The text of a result's values (SearchRow), its dates read in `form` and
// spoken as the locale's long date. Empty when a date does not read back:
// nothing is read for that row.
QString Text(const QStringList& values, const ZarnDateForm& form, const QLocale& locale = QLocale::system());

}  // namespace ReadAloud
