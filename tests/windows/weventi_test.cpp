// The event editor: its time tables, key filter, opening, save checks, the
// values it stores in a real database file, the contact link, delete, the
// width rule and the ways it ends.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "DateTestClock.h"
#include "DateTyping.h"
#include "EventEditorFixture.h"
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "windows/Form.h"
#include "windows/wEventi/DaySegments.h"
#include "windows/wEventi/EventTimes.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a box explains of a step that another copy's hold of the file refused.
QString Locked() { return "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy(); }

using orv::Date;

TEST(EventTimesTest, CompletionTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"9", "09:00"},
        {"7:", "07:00"},
        {"9:5", "09:05"},
        {"9:30", "09:30"},
        {"0930", "09:30"},
        {"2359", "23:59"},
        {"930", "23:00"},
        {"2400", "23:00"},
        {"1275", "23:00"},
        {"9:75", "09:59"},
        {"123:45", "23:45"},
        {"", "00:00"},
        {"12:75", "12:75"},
        {"09:3", "09:3"},
        // Pasted past the key filter: blanks go, anything else is left for the save to refuse.
        {"  10:00 ", "10:00"},
        {" 9 ", "09:00"},
        {"ab", "ab"},
        {"-1", "-1"},
        {"10.30", "10.30"},
    };
    for (const auto& [typed, done] : cases) EXPECT_EQ(EventTimes::CompleteTime(typed), done) << typed;
}

TEST(EventTimesTest, RowsEndListAndKeys) {
    const QStringList rows = EventTimes::FullTimeList();
    ASSERT_EQ(rows.size(), 48);
    EXPECT_EQ(rows.first(), "00:00");
    EXPECT_EQ(rows.at(19), "09:30");
    EXPECT_EQ(rows.last(), "23:30");
    const std::pair<const char*, int> starts[] = {{"09:00", 19}, {"09:30", 20}, {"09:15", 20}, {"", 1},
                                                  {"1", 3},      {"13", 27},    {"13:3", 28},  {"23:30", 48}};
    for (const auto& [start, k0] : starts) EXPECT_EQ(EventTimes::EndListStart(start), k0) << start;
    for (const char* key : {"0", "9", ":", "\b", "\t", "\r", "\x1c", "\x1f", ""})
        EXPECT_TRUE(EventTimes::TimeKeyAllowed(key)) << int(key[0]);
    for (const char* key : {" ", "a", "Z", ".", "\x7f", "-", "/"})
        EXPECT_FALSE(EventTimes::TimeKeyAllowed(key)) << int(key[0]);
}

TEST(EventTimesTest, ReadTimeRefusesOutOfRange) {
    EXPECT_TRUE(EventTimes::ReadTime("23:59"));
    EXPECT_TRUE(EventTimes::ReadTime(""));
    for (const char* t : {"12:75", "24:00", "ab", "1:2:3", "9:x"}) EXPECT_FALSE(EventTimes::ReadTime(t)) << t;
}

// The offscreen platform gives a window its frame only once it has been shown,
// so a move lands on the frame or on the content depending on that moment.
bool leftAt(const QWidget& w, int x) { return w.frameGeometry().x() == x || w.geometry().x() == x; }

TEST_F(EventEditorTest, NewEventOpensWithTitleColourAndButtons) {
    host.addUser(1, true);
    bool ran = false;
    auto result = openNew([&](wEventi& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle(), "New event");
        EXPECT_EQ(w.txtTitolo->StringValue(), "New event");
        EXPECT_EQ(w.picColor->SelectedColor, 0x3366CCu);
        EXPECT_EQ(w.txtDataIni->DateValue()->SQLDate(), "2025-03-04");
        EXPECT_EQ(w.txtDataFin->DateValue()->SQLDate(), "2025-03-04");
        EXPECT_EQ(w.cboOraIni->currentText(), "10:00");
        EXPECT_EQ(w.cboOraFin->currentText(), "11:30");
        EXPECT_EQ(w.cboOraFin->itemText(0), "10:30");
        EXPECT_TRUE(w.btnElimina->isEnabled());
        EXPECT_FALSE(w.cmdSendEmail->isEnabled());
        EXPECT_TRUE(w.cmdSendEmailToUser->isEnabled());
        EXPECT_TRUE(w.optCliFor[0]->isChecked());
        EXPECT_EQ(w.width(), 730);
        EXPECT_EQ(w.height(), 565 + Form::BarHeight(&w));
        EXPECT_EQ(w.TipoNewModify, 0);
        EXPECT_FALSE(w.chkRecurrence->isChecked());
        // Centred over the main window.
        EXPECT_TRUE(leftAt(w, 100 + (1000 - 730) / 2));
        // The secondary windows' bar: its quit and edit shortcuts reach the editor.
        EXPECT_TRUE(w.actions().contains(MenuFileEdit().Item("FileQuit")));
        EXPECT_TRUE(w.actions().contains(MenuFileEdit().Item("EditCopy")));
        closeEditor(w);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, nullptr);
}

TEST_F(EventEditorTest, ANewEventsDefaultTitleIsSelectedSoTypingReplacesIt) {
    openNew([&](wEventi& w) {
        for (int turn = 0; turn < 100 && !w.isActiveWindow(); ++turn) QCoreApplication::processEvents();
        ASSERT_TRUE(w.txtTitolo->isAncestorOf(QApplication::focusWidget())) << "the title has the focus";
        QTest::keyClicks(QApplication::focusWidget(), "Dentist");
        EXPECT_EQ(w.txtTitolo->StringValue(), "Dentist");
        closeEditor(w);
    });
}

TEST_F(EventEditorTest, TimeFieldsFollowTheStart) {
    openNew([&](wEventi& w) {
        struct Case {
            const char* start;
            const char* endBefore;
            const char* endAfter;
            const char* firstRow;
        };
        const Case cases[] = {{"09:00", "", "09:30", "09:30"},      {"10:00", "09:00", "10:30", "10:30"},
                              {"09:00", "11:00", "11:00", "09:30"}, {"09:30", "09:45", "10:00", "10:00"},
                              {"09:15", "11:00", "11:00", "10:00"}, {"23:00", "", "23:30", "23:30"}};
        for (const Case& c : cases) {
            setTimes(w, "", c.endBefore);
            w.cboOraIni->setEditText(c.start);
            EXPECT_EQ(w.cboOraFin->currentText(), c.endAfter) << c.start << " " << c.endBefore;
            EXPECT_EQ(w.cboOraFin->itemText(0), c.firstRow) << c.start;
        }
        setTimes(w, "", "07:00");
        w.cboOraIni->setEditText("23:30");
        EXPECT_EQ(w.cboOraFin->count(), 0);
        EXPECT_EQ(w.cboOraFin->currentText(), "07:00");
        // The key filter and the completion on leaving the field.
        w.cboOraIni->setEditText("");
        EXPECT_TRUE(w.cboOraIni_KeyDown("a"));
        EXPECT_FALSE(w.cboOraIni_KeyDown("9"));
        w.cboOraIni->setEditText("930");
        w.cboOraIni_LostFocus();
        EXPECT_EQ(w.cboOraIni->currentText(), "23:00");
        EXPECT_EQ(w.cboOraFin->currentText(), "23:30");
        // All day empties and disables the times; a second date differing ticks it.
        w.chkGioInt->setChecked(true);
        EXPECT_EQ(w.cboOraIni->currentText(), "");
        EXPECT_FALSE(w.cboOraFin->isEnabled());
        w.chkGioInt->setChecked(false);
        EXPECT_TRUE(w.cboOraIni->isEnabled());
        w.txtDataFin->SetStringValue("05/03/2025");
        w.txtDataFin_AfterEdit();
        EXPECT_TRUE(w.chkGioInt->isChecked());
        closeEditor(w);
    });
}

TEST_F(EventEditorTest, KeyFilterSwallowsLettersTyped) {
    openNew([&](wEventi& w) {
        w.cboOraIni->setEditText("");
        QTest::keyClicks(w.cboOraIni->lineEdit(), "1a 2.:3");
        EXPECT_EQ(w.cboOraIni->currentText(), "12:3");
        closeEditor(w);
    });
}

// Fills the form, presses Save and answers what was shown and whether it closed.
struct SaveCase {
    const char* title;
    const char* start;
    const char* end;
    const char* t1;
    const char* t2;
    bool allDay;
    const char* message;  // empty: saved
};

TEST_F(EventEditorTest, SaveChecksInOrder) {
    const SaveCase cases[] = {
        {"", "04/03/2025", "04/03/2025", "10:00", "11:00", false, "Unable to save"},
        {"x", "", "04/03/2025", "10:00", "11:00", false, "Unable to save"},
        {"x", "04/03/2025", "", "10:00", "11:00", false, "Unable to save"},
        {"x", "04/03/2025", "03/03/2025", "10:00", "11:00", false, "Date/Time invalid"},
        {"x", "04/03/2025", "03/03/2025", "", "", true, "Date/Time invalid"},
        {"x", "04/03/2025", "04/03/2025", "10:00", "10:00", false, "Date/Time invalid"},
        {"x", "04/03/2025", "05/03/2025", "10:00", "09:00", false, "The event exceeds the starting day"},
        {"x", "//", "04/03/2025", "10:00", "11:00", false, "Unable to save"},
        {"x", "04/03/2025", "04/03/2025", "10:00", "10:75", false, "Date/Time invalid"},
        {" ", "04/03/2025", "04/03/2025", "09:30", "09:45", false, ""},
        {"x", "04/03/2025", "06/03/2025", "", "", true, ""},
        {"x", "04/03/2025", "04/03/2025", "", "", true, ""},
    };
    for (const SaveCase& c : cases) {
        scripted.ui.shown.clear();
        auto ev = openNew([&](wEventi& w) {
            w.chkGioInt->setChecked(c.allDay);
            w.txtTitolo->SetStringValue(c.title);
            // As typed: the field's completion would mend a date that reads as none.
            w.txtDataIni->Txt()->setText(c.start);
            w.txtDataFin->Txt()->setText(c.end);
            setTimes(w, c.t1, c.t2);
            w.btnSalva->click();
            EXPECT_EQ(w.IsClosed(), QString(c.message).isEmpty()) << c.title << c.start << c.end << c.t1 << c.t2;
            if (!w.IsClosed()) closeEditor(w);
        });
        const QStringList shown = texts();
        if (QString(c.message).isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
            ASSERT_NE(ev, nullptr);
            EXPECT_FALSE(ev->ID.isEmpty());
        } else {
            EXPECT_EQ(shown, QStringList{c.message}) << c.title << c.start << c.end << c.t1 << c.t2;
        }
    }
}

TEST_F(EventEditorTest, SavedNewEventFillsTheRowAndTheCalendar) {
    host.addUser(1, false);
    auto ev = openNew([&](wEventi& w) {
        w.Today = [] { return Date(2026, 12, 16); };
        w.txtTitolo->SetStringValue("Dentist");
        w.txtLuogo->setText("Via Roma");
        w.txaNote->setPlainText("bring card");
        w.optCliFor[1]->setChecked(true);
        w.txtIdCliFor->setText("42");
        w.picColor->SelectedColor = 0x112233;
        const EventValues v = w.BuildEventValues(
            [&] {
                CalendarEvent e;
                e.StartDate = Date(2025, 3, 4, 10, 0);
                e.EndDate = Date(2025, 3, 4, 11, 30);
                return e;
            }(),
            QString());
        for (size_t i : {size_t(0), size_t(17), size_t(18), size_t(19)}) EXPECT_TRUE(v[i].IsNil()) << i;
        EXPECT_EQ(v[1].Text(), "1");
        EXPECT_EQ(v[2].Text(), "");
        EXPECT_EQ(v[3].Text(), "42");
        EXPECT_EQ(v[16].Text(), "");
        w.btnSalva->click();
    });
    ASSERT_NE(ev, nullptr);
    const int64_t id = ev->ID.toLongLong();
    ASSERT_GT(id, 0);
    const std::pair<const char*, const char*> row[] = {
        {"EV01_ID_AN02", "1"},
        {"EV01_ID_AN03", ""},
        {"EV01_ID_AN04", "42"},
        {"EV01_DATAINI", "2025-03-04 10:00:00"},
        {"EV01_ORAINI", "10:00"},
        {"EV01_DATAFIN", "2025-03-04 11:30:00"},
        {"EV01_ORAFIN", "11:30"},
        {"EV01_TITOLO", "Dentist"},
        {"EV01_LUOGO", "Via Roma"},
        {"EV01_COLORE", "&c112233"},
        {"EV01_RICORRENZA", ""},
        {"EV01_NPRENOTAZIONE", ""},
        {"EV01_PREZZO", ""},
        {"EV01_DESCRIZIONE", "bring card"},
        {"EV01_DATACREAZ", "2026-12-16"},
    };
    for (const auto& [column, value] : row) EXPECT_EQ(host.cell(column, id), value) << column;
    EXPECT_EQ(host.cell("EV01_GUID_UNIV", id).size(), 36);
    ASSERT_EQ(host.cal->GetEvents().size(), 1u);
    EXPECT_EQ(host.cal->GetEvents().front(), ev);
    EXPECT_EQ(ev->Title, "Dentist");
    EXPECT_EQ(ev->StartDate->SQLDateTime(), "2025-03-04 10:00:00");
    EXPECT_NE(ev->Recurrence, nullptr);
    EXPECT_EQ(host.reclicks, 1);
}

// A date typed without Return is saved as the same typing and Return save it
// where Return reads the typing as a day, the end following the start and
// the all-day box as after Return, and what is stored is what the fields
// show. Typing that Return answers with a fallback day stops the save,
// naming its field, with the typing kept and nothing stored: the timed event
// typed 31/02/2025 no longer becomes an all-day one from 2001.
TEST_F(EventEditorTest, ADateTypedWithoutReturnIsSavedAsReturnTakesIt) {
    DateTestClock dayFirst;  // today 14 March 2025
    host.dateClock = dayFirst.Clock();
    const auto rows = [this] { return host.query("SELECT COUNT(*) FROM EV01_EVENTI")->IdxField(1).IntegerValue(); };
    for (const TypedDateCase& c : kTypedDates) {
        for (const bool withReturn : {false, true}) {
            SCOPED_TRACE(c.trace(withReturn));
            scripted.ui.shown.clear();
            const int64_t before = rows();
            std::optional<orv::Date> start, end;
            bool closed = false, allDay = false;
            auto ev = openNew([&](wEventi& w) {
                TypeDate(*w.txtDataIni, c.typed, withReturn);
                w.btnSalva->click();
                closed = w.IsClosed();
                EXPECT_EQ(w.txtDataIni->StringValue(), c.refused(withReturn) ? c.typed : c.afterReturn);
                start = w.txtDataIni->DateValue(), end = w.txtDataFin->DateValue();
                allDay = w.chkGioInt->isChecked();
                if (!closed) closeEditor(w);
            });
            if (c.refused(withReturn)) {
                EXPECT_FALSE(closed);
                EXPECT_FALSE(allDay) << "the timed event stays timed";
                const auto messages = scripted.ui.Messages();
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].title + "|" + messages[0].text, "Attention|Unable to save");
                EXPECT_EQ(messages[0].explanation,
                          QStringLiteral("Date and Time start: \"%1\" is not a date. Type it as DD/MM/YYYY.")
                              .arg(c.typed));
                EXPECT_EQ(rows(), before) << "nothing stored";
                continue;
            }
            EXPECT_TRUE(closed);
            EXPECT_EQ(texts(), QStringList());
            ASSERT_NE(ev, nullptr);
            ASSERT_TRUE(start && end);
            EXPECT_EQ(host.cell("EV01_DATAINI", ev->ID.toLongLong()).left(10), start->SQLDate());
            EXPECT_EQ(host.cell("EV01_DATAFIN", ev->ID.toLongLong()).left(10), end->SQLDate());
        }
    }

    const struct {
        bool start;
        const char* typed;
        const char* label;
    } refused[] = {{true, "//", "Date and Time start"}, {false, "123456789", "Date and Time End"}};
    const int64_t saved = rows();
    for (const auto& r : refused) {
        for (const bool withReturn : {false, true}) {
            SCOPED_TRACE(std::string(r.typed) + (withReturn ? " and Return" : " without Return"));
            scripted.ui.shown.clear();
            openNew([&](wEventi& w) {
                ZarnEditDate* field = r.start ? w.txtDataIni : w.txtDataFin;
                TypeDate(*field, r.typed, withReturn);
                w.btnSalva->click();
                EXPECT_FALSE(w.IsClosed());
                EXPECT_EQ(field->StringValue(), withReturn ? QString() : QString(r.typed));
                const auto messages = scripted.ui.Messages();
                ASSERT_EQ(messages.size(), 1u);
                const auto& m = messages.front();
                EXPECT_EQ(m.title + "|" + m.text, "Attention|Unable to save");
                EXPECT_EQ(
                    m.explanation,
                    withReturn
                        ? App::kInsCampiObbligatori()
                        : QStringLiteral("%1: \"%2\" is not a date. Type it as DD/MM/YYYY.").arg(r.label, r.typed));
                closeEditor(w);
            });
        }
    }
    EXPECT_EQ(rows(), saved) << "nothing stored";
}

TEST_F(EventEditorTest, DatesAreReadInTheFieldsOwnOrder) {
    auto ev = openNew([&](wEventi& w) {
        // 3 and 12 only read one way round in the field's order.
        const bool dayFirst = w.txtDataIni->TipoData() == ZarnEditDate::EnumTipoData::DayFirst;
        const QString text = dayFirst ? "03/12/2025" : "12/03/2025";
        w.txtDataIni->SetStringValue(text);
        w.txtDataFin->SetStringValue(text);
        w.btnSalva->click();
    });
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->StartDate->SQLDate(), "2025-12-03");
}

TEST_F(EventEditorTest, ModifyKeepsOwnerAndCreationDateAndUpdatesTheCalendar) {
    const int64_t id = host.addEvent("old", "7");
    auto ev = openStored(id, [&](wEventi& w) {
        EXPECT_EQ(w.windowTitle(), "Edit event");
        EXPECT_EQ(w.TipoNewModify, 1);
        EXPECT_EQ(w.picColor->SelectedColor, 0x00AA00u);
        w.txtTitolo->SetStringValue("new title");
        w.btnSalva->click();
    });
    ASSERT_EQ(ev, stored);
    EXPECT_EQ(host.cell("EV01_TITOLO", id), "new title");
    EXPECT_EQ(host.cell("EV01_ID_AN02", id), "7");
    EXPECT_EQ(host.cell("EV01_DATACREAZ", id), "2020-01-02");
    ASSERT_EQ(host.cal->GetEvents().size(), 1u);
    EXPECT_EQ(host.cal->GetEvents().front()->Title, "new title");
    EXPECT_EQ(ev->ID, QString::number(id));
}

TEST_F(EventEditorTest, RefusedWritesAreReportedAndTheEditorStaysOpen) {
    const int64_t id = host.addEvent("kept", "1");
    for (const char* op : {"INSERT", "UPDATE", "DELETE"})
        host.exec(
            QStringLiteral("CREATE TRIGGER no_%1 BEFORE %1 ON EV01_EVENTI BEGIN SELECT RAISE(ABORT, 'locked'); END")
                .arg(op));
    auto ev = openNew([&](wEventi& w) {
        w.txtTitolo->SetStringValue("typed");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(w.txtTitolo->StringValue(), "typed");
        closeEditor(w);
    });
    EXPECT_EQ(ev, nullptr);
    EXPECT_TRUE(host.cal->GetEvents().empty());
    ASSERT_EQ(texts().size(), 1);  // the store's own report
    openStored(id, [&](wEventi& w) {
        w.txtTitolo->SetStringValue("changed");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        closeEditor(w);
    });
    EXPECT_EQ(stored->Title, "stored");
    EXPECT_EQ(host.cell("EV01_TITOLO", id), "kept");
    EXPECT_EQ(host.cal->GetEvents().size(), 1u);
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.mid(2), (QStringList{"You are to delete a event and all its related data.",
                                         "Routine Error EliminaRiga module EVENTI "}));
}

// Another copy holds the file's write lock: saving a new or a stored event
// and deleting one each tell the database's reason; the editor stays open
// with the typing and the program goes on.
TEST_F(EventEditorTest, UnderAHeldLockEachWriteTellsItsReasonAndTheTypingStays) {
    const int64_t id = host.addEvent("kept", "1");
    host.db.SetBusyTimeout(0);  // the held lock fails at once
    orv::Database locker(host.path);
    ASSERT_TRUE(locker.Connect());
    ASSERT_TRUE(locker.BeginWrite());
    EXPECT_EQ(openNew([&](wEventi& w) {
                  w.txtTitolo->SetStringValue("typed");
                  w.btnSalva->click();
                  EXPECT_FALSE(w.IsClosed());
                  EXPECT_EQ(w.txtTitolo->StringValue(), "typed");
                  closeEditor(w);
              }),
              nullptr);
    openStored(id, [&](wEventi& w) {
        w.txtTitolo->SetStringValue("changed");
        w.btnSalva->click();
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(w.txtTitolo->StringValue(), "changed");
        closeEditor(w);
    });
    ASSERT_TRUE(locker.Rollback());
    QStringList errors;
    for (const auto& m : scripted.ui.Messages())
        if (m.title == "Error") errors << m.text + "|" + m.explanation;
    EXPECT_EQ(errors, (QStringList{"Routine Error InserisceRiga module EVENTI |" + Locked(),
                                   "Routine Error ModificaRiga module EVENTI |" + Locked(),
                                   "Routine Error EliminaRiga module EVENTI |" + Locked()}));
    EXPECT_EQ(host.cell("EV01_TITOLO", id), "kept");
    EXPECT_EQ(host.cal->GetEvents().size(), 1u);
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

// Every key in a date field is an edit: only two whole dates on different
// days make the event an all-day one.
TEST_F(EventEditorTest, TypingADateKeyByKeyKeepsTheTimesUntilItIsWhole) {
    openNew([this](wEventi& w) {
        const QString same = w.txtDataIni->StringValue();
        w.txtDataIni->Txt()->selectAll();
        QTest::keyClicks(w.txtDataIni->Txt(), same);
        EXPECT_EQ(w.txtDataIni->StringValue(), same);
        EXPECT_FALSE(w.chkGioInt->isChecked());
        EXPECT_EQ(w.cboOraIni->currentText(), "10:00");
        EXPECT_EQ(w.cboOraFin->currentText(), "11:30");
        // Another whole day does.
        w.txtDataFin->Txt()->selectAll();
        QTest::keyClicks(w.txtDataFin->Txt(), QString(same).replace(0, 2, "05"));
        EXPECT_TRUE(w.chkGioInt->isChecked());
        closeEditor(w);
    });
}

// A row another program wrote, opened and saved with nothing changed: what
// the editor does not show, or cannot show in full, stays as stored.
TEST_F(EventEditorTest, AnUnchangedSaveKeepsWhatTheEditorDoesNotShow) {
    const QString place(150, QChar('p'));
    const int64_t id = host.addEvent("kept", "1", "12", "7");
    host.exec(
        "UPDATE EV01_EVENTI SET EV01_NPRENOTAZIONE = 'B-77', EV01_PREZZO = '12.50', EV01_LUOGO = ? "
        "WHERE EV01_ID = ?",
        {place, static_cast<long long>(id)});
    // The event as the calendar loaded it from the row.
    auto& w = editor();
    w.ModalRunner = [](wEventi& e) { e.btnSalva->click(); };
    auto ev = MakeEvent("kept", orv::Date(2025, 3, 4, 9, 0), orv::Date(2025, 3, 4, 10, 30), QString::number(id));
    ev->Location = place;
    host.cal->AddEvent(ev);
    ASSERT_NE(w.ShowModify(ev), nullptr);
    EXPECT_EQ(host.cell("EV01_NPRENOTAZIONE", id), "B-77");
    EXPECT_EQ(host.cell("EV01_PREZZO", id), "12.50");
    EXPECT_EQ(host.cell("EV01_ID_AN03", id), "12") << "a link to a contact no longer there";
    EXPECT_EQ(host.cell("EV01_ID_AN04", id), "7") << "and the second link";
    EXPECT_EQ(host.cell("EV01_LUOGO", id), place);
    // Switching the contact's kind is a change: the links are the editor's again.
    openStored(id, [this](wEventi& w) {
        w.optCliFor[1]->setChecked(true);
        w.btnSalva->click();
    });
    EXPECT_EQ(host.cell("EV01_ID_AN03", id), "");
    EXPECT_EQ(host.cell("EV01_ID_AN04", id), "");
    EXPECT_EQ(host.cell("EV01_NPRENOTAZIONE", id), "B-77");
}

// Ticking all-day empties the times and unticking gives them back; a start
// moved past the end takes the end along with the event's length in days.
TEST_F(EventEditorTest, AllDayAndTheEndFollowingTheStart) {
    openNew([this](wEventi& w) {
        w.chkGioInt->setChecked(true);
        EXPECT_EQ(w.cboOraIni->currentText(), "");
        w.chkGioInt->setChecked(false);
        EXPECT_EQ(w.cboOraIni->currentText(), "10:00");
        EXPECT_EQ(w.cboOraFin->currentText(), "11:30");

        const struct {
            const char *start, *end, *allDay;
        } steps[] = {
            {"06/03/2025", "06/03/2025", ""},   // a one-day event moved two days on stays timed
            {"05/03/2025", "06/03/2025", "1"},  // moved back, not past the end: the end stays
            {"10/03/2025", "11/03/2025", "1"},  // two days long, moved past the end
        };
        for (const auto& s : steps) {
            w.txtDataIni->SetStringValue(s.start);
            w.txtDataIni_AfterEdit();
            EXPECT_EQ(w.txtDataFin->StringValue(), s.end) << s.start;
            EXPECT_EQ(w.chkGioInt->isChecked(), *s.allDay != 0) << s.start;
        }
        closeEditor(w);
    });
}

// An occurrence opened from the calendar shows its series as stored, and a
// save without a change leaves the series where it was.
TEST_F(EventEditorTest, AnOccurrenceOpensAndSavesItsSeriesAsStored) {
    const int64_t id = host.addEvent("weekly", "1");
    host.exec("UPDATE EV01_EVENTI SET EV01_RICORRENZA = 'FREQ=WEEKLY;COUNT=4' WHERE EV01_ID = ?",
              {static_cast<long long>(id)});
    auto series = MakeEvent("weekly", orv::Date(2025, 3, 4, 9, 0), orv::Date(2025, 3, 4, 10, 30), QString::number(id));
    series->Recurrence = editor().GetRecurrenceFromString("FREQ=WEEKLY;COUNT=4");
    host.cal->AddEvent(series);
    auto occurrence = series->Clone();
    occurrence->StartDate = orv::Date(2025, 3, 18, 9, 0);
    occurrence->EndDate = orv::Date(2025, 3, 18, 10, 30);
    ASSERT_EQ(occurrence->RecurrenceParent.lock(), series);
    auto& w = editor();
    w.ModalRunner = [](wEventi& e) {
        EXPECT_EQ(e.txtDataIni->DateValue()->SQLDate(), "2025-03-04");
        EXPECT_EQ(e.txtDataFin->DateValue()->SQLDate(), "2025-03-04");
        e.btnSalva->click();
    };
    EXPECT_EQ(w.ShowModify(occurrence), series);
    EXPECT_EQ(host.cell("EV01_DATAINI", id), "2025-03-04 09:00:00");
    EXPECT_EQ(host.cell("EV01_DATAFIN", id), "2025-03-04 10:30:00");
    EXPECT_EQ(host.cell("EV01_RICORRENZA", id), "FREQ=WEEKLY;COUNT=4");
}

// An all-day event as the calendar loads it, before any view has painted it.
TEST_F(EventEditorTest, AStoredAllDayEventOpensAsOne) {
    const int64_t id = host.addEvent("holiday", "1");
    auto& w = editor();
    w.ModalRunner = [](wEventi& e) {
        EXPECT_TRUE(e.chkGioInt->isChecked());
        e.btnSalva->click();
        EXPECT_TRUE(e.IsClosed());
    };
    auto ev = MakeEvent("holiday", orv::Date(2025, 3, 4), orv::Date(2025, 3, 4), QString::number(id));
    ASSERT_FALSE(ev->DayEvent);
    host.cal->AddEvent(ev);
    ASSERT_NE(w.ShowModify(ev), nullptr);
    EXPECT_TRUE(scripted.ui.Messages().empty());
    EXPECT_EQ(host.cell("EV01_ORAINI", id), "");
}

// Another copy of the program deleted the row while the editor was open.
TEST_F(EventEditorTest, ARowDeletedMeanwhileIsReportedAndTheTypingKept) {
    const int64_t id = host.addEvent("gone", "1");
    openStored(id, [&](wEventi& w) {
        host.exec("DELETE FROM EV01_EVENTI WHERE EV01_ID = ?", {static_cast<long long>(id)});
        w.txtTitolo->SetStringValue("typed");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(w.txtTitolo->StringValue(), "typed");
        closeEditor(w);
    });
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(scripted.ui.Messages()[0].text, "Unable to save");
    EXPECT_EQ(scripted.ui.Messages()[0].explanation,
              "The event is no longer in the database: another user may have deleted it.");
    EXPECT_EQ(host.cell("EV01_TITOLO", id), "<no row>") << "nothing written anew";
}

TEST_F(EventEditorTest, DeleteAsksThenRemovesRowAndCalendarEntry) {
    const int64_t id = host.addEvent("gone", "1");
    auto ev = openStored(id, [&](wEventi& w) {
        scripted.ui.AnswerButton("No");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_TRUE(w.IsClosed());
    });
    EXPECT_EQ(ev, stored);
    EXPECT_EQ(ev->Title, "stored");
    EXPECT_EQ(host.cell("EV01_TITOLO", id), "<no row>");
    EXPECT_TRUE(host.cal->GetEvents().empty());
    // A new event, never saved: the question, then the editor closes with nothing changed.
    scripted.ui.AnswerButton("Yes");
    auto fresh = openNew([&](wEventi& w) { w.btnElimina->click(); });
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ID.isEmpty());
    EXPECT_TRUE(host.cal->GetEvents().empty());
}

TEST_F(EventEditorTest, PickedContactAndTheRadioPair) {
    host.addUser(1, true);
    host.picked = LookupRecord{5, "Rossi", "", "Acme | Co", "IT1", "RSS", "010", "333", "a@b.it", "acme.it"};
    openNew([&](wEventi& w) {
        w.optCliFor[1]->setChecked(true);
        w.btnLkpCliFor->click();
        EXPECT_EQ(host.lookupKinds, std::vector<int64_t>{1});
        EXPECT_EQ(w.txtIdCliFor->text(), "5");
        EXPECT_EQ(w.txtCognome->text(), "Rossi ");
        EXPECT_EQ(w.txtRagSoc->text(), "Acme | Co");
        EXPECT_EQ(w.txtUrl->text(), "acme.it");
        EXPECT_TRUE(w.optCliFor[1]->isChecked());
        EXPECT_TRUE(w.cmdSendEmail->isEnabled());
        // A cancelled lookup keeps the link.
        host.picked.reset();
        w.btnLkpCliFor->click();
        EXPECT_EQ(w.txtIdCliFor->text(), "5");
        // Switching the kind drops the picked contact.
        w.optCliFor[0]->setChecked(true);
        EXPECT_EQ(w.txtIdCliFor->text(), "");
        EXPECT_EQ(w.txtCognome->text(), "");
        EXPECT_EQ(w.txtEmail->text(), "");
        EXPECT_FALSE(w.cmdSendEmail->isEnabled());
        closeEditor(w);
    });
}

TEST_F(EventEditorTest, GetValoriEventoForEachKindOfLink) {
    host.exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_EMAIL) VALUES (3, 'Bianchi', "
        "'Ugo', 'B srl', 'u@b.it')");
    host.exec("INSERT INTO AN04_FORNITORI (AN04_ID, AN04_COGNOME, AN04_RAGSOC) VALUES (4, 'Verdi', 'V spa')");
    const int64_t both = host.addEvent("both", "1", "3", "4");
    const int64_t supplier = host.addEvent("sup", "1", "0", "4");
    const int64_t blank = host.addEvent("blank", "1", "", "4");
    const int64_t missing = host.addEvent("missing", "1", "99");
    const int64_t none = host.addEvent("none", "1");
    auto& w = editor();
    const auto b = w.GetValoriEvento(QString::number(both));
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (QStringList{"3", "Bianchi Ugo", "B srl", "", "", "", "", "u@b.it", "", "CLI"}));
    for (int64_t id : {supplier, blank}) {
        const auto s = w.GetValoriEvento(QString::number(id));
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, (QStringList{"4", "Verdi ", "V spa", "", "", "", "", "", "", "FOR"}));
    }
    const auto m = w.GetValoriEvento(QString::number(missing));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isEmpty());
    EXPECT_FALSE(w.GetValoriEvento(QString::number(none)));
    EXPECT_FALSE(w.GetValoriEvento("12345"));
    EXPECT_TRUE(scripted.ui.Messages().empty());
    // Opening a stored event fills the contact group from it.
    openStored(supplier, [&](wEventi& e) {
        EXPECT_EQ(e.txtIdCliFor->text(), "4");
        EXPECT_EQ(e.txtRagSoc->text(), "V spa");
        EXPECT_TRUE(e.optCliFor[1]->isChecked());
        e.btnAnnulla->click();
    });
}

// The only widths are the narrow and the wide one: the window's limits are
// always equal, so the user cannot drag it to a width between them.
TEST_F(EventEditorTest, WidthRule) {
    const auto fixedAt = [](const wEventi& w, int width) {
        const int height = 565 + Form::BarHeight(&w);
        return w.width() == width && w.minimumWidth() == width && w.maximumWidth() == width && w.height() == height &&
               w.minimumHeight() == height && w.maximumHeight() == height;
    };
    openNew([&](wEventi& w) {
        EXPECT_TRUE(fixedAt(w, 730));
        const int x0 = w.x();
        w.chkRecurrence->setChecked(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(fixedAt(w, 980));
        EXPECT_EQ(w.x(), x0 - 125);
        EXPECT_EQ(w.grpAnag->width(), 960);
        EXPECT_EQ(w.lblTest->width(), 810);
        EXPECT_EQ(w.grpEvento->width(), 710);
        w.chkRecurrence->setChecked(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(fixedAt(w, 730));
        EXPECT_EQ(w.x(), x0);
        EXPECT_EQ(w.grpAnag->width(), 710);
        w.InCaricamento = true;
        w.chkRecurrence->setChecked(true);
        EXPECT_EQ(w.width(), 730);
        w.InCaricamento = false;
        // The type rule and the end rule.
        w.cboTipo->setCurrentIndex(1);
        EXPECT_EQ(w.lblIntTipo->text(), "weeks");
        EXPECT_FALSE(w.cmdDays->isHidden());
        w.cboTipo->setCurrentIndex(3);
        EXPECT_EQ(w.lblIntTipo->text(), "years");
        EXPECT_TRUE(w.cmdDays->isHidden());
        EXPECT_FALSE(w.txtNumRec->isEnabled());
        w.chkFinisci[1]->setChecked(true);
        EXPECT_TRUE(w.txtNumRec->isEnabled());
        EXPECT_FALSE(w.txtDateRec->isEnabled());
        EXPECT_EQ(w.txtNumRec->text(), "10");
        EXPECT_EQ(w.cboInterval->count(), 30);
        closeEditor(w);
    });
    // A stored rule opens the window wide with recurrence on.
    const int64_t id = host.addEvent("weekly", "1");
    host.exec("UPDATE EV01_EVENTI SET EV01_RICORRENZA = 'FREQ=WEEKLY;BYDAY=MO' WHERE EV01_ID = ?",
              {static_cast<long long>(id)});
    openStored(id, [&](wEventi& w) {
        EXPECT_TRUE(fixedAt(w, 980));
        EXPECT_TRUE(w.chkRecurrence->isChecked());
        EXPECT_TRUE(leftAt(w, 100 + (1000 - 980) / 2));
        w.btnSalva->click();
    });
    EXPECT_EQ(host.cell("EV01_RICORRENZA", id), "FREQ=WEEKLY;BYDAY=MO");
}

TEST_F(EventEditorTest, TheThreeEndings) {
    // Close button and Escape: no event; close box: the event as passed in.
    EXPECT_EQ(openNew([this](wEventi& w) { closeEditor(w); }), nullptr);
    EXPECT_EQ(openNew([this](wEventi& w) { QTest::keyClick(&w, Qt::Key_Escape); }), nullptr);
    auto ev = MakeEvent("as given", Date(2025, 3, 4, 10, 0), Date(2025, 3, 4, 11, 0));
    auto back = openNew(
        [this](wEventi& w) {
            w.txtTitolo->SetStringValue("edited");
            scripted.ui.AnswerButton(App::kYes());
            w.close();
            EXPECT_EQ(w.LastEnding(), wEventi::Ending::CloseBox);
        },
        ev);
    EXPECT_EQ(back, ev);
    EXPECT_EQ(back->Title, "as given");
    // With unsaved changes each way out asks first; No keeps the typing.
    scripted.ui.shown.clear();
    openNew([this](wEventi& w) {
        w.txaNote->setPlainText("typed");
        const std::function<void()> ways[] = {[&] { w.btnAnnulla->click(); },
                                              [&] { QTest::keyClick(&w, Qt::Key_Escape); }, [&] { w.close(); }};
        for (const auto& leave : ways) {
            scripted.ui.AnswerButton("No");
            leave();
            EXPECT_FALSE(w.IsClosed());
            EXPECT_EQ(w.txaNote->toPlainText(), "typed");
        }
        const auto asked = scripted.ui.Messages();
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[0].title, "Attention");
        EXPECT_EQ(asked[0].text, "Some data has been modified. You are going to continue without saving.");
        EXPECT_EQ(asked[0].explanation, "Are you sure?");
        closeEditor(w);
    });
    // Return presses no button, not even Save.
    openNew([this](wEventi& w) {
        w.btnSalva->setFocus();
        QTest::keyClick(&w, Qt::Key_Return);
        QTest::keyClick(w.btnSalva, Qt::Key_Return);
        EXPECT_FALSE(w.IsClosed());
        closeEditor(w);
    });
    EXPECT_TRUE(host.cal->GetEvents().empty());
    // Every ending gives a fresh window next time.
    auto* first = &editor();
    first->txtIdCliFor->setText("9");
    first->ModalRunner = [this](wEventi& w) { closeEditor(w); };
    (void)first->ShowNew(MakeEvent("a", Date(2025, 3, 4, 10, 0), Date(2025, 3, 4, 11, 0)));
    EXPECT_EQ(editor().txtIdCliFor->text(), "");
}

TEST_F(EventEditorTest, AClosedEditorLeavesNothingBehind) {
    // Once the event loop has run its deletions, no editor or control of one
    // outlives its closing, however many times it opened.
    const auto openAndClose = [this] {
        (void)openNew([this](wEventi& w) { closeEditor(w); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int i = 0; i < 5; ++i) openAndClose();
    const auto widgets = QApplication::allWidgets().size();
    for (int i = 0; i < 100; ++i) openAndClose();
    EXPECT_TRUE(host.main.findChildren<wEventi*>().isEmpty());
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

TEST_F(EventEditorTest, EveryOpeningDrawsWithTheOnePalette) {
    // The style keeps the pictures it drew by palette: were each new editor's
    // palette its own, every opening would draw and keep them anew. The window
    // and its controls hold the one same palette each time, white in the light
    // look. (A palette that a test sets is copied into every new widget by Qt,
    // so the dark look is checked for its colours only.)
    for (bool dark : {false, true}) {
        const QPalette saved = QApplication::palette();
        if (dark) {
            QPalette p = saved;
            p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
            QApplication::setPalette(p);
        }
        std::vector<qint64> keys;
        for (int i = 0; i < 2; ++i) {
            (void)openNew([&](wEventi& w) {
                EXPECT_EQ(w.autoFillBackground(), !dark);
                EXPECT_EQ(w.palette().color(QPalette::Window), dark ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white));
                keys.push_back(w.palette().cacheKey());
                keys.push_back(w.btnSalva->palette().cacheKey());
                closeEditor(w);
            });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(keys.size(), 4u);
        if (!dark) {
            EXPECT_EQ(keys[0], keys[2]);
            EXPECT_EQ(keys[1], keys[3]);
        }
        QApplication::setPalette(saved);
    }
}

TEST_F(EventEditorTest, TextsAreTheEnglishDefaults) {
    auto& w = editor();
    EXPECT_EQ(w.lblDataOraIni->text(), "Date and Time start");
    EXPECT_EQ(w.lblDataOraFin->text(), "Date and Time End");
    EXPECT_EQ(w.Label14->text(), "occurences");
    EXPECT_EQ(wEventi::kAccountError(),
              "The user {user} does not have a valid account.\r\rSet up an email account in user data and retry.");
    EXPECT_EQ(w.cboTipo->itemText(2), "Monthly");
    EXPECT_EQ(w.cmdDays->SegmentCount(), 7);
    EXPECT_EQ(w.cmdDays->width(), 7 * 31);
    EXPECT_EQ(w.lblIntTipo->text(), "days");
}

}  // namespace
