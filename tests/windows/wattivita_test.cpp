// The activity editor: the arrows' tables, a new activity's defaults, the
// save checks in order, the values it stores in a real database file, the
// contact link, opening a stored activity, delete, and the failures it
// reports instead of losing what was typed. Also the rows the panel loads.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

#include "ActivityEditorFixture.h"
#include "DateTestClock.h"
#include "DateTyping.h"
#include "ZoneScope.h"
#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "windows/Form.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wAttivita/UpDownArrows.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditText.h"

// Lets the test library print a QString as quoted text when a comparison fails. It stands outside
// the unnamed namespace because the library finds it by QString's own namespace, the global one.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a box explains of a step that another copy's hold of the file refused.
QString Locked() { return "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy(); }

using orv::Date;
using Shown = std::vector<std::string>;

// The arrows add or take 25 from the whole number read from the text. "12.9" counts as 12 and
// gives 37, and "abc" counts as 0. Going up stops at 100, so "90" gives 100 and not 115. Going
// down stops at 0 but has no upper limit: "999" gives 974, which the status rule then counts as in
// progress.
TEST(ActivityValuesTest, ArrowTablesAndTheStatusTheySet) {
    struct Step {
        const char* from;
        int delta;
        int64_t to;
    } steps[] = {
        {"0", 25, 25},  {"25", 25, 50}, {"50", 25, 75},   {"75", 25, 100},   {"100", 25, 100}, {"90", 25, 100},
        {"37", 25, 62}, {"", 25, 25},   {"999", 25, 100}, {"100", -25, 75},  {"75", -25, 50},  {"50", -25, 25},
        {"25", -25, 0}, {"0", -25, 0},  {"10", -25, 0},   {"999", -25, 974}, {"12.9", 25, 37}, {"abc", 25, 25},
    };
    for (const Step& s : steps) EXPECT_EQ(activity::StepPercent(s.from, s.delta), s.to) << s.from << " " << s.delta;
    EXPECT_EQ(activity::StatusOfPercent(100), kStatoCompletata);
    EXPECT_EQ(activity::StatusOfPercent(0), kStatoNonIniziata);
    for (int64_t p : {25, 50, 62, 75, 974}) EXPECT_EQ(activity::StatusOfPercent(p), kStatoInCorso) << p;
}

TEST(ActivityValuesTest, NumbersAsReadAndAsStored) {
    // Reading takes the leading number and ignores the rest: "3.5.1" is 3.5 because the second
    // point ends it, and "12,5" is 12 because a comma isn't a decimal point. Leading spaces are
    // skipped, and text without a number is 0.
    const std::pair<const char*, double> read[] = {{"", 0},    {"42", 42}, {"  7 h", 7}, {"3.5.1", 3.5},
                                                   {"abc", 0}, {"-4", -4}, {".5", 0.5},  {"12,5", 12}};
    for (const auto& [text, n] : read) EXPECT_DOUBLE_EQ(activity::ReadNumber(text), n) << text;
    // What goes into the column is capped at 100, with an empty field stored as 0. Fractions
    // survive, so "99.5" stays as it is, while a whole value such as 25.0 is written without
    // decimals.
    const std::pair<const char*, const char*> stored[] = {{"100", "100"}, {"150", "100"}, {"999", "100"},
                                                          {"", "0"},      {"40", "40"},   {"99.5", "99.5"}};
    for (const auto& [text, column] : stored) EXPECT_EQ(activity::StoredPercent(text).Text(), column) << text;
    EXPECT_EQ(activity::NumberValue(25.0).Text(), "25");
    EXPECT_EQ(activity::EntryInteger(StoreValue(QStringLiteral("12abc"))), 12);
    EXPECT_EQ(activity::EntryInteger(StoreValue()), 0);
    // Only the stored form, year first, is read as a date. The day-first form gives no date at all
    // rather than a guess, so callers must be ready for an empty result.
    EXPECT_EQ(activity::EntryDate(StoreValue(QStringLiteral("2024-03-05 00:00:00")))->SQLDate(), "2024-03-05");
    EXPECT_FALSE(activity::EntryDate(StoreValue(QStringLiteral("05/03/2024"))));
}

TEST_F(ActivityEditorTest, NewActivityOpensWithItsDefaults) {
    // The checks run inside the callback while the editor is open. The flag proves that the
    // callback ran; without it, an editor that never opened would pass with nothing checked.
    bool ran = false;
    openNew([&](wAttivita& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle(), "  Attività");
        EXPECT_EQ(w.width(), 730);
        // The menu bar's height depends on the platform's style, so it is measured and added to
        // the fixed 565.
        EXPECT_EQ(w.height(), 565 + Form::BarHeight(&w));
        EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
        EXPECT_EQ(w.txtTitolo->StringValue(), "New task");
        EXPECT_EQ(w.txtDataIni->DateValue()->SQLDate(), "2024-03-05");
        EXPECT_EQ(w.txtDataFin->DateValue()->SQLDate(), "2024-03-05");
        EXPECT_EQ(w.picColor->SelectedColor, 0x3366CCu);
        EXPECT_EQ(w.cboStato->currentText(), "Not started");
        EXPECT_EQ(w.cboStato->count(), 5);
        EXPECT_EQ(w.cboPriorita->currentText(), "Normal");
        EXPECT_EQ(w.cboPriorita->count(), 3);
        EXPECT_EQ(w.txtPercCompl->text(), "0");
        EXPECT_TRUE(w.txtLavStimato->text().isEmpty() && w.txtLavEffett->text().isEmpty());
        EXPECT_TRUE(w.txtNote->toPlainText().isEmpty());
        EXPECT_TRUE(w.txtIdAttivita->text().isEmpty() && w.txtIdCliFor->text().isEmpty());
        EXPECT_TRUE(w.txtRagSoc->text().isEmpty());
        EXPECT_TRUE(w.optCliFor[0]->isChecked());
        EXPECT_EQ(w.TipoNewModify, 0);
        EXPECT_EQ(&wAttivita::Instance(host), &w) << "one window while it is open";
        EXPECT_EQ(w.grpAnag->GroupCaption, "Customer/Provider");
        EXPECT_EQ(w.grpAttivita->GroupCaption, "Activity");
        for (QLineEdit* f : {w.txtCognome, w.txtRagSoc, w.txtPiva, w.txtEmail, w.txtUrl})
            EXPECT_FALSE(f->isEnabled()) << "contact fields take no entry";
        EXPECT_TRUE(w.actions().contains(MenuFileEdit().Item("EditCopy")));
        // Centred over the main window (frame or content, as the platform places it).
        EXPECT_TRUE(w.frameGeometry().x() == 100 + (1000 - 730) / 2 || w.geometry().x() == 100 + (1000 - 730) / 2);
        // Return must not save or close the window, since no button is pressed by default. Escape
        // comes last because it closes the window, with the same ending as the Close button.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_FALSE(w.IsClosed()) << "Return presses no button";
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.LastEnding(), wAttivita::Ending::Cancelled) << "Escape is Close";
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(host.rowCount(), 0);
    EXPECT_TRUE(host.calls.empty()) << "Close reloads nothing";
}

TEST_F(ActivityEditorTest, ArrowsStepThePercentageAndSetTheStatus) {
    openNew([&](wAttivita& w) {
        // Starts from a status no arrow ever sets, and from a percentage above 100, to show that
        // one step replaces the status whatever it was: 999 less 25 is 974, and anything that
        // isn't 0 or 100 is in progress.
        w.cboStato->setCurrentIndex(kStatoInAttesa);
        w.txtPercCompl->setText("999");
        QTest::mouseClick(w.UpDowArrPerCom, Qt::LeftButton, {}, QPoint(11, 18));
        EXPECT_EQ(w.txtPercCompl->text(), "974") << "the lower arrow";
        EXPECT_EQ(w.cboStato->currentText(), "In progress") << "Waiting gives way";
        // The first click already caps 974 at 100, and the other three must leave it there. The
        // five Down keys then go 75, 50, 25, 0 and stay at 0.
        for (int i = 0; i < 4; ++i) QTest::mouseClick(w.UpDowArrPerCom, Qt::LeftButton, {}, QPoint(11, 4));
        EXPECT_EQ(w.txtPercCompl->text(), "100");
        EXPECT_EQ(w.cboStato->currentText(), "Completed");
        w.UpDowArrPerCom->setFocus();
        for (int i = 0; i < 5; ++i) QTest::keyClick(w.UpDowArrPerCom, Qt::Key_Down);
        EXPECT_EQ(w.txtPercCompl->text(), "0");
        EXPECT_EQ(w.cboStato->currentText(), "Not started");
        // Neither follows the other by hand.
        w.cboStato->setCurrentIndex(kStatoRinviata);
        EXPECT_EQ(w.txtPercCompl->text(), "0");
        w.txtPercCompl->setText("50");
        EXPECT_EQ(w.cboStato->currentText(), "Postponed");
        w.btnAnnulla->click();
    });
}

TEST_F(ActivityEditorTest, SaveChecksInOrder) {
    const QString attention = QStringLiteral("Attention");
    // Each case breaks one rule and leaves the others satisfied, so the dialog names the check
    // that stopped the save. The dialog is the title, text and explanation joined by " | ". An end
    // before a given start has its own message, different from the one for a field left empty.
    // Today is 5 March 2024 for these tests.
    struct Case {
        const char* what;
        const char* title;
        std::optional<Date> start, end;  // none: the field left empty
        std::string dialog;
    } cases[] = {
        {"empty title", "", Date(2024, 3, 5), Date(2024, 3, 6),
         "Attention | Unable to save | Complete all required fields (those with yellow background)"},
        {"end a day before the start", "T", Date(2024, 3, 5), Date(2024, 3, 4),
         "Attention | End date invalid activity. | The end date can not be before the activities start."},
        {"an empty start stands for today", "T", std::nullopt, Date(2024, 3, 5),
         "Attention | Date invalid | Was inconsistency between the start and end dates."},
        {"an empty end with today's start", "T", Date(2024, 3, 5), std::nullopt,
         "Attention | Date invalid | Was inconsistency between the start and end dates."},
    };
    openNew([&](wAttivita& w) {
        for (const Case& c : cases) {
            // One window serves all the cases, since a refused save must leave it open and usable.
            // The dialogs are cleared first so that exactly one, from this case, is expected.
            scripted.ui.shown.clear();
            w.txtTitolo->SetStringValue(c.title);
            w.txtDataIni->SetDateValue(c.start);
            w.txtDataFin->SetDateValue(c.end);
            w.btnSalva->click();
            EXPECT_EQ(shown(), Shown{c.dialog}) << c.what;
            EXPECT_FALSE(w.IsClosed()) << c.what;
            EXPECT_EQ(w.txtTitolo->StringValue(), c.title) << "kept as typed: " << c.what;
        }
        w.btnAnnulla->click();
    });
    EXPECT_EQ(host.rowCount(), 0);
}

// From the day the clocks change to the next is one whole day, though in
// Rome the spring one lasts 23 hours and the autumn one 25.
TEST_F(ActivityEditorTest, ADayAcrossAChangeOfTheClocksIsAWholeDay) {
    const ZoneScope rome("Europe/Rome");
    const struct {
        Date start, end;
        int hours;
        const char* stored;
    } cases[] = {
        {Date(2024, 3, 31), Date(2024, 4, 1), 23, "2024-03-31 00:00:00 2024-04-01 00:00:00"},
        {Date(2024, 10, 27), Date(2024, 10, 28), 25, "2024-10-27 00:00:00 2024-10-28 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Confirms that the zone is really in force: 23 or 25 hours between the two midnights.
        // Without this the test could pass in a zone whose clocks don't change that day, and prove
        // nothing.
        ASSERT_EQ(c.end.TotalSeconds() - c.start.TotalSeconds(), c.hours * 3600.0) << "the clocks change that day";
        scripted.ui.shown.clear();
        openNew([&](wAttivita& w) {
            w.txtTitolo->SetStringValue("T");
            w.txtDataIni->SetDateValue(c.start);
            w.txtDataFin->SetDateValue(c.end);
            w.btnSalva->click();
            EXPECT_TRUE(w.IsClosed());
            // After a failed save the editor is still open, so it is closed by hand to let openNew
            // return and the test go on to the next case.
            if (!w.IsClosed()) w.btnAnnulla->click();
        });
        EXPECT_EQ(shown(), Shown{});
        // The highest id is the row just saved, as both cases store into the same table. Fields
        // are counted from 1.
        const auto rs = host.query("SELECT AT01_DATAINI || ' ' || AT01_DATAFIN FROM AT01_ATTIVITA ORDER BY AT01_ID DESC");
        ASSERT_TRUE(rs && rs->RowCount() > 0);
        EXPECT_EQ(rs->IdxField(1).StringValue().toStdString(), c.stored);
    }
}

// A date typed without Return is stored as the same typing and Return store
// it where Return reads the typing as a day, and what is stored is what the
// field shows; typing that Return answers with a fallback day stops the
// save, naming its field, with the typing kept and nothing stored. An empty
// field alone stands for today.
TEST_F(ActivityEditorTest, ADateTypedWithoutReturnIsSavedAsReturnTakesIt) {
    DateTestClock dayFirst;  // today 14 March 2025
    host.dateClock = dayFirst.Clock();
    const auto lastStart = [this] {
        const auto rs = host.query("SELECT AT01_DATAINI FROM AT01_ATTIVITA ORDER BY AT01_ID DESC LIMIT 1");
        return rs && rs->RowCount() ? rs->IdxField(1).StringValue() : QStringLiteral("<no row>");
    };
    for (const TypedDateCase& c : kTypedDates) {
        for (const bool withReturn : {false, true}) {
            SCOPED_TRACE(c.trace(withReturn));
            scripted.ui.shown.clear();
            const qint64 before = host.rowCount();
            std::optional<Date> after;
            openNew([&](wAttivita& w) {
                // The end is set far in the future so that no typed start can fall after it. Any
                // refusal is then due to the typing alone.
                w.txtDataFin->SetDateValue(Date(2099, 12, 31));
                TypeDate(*w.txtDataIni, c.typed, withReturn);
                w.btnSalva->click();
                // A refused save leaves the typed text untouched; an accepted one leaves the field
                // showing the day as Return writes it. The date is copied out here because the
                // window may be gone after the callback.
                EXPECT_EQ(w.txtDataIni->StringValue(), c.refused(withReturn) ? c.typed : c.afterReturn);
                EXPECT_EQ(w.IsClosed(), !c.refused(withReturn));
                after = w.txtDataIni->DateValue();
                if (!w.IsClosed()) w.btnAnnulla->click();
            });
            if (c.refused(withReturn)) {
                EXPECT_EQ(shown(), Shown{std::string("Attention | Unable to save | Date and Time start: \"") + c.typed +
                                         "\" is not a date. Type it as DD/MM/YYYY."});
                EXPECT_EQ(host.rowCount(), before) << "nothing stored";
                continue;
            }
            EXPECT_TRUE(shown().empty()) << shown().front();
            ASSERT_TRUE(after);
            // Compares the stored column with the date the field held after saving, so the day
            // shown and the day stored can't drift apart. Midnight is added because the column
            // holds a date and a time.
            EXPECT_EQ(lastStart(), after->SQLDate() + " 00:00:00");
        }
    }

    // The same refusal for both date fields, to show that the message names the right one. Text
    // that isn't empty counts as typing even without a digit, so "//" is refused and doesn't stand
    // for today.
    const struct {
        bool start;
        const char* typed;
        const char* label;
    } refused[] = {{true, "//", "Date and Time start"}, {false, "123456789", "Date and Time End"}};
    const qint64 rows = host.rowCount();
    for (const auto& r : refused) {
        scripted.ui.shown.clear();
        openNew([&](wAttivita& w) {
            ZarnEditDate* field = r.start ? w.txtDataIni : w.txtDataFin;
            TypeDate(*field, r.typed, false);
            w.btnSalva->click();
            EXPECT_FALSE(w.IsClosed()) << r.typed;
            EXPECT_EQ(field->StringValue(), r.typed) << "the typing stays";
            EXPECT_EQ(shown(), Shown{std::string("Attention | Unable to save | ") + r.label + ": \"" + r.typed +
                                     "\" is not a date. Type it as DD/MM/YYYY."});
            w.btnAnnulla->click();
        });
        EXPECT_EQ(host.rowCount(), rows) << r.typed;
    }
}

TEST_F(ActivityEditorTest, ANewActivityIsStoredInItsForms) {
    const int64_t customer = host.addContact("AN03", "Rossi", "Mario", "Acme | Co");
    // The contact that the lookup will hand back. Its company name contains " | ", the same
    // characters that join other texts, to show that the name comes through whole and isn't cut at
    // the bar.
    host.picked =
        LookupRecord{customer, "Rossi", "Mario", "Acme | Co", "00123", "RSSMRA", "0521", "333", "m@a.it", "acme.it"};
    openNew([&](wAttivita& w) {
        // The title and notes have blanks at both ends and the percentage is above 100, so the
        // columns below show what saving does to each: blanks and the line break are trimmed, and
        // 150 is stored as 100.
        w.txtTitolo->SetStringValue("  Call the bank  ");
        w.txtNote->setPlainText("  ask for the form \n");
        w.txtDataFin->SetDateValue(Date(2024, 3, 8));
        w.txtPercCompl->setText("150");
        w.cboPriorita->setCurrentIndex(kPrioritaAlta);
        w.btnLkpCliFor->click();
        EXPECT_EQ(w.txtCognome->text(), "Rossi Mario");
        EXPECT_EQ(w.txtRagSoc->text(), "Acme | Co");
        EXPECT_EQ(w.txtIdCliFor->text(), QString::number(customer));
        w.btnSalva->click();
        EXPECT_EQ(w.LastEnding(), wAttivita::Ending::Saved);
    });
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(host.lookupKinds, std::vector<int64_t>{kLookupClienti});
    ASSERT_EQ(host.rowCount(), 1);
    const int64_t id = host.query("SELECT AT01_ID FROM AT01_ATTIVITA")->IdxField(1).IntegerValue();
    // A customer fills only the AN03 column, and the supplier's AN04 stays empty. The start and
    // end carry a time while the creation day doesn't. Hours left empty are stored as 0, and the
    // status and priority as their numbers.
    const std::pair<const char*, QString> columns[] = {
        {"AT01_ID_AN02", "1"},
        {"AT01_ID_AN03", QString::number(customer)},
        {"AT01_ID_AN04", ""},
        {"AT01_TITOLO", "Call the bank"},
        {"AT01_DESCRIZIONE", "ask for the form"},
        {"AT01_COLORE", "&c3366CC"},
        {"AT01_DATAINI", "2024-03-05 00:00:00"},
        {"AT01_DATAFIN", "2024-03-08 00:00:00"},
        {"AT01_DATACREAZ", "2024-03-05"},
        {"AT01_STATO", "0"},
        {"AT01_PRIORITA", "2"},
        {"AT01_COMPLETAMENTO", "100"},
        {"AT01_LAVOROSTIM", "0"},
        {"AT01_LAVOROPREV", "0"},
    };
    for (const auto& [column, value] : columns) EXPECT_EQ(host.cell(column, id), value) << column;
    EXPECT_EQ(host.cell("AT01_GUID_UNIV", id).size(), 36);
    // The new row is added to the panel before the user's click is repeated. The row handed over
    // carries the trimmed title, not the typed one.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AddTaskRow", "ReClickOnUser"}));
    ASSERT_EQ(host.added.size(), 1u);
    EXPECT_EQ(host.added[0][kAttTitolo].Text(), "Call the bank");
}

// Hours are whole numbers: a decimal separator, typed or pasted, goes in
// nowhere and is told at the field; what the field shows is what is stored.
TEST_F(ActivityEditorTest, HoursTakeWholeNumbersAndTellWhatTheyRefuse) {
    openNew([&](wAttivita& w) {
        w.txtTitolo->SetStringValue("Hours");
        // Runs an edit and returns what the field told about it. A tooltip with "-" is put up
        // first; if it is still there afterwards, the edit said nothing and the result is empty.
        // Without it, a notice left from the previous edit would be taken for a new one.
        const auto notice = [&w](const std::function<void()>& edit) {
            QToolTip::showText(w.mapToGlobal(QPoint(0, 0)), "-", &w);
            edit();
            return QToolTip::text() == "-" ? QString() : QToolTip::text();
        };
        const QString wholeOnly = "Whole numbers only: a decimal separator cannot go here.";
        EXPECT_EQ(notice([&] { QTest::keyClicks(w.txtLavStimato, "2."); }), wholeOnly);
        EXPECT_EQ(w.txtLavStimato->text(), "2");
        EXPECT_EQ(notice([&] { QTest::keyClicks(w.txtLavStimato, ","); }), wholeOnly);
        // Pastes over the whole content. A refused paste must leave the old text in place, so "3"
        // has to survive all the refusals below until " 12 " is accepted without its blanks.
        const auto paste = [&w](const QString& text) {
            QApplication::clipboard()->setText(text);
            w.txtLavEffett->selectAll();
            w.txtLavEffett->paste();
        };
        w.txtLavEffett->setText("3");
        EXPECT_EQ(notice([&] { paste("1,5"); }), wholeOnly);
        EXPECT_EQ(w.txtLavEffett->text(), "3");
        EXPECT_EQ(notice([&] { paste("1e3"); }), "\"1e3\" is not a number this field takes: digits only.");
        EXPECT_EQ(notice([&] { paste("1234567"); }), "At most 6 digits go here.");
        EXPECT_EQ(w.txtLavEffett->text(), "3");
        EXPECT_EQ(notice([&] { paste(" 12 "); }), "");
        EXPECT_EQ(w.txtLavEffett->text(), "12");
        w.btnSalva->click();
        EXPECT_EQ(w.LastEnding(), wAttivita::Ending::Saved);
    });
    const int64_t id = host.query("SELECT AT01_ID FROM AT01_ATTIVITA")->IdxField(1).IntegerValue();
    // The two fields go to separate columns: the estimate is what was left of "2." and ",", and
    // the other is the pasted 12.
    EXPECT_EQ(host.cell("AT01_LAVOROSTIM", id), "2");
    EXPECT_EQ(host.cell("AT01_LAVOROPREV", id), "12");
}

TEST_F(ActivityEditorTest, AStoredActivityOpensAsStored) {
    const int64_t supplier = host.addContact("AN04", "Verdi", "", "Verdi spa");
    // The stored status is completed but the percentage is 40, a pair the arrows could never
    // produce. Opening must show both as they are, without making one follow the other.
    const int64_t id = host.addActivity("Order paper", {}, QString::number(supplier), "2", "40");
    openStored(id, [&](wAttivita& w) {
        EXPECT_EQ(w.TipoNewModify, 1);
        EXPECT_EQ(w.txtIdAttivita->text(), QString::number(id));
        EXPECT_EQ(w.txtTitolo->StringValue(), "Order paper");
        EXPECT_EQ(w.txtNote->toPlainText(), "notes");
        EXPECT_EQ(w.picColor->SelectedColor, 0x4986E7u);
        EXPECT_EQ(w.txtDataIni->DateValue()->SQLDate(), "2024-03-05");
        EXPECT_EQ(w.txtDataFin->DateValue()->SQLDate(), "2024-03-08");
        EXPECT_EQ(w.cboStato->currentText(), "Completed") << "shown as stored, beside 40";
        EXPECT_EQ(w.txtPercCompl->text(), "40");
        EXPECT_EQ(w.cboPriorita->currentText(), "High");
        EXPECT_EQ(w.txtLavStimato->text(), "12");
        EXPECT_EQ(w.txtLavEffett->text(), "3");
        EXPECT_TRUE(w.optCliFor[1]->isChecked()) << "a supplier link";
        // The field joins surname and first name with a space between, so an empty first name
        // leaves the space at the end.
        EXPECT_EQ(w.txtCognome->text(), "Verdi ");
        EXPECT_EQ(w.txtRagSoc->text(), "Verdi spa");
        EXPECT_EQ(w.txtIdCliFor->text(), QString::number(supplier));
        w.btnAnnulla->click();
    });
    EXPECT_TRUE(shown().empty());
}

TEST_F(ActivityEditorTest, ALinkOpensAsFoundAndAChangedChoiceEmptiesIt) {
    const int64_t customer = host.addContact("AN03", "Neri", "Ada", "Neri srl");
    const int64_t supplier = host.addContact("AN04", "Blu", "Ugo", "Blu spa");
    // Each case stores a pair of links and says which register must be chosen and which company
    // shown. When both links are set the customer wins. A link to a contact that no longer exists
    // shows an empty company and raises no dialog, and 777 is such an id.
    struct Case {
        const char* what;
        QString customerLink, supplierLink;
        bool customers;
        QString company;
    } cases[] = {
        {"both links: the customer", QString::number(customer), QString::number(supplier), true, "Neri srl"},
        {"a customer since deleted: empty", "777", {}, true, ""},
        {"no link", {}, {}, true, ""},
    };
    for (const Case& c : cases) {
        const int64_t id = host.addActivity(c.what, c.customerLink, c.supplierLink);
        openStored(id, [&](wAttivita& w) {
            EXPECT_EQ(w.optCliFor[0]->isChecked(), c.customers) << c.what;
            EXPECT_EQ(w.txtRagSoc->text(), c.company) << c.what;
            w.btnAnnulla->click();
        });
        // A closed editor is deleted only when its posted deletion is handled. Handling it here
        // gives the next case a new window, so nothing shown for one activity can carry over to
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(shown().empty()) << "no dialog for a link that is gone";

    // Switching the register while a customer is shown empties the contact,
    // so the customer's id is never filed as a supplier link.
    const int64_t id = host.addActivity("Switch", QString::number(customer));
    host.picked = LookupRecord{supplier, "Blu", "Ugo", "Blu spa", "IT99", "", "", "", "", ""};
    openStored(id, [&](wAttivita& w) {
        // Only the register is switched; the shown fields must empty by themselves. The lookup
        // that follows then asks for suppliers and returns the prepared record.
        w.optCliFor[1]->setChecked(true);
        for (QLineEdit* f : {w.txtIdCliFor, w.txtCognome, w.txtRagSoc, w.txtPiva, w.txtEmail})
            EXPECT_TRUE(f->text().isEmpty());
        w.btnLkpCliFor->click();
        w.btnSalva->click();
    });
    EXPECT_EQ(host.lookupKinds.back(), kLookupFornitori);
    // The link has moved from one column to the other, so the old one must be emptied and not just
    // left. Saving a change keeps the creation day and the unique text of the stored row, which
    // belong to the first save.
    EXPECT_EQ(host.cell("AT01_ID_AN03", id), "");
    EXPECT_EQ(host.cell("AT01_ID_AN04", id), QString::number(supplier));
    EXPECT_EQ(host.cell("AT01_DATACREAZ", id), "2020-01-02") << "the creation day stays";
    EXPECT_EQ(host.cell("AT01_GUID_UNIV", id), "G-1");
    EXPECT_EQ(host.calls.back(), "ReClickOnUser");
}

TEST_F(ActivityEditorTest, AnIdNoRowHasClosesTheWindowAndReloadsThePanel) {
    bool ran = false;
    // Keeps the editor that exists before the opening, so that the test can tell afterwards that
    // this very window was closed. It can still be read at that point because its deletion is only
    // posted.
    wAttivita* first = &editor();
    openStored(4242, [&](wAttivita&) { ran = true; });
    EXPECT_FALSE(ran) << "never shown";
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(host.calls, std::vector<std::string>{"ReloadTasks"});
    EXPECT_TRUE(first->IsClosed());
    // Handles the posted deletion, so the next call for the editor creates a new window, set up
    // for a new activity and not for the failed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor().TipoNewModify, 0) << "the next opening starts afresh";
}

TEST_F(ActivityEditorTest, DeleteAsksThenDeletes) {
    const int64_t id = host.addActivity("Old");
    openStored(id, [&](wAttivita& w) {
        // Answers are prepared before the click, since the question is asked and answered inside
        // it. No must leave the window open; the same window is then used for Yes.
        scripted.ui.AnswerButton("No");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        ASSERT_EQ(scripted.ui.Messages().size(), 1u);
        const orv::MessageSpec q = scripted.ui.Messages()[0];
        EXPECT_EQ(q.title, "Attention");
        EXPECT_EQ(q.text, "You are about to delete a task.");
        EXPECT_EQ(q.explanation, "Are you sure?");
        EXPECT_TRUE(q.buttons.contains("Yes") && q.buttons.contains("No"));
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_EQ(w.LastEnding(), wAttivita::Ending::Deleted);
    });
    EXPECT_EQ(host.rowCount(), 0);
    // The panel is reloaded first and the user's click repeated after it. The list covers both
    // clicks, so it also shows that answering No called nothing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ReloadTasks", "ReClickOnUser"}));

    // A new activity: nothing to delete, the window closes all the same.
    host.addActivity("Stays");
    host.calls.clear();
    // An activity never saved has no id, so confirming the deletion touches no row: the stored one
    // is still there afterwards.
    openNew([&](wAttivita& w) {
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_EQ(w.LastEnding(), wAttivita::Ending::Deleted);
    });
    EXPECT_EQ(host.rowCount(), 1);
}

TEST_F(ActivityEditorTest, AFailedWriteIsReportedAndTheEditorKeepsWhatWasTyped) {
    // An insert the database refuses.
    openNew([&](wAttivita& w) {
        // The table is dropped while the editor is open, so opening works and only the writing
        // fails.
        host.exec("DROP TABLE AT01_ATTIVITA");
        w.txtTitolo->SetStringValue("Keep me");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        ASSERT_FALSE(scripted.ui.Messages().empty());
        EXPECT_EQ(scripted.ui.Messages().back().title, "Error");
        EXPECT_EQ(w.txtTitolo->StringValue(), "Keep me");
        scripted.ui.shown.clear();
        // A delete the database refuses keeps the window too.
        scripted.ui.AnswerButton("Yes");
        // The editor was opened for a new activity and has no id. Giving it one makes the deletion
        // go to the database, where the missing table refuses it.
        w.txtIdAttivita->setText("1");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        w.btnAnnulla->click();
    });
    EXPECT_TRUE(host.calls.empty()) << "no row added, nothing reloaded";
}

// Another copy holds the file's write lock: each write tells the database's
// reason, the editor stays open with the typing and the program goes on.
TEST_F(ActivityEditorTest, UnderAHeldLockEachWriteTellsItsReasonAndTheTypingStays) {
    const int64_t id = host.addActivity("Stored");
    host.db.SetBusyTimeout(0);  // the held lock fails at once
    // A second connection to the same file takes the write lock and plays the other copy. Reading
    // still works under it, which is why the stored activity can be opened below while each write
    // fails.
    orv::Database locker(host.path);
    ASSERT_TRUE(locker.Connect());
    ASSERT_TRUE(locker.BeginWrite());
    openNew([&](wAttivita& w) {
        w.txtTitolo->SetStringValue("New one");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(w.txtTitolo->StringValue(), "New one");
        w.btnAnnulla->click();
    });
    // Save and delete are both tried on one window, because after the first refusal the editor has
    // to be fit for another attempt with the edited title intact.
    openStored(id, [&](wAttivita& w) {
        w.txtTitolo->SetStringValue("Edited");
        w.btnSalva->click();
        scripted.ui.AnswerButton("Yes");
        w.btnElimina->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(w.txtTitolo->StringValue(), "Edited");
        w.btnAnnulla->click();
    });
    ASSERT_TRUE(locker.Rollback());
    // Only the error boxes are kept, since the question before the deletion is shown too. Each
    // failed write must leave exactly one, in the order insert, change, delete, and each with the
    // database's own reason.
    std::vector<std::string> errors;
    for (const std::string& box : shown())
        if (box.starts_with("Error | ")) errors.push_back(box);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Error | Routine Error InserisceRiga module ATTIVITA  | " + Locked().toStdString(),
                          "Error | Routine Error ModificaRiga module ATTIVITA  | " + Locked().toStdString(),
                          "Error | Routine Error EliminaRiga module ATTIVITA  | " + Locked().toStdString()}));
    EXPECT_EQ(host.rowCount(), 1);
    EXPECT_TRUE(host.calls.empty()) << "no row added, nothing reloaded";
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

TEST_F(ActivityEditorTest, AnActivityDeletedWhileOpenIsReportedOnSave) {
    const int64_t id = host.addActivity("Gone soon");
    openStored(id, [&](wAttivita& w) {
        // Removes the row behind the editor's back. An update that matches no row is no error to
        // the database, so the editor has to notice by itself that nothing was changed, and says
        // so with a message instead of an error box.
        host.exec("DELETE FROM AT01_ATTIVITA");
        w.txtTitolo->SetStringValue("Edited");
        w.btnSalva->click();
        EXPECT_FALSE(w.IsClosed());
        EXPECT_EQ(shown(), Shown{"Attention | Unable to save | The task is no longer in the database: another user "
                                 "may have deleted it."});
        EXPECT_EQ(w.txtTitolo->StringValue(), "Edited");
        w.btnAnnulla->click();
    });
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ActivityEditorTest, ThePanelRowsOfAStoredSet) {
    host.addActivity("First");
    // This row gives only the user and the title, leaving the other columns to the table's
    // defaults or NULL. The next one belongs to user 2 and must not be returned.
    host.exec("INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO) VALUES (1, 'Bare')");
    host.exec("INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO) VALUES (2, 'Not mine')");
    ATTIVITA store;
    store.DB = &host.db;
    const auto rs = store.LeggiAttivita();
    ASSERT_TRUE(rs.ok());
    const std::vector<ActivityValues> rows = ATTIVITA::PanelRows(rs.value().get());
    ASSERT_EQ(rows.size(), 2u) << "the selected user's only";
    EXPECT_EQ(rows[0][kAttTitolo].Text(), "First");
    EXPECT_EQ(rows[0][kAttColore].Text(), "&c4986E7");
    EXPECT_EQ(rows[0][kAttDataIni].Text(), "2024-03-05 00:00:00");
    EXPECT_EQ(rows[0][kAttLavoroPrev].Text(), "3");
    EXPECT_EQ(rows[1][kAttTitolo].Text(), "Bare");
    EXPECT_EQ(rows[1][kAttCompletamento].Text(), "") << "NULL is the empty text";
    // Entries 16 to 18 aren't filled from the set and stay without a value, which differs from a
    // NULL column, turned into empty text. Code that reads these rows has to tell the two apart. A
    // null set gives no rows instead of failing.
    for (size_t e : {16u, 17u, 18u}) EXPECT_TRUE(rows[0][e].IsNil()) << e;
    EXPECT_TRUE(ATTIVITA::PanelRows(nullptr).empty());
}

}  // namespace
