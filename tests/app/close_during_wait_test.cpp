// A window's close asked while the program waits for a database file another
// copy of it holds: during the window's own save and during the database
// commands Path, Restore and Backup, for the main window, a register, the
// users window and the event editor. The window stays, whole, until the wait
// and the code that waited are done, then closes with its own steps; no box
// tells of a busy file, and nothing freed is used (the suite runs under
// AddressSanitizer). A real holder; every wait through the program's own step
// on the test's clock.
#include "../windows/MainWindowFixture.h"
#include "CountingClock.h"
#include "HotJournal.h"
#include "TestFiles.h"
#include "app/MainWindowShell.h"
#include "calendar/model/CalendarEvent.h"
#include "foundation/INI.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wCliFor/wCliForHost.h"
#include "windows/wEventi/wEventi.h"
#include "windows/wUtenti/wUtenti.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditText.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

enum class Closed { Main, Register, Users, Editor };
enum class During { OwnSave, Path, Restore, Backup };

void PrintTo(Closed c, std::ostream* os) { *os << int(c); }
void PrintTo(During d, std::ostream* os) { *os << int(d); }

std::string Named(const testing::TestParamInfo<std::tuple<Closed, During>>& info) {
    static constexpr const char* kClosed[] = {"MainWindow", "Register", "UsersWindow", "EventEditor"};
    static constexpr const char* kDuring[] = {"OwnSave", "Path", "Restore", "Backup"};
    return std::string(kClosed[int(std::get<0>(info.param))]) + "During" + kDuring[int(std::get<1>(info.param))];
}

// The register's opener: the main window and its connection.
class RegisterSide : public wCliForHost {
public:
    explicit RegisterSide(wMain& w) : w_(w) {}
    QWidget* HostWindow() override { return &w_; }
    orv::Database* DB() override { return w_.Shell().DB(); }

private:
    wMain& w_;
};

class UsersSide : public wUtentiHost {
public:
    explicit UsersSide(wMain& w) : w_(w) {}
    QWidget* HostWindow() override { return &w_; }
    orv::Database* DB() override { return w_.SettingHostOf().DB(); }
    UTENTI* oUtenti() override { return w_.SettingHostOf().oUtenti(); }

private:
    wMain& w_;
};

// Types into a field as the keyboard does, over what it shows.
void typeOver(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

class CloseDuringWait : public MainWindowTest, public testing::WithParamInterface<std::tuple<Closed, During>> {
protected:
    static constexpr int kHeldMs = 500;    // by the test's clock
    static constexpr int kBound = 120000;  // for a wrong test, not a measure

    void SetUp() override {
        MainWindowTest::SetUp();
        std::tie(closed, during) = GetParam();
        shell = std::make_unique<MainWindowShell>();
        PrepareDataFolder();
        // The holder's table, an event to drag, a customer to edit.
        ASSERT_TRUE(Exec("CREATE TABLE held (b BLOB)"));
        ASSERT_TRUE(
            Exec("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, "
                 "EV01_RICORRENZA) VALUES (1, 1, 'A', '2027-01-04 09:00:00', '2027-01-04 10:00:00', '')"));
        ASSERT_TRUE(
            Exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 1, 'Rossi', "
                 "'Mario')"));
        w = Start();
        ASSERT_TRUE(w);
        App::LoginWindow = [this] { ++logins; };
        w->MouseButtonDown = [] { return true; };
        // A row never filled, which the users window purges as it closes.
        ASSERT_TRUE(Exec("INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES (NULL)"));
        other = data.path("other.orvalendb");
        ASSERT_TRUE(QFile::copy(DataDb(), other));
        backup = data.path("copy.orvalendb");
        step = clock.Step([this](int64_t now) { piece(now); });
        w->Shell().DB()->SetWaitStep(step);
        w->Shell().DB()->StartWaitStep = step;
        shell->Commands().FileSteps.Wait = step;
        ForgetMessages();
    }
    void TearDown() override {
        if (holder && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
        shell.reset();
    }

    // Each piece of every wait: the close asked at the first, the window
    // watched after, the holder let go once the clock has counted kHeldMs.
    void piece(int64_t now) {
        if (!holder || !closing) return;
        if (!asked) {
            asked = true;
            QMetaObject::invokeMethod(closing, &QWidget::close, Qt::QueuedConnection);
        } else {
            stood &= closing && closing->isVisible();
        }
        if (now >= kHeldMs && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
    }

    // The file the wait waits for; the one in use after it.
    QString heldFile() const { return during == During::Path ? other : DataDb(); }
    QString currentFile() const { return heldFile(); }
    static int64_t Count(const QString& file, const QString& sql) {
        DB db(file);
        if (!db.Connect()) return -1;
        const orv::Result<orv::RecordSetPtr> rs = db.SelectSQL(sql);
        (void)db.Close();
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }

    // With the window shown: the holder takes the file, the wait runs from
    // an event of the loop (as a click or a menu does), and the window's
    // close, asked during it, is waited for.
    void waitIn(QWidget& window) {
        closing = &window;
        holder = std::make_unique<hotjournal::Holder>(heldFile());
        ASSERT_TRUE(holder->Holding());
        bool done = false;
        QTimer::singleShot(0, &window, [this, &done] {
            runWait();
            ranAfter = closing && closing->isVisible();
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done && (!closing || !closing->isVisible()); }, kBound));
    }

    void runWait() {
        switch (during) {
        case During::OwnSave: ownSave(); break;
        case During::Path:
            scripted.ui.AnswerFile(other);
            EXPECT_TRUE(shell->Commands().DbPath());
            break;
        case During::Restore:
            scripted.ui.AnswerFile(other);
            EXPECT_TRUE(shell->Commands().DbRestore());
            break;
        case During::Backup:
            scripted.ui.AnswerFile(backup);
            EXPECT_TRUE(shell->Commands().DbBackup());
            break;
        }
    }

    void ownSave() {
        switch (closed) {
        case Closed::Main:
            for (const CalendarEventPtr& e : w->CalView->GetEvents())
                if (e->ID == "1") {
                    e->StartDate->SetHour(15);
                    e->EndDate->SetHour(16);
                    w->CalView_DragEvent(e);
                }
            ASSERT_TRUE(w->StoreCall().Pending());
            w->StoreCall().Fire();
            break;
        case Closed::Register: register_->DataCtrl->cmdSave->click(); break;
        case Closed::Users: users->cmdSalva->click(); break;
        case Closed::Editor: editor->btnSalva->click(); break;
        }
    }

    // The window opened, typed into for its own save, and the wait run in it.
    void openAndWait() {
        switch (closed) {
        case Closed::Main: waitIn(*w); break;
        case Closed::Register: {
            RegisterSide side(*w);
            wCliFor& r = wCliFor::Instance(side);
            r.ModalRunner = [this](wCliFor& shown) {
                register_ = &shown;
                shown.DataCtrl->SQLiteDatabase->SetWaitStep(step);
                if (during == During::OwnSave) typeOver(shown.txtCOGNOME->Txt, "Bianchi");
                waitIn(shown);
            };
            (void)r.ShowModal(mEnumaratios::Clienti);
            break;
        }
        case Closed::Users: {
            UsersSide side(*w);
            wUtenti& u = wUtenti::Instance(side);
            u.ModalRunner = [this](wUtenti& shown) {
                users = &shown;
                if (during == During::OwnSave) typeOver(shown.txtRagSoc->Txt, "Saved while held");
                waitIn(shown);
            };
            u.ShowModal(2, 1);
            break;
        }
        case Closed::Editor: {
            wEventi& e = wEventi::Instance(w->EditorHost());
            e.ModalRunner = [this](wEventi& shown) {
                editor = &shown;
                if (during == During::OwnSave) typeOver(shown.txtTitolo->Txt, "Saved while held");
                waitIn(shown);
            };
            (void)e.ShowNew(std::make_shared<CalendarEvent>(wEventi::kNuovoEvento(), orv::Date(2027, 1, 5, 10, 0),
                                                            orv::Date(2027, 1, 5, 11, 0), 0x00AA00, QString(),
                                                            QString(), QString(), true));
            break;
        }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the wait came to, as the files show it.
    void expectTheWaitsWork() {
        switch (during) {
        case During::OwnSave: expectSaved(); break;
        case During::Path:
            EXPECT_TRUE(DB::CheckUsable(other)) << "the path's file was prepared";
            EXPECT_EQ(logins, 1) << "the login asked again on the new file";
            break;
        case During::Restore:
            EXPECT_TRUE(QFile::exists(data.path("Orvalen Data/IniFiles/Data-before-restore.orvalendb")));
            EXPECT_EQ(logins, 1);
            break;
        case During::Backup: EXPECT_TRUE(DB::CheckUsable(backup)) << "the copy was made"; break;
        }
    }

    void expectSaved() {
        switch (closed) {
        case Closed::Main:
            EXPECT_EQ(Select("SELECT EV01_DATAINI FROM EV01_EVENTI WHERE EV01_ID = 1")->IdxField(1).StringValue(),
                      "2027-01-04 15:00:00");
            break;
        case Closed::Register:
            EXPECT_EQ(Select("SELECT AN03_COGNOME FROM AN03_CLIENTI WHERE AN03_ID = 1")->IdxField(1).StringValue(),
                      "Bianchi");
            break;
        case Closed::Users:
            EXPECT_EQ(Select("SELECT AN02_RAGSOC FROM AN02_UTENTI WHERE AN02_ID = 1")->IdxField(1).StringValue(),
                      "Saved while held");
            break;
        case Closed::Editor:
            EXPECT_EQ(Select("SELECT count(*) FROM EV01_EVENTI WHERE EV01_TITOLO = 'Saved while held'")
                          ->IdxField(1)
                          .IntegerValue(),
                      1);
            break;
        }
    }

    // The window's own close steps, done after the wait.
    void expectClosedWithItsSteps() {
        switch (closed) {
        case Closed::Main:
            EXPECT_TRUE(QTest::qWaitFor([&] { return wMain::Existing() == nullptr; }, kBound)) << "deleted on close";
            EXPECT_TRUE(GetFile(IniFile()).contains(QFile::encodeName(currentFile())))
                << "its settings saved, with the file in use";
            break;
        case Closed::Users:
            EXPECT_EQ(Count(currentFile(), "SELECT count(*) FROM AN02_UTENTI WHERE AN02_USERNAME IS NULL"), 0)
                << "the close's purge";
            [[fallthrough]];
        default: EXPECT_TRUE(closing.isNull() || !closing->isVisible()); break;
        }
    }

    // The boxes shown: none of a failed step, none of a busy file.
    void expectNoFailureShown() {
        for (const orv::MessageSpec& m : scripted.ui.Messages()) {
            const QString all = m.title + " | " + m.text + " | " + m.explanation;
            EXPECT_NE(m.title, "Error") << all.toStdString();
            EXPECT_FALSE(all.contains("busy", Qt::CaseInsensitive)) << all.toStdString();
            EXPECT_FALSE(all.contains("locked", Qt::CaseInsensitive)) << all.toStdString();
            EXPECT_NE(m.text, "Operation canceled") << all.toStdString();
        }
    }

    Closed closed{};
    During during{};
    wMain* w = nullptr;
    std::unique_ptr<MainWindowShell> shell;
    CountingClock clock;
    orv::WaitStep step;
    std::unique_ptr<hotjournal::Holder> holder;
    QPointer<QWidget> closing;
    wCliFor* register_ = nullptr;
    wUtenti* users = nullptr;
    wEventi* editor = nullptr;
    QString other, backup;
    int logins = 0;
    bool asked = false;
    bool stood = true;      // shown and whole at every piece after the close was asked
    bool ranAfter = false;  // still shown when the code that waited was done
};

TEST_P(CloseDuringWait, TheWindowClosesOnceTheWaitIsOver) {
    openAndWait();
    EXPECT_TRUE(asked) << "the wait paused";
    EXPECT_GE(clock.now, kHeldMs) << "the holder held it";
    EXPECT_TRUE(stood) << "the window stayed during the wait";
    // The editor's own save closes it as it ends.
    EXPECT_TRUE(ranAfter || (closed == Closed::Editor && during == During::OwnSave))
        << "and until the code that waited was done";
    expectClosedWithItsSteps();
    expectTheWaitsWork();
    expectNoFailureShown();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindowAndWait, CloseDuringWait,
    testing::Combine(testing::Values(Closed::Main, Closed::Register, Closed::Users, Closed::Editor),
                     testing::Values(During::OwnSave, During::Path, During::Restore, During::Backup)),
    Named);

}  // namespace
