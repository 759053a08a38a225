#pragma once
// Text rules of the week and day views that need nothing of the control:
// the column titles, the time line and body of a timed box.
#include <QString>

namespace weekview {

bool ContainsCI(const QString& text, const QString& what);
// The first occurrence only, letter case ignored (CI) or exact.
QString ReplaceFirstCI(QString text, const QString& what, const QString& with);
QString ReplaceFirst(QString text, const QString& what, const QString& with);

// A long or abbreviated date without its year (and without the "," or
// " de" that some languages leave before it).
QString TrimmedDateTitle(const QString& dateText);

// Hours and minutes of a length in seconds: 5400 gives 1:30, 100 gives 0:02.
QString LengthText(double seconds);

// The time line of a box from its pattern ("%Start", "%End", "%Length").
QString TimeLineText(const QString& pattern, const QString& startTime, const QString& endTime, double lengthSeconds);

// Title, " – " and the place, then the notes on a line of their own.
QString BodyText(const QString& title, const QString& location, const QString& description);

}  // namespace weekview
