// The event editor's recurrence rule: the text written from the controls,
// the object made from a rule and the stored rule shown again in the
// controls (both as the calendar reads the rule), and rules that survive any
// number of open-and-save cycles unchanged.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <gtest/gtest.h>

#include "EventEditorFixture.h"
#include "ZoneScope.h"
#include "calendar/model/CalendarRecurrence.h"
#include "windows/wEventi/DaySegments.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateText.h"
#include "zarnfields/ZarnEditText.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using orv::Date;

// A date as the editor's fields write it, day and month in their order.
QString fieldDate(const wEventi& w, int y, int m, int d) {
    return ZarnDateText::FieldFormText(Date(y, m, d), {w.txtDataIni->TipoData(), QStringLiteral("/")});
}

// A state of the recurrence controls and the rule it writes.
struct WriterCase {
    const char* name;
    int type;             // cboTipo row, -1 none
    int interval;         // every n periods
    const char* days;     // selected segments, "MTWTFSS" order: "1" selected
    int startDay;         // day of March 2025 the event starts on
    int end;              // chkFinisci member
    const char* count;    // txtNumRec
    int untilYear;        // end date 31 December of that year
    const char* endTime;  // "" all day
    const char* rule;
};

constexpr WriterCase kWriterCases[] = {
    {"daily", 0, 1, "0000000", 4, 0, "10", 0, "11:30", "FREQ=DAILY"},
    {"dailyCounted", 0, 3, "0000000", 4, 1, "10", 0, "11:30", "FREQ=DAILY;INTERVAL=3;COUNT=10"},
    {"everyThirtyDays", 0, 30, "0000000", 4, 0, "10", 0, "11:30", "FREQ=DAILY;INTERVAL=30"},
    {"weeklyThreeDays", 1, 2, "1010100", 4, 0, "10", 0, "11:30", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR"},
    {"weeklySundayLast", 1, 1, "1000001", 4, 1, "5", 0, "11:30", "FREQ=WEEKLY;BYDAY=MO,SU;COUNT=5"},
    {"weeklyNoDay", 1, 1, "0000000", 4, 0, "10", 0, "11:30", "FREQ=WEEKLY;BYDAY="},
    {"monthlyOnThe31st", 2, 1, "0000000", 31, 1, "6", 0, "11:30", "FREQ=MONTHLY;BYMONTHDAY=31;COUNT=6"},
    {"monthlyDaysIgnored", 2, 1, "1111111", 5, 0, "10", 0, "11:30", "FREQ=MONTHLY;BYMONTHDAY=5"},
    {"yearlyCounted", 3, 1, "0100000", 4, 1, "4", 0, "11:30", "FREQ=YEARLY;COUNT=4"},
    {"yearlyUntil", 3, 2, "0000000", 4, 2, "10", 2026, "18:30", "FREQ=YEARLY;INTERVAL=2;UNTIL=20261231T183000"},
    {"allDayUntil", 1, 1, "0001000", 4, 2, "10", 2025, "", "FREQ=WEEKLY;BYDAY=TH;UNTIL=20251231T000000"},
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

// Sets the controls as the user would; segments and other fields not named keep nothing of an earlier case.
void apply(wEventi& w, const WriterCase& c) {
    w.txtDataIni->SetStringValue(fieldDate(w, 2025, 3, c.startDay));
    w.txtDataFin->SetStringValue(fieldDate(w, 2025, 3, c.startDay));
    w.chkGioInt->setChecked(QString(c.endTime).isEmpty());
    if (!w.chkGioInt->isChecked()) {
        w.cboOraIni->setEditText("10:00");
        w.cboOraFin->setEditText(c.endTime);
    }
    w.chkRecurrence->setChecked(true);
    w.cboTipo->setCurrentIndex(c.type);
    w.cboInterval->setCurrentIndex(c.interval - 1);
    // Clicked from Sunday back to Monday: the rule lists them Monday first all the same.
    for (int i = 6; i >= 0; --i) w.cmdDays->SetSelected(i, c.days[i] == '1');
    w.chkFinisci[size_t(c.end)]->setChecked(true);
    w.txtNumRec->setText(c.count);
    w.txtDateRec->setText(c.untilYear ? fieldDate(w, c.untilYear, 12, 31) : QString());
}

class RecurrenceEditorTest : public EventEditorTest {
protected:
    // Opens the event the calendar holds again, as the main window does.
    CalendarEventPtr reopen(const CalendarEventPtr& ev, const std::function<void(wEventi&)>& script) {
        auto& w = editor();
        w.ModalRunner = script;
        return w.ShowModify(ev);
    }
    int64_t storedWith(const QString& rule) {
        const int64_t id = host.addEvent("stored", "1");
        host.exec("UPDATE EV01_EVENTI SET EV01_RICORRENZA = ? WHERE EV01_ID = ?", {rule, static_cast<long long>(id)});
        return id;
    }
};

TEST_F(RecurrenceEditorTest, RuleWrittenFromTheControls) {
    openNew([&](wEventi& w) {
        for (const WriterCase& c : kWriterCases) {
            apply(w, c);
            EXPECT_EQ(w.GetRecurrenceString(), c.rule) << c.name;
            EXPECT_EQ(w.GetRecurrenceString(), w.GetRecurrenceString()) << c.name;
        }
        // Unchecked or without a type: no rule, whatever the rest holds.
        apply(w, kWriterCases[1]);
        w.cboTipo->setCurrentIndex(-1);
        EXPECT_EQ(w.GetRecurrenceString(), "");
        apply(w, kWriterCases[1]);
        w.chkRecurrence->setChecked(false);
        EXPECT_EQ(w.GetRecurrenceString(), "");
        // The end date at the event's end time.
        w.cboOraFin->setEditText("09:00");
        EXPECT_EQ(w.GetDateUnique(fieldDate(w, 2025, 6, 30)), "20250630T090000");
        closeEditor(w);
    });
}

class RecurrenceRoundTrip : public RecurrenceEditorTest, public testing::WithParamInterface<WriterCase> {};

TEST_P(RecurrenceRoundTrip, SurvivesOpenAndSaveCycles) {
    const WriterCase c = GetParam();
    auto ev = openNew([&](wEventi& w) {
        apply(w, c);
        w.btnSalva->click();
    });
    ASSERT_NE(ev, nullptr);
    const int64_t id = ev->ID.toLongLong();
    ASSERT_EQ(host.cell("EV01_RICORRENZA", id), c.rule);
    for (int cycle = 0; cycle < 2; ++cycle) {
        ev = reopen(ev, [&](wEventi& w) {
            EXPECT_EQ(w.width(), wEventi::kWideWidth);
            EXPECT_TRUE(w.chkRecurrence->isChecked());
            EXPECT_EQ(w.cboTipo->currentIndex(), c.type);
            EXPECT_EQ(w.cboInterval->currentText(), QString::number(c.interval));
            EXPECT_TRUE(w.chkFinisci[size_t(c.end)]->isChecked());
            if (c.end == 2) {
                EXPECT_EQ(w.txtDateRec->text(), fieldDate(w, c.untilYear, 12, 31));
            }
            w.btnSalva->click();
        });
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ(host.cell("EV01_RICORRENZA", id), c.rule) << "cycle " << cycle;
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, RecurrenceRoundTrip, testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rule and the recurrence object the editor makes of it: the calendar's
// own reading, the one a reload of the event gives.
struct ObjectCase {
    const char* rule;
    int64_t type, factor, days, count, relative;
    const char* until;  // SQL date-time in Rome, "" for none
};

TEST_F(RecurrenceEditorTest, ObjectMadeFromARuleIsTheCalendarsReading) {
    const ZoneScope rome("Europe/Rome");
    const ObjectCase cases[] = {
        {"", 0, 0, 0, 0, 0, ""},
        {"FREQ=DAILY", 4, 1, 0, 0, 0, ""},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TU,WE,TH,FR", 8, 2, 62, 0, 0, ""},
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", 1, 0, 0, 0, 0, ""},
        {"FREQ=WEEKLY;BYDAY=SA,SU", 8, 1, 65, 0, 0, ""},
        {"freq=yearly;interval=2", 64, 2, 0, 0, 0, ""},
        {"FREQ=DAILY;INTERVAL=3;COUNT=7", 4, 3, 0, 7, 0, ""},
        {"FREQ=MONTHLY;BYMONTHDAY=15;UNTIL=20250630T093000", 16, 1, 0, 0, 0, "2025-06-30 09:30:00"},
        {"FREQ=MONTHLY;BYMONTHDAY=15;UNTIL=20250630T090000Z", 16, 1, 0, 0, 0, "2025-06-30 11:00:00"},
        {"FREQ=MONTHLY;BYDAY=2TU", 32, 1, 0, 0, 2, ""},
        {"FREQ=MONTHLY;BYDAY=-1FR;COUNT=3", 32, 1, 0, 3, 16, ""},
        {"FREQ=MONTHLY;UNTIL=20250630T093000Z", 0, 0, 0, 0, 0, "2025-06-30 11:30:00"},
        {"FREQ=YEARLY;UNTIL=20250630", 64, 1, 0, 0, 0, "2025-06-30 00:00:00"},
        {"FREQ=WEEKLY;BYDAY=2TU,fr;WKST=MO", 8, 1, 36, 0, 0, ""},
        {"FREQ=WEEKLY;BYDAY=MO,MO", 8, 1, 2, 0, 0, ""},
        {"FREQ=WEEKLY;BYDAY=MO;BYDAY=", 8, 1, 2, 0, 0, ""},
        {"FREQ=DAILY;INTERVAL=0", 4, 1, 0, 0, 0, ""},
        {"FREQ=DAILY;INTERVAL=x;COUNT=y", 4, 1, 0, 0, 0, ""},
        {"FREQ=DAILY;COUNT=4;UNTIL=20250630T093000", 4, 1, 0, 0, 0, "2025-06-30 09:30:00"},
        {"FREQ=HOURLY;INTERVAL=2", 0, 0, 0, 0, 0, ""},
        {"FREQ;INTERVAL", 0, 0, 0, 0, 0, ""},
        {"FREQ=DAILY;UNTIL=20251340T250000", 4, 1, 0, 0, 0, "2026-02-10 01:00:00"},
    };
    auto& w = editor();
    for (const ObjectCase& c : cases) {
        const auto r = w.GetRecurrenceFromString(c.rule);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->RepeatType, c.type) << c.rule;
        EXPECT_EQ(r->Repeat_Recurrence_Factor, c.factor) << c.rule;
        EXPECT_EQ(r->RepeatInterval, c.days) << c.rule;
        EXPECT_EQ(r->EndAmount, c.count) << c.rule;
        EXPECT_EQ(r->EndDate ? r->EndDate->SQLDateTime() : QString(), c.until) << c.rule;
        EXPECT_EQ(r->Repeat_Relative_Interval, c.relative) << c.rule;
    }
    EXPECT_NE(w.GetRecurrenceFromString("FREQ=DAILY"), w.GetRecurrenceFromString("FREQ=DAILY"));
}

// A stored rule and the controls it opens with.
struct ControlsCase {
    const char* rule;
    int width, type;
    const char* interval;
    const char* days;  // selected segments, Monday first
    int end;
    const char* count;
    const char* until;  // the end date, SQL date, "" for an empty field
    const char* unit;
};

// The end date as the editor's field shows it.
QString fieldDate(const wEventi& w, const QString& sqlDate) {
    if (sqlDate.isEmpty()) return {};
    const QStringList ymd = sqlDate.split('-');
    return fieldDate(w, ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt());
}

TEST_F(RecurrenceEditorTest, StoredRuleShownInTheControlsAsTheCalendarReadsIt) {
    const ZoneScope rome("Europe/Rome");
    const ControlsCase cases[] = {
        {"", 730, 0, "1", "0000000", 0, "10", "", "days"},
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR", 980, 1, "1", "1010100", 0, "10", "", "weeks"},
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", 980, 1, "1", "1111100", 0, "10", "", "weeks"},
        {"FREQ=DAILY;INTERVAL=3;COUNT=7", 980, 0, "3", "0000000", 1, "7", "", "days"},
        {"FREQ=MONTHLY;BYMONTHDAY=15;UNTIL=20250630T093000", 980, 2, "1", "0000000", 2, "10", "2025-06-30", "months"},
        {"FREQ=MONTHLY;BYDAY=2TU", 980, 2, "1", "0000000", 0, "10", "", "months"},
        // A universal end time late in the evening is the next day in Rome.
        {"FREQ=DAILY;UNTIL=20250630T230000Z", 980, 0, "1", "0000000", 2, "10", "2025-07-01", "days"},
        {"freq=yearly;interval=2;count=007", 980, 3, "2", "0000000", 1, "7", "", "years"},
        {"FREQ=WEEKLY;BYDAY=MO;BYDAY=SU;WKST=MO", 980, 1, "1", "1000000", 0, "10", "", "weeks"},
        {"FREQ=DAILY;INTERVAL=45", 980, 0, "45", "0000000", 0, "10", "", "days"},
        {"FREQ=DAILY;UNTIL=2025", 980, 0, "1", "0000000", 2, "10", "2024-11-30", "days"},
        {"FREQ=DAILY;COUNT=0", 980, 0, "1", "0000000", 0, "10", "", "days"},
        {"WKST=MO", 980, 0, "1", "0000000", 0, "10", "", "days"},
    };
    for (const ControlsCase& c : cases) {
        openStored(storedWith(c.rule), [&](wEventi& w) {
            EXPECT_EQ(w.width(), c.width) << c.rule;
            EXPECT_EQ(w.chkRecurrence->isChecked(), c.width == 980) << c.rule;
            EXPECT_EQ(w.cboTipo->currentIndex(), c.type) << c.rule;
            EXPECT_EQ(w.lblIntTipo->text(), c.unit) << c.rule;
            EXPECT_EQ(w.cmdDays->isHidden(), c.type != 1) << c.rule;
            EXPECT_EQ(w.cboInterval->currentText(), c.interval) << c.rule;
            for (int i = 0; i < 7; ++i) EXPECT_EQ(w.cmdDays->Selected(i), c.days[i] == '1') << c.rule << " day " << i;
            EXPECT_TRUE(w.chkFinisci[size_t(c.end)]->isChecked()) << c.rule;
            EXPECT_EQ(w.txtNumRec->text(), c.count) << c.rule;
            EXPECT_EQ(w.txtNumRec->isEnabled(), c.end == 1) << c.rule;
            EXPECT_EQ(w.txtDateRec->isEnabled(), c.end == 2) << c.rule;
            EXPECT_EQ(w.txtDateRec->text(), fieldDate(w, c.until)) << c.rule;
            // The width is fixed where the loading put it: no drag between the two.
            EXPECT_EQ(w.minimumWidth(), c.width) << c.rule;
            EXPECT_EQ(w.maximumWidth(), c.width) << c.rule;
            closeEditor(w);
        });
    }
}

TEST_F(RecurrenceEditorTest, AnIntervalPastTheListIsSavedAsItWas) {
    const int64_t id = storedWith("FREQ=DAILY;INTERVAL=45");
    openStored(id, [this](wEventi& w) { w.btnSalva->click(); });
    EXPECT_EQ(host.cell("EV01_RICORRENZA", id), "FREQ=DAILY;INTERVAL=45");
}

// Rules other programs write that the controls cannot show in full: saving
// the event with its recurrence controls as they opened keeps the rule.
TEST_F(RecurrenceEditorTest, AnotherProgramsRuleSurvivesASaveThatLeavesTheRecurrenceAlone) {
    for (const char* rule :
         {"FREQ=MONTHLY;BYDAY=2TU;COUNT=5", "FREQ=WEEKLY;WKST=MO;BYDAY=MO,TH", "FREQ=DAILY;UNTIL=20250630T093000Z",
          "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "RRULE:FREQ=HOURLY;INTERVAL=4",
          // Ends the controls cannot read: still no reason to refuse the save.
          "FREQ=DAILY;UNTIL=20250631T000000", "FREQ=DAILY;COUNT=0"}) {
        const int64_t id = storedWith(rule);
        openStored(id, [this](wEventi& w) {
            w.txtTitolo->SetStringValue("renamed");
            w.cboOraFin->setEditText("12:00");
            w.btnSalva->click();
        });
        EXPECT_EQ(host.cell("EV01_RICORRENZA", id), rule);
        EXPECT_EQ(host.cell("EV01_TITOLO", id), "renamed") << rule;
    }
    // A change of the recurrence controls writes the rule they show.
    const int64_t id = storedWith("FREQ=MONTHLY;BYDAY=2TU;COUNT=5");
    QString shown;
    openStored(id, [&](wEventi& w) {
        w.txtNumRec->setText("7");
        shown = w.GetRecurrenceString();
        w.btnSalva->click();
    });
    EXPECT_TRUE(shown.startsWith("FREQ=MONTHLY;BYMONTHDAY=") && shown.endsWith(";COUNT=7")) << shown.toStdString();
    EXPECT_EQ(host.cell("EV01_RICORRENZA", id), shown);
}

TEST_F(RecurrenceEditorTest, AnEndThatDoesNotReadIsRefusedAndTheEditorStaysOpen) {
    struct Case {
        int end;
        const char* count;
        const char* date;
    };
    for (const Case& c : {Case{1, "", ""}, Case{1, "0", ""}, Case{2, "10", ""}, Case{2, "10", "31/02/2025"},
                          Case{2, "10", "12/2025"}}) {
        scripted.ui.shown.clear();
        const int64_t id = storedWith("FREQ=DAILY");
        openStored(id, [&](wEventi& w) {
            w.chkFinisci[size_t(c.end)]->setChecked(true);
            w.txtNumRec->setText(c.count);
            w.txtDateRec->setText(c.date);
            w.btnSalva->click();
            EXPECT_FALSE(w.IsClosed()) << c.count << c.date;
            closeEditor(w);
        });
        ASSERT_EQ(scripted.ui.Messages().size(), 1u) << c.count << c.date;
        EXPECT_EQ(scripted.ui.Messages()[0].text, "Unable to save");
        EXPECT_EQ(scripted.ui.Messages()[0].explanation,
                  c.end == 1
                      ? wEventi::kRecNumNonValido()
                      : wEventi::kRecDataNonValida().arg(ZarnDateText::CueText(editor().txtDataIni->TipoData())));
        EXPECT_EQ(host.cell("EV01_RICORRENZA", id), "FREQ=DAILY");
    }
}

TEST_F(RecurrenceEditorTest, SavedEventCarriesTheRuleObjectIntoTheCalendar) {
    auto ev = openNew([&](wEventi& w) {
        apply(w, kWriterCases[4]);  // weekly on Monday and Sunday, five times
        w.btnSalva->click();
    });
    ASSERT_NE(ev, nullptr);
    ASSERT_NE(ev->Recurrence, nullptr);
    EXPECT_EQ(ev->Recurrence->RepeatType, CalendarRecurrence::RepeatTypeWeekly);
    EXPECT_EQ(ev->Recurrence->RepeatInterval, 3);
    EXPECT_EQ(ev->Recurrence->EndAmount, 5);
    // Without recurrence the event carries the object of the empty rule.
    ev = reopen(ev, [this](wEventi& w) {
        w.chkRecurrence->setChecked(false);
        w.btnSalva->click();
    });
    ASSERT_NE(ev->Recurrence, nullptr);
    EXPECT_EQ(ev->Recurrence->RepeatType, 0);
    EXPECT_EQ(host.cell("EV01_RICORRENZA", ev->ID.toLongLong()), "");
}

}  // namespace
