// The record navigator on real database files: the bar, binding, the moves
// over deleted rows, save, new rows, delete, the highest key, the error codes,
// names and values kept out of the SQL text, and a second connection writing
// the same file.
#include "zarnfields/ZarnDataControl.h"

#include "DateTestClock.h"
#include "DateTyping.h"
#include "zarnfields/NumberText.h"
#include "zarnfields/ZarnEditCheck.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "text_fields_support.h"

namespace {

// Fixed rather than taken from the machine, because the expected texts hold its separators: "1,250
// / 1,250" in the counter, "1,234" in the key field.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Column types matter to the tests. AUTOINCREMENT makes SQLite remember the highest key ever used,
// so a deleted top key does not come back. CU_OWNER has integer affinity and CU_WEIGHT numeric
// affinity, which decides what each can hold: 99999999999999999999 is refused for the first and
// stored as 1.0e+20 in the second. The single OWNERS row serves the join and also shows that the
// table still exists after the tests with odd names.
const char* kSchema = R"(
CREATE TABLE CUSTOMERS (
  CU_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CU_OWNER INTEGER NULL,
  CU_NAME NVARCHAR(50) NULL,
  CU_NOTE TEXT NULL,
  CU_WEIGHT NUMERIC NULL,
  CU_BORN DATE NULL,
  CU_VIP NVARCHAR(5) NULL,
  CU_KIND INTEGER NULL,
  CU_PICTURE BLOB
);
CREATE TABLE OWNERS (OW_ID INTEGER PRIMARY KEY, OW_NAME TEXT);
INSERT INTO OWNERS VALUES (7, 'Office');
)";

// A window with one field of every kind bound to CUSTOMERS, its navigator,
// and a second connection on the same file, as the program's main window
// has one.
class Navigator : public ::testing::Test {
protected:
    // Builds the file first and closes it, then connects the second connection, then makes the
    // navigator and its fields. No query runs here: a test seeds its rows and then calls RunQuery,
    // so the bar starts out at "0 / 0".
    void SetUp() override {
        // Changes the default only for QLocale objects made without arguments from here on, so it
        // has to come before the fields and the bar are created.
        QLocale::setDefault(kEnglish);
        path = dir.filePath("Data.orvalendb");
        orv::Database make(path);
        ASSERT_TRUE(make.CreateDatabaseFile().ok());
        ASSERT_TRUE(make.ExecuteScript(kSchema).ok());
        ASSERT_TRUE(make.Close().ok());
        other.SetDatabaseFile(path);
        ASSERT_TRUE(other.Connect().ok());
        other.SetBusyTimeout(0);  // a lock left by the navigator fails at once

        nav = new ZarnDataControl(&window);
        id = number("CU_ID", 0);
        owner = number("CU_OWNER", 0);
        weight = number("CU_WEIGHT", 2);
        name = new ZarnEditText(&window);
        name->DbField = "CU_NAME";
        note = new ZarnEditTextArea(&window);
        note->DbField = "CU_NOTE";
        born = new ZarnEditDate(&window, dayFirst.Clock());
        born->DbField = "CU_BORN";
        vip = new ZarnEditCheck(&window);
        vip->DbField = "CU_VIP";
        kind = new ZarnEditCombo(&window);
        kind->DbField = "CU_KIND";
        kind->Items = {"Company", "Person", "Other"};
        kind->BuildList(0);
        photo = new ZarnEditImage(&window);
        photo->DbField = "CU_PICTURE";

        nav->TableName = "CUSTOMERS";
        nav->SQLQuery = "SELECT * FROM CUSTOMERS ORDER BY CU_ID";
        nav->DatabaseFile = orv::FolderItem(path);
        nav->SetKeyField(id);
        nav->AddIntegerField(owner);
        nav->AddDecimalField(weight);
        nav->AddStringField(name);
        nav->AddNoteField(note);
        nav->AddDateField(born);
        nav->AddBooleanField(vip);
        nav->AddComboField(kind);
        nav->AddImageField(photo);
        // Handlers are attached last and only write to the log or set a cancel flag.
        // BeforeRecordNew and StepFailed are left unset for the tests that need them.
        watch();
    }

    // Makes a number field owned by the window. Zero digits are used for the whole-number columns,
    // two for the weight.
    ZarnEditNumber* number(const char* column, int digits) {
        auto* f = new ZarnEditNumber(&window);
        f->SetNumberLocale(kEnglish);
        f->SetDecimalDigits(digits);
        f->DbField = column;
        return f;
    }

    // Every handler appends its name to the log, so a test can compare the exact order of events
    // as one string. The Before handlers log first and cancel afterwards, which means the last
    // name in the log shows which event stopped the step.
    void watch() {
        auto logged = [this](const char* what) { return [this, what] { log << what; }; };
        // The flag is passed by address and read when the event fires, so a test can switch
        // cancelling on and off after SetUp. The returned lambda captures the pointer and the text
        // by value because it outlives this call.
        auto before = [this](const char* what, bool* cancelIt) {
            return [this, what, cancelIt](bool& cancel) {
                log << what;
                if (*cancelIt) cancel = true;
            };
        };
        nav->BeforeMoveRecord = before("BeforeMoveRecord", &cancelMove);
        // The next and previous events share the cancelNext flag; the log tells them apart.
        nav->BeforeMoveNext = before("BeforeMoveNext", &cancelNext);
        nav->BeforeMovePrevious = before("BeforeMovePrevious", &cancelNext);
        // Logs the key field as it stands when the event fires, which proves that the new row is
        // already loaded by then. The delete event below does the same.
        nav->AfterMoveRecord = [this] { log << "AfterMoveRecord:" + id->StringValue(); };
        nav->AfterMoveNext = logged("AfterMoveNext");
        nav->AfterMovePrevious = logged("AfterMovePrevious");
        nav->BeforeRecordSave = before("BeforeRecordSave", &cancelSave);
        nav->AfterRecordSave = logged("AfterRecordSave");
        nav->BeforeRecordDelete = before("BeforeRecordDelete", &cancelDelete);
        nav->AfterRecordDelete = [this] { log << "AfterRecordDelete:" + id->StringValue(); };
        nav->AfterRecordNew = logged("AfterRecordNew");
        nav->FieldsRequired = logged("FieldsRequired");
        nav->DateRefused = [this](ZarnEditDate* field, const QString& why) {
            EXPECT_EQ(field, born);
            log << "DateRefused:" + why;
        };
    }

    // Rows with keys 1 to n, named "Name 1" and so on.
    void rows(int n) {
        // Keys are given explicitly, so after a DELETE the same keys 1 to n come back although
        // AUTOINCREMENT would have gone on counting. A failing ASSERT leaves only this helper; the
        // test that called it continues.
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(
                other.ExecuteSQL("INSERT INTO CUSTOMERS (CU_ID, CU_NAME) VALUES (?, ?)", {i, QString("Name %1").arg(i)})
                    .ok());
        // SQLite shows uncommitted changes to no other connection, so without the commit the
        // navigator would not see these rows.
        ASSERT_TRUE(other.Commit().ok());
    }
    void exec(const QString& sql, const orv::SqlParams& values = {}) {
        ASSERT_TRUE(other.ExecuteSQL(sql, values).ok()) << other.ErrorMessage().toStdString();
        ASSERT_TRUE(other.Commit().ok());
    }
    // Gives the first column of the first row as text. A failed query comes back as its error in
    // angle brackets and an empty result as "<no row>", so a comparison fails with a readable text
    // instead of reading a row that is not there. IdxField counts from 1.
    QString value(const QString& sql, const orv::SqlParams& values = {}) {
        auto rs = other.SelectSQL(sql, values);
        if (!rs) return "<" + rs.Error() + ">";
        return (*rs)->AtEOF() ? "<no row>" : (*rs)->IdxField(1).StringValue();
    }
    // The inner query sorts before group_concat joins, so the text lists the keys in ascending
    // order, for example "1,2,4,5" once key 3 is gone.
    QString keys() { return value("SELECT group_concat(CU_ID, ',') FROM (SELECT CU_ID FROM CUSTOMERS ORDER BY 1)"); }
    // What the bar shows: the key, the position and the count.
    QString shown() const {
        // The key comes from the field's text, so it is blank when no row is shown: " @0/2" means
        // no row shown out of two.
        return QString("%1 @%2/%3").arg(id->StringValue()).arg(nav->RecordCurrent).arg(nav->RecordCount);
    }
    // Emptying the log here limits each expectation to the events since the last call. Tests also
    // call it just to drop events they do not care about.
    QString take() {
        const QString s = log.join(' ');
        log.clear();
        return s;
    }
    // The navigator keeps no lock: the other connection can write at once.
    void expectNoLockLeft() {
        // The pointer is tested first because a navigator that has not opened a database has none.
        // The write on the second connection is the real probe: with its busy timeout at 0, a lock
        // still held makes BeginWrite fail at once. The rollback then gives the lock back, so the
        // probe itself does not block the navigator's next step.
        EXPECT_FALSE(nav->SQLiteDatabase && nav->SQLiteDatabase->InTransaction());
        EXPECT_TRUE(other.BeginWrite().ok()) << other.ErrorMessage().toStdString();
        EXPECT_TRUE(other.Rollback().ok());
    }

    // Declared before the window because members are destroyed in reverse order: the window goes
    // first, taking the navigator and the fields with it, then the second connection and the
    // temporary directory, and the clock source of the date field last.
    DateTestClock dayFirst;  // the date field writes and reads day first
    QTemporaryDir dir;
    QString path;
    orv::Database other;
    QWidget window;
    // These point to children of the window, which owns them; the fixture must not delete them.
    ZarnDataControl* nav = nullptr;
    ZarnEditNumber *id = nullptr, *owner = nullptr, *weight = nullptr;
    ZarnEditText* name = nullptr;
    ZarnEditTextArea* note = nullptr;
    ZarnEditDate* born = nullptr;
    ZarnEditCheck* vip = nullptr;
    ZarnEditCombo* kind = nullptr;
    ZarnEditImage* photo = nullptr;
    QStringList log;
    bool cancelMove = false, cancelNext = false, cancelSave = false, cancelDelete = false;
};

// Checks the mask characters one by one: # shows a digit only where the number has one, 0 always
// shows one, and other text is kept. So 0.5 in "#.##" gives ".5" while 3 in "000" gives "003".
// With "#.##", -0.001 rounds to zero and loses both its sign and the decimal point, giving "0",
// and a mask with no digit places comes back unchanged.
TEST(FormatNumberMask, Masks) {
    // The first member is the decimal separator, the second the group separator: 1250 gives
    // "1,250" with the first set and "1.250" with the second.
    const NumberSeparators english{".", ","}, italian{",", "."};
    struct Case {
        double value;
        const char* mask;
        const NumberSeparators& seps;
        const char* text;
    } cases[] = {
        {1250, "###,###,###", english, "1,250"},
        {1250, "###,###,###", italian, "1.250"},
        {3, "###,###,###", english, "3"},
        {0, "###,###,###", english, "0"},
        {1234567890, "###,###,###", english, "1,234,567,890"},  // never cut short
        {-1234.5, "#,##0.00", english, "-1,234.50"},
        {0.5, "#.##", english, ".5"},
        {2, "#.##", english, "2"},
        {3, "000", english, "003"},
        {-0.001, "#.##", english, "0"},
        {42, "Nr ###", english, "Nr 42"},
        {42, "abc", english, "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumberMask(c.value, c.mask, c.seps), c.text) << c.mask;
}

TEST_F(Navigator, BarLayoutCaptionsAndVisibility) {
    // The window must be visible: Qt then delivers a resize event within resize() itself, so the
    // positions can be read right after the call below.
    window.show();
    QApplication::processEvents();
    for (QPushButton* b :
         {nav->cmdFirst, nav->cmdPrev, nav->cmdNext, nav->cmdLast, nav->cmdNew, nav->cmdDelete, nav->cmdSave}) {
        EXPECT_EQ(b->y(), -1);
        EXPECT_EQ(b->height(), 22);
    }
    EXPECT_EQ(nav->lblInfo->y(), 0);
    EXPECT_EQ(nav->lblInfo->text(), "0 / 0");
    // At a width of 673 the right-hand buttons start at 433 and end at the bar's edge, taking 240
    // pixels. The label gets 253 of the 433 before them, which leaves 180 for the four move
    // buttons and the gaps.
    nav->resize(673, 22);
    EXPECT_EQ(nav->cmdLast->x(), 120);
    // QRect::right() is left + width - 1, hence the added 1 to get the edge itself.
    EXPECT_EQ(nav->cmdSave->geometry().right() + 1, 673);
    EXPECT_EQ(nav->cmdNew->x(), 433);
    EXPECT_EQ(nav->lblInfo->width(), 253);

    nav->SetShowButtonRecord(false);
    EXPECT_FALSE(nav->ShowButtonRecord());
    // isHidden() looks at the button's own flag, not at whether its parents are on screen.
    EXPECT_TRUE(nav->cmdLast->isHidden());
    nav->SetButtonSave("Store");
    EXPECT_EQ(nav->ButtonSave(), "Store");
    nav->SetShowButtonDelete(false);
    nav->SetShowButtonDelete(true);
    EXPECT_TRUE(nav->ShowButtonDelete());
    EXPECT_FALSE(id->isEnabled()) << "the key field is never edited";
}

TEST_F(Navigator, CounterAndButtonsFollowTheRows) {
    // An empty result is no error: the fields and the row buttons are off, but New stays on
    // because it needs a query that was read, not a row.
    nav->RunQuery();
    EXPECT_EQ(nav->lblInfo->text(), "0 / 0");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(nav->cmdSave->isEnabled());
    EXPECT_FALSE(nav->cmdNext->isEnabled());
    EXPECT_TRUE(nav->cmdNew->isEnabled());

    rows(1);
    nav->RunQuery();
    EXPECT_EQ(nav->lblInfo->text(), "1 / 1");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(nav->cmdDelete->isEnabled());
    // With a single row there is nowhere to move, so First and Last are off as well as Previous
    // and Next.
    EXPECT_FALSE(nav->cmdFirst->isEnabled());
    EXPECT_FALSE(nav->cmdLast->isEnabled());

    // Adds keys 2 to 1250 beside the existing key 1, giving 1250 rows: enough for the counter to
    // need a group separator.
    exec(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1250) "
        "INSERT INTO CUSTOMERS (CU_ID, CU_NAME) SELECT i, 'x' FROM n");
    nav->RunQuery();
    EXPECT_EQ(nav->lblInfo->text(), "1 / 1,250");
    EXPECT_FALSE(nav->cmdPrev->isEnabled());
    EXPECT_TRUE(nav->cmdNext->isEnabled());
    nav->MoveLast();
    EXPECT_EQ(nav->lblInfo->text(), "1,250 / 1,250");
    EXPECT_EQ(id->IntegerValue(), 1250);
    EXPECT_TRUE(nav->cmdPrev->isEnabled());
    EXPECT_FALSE(nav->cmdNext->isEnabled());
    EXPECT_FALSE(id->isEnabled());
}

TEST_F(Navigator, BindingReadsEachKindFromTheTable) {
    // The width of 4 identifies this picture after loading, since an empty picture column shows as
    // a picture of width 1.
    orv::Picture pic(4, 3, false);
    exec("INSERT INTO CUSTOMERS VALUES (1, 7, 'Rossi', 'a note', 72.5, '1980-02-29', 'true', 2, ?)",
         {orv::Blob{pic.ToPNG()}});
    // Only the key is set, so every bound column of this row is NULL.
    exec("INSERT INTO CUSTOMERS (CU_ID) VALUES (2)");
    // Holds a 0 in the owner and combo columns and a text that is no date, to tell real zeros from
    // empty columns.
    exec("INSERT INTO CUSTOMERS (CU_ID, CU_OWNER, CU_BORN, CU_NAME, CU_KIND) VALUES (3, 0, 'abc', 'after', 0)");
    nav->RunQuery();
    EXPECT_EQ(id->IntegerValue(), 1);
    EXPECT_EQ(owner->IntegerValue(), 7);
    EXPECT_DOUBLE_EQ(weight->DoubleValue(), 72.5);
    EXPECT_EQ(name->StringValue(), "Rossi");
    EXPECT_EQ(note->StringValue(), "a note");
    ASSERT_TRUE(born->DateValue());
    EXPECT_EQ(born->DateValue()->SQLDate(), "1980-02-29");
    EXPECT_TRUE(vip->BooleanValue());
    EXPECT_EQ(kind->IntegerValue(), 2);
    ASSERT_TRUE(photo->DispPicture);
    EXPECT_EQ(photo->DispPicture->Width(), 4);
    EXPECT_FALSE(photo->ToSave) << "loading a row is no change";
    // The bar has its own ToSave beside those of the fields; loading must leave both unset, or a
    // row would count as changed before anyone typed.
    EXPECT_FALSE(nav->ToSave);

    nav->MoveNext();  // every column NULL
    EXPECT_EQ(owner->StringValue(), "");
    EXPECT_EQ(weight->StringValue(), "");
    EXPECT_EQ(name->StringValue(), "");
    EXPECT_EQ(born->StringValue(), "");
    EXPECT_FALSE(vip->BooleanValue());
    EXPECT_EQ(kind->IntegerValue(), 0);
    // A NULL picture loads as a tiny empty picture, not as no picture. Saving clears the column
    // for an empty 1 x 1 picture, so an empty column stays empty through a load and a save.
    EXPECT_EQ(photo->DispPicture->Width(), 1);

    nav->MoveNext();  // a date that is no date; the fields after it still load
    EXPECT_EQ(owner->StringValue(), "0") << "0 is a value, not an empty column";
    EXPECT_EQ(born->StringValue(), "");
    EXPECT_EQ(name->StringValue(), "after");
}

TEST_F(Navigator, MovesPassOverDeletedRows) {
    // Each case deletes keys from a table of 1 to 5, goes to the first row, plays the moves and
    // compares the bar. With key 2 deleted, the rows left are 1, 3, 4 and 5, so one Next from key
    // 1 gives "3 @2/4": both position and count leave the deleted row out. With 4 and 5 deleted,
    // Last lands on key 3 and two more Nexts stay there, giving "3 @3/3".
    struct Case {
        std::vector<int> deleted;  // deleted through the navigator, in order
        const char* moves;         // F first, L last, N next, P previous
        const char* shown;
    } cases[] = {
        {{}, "N", "2 @2/5"},       {{}, "L", "5 @5/5"},  {{2}, "N", "3 @2/4"},
        {{2}, "NP", "1 @1/4"},     {{1}, "F", "2 @1/4"}, {{5}, "L", "4 @4/4"},
        {{3, 4}, "NN", "5 @3/3"},  {{}, "LN", "5 @5/5"},  // past the last row the position stays
        {{4, 5}, "LNN", "3 @3/3"}, {{}, "P", "1 @1/5"},
    };
    rows(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        // Reading the query again starts the case with no deleted keys and with the first row
        // shown.
        nav->RunQuery();
        // A delete puts the bar back on the first remaining row, so the search can reach the
        // following key in whatever order they are listed. The key must exist: on the last row
        // MoveNext stays where it is, and the loop would not end.
        for (int key : c.deleted) {
            while (id->IntegerValue() != key) nav->MoveNext();
            ASSERT_TRUE(nav->RecordDelete());
        }
        nav->MoveFirst();
        for (const char* m = c.moves; *m; ++m) {
            if (*m == 'F') nav->MoveFirst();
            if (*m == 'L') nav->MoveLast();
            if (*m == 'N') nav->MoveNext();
            if (*m == 'P') nav->MovePrevious();
        }
        EXPECT_EQ(shown(), c.shown);
        // Clears and refills the table through the second connection; the navigator learns of it
        // at the next case's RunQuery.
        exec("DELETE FROM CUSTOMERS");
        rows(5);
    }
}

TEST_F(Navigator, MoveEventsAndCancels) {
    rows(5);
    nav->RunQuery();
    nav->MoveNext();  // key 2
    take();
    // A made-up code, to show that a successful move sets it back to 0.
    nav->ErrorCode = 9;
    nav->MoveNext();
    EXPECT_EQ(take(), "BeforeMoveRecord BeforeMoveNext AfterMoveRecord:3 AfterMoveNext");
    EXPECT_EQ(nav->ErrorCode, 0);

    name->SetStringValue("typed");
    EXPECT_TRUE(name->ToSave);
    // A cancel in the general event stops the move before the specific one fires, so
    // BeforeMoveNext is missing from the log. The typed text and both ToSave flags survive.
    cancelMove = true;
    nav->MoveNext();
    EXPECT_EQ(take(), "BeforeMoveRecord");
    EXPECT_EQ(shown(), "3 @3/5");
    EXPECT_EQ(name->StringValue(), "typed");
    EXPECT_TRUE(nav->ToSave);
    EXPECT_TRUE(name->ToSave);

    cancelMove = false;
    // Now the general event lets the move pass and the specific one stops it, with the same
    // outcome: the row does not change and no After event fires.
    cancelNext = true;
    nav->MovePrevious();
    EXPECT_EQ(take(), "BeforeMoveRecord BeforeMovePrevious");
    EXPECT_EQ(shown(), "3 @3/5");

    cancelNext = false;
    nav->MoveNext();
    EXPECT_EQ(name->StringValue(), "Name 4") << "a move discards what was typed";
    EXPECT_FALSE(nav->ToSave);
    EXPECT_FALSE(name->ToSave);
}

TEST_F(Navigator, SaveWritesTheFieldsIntoTheRowOfTheKey) {
    rows(3);
    nav->RunQuery();
    // Works on the second row, so that a save which wrote to the first row or to all rows would
    // show in the checks below.
    nav->MoveNext();
    take();
    owner->SetIntegerValue(7);
    weight->SetStringValue("1234.5");
    // Two blanks are a value of their own: they are stored untrimmed, as the expected text with "|
    // |" shows.
    name->SetStringValue("  ");
    note->SetStringValue("line 1\nline 2");
    born->SetDateValue(orv::Date(2024, 3, 5));
    vip->SetBooleanValue(true);
    kind->SelectItem(1);
    photo->SetImage(orv::Picture(1, 2, false));
    // The argument false lets the save raise its events. The later save with true raises neither
    // BeforeRecordSave nor AfterRecordSave, which is why the log is empty there.
    ASSERT_TRUE(nav->RecordSave(false));
    EXPECT_EQ(take(), "BeforeRecordSave AfterRecordSave");
    EXPECT_EQ(nav->ErrorCode, 0);
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this single comparison
    // also shows that each of these columns was written.
    EXPECT_EQ(value("SELECT CU_OWNER || '|' || CU_WEIGHT || '|' || CU_NAME || '|' || CU_NOTE || '|' || CU_BORN || '|' "
                    "|| CU_VIP || '|' || CU_KIND FROM CUSTOMERS WHERE CU_ID = 2"),
              "7|1234.5|  |line 1\nline 2|2024-03-05|true|1");
    EXPECT_EQ(value("SELECT length(CU_PICTURE) > 0 FROM CUSTOMERS WHERE CU_ID = 2"), "1") << "a 1 x 2 picture is kept";
    EXPECT_EQ(value("SELECT CU_NAME FROM CUSTOMERS WHERE CU_ID = 1"), "Name 1");
    EXPECT_FALSE(photo->ToSave);
    EXPECT_FALSE(nav->ToSave);
    expectNoLockLeft();

    // Empty numbers and dates are empty texts; a check always writes; no
    // picture or the empty 1 x 1 one clears the column.
    owner->SetStringValue("");
    weight->SetStringValue("");
    born->SetStringValue("");
    vip->SetBooleanValue(false);
    photo->SetImage(std::nullopt);
    ASSERT_TRUE(nav->RecordSave(true));
    EXPECT_EQ(take(), "");
    // quote() tells an empty text from NULL: the first turns into two quote marks, the second into
    // the word NULL. The six quote marks are the empty owner, weight and date, followed by the
    // unquoted "false" and the NULL picture.
    EXPECT_EQ(value("SELECT quote(CU_OWNER) || quote(CU_WEIGHT) || quote(CU_BORN) || CU_VIP || quote(CU_PICTURE) "
                    "FROM CUSTOMERS WHERE CU_ID = 2"),
              "''''''falseNULL");
}

TEST_F(Navigator, SaveFindsAKeyShownWithGroups) {
    exec("INSERT INTO CUSTOMERS (CU_ID, CU_NAME) VALUES (1234, 'old'), (1, 'one')");
    // Descending order puts key 1234 first, where the key field shows it as "1,234". The save has
    // to find the row by the number, as that text with its comma would match no key.
    nav->SQLQuery = "SELECT * FROM CUSTOMERS ORDER BY CU_ID DESC";
    nav->RunQuery();
    EXPECT_EQ(id->StringValue(), "1,234");
    name->SetStringValue("new");
    ASSERT_TRUE(nav->RecordSave(false));
    EXPECT_EQ(value("SELECT group_concat(CU_NAME, ',') FROM (SELECT CU_NAME FROM CUSTOMERS ORDER BY CU_ID)"),
              "one,new");
}

TEST_F(Navigator, SaveFailureKeepsTheChanges) {
    rows(2);
    nav->RunQuery();
    // The trigger makes every UPDATE on the table fail with the text "refused", whoever runs it,
    // so the save gets as far as the database before it fails.
    exec("CREATE TRIGGER no_update BEFORE UPDATE ON CUSTOMERS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    name->SetStringValue("typed");
    take();
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_EQ(nav->ErrorCode, 4);
    EXPECT_EQ(nav->ErrorMessage, "Can not save record");
    EXPECT_EQ(take(), "BeforeRecordSave") << "no AfterRecordSave for a failed save";
    EXPECT_TRUE(name->ToSave);
    EXPECT_EQ(name->StringValue(), "typed");
    expectNoLockLeft();

    // A cancel leaves the last failure in place.
    cancelSave = true;
    // ErrorCode still being 4 after this false return is the earlier failure, so a host cannot
    // tell a cancel from a failure by the code alone.
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_EQ(nav->ErrorCode, 4);
    cancelSave = false;
}

// A date typed without Return is saved as Return takes it where Return reads
// the typing as a day, and stored as then shown; other typing stops the save
// with DateRefused, which names the field by its column when it has no name
// of its own, and nothing is written.
TEST_F(Navigator, SaveTakesADateTypedWithoutReturnAsReturnDoes) {
    rows(1);
    nav->RunQuery();
    // Each shared typing case runs twice, without and with Return. The flag is kept beside the
    // case because what counts as refused depends on it.
    std::vector<std::pair<TypedDateCase, bool>> cases;
    for (const TypedDateCase& c : kTypedDates)
        for (const bool withReturn : {false, true}) cases.push_back({c, withReturn});
    cases.push_back({{"123456789", "", false}, false});  // nine digits Return would empty
    for (const auto& [c, withReturn] : cases) {
        SCOPED_TRACE(c.trace(withReturn));
        // Resets the row from the second connection so that each case starts from known values.
        // The navigator is not read again; it still holds the row by its key.
        exec("UPDATE CUSTOMERS SET CU_BORN = '1980-02-03', CU_NAME = 'Name 1'");
        TypeDate(*born, c.typed, withReturn);
        name->SetStringValue("typed");
        take();
        const bool saved = nav->RecordSave(false);
        // A refused typing stays in the field as typed, so the user can correct it; an accepted
        // one is replaced by the text Return would have produced.
        EXPECT_EQ(born->StringValue(), c.refused(withReturn) ? c.typed : c.afterReturn);
        if (c.refused(withReturn)) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(take(), QStringLiteral("BeforeRecordSave DateRefused:CU_BORN: \"%1\" is not a date. Type it as "
                                             "DD/MM/YYYY.")
                                  .arg(c.typed));
            EXPECT_EQ(nav->ErrorCode, 0) << "no failure";
            // The name was changed too, so seeing "Name 1" shows that one refused date holds back
            // the whole row, not just its own column.
            EXPECT_EQ(value("SELECT CU_BORN || CU_NAME FROM CUSTOMERS"), "1980-02-03Name 1") << "nothing written";
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(take(), "BeforeRecordSave AfterRecordSave");
        EXPECT_EQ(value("SELECT CU_BORN FROM CUSTOMERS"), born->DateValue()->SQLDate());
    }
    // Sets the line edit directly, without Return. Read day first, 1/2/90 is 1 February 2090, and
    // the save without events takes it the same way.
    born->Txt()->setText("1/2/90");
    ASSERT_TRUE(nav->RecordSave(true));
    EXPECT_EQ(born->StringValue(), "01/02/2090") << "a two-digit year lies in the 2000s, as Return reads it";
}

TEST_F(Navigator, SaveRefusals) {
    rows(1);
    // Has a file and a table name but never ran a query, so there is no row that a save could
    // belong to.
    ZarnDataControl fresh;
    fresh.DatabaseFile = orv::FolderItem(path);
    fresh.TableName = "CUSTOMERS";
    EXPECT_FALSE(fresh.RecordSave(true)) << "nothing was read yet";
    EXPECT_EQ(fresh.ErrorCode, 4);

    nav->RunQuery();
    name->Required = true;
    kind->Required = true;
    nav->CheckRequired = true;
    struct Case {
        const char* name;
        int kind;
        bool saved;
    } cases[] = {{"", 0, false}, {"  ", 0, true}, {"x", -1, false}, {"x", 2, true}};
    for (const auto& c : cases) {
        name->SetStringValue(c.name);
        kind->SelectItem(c.kind);
        take();
        EXPECT_EQ(nav->RecordSave(true), c.saved) << c.name << c.kind;
        // The argument true silences the save events but not FieldsRequired, so the host still
        // learns why nothing was stored. ErrorCode stays 0 because a missing field is not a
        // failure.
        EXPECT_EQ(take(), c.saved ? "" : "FieldsRequired");
        EXPECT_EQ(nav->ErrorCode, 0);
    }
    owner->Required = true;
    owner->SetIntegerValue(0);
    EXPECT_TRUE(nav->RecordSave(true)) << "a number showing 0 is filled";

    // Sets up two obstacles at once, an empty required field and no database file. Only the first
    // is reported, which fixes the order of the two checks.
    name->SetStringValue("");
    nav->DatabaseFile.reset();
    EXPECT_FALSE(nav->RecordSave(true));
    EXPECT_EQ(take(), "FieldsRequired");
    EXPECT_EQ(nav->ErrorCode, 0) << "the required check comes first";

    // With the required check off, the same save gets on to the file check and gives code 1 for no
    // file, then code 2 for a path where no file exists.
    nav->CheckRequired = false;
    EXPECT_FALSE(nav->RecordSave(true));
    EXPECT_EQ(nav->ErrorCode, 1);
    EXPECT_EQ(nav->ErrorMessage, "DatabaseFile is nil");
    nav->DatabaseFile = orv::FolderItem(dir.filePath("gone.orvalendb"));
    name->SetStringValue("typed");
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_EQ(nav->ErrorCode, 2);
    EXPECT_EQ(nav->ErrorMessage, "DatabaseFile not exists");
    EXPECT_TRUE(name->ToSave);
}

TEST_F(Navigator, NewRowsTakeTheDatabasesKeys) {
    nav->RunQuery();
    // The host adds its own column values to the insert through the list. CU_OWNER is bound to a
    // field as well, and the host's 7 is what gets stored and shown.
    nav->BeforeRecordNew = [](bool&, std::vector<ZarnDataField>& fields) {
        fields.push_back({"CU_OWNER", 7});
        fields.push_back({"CU_NOTE", "from the host"});
    };
    ASSERT_TRUE(nav->RecordNew());
    EXPECT_EQ(take(), "AfterRecordNew");
    EXPECT_EQ(shown(), "1 @1/1") << "the first key of an empty table";
    EXPECT_EQ(owner->IntegerValue(), 7);
    // The 7 is the host's owner, and the six quote marks are three empty texts: name, check and
    // picture. A new row thus starts its bound columns as empty texts, not as NULL.
    EXPECT_EQ(value("SELECT quote(CU_OWNER) || quote(CU_NAME) || quote(CU_VIP) || quote(CU_PICTURE) || CU_NOTE "
                    "FROM CUSTOMERS"),
              "7''''''from the host");
    expectNoLockLeft();

    exec("DELETE FROM CUSTOMERS");
    rows(5);
    nav->RunQuery();
    nav->MoveLast();
    ASSERT_TRUE(nav->RecordDelete());
    ASSERT_TRUE(nav->RecordNew());
    // Key 5 was deleted, yet the new key is 6. Four rows were left and the new one makes five, so
    // it stands at position 5 of 5.
    EXPECT_EQ(shown(), "6 @5/5") << "a deleted top key is never handed out again";
    // New reads the query again, and the fresh result no longer holds the deleted row, so there is
    // nothing left to pass over.
    EXPECT_TRUE(nav->DeletedKeys().empty());
    EXPECT_EQ(nav->GetLastID(), 6);
}

TEST_F(Navigator, NewShowsTheNewRowWhereverTheQueryPutsIt) {
    rows(3);
    nav->SQLQuery = "SELECT * FROM CUSTOMERS ORDER BY CU_NAME";
    nav->RunQuery();
    nav->MoveLast();
    ASSERT_TRUE(nav->RecordNew());
    // The new row has an empty name and the query sorts by name, so the highest key, 4, stands at
    // position 1. The bar finds it by its key, not by going to the last row.
    EXPECT_EQ(shown(), "4 @1/4") << "an empty name sorts first";
    name->SetStringValue("Zed");
    // The row shown before New was key 3. The two checks below make sure that the typed name went
    // into row 4 and left row 3 as it was.
    ASSERT_TRUE(nav->RecordSave(true));
    EXPECT_EQ(value("SELECT CU_NAME FROM CUSTOMERS WHERE CU_ID = 4"), "Zed");
    EXPECT_EQ(value("SELECT CU_NAME FROM CUSTOMERS WHERE CU_ID = 3"), "Name 3");

    // A filter that leaves the new row out: its first row, never another
    // row in the new one's place.
    nav->SQLQuery = "SELECT * FROM CUSTOMERS WHERE CU_NAME LIKE ? ORDER BY CU_ID";
    // The new row's empty name does not match "Name%", and neither does "Zed", so three of the
    // five rows are shown after New.
    nav->SQLQueryValues = {"Name%"};
    nav->RunQuery();
    nav->MoveLast();
    ASSERT_TRUE(nav->RecordNew());
    EXPECT_EQ(shown(), "1 @1/3");
    EXPECT_EQ(value("SELECT count(*) FROM CUSTOMERS"), "5");

    nav->BeforeRecordNew = [](bool& cancel, std::vector<ZarnDataField>&) { cancel = true; };
    // A cancelled New leaves the error code as it was, so the made-up 3 has to survive.
    nav->ErrorCode = 3;
    EXPECT_FALSE(nav->RecordNew());
    EXPECT_EQ(nav->ErrorCode, 3);
    EXPECT_EQ(value("SELECT count(*) FROM CUSTOMERS"), "5");
}

// The row went in, but the query could not be read again: the host is told
// the row is stored (so the user does not add it twice), and it is there once.
TEST_F(Navigator, NewRowStoredButNotShownSaysItIsStored) {
    rows(1);
    // Reads while the table holds one row; past that, an integer overflow.
    nav->SQLQuery =
        "SELECT * FROM CUSTOMERS WHERE CASE WHEN (SELECT count(*) FROM CUSTOMERS) > 1 "
        "THEN abs(-9223372036854775807 - 1) ELSE 1 END";
    // With one row the CASE gives 1 and the row is read. After the insert there are two, and abs()
    // of the smallest 64-bit integer has no 64-bit result, so SQLite stops with "integer
    // overflow". That makes the insert succeed and the reading after it fail.
    nav->RunQuery();
    ASSERT_EQ(nav->ErrorCode, 0) << nav->ErrorMessage.toStdString();
    std::vector<ZarnDataFailure> failures;
    nav->StepFailed = [&](const ZarnDataFailure& f) { failures.push_back(f); };
    take();
    // True means stored, not shown. The failure still reaches the host through StepFailed, with
    // its stored flag set.
    EXPECT_TRUE(nav->RecordNew()) << "the row was inserted";
    EXPECT_EQ(take(), "AfterRecordNew");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].step, ZarnDataFailure::Step::New);
    EXPECT_TRUE(failures[0].stored);
    EXPECT_EQ(failures[0].text, "integer overflow");
    EXPECT_EQ(keys(), "1,2");
    expectNoLockLeft();

    // Another New finds no rows to stand on and stores nothing: no row twice.
    failures.clear();
    // The failed reading left no result to work with, so this New stops before its insert; the
    // stored flag is false and the keys stay "1,2".
    EXPECT_FALSE(nav->RecordNew());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].stored);
    EXPECT_EQ(failures[0].code, ZarnDataControl::kErrNoRecordset);
    EXPECT_EQ(keys(), "1,2");
}

// A number its column cannot hold: the save is refused with the reason, the
// row keeps what it had and the typing stays. A real column takes what an
// integer column cannot.
TEST_F(Navigator, NumbersTheirColumnsCannotHoldAreRefused) {
    // 400 nines lie beyond the range of a double, which ends near 1.8e308, so even the column that
    // takes reals has to refuse it.
    const QString huge(400, '9');
    // The owner cases sit on both ends of the signed 64-bit range and one step beyond each end.
    // The weight takes twenty nines as a real, rounded to 1.0e+20.
    struct Case {
        ZarnEditNumber* field;
        QString text;
        const char* stored;  // quote() of the column; nullptr: refused
    } cases[] = {
        {owner, "9223372036854775807", "9223372036854775807"},
        {owner, "-9223372036854775808", "-9223372036854775808"},
        {owner, "9223372036854775808", nullptr},
        {owner, "-9223372036854775809", nullptr},
        {owner, "99999999999999999999", nullptr},
        {weight, "99999999999999999999", "1.0e+20"},
        {weight, huge, nullptr},
    };
    rows(1);
    nav->RunQuery();
    // A refusal names the field by what its window calls it, else by its column.
    owner->setAccessibleName("Owner");
    // Only the owner was given an accessible name, so its refusal starts with "Owner: " and that
    // of the weight with its column name.
    for (const Case& c : cases) {
        const std::string what = c.field->DbField.toStdString() + " " + c.text.left(30).toStdString();
        const QString refusal = (c.field == owner ? "Owner: " : "CU_WEIGHT: ") + c.text + " is out of range";
        exec("UPDATE CUSTOMERS SET CU_OWNER = NULL, CU_WEIGHT = NULL, CU_NAME = 'Name 1'");
        nav->RunQuery();
        // Writes into the line edit itself, as typing does, so the save has to judge the raw text.
        c.field->Txt->setText(c.text);
        name->SetStringValue("typed");
        const bool saved = nav->RecordSave(true);
        const QString column = c.field->DbField;
        EXPECT_EQ(saved, c.stored != nullptr) << what;
        EXPECT_EQ(value("SELECT quote(" + column + ") FROM CUSTOMERS"), c.stored ? c.stored : "NULL") << what;
        if (c.stored) continue;
        EXPECT_EQ(nav->ErrorCode, 4) << what;
        EXPECT_TRUE(nav->ErrorReason.startsWith(refusal)) << nav->ErrorReason.toStdString();
        EXPECT_EQ(value("SELECT CU_NAME FROM CUSTOMERS"), "Name 1") << what << ": nothing of the row written";
        EXPECT_EQ(c.field->StringValue(), c.text) << what;
        EXPECT_TRUE(c.field->ToSave) << what;
        auto row = other.SelectSQL("SELECT * FROM CUSTOMERS");
        ASSERT_TRUE(row.ok());
        ASSERT_TRUE((*row)->Edit().ok());
        // Calls the copying step on its own, with a row of the second connection, to show that it
        // returns the same refusal as the full save. The row is put into edit mode but never
        // updated, so nothing is written.
        const orv::Status copied = nav->LoopAllFieldsForUpdate(**row);
        EXPECT_TRUE(copied.Error().startsWith(refusal)) << copied.Error().toStdString();
        expectNoLockLeft();
    }
}

// A real beyond the 64-bit range that another program stored in a whole-number
// column shows as it is, and a save refuses it rather than storing the end of
// the range.
TEST_F(Navigator, StoredRealBeyondTheWholeRange) {
    exec("INSERT INTO CUSTOMERS (CU_ID, CU_OWNER, CU_NAME) VALUES (1, 1e20, 'far')");
    // Makes sure of the starting point: SQLite keeps 1e20 as a real even in an integer column,
    // because no 64-bit integer can hold it.
    ASSERT_EQ(value("SELECT typeof(CU_OWNER) FROM CUSTOMERS"), "real");
    nav->RunQuery();
    EXPECT_EQ(owner->StringValue(), "100,000,000,000,000,000,000");
    // Nothing was typed here. A save writes every bound field, so a loaded value that its column
    // cannot hold as a whole number stops it too.
    EXPECT_FALSE(nav->RecordSave(true));
    EXPECT_EQ(value("SELECT quote(CU_OWNER) FROM CUSTOMERS"), "1.0e+20");

    // The bottom of the range is a whole number, stored as one again.
    exec("UPDATE CUSTOMERS SET CU_OWNER = -9223372036854775808.0");
    // The lowest 64-bit integer is a power of two with a minus sign, so a double holds it exactly
    // and no digit is lost on the way to the field and back. After the save, quote() shows it
    // without an exponent, which marks it as an integer.
    nav->RunQuery();
    EXPECT_EQ(owner->StringValue(), "-9,223,372,036,854,775,808");
    EXPECT_TRUE(nav->RecordSave(true));
    EXPECT_EQ(value("SELECT quote(CU_OWNER) FROM CUSTOMERS"), "-9223372036854775808");
}

// Keys of tables another program made. The database gives a new key only
// to a rowid key; any other integer key column is given the highest whole
// key + 1, read inside the insert's own write, so two copies never take the
// same one. A key column of texts gets a clear refusal.
TEST_F(Navigator, NewFindsAKeyForAnyIntegerKeyColumn) {
    // In the first case the rowids run up to 102 but the highest key is 40, so the three new keys
    // are 41, 42 and 43. In the second, the text 'x' and 2.5 are passed over and the count goes on
    // from 5; SQLite sorts texts after numbers, hence "x" at the end. An empty table starts at 1.
    // An INT primary key, unlike an INTEGER one, is no alias for the rowid and falls under the
    // same rule.
    struct Case {
        const char* what;
        const char* schema;
        QStringList seed;
        const char* keys;  // after a New in one copy, in a second, in the first again; nullptr: refused
        const char* shown;  // the key the first copy shows at the end
    } cases[] = {
        {"beside the rowid",
         "CREATE TABLE T (K INTEGER NOT NULL UNIQUE, N TEXT)",
         {"INSERT INTO T (rowid, K, N) VALUES (100, 40, 'a'), (101, 7, 'b'), (102, -3, 'c')"},
         "-3,7,40,41,42,43",
         "43"},
        {"beside texts and reals in the column",
         "CREATE TABLE T (K INTEGER NOT NULL UNIQUE, N TEXT)",
         {"INSERT INTO T VALUES ('x', 'a'), (5, 'b'), (2.5, 'c')"},
         "2.5,5,6,7,8,x",
         "8"},
        {"no rowid", "CREATE TABLE T (K INTEGER PRIMARY KEY, N TEXT) WITHOUT ROWID", {}, "1,2,3", "3"},
        {"an INT primary key", "CREATE TABLE T (K INT PRIMARY KEY, N TEXT)", {"INSERT INTO T VALUES (9, 'a')"},
         "9,10,11,12", "12"},
        {"the rowid itself: the database's key, a deleted top key not handed out again",
         "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, N TEXT)",
         {"INSERT INTO T VALUES (9, 'a')", "DELETE FROM T"},
         "10,11,12",
         "12"},
        {"a text key",
         "CREATE TABLE T (K TEXT NOT NULL UNIQUE, N TEXT)",
         {"INSERT INTO T VALUES ('A1', 'a')"},
         nullptr,
         ""},
    };
    for (const Case& c : cases) {
        exec("DROP TABLE IF EXISTS T");
        exec(c.schema);
        for (const QString& sql : c.seed) exec(sql);
        struct Copy {  // the bar goes first, before its fields
            ZarnEditNumber key;
            ZarnEditText text;
            ZarnDataControl bar;
        };
        // Each copy opens its own connection and reads the table once. After the other copy's New
        // its rows are out of date, so a key worked out from them would already be taken.
        auto open = [&](Copy& copy) {
            copy.key.DbField = "K";
            copy.key.SetDecimalDigits(0);
            copy.key.SetNumberLocale(kEnglish);
            copy.text.DbField = "N";
            copy.bar.TableName = "T";
            copy.bar.SQLQuery = "SELECT * FROM T ORDER BY K";
            copy.bar.DatabaseFile = orv::FolderItem(path);
            copy.bar.SetKeyField(&copy.key);
            copy.bar.AddStringField(&copy.text);
            copy.bar.RunQuery();
            EXPECT_EQ(copy.bar.ErrorCode, 0) << c.what;
        };
        Copy first, second;
        open(first);
        open(second);
        // The && stops at the first refusal, so with the text key only the first copy tries, and
        // only its message is checked below.
        const bool made = first.bar.RecordNew() && second.bar.RecordNew() && first.bar.RecordNew();
        const QString keys = value("SELECT group_concat(K, ',') FROM (SELECT K FROM T ORDER BY K)");
        if (c.keys) {
            EXPECT_TRUE(made) << c.what << ": " << first.bar.ErrorMessage.toStdString()
                              << second.bar.ErrorMessage.toStdString();
            EXPECT_EQ(keys, c.keys) << c.what;
            // The first copy made the third row, so it must show the last key of all, not the one
            // from its own earlier New.
            EXPECT_EQ(first.key.StringValue(), c.shown) << c.what;
        } else {
            EXPECT_FALSE(made) << c.what;
            EXPECT_EQ(first.bar.ErrorMessage, "No new key can be made: K is no integer column");
            EXPECT_EQ(keys, "A1") << c.what;
        }
        EXPECT_FALSE(first.bar.SQLiteDatabase->InTransaction()) << c.what;
        EXPECT_FALSE(second.bar.SQLiteDatabase->InTransaction()) << c.what;
    }
}

TEST_F(Navigator, DeleteGoesByKey) {
    rows(5);
    nav->RunQuery();
    nav->MoveNext();
    nav->MoveNext();
    take();
    ASSERT_TRUE(nav->RecordDelete());
    // The key in the AfterRecordDelete entry is 1, not 3: the bar has already gone back to the
    // first row when the event fires.
    EXPECT_EQ(take(), "BeforeRecordDelete AfterRecordDelete:1");
    EXPECT_EQ(keys(), "1,2,4,5");
    EXPECT_EQ(shown(), "1 @1/4");
    EXPECT_EQ(nav->ErrorCode, 0);
    EXPECT_EQ(nav->DeletedKeys(), std::vector<int64_t>{3});
    expectNoLockLeft();
    nav->MoveNext();
    nav->MoveNext();
    // From key 1 the two moves go to 2 and then over the deleted 3 to key 4, which is the third of
    // the four rows left.
    EXPECT_EQ(shown(), "4 @3/4");

    // A row read through a join is deleted all the same.
    nav->SQLQuery = "SELECT C.*, O.OW_NAME FROM CUSTOMERS C LEFT JOIN OWNERS O ON O.OW_ID = C.CU_OWNER ORDER BY CU_ID";
    // The result now also carries a column of OWNERS, but the delete uses TableName and the key.
    // Reading again also empties the list of deleted keys.
    nav->RunQuery();
    EXPECT_TRUE(nav->DeletedKeys().empty());
    ASSERT_TRUE(nav->RecordDelete());
    EXPECT_EQ(keys(), "2,4,5");
    EXPECT_EQ(shown(), "2 @1/3");

    cancelDelete = true;
    EXPECT_FALSE(nav->RecordDelete());
    EXPECT_EQ(keys(), "2,4,5");
    cancelDelete = false;
}

TEST_F(Navigator, DeleteFailuresChangeNothing) {
    rows(3);
    nav->RunQuery();
    // The trigger makes every DELETE fail. ErrorMessage then holds the navigator's own text and
    // ErrorReason the one the trigger raised.
    exec("CREATE TRIGGER no_delete BEFORE DELETE ON CUSTOMERS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    take();
    EXPECT_FALSE(nav->RecordDelete());
    EXPECT_EQ(nav->ErrorCode, 1);
    EXPECT_EQ(nav->ErrorMessage, "Can not delete record");
    EXPECT_EQ(nav->ErrorReason, "refused");
    EXPECT_EQ(take(), "BeforeRecordDelete");
    EXPECT_EQ(shown(), "1 @1/3");
    EXPECT_TRUE(nav->DeletedKeys().empty());
    expectNoLockLeft();

    // Delete checks the file as Save does and gives the same codes, but its texts say RealDbFile
    // where those of Save say DatabaseFile.
    nav->DatabaseFile.reset();
    EXPECT_FALSE(nav->RecordDelete());
    EXPECT_EQ(nav->ErrorMessage, "RealDbFile is nil");
    nav->DatabaseFile = orv::FolderItem(dir.filePath("gone.orvalendb"));
    EXPECT_FALSE(nav->RecordDelete());
    EXPECT_EQ(nav->ErrorCode, 2);
    EXPECT_EQ(nav->ErrorMessage, "RealDbFile not exists");
}

// Another connection holds the write lock: Save, Delete and New each fail
// with the database's reason, handed to the host in one shape. Save and
// Delete lose nothing shown or typed; a New that failed shows no row, so
// that nothing typed for the new row can reach the one shown before.
TEST_F(Navigator, StepsUnderAHeldLockFailWithTheirReason) {
    rows(2);
    nav->RunQuery();
    nav->SQLiteDatabase->SetBusyTimeout(0);  // the held lock fails at once
    std::vector<ZarnDataFailure> failures;
    nav->StepFailed = [&](const ZarnDataFailure& f) { failures.push_back(f); };
    // Takes the write lock and keeps it through the next three steps, until the rollback.
    ASSERT_TRUE(other.BeginWrite().ok());
    name->SetStringValue("typed");
    take();
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_FALSE(nav->RecordDelete());
    EXPECT_EQ(name->StringValue(), "typed");
    EXPECT_TRUE(name->ToSave);
    EXPECT_EQ(shown(), "1 @1/2");
    // Runs last because, unlike the two steps before it, a failed New takes the shown row away,
    // and their checks need that row.
    EXPECT_FALSE(nav->RecordNew());
    ASSERT_TRUE(other.Rollback().ok());
    EXPECT_EQ(take(), "BeforeRecordSave BeforeRecordDelete") << "no After event of a failed step";
    using Step = ZarnDataFailure::Step;
    const struct {
        Step step;
        // Save and Delete put their own text first and the database's into the reason. New has no
        // text of its own, so the database's becomes the text and the reason is empty.
        int64_t code;
        const char *text, *reason;
    } want[] = {
        {Step::Save, 4, "Can not save record", "database is locked"},
        {Step::Delete, 1, "Can not delete record", "database is locked"},
        {Step::New, 5, "database is locked", ""},
    };
    // An ASSERT, because the loop below indexes three entries and must not run on a shorter list.
    ASSERT_EQ(failures.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(failures[i].step, want[i].step) << i;
        EXPECT_EQ(failures[i].code, want[i].code) << i;
        EXPECT_EQ(failures[i].text, want[i].text) << i;
        EXPECT_EQ(failures[i].reason, want[i].reason) << i;
        // Whatever code the step gives, what the database said goes with it.
        EXPECT_TRUE(orv::IsBusy(failures[i].cause)) << i;
    }
    EXPECT_EQ(nav->ErrorMessage, "database is locked") << "the shape is what the bar holds";
    EXPECT_EQ(name->StringValue(), "");
    EXPECT_FALSE(name->ToSave);
    EXPECT_FALSE(name->isEnabled()) << "no typing reaches the row shown before";
    EXPECT_FALSE(nav->cmdSave->isEnabled());
    EXPECT_FALSE(nav->cmdDelete->isEnabled());
    EXPECT_FALSE(nav->RecordSave(false)) << "not by code either";
    EXPECT_FALSE(nav->RecordDelete()) << "nor a delete of the row no longer shown";
    EXPECT_EQ(value("SELECT group_concat(CU_NAME, ',') FROM (SELECT CU_NAME FROM CUSTOMERS ORDER BY CU_ID)"),
              "Name 1,Name 2");
    EXPECT_EQ(keys(), "1,2");
    expectNoLockLeft();
    EXPECT_EQ(shown(), " @0/2");
    EXPECT_EQ(nav->lblInfo->text(), "0 / 2") << "the position claims no row";
    // On the first or last row two of these would be off. With no row shown all four are on, since
    // each of them leads to a row.
    for (QPushButton* b : {nav->cmdFirst, nav->cmdPrev, nav->cmdNext, nav->cmdLast})
        EXPECT_TRUE(b->isEnabled()) << "every move shows a row: " << b->objectName().toStdString();
    // A move shows a row again, ready for typing: from none, the next row is
    // the first and the previous the last.
    nav->MoveNext();
    EXPECT_EQ(shown(), "1 @1/2");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(nav->cmdSave->isEnabled());
    ASSERT_TRUE(other.BeginWrite().ok());
    // Fails a New once more to get back to the state without a shown row, so that Previous can be
    // tried from there as well.
    EXPECT_FALSE(nav->RecordNew());
    ASSERT_TRUE(other.Rollback().ok());
    nav->MovePrevious();
    EXPECT_EQ(shown(), "2 @2/2");
    EXPECT_EQ(nav->lblInfo->text(), "2 / 2");

    // A step the host cancels, and a save stopped for a required field, are
    // no failures.
    failures.clear();
    cancelSave = cancelDelete = true;
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_FALSE(nav->RecordDelete());
    cancelSave = cancelDelete = false;
    nav->CheckRequired = true;
    name->Required = true;
    name->SetStringValue("");
    EXPECT_FALSE(nav->RecordSave(false));
    EXPECT_TRUE(failures.empty());
}

TEST_F(Navigator, DeletingTheOnlyRowEmptiesTheBar) {
    rows(1);
    nav->RunQuery();
    ASSERT_TRUE(nav->RecordDelete());
    EXPECT_EQ(nav->lblInfo->text(), "0 / 0");
    EXPECT_EQ(nav->RecordCount, 0);
    EXPECT_EQ(nav->RecordCurrent, 0);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(nav->cmdDelete->isEnabled());
    EXPECT_FALSE(nav->cmdFirst->isEnabled());
    EXPECT_FALSE(nav->cmdNext->isEnabled());
    EXPECT_FALSE(nav->RecordDelete()) << "nothing left to delete";
    // With no row left, Delete reports code 1, just as it does when the database refuses a delete.
    EXPECT_EQ(nav->ErrorCode, 1);
}

TEST_F(Navigator, RowDeletedByAnotherCopy) {
    rows(3);
    nav->RunQuery();
    exec("DELETE FROM CUSTOMERS WHERE CU_ID = 2");
    // The navigator still counts the three rows it read, so the move goes to position 2 and is no
    // error. The row itself is gone, so the fields are emptied and disabled rather than showing
    // old values.
    nav->MoveNext();
    EXPECT_EQ(nav->ErrorCode, 0);
    EXPECT_EQ(nav->RecordCurrent, 2);
    EXPECT_EQ(id->StringValue(), "");
    EXPECT_EQ(name->StringValue(), "");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(photo->isEnabled());
    EXPECT_FALSE(nav->cmdSave->isEnabled());
    // No row is shown, so the save has nothing to write to; without this refusal it could bring
    // back a row someone else deleted.
    EXPECT_FALSE(nav->RecordSave(true));
    EXPECT_EQ(keys(), "1,3") << "the gone row is not written back";
    nav->MoveNext();
    EXPECT_EQ(name->StringValue(), "Name 3");
    EXPECT_TRUE(name->isEnabled());
}

TEST_F(Navigator, LastID) {
    // Compares the text character for character, including the line breaks and the two blanks
    // after "order by".
    EXPECT_EQ(ZarnDataControl::LastIDQuery("CUSTOMERS", "CU_ID"),
              "select CU_ID\nfrom CUSTOMERS\norder by  CU_ID desc\nlimit 1\n");
    nav->RunQuery();
    EXPECT_EQ(nav->GetLastID(), 0) << "an empty table";
    exec("INSERT INTO CUSTOMERS (CU_ID, CU_OWNER) VALUES (41, 2), (3, 1)");
    // The query shows only key 3, while GetLastID asks the table itself and finds 41.
    nav->SQLQuery = "SELECT * FROM CUSTOMERS WHERE CU_OWNER = 1";
    nav->RunQuery();
    EXPECT_EQ(nav->GetLastID(), 41) << "the whole table counts";
    nav->TableName = "NO_SUCH_TABLE";
    // A table that cannot be read gives 0, the same as an empty one, so 0 alone does not tell the
    // two apart.
    EXPECT_EQ(nav->GetLastID(), 0);
}

TEST_F(Navigator, RunQueryErrors) {
    rows(2);
    nav->DatabaseFile.reset();
    nav->RunQuery();
    EXPECT_EQ(nav->ErrorCode, 1);
    EXPECT_EQ(nav->ErrorMessage, "DatabaseFile is nil");
    EXPECT_FALSE(nav->SQLiteDatabase);
    // Without a file RunQuery opened nothing, so New has no result to work on and says so before
    // it tries to insert.
    EXPECT_FALSE(nav->RecordNew());
    EXPECT_EQ(nav->ErrorCode, 1);
    EXPECT_EQ(nav->ErrorMessage, "Recordset is nil");

    nav->DatabaseFile = orv::FolderItem(path);
    nav->RunQuery();
    EXPECT_EQ(shown(), "1 @1/2");
    nav->DatabaseFile = orv::FolderItem(dir.filePath("gone.orvalendb"));
    nav->RunQuery();
    EXPECT_EQ(nav->ErrorCode, 2);
    EXPECT_EQ(nav->ErrorMessage, "DatabaseFile not exists");

    nav->DatabaseFile = orv::FolderItem(path);
    nav->SQLQuery = "SELECT * FROM NOWHERE";
    nav->RunQuery();
    EXPECT_EQ(nav->ErrorCode, 1);
    EXPECT_TRUE(nav->ErrorMessage.contains("no such table")) << nav->ErrorMessage.toStdString();
    // The rows of the earlier, successful query must not stay on the bar once a later query fails.
    EXPECT_EQ(nav->lblInfo->text(), "0 / 0");
    EXPECT_FALSE(name->isEnabled());

    // This statement gives back rows like a SELECT but would delete them as well. It is refused
    // before it takes effect, as the unchanged keys show.
    nav->SQLQuery = "DELETE FROM CUSTOMERS RETURNING *";
    nav->RunQuery();
    EXPECT_EQ(nav->ErrorMessage, "The query may only read rows");
    EXPECT_EQ(keys(), "1,2");
    expectNoLockLeft();
}

TEST_F(Navigator, HostileNamesNeverReachTheSql) {
    rows(2);
    // The query itself is fine here. RunQuery fails on the table name alone, which is checked
    // before it can become part of a statement.
    nav->TableName = "CUSTOMERS; DROP TABLE OWNERS";
    nav->RunQuery();
    EXPECT_NE(nav->ErrorCode, 0);
    EXPECT_TRUE(nav->ErrorMessage.contains("Invalid table name")) << nav->ErrorMessage.toStdString();
    EXPECT_EQ(nav->GetLastID(), 0);

    nav->TableName = "CUSTOMERS";
    nav->RunQuery();
    ASSERT_EQ(nav->ErrorCode, 0);
    // Changed after the query was read, so the column name has to be checked again when Save and
    // New build their statements.
    name->DbField = "CU_NAME = 'x', CU_NOTE";
    EXPECT_FALSE(nav->RecordSave(true));
    EXPECT_EQ(nav->ErrorCode, 4);
    EXPECT_FALSE(nav->RecordNew());
    EXPECT_TRUE(nav->ErrorMessage.contains("Invalid column name")) << nav->ErrorMessage.toStdString();

    name->DbField = "CU_NAME";
    // Column names handed in by the host go through the same check as those of the fields; the
    // counts below show that no row was added and OWNERS is still there.
    nav->BeforeRecordNew = [](bool&, std::vector<ZarnDataField>& fields) {
        fields.push_back({"CU_OWNER) VALUES (1); DROP TABLE OWNERS; --", 1});
    };
    EXPECT_FALSE(nav->RecordNew());
    EXPECT_EQ(value("SELECT count(*) FROM CUSTOMERS"), "2");
    EXPECT_EQ(value("SELECT OW_NAME FROM OWNERS"), "Office");
}

TEST_F(Navigator, QueryValuesAreBound) {
    exec("INSERT INTO CUSTOMERS (CU_ID, CU_NAME) VALUES (1, 'O''Brien'), (2, 'Smith'), (3, 'O''Brien')");
    nav->SQLQuery = "SELECT * FROM CUSTOMERS WHERE CU_NAME = ? ORDER BY CU_ID";
    // The apostrophe would end the text if the value were pasted into the SQL. As a bound value it
    // needs no doubling, unlike in the INSERT above.
    nav->SQLQueryValues = {"O'Brien"};
    nav->RunQuery();
    EXPECT_EQ(nav->ErrorCode, 0);
    EXPECT_EQ(shown(), "1 @1/2");
    // Gives the new row the name the query asks for, so the row appears in the result: key 4, the
    // third of three matches.
    nav->BeforeRecordNew = [](bool&, std::vector<ZarnDataField>& fields) { fields.push_back({"CU_NAME", "O'Brien"}); };
    ASSERT_TRUE(nav->RecordNew()) << nav->ErrorMessage.toStdString();
    EXPECT_EQ(shown(), "4 @3/3") << "the query read again with its values";
}

TEST_F(Navigator, AnotherConnectionWritesMeanwhile) {
    rows(3);
    nav->RunQuery();
    nav->SQLiteDatabase->SetBusyTimeout(0);  // a lock left by the other side fails at once
    expectNoLockLeft();
    nav->MoveNext();
    expectNoLockLeft();
    // Writes to row 1 while the navigator shows row 2. The navigator's save must leave this note
    // alone, which the joined text "Name 1other" confirms at the end.
    exec("UPDATE CUSTOMERS SET CU_NOTE = 'other' WHERE CU_ID = 1");
    name->SetStringValue("mine");
    ASSERT_TRUE(nav->RecordSave(false)) << nav->ErrorMessage.toStdString();
    expectNoLockLeft();
    exec("INSERT INTO CUSTOMERS (CU_NAME) VALUES ('by the other')");
    ASSERT_TRUE(nav->RecordNew()) << nav->ErrorMessage.toStdString();
    // The other connection's insert took key 4 after the navigator had read the table, so 5 shows
    // that the new key comes from the database and not from the rows read earlier.
    EXPECT_EQ(id->IntegerValue(), 5);
    expectNoLockLeft();
    exec("DELETE FROM CUSTOMERS WHERE CU_ID = 4");
    // Row 4 was just removed by the other side; the navigator deletes the row it shows, key 5,
    // which leaves the first three.
    ASSERT_TRUE(nav->RecordDelete()) << nav->ErrorMessage.toStdString();
    expectNoLockLeft();
    EXPECT_EQ(keys(), "1,2,3");
    EXPECT_EQ(value("SELECT CU_NAME || CU_NOTE FROM CUSTOMERS WHERE CU_ID = 1"), "Name 1other");
    EXPECT_EQ(value("SELECT CU_NAME FROM CUSTOMERS WHERE CU_ID = 2"), "mine");
}

}  // namespace
