// The print window: its range from the calendar, its time fields, the
// required fields and the direct print through the scripted dialogs to PDF.
#include "DateTestClock.h"
#include "DateTyping.h"
#include "PrintFixture.h"
#include "TabWalk.h"
#include "TestFiles.h"
#include "reports/printing/wStampa.h"
#include "windows/wEventi/EventTimes.h"
#include "zarnfields/ZarnEditDate.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// GoogleTest finds this by argument-dependent lookup, so it must stand in the global namespace
// beside QString and not in the unnamed one below. With it a failed comparison shows the text in
// quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PrintWindowTest : public PrintTest {
protected:
    // Gives the open window, or a new one when none is open. A reference kept from before a close
    // does not follow to the next window, so tests that close it call this again.
    wStampa& Window() { return wStampa::Instance(host); }
    // The user leaves the box.
    static void Leave(QComboBox* box) {
        // The event is sent straight to the line edit and handled before sendEvent() returns, so
        // the window need not be shown or hold the real focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box->lineEdit(), &out);
    }
    static QStringList Rows(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    void TearDown() override {
        // Existing() is null when the test's own print or close has already ended the window. One
        // still open is closed before the base class takes down the fixture whose host it was made
        // with.
        if (wStampa* w = wStampa::Existing()) w->close();
        QApplication::processEvents();
        PrintTest::TearDown();
    }
};

TEST_F(PrintWindowTest, OffersTheShownWeekAsDatesWithFullLists) {
    wStampa& w = Window();
    EXPECT_EQ(w.windowTitle(), "  Stampa");
    EXPECT_EQ(w.txtDataIni->DateValue()->SQLDate(), host.cal.FirstDate().SQLDate());
    EXPECT_EQ(w.txtDataFin->DateValue()->SQLDate(), host.cal.LastDate().SQLDate());
    // Six days after the first is at most the last, so the range covers at least seven days with
    // both ends counted.
    EXPECT_LE(host.cal.FirstDate().DayNumber() + 6, host.cal.LastDate().DayNumber());
    EXPECT_EQ(w.cboOraIni->currentText(), "00:00");
    EXPECT_EQ(w.cboOraFin->currentText(), "23:59");
    const QStringList full = Rows(w.cboOraIni);
    // One row for each half hour of the day: row i stands for i * 30 minutes, so row 17 is 510
    // minutes, 08:30, and row 47 is 23:30. The end's 23:59 is therefore no row of such a list,
    // only text in the box.
    ASSERT_EQ(full.size(), 48);
    EXPECT_EQ(full.first(), "00:00");
    EXPECT_EQ(full[17], "08:30");
    EXPECT_EQ(full.last(), "23:30");
    const std::optional<PrintRange> r = w.Range();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->from, host.cal.FirstDate().SQLDate() + " 00:00:00");
    EXPECT_EQ(r->to, host.cal.LastDate().SQLDate() + " 23:59:00");
    EXPECT_EQ(&wStampa::Instance(host), &w) << "one window while it is open";
}

TEST_F(PrintWindowTest, TypedTimesAreCompletedWhenTheFieldIsLeft) {
    // Without a colon, one or two digits are an hour and four are hour and minutes; a number that
    // gives no time of day ends as 23:00. With a colon each side is limited by itself, so 8:75
    // becomes 08:59 and 123:45 becomes 23:45, and a third part is dropped. The thirty nines are
    // too many for any built-in integer and must still give 23:00.
    const std::pair<QString, QString> cases[] = {
        {"", "00:00"},      {"7", "07:00"},      {"12", "12:00"},
        {"24", "23:00"},    {"830", "23:00"},    {"0830", "08:30"},
        {"1230", "12:30"},  {"2359", "23:59"},   {"2400", "23:00"},
        {"0975", "23:00"},  {"8:30", "08:30"},   {"8:7", "08:07"},
        {"8:75", "08:59"},  {":30", "00:30"},    {"08:", "08:00"},
        {"1:2:3", "01:02"}, {"123:45", "23:45"}, {"12345", "23:00"},
        {"08:30", "08:30"}, {"08:5", "08:5"},    {QString(30, '9'), "23:00"},
    };
    wStampa& w = Window();
    for (QComboBox* box : {w.cboOraIni, w.cboOraFin})
        for (const auto& [typed, done] : cases) {
            box->setEditText(typed);
            Leave(box);
            EXPECT_EQ(box->currentText(), done) << typed.toStdString();
        }
}

TEST_F(PrintWindowTest, EndListFollowsTheStartTime) {
    struct Case {
        QString start, endBefore;
        int rows;
        QString first, endAfter;
    };
    // The end list starts at the first half hour after the start, with a start between two rows
    // first taken up to the next row. 08:15 counts as 08:30, row 17, which leaves 47 - 17 = 30
    // rows from 09:00. The end keeps its text only if that is one of the rows left: after 08:00,
    // 12:00 stays, but 08:45 is no row and gives way to 08:30.
    const Case cases[] = {
        {"00:00", "00:00", 47, "00:30", "00:30"}, {"08:00", "12:00", 31, "08:30", "12:00"},
        {"08:00", "08:45", 31, "08:30", "08:30"}, {"08:30", "10:00", 30, "09:00", "10:00"},
        {"08:15", "08:30", 30, "09:00", "09:00"}, {"23:00", "00:00", 1, "23:30", "23:30"},
        {"1", "00:00", 45, "01:30", "01:30"},     {"12", "18:00", 23, "12:30", "18:00"},
    };
    wStampa& w = Window();
    for (const Case& c : cases) {
        w.cboOraIni->setEditText("");  // so that the start's text changes
        // The end is set between the two changes of the start, so that the last change meets
        // exactly this text and not what clearing the start left behind.
        w.cboOraFin->setEditText(c.endBefore);
        w.cboOraIni->setEditText(c.start);
        EXPECT_EQ(w.cboOraFin->count(), c.rows) << c.start.toStdString();
        EXPECT_EQ(w.cboOraFin->itemText(0), c.first) << c.start.toStdString();
        EXPECT_EQ(w.cboOraFin->currentText(), c.endAfter) << c.start.toStdString() << " " << c.endBefore.toStdString();
    }
    // 23:30 leaves nothing to choose: the end keeps its text and the window works on.
    w.cboOraFin->setEditText("10:00");
    w.cboOraIni->setEditText("23:30");
    // 23:30 is row 47, the last of the day, so 47 - 47 = 0 rows remain.
    EXPECT_EQ(w.cboOraFin->count(), 0);
    EXPECT_EQ(w.cboOraFin->currentText(), "10:00");
    // With no rows, neither the Down key nor leaving the box may pick an entry or alter the text.
    QTest::keyClick(w.cboOraFin->lineEdit(), Qt::Key_Down);
    Leave(w.cboOraFin);
    EXPECT_EQ(w.cboOraFin->currentText(), "10:00");
    // Choosing a start from the list rebuilds it too; the end changes neither.
    w.cboOraIni->setCurrentIndex(16);
    // Row 16 is 16 * 30 = 480 minutes, 08:00, so the first end on offer is half an hour later.
    EXPECT_EQ(w.cboOraFin->itemText(0), "08:30");
    w.cboOraFin->setEditText("09:00");
    EXPECT_EQ(w.cboOraIni->currentText(), "08:00");
    // The dependence runs one way: the start list keeps its 48 rows whatever the end says.
    EXPECT_EQ(Rows(w.cboOraIni).size(), 48);
}

TEST_F(PrintWindowTest, KeysOtherThanDigitsAndTheColonAreRefused) {
    wStampa& w = Window();
    w.show();
    for (QComboBox* box : {w.cboOraIni, w.cboOraFin}) {
        box->setEditText("");
        box->lineEdit()->setFocus();
        // Of these ten keys only 1, 2, the colon and 3 get through, in that order, which leaves
        // "12:3".
        QTest::keyClicks(box->lineEdit(), "a1 .-2;:3x");
        EXPECT_EQ(box->currentText(), "12:3");
        // Backspace is neither digit nor colon, yet the filter must let it pass or a typing
        // mistake could not be corrected.
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(box->currentText(), "12:");
    }
}

TEST_F(PrintWindowTest, EmptyDatesAskForTheRequiredFields) {
    wStampa& w = Window();
    w.show();
    const QString asked = "Attention|Complete all required fields (those with yellow background)|";
    // Spaces alone count as an empty date.
    w.txtDataIni->Txt()->setText("   ");
    w.btnStampa->click();
    // Boxes() gives each message as title, text and detail joined by bars. Nothing follows the
    // last bar here, as an empty field has no typing to name.
    EXPECT_EQ(Boxes(), QStringList{asked});
    // The focus may rest on the date field itself or on a widget inside it, so both are accepted.
    EXPECT_TRUE(w.focusWidget() == w.txtDataIni || w.txtDataIni->isAncestorOf(w.focusWidget()));
    w.btnAnteprima->click();
    EXPECT_EQ(Boxes().size(), 2) << "the preview asks the same";
    EXPECT_EQ(DialogsShown(), 0) << "nothing was printed";
    EXPECT_TRUE(w.isVisible()) << "the window stays for a correction";
}

// A date typed without Return gives the range that the same typing and
// Return give where Return reads the typing as a day, and the range is what
// the field shows; other typing stops the print and the preview, naming its
// field, which takes the focus and keeps the typing (typing Return would
// empty is followed by the required-fields notice after Return).
TEST_F(PrintWindowTest, ADateTypedWithoutReturnIsTakenAsReturnTakesIt) {
    // With the day held fixed, what a shortened date completes to does not depend on when the test
    // runs.
    DateTestClock dayFirst;  // today 14 March 2025
    host.dateClock = dayFirst.Clock();
    // A new window, shown, with one of its dates typed.
    const auto typedInto = [this](bool start, const char* text, bool withReturn) -> wStampa& {
        // close() leaves the old object to a deferred deletion, and the test does not return to an
        // event loop that would carry it out. Sending those events here removes it, so that each
        // case starts with a new window. The record of shown messages is emptied for the same
        // reason, since the counts below are per case.
        if (wStampa* old = wStampa::Existing()) old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.ui.shown.clear();
        wStampa& w = Window();
        w.show();
        TypeDate(*(start ? w.txtDataIni : w.txtDataFin), text, withReturn);
        return w;
    };
    for (const TypedDateCase& c : kTypedDates) {
        for (const bool withReturn : {false, true}) {
            SCOPED_TRACE(c.trace(withReturn));
            wStampa& w = typedInto(true, c.typed, withReturn);
            // The page set-up cancelled once the rows are read.
            if (!c.refused(withReturn)) scripted.ui.AnswerDialog(false);
            w.btnStampa->click();
            EXPECT_EQ(w.txtDataIni->StringValue(), c.refused(withReturn) ? c.typed : c.afterReturn);
            if (c.refused(withReturn)) {
                EXPECT_EQ(Boxes(), QStringList{"Attention|Complete all required fields (those with yellow "
                                               "background)|Date and Time start: \"" +
                                               QString(c.typed) + "\" is not a date. Type it as DD/MM/YYYY."});
                EXPECT_TRUE(w.focusWidget() == w.txtDataIni || w.txtDataIni->isAncestorOf(w.focusWidget()));
                EXPECT_EQ(DialogsShown(), 0) << "nothing was printed";
                EXPECT_TRUE(w.isVisible());
                continue;
            }
            EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
            // The one dialog is the page set-up, which shows that the print got past the date
            // check before it was cancelled.
            EXPECT_EQ(DialogsShown(), 1);
            // Cancelling closed the window, but its object lasts until deferred deletions are sent
            // at the start of the next case, so its fields can still be read.
            const std::optional<PrintRange> range = w.Range();
            ASSERT_TRUE(range);
            // The range's start is a date and a time, and its first ten characters are the date as
            // YYYY-MM-DD.
            EXPECT_EQ(range->from.left(10), w.txtDataIni->DateValue()->SQLDate());
        }
    }

    const QString required = "Attention|Complete all required fields (those with yellow background)|";
    const struct {
        bool start;
        const char* typed;
        const char* label;
    } refused[] = {{true, "//", "Date and Time start"}, {false, "123456789", "Date and Time End"}};
    // Return empties both of these typings, so afterwards the field is merely missing: the notice
    // has no detail and the focus goes to the start date, even when the end date was the one
    // emptied. Without Return the typing stays, is named in the detail, and its own field takes
    // the focus.
    for (const auto& r : refused) {
        for (const bool withReturn : {false, true}) {
            SCOPED_TRACE(std::string(r.typed) + (withReturn ? " and Return" : " without Return"));
            wStampa& w = typedInto(r.start, r.typed, withReturn);
            ZarnEditDate* field = r.start ? w.txtDataIni : w.txtDataFin;
            w.btnStampa->click();
            w.btnAnteprima->click();
            const QString named =
                QStringLiteral("%1: \"%2\" is not a date. Type it as DD/MM/YYYY.").arg(r.label, r.typed);
            // Print and preview were each clicked once, so the same message is expected twice.
            EXPECT_EQ(Boxes(), QStringList(2, withReturn ? required : required + named));
            ZarnEditDate* focused = withReturn ? w.txtDataIni : field;
            EXPECT_TRUE(w.focusWidget() == focused || focused->isAncestorOf(w.focusWidget()));
            EXPECT_EQ(field->StringValue(), withReturn ? QString() : QString(r.typed));
            EXPECT_EQ(DialogsShown(), 0) << "nothing was printed";
            EXPECT_TRUE(w.isVisible());
        }
    }
}

// A time that is no time of the day, typed or pasted, in either box, with
// both dates filled: the refusal names the time, and that box takes the focus.
TEST_F(PrintWindowTest, TimesPastTheDaySayTheTimeIsNotValid) {
    // These texts already have five characters with a separator in the middle, and leaving the box
    // does not complete them: 8:75 becomes 08:59 in the table further up, but 08:75 stays and is
    // refused at the click. 10.30 can get in because setEditText() bypasses the filter on typed
    // keys.
    const struct {
        const char* typed;
        bool start;
    } cases[] = {{"08:75", true}, {"25:00", true}, {"99:99", false}, {"10.30", false}, {"24:00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        wStampa& w = Window();
        w.show();
        QComboBox* box = c.start ? w.cboOraIni : w.cboOraFin;
        box->setEditText(c.typed);
        Leave(box);
        w.btnStampa->click();
        w.btnAnteprima->click();
        EXPECT_EQ(Boxes(), QStringList(2, "Attention|The time is not valid.|"));
        EXPECT_TRUE(w.focusWidget() == box || box->isAncestorOf(w.focusWidget()));
        EXPECT_EQ(DialogsShown(), 0) << "nothing was printed";
        EXPECT_TRUE(w.isVisible());
        w.close();
        // The closed window is deleted now, so that the next case gets a new one with its default
        // times and dates.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.ui.shown.clear();
    }
}

// Tab walks the group from the start time to the end date, then Preview,
// Print and Close, and comes round again; Shift+Tab walks it back. Each date
// field is two stops: its text box, then its calendar button.
TEST_F(PrintWindowTest, TabFollowsTheTimesTheDatesThenTheButtons) {
    wStampa& w = Window();
    const QStringList forward{"cboOraFin",
                              "txtDataIni.QLineEdit",
                              "txtDataIni.QPushButton",
                              "txtDataFin.QLineEdit",
                              "txtDataFin.QPushButton",
                              "btnAnteprima",
                              "btnStampa",
                              "btnAnnulla",
                              "cboOraIni"};
    // Two time boxes, two stops for each of the two dates and three buttons make nine stops, so
    // nine steps from the start time end on it again.
    EXPECT_EQ(TabWalk(&w, w.cboOraIni, 9), forward);
    EXPECT_EQ(TabWalk(&w, w.cboOraFin, 1), QStringList{"txtDataIni.QLineEdit"});
    const QStringList back{"btnStampa",
                           "btnAnteprima",
                           "txtDataFin.QPushButton",
                           "txtDataFin.QLineEdit",
                           "txtDataIni.QPushButton",
                           "txtDataIni.QLineEdit",
                           "cboOraFin",
                           "cboOraIni",
                           "btnAnnulla"};
    // The last argument turns the walk round. It starts from Close and ends there after the same
    // nine steps.
    EXPECT_EQ(TabWalk(&w, w.btnAnnulla, 9, true), back);
}

TEST_F(PrintWindowTest, DirectPrintGivesThePdfOfTheRangeAndStoresTheSetUp) {
    // The later event is stored first, so the order checked below cannot come from the order of
    // insertion.
    event(2, "Visit Rossi", "2027-03-09 10:00:00", "2027-03-09 11:00:00");
    event(2, "Team meeting", "2027-03-08 09:00:00", "2027-03-08 09:30:00");
    orv::Date before = host.cal.FirstDate(), after = before;
    before.SetHour(-1);
    after.SetHour(1);
    // This event starts before the first day and ends within it. It must stay off the list, as an
    // event belongs to the range by its start and not by overlapping it.
    event(2, "Before the range", before.SQLDateTime(), after.SQLDateTime());
    // The hours are those of the Rossi visit, so only the user can keep this event off the page.
    event(3, "Bob's own", "2027-03-09 10:00:00", "2027-03-09 11:00:00");
    // The answers for the dialogs must be in place before the click, which runs the whole print
    // before it returns.
    PrintToPdf();
    wStampa& w = Window();
    w.show();
    w.btnStampa->click();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
    const QStringList pages = PdfPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("EVENT LIST"));
    EXPECT_TRUE(pages[0].contains("Ann O'Neill"));
    const qsizetype team = pages[0].indexOf("Team meeting"), visit = pages[0].indexOf("Visit Rossi");
    // indexOf() gives -1 for a missing text, so the first test is needed: without it a missing
    // meeting would pass as standing before the visit.
    EXPECT_TRUE(team >= 0 && visit > team) << "in start order";
    EXPECT_FALSE(pages[0].contains("Before the range"));
    EXPECT_FALSE(pages[0].contains("Bob's own")) << "the shown user's events only";
    EXPECT_TRUE(PRINTSETTINGS().LoadSettingFromFile().startsWith("OrvalenPrinterSetup/1;")) << "the set-up is kept";
    EXPECT_TRUE(w.IsClosed());
}

TEST_F(PrintWindowTest, CancelledDialogsPrintNothingAndSayNothing) {
    // A marker no real set-up would equal, so that any later save shows as a change.
    ASSERT_TRUE(PRINTSETTINGS().SaveSettingToFile("before"));
    // Answers are used up in the order given, one for each dialog, and false cancels. The page
    // set-up comes first and the printer dialog second.
    scripted.ui.AnswerDialog(false);
    Window().btnStampa->click();
    EXPECT_EQ(PRINTSETTINGS().LoadSettingFromFile(), "before") << "a cancelled page set-up stores nothing";
    EXPECT_EQ(DialogsShown(), 1) << "and opens no printer dialog";
    EXPECT_EQ(wStampa::Existing(), nullptr) << "the window closes";

    // Here the page set-up is confirmed and the printer dialog cancelled. The set-up is stored
    // between the two, so it changes although nothing is printed.
    scripted.ui.AnswerDialog(true);
    scripted.ui.AnswerDialog(false);
    Window().btnStampa->click();
    EXPECT_NE(PRINTSETTINGS().LoadSettingFromFile(), "before") << "confirmed before the printer dialog";
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(PrintWindowTest, FailedPdfWriteIsReported) {
    event(2, "Visit", "2027-03-09 10:00:00", "2027-03-09 11:00:00");
    // The parent folder does not exist, so the PDF cannot be created although both dialogs are
    // confirmed.
    pdf = data.path("no such folder/out.pdf");
    PrintToPdf();
    Window().btnStampa->click();
    ASSERT_EQ(Boxes().size(), 1);
    // Only the title and the text are compared, as the detail after the last bar depends on the
    // failure.
    EXPECT_TRUE(Boxes()[0].startsWith("Error|The list could not be printed.|")) << Boxes()[0].toStdString();
}

TEST_F(PrintWindowTest, ReadFailuresShowTheirFormsAndKeepTheWindow) {
    wStampa& w = Window();
    // The table goes after the window is made, so the failure falls in the print's own reading of
    // the events.
    exec("DROP TABLE EV01_EVENTI");
    w.btnStampa->click();
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    // A copy, so that it stays valid when the second failure adds to the list of messages.
    const orv::MessageSpec box = scripted.ui.Messages()[0];
    EXPECT_EQ(box.icon, orv::MessageIcon::Stop);
    EXPECT_EQ(box.title, "Error");
    EXPECT_TRUE(box.text.startsWith("Routine Error Stampa diretta \n\n1 - ")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("no such table"));
    // This time the database itself cannot be opened, which is reported in the connection form
    // instead of the routine one.
    host.db.SetDatabaseFile(data.path("missing.orvalendb"));
    w.btnStampa->click();
    // Messages add up over the test, so the second failure is the entry at index 1.
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_TRUE(Boxes()[1].startsWith("Error|Connection Error - Stampa diretta|")) << Boxes()[1].toStdString();
    EXPECT_EQ(DialogsShown(), 0);
    // The same object is still the open window after two failures, unlike after a cancelled
    // dialog, which closes it.
    EXPECT_EQ(wStampa::Existing(), &w) << "open for another try";
}

}  // namespace
