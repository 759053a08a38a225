// The lookup windows over a real database file: the fields of a picked row,
// the search with hostile text, which rows each user sees, the first search
// on activation, Import, Close and the light or dark background.
#include "../stores/StoreFixture.h"

#include "windows/wLookUp/wLookUp.h"
#include "windows/wLookUpAtt/wLookUpAtt.h"
#include "zarnfields/ZarnSearchField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A null text stays a null column.
struct Contact {
    int64_t owner = 0;
    QString cognome = {}, nome = {}, ragsoc = {}, piva = {}, codfiscale = {}, telefono = {}, cellulare = {}, email = {},
            url = {};
    QString cap = {}, localita = {}, provincia = {}, country = {};
};

class LookupTest : public StoreTest {
protected:
    ~LookupTest() override {
        // Closed windows go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
    }

    int64_t addUser(const QString& name, int kind) {
        exec("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, AN02_TIPOANAG) VALUES (?, ?, ?)",
             {name, name, QString::number(kind)});
        return query("SELECT MAX(AN02_ID) FROM AN02_UTENTI")->IdxField(1).IntegerValue();
    }
    // Inserts a customer (AN03) or a supplier (AN04); its id.
    int64_t add(const char* prefix, const Contact& c) {
        const QString p = QLatin1String(prefix);
        const QString table = p == "AN03" ? "AN03_CLIENTI" : "AN04_FORNITORI";
        auto v = [](const QString& s) { return s.isNull() ? orv::SqlValue() : orv::SqlValue(s); };
        exec(QStringLiteral("INSERT INTO %1 (%2_ID_AN02, %2_COGNOME, %2_NOME, %2_RAGSOC, %2_PIVA, %2_CODICEFISCALE, "
                            "%2_TELEFONO, %2_CELLULARE, %2_EMAIL, %2_URL, %2_CAP, %2_LOCALITA, %2_PROVINCIA, "
                            "%2_COUNTRY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(table, p),
             {static_cast<long long>(c.owner), v(c.cognome), v(c.nome), v(c.ragsoc), v(c.piva), v(c.codfiscale),
              v(c.telefono), v(c.cellulare), v(c.email), v(c.url), v(c.cap), v(c.localita), v(c.provincia),
              v(c.country)});
        return query(QStringLiteral("SELECT MAX(%1_ID) FROM %2").arg(p, table))->IdxField(1).IntegerValue();
    }
    void select(int64_t id, int kind) {
        App::cSelUser->IdUtente = id;
        App::cSelUser->TipoAnagrafica = kind;
    }
    static void activate(QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    }
    // The ids the window lists after a search for `text`.
    static std::vector<int64_t> ids(LookupWindow& w) {
        std::vector<int64_t> out;
        for (const LookupRecord& r : w.Rows()) out.push_back(r.Id);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int64_t> search(LookupWindow& w, const QString& text) {
        w.txtSearch->txtFind->setText(text);
        w.txtSearch->SearchNow();
        return ids(w);
    }
    // Shows the window modally and runs `act` inside its modal loop.
    static std::optional<LookupRecord> pick(LookupWindow* w, std::function<void(LookupWindow&)> act) {
        QTimer::singleShot(0, w, [w, act] {
            // The window system's activation arrives a few turns of the loop
            // after the window shows.
            for (int turn = 0; turn < 100 && !w->isActiveWindow(); ++turn) QCoreApplication::processEvents();
            act(*w);
        });
        return w->ShowModal();
    }
    static void selectRow(LookupWindow& w, int row) { w.lst->topLevelItem(row)->setSelected(true); }
    // A search that fails after `breakIt` keeps the rows listed and shows `box`.
    void SearchFailsAfter(const std::function<void()>& breakIt, const QString& box) {
        const int64_t u = addUser("anna", 1);
        select(u, 1);
        add("AN03", Contact{u, "Rossi"});
        LookupWindow* w = wLookUp::Get(&db);
        activate(w);
        ASSERT_EQ(w->Rows().size(), 1u);
        breakIt();
        w->txtSearch->SearchNow();
        EXPECT_EQ(w->Rows().size(), 1u);
        EXPECT_EQ(w->lst->topLevelItemCount(), 1);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith(box)) << boxes()[0].toStdString();
        delete w;
    }
};

// A customer with every field and a "|" in its values, and a supplier with
// only a company: each picked as its ten fields.
TEST_F(LookupTest, PickedRowCarriesItsTenFields) {
    const int64_t u = addUser("anna", 1);
    select(u, 1);
    const Contact full{u,          "Rossi|Bianchi", "Anna",  "Acme | Srl",        "IT0123",
                       "RSSNNA80", "051 22",        "333 1", "anna@acme.example", "https://acme.example/a|b"};
    const int64_t cust = add("AN03", full);
    const int64_t supp = add("AN04", Contact{u, {}, {}, "Forniture"});

    std::optional<LookupRecord> got = pick(wLookUp::Get(&db), [](LookupWindow& w) {
        EXPECT_EQ(w.Rows().size(), 1u);
        selectRow(w, 0);
        w.cmdImporta_Action();
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (LookupRecord{cust, full.cognome, full.nome, full.ragsoc, full.piva, full.codfiscale, full.telefono,
                                  full.cellulare, full.email, full.url}));

    LookupWindow* w = wLookUpAtt::Get(&db);
    w->TipoLookup = kLookupFornitori;
    got = pick(w, [](LookupWindow& w) {
        selectRow(w, 0);
        w.lst_DoubleClick();
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (LookupRecord{supp, "", "", "Forniture", "", "", "", "", "", ""}));
    EXPECT_EQ(got->Field(1), QString::number(supp));
}

// From the search box Tab reaches the list; the first Down selects the first
// row, Up and Down move, Return imports as a double click does.
TEST_F(LookupTest, UpDownAndReturnPickAsAListDoes) {
    const int64_t u = addUser("anna", 1);
    select(u, 1);
    for (const char* name : {"Bianchi", "Rossi", "Verdi"}) add("AN03", Contact{u, name});
    const std::optional<LookupRecord> got = pick(wLookUp::Get(&db), [](LookupWindow& w) {
        [&w] {
            ASSERT_EQ(w.Rows().size(), 3u);
            QTest::keyClick(w.txtSearch->txtFind, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.lst);
            const struct {
                Qt::Key key;
                int row;
            } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
            for (const auto& s : steps) {
                QTest::keyClick(w.lst, s.key);
                const QList<QTreeWidgetItem*> selected = w.lst->selectedItems();
                ASSERT_EQ(selected.size(), 1);
                EXPECT_EQ(w.lst->indexOfTopLevelItem(selected.front()), s.row);
            }
            QTest::keyClick(w.lst, Qt::Key_Return);
            EXPECT_TRUE(w.IsClosed()) << "Return imported";
        }();
        if (!w.IsClosed()) w.reject();  // the test never stays in the modal loop
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Field(2), "Rossi");
}

TEST_F(LookupTest, ImportWithNoRowAndCloseAndEscapePickNothing) {
    const int64_t u = addUser("anna", 1);
    select(u, 1);
    add("AN03", Contact{u, "Rossi"});
    const std::vector<std::pair<const char*, std::function<void(LookupWindow&)>>> ways = {
        {"Import with no row", [](LookupWindow& w) { w.cmdImporta_Action(); }},
        {"double-click with no row", [](LookupWindow& w) { w.lst_DoubleClick(); }},
        {"Close",
         [](LookupWindow& w) {
             selectRow(w, 0);
             w.cmdAnnulla->click();
         }},
        {"Escape",
         [](LookupWindow& w) {
             selectRow(w, 0);
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&w, &esc);
         }},
        {"close button", [](LookupWindow& w) { w.close(); }},
        {"Return in the search box, then Close",
         [](LookupWindow& w) {
             selectRow(w, 0);
             QTest::keyClick(w.txtSearch->txtFind, Qt::Key_Return);
             EXPECT_FALSE(w.IsClosed()) << "Return searches and imports nothing";
             EXPECT_TRUE(w.lst->selectedItems().isEmpty()) << "the list was filled again";
             w.cmdAnnulla_Action();
         }},
    };
    for (const auto& [name, act] : ways) {
        LookupWindow* w = wLookUp::Get(&db);
        EXPECT_FALSE(pick(w, act)) << name;
        EXPECT_TRUE(w->IsClosed()) << name;
        EXPECT_NE(wLookUp::Get(&db), w) << name << ": the next opening makes a new window";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete wLookUp::Get(&db);
    EXPECT_TRUE(scripted.ui.Messages().empty());
}

// The search text as typed, over a real file: quotes, wildcards and SQL are
// found as text, spaces around it are dropped, and the columns that are
// searched but not shown count.
TEST_F(LookupTest, SearchFindsHostileTextAsTyped) {
    const int64_t u = addUser("anna", 1);
    select(u, 1);
    const int64_t obrien = add("AN03", Contact{u, "O'Brien", "Sean"});
    const int64_t pct = add("AN03", Contact{u, {}, {}, "Sconto 100%"});
    const int64_t thousand = add("AN03", Contact{u, {}, {}, "Sconto 1000"});
    const int64_t under = add("AN03", Contact{u, "a_b"});
    const int64_t axb = add("AN03", Contact{u, "axb"});
    const int64_t slash = add("AN03", Contact{u, {}, {}, "C:\\dati"});
    const int64_t sql = add("AN03", Contact{u, "x'); DROP TABLE AN03_CLIENTI; --"});
    const int64_t town =
        add("AN03", Contact{u, "Verdi", {}, {}, {}, {}, {}, {}, {}, {}, "40100", "Bologna", "BO", "Italia"});
    const int64_t allNull = add("AN03", Contact{u, {}, {}, {}, {}, {}, "051", "333", "n@x.example", "x.example"});
    (void)allNull;

    LookupWindow* w = wLookUp::Get(&db);
    activate(w);
    EXPECT_EQ(ids(*w), (std::vector<int64_t>{obrien, pct, thousand, under, axb, slash, sql, town}))
        << "the first search lists every row with a searched column, and none whose searched columns are all null";
    const std::vector<std::pair<QString, std::vector<int64_t>>> cases = {
        {"o'brien", {obrien}}, {"   O'BRIEN  ", {obrien}},
        {"100%", {pct}},       {"a_b", {under}},
        {"%", {pct}},          {"_", {under, sql}},
        {"\\", {slash}},       {"x'); DROP TABLE AN03_CLIENTI; --", {sql}},
        {"40100", {town}},     {"bologna", {town}},
        {"BO", {town}},        {"itali", {town}},
        {"n@x.example", {}},   {"    ", {obrien, pct, thousand, under, axb, slash, sql, town}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(search(*w, text), want) << text.toStdString();
    EXPECT_EQ(query("SELECT COUNT(*) FROM AN03_CLIENTI")->IdxField(1).IntegerValue(), 9);
    EXPECT_TRUE(scripted.ui.Messages().empty());
    EXPECT_EQ(w->txtSearch->txtFind->text(), "    ") << "the box keeps what was typed";
    EXPECT_EQ(w->txtSearch->txtFind->selectedText(), "    ");
    EXPECT_TRUE(w->lst->selectedItems().isEmpty());
    delete w;
}

// Who sees what: a private register its owner's rows only, a shared one the
// rows of every shared-register user, never a private user's, for the user
// whose calendar is shown whoever is logged in.
TEST_F(LookupTest, RowsFollowTheSelectedUsersRegister) {
    const int64_t priv1 = addUser("p1", 1), priv2 = addUser("p2", 1);
    const int64_t shared1 = addUser("s1", 0), shared2 = addUser("s2", 0);
    for (const char* prefix : {"AN03", "AN04"}) {
        const int64_t a = add(prefix, Contact{priv1, "own p1"});
        const int64_t b = add(prefix, Contact{priv2, "own p2"});
        const int64_t c = add(prefix, Contact{shared1, "own s1"});
        const int64_t d = add(prefix, Contact{shared2, "own s2"});
        const int64_t e = add(prefix, Contact{9999, "no such owner"});
        struct Case {
            int64_t user;
            int kind;
            std::vector<int64_t> sees;
            bool superUserLooks = false;
        };
        const std::vector<Case> table = {
            {priv1, 1, {a}},
            {priv2, 1, {b}},
            {shared1, 0, {c, d}},
            {shared2, 0, {c, d}},
            {shared1, 2, {c}},  // any kind but shared is private
            // A deleted user's rows are a super user's to see.
            {priv1, 1, {a, e}, true},
            {shared1, 0, {c, d, e}, true},
        };
        App::cCurrUser->IdUtente = priv2;  // the logged-in user's own rows play no part
        App::cCurrUser->TipoAnagrafica = 1;
        App::cCurrUser->LoginOK = true;
        for (const Case& t : table) {
            App::cCurrUser->IsAdmin = t.superUserLooks;
            select(t.user, t.kind);
            LookupWindow* w = wLookUp::Get(&db);
            w->TipoLookup = QLatin1String(prefix) == "AN03" ? kLookupClienti : kLookupFornitori;
            activate(w);
            EXPECT_EQ(ids(*w), t.sees) << prefix << " user " << t.user << " kind " << t.kind;
            EXPECT_EQ(w->Prefix, QLatin1String(prefix));
            delete w;
        }
    }
}

TEST_F(LookupTest, FirstActivationTitlesAndSearchesOnce) {
    const int64_t u = addUser("anna", 1);
    select(u, 1);
    const int64_t first = add("AN03", Contact{u, "Rossi"});
    add("AN04", Contact{u, "Fornitore"});
    const std::vector<std::pair<int64_t, QString>> titles = {{0, "Customers"}, {1, "Providers"}, {2, "Search"}};
    for (const auto& [kind, title] : titles) {
        LookupWindow* w = wLookUp::Get(&db);
        EXPECT_EQ(w->windowTitle(), "Search");
        EXPECT_TRUE(w->Rows().empty());
        w->TipoLookup = kind;
        activate(w);
        EXPECT_TRUE(w->Activated);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->Rows().size(), kind == 2 ? 0u : 1u) << kind;
        delete w;
    }
    // Switching away and back runs no second search and keeps the title.
    LookupWindow* w = wLookUp::Get(&db);
    activate(w);
    add("AN03", Contact{u, "Rossi due"});
    w->TipoLookup = kLookupFornitori;
    activate(w);
    EXPECT_EQ(ids(*w), std::vector<int64_t>{first});
    EXPECT_EQ(w->windowTitle(), "Customers");
    delete w;

    // Inside a real modal loop the first activation has run when the user
    // can act.
    bool searched = false;
    EXPECT_FALSE(pick(wLookUp::Get(&db), [&searched](LookupWindow& w) {
        searched = w.Activated && w.Rows().size() == 2;
        w.cmdAnnulla_Action();
    }));
    EXPECT_TRUE(searched);
}

TEST_F(LookupTest, FailedConnectionKeepsTheRows) {
    SearchFailsAfter([this] { breakConnection(); }, "Error|Connection Error - Lookup()|");
}

TEST_F(LookupTest, FailedSelectKeepsTheRows) {
    SearchFailsAfter([this] { exec("ALTER TABLE AN03_CLIENTI RENAME TO AN03_GONE"); },
                     "Error|SQL Select Error - Lookup()|");
}

TEST_F(LookupTest, LayoutFollowsTheWindowSize) {
    LookupWindow* w = wLookUp::Get(&db);
    EXPECT_EQ(w->minimumSize(), QSize(400, 400));
    EXPECT_EQ(w->lst->columnCount(), 10);
    EXPECT_EQ(w->lst->headerItem()->text(0), "IDUtente");
    EXPECT_EQ(w->lst->headerItem()->text(9), "URL");
    EXPECT_EQ(w->lst->columnWidth(0), 0);
    EXPECT_EQ(w->lst->columnWidth(3), 120);
    EXPECT_EQ(w->cmdImporta->text(), "Import");
    EXPECT_EQ(w->cmdAnnulla->text(), "Close");
    EXPECT_FALSE(w->cmdImporta->isDefault() || w->cmdImporta->autoDefault());
    w->show();
    w->resize(600, 500);
    EXPECT_EQ(w->lst->geometry(), QRect(5, 31, 590, 438));
    EXPECT_EQ(w->cmdImporta->geometry(), QRect(515, 473, 80, 22));
    EXPECT_EQ(w->cmdAnnulla->geometry(), QRect(5, 473, 80, 22));
    EXPECT_EQ(w->txtSearch->geometry(), QRect(0, 0, 600, 26));
    delete w;
}

// wLookUp takes the appearance when it opens, wLookUpAtt again at every
// activation.
TEST_F(LookupTest, BackgroundByAppearance) {
    LookupWindow* event = wLookUp::Get(&db);
    LookupWindow* activity = wLookUpAtt::Get(&db);
    EXPECT_TRUE(event->PaintsBackground());
    EXPECT_TRUE(activity->PaintsBackground());
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    activate(event);
    activate(activity);
    EXPECT_TRUE(event->PaintsBackground());
    EXPECT_FALSE(activity->PaintsBackground());
    LookupWindow* fresh = wLookUp::Get(nullptr);
    EXPECT_EQ(fresh, event);
    delete event;
    EXPECT_FALSE(wLookUp::Get(nullptr)->PaintsBackground()) << "a new window opens dark";
    delete wLookUp::Get(nullptr);
    delete activity;
}

}  // namespace
