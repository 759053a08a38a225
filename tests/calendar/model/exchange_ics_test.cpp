/*
 * Checks iCalendar text going out of a model and into it, and JSON objects going in. Exported text
 * is compared line by line, imported back into a second model and parsed by libical, so an error
 * made alike in both directions still shows. Import is given text in the many shapes other
 * programs write, with odd date values and events that lack a start or an end. Where results
 * depend on the local clock, a ZoneScope fixes the time zone and has to live as long as dates are
 * built, exported or read.
 */
#include "CalendarTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <libical/ical.h>

using orv::Date;

namespace {

// Splits at CRLF, the line end iCalendar asks for. A line ended by a bare line feed would stay
// joined to the next one and fail the comparisons.
QStringList Lines(const QString& ics) { return ics.split(QStringLiteral("\r\n")); }

}  // namespace

TEST(ExportICS, LinesAndDates) {
    TestModel m;
    // A model without events gives an empty text, not an empty calendar block.
    EXPECT_EQ(m.ExportICS(), "");
    {
        ZoneScope z("Europe/Rome");
        m.AddEvent(MakeEvent("Talk", D(2019, 3, 14, 9, 30), D(2019, 3, 14, 10, 30), nullptr, "7"));
        const QStringList l = Lines(m.ExportICS());
        // Compared as a whole, so the order of the lines counts too. Empty location and
        // description leave no line, while the tag line is written even when empty. In Rome the
        // times go out as plain local times; in the UTC block below the same times end in Z.
        EXPECT_EQ(l, (QStringList{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:QOZA CalendarView", "BEGIN:VEVENT",
                                  "DTSTART:20190314T093000", "DTEND:20190314T103000", "SUMMARY:Talk", "UID:7",
                                  "X-VUZE-COLOR:#4986E7", "X-VUZE-TAG:", "END:VEVENT", "END:VCALENDAR"}));
    }
    {
        ZoneScope z("UTC");
        TestModel u;
        u.AddEvent(MakeEvent("Talk", D(2019, 3, 14, 9, 30), D(2019, 3, 14, 10, 30)));
        u.AddEvent(MakeEvent("Day", D(2019, 3, 14), D(2019, 3, 15)));
        // Starts and ends at 10:00 but lasts exactly two days, and goes out as dates without
        // hours: its end is DTEND:20190316.
        u.AddEvent(MakeEvent("Two days", D(2019, 3, 14, 10), D(2019, 3, 16, 10)));
        u.AddEvent(MakeEvent("Zero", D(2019, 3, 14, 10), D(2019, 3, 14, 10)));
        auto r = MakeEvent("Rule", D(2019, 3, 14, 10), D(2019, 3, 14, 11),
                           std::make_shared<CalendarRecurrence>("FREQ=WEEKLY;INTERVAL=2;BYDAY=TH"));
        r->Location = "Here";
        r->Description = "Notes";
        r->Tag = QVariant(QStringLiteral("tagged"));
        u.AddEvent(r);
        u.Events.push_back(std::make_shared<CalendarEvent>());  // no start: not written
        const QString ics = u.ExportICS();
        for (const char* line : {"DTSTART:20190314T093000Z", "DTEND:20190314T103000Z", "DTSTART:20190314",
                                 "DTEND:20190315", "DTEND:20190316", "LOCATION:Here", "DESCRIPTION:Notes",
                                 "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TH", "X-VUZE-TAG:tagged"})
            EXPECT_TRUE(Lines(ics).contains(QString::fromLatin1(line))) << line;
        EXPECT_EQ(ics.count("BEGIN:VEVENT"), 5);
        EXPECT_EQ(ics.count("DTEND"), 4);  // none for the event of length 0
        EXPECT_FALSE(ics.endsWith("\n"));
    }
}

TEST(ICS, TextValuesComeBackAsTheyWentOut) {
    TestModel m;
    // Comma, semicolon and backslash have a meaning of their own in iCalendar text, so each field
    // that carries one here must be escaped on the way out and restored on the way in.
    auto e = MakeEvent("Lunch, then; more \\ talk", D(2025, 6, 2, 12), D(2025, 6, 2, 13), nullptr, "id;1,2");
    // Unescaped, the END:VEVENT in this text would close the event early. The CRLF comes back as a
    // plain line feed, which is why the expected description below is not the same string. The
    // blanks at the end must survive.
    e->Description = "first line\nEND:VEVENT\r\nBEGIN:VEVENT\nlast  ";
    e->Location = "  Via Roma, 1  ";
    e->Tag = QVariant(QStringLiteral("a,b"));
    m.AddEvent(e);
    const QString ics = m.ExportICS();
    EXPECT_EQ(ics.count("END:VEVENT"), 2);  // one real line, one inside the escaped text
    TestModel back;
    back.ImportICS(ics, 0, false);
    ASSERT_EQ(back.Events.size(), 1u);
    const auto& r = *back.Events[0];
    EXPECT_EQ(r.Title, e->Title);
    EXPECT_EQ(r.Description, "first line\nEND:VEVENT\nBEGIN:VEVENT\nlast  ");
    EXPECT_EQ(r.Location, e->Location);
    EXPECT_EQ(r.ID, e->ID);
    EXPECT_EQ(r.Tag.toString(), "a,b");
    // Read from the event's own colour line. The 0 passed to ImportICS serves only for events that
    // have none.
    EXPECT_EQ(r.EventColor, 0x4986E7u);
    EXPECT_FALSE(r.Editable);
}

// Each test of this fixture runs once for every zone in kZones. As a member the scope is set
// before the test body starts and lasts until the body is done.
class ICSInZone : public ::testing::TestWithParam<const char*> {
protected:
    ZoneScope zone_{GetParam()};
};

TEST_P(ICSInZone, RoundTrip) {
    TestModel m;
    // Crosses the night in which Rome moves its clocks forward: from 23:15 to 4:45 the clock shows
    // five and a half hours, but only four and a half pass.
    auto timed = MakeEvent("Timed", D(2025, 3, 29, 23, 15), D(2025, 3, 30, 4, 45), nullptr, "1");
    timed->EventColor = 0x0A0B0C;
    // In Rome this day has 25 hours, since the clocks go back. It must still be taken as a whole
    // day, from midnight to midnight.
    auto allDay = MakeEvent("All day", D(2025, 10, 26), D(2025, 10, 27), nullptr, "2");
    auto series =
        MakeEvent("Series", D(2025, 1, 31, 18), D(2025, 1, 31, 19),
                  std::make_shared<CalendarRecurrence>("FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20251231T235959Z"), "3");
    auto weekly = MakeEvent("Mon-Sat", D(2025, 1, 6, 8), D(2025, 1, 6, 9),
                            std::make_shared<CalendarRecurrence>("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA;COUNT=20"), "4");
    for (const auto& e : {timed, allDay, series, weekly}) m.AddEvent(e);
    TestModel back;
    // The default colour differs from the colour of each event, so one lost on the way would show.
    back.ImportICS(m.ExportICS(), 0xFFFFFF, true);
    ASSERT_EQ(back.Events.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& a = *m.Events[i];
        const auto& b = *back.Events[i];
        EXPECT_EQ(b.Title, a.Title);
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_EQ(b.EventColor, a.EventColor);
        EXPECT_EQ(b.StartDate->TotalSeconds(), a.StartDate->TotalSeconds()) << a.Title.toStdString();
        EXPECT_EQ(b.EndDate->TotalSeconds(), a.EndDate->TotalSeconds()) << a.Title.toStdString();
        EXPECT_EQ(b.Recurrence != nullptr, a.Recurrence != nullptr);
        EXPECT_TRUE(b.Editable);
    }
    // The limit of the rule is given in UTC, so it must come back as the same moment whatever the
    // local zone.
    EXPECT_EQ(back.Events[2]->Recurrence->EndDate->TotalSeconds(), series->Recurrence->EndDate->TotalSeconds());
    // Monday to Saturday: 2 + 4 + 8 + 16 + 32 + 64 = 126. Sunday's bit, 1, stays clear.
    EXPECT_EQ(back.Events[3]->Recurrence->RepeatInterval, 126);
    EXPECT_EQ(back.Events[3]->Recurrence->EndAmount, 20);
}

INSTANTIATE_TEST_SUITE_P(Zones, ICSInZone, ::testing::ValuesIn(kZones), ZoneName);

TEST(ImportICS, WhatOtherProgramsWrite) {
    ZoneScope z("Europe/Rome");
    // Gathers what an import has to live with: a time zone with a start and a rule of its own, an
    // alarm with a second description inside an event, a folded line, lower-case names, a second
    // calendar in the same text, and lines ended by CRLF, by LF or by CR alone. The string is
    // built as Latin-1, so that each byte stays one character until the call below.
    const QString text = QString::fromLatin1(
        "\xEF\xBB\xBF"
        "BEGIN:VCALENDAR\r\n"
        "PRODID:-//Example Corp//Calendar 1.0//EN\r\n"
        "VERSION:2.0\r\n"
        "BEGIN:VTIMEZONE\r\n"
        "TZID:Europe/Rome\r\n"
        "BEGIN:DAYLIGHT\r\n"
        "TZOFFSETFROM:+0100\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "DTSTART:19700329T020000\r\n"
        "END:DAYLIGHT\r\n"
        "END:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\n"
        "DTSTART;TZID=Europe/Rome:20190314T093000\r\n"
        "DTEND;TZID=Europe/Rome:20190314T103000\r\n"
        "RRULE:FREQ=WEEKLY;BYDAY=TH;COUNT=4\r\n"
        "SUMMARY:Weekly review with a title long enough that the program folded it\r\n"
        "  over two lines\r\n"
        "DESCRIPTION:Agenda:\\n1. numbers\\, plans\\n2. questions\r\n"
        "UID:abc-123@example.com\r\n"
        "BEGIN:VALARM\r\n"
        "ACTION:DISPLAY\r\n"
        "DESCRIPTION:Reminder\r\n"
        "TRIGGER:-PT15M\r\n"
        "END:VALARM\r\n"
        "END:VEVENT\r\n"
        "END:VCALENDAR\r\n"
        "BEGIN:VCALENDAR\n"
        "begin:vevent\n"
        "dtstart;value=date:20190315\n"
        "summary:Holiday\n"
        "x-vuze-color:#FF8000\n"
        "end:vevent\n"
        "BEGIN:VEVENT\r"
        "SUMMARY:no start\r"
        "END:VEVENT\r"
        "BEGIN:VEVENT\n"
        "DTSTART:20190314T083000Z\n"
        "SUMMARY:Call\n"
        "END:VEVENT\n"
        "END:VCALENDAR\n");
    TestModel m;
    // Turns the characters back into the bytes they stand for and decodes those as UTF-8, so the
    // three bytes at the front act as a byte order mark.
    m.ImportICS(QString::fromUtf8(text.toLatin1()), 0x123456, false);
    // The text holds four events; the one without a start is dropped.
    ASSERT_EQ(m.Events.size(), 3u);
    const auto& review = *m.Events[0];
    // Unfolding removes the line end and one blank. The second blank belongs to the title and
    // keeps "it" and "over" apart.
    EXPECT_EQ(review.Title, "Weekly review with a title long enough that the program folded it over two lines");
    EXPECT_EQ(review.Description, "Agenda:\n1. numbers, plans\n2. questions");  // not the alarm's
    EXPECT_EQ(review.StartDate->SQLDateTime(), "2019-03-14 09:30:00");
    EXPECT_EQ(review.EndDate->SQLDateTime(), "2019-03-14 10:30:00");
    ASSERT_TRUE(review.Recurrence);  // an alarm after the rule does not drop it
    EXPECT_EQ(review.Recurrence->EndAmount, 4);
    EXPECT_EQ(review.ID, "abc-123@example.com");
    EXPECT_EQ(review.EventColor, 0x123456u);
    const auto& holiday = *m.Events[1];
    EXPECT_EQ(holiday.StartDate->SQLDateTime(), "2019-03-15 00:00:00");
    // A start with only a date and no end gives length 0, while the call below, with a time and no
    // end, gets one hour.
    EXPECT_EQ(holiday.Length(), 0);
    EXPECT_EQ(holiday.EventColor, 0xFF8000u);
    EXPECT_FALSE(holiday.Recurrence);  // the time zone's yearly rule reaches no event
    // Without a UID in the text the event gets an ID made by the program.
    EXPECT_TRUE(holiday.ID.startsWith("auto"));
    const auto& call = *m.Events[2];
    // 08:30 UTC is 9:30 in Rome, since summer time has not begun on 14 March.
    EXPECT_EQ(call.StartDate->SQLDateTime(), "2019-03-14 09:30:00");
    EXPECT_EQ(call.EndDate->SQLDateTime(), "2019-03-14 10:30:00");
    EXPECT_EQ(call.EventColor, 0x123456u);  // colours do not carry over
    EXPECT_FALSE(m.Freeze);
}

TEST(ImportICS, NothingToReadStillRepaints) {
    TestModel m;
    // Outside a VCALENDAR block an event is not read, yet the import still ends with its one
    // repaint.
    m.ImportICS("BEGIN:VEVENT\nDTSTART:20190314\nEND:VEVENT", 0, true);
    EXPECT_TRUE(m.Events.empty());
    EXPECT_EQ(m.RedisplayRequests, 1);
    // An empty file name and a file that does not exist add no events and throw nothing.
    m.ImportICSFile(QString(), 0, true);
    m.ImportICSFile("/nonexistent/file.ics", 0, true);
    EXPECT_TRUE(m.Events.empty());
    // Big imports are frozen while they run and end with one repaint.
    QString big = "BEGIN:VCALENDAR";
    // One event per minute from 08:00: i / 60 gives the hour and i % 60 the minute, so the last, i
    // = 399, starts at 14:39.
    for (int i = 0; i < 400; ++i)
        big += QStringLiteral("\nBEGIN:VEVENT\nDTSTART:20190314T%1\nEND:VEVENT")
                   .arg(QString::asprintf("%02d%02d00", 8 + i / 60, i % 60));
    TestModel b;
    b.ImportICS(big, 0, true);
    EXPECT_EQ(b.Events.size(), 400u);
    EXPECT_EQ(b.RedisplayRequests, 1);
    EXPECT_FALSE(b.Freeze);
    QTemporaryDir dir;
    QFile f(dir.filePath("x.ics"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The accented letter is written as its two UTF-8 bytes, which the file import must decode.
    // The calendar is never closed, but an event that has its own end line is kept all the same.
    f.write("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20190314T100000\nSUMMARY:Caff\xC3\xA8\nEND:VEVENT\n");
    f.close();
    b.ImportICSFile(f.fileName(), 0, true);
    EXPECT_EQ(b.Events.back()->Title, QString::fromUtf8("Caff\xC3\xA8"));
}

// A reader that shares no code with the model. It undoes the escaping itself, so getting the
// original strings back shows that commas, semicolons, backslashes and line ends are written as
// the standard expects, not merely in a way ImportICS understands.
TEST(ExportICS, ParsedByLibical) {
    ZoneScope z("Europe/Rome");
    TestModel m;
    auto e = MakeEvent("Board, budget; review \\ Q3", D(2025, 9, 1, 9), D(2025, 9, 1, 11),
                       std::make_shared<CalendarRecurrence>("FREQ=MONTHLY;BYMONTHDAY=1;COUNT=6"), "ev-1");
    e->Description = "Line one\nLine two";
    e->Location = "Room 4, floor 2";
    m.AddEvent(e);
    m.AddEvent(MakeEvent("Holiday", D(2025, 12, 25), D(2025, 12, 26), nullptr, "ev-2"));
    // Kept in a variable because constData points into it, and the parser reads from there.
    const QByteArray ics = m.ExportICS().toUtf8();
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(icalcomponent_isa(cal), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 2);
    icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(ev, nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(ev), "Board, budget; review \\ Q3");
    EXPECT_STREQ(icalcomponent_get_description(ev), "Line one\nLine two");
    EXPECT_STREQ(icalcomponent_get_location(ev), "Room 4, floor 2");
    EXPECT_STREQ(icalcomponent_get_uid(ev), "ev-1");
    const icaltimetype start = icalcomponent_get_dtstart(ev);
    EXPECT_EQ(start.year, 2025);
    EXPECT_EQ(start.hour, 9);
    icalproperty* rrule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
    ASSERT_NE(rrule, nullptr);
    const icalrecurrencetype rec = icalproperty_get_rrule(rrule);
    EXPECT_EQ(rec.freq, ICAL_MONTHLY_RECURRENCE);
    EXPECT_EQ(rec.count, 6);
    icalcomponent* day = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(day, nullptr);
    // From midnight to midnight the event is written as a date, not a date-time, and libical then
    // sets is_date.
    EXPECT_TRUE(icalcomponent_get_dtstart(day).is_date);
    // The components taken from cal belong to it and go with it, so ev and day are neither freed
    // on their own nor used after this.
    icalcomponent_free(cal);
}

TEST(ExportICS, ControlCharactersLeftOut) {
    TestModel m;
    // The zero character is appended as a QChar, since in the literal it would end the text. The
    // control characters are dropped, but the printable "[1m" that follows one of them stays.
    auto e = MakeEvent(QString::fromUtf8("Call\x01 Anna\x1B[1m\x7F").append(QChar(0)).append("!"), D(2025, 9, 1, 9),
                       D(2025, 9, 1, 10), nullptr, QString("id").append(QChar(0x1F)));
    e->Description = "Tab\there\nnext line";
    m.AddEvent(e);
    const QString ics = m.ExportICS();
    for (const QChar c : ics) {
        const char16_t u = c.unicode();
        // Allowed are the characters from 0x20 up except 0x7F, the tab, and the CR and LF that end
        // the lines.
        EXPECT_TRUE((u >= 0x20 && u != 0x7F) || u == '\t' || u == '\r' || u == '\n') << int(u);
    }
    EXPECT_TRUE(Lines(ics).contains("SUMMARY:Call Anna[1m!"));
    EXPECT_TRUE(Lines(ics).contains("DESCRIPTION:Tab\there\\nnext line"));  // tab and line end as before
    const QByteArray bytes = ics.toUtf8();
    icalcomponent* cal = icalparser_parse_string(bytes.constData());
    ASSERT_NE(cal, nullptr);
    icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(ev, nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(ev), "Call Anna[1m!");
    EXPECT_STREQ(icalcomponent_get_uid(ev), "id");
    icalcomponent_free(cal);
}

// Where blank lines split a folded line, a date line is left with no value.
TEST(ImportICS, DateLineWithoutValue) {
    TestModel m;
    // In the first event a blank line cuts the start off from its continuation, so the value is
    // lost and the event with it. In the second only the end is blank, which must not cost the
    // event its valid start.
    m.ImportICS(
        "BEGIN:VCALENDAR\r\n"
        "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Rome:\r\n\r\n 20190314T093000\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20190315T100000\r\nDTEND:  \r\nSUMMARY:No end\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n",
        0, true);
    ASSERT_EQ(m.Events.size(), 1u);  // the event without a start never reaches the list
    const CalendarEvent& e = *m.Events[0];
    EXPECT_EQ(e.Title, "No end");
    EXPECT_EQ(e.StartDate->SQLDateTime(), "2019-03-15 10:00:00");
    // Passes with no end as well as with a proper one; only an end made out of the blank text
    // fails.
    EXPECT_FALSE(e.EndDate && e.EndDate->Year() < 1);
    EXPECT_FALSE(m.ExportICS().contains(":00"));  // no date of the year -1 goes out
}

// A date value gives the date-time its fields produce, fields out of range
// carrying over; only one whose date the program could not keep and write
// out again is none: no event for such a start, a missing end for such an
// end.
TEST(ImportICS, DateValuesGiveTheDatesTheirFieldsProduce) {
    // The fields are read by position: four characters for the year, two each for month and day,
    // then the time after the T. For 20251340T250000, month 13 of 2025 is January 2026, its day 40
    // is 9 February, and hour 25 makes that 1:00 on the 10th. For 20191399T999999, day 99 of
    // January 2020 is 8 April; 99 hours, 99 minutes and 99 seconds later it is 4:40:39 on the
    // 12th.
    struct Case {
        const char* value;
        const char* date;  // local clock; nullptr: none
    } cases[] = {
        {"20190314T093000", "2019-03-14 09:30:00"},
        {"20240229", "2024-02-29 00:00:00"},
        {"2025-01-10", "2024-12-01 00:00:00"},  // month "-0", day "1-"
        {"2025", "2024-11-30 00:00:00"},        // month 0, day 0
        {"20251340T250000", "2026-02-10 01:00:00"},
        {"20191399T999999", "2020-04-12 04:40:39"},
        {"2019031", "2019-03-01 00:00:00"},
        {"20190230", "2019-03-02 00:00:00"},
        {"20190314T250000", "2019-03-15 01:00:00"},
        {"20190314T0930", "2019-03-14 09:30:00"},
        {"20190314T093000+", "2019-03-14 09:30:00"},
        {"", nullptr},                 // the year -1
        {"x", nullptr},                // the year -1
        {"T100000", nullptr},          // the year -1
        {"２０１９０３１４", nullptr},  // no digits it reads: the year -1
        {"-1", nullptr},               // the year -2
        {"99999999T999999", nullptr},  // the year 10007
        {"00000101", nullptr},         // the year 0
    };
    for (const Case& c : cases) {
        TestModel m;
        // The placeholder occurs twice and one arg call fills both, so each value is tried as a
        // start in the first event and as an end in the second.
        m.ImportICS(QStringLiteral("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:%1\nSUMMARY:start\nEND:VEVENT\n"
                                   "BEGIN:VEVENT\nDTSTART:20190314T093000\nDTEND:%1\nSUMMARY:end\nEND:VEVENT\n")
                        .arg(QString::fromUtf8(c.value)),
                    0, true);
        // A value that gives no date costs the first event its place in the list. The second has a
        // good start and stays, so the last event is the one titled "end" in either case.
        ASSERT_EQ(m.Events.size(), c.date ? 2u : 1u) << c.value;
        const CalendarEvent& withEnd = *m.Events.back();
        EXPECT_EQ(withEnd.Title, "end") << c.value;
        if (c.date) {
            EXPECT_EQ(m.Events[0]->StartDate->SQLDateTime(), c.date) << c.value;
            EXPECT_EQ(withEnd.EndDate->SQLDateTime(), c.date) << c.value;
        } else {
            // The usual hour is added to the start of 9:30, just as if the line with the end were
            // not there.
            EXPECT_EQ(withEnd.EndDate->SQLDateTime(), "2019-03-14 10:30:00") << c.value << ": as if missing";
        }
    }
}

// An event whose dates lie outside the years other programs read is not
// written; the rest of the export reads.
TEST(ExportICS, DatesOthersCannotReadAreNotWritten) {
    TestModel m;
    m.AddEvent(MakeEvent("late", D(10007, 1, 1, 9), D(10007, 1, 1, 10), nullptr, "late"));
    m.AddEvent(MakeEvent("early", D(-1, 11, 30, 9), D(-1, 11, 30, 10), nullptr, "early"));
    // The start still has a four-digit year and only the end goes past 9999, so both dates decide
    // whether an event is written.
    m.AddEvent(MakeEvent("ends late", D(9999, 12, 31, 9), D(10000, 1, 1, 10), nullptr, "ends-late"));
    m.AddEvent(MakeEvent("fine", D(2025, 9, 1, 9), D(2025, 9, 1, 10), nullptr, "fine"));
    const QByteArray ics = m.ExportICS().toUtf8();
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 1) << ics.toStdString();
    icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(ev, nullptr);
    EXPECT_STREQ(icalcomponent_get_uid(ev), "fine");
    EXPECT_EQ(icalcomponent_get_dtstart(ev).year, 2025);
    icalcomponent_free(cal);
}

TEST(ImportFromJSON, Objects) {
    TestModel m;
    m.SelStart = D(2025, 1, 1);
    // An object without any keys is valid. It adds an event with no dates that is visible but not
    // editable, clears the selection and asks for a repaint.
    EXPECT_TRUE(m.ImportFromJSON(QJsonObject{}));
    ASSERT_EQ(m.Events.size(), 1u);
    EXPECT_FALSE(m.Events[0]->StartDate || m.Events[0]->EndDate);
    EXPECT_TRUE(m.Events[0]->Visible);
    EXPECT_FALSE(m.Events[0]->Editable);
    EXPECT_FALSE(m.SelStart);
    EXPECT_EQ(m.RedisplayRequests, 1);

    // Number and boolean are turned into text where a text is wanted. Keys are matched with their
    // case, so "title" does not replace "Title".
    const QJsonObject full{{"Title", "Review"},
                           {"StartDate", "2025-03-14 09:30:00"},
                           {"EndDate", "2025-03-14T10:00:00"},
                           {"Color", 0x4986E7},
                           {"Location", 12},
                           {"Description", true},
                           {"ID", "j1"},
                           {"Editable", true},
                           {"Tag", QJsonObject{{"k", QJsonArray{1, 2}}}},
                           {"Recurrence", "FREQ=WEEKLY;BYDAY=MO,WE"},
                           {"title", "ignored"}};
    ASSERT_TRUE(m.ImportFromJSON(full));
    const auto& e = *m.Events.back();
    EXPECT_EQ(e.Title, "Review");
    EXPECT_EQ(e.StartDate->SQLDateTime(), "2025-03-14 09:30:00");
    EXPECT_EQ(e.Length(), 1800);
    EXPECT_EQ(e.EventColor, 0x4986E7u);
    EXPECT_EQ(e.Location, "12");
    EXPECT_EQ(e.Description, "true");
    EXPECT_TRUE(e.Editable);
    // The tag keeps the JSON value itself inside the QVariant, nested arrays included.
    EXPECT_EQ(e.Tag.value<QJsonValue>().toObject().value("k").toArray().size(), 2);
    // Monday is 2 and Wednesday 8, together 10.
    EXPECT_EQ(e.Recurrence->RepeatInterval, 10);
    EXPECT_EQ(e.Recurrence->Repeat_Recurrence_Factor, 1);

    // An empty rule text still makes a recurrence object, of type 0. The end stays missing here
    // and is not filled with an hour.
    ASSERT_TRUE(m.ImportFromJSON(QJsonObject{{"Recurrence", ""}, {"StartDate", "2025-01-01"}}));
    ASSERT_TRUE(m.Events.back()->Recurrence);
    EXPECT_EQ(m.Events.back()->Recurrence->RepeatType, 0);
    EXPECT_FALSE(m.Events.back()->EndDate);
    // An array is accepted, but the objects in it are not read: the new event has an empty title.
    EXPECT_TRUE(m.ImportFromJSON(QJsonArray{QJsonObject{{"Title", "inner"}}}));
    EXPECT_EQ(m.Events.back()->Title, "");
    // Unlike String2Color, this import does read the "&h" form. The flag may be given as text too.
    EXPECT_TRUE(m.ImportFromJSON(QJsonObject{{"Color", "&hFF0000"}, {"Editable", "TRUE"}}));
    EXPECT_EQ(m.Events.back()->EventColor, 0xFF0000u);
    const size_t count = m.Events.size();

    // Each of these has a single bad value: a day that does not exist, a number as a date, words
    // that are no date, a colour name, a negative colour, an unclear flag. Each is refused with a
    // message, and the count below shows that nothing was added before the refusal.
    for (const QJsonObject& bad :
         {QJsonObject{{"StartDate", "2025-02-30 10:00:00"}}, QJsonObject{{"StartDate", 1700000000}},
          QJsonObject{{"EndDate", "soon"}}, QJsonObject{{"Color", "blue"}}, QJsonObject{{"Color", -1}},
          QJsonObject{{"Editable", "maybe"}}}) {
        QString error;
        EXPECT_FALSE(m.ImportFromJSON(bad, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(m.Events.size(), count);
    // An undefined value is not refused with a message like the others; it throws.
    EXPECT_THROW(m.ImportFromJSON(QJsonValue(QJsonValue::Undefined)), NilObjectException);

    // Events without a start stay out of every range and paint.
    m.SortEvents(D(2025, 1, 1), D(2025, 12, 31), false, true);
    for (const auto& d : m.DisplayEvents) EXPECT_TRUE(d->StartDate && d->EndDate);
    // Without this the loop above could pass by looking at no event at all.
    EXPECT_FALSE(m.DisplayEvents.empty());
}
