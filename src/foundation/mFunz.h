#pragma once
// Shared dialogs and helpers.
#include "platform/Date.h"

#include <QString>
#include <utility>

class QWidget;

namespace mFunz {

// An application-modal notice with one button; with `question` the question
// icon and the button captioned App.kYes (no caller asks that way).
void ShowDialog(const QString& title, const QString& message, const QString& explanation, bool question = false);
// Question icon, App.kYes and "No" (the default: Return and Escape); True for
// Yes. Every caller confirms a deletion, so no key press alone deletes.
bool ShowQuestionYesNo(const QString& title, const QString& message, const QString& explanation);
// Centres the window on the main screen's full area, or over `parent`;
// then keeps it on a screen (orv::PlaceWindow).
void CenterScreen(QWidget* window);
void CenterParent(QWidget* window, const QWidget* parent);
void SetTimeToZero(orv::Date& date);
// A new event's first hour from `start`, ending at 23:59:59 rather than
// crossing midnight as a timed event.
std::pair<orv::Date, orv::Date> NewEventRange(const orv::Date& start);
// The SQL date of a typed date, a blank, the time text as given and ":00".
QString SetDataOraMinToStr(const QString& dateText, const QString& timeText);
// A random (version 4) GUID: 36 characters, 8-4-4-4-12 upper-case hex digits.
QString GenerateNewGUID();

}  // namespace mFunz
