// The boxes of steps refused because another copy of the program holds the
// database file: the users window's Save and New, the register's Save, New
// and opening, the event and activity editors' Save, the event search. Each
// keeps its routine line and the database's words and adds the one sentence
// that another copy holds the file and that nothing typed is lost; the same
// steps refused by the database for another reason say nothing of it.
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <vector>

#include "ActivityEditorFixture.h"
#include "EventEditorFixture.h"
#include "EventViewsFixture.h"
#include "HotJournal.h"
#include "RegisterHost.h"
#include "UsersWindowFixture.h"
#include "foundation/ErrorReporter.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wQuickFind/wQuickFind.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditText.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Why the step fails: another connection holds the file's write lock, or
// the database refuses the table's changes (a trigger of the test's).
enum class Trouble { Held, Refused };

// The trouble on `table` of the file at `path`, from Take() to the end.
class FileTrouble {
public:
    FileTrouble(const QString& path, Trouble trouble, const char* table)
        : path_(path), trouble_(trouble), table_(QString::fromLatin1(table)) {}
    ~FileTrouble() { Release(); }
    void Take() {
        if (trouble_ == Trouble::Held) {
            locker_.SetDatabaseFile(path_);
            ASSERT_TRUE(locker_.Connect() && locker_.BeginWrite());
        } else {
            const QString trigger =
                QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
            for (const char* op : {"INSERT", "UPDATE", "DELETE"}) exec(trigger.arg(QLatin1String(op), table_));
        }
        taken_ = true;
    }
    // Lets the file go before the window's closing, whose steps write too.
    void Release() {
        if (!taken_) return;
        taken_ = false;
        if (trouble_ == Trouble::Held) {
            EXPECT_TRUE(locker_.Rollback());
            return;
        }
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            exec(QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(op)));
    }

private:
    void exec(const QString& sql) {
        orv::Database own(path_);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        ASSERT_TRUE(scope && own.ExecuteSQL(sql) && scope.Commit()) << sql.toStdString();
    }
    QString path_;
    Trouble trouble_;
    QString table_;
    orv::Database locker_;
    bool taken_ = false;
};

using Boxes = std::vector<orv::MessageSpec>;

// The boxes shown while `run` works a window over a fresh `Host`, whose
// connection fails at once on a held lock, with the trouble on `table` at
// hand.
template <class Host>
Boxes Shown(Trouble t, const char* table, const std::function<void(Host&, FileTrouble&, ScriptedUi&)>& run) {
    ScriptedUiScope scripted;
    scripted.ui.AcknowledgeNotices(true);
    Host host;
    host.db.SetBusyTimeout(0);
    FileTrouble trouble(host.path, t, table);
    run(host, trouble, scripted.ui);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return scripted.ui.Messages();
}

Boxes UsersSave(Trouble t) {
    return Shown<UsersTestHost>(t, "AN02_UTENTI", [](UsersTestHost& host, FileTrouble& trouble, ScriptedUi&) {
        const int64_t other = host.addUser("bruno", "Bianchi");
        wUtenti& w = wUtenti::Instance(host);
        w.ModalRunner = [&](wUtenti& shown) {
            trouble.Take();
            shown.txtRagSoc->SetStringValue("Bianchi & Co.");
            shown.cmdSalva->click();
            trouble.Release();
        };
        w.ShowModal(2, other);
    });
}

Boxes UsersNew(Trouble t) {
    return Shown<UsersTestHost>(t, "AN02_UTENTI", [](UsersTestHost& host, FileTrouble& trouble, ScriptedUi&) {
        trouble.Take();
        wUtenti& w = wUtenti::Instance(host);
        w.ModalRunner = [&](wUtenti&) { trouble.Release(); };
        w.ShowModal(1, -1);
    });
}

// The register's file, copied from the template, with a customer and a row
// never filled that the opening purges; the logged-in super user.
struct RegisterTestHost {
    RegisterTestHost() {
        path = dir.filePath("Data.orvalendb");
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path) &&
                    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        orv::Database own(path);
        orv::ConnectionScope scope(&own, orv::ConnectionScope::Write);
        EXPECT_TRUE(scope &&
                    own.ExecuteSQL("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES "
                                   "(1, 1, 'Rossi', 'Mario'), (2, 1, '', '')") &&
                    scope.Commit());
        db.SetDatabaseFile(path);
        opener.db = &db;
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = App::cCurrUser;
    }
    ~RegisterTestHost() { App::Reset(); }
    QTemporaryDir dir;
    QString path;
    orv::Database db;
    RegisterHost opener;
};

// The register on the customers: `step` runs while it is shown, or the
// trouble comes before it opens.
Boxes InRegister(Trouble t, const std::function<void(wCliFor&, FileTrouble&)>& step, bool opening = false) {
    return Shown<RegisterTestHost>(t, "AN03_CLIENTI", [&](RegisterTestHost& host, FileTrouble& trouble, ScriptedUi&) {
        if (opening) trouble.Take();
        QPointer<wCliFor> w = new wCliFor(host.opener, &host.opener.main);
        w->ModalRunner = [&](wCliFor& shown) {
            shown.DataCtrl->SQLiteDatabase->SetBusyTimeout(0);
            if (step) step(shown, trouble);
            trouble.Release();
        };
        EXPECT_EQ(w->ShowModal(mEnumaratios::Clienti), 0);
    });
}

Boxes RegisterSave(Trouble t) {
    return InRegister(t, [](wCliFor& w, FileTrouble& trouble) {
        trouble.Take();
        w.txtPIVA->SetStringValue("IT1");
        w.DataCtrl->cmdSave->click();
    });
}

Boxes RegisterNew(Trouble t) {
    return InRegister(t, [](wCliFor& w, FileTrouble& trouble) {
        trouble.Take();
        w.DataCtrl->cmdNew->click();
    });
}

Boxes RegisterOpening(Trouble t) { return InRegister(t, {}, true); }

Boxes EventSave(Trouble t) {
    return Shown<EditorTestHost>(t, "EV01_EVENTI", [](EditorTestHost& host, FileTrouble& trouble, ScriptedUi& ui) {
        trouble.Take();
        wEventi& w = wEventi::Instance(host);
        w.ModalRunner = [&](wEventi& shown) {
            shown.txtTitolo->SetStringValue("typed");
            shown.btnSalva->click();
            trouble.Release();
            // The typing is still there to lose: a question, answered Yes.
            if (shown.HasUnsavedChanges()) ui.AnswerButton(App::kYes());
            shown.btnAnnulla->click();
        };
        (void)w.ShowNew(
            MakeEvent(wEventi::kNuovoEvento(), orv::Date(2025, 3, 4, 10, 0), orv::Date(2025, 3, 4, 11, 30)));
    });
}

Boxes ActivitySave(Trouble t) {
    return Shown<ActivityTestHost>(t, "AT01_ATTIVITA", [](ActivityTestHost& host, FileTrouble& trouble, ScriptedUi&) {
        trouble.Take();
        wAttivita& w = wAttivita::Instance(host);
        w.Today = [] { return orv::Date(2024, 3, 5, 14, 30, 0); };
        w.ModalRunner = [&](wAttivita& shown) {
            shown.txtTitolo->SetStringValue("typed");
            shown.btnSalva->click();
            trouble.Release();
            shown.btnAnnulla->click();
        };
        w.ShowNew();
    });
}

// Another program holds the file as it writes, so that no reader gets in;
// the readers' waits run their whole totals at once (no clock). Refused, the
// events' table has gone.
Boxes Search(Trouble t) {
    ViewsTestHost host;
    host.scripted.ui.AcknowledgeNotices(true);
    host.LogIn(1, true);
    host.data.exec(t == Trouble::Held ? QStringLiteral("CREATE TABLE held (b BLOB)")
                                      : QStringLiteral("ALTER TABLE EV01_EVENTI RENAME TO gone"));
    std::optional<hotjournal::Holder> holder;
    if (t == Trouble::Held) {
        holder.emplace(host.data.path);
        EXPECT_TRUE(holder->Holding());
    }
    QPointer<wQuickFind> w = &wQuickFind::Instance(host);
    for (orv::BackgroundQuery* read : {&w->Search(), &w->CalendarFill()})
        read->SetReaderSleep([](int, const std::function<bool()>&) {});
    QSignalSpy ended(&w->Search(), &orv::BackgroundQuery::Finished);
    w->Event_Open();
    EXPECT_TRUE(ended.wait(60000));
    QCoreApplication::processEvents();
    if (holder) {
        EXPECT_TRUE(holder->Release());
    }
    delete w;
    return host.scripted.ui.Messages();
}

TEST(BusyBoxes, EveryBusyStepSaysAnotherCopyHoldsTheFileAndNoOtherDoes) {
    const struct Case {
        const char* step;
        Boxes (*run)(Trouble);
        const char* routine;  // the box's message, as it starts
        const char* locked;   // the database's words in it
    } cases[] = {
        {"users window Save", UsersSave, "Routine Error AggiornaRiga module UTENTI", "5 - database is locked"},
        {"users window New", UsersNew, "Unable to save", "5 - database is locked"},
        {"register Save", RegisterSave, "Unable to save", "4 - Can not save record: database is locked"},
        {"register New", RegisterNew, "Unable to create a new record", "5 - database is locked"},
        {"register opening", RegisterOpening, "Routine Error CancellaRigheVuoteCLI module CLIFOR ",
         "5 - database is locked"},
        {"event editor Save", EventSave, "Routine Error InserisceRiga module EVENTI ", "5 - database is locked"},
        {"activity editor Save", ActivitySave, "Routine Error InserisceRiga module ATTIVITA ",
         "5 - database is locked"},
        {"event search", Search, "Routine Open module wQuickFind", "5 - database is locked"},
    };
    const QString sentence = ErrorReporter::kHeldByAnotherCopy();
    for (const Case& c : cases) {
        for (const Trouble t : {Trouble::Held, Trouble::Refused}) {
            const bool held = t == Trouble::Held;
            SCOPED_TRACE(std::string(c.step) + (held ? ", held" : ", refused"));
            const Boxes boxes = c.run(t);
            int ofStep = 0;
            for (const orv::MessageSpec& m : boxes) {
                // Every failure's box while the file is held; none otherwise.
                if (m.title == "Error" || !held) {
                    EXPECT_EQ(m.explanation.contains(sentence), held) << (m.text + " | " + m.explanation).toStdString();
                }
                if (!m.text.startsWith(QString::fromLatin1(c.routine))) continue;
                ++ofStep;
                EXPECT_EQ(m.title, "Error");
                if (held) {
                    EXPECT_EQ(m.explanation, QString::fromLatin1(c.locked) + "\n\n" + sentence);
                }
            }
            EXPECT_GE(ofStep, 1) << "the step's own box";
        }
    }
}

}  // namespace
