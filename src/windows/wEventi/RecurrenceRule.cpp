#include "windows/wEventi/RecurrenceRule.h"

#include "calendar/model/CalendarText.h"

#include <QStringList>

#include <algorithm>

namespace RecurrenceRule {

namespace {

struct KeyName {
    const char* name;
    Key key;
};
constexpr KeyName kKeys[] = {{"FREQ", Key::Freq},
                             {"INTERVAL", Key::Interval},
                             {"BYDAY", Key::ByDay},
                             {"COUNT", Key::Count},
                             {"UNTIL", Key::Until}};

std::optional<Key> keyOf(const QString& name) {
    for (const KeyName& k : kKeys)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.key;
    return std::nullopt;
}

int frequencyOf(const QString& word) {
    for (size_t i = 0; i < kFrequencies.size(); ++i)
        if (word.compare(QLatin1String(kFrequencies[i].word), Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

std::vector<int> daysOf(const QString& list) {
    std::vector<int> out;
    for (const QString& code : list.split(QLatin1Char(',')))
        for (size_t i = 0; i < kDays.size(); ++i)
            if (code.compare(QLatin1String(kDays[i].code), Qt::CaseInsensitive) == 0) out.push_back(int(i));
    return out;
}

QString twoDigits(int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

std::vector<Part> Cut(const QString& rule) {
    std::vector<Part> parts;
    for (const QString& piece : rule.split(QLatin1Char(';'))) {
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const auto key = keyOf(piece.left(eq));
        if (!key) continue;
        Part p;
        p.key = *key;
        p.text = piece.mid(eq + 1).section(QLatin1Char('='), 0, 0);
        switch (p.key) {
        case Key::Freq: p.frequency = frequencyOf(p.text); break;
        case Key::ByDay: p.days = daysOf(p.text); break;
        case Key::Interval:
        case Key::Count: p.number = caltext::LeadingInteger(p.text); break;
        case Key::Until: p.until = ReadUntil(p.text); break;
        }
        parts.push_back(std::move(p));
    }
    return parts;
}

QString UntilText(const orv::Date& day, int64_t hour, int64_t minute) {
    return QStringLiteral("%1").arg(day.Year(), 4, 10, QLatin1Char('0')) + twoDigits(day.Month()) +
           twoDigits(day.Day()) + 'T' + twoDigits(hour) + twoDigits(minute) + QStringLiteral("00");
}

std::optional<orv::Date> ReadUntil(const QString& value) {
    const QString date = value.left(8);
    if (date.size() < 8 || !std::all_of(date.begin(), date.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto timePart = [&value](int at) {
        const QString p = value.mid(at, 2);
        return p.isEmpty() ? QStringLiteral("00") : p;
    };
    return orv::Date::ParseSQLDateTime(date.left(4) + '-' + date.mid(4, 2) + '-' + date.mid(6, 2) + ' ' + timePart(9) +
                                       ':' + timePart(11) + ':' + timePart(13));
}

}  // namespace RecurrenceRule
