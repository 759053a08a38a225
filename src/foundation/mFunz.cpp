/*
 * Shows messages and yes/no questions, places windows, and prepares event times, SQL date-time
 * text and identifiers. The functions keep no state here: dialogs go through orv::Ui() and moves
 * through orv::PlaceWindow, so this code settles only what is asked and where a window goes.
 */
#include "foundation/mFunz.h"

#include "foundation/App.h"
#include "platform/Placement.h"
#include "platform/UiServices.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

namespace mFunz {

void ShowDialog(const QString& title, const QString& message, const QString& explanation, bool question) {
    orv::MessageSpec s;
    s.title = title;
    s.text = message;
    s.explanation = explanation;
    if (question) {
        s.icon = orv::MessageIcon::Question;
        s.buttons = {App::kYes()};
    }
    orv::Ui().ShowMessage(s);
}

bool ShowQuestionYesNo(const QString& title, const QString& message, const QString& explanation) {
    // Every question asked this way confirms a deletion: Return and Escape
    // both answer No.
    return orv::Ui().AskYesNo(orv::MessageIcon::Question, title, message, explanation, App::kYes(), "No", true);
}

void CenterScreen(QWidget* window) {
    if (!window) return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return;
    orv::PlaceWindow(window, orv::CentredOn(screens.first()->geometry(), window->size()));
}

void CenterParent(QWidget* window, const QWidget* parent) {
    if (!window || !parent) return;
    // pos() is a screen position only for a top-level window, so the parent has to be one.
    orv::PlaceWindow(window, orv::CentredOn(QRect(parent->pos(), parent->size()), window->size()));
}

std::pair<orv::Date, orv::Date> NewEventRange(const orv::Date& start) {
    orv::Date end = start;
    // Minutes past 59 carry over: 10:30 gives minute 90, so 11:30. 23:15 gives 0:15 of the next
    // day, which the test below turns into 23:59:59.
    end.SetMinute(end.Minute() + 60);
    if (!end.SameDay(start)) {
        end = start;
        end.SetTime(23, 59, 59);
    }
    return {start, end};
}

void SetTimeToZero(orv::Date& date) {
    date.SetMinute(0);
    date.SetSecond(0);
    date.SetHour(0);
}

QString SetDataOraMinToStr(const QString& dateText, const QString& timeText) {
    orv::Date d;
    // Text not read as a typed date is tried as an SQL date-time, of which only the date is used.
    if (!orv::ParseDate(dateText, d))
        if (auto sql = orv::Date::ParseSQLDateTime(dateText.trimmed())) d = *sql;
    return d.SQLDate() + " " + timeText + ":00";
}

QString GenerateNewGUID() {
    quint8 b[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b), 4);
    // Byte 6 gets the version digit and byte 8 the variant bits: 0xE7 becomes 0x47 in the one and
    // 0xA7 in the other.
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    QString hex = QByteArray(reinterpret_cast<const char*>(b), 16).toHex().toUpper();
    return hex.mid(0, 8) + "-" + hex.mid(8, 4) + "-" + hex.mid(12, 4) + "-" + hex.mid(16, 4) + "-" + hex.mid(20);
}

}  // namespace mFunz
