// New in every window that offers it, while another copy of the program holds
// the file's write lock: New under the lock, typing by keyboard, the lock
// released, Save. The row shown before stays as stored, and what was typed
// is stored once, as a new row: either the window kept it for the Save after
// the lock went, or the window took no typing, told why, and a New after the
// lock went made the row.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "ActivityEditorFixture.h"
#include "EventEditorFixture.h"
#include "RegisterHost.h"
#include "UsersWindowFixture.h"
#include "foundation/ErrorReporter.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditText.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a box explains of a step that another copy's hold of the file refused.
QString Locked() { return "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy(); }

// The text typed wherever a window takes typing.
const QString kTyped = QStringLiteral("Typed while held");

// Types into a field as the keyboard does: over what it shows, and nothing
// at all while it takes no typing.
void typeOver(ZarnEditText* field) {
    field->Txt->selectAll();
    QTest::keyClicks(field->Txt, kTyped);
}

// A button pressed as the keyboard presses it: the focus on it, then a space.
void pressByKeyboard(QPushButton* button) {
    QApplication::setActiveWindow(button->window());
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

// One window with a New, over a database file of its own.
class NewWindow {
public:
    virtual ~NewWindow() = default;
    virtual QString path() const = 0;
    // The stored row on screen when New is pressed (in the window, or in
    // the calendar the editor opens over); its key.
    virtual int64_t addShown() = 0;
    // Presses New with the lock held (`hold` takes it when the window's
    // opening, which may write, is done), then runs `rest` in the window.
    virtual void pressNew(const std::function<void()>& hold, const std::function<void()>& rest) = 0;
    // New once more in the same window, where New is not its opening.
    virtual void pressNewAgain() {}
    virtual void type() = 0;
    virtual void save() = 0;
};

// A window whose New offers a list of the stored rows beside the form.
class ListWindow : public NewWindow {
public:
    virtual QWidget* list() const = 0;
    virtual int64_t selectedRow() const = 0;
    virtual int64_t rowOfShown() const = 0;
    virtual void clickRow(int64_t row) = 0;
    // The first field type() types into.
    virtual QLineEdit* typedField() const = 0;
    // What the window says of the row it shows; "" where it says nothing.
    virtual QString position() const { return {}; }
};

class UsersWindow : public ListWindow {
public:
    QString path() const override { return host.path; }
    int64_t addShown() override { return shown = host.addUser("bruno", "Bianchi"); }
    void pressNew(const std::function<void()>& hold, const std::function<void()>& rest) override {
        host.db.SetBusyTimeout(0);  // the held lock fails at once
        w = &wUtenti::Instance(host);
        w->ModalRunner = [&](wUtenti& win) {
            hold();
            pressByKeyboard(win.cmdNuovo);
            rest();
        };
        w->ShowModal(2, shown);
    }
    void pressNewAgain() override { w->cmdNuovo->click(); }
    void type() override {
        typeOver(w->txtRagSoc);
        typeOver(w->txtUsername);
    }
    void save() override { w->cmdSalva->click(); }
    QWidget* list() const override { return w->GRD; }
    int64_t selectedRow() const override { return w->GRD->SelectedRow(); }
    int64_t rowOfShown() const override { return w->GRD->NRigaGriglia(shown); }
    void clickRow(int64_t row) override {
        const QRect r = w->GRD->visualItemRect(w->GRD->topLevelItem(int(row)));
        QTest::mouseClick(w->GRD->viewport(), Qt::LeftButton, {}, QPoint(50, r.center().y()));
    }
    QLineEdit* typedField() const override { return w->txtRagSoc->Txt; }

    UsersTestHost host;
    int64_t shown = 0;
    wUtenti* w = nullptr;
};

class Register : public ListWindow {
public:
    Register() {
        file = dir.filePath("Data.orvalendb");
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), file) &&
                    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        db.SetDatabaseFile(file);
        host.db = &db;
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = App::cCurrUser;
    }
    ~Register() override { App::Reset(); }
    QString path() const override { return file; }
    int64_t addShown() override {
        orv::Database own(file);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        EXPECT_TRUE(scope && own.ExecuteSQL("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, "
                                            "AN03_NOME) VALUES (1, 1, 'Rossi', 'Mario')"));
        EXPECT_TRUE(scope.Commit());
        return 1;
    }
    void pressNew(const std::function<void()>& hold, const std::function<void()>& rest) override {
        QPointer<wCliFor> win = new wCliFor(host, &host.main);
        win->ModalRunner = [&](wCliFor& shownWindow) {
            w = &shownWindow;
            w->DataCtrl->SQLiteDatabase->SetBusyTimeout(0);  // the held lock fails at once
            EXPECT_EQ(w->txtCOGNOME->StringValue(), "Rossi");
            hold();
            pressByKeyboard(w->DataCtrl->cmdNew);
            rest();
        };
        EXPECT_EQ(win->ShowModal(mEnumaratios::Clienti), 0);
    }
    void pressNewAgain() override { w->DataCtrl->cmdNew->click(); }
    void type() override { typeOver(w->txtCOGNOME); }
    void save() override { w->DataCtrl->cmdSave->click(); }
    QWidget* list() const override { return w->DataView->Grid(); }
    int64_t selectedRow() const override { return w->DataView->Grid()->ListIndex(); }
    int64_t rowOfShown() const override { return 0; }  // the one row
    void clickRow(int64_t row) override {
        ZarnDataGrid* grid = w->DataView->Grid();
        const int h = int(grid->RowHeight());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, int(row) * h + h / 2));
    }
    QLineEdit* typedField() const override { return w->txtCOGNOME->Txt; }
    QString position() const override { return w->DataCtrl->lblInfo->text(); }

    QTemporaryDir dir;
    QString file;
    orv::Database db;
    RegisterHost host;
    wCliFor* w = nullptr;
};

class EventEditor : public NewWindow {
public:
    QString path() const override { return host.path; }
    int64_t addShown() override { return host.addEvent("kept", "1"); }
    void pressNew(const std::function<void()>& hold, const std::function<void()>& rest) override {
        host.db.SetBusyTimeout(0);
        hold();
        w = &wEventi::Instance(host);
        w->ModalRunner = [&](wEventi&) { rest(); };
        (void)w->ShowNew(
            MakeEvent(wEventi::kNuovoEvento(), orv::Date(2025, 3, 4, 10, 0), orv::Date(2025, 3, 4, 11, 30)));
    }
    void type() override { typeOver(w->txtTitolo); }
    void save() override { w->btnSalva->click(); }

    EditorTestHost host;
    wEventi* w = nullptr;
};

class ActivityEditor : public NewWindow {
public:
    QString path() const override { return host.path; }
    int64_t addShown() override { return host.addActivity("Stored"); }
    void pressNew(const std::function<void()>& hold, const std::function<void()>& rest) override {
        host.db.SetBusyTimeout(0);
        hold();
        w = &wAttivita::Instance(host);
        w->ModalRunner = [&](wAttivita&) { rest(); };
        w->ShowNew();
    }
    void type() override { typeOver(w->txtTitolo); }
    void save() override { w->btnSalva->click(); }

    ActivityTestHost host;
    wAttivita* w = nullptr;
};

struct Case {
    const char* window;
    std::function<std::unique_ptr<NewWindow>()> make;
    const char *table, *key, *typedColumn;
    // The box shown while the lock was held: "title|text|", then the
    // database's words and the sentence of a held file.
    const char* told;
    // The window kept the typing for a Save once the lock went; else it took
    // none and New is pressed again.
    bool keepsTyping;
};

QString value(const QString& path, const QString& sql, const orv::SqlParams& params = {}) {
    orv::Database own(path);
    const orv::ConnectionScope scope(&own);
    const auto rs = own.SelectSQL(sql, params);
    return rs && (*rs)->RowCount() > 0 ? (*rs)->IdxField(1).StringValue() : QStringLiteral("<none>");
}

// Every column of the row, in one text.
QString rowText(const QString& path, const Case& c, int64_t key) {
    orv::Database own(path);
    const orv::ConnectionScope scope(&own);
    const auto rs = own.SelectSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(c.table, c.key),
                                  {static_cast<long long>(key)});
    if (!rs || (*rs)->RowCount() == 0) return QStringLiteral("<none>");
    QStringList cells;
    for (int i = 1; i <= (*rs)->FieldCount(); ++i) cells << (*rs)->IdxField(i).StringValue();
    return cells.join('|');
}

TEST(NewUnderAHeldLock, TypingReachesANewRowOrNoneButNeverTheShownRow) {
    const Case cases[] = {
        {"users window", [] { return std::make_unique<UsersWindow>(); }, "AN02_UTENTI", "AN02_ID", "AN02_RAGSOC",
         "Error|Routine Error CancellaRigheVuote module UTENTI |", false},
        {"register", [] { return std::make_unique<Register>(); }, "AN03_CLIENTI", "AN03_ID", "AN03_COGNOME",
         "Error|Unable to create a new record|", false},
        {"event editor", [] { return std::make_unique<EventEditor>(); }, "EV01_EVENTI", "EV01_ID", "EV01_TITOLO",
         "Error|Routine Error InserisceRiga module EVENTI |", true},
        {"activity editor", [] { return std::make_unique<ActivityEditor>(); }, "AT01_ATTIVITA", "AT01_ID",
         "AT01_TITOLO", "Error|Routine Error InserisceRiga module ATTIVITA |", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ScriptedUiScope scripted;
        scripted.ui.AcknowledgeNotices(true);
        const auto boxes = [&] {
            QStringList out;
            for (const auto& m : scripted.ui.Messages()) out << m.title + "|" + m.text + "|" + m.explanation;
            scripted.ui.shown.clear();
            return out;
        };
        std::unique_ptr<NewWindow> w = c.make();
        const QString path = w->path();
        const auto count = [&] { return value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)); };
        // The keys of the rows that hold the typing, "" for none.
        const auto typedRows = [&] {
            return value(
                path, QStringLiteral("SELECT group_concat(%1) FROM %2 WHERE %3 = ?").arg(c.key, c.table, c.typedColumn),
                {kTyped});
        };
        const int64_t shown = w->addShown();
        const QString rows = count();
        orv::Database locker(path);
        ASSERT_TRUE(locker.Connect());
        // The row as it stood when New was pressed (showing a user gives
        // him a universal id).
        QString before;
        const auto hold = [&] {
            before = rowText(path, c, shown);
            ASSERT_TRUE(locker.BeginWrite());
        };
        w->pressNew(hold, [&] {
            w->type();
            w->save();
            EXPECT_EQ(boxes(), QStringList{c.told + Locked()});
            EXPECT_EQ(count(), rows) << "no row while the file is held";
            ASSERT_TRUE(locker.Rollback());

            w->save();
            EXPECT_EQ(typedRows().isEmpty(), !c.keepsTyping) << "saved once the file is free, or never typed";
            if (!c.keepsTyping) {
                w->pressNewAgain();
                w->type();
                w->save();
            }
            EXPECT_EQ(boxes(), QStringList{});
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(before, "<none>");
        EXPECT_EQ(rowText(path, c, shown), before) << "the row shown when New was pressed";
        EXPECT_EQ(count(), QString::number(rows.toLongLong() + 1));
        const QString typed = typedRows();
        EXPECT_FALSE(typed.isEmpty());
        EXPECT_NE(typed, QString::number(shown));
        EXPECT_FALSE(typed.contains(',')) << "stored once: " << typed.toStdString();
        EXPECT_EQ(scripted.ui.QuitCount(), 0) << "a busy file is never fatal";
    }
}

// After a New refused under the lock, the windows with a list beside the
// form show no row and select none; the keyboard is in the list, so a space
// typed next makes no row once the lock has gone; the fields look as
// disabled as they are; a click on any row, the one shown before included,
// shows it.
TEST(NewUnderAHeldLock, NoRowIsLeftSelectedAndAnyRowClickedShows) {
    const struct {
        const char* window;
        std::function<std::unique_ptr<ListWindow>()> make;
        const char* table;
        const char *shownText, *refusedPosition, *shownPosition;
    } cases[] = {
        {"users window", [] { return std::make_unique<UsersWindow>(); }, "AN02_UTENTI", "Bianchi", "", ""},
        {"register", [] { return std::make_unique<Register>(); }, "AN03_CLIENTI", "Rossi", "0 / 1", "1 / 1"},
    };
    // The colour a text field shows at its right end, where no text is.
    const auto look = [](QWidget* line) {
        const QImage image = line->grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ScriptedUiScope scripted;
        scripted.ui.AcknowledgeNotices(true);
        std::unique_ptr<ListWindow> w = c.make();
        const QString path = w->path();
        const auto count = [&] { return value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)); };
        w->addShown();
        const QString rows = count();
        orv::Database locker(path);
        ASSERT_TRUE(locker.Connect());
        QColor enabled;
        const auto hold = [&] {
            EXPECT_EQ(w->selectedRow(), w->rowOfShown());
            enabled = look(w->typedField());
            ASSERT_TRUE(locker.BeginWrite());
        };
        w->pressNew(hold, [&] {
            EXPECT_EQ(w->list()->window()->focusWidget(), w->list()) << "the keyboard picks a row there";
            EXPECT_EQ(w->selectedRow(), -1);
            EXPECT_EQ(w->position(), c.refusedPosition);
            EXPECT_FALSE(w->typedField()->isEnabled());
            EXPECT_NE(look(w->typedField()), enabled) << "it looks as it is: disabled";
            ASSERT_TRUE(locker.Rollback());
            QTest::keyClick(w->list()->window()->focusWidget(), Qt::Key_Space);
            EXPECT_EQ(count(), rows) << "a space typed next makes no row";

            w->clickRow(w->rowOfShown());
            EXPECT_EQ(w->selectedRow(), w->rowOfShown());
            EXPECT_EQ(w->typedField()->text(), c.shownText);
            EXPECT_TRUE(w->typedField()->isEnabled());
            EXPECT_EQ(look(w->typedField()), enabled);
            EXPECT_EQ(w->position(), c.shownPosition);
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(scripted.ui.Messages().size(), 1u) << "the refusal's box only";
        EXPECT_EQ(scripted.ui.QuitCount(), 0);
    }
}

}  // namespace
