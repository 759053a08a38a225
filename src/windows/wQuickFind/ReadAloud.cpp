/*
 * Composes the spoken text of one search result from the row's stored strings. Text reads both
 * dates back first and gives up with an empty string if either fails, then adds labelled lines and
 * closes with the all-day mark or the times. Nothing is kept between calls.
 */
#include "windows/wQuickFind/ReadAloud.h"

#include "windows/wQuickFind/SearchRow.h"
#include "windows/wQuickFind/wQuickFindTexts.h"

namespace ReadAloud {

namespace {

using T = wQuickFindTexts;
const QString kLineOpen = QStringLiteral(" . ");
const QChar kLineEnd = QLatin1Char('\n');

QString line(const QString& label, const QString& value) { return kLineOpen + label + ':' + value + kLineEnd; }

// Drops one occurrence only; a text that lacks the piece comes back unchanged.
QString withoutFirst(QString text, const QString& piece) {
    const qsizetype at = text.indexOf(piece);
    if (at >= 0) text.remove(at, piece.size());
    return text;
}

// "09:30" spoken as "09and30": the first colon only.
QString spokenTime(QString time) {
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    if (colon >= 0) time.replace(colon, 1, T::kE());
    return time;
}

}  // namespace

QString StopText() { return QStringLiteral(" , "); }

QString Text(const QStringList& v, const ZarnDateForm& form, const QLocale& locale) {
    using namespace SearchRow;
    // value() yields an empty string past the list's end, so a short list is not read out of
    // bounds.
    const std::optional<orv::Date> start = ZarnDateText::ReadFieldDate(v.value(StartDate), form);
    const std::optional<orv::Date> end = ZarnDateText::ReadFieldDate(v.value(EndDate), form);
    if (!start || !end) return {};
    QString t = line(T::kTitolo(), v.value(Title));
    if (!v.value(Place).isEmpty()) t += line(T::kLuogo(), v.value(Place));
    if (!v.value(Description).isEmpty()) t += line(T::kNote(), v.value(Description));
    // The end's year is left out of both dates: a start in an earlier year keeps its own.
    const QString year = QString::number(end->Year());
    const QString s = withoutFirst(start->LongDate(locale), year);
    const QString e = withoutFirst(end->LongDate(locale), year);
    // Comparing the texts is enough, as SearchRow::Values writes both dates in the same form.
    const bool sameDay = v.value(StartDate) == v.value(EndDate);
    // An event with just one time counts as timed, and the missing time leaves its label with
    // nothing after it.
    if (AllDay(v)) {
        t += kLineOpen + T::kDa() + ' ' + s;
        if (!sameDay) t += ' ' + T::kA() + ' ' + e;
        t += kLineEnd;
        return t + kLineOpen + T::kGiornataIntera() + kLineEnd;
    }
    t += kLineOpen + T::kDa() + ' ' + s;
    t += T::kDa() + ' ' + T::kOre() + ' ' + spokenTime(v.value(StartTime));
    if (!sameDay) t += ' ' + T::kA() + ' ' + e;
    t += ' ' + T::kA() + ' ' + T::kOre() + spokenTime(v.value(EndTime));
    return t + kLineEnd;
}

}  // namespace ReadAloud
