// The register window over a real database file: which rows each user sees,
// the purge, the new rows, the stamps of each save, the required notice, the
// questions, the search, the size rules, the photo buttons, the contact
// links, a date of birth in several locales, the Tab order and the failures
// the form tells.
#include "../stores/StoreFixture.h"
#include "DateTestClock.h"
#include "DateTyping.h"
#include "RegisterHost.h"
#include "TabWalk.h"

#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "foundation/ErrorReporter.h"
#include "foundation/ZarnMojave.h"
#include "platform/Color.h"
#include "platform/Localized.h"
#include "windows/Form.h"
#include "windows/wCliFor/ContactLinks.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wLookUp/wLookUp.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"
#include "zarnfields/ZarnSearchField.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

namespace {

// The sentence a box adds when another copy holds the file.
QString Held() { return ErrorReporter::kHeldByAnotherCopy(); }

class Register : public StoreTest {
protected:
    Register() { host.db = &db; }
    ~Register() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orv::SetLocalizationTable({});
    }

    // Users 2 and 3 keep a shared register, 4 a private one.
    void users() {
        exec(
            "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG, AN02_PASSWORD) VALUES (2, 'a', '0', "
            "'hash-a'), (3, 'b', '0', 'hash-b'), (4, 'p', '1', 'hash-p')");
    }
    void login(int64_t id, int64_t kind, bool admin = false) {
        App::cCurrUser->IdUtente = id;
        App::cCurrUser->TipoAnagrafica = kind;
        App::cCurrUser->IsAdmin = admin;
        App::cCurrUser->LoginOK = true;
    }
    // The register on `kind`, shown while `steps` run; closed after them.
    void open(EnumTipoCliFor kind, const std::function<void(wCliFor&)>& steps,
              ZarnDateClock clock = ZarnDateClock::System()) {
        QPointer<wCliFor> w = new wCliFor(host, &host.main, clock);
        w->Now = [this] { return now; };
        w->ModalRunner = [&](wCliFor& shown) { steps(shown); };
        EXPECT_EQ(w->ShowModal(kind), 0);
        EXPECT_TRUE(!w || w->IsClosed());
    }
    // The keys of the rows the navigator browses, in its order.
    static QList<int64_t> browsed(wCliFor& w) {
        QList<int64_t> ids;
        if (w.DataCtrl->RecordCount == 0) return ids;
        w.DataCtrl->MoveFirst();
        for (int64_t i = 0; i < w.DataCtrl->RecordCount; ++i) {
            ids << w.txtID->IntegerValue();
            w.DataCtrl->MoveNext();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static QString tableOf(EnumTipoCliFor kind) {
        return kind == mEnumaratios::Fornitori ? QStringLiteral("AN04_FORNITORI") : QStringLiteral("AN03_CLIENTI");
    }
    QString column(EnumTipoCliFor kind, const QString& suffix, int64_t id) {
        const QString p = tableOf(kind).left(4);
        return cell(tableOf(kind), p + suffix, p + "_ID", id);
    }

    RegisterHost host;
    orv::Date now{2026, 12, 17, 9, 30, 15};
};

// Private: the user's own rows; shared: the rows of every shared-register
// user, none of a private one; the user whose calendar is shown plays no part.
// The browse reads the register's own columns only, so no password is read.
TEST_F(Register, SeesTheRowsOfTheLoggedInUsersRegister) {
    users();
    for (const char* table : {"AN03_CLIENTI", "AN04_FORNITORI"}) {
        const QString p = QString::fromLatin1(table).left(4);
        exec(QStringLiteral("INSERT INTO %1 (%2_ID, %2_ID_AN02, %2_COGNOME, %2_NOME, %2_RAGSOC) VALUES "
                            "(10, 2, 'V', 'A', 'X'), (11, 3, 'B', 'B', 'Y'), (12, 4, 'N', 'P', 'Z')")
                 .arg(table, p));
    }
    App::cSelUser->IdUtente = 4;
    struct Case {
        int64_t user, kind;
        QList<int64_t> sees;
    };
    for (EnumTipoCliFor kind : {mEnumaratios::Clienti, mEnumaratios::Fornitori})
        for (const Case& c : {Case{2, 0, {10, 11}}, Case{3, 0, {10, 11}}, Case{4, 1, {12}}, Case{5, 1, {}}}) {
            login(c.user, c.kind);
            open(kind, [&](wCliFor& w) {
                EXPECT_EQ(browsed(w), c.sees) << tableOf(kind).toStdString() << " user " << c.user;
                EXPECT_TRUE(w.DataCtrl->SQLQuery.startsWith("SELECT " + tableOf(kind) + ".* FROM " + tableOf(kind)));
                auto rs = query(w.DataCtrl->SQLQuery, w.DataCtrl->SQLQueryValues);
                ASSERT_TRUE(rs);
                EXPECT_FALSE(rs->Field("AN02_PASSWORD")) << "no column of the users table";
            });
        }
    // A shared row written back through the navigator.
    login(2, 0);
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.DataCtrl->MoveFirst();
        const int64_t id = w.txtID->IntegerValue();
        w.txtPIVA->SetStringValue("IT99");
        w.DataCtrl->cmdSave->click();
        EXPECT_EQ(w.DataCtrl->ErrorCode, 0) << w.DataCtrl->ErrorMessage.toStdString();
        EXPECT_EQ(column(mEnumaratios::Clienti, "_PIVA", id), "IT99");
    });
}

// Each register purges its own empty rows on opening, only among the rows the
// user sees: another user's private register is never touched.
TEST_F(Register, PurgesItsOwnEmptyRowsThatTheUserSees) {
    users();
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_RAGSOC) VALUES "
        "(1, 2, NULL, '', 'Ditta'), (2, 2, 'Rossi', NULL, NULL), (3, 4, NULL, NULL, NULL), (4, 3, ' ', NULL, NULL)");
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_ID_AN02, AN04_COGNOME, AN04_NOME, AN04_RAGSOC) VALUES "
        "(1, 2, 'Rossi', 'Mario', ''), (2, 2, NULL, NULL, 'Acme'), (3, 4, NULL, NULL, NULL)");
    login(2, 0);
    open(mEnumaratios::Fornitori, [](wCliFor&) {});
    EXPECT_EQ(column(mEnumaratios::Fornitori, "_ID", 1), "<no row>") << "a name is no company name";
    EXPECT_EQ(column(mEnumaratios::Fornitori, "_RAGSOC", 2), "Acme");
    EXPECT_EQ(column(mEnumaratios::Fornitori, "_ID", 3), "3") << "another user's private row stays";
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID", 1), "1") << "opening the suppliers leaves the customers";
    open(mEnumaratios::Clienti, [](wCliFor&) {});
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID", 1), "<no row>") << "a company name is no name";
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID", 2), "2");
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID", 3), "3") << "another user's private row stays";
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID", 4), "4") << "a blank is a surname";
}

TEST_F(Register, TitleRequiredMarksAndSexList) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_SESSO) VALUES (1, 2, 'Rossi', '')");
    auto* fresh = new wCliFor(host, &host.main);
    EXPECT_EQ(fresh->windowTitle(), "Customers");
    EXPECT_FALSE(fresh->txtNOME->Required || fresh->txtCOGNOME->Required || fresh->txtRAGSOC->Required);
    EXPECT_TRUE(fresh->cboSESSO->Items.isEmpty());
    EXPECT_EQ(fresh->lblNome->text(), "Name/Surname");
    EXPECT_EQ(fresh->lblTelFax->text(), "Phone");
    EXPECT_EQ(fresh->lblCognome1->text(), "Inter. Phone");
    EXPECT_EQ(fresh->lblCognome2->text(), "Mobile phone");
    EXPECT_EQ(fresh->cmdAnnulla->text(), "Close");
    EXPECT_EQ(fresh->DataCtrl->ButtonNew() + fresh->DataCtrl->ButtonSave() + fresh->DataCtrl->ButtonDelete(),
              "NewSaveDelete");
    delete fresh;

    open(mEnumaratios::Fornitori, [](wCliFor& w) {
        EXPECT_EQ(w.windowTitle(), "Suppliers ");
        EXPECT_TRUE(w.txtRAGSOC->Required);
        EXPECT_FALSE(w.txtNOME->Required || w.txtCOGNOME->Required);
        EXPECT_EQ(w.NomeTabella, "AN04_FORNITORI");
        EXPECT_EQ(w.txtNOTE->DbField, "AN04_NOTE");
    });
    open(mEnumaratios::Clienti, [](wCliFor& w) {
        EXPECT_EQ(w.windowTitle(), "Customers");
        EXPECT_TRUE(w.txtNOME->Required && w.txtCOGNOME->Required);
        EXPECT_FALSE(w.txtRAGSOC->Required);
        EXPECT_EQ(w.cboSESSO->Items, QStringList({"Man", "Female"}));
        EXPECT_EQ(w.cboSESSO->StringValue(), "Man") << "an empty sex reads as the first entry";
        EXPECT_FALSE(w.txtID->isEnabled()) << "the key field";
        EXPECT_TRUE(w.txtGUID->isEnabled()) << "enabled by the query that found rows";
    });
}

// New rows: the logged-in user as owner, a GUID, the stamps of one clock
// reading and the kind's name texts; keys are the database's, never reused.
TEST_F(Register, NewRowsPerKind) {
    users();
    login(4, 1);
    App::cSelUser->IdUtente = 2;  // a super user's shown calendar plays no part
    const QRegularExpression guid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (EnumTipoCliFor kind : {mEnumaratios::Clienti, mEnumaratios::Fornitori}) {
        const QString table = tableOf(kind);
        const QString p = table.left(4);
        exec(QStringLiteral("INSERT INTO %1 (%2_ID, %2_ID_AN02, %2_RAGSOC, %2_COGNOME) VALUES (50, 2, 'X', 'Y')")
                 .arg(table, p));
        exec(QStringLiteral("DELETE FROM %1 WHERE %2_ID = 50").arg(table, p));
        open(kind, [&](wCliFor& w) {
            EXPECT_EQ(w.DataCtrl->RecordCount, 0);
            w.DataCtrl->cmdNew->click();
            EXPECT_EQ(w.DataCtrl->RecordCount, 1) << w.DataCtrl->ErrorMessage.toStdString();
        });
        auto rs = query(QStringLiteral("SELECT * FROM %1").arg(table));
        ASSERT_EQ(rs->RowCount(), 1);
        EXPECT_EQ(rs->Field(p + "_ID").IntegerValue(), 51) << "the deleted key is not reused";
        EXPECT_EQ(rs->Field(p + "_ID_AN02").IntegerValue(), 4);
        EXPECT_TRUE(guid.match(rs->Field(p + "_GUID_UNIV").StringValue()).hasMatch());
        EXPECT_EQ(rs->Field(p + "_DATA_LASTMOD").StringValue(), "2026-12-17");
        EXPECT_EQ(rs->Field(p + "_ORA_LASTMOD").StringValue(), now.LongTime());
        const bool suppliers = kind == mEnumaratios::Fornitori;
        EXPECT_EQ(rs->Field(p + "_RAGSOC").StringValue(), suppliers ? "Company" : "");
        EXPECT_EQ(rs->Field(p + "_NOME").StringValue(), suppliers ? "" : "Name");
        EXPECT_EQ(rs->Field(p + "_COGNOME").StringValue(), suppliers ? "" : "Surname");
    }
    // An untouched new row is no empty row.
    open(mEnumaratios::Clienti, [](wCliFor& w) { EXPECT_EQ(w.DataCtrl->RecordCount, 1); });
}

// New, pressed by keyboard or by click, puts the keyboard in the first field
// as Tab enters it: a name typed at once lands there, over a preset name, and
// its space presses New no second time.
TEST_F(Register, ANameTypedRightAfterNewLandsInTheFirstField) {
    users();
    login(2, 0);
    for (EnumTipoCliFor kind : {mEnumaratios::Clienti, mEnumaratios::Fornitori})
        for (bool byKeyboard : {true, false}) {
            SCOPED_TRACE(tableOf(kind).toStdString() + (byKeyboard ? " by keyboard" : " by click"));
            const auto rows = [&] {
                return query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableOf(kind)))->IdxField(1).IntegerValue();
            };
            open(kind, [&](wCliFor& w) {
                const int64_t before = rows();
                QApplication::setActiveWindow(&w);
                QPushButton* newButton = w.DataCtrl->cmdNew;
                if (byKeyboard) {
                    newButton->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(newButton, Qt::Key_Space);
                } else {
                    QTest::mouseClick(newButton, Qt::LeftButton);
                }
                QTest::keyClicks(QApplication::focusWidget(), "Anna Maria");
                EXPECT_EQ(rows(), before + 1);
                EXPECT_EQ(w.txtRAGSOC->StringValue(), QStringLiteral("Anna Maria"));
            });
        }
}

// Every save writes the stamps of its own clock reading, whole: the date is
// ten characters although the field's typing limit is 8.
TEST_F(Register, EverySaveRewritesTheStampsWhole) {
    users();
    login(2, 0);
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.DataCtrl->cmdNew->click();
        const int64_t id = w.txtID->IntegerValue();
        now = orv::Date(2027, 1, 2, 18, 5, 9);
        w.DataCtrl->cmdSave->click();
        EXPECT_EQ(w.txtLASTDATE->StringValue(), "2027-01-02");
        EXPECT_EQ(column(mEnumaratios::Clienti, "_DATA_LASTMOD", id), "2027-01-02");
        EXPECT_EQ(column(mEnumaratios::Clienti, "_ORA_LASTMOD", id), now.LongTime());
        EXPECT_EQ(column(mEnumaratios::Clienti, "_NOME", id), "Name") << "a new row passes the required check";
        now = orv::Date(2027, 11, 30, 7, 0, 1);
        w.DataCtrl->cmdSave->click();
        EXPECT_EQ(column(mEnumaratios::Clienti, "_DATA_LASTMOD", id), "2027-11-30");
        EXPECT_EQ(column(mEnumaratios::Clienti, "_ORA_LASTMOD", id), now.LongTime());
        EXPECT_EQ(column(mEnumaratios::Clienti, "_ID_AN02", id), "2") << "the owner stays";
    });
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Register, RequiredNoticeWritesNothing) {
    users();
    login(2, 0);
    const QString notice =
        "Attention|Some required fields were not included.|\nThe fields are necessary to complete the registry.\n\n"
        "Please fill in all the fields before continuing.";
    EXPECT_EQ(wCliFor::kFieldsRequired2().size(), 101);
    for (EnumTipoCliFor kind : {mEnumaratios::Clienti, mEnumaratios::Fornitori}) {
        open(kind, [&](wCliFor& w) {
            w.DataCtrl->cmdNew->click();
            const int64_t id = w.txtID->IntegerValue();
            ZarnEditText* required = kind == mEnumaratios::Fornitori ? w.txtRAGSOC : w.txtCOGNOME;
            required->SetStringValue("");
            w.txtCODICE->SetStringValue("C-1");
            w.DataCtrl->cmdSave->click();
            EXPECT_EQ(boxes(), QStringList{notice});
            EXPECT_EQ(column(kind, "_CODICE", id), "") << "nothing written";
            EXPECT_EQ(w.txtCODICE->StringValue(), "C-1") << "the edits stay";
            required->SetStringValue("  ");
            w.DataCtrl->cmdSave->click();
            EXPECT_EQ(boxes().size(), 1) << "blanks count as filled";
            EXPECT_EQ(column(kind, "_CODICE", id), "C-1");
        });
        scripted.ui.shown.clear();
    }
}

TEST_F(Register, DeleteAsksPerKindAndRemovesTheRowOnly) {
    users();
    login(2, 0);
    for (EnumTipoCliFor kind : {mEnumaratios::Clienti, mEnumaratios::Fornitori}) {
        const QString p = tableOf(kind).left(4);
        exec(QStringLiteral("INSERT INTO %1 (%2_ID, %2_ID_AN02, %2_COGNOME, %2_NOME, %2_RAGSOC) VALUES "
                            "(7, 2, 'Rossi', 'Mario', 'Acme')")
                 .arg(tableOf(kind), p));
        exec(QStringLiteral("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_ID_%1, EV01_TITOLO) VALUES (2, '7', 'Visit')")
                 .arg(p));
        open(kind, [&](wCliFor& w) {
            scripted.ui.AnswerButton("No");
            w.DataCtrl->cmdDelete->click();
            EXPECT_EQ(column(kind, "_ID", 7), "7");
            scripted.ui.AnswerButton(App::kYes());
            w.DataCtrl->cmdDelete->click();
            EXPECT_EQ(column(kind, "_ID", 7), "<no row>");
            EXPECT_FALSE(w.cmdImgOpen->isEnabled()) << "no record is shown";
        });
        const QString message = kind == mEnumaratios::Fornitori
                                    ? "You are to delete a supplier and all its related data."
                                    : "You are to delete a customer and all its related data.";
        EXPECT_EQ(boxes(),
                  QStringList({"Attention|" + message + "|Are you sure?", "Attention|" + message + "|Are you sure?"}));
        scripted.ui.shown.clear();
    }
    EXPECT_EQ(query("SELECT * FROM EV01_EVENTI")->RowCount(), 2) << "the linked events stay";
}

// The grid: the key column out of sight, fourteen titled columns, and a row
// change that asks before it drops unsaved changes.
TEST_F(Register, GridColumnsAndRowChange) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_ID_AN02, AN04_RAGSOC) VALUES (1, 2, 'Alfa'), (2, 3, 'Beta'), "
        "(3, 4, 'Private')");
    open(mEnumaratios::Fornitori, [&](wCliFor& w) {
        ZarnDataView& grid = *w.DataView;
        EXPECT_EQ(grid.ColumnsTitles,
                  QStringList({"Id", "Company", "Name", "Surname", "VAT number", "Tax code", "Address", "Zip", "City",
                               "Province", "Phone", "Fax", "Mobile phone", "Email", "URL"}));
        EXPECT_EQ(grid.ColumnsFields.front(), "AN04_ID");
        EXPECT_EQ(grid.ColumnsFields.back(), "AN04_URL");
        EXPECT_EQ(std::count(grid.ColumnsVisible.begin(), grid.ColumnsVisible.end(), true), 14);
        EXPECT_FALSE(grid.ColumnsVisible.front());
        EXPECT_EQ(grid.Grid()->ListCount(), 2);
        const int64_t first = w.txtID->IntegerValue();
        const int64_t other = grid.Grid()->ListIndex() == 0 ? 1 : 0;
        w.txtRAGSOC->SetStringValue("Edited");
        scripted.ui.AnswerButton("No");
        EXPECT_TRUE(grid.Grid_CellClick(other, 1, 5, 5)) << "the click is refused";
        EXPECT_EQ(w.txtRAGSOC->StringValue(), "Edited");
        scripted.ui.AnswerButton(App::kYes());
        EXPECT_FALSE(grid.Grid_CellClick(other, 1, 5, 5));
        grid.Grid()->SetListIndex(other);
        EXPECT_NE(w.txtID->IntegerValue(), first);
        EXPECT_FALSE(w.DataCtrl->ToSave);
    });
    EXPECT_EQ(boxes().size(), 2);
}

// Moves, New, a search and Close ask before they drop unsaved changes; No
// keeps the record and its edits, Yes drops them.
TEST_F(Register, UnsavedChangesAreAskedAbout) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Alfa', 'A'), "
        "(2, 2, 'Beta', 'B')");
    const QString question =
        "Attention|Some data has been modified. You are going to continue without saving.|Are you sure?";
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.DataCtrl->MoveLast();
        w.DataCtrl->MoveFirst();
        EXPECT_TRUE(boxes().isEmpty()) << "nothing changed, nothing asked";
        const int64_t first = w.txtID->IntegerValue();
        w.txtCOGNOME->SetStringValue("Edited");
        for (auto step : std::vector<std::function<void()>>{
                 [&] { w.DataCtrl->cmdNext->click(); }, [&] { w.DataCtrl->cmdNew->click(); },
                 [&] { w.txtSearch_Search(w.txtSearch, "Beta"); }, [&] { w.cmdAnnulla->click(); }}) {
            scripted.ui.AnswerButton("No");
            step();
            EXPECT_EQ(w.txtID->IntegerValue(), first);
            EXPECT_EQ(w.txtCOGNOME->StringValue(), "Edited");
            EXPECT_FALSE(w.IsClosed());
        }
        EXPECT_EQ(boxes(), QStringList({question, question, question, question}));
        EXPECT_EQ(query("SELECT * FROM AN03_CLIENTI")->RowCount(), 2) << "no new row";
        scripted.ui.AnswerButton(App::kYes());
        w.DataCtrl->cmdNext->click();
        EXPECT_NE(w.txtID->IntegerValue(), first);
        EXPECT_FALSE(w.DataCtrl->ToSave);
        w.cmdAnnulla->click();
        EXPECT_TRUE(w.IsClosed()) << "nothing pending: no question";
    });
    EXPECT_EQ(column(mEnumaratios::Clienti, "_COGNOME", 1), "Alfa");
}

// The search: "%" + the trimmed text + "%", bound once for each of the nine
// columns in their order; quotes, "%" and "_" found as typed; the owner rule
// stays.
TEST_F(Register, SearchOverTheNineColumns) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_LOCALITA, "
        "AN03_COUNTRY, AN03_TELEFONO, AN03_PIVA) VALUES "
        "(1, 2, 'O''Brien', 'Sean', NULL, 'Dublin', 'Ireland', '0521', NULL), "
        "(2, 3, 'Rossi', 'Mario', '100% Bio', 'Parma', 'Italy', NULL, 'IT_01'), "
        "(3, 4, 'O''Brien', 'Private', NULL, NULL, NULL, NULL, NULL)");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        EXPECT_EQ(browsed(w), (QList<int64_t>{1, 2}));
        auto search = [&](const QString& text) {
            w.txtSearch->txtFind->setText(text);
            w.txtSearch->SearchNow();
            return browsed(w);
        };
        EXPECT_EQ(search("  o'brien "), QList<int64_t>{1}) << "trimmed, any case, the private row left out";
        EXPECT_FALSE(w.DataCtrl->SQLQuery.contains("brien"));
        EXPECT_TRUE(w.DataCtrl->SQLQuery.endsWith(
            "(AN03_RAGSOC LIKE ? OR AN03_PIVA LIKE ? OR AN03_COGNOME LIKE ? OR AN03_NOME LIKE ? OR "
            "AN03_CODICEFISCALE LIKE ? OR AN03_CAP LIKE ? OR AN03_LOCALITA LIKE ? OR AN03_PROVINCIA LIKE ? OR "
            "AN03_COUNTRY LIKE ?)"));
        const orv::SqlParams& values = w.DataCtrl->SQLQueryValues;
        ASSERT_GE(values.size(), 9u);
        for (size_t i = values.size() - 9; i < values.size(); ++i) {
            const QString* bound = std::get_if<QString>(&values[i].value());
            EXPECT_TRUE(bound && *bound == "%o'brien%") << i;
        }
        EXPECT_EQ(w.txtSearch->txtFind->selectedText(), "  o'brien ") << "the text is selected for the next search";
        EXPECT_EQ(search("100%"), QList<int64_t>{2});
        EXPECT_EQ(search("IT_0"), QList<int64_t>{2});
        EXPECT_EQ(search("irel"), QList<int64_t>{1}) << "the country is searched";
        EXPECT_EQ(search("0521"), QList<int64_t>{}) << "the phone is not";
        EXPECT_EQ(w.DataCtrl->RecordCount, 0);
        EXPECT_EQ(search(""), (QList<int64_t>{1, 2}));
        EXPECT_EQ(search("%"), (QList<int64_t>{1, 2}));
    });
}

TEST_F(Register, SizeRules) {
    users();
    login(2, 0);
    open(mEnumaratios::Clienti, [](wCliFor& w) {
        // The window is its form and the menu bar above it.
        const int bar = Form::BarHeight(&w);
        EXPECT_EQ(w.size(), QSize(800, 648 + bar));
        EXPECT_EQ(w.minimumSize(), QSize(800, 570 + bar));
        EXPECT_EQ(w.maximumSize(), QSize(32000, 32000 + bar));
        const QRect anag = w.grpAnag->geometry();
        w.resize(800, 570 + bar);
        EXPECT_EQ(w.DataView->height(), 127);
        EXPECT_EQ(w.grpAnag->geometry(), anag.translated(0, -78));
        EXPECT_EQ(w.cmdAnnulla->y(), 619 - 78);
        w.resize(1000, 648 + bar);
        EXPECT_EQ(w.txtSearch->width(), 1000);
        EXPECT_EQ(w.grpAnag->geometry(), anag) << "the master data keep their size";
        EXPECT_EQ(w.grpResid->width(), 545);
        EXPECT_EQ(w.imgPICTURE->width(), 497);
        EXPECT_EQ(w.DataCtrl->width(), 873);
    });
}

// The style keeps what it drew by palette: once the first opening has set
// the class palettes, every opening's grid shows the one same palette, in
// the grid's row colour, or each opening would draw and keep its pictures
// anew.
TEST_F(Register, EveryOpeningDrawsTheGridWithTheOnePalette) {
    users();
    login(2, 0);
    std::vector<qint64> keys;
    for (int i = 0; i < 3; ++i) {
        open(mEnumaratios::Clienti, [&](wCliFor& w) {
            QWidget* rows = w.DataView->Grid()->viewport();
            EXPECT_EQ(orv::fromQColor(rows->palette().color(QPalette::Base)) & 0xFFFFFF,
                      ZarnMojave::GetGridRowBackColor());
            keys.push_back(w.DataView->Grid()->palette().cacheKey());
            keys.push_back(rows->palette().cacheKey());
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[2], keys[4]);
    EXPECT_EQ(keys[3], keys[5]);
}

// The picture buttons act on the shown row's stored photo; with no record
// they are disabled, and a file that is no picture changes nothing.
TEST_F(Register, PhotoButtons) {
    users();
    login(2, 0);
    const QString png = dir.filePath("photo.png");
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QString bad = dir.filePath("broken.png");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }
    open(mEnumaratios::Clienti, [](wCliFor& w) {
        for (cmdIcon* b : {w.cmdImgOpen, w.cmdImgClear, w.cmdImgDownload}) EXPECT_FALSE(b->isEnabled());
        w.cmdImgOpen_Click();
    });
    EXPECT_TRUE(scripted.ui.shown.empty()) << "no dialog with no record";
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (5, 2, 'Rossi', 'M')");
    auto stored = [&] { return cell("AN03_CLIENTI", "AN03_PICTURE", "AN03_ID", 5); };
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        ASSERT_TRUE(w.cmdImgOpen->isEnabled());
        scripted.ui.AnswerFile(png);
        w.cmdImgOpen_Click();
        EXPECT_NE(stored(), "<null>") << "stored at once";
        ASSERT_TRUE(w.imgPICTURE->DispPicture);
        EXPECT_EQ(w.imgPICTURE->DispPicture->Width(), 4);
        EXPECT_TRUE(w.imgPICTURE->ToSave);

        w.DataCtrl->cmdSave->click();
        scripted.ui.AnswerFile(bad);
        w.cmdImgOpen_Click();
        EXPECT_EQ(boxes().size(), 1) << "the reason is shown";
        EXPECT_NE(stored(), "<null>") << "the stored photo stays";
        ASSERT_TRUE(w.imgPICTURE->DispPicture);
        EXPECT_EQ(w.imgPICTURE->DispPicture->Width(), 4) << "the field stays";
        EXPECT_FALSE(w.imgPICTURE->ToSave);

        const QString out = dir.filePath("out.png");
        w.cmdImgClear_Click();
        EXPECT_FALSE(w.imgPICTURE->ToSave);
        scripted.ui.AnswerFile(out);
        w.cmdImgDownload_Click();
        EXPECT_EQ(QImage(out).size(), QSize(4, 3)) << "the stored photo, not the cleared field";
        w.DataCtrl->cmdSave->click();
        EXPECT_EQ(stored(), "<null>") << "the save after a clear removes it";
        w.cmdImgDownload_Click();  // nothing stored: no dialog
    });
}

// The stored photo saved to a file: a read that another copy locks out is
// told once, by the store, with the sentence of a held file; a file that
// cannot be written is told by the window.
TEST_F(Register, APhotoThatCannotBeSavedIsToldOnce) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (5, 2, 'Rossi', 'M')");
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath("photo.png");
    ASSERT_TRUE(image.save(png));
    db.SetBusyTimeout(1);
    orv::Database other(path);
    other.SetAutoCommit(true);
    ASSERT_TRUE(other.Connect());
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        scripted.ui.AnswerFile(png);
        w.cmdImgOpen_Click();
        ASSERT_TRUE(other.ExecuteSQL("BEGIN EXCLUSIVE"));
        w.cmdImgDownload_Click();
        ASSERT_TRUE(other.Rollback());
        scripted.ui.AnswerFile(dir.filePath("no such folder/out.png"));
        w.cmdImgDownload_Click();
    });
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2) << shown.join("\n").toStdString();
    EXPECT_EQ(shown[0], "Error|Routine Error GetPicFromDatabase module GESIMG |5 - database is locked\n\n" + Held());
    EXPECT_EQ(shown[1], "Attention|" + dir.filePath("no such folder/out.png") + ": the picture could not be written|");
}

TEST(ContactLinks, WebAndMailAddresses) {
    struct Case {
        const char* typed;
        std::optional<QString> opened;
    };
    const Case web[] = {
        {"  WWW.X.COM/Path ", "http://www.x.com/Path"},
        {"HTTPS://Shop.Example/Cart?Item=A#Top", "https://shop.example/Cart?Item=A#Top"},
        {"http", "http"},
        {"ftp://X.org", "http://ftp://X.org"},
        {"User@Host.COM/A", "http://User@host.com/A"},
        {" ab ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : web) EXPECT_EQ(WebAddressOf(c.typed), c.opened) << c.typed;

    const std::optional<QUrl> mail = MailAddressOf("a@x.test?subject=Hi&body=x#attach");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->toEncoded(), "mailto:a@x.test%3Fsubject%3DHi%26body%3Dx%23attach");
    EXPECT_FALSE(mail->hasQuery());
    EXPECT_FALSE(mail->hasFragment());
    EXPECT_EQ(MailAddressOf("  ")->toEncoded(), "mailto:%20%20");
    EXPECT_FALSE(MailAddressOf(""));
}

TEST_F(Register, LinkButtonsHandTheAddressesOn) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_EMAIL, AN03_URL) VALUES "
        "(1, 2, 'R', 'M', 'm@x.test?cc=evil@y.test', ' WWW.X.COM/Path ')");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        scripted.ui.AnswerUrl(true);
        EXPECT_FALSE(w.txtEMAIL->ActionButton());
        scripted.ui.AnswerUrl(true);
        w.txtURL->Cmd->click();
        w.txtURL->SetStringValue("ab");
        w.txtURL->Cmd->click();
    });
    ASSERT_EQ(scripted.ui.shown.size(), 2u);
    EXPECT_EQ(scripted.ui.shown[0].url.toEncoded(), "mailto:m@x.test%3Fcc%3Devil@y.test");
    EXPECT_EQ(scripted.ui.shown[1].url.toString(), "http://www.x.com/Path");
    EXPECT_TRUE(boxes().isEmpty());

    // No program takes them: the user is told what could not be opened.
    scripted.ui.shown.clear();
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        scripted.ui.AnswerUrl(false);
        w.txtEMAIL->Cmd->click();
        scripted.ui.AnswerUrl(false);
        w.txtURL->Cmd->click();
    });
    EXPECT_EQ(boxes(), QStringList({"Attention|This could not be opened:|m@x.test?cc=evil@y.test",
                                    "Attention|This could not be opened:|http://www.x.com/Path"}));
}

// Tab walks the window's own order and the frames' row by row; the fields
// outside the window (key, owner, GUID, stamps) are never reached, so no
// typing lands in them. The side buttons of e-mail, web and date are their
// fields' own second stop.
TEST_F(Register, TabFollowsTheFormsOrderAndNeverReachesTheHiddenFields) {
    users();
    login(2, 0, true);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Alfa', 'A'), "
        "(2, 2, 'Beta', 'B')");
    // Each field's text box, and its button where it shows one.
    const QStringList fields = {
        "txtRAGSOC.QLineEdit",        "txtNOME.QLineEdit",        "txtCOGNOME.QLineEdit",       "txtPIVA.QLineEdit",
        "txtCODICEFISCALE.QLineEdit", "txtINDIRIZZO.QLineEdit",   "txtCAP.QLineEdit",           "txtLOCALITA.QLineEdit",
        "txtPROVINCIA.QLineEdit",     "txtTELEFONO.QLineEdit",    "txtTELINTERNO.QLineEdit",    "txtFAX.QLineEdit",
        "txtCELLULARE.QLineEdit",     "txtEMAIL.QLineEdit",       "txtEMAIL.QPushButton",       "txtURL.QLineEdit",
        "txtURL.QPushButton",         "txtDATANASCITA.QLineEdit", "txtDATANASCITA.QPushButton", "cboSESSO.QComboBox",
        "txtLOCNASCITA.QLineEdit",    "txtPROVNASCITA.QLineEdit", "txtNTESSERASAN.QLineEdit",   "txtPESO.QLineEdit",
        "txtALTEZZA.QLineEdit",       "txtCODICE.QLineEdit"};
    // On the first row the navigator's first and previous buttons are off.
    const QStringList bar = {"cmdLast", "cmdNext", "cmdSave", "cmdDelete", "cmdNew"};
    const QStringList forward = QStringList{"DataView.ZarnDataGrid"} + fields +
                                QStringList{"imgPICTURE.orv::Canvas", "txtNOTE.QTextEdit"} + bar +
                                QStringList{"cmdAnnulla", "txtSearch.QLineEdit"};
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward << "txtSearch.QLineEdit";
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        const struct {
            QWidget* start;
            bool backwards;
            QStringList expected;
        } walks[] = {{w.txtSearch, false, forward}, {w.txtSearch, true, backward}};
        for (const auto& walk : walks)
            EXPECT_EQ(TabWalk(&w, walk.start, int(walk.expected.size()), walk.backwards).join(' ').toStdString(),
                      walk.expected.join(' ').toStdString())
                << (walk.backwards ? "Shift+Tab" : "Tab");
        // Seven Tabs from the notes, a 2 typed and Save: the owner stays.
        TabWalk(&w, w.txtNOTE, 7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        w.DataCtrl->cmdSave->click();
        for (QWidget* hidden :
             {static_cast<QWidget*>(w.txtID), static_cast<QWidget*>(w.txtID_AN02), static_cast<QWidget*>(w.txtGUID),
              static_cast<QWidget*>(w.txtLASTDATE), static_cast<QWidget*>(w.txtLASTTIME)})
            EXPECT_FALSE(hidden->isAncestorOf(QApplication::focusWidget())) << hidden->objectName().toStdString();
    });
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID_AN02", 1), "2");
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ID_AN02", 2), "2");
}

// The sex list holds its two entries once; a stored "Female" shows as
// stored, opening the record changes nothing, and a save keeps it.
TEST_F(Register, AStoredSexOpensAndSavesAsStored) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_SESSO) VALUES "
        "(1, 2, 'Rossi', 'Maria', 1)");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        QApplication::processEvents();
        EXPECT_EQ(w.cboSESSO->Cmb->count(), 2);
        EXPECT_EQ(w.cboSESSO->StringValue(), "Female");
        w.DataCtrl->CheckToSaveBefore();
        EXPECT_FALSE(w.DataCtrl->ToSave) << "nothing changed by opening";
        w.DataCtrl->cmdSave->click();
        w.cmdAnnulla->click();
        EXPECT_TRUE(w.IsClosed());
    });
    EXPECT_TRUE(boxes().isEmpty()) << "Close asks nothing";
    EXPECT_EQ(column(mEnumaratios::Clienti, "_SESSO", 1), "1");
}

// New while a search shows one row: the form stands on the new row, and
// what is typed for it is saved into it, not into the found one.
TEST_F(Register, NewDuringASearchStandsOnTheNewRow) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Alfa', 'A'), "
        "(2, 2, 'Beta', 'B')");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.txtSearch->txtFind->setText("Beta");
        w.txtSearch->SearchNow();
        ASSERT_EQ(w.DataCtrl->lblInfo->text(), "1 / 1");
        w.DataCtrl->cmdNew->click();
        EXPECT_EQ(w.txtID->IntegerValue(), 3);
        EXPECT_EQ(w.DataCtrl->lblInfo->text(), "3 / 3");
        EXPECT_TRUE(w.txtSearch->txtFind->text().isEmpty()) << "the search no longer in force";
        w.txtCOGNOME->SetStringValue("Gamma");
        w.DataCtrl->cmdSave->click();
    });
    EXPECT_EQ(column(mEnumaratios::Clienti, "_COGNOME", 3), "Gamma");
    EXPECT_EQ(column(mEnumaratios::Clienti, "_COGNOME", 2), "Beta");
    EXPECT_TRUE(boxes().isEmpty());
}

// A date of birth typed without Return is saved as Return would take it
// where Return reads the typing as a day, and what is stored is what the
// field shows; other typing stops the save, naming the field, writes nothing
// and keeps the typing.
TEST_F(Register, ADateTypedWithoutReturnIsSavedAsReturnTakesIt) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_DATANASCITA, "
        "AN03_ORA_LASTMOD) VALUES (1, 2, 'Rossi', 'Maria', '1980-02-03', 'old')");
    DateTestClock dayFirst;  // today 14 March 2025
    struct Case {
        TypedDateCase typing;
        bool withReturn;
    };
    std::vector<Case> cases;
    for (const TypedDateCase& c : kTypedDates)
        for (const bool withReturn : {false, true}) cases.push_back({c, withReturn});
    // Typing Return would empty: stored as no date after Return, refused without.
    for (const char* typed : {"123456789", "//"}) cases.push_back({{typed, "", false}, false});
    for (const auto& [c, withReturn] : cases) {
        SCOPED_TRACE(c.trace(withReturn));
        std::optional<orv::Date> shown;
        open(
            mEnumaratios::Clienti,
            [&](wCliFor& w) {
                TypeDate(*w.txtDATANASCITA, c.typed, withReturn);
                w.txtPIVA->SetStringValue("IT1");
                w.DataCtrl->cmdSave->click();
                EXPECT_EQ(w.txtDATANASCITA->StringValue(), c.refused(withReturn) ? c.typed : c.afterReturn);
                EXPECT_EQ(w.txtPIVA->StringValue(), "IT1");
                shown = w.txtDATANASCITA->DateValue();
            },
            dayFirst.Clock());
        if (!c.refused(withReturn)) {
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" / ").toStdString();
            ASSERT_TRUE(shown);
            EXPECT_EQ(column(mEnumaratios::Clienti, "_DATANASCITA", 1), shown->SQLDate());
            EXPECT_EQ(column(mEnumaratios::Clienti, "_PIVA", 1), "IT1");
            exec(
                "UPDATE AN03_CLIENTI SET AN03_DATANASCITA = '1980-02-03', AN03_PIVA = NULL, "
                "AN03_ORA_LASTMOD = 'old'");
            continue;
        }
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Attention|Unable to save|Date of birth: \"%1\" is not a date. "
                                                      "Type it as DD/MM/YYYY.")
                                           .arg(c.typed)});
        EXPECT_EQ(column(mEnumaratios::Clienti, "_DATANASCITA", 1), "1980-02-03");
        EXPECT_EQ(column(mEnumaratios::Clienti, "_PIVA", 1), "<null>");
        EXPECT_EQ(column(mEnumaratios::Clienti, "_ORA_LASTMOD", 1), "old") << "no stamp of a save that did not happen";
        scripted.ui.shown.clear();
    }
}

// A weight or height beyond the whole numbers a column holds: the save
// says which field and why, and writes nothing.
TEST_F(Register, AnOutOfRangeNumberIsRefusedNamingItsField) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Rossi', 'M')");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.txtALTEZZA->Txt->setText("99999999999999999999");
        w.DataCtrl->cmdSave->click();
    });
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(
        boxes()[0].startsWith("Error|Unable to save|4 - Can not save record: Tall: 99999999999999999999 is out of "
                              "range: whole numbers go from "))
        << boxes()[0].toStdString();
    EXPECT_EQ(column(mEnumaratios::Clienti, "_ALTEZZA", 1), "<null>");
}

// The navigator's failures to insert, save or delete are told, with its
// code and reason; the typing stays.
TEST_F(Register, TheNavigatorsFailuresAreTold) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Rossi', 'M')");
    const struct {
        const char* trigger;
        bool edited;  // New drops no typing: it asks first
        std::function<void(wCliFor&)> step;
        QString box;
    } cases[] = {
        {"INSERT", false, [](wCliFor& w) { w.DataCtrl->cmdNew->click(); },
         "Error|Unable to create a new record|19 - refused"},
        {"UPDATE", true, [](wCliFor& w) { w.DataCtrl->cmdSave->click(); },
         "Error|Unable to save|4 - Can not save record: refused"},
        {"DELETE", true,
         [this](wCliFor& w) {
             scripted.ui.AnswerButton(App::kYes());
             w.DataCtrl->cmdDelete->click();
         },
         "Error|Unable to delete|1 - Can not delete record: refused"},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON AN03_CLIENTI BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(c.trigger));
        open(mEnumaratios::Clienti, [&](wCliFor& w) {
            if (c.edited) w.txtPIVA->SetStringValue("IT1");
            c.step(w);
            EXPECT_EQ(w.txtPIVA->StringValue(), c.edited ? "IT1" : "") << c.trigger;
            EXPECT_EQ(boxes().value(boxes().size() - 1), c.box) << c.trigger;
        });
        exec("DROP TRIGGER refuse");
        scripted.ui.shown.clear();
    }
    EXPECT_EQ(column(mEnumaratios::Clienti, "_PIVA", 1), "<null>");
    EXPECT_EQ(query("SELECT * FROM AN03_CLIENTI")->RowCount(), 1);
}

// A new row stored but not read back: the user is told it was saved, not
// that it could not be made, and it is in the table once.
TEST_F(Register, ANewRowStoredButNotShownIsToldAsSaved) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Rossi', 'M')");
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        // The list reads while the table holds one row; past that, an integer overflow.
        w.DataCtrl->SQLQuery =
            "SELECT * FROM AN03_CLIENTI WHERE CASE WHEN (SELECT count(*) FROM AN03_CLIENTI) > 1 "
            "THEN abs(-9223372036854775807 - 1) ELSE 1 END";
        w.DataCtrl->SQLQueryValues = {};
        w.DataCtrl->cmdNew->click();
    });
    EXPECT_EQ(boxes().filter(QRegularExpression("^Error\\|")),
              (QStringList{"Error|The new record was saved but could not be shown again. Do not add it again.|1 - "
                           "integer overflow"}));
    EXPECT_EQ(query("SELECT * FROM AN03_CLIENTI")->RowCount(), 2);
}

// Another program holds the file's write lock: Save, Delete and New each
// tell the database's reason, once. Save and Delete keep the typing; New,
// whose question let it go, leaves no record shown to type into.
TEST_F(Register, StepsUnderAHeldLockTellTheirReason) {
    users();
    login(2, 0);
    exec("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_ID_AN02, AN03_COGNOME, AN03_NOME) VALUES (1, 2, 'Rossi', 'M')");
    orv::Database locker(path);
    ASSERT_TRUE(locker.Connect().ok());
    open(mEnumaratios::Clienti, [&](wCliFor& w) {
        w.DataCtrl->SQLiteDatabase->SetBusyTimeout(0);  // the held lock fails at once
        ASSERT_TRUE(locker.BeginWrite().ok());
        w.txtPIVA->SetStringValue("IT1");
        w.DataCtrl->cmdSave->click();
        scripted.ui.AnswerButton(App::kYes());
        w.DataCtrl->cmdDelete->click();
        EXPECT_EQ(w.txtPIVA->StringValue(), "IT1");
        scripted.ui.AnswerButton(App::kYes());  // the unsaved changes may go
        w.DataCtrl->cmdNew->click();
        EXPECT_FALSE(w.RecordShown());
        EXPECT_FALSE(w.txtPIVA->isEnabled());
        ASSERT_TRUE(locker.Rollback().ok());
    });
    EXPECT_EQ(boxes().filter(QRegularExpression("^Error\\|")),
              (QStringList{"Error|Unable to save|4 - Can not save record: database is locked\n\n" + Held(),
                           "Error|Unable to delete|1 - Can not delete record: database is locked\n\n" + Held(),
                           "Error|Unable to create a new record|5 - database is locked\n\n" + Held()}));
    EXPECT_EQ(query("SELECT * FROM AN03_CLIENTI")->RowCount(), 1);
    EXPECT_EQ(column(mEnumaratios::Clienti, "_PIVA", 1), "<null>");
}

// The date field reads back what it shows in the system's own order.
TEST_F(Register, DateOfBirthSurvivesLoadAndSaveInEachLocale) {
    users();
    login(2, 0);
    exec(
        "INSERT INTO AN04_FORNITORI (AN04_ID, AN04_ID_AN02, AN04_RAGSOC, AN04_DATANASCITA) VALUES (1, 2, 'Acme', "
        "'1980-02-03')");
    for (const char* name : {"C", "en_US", "it_IT"}) {
        const QLocale locale(QString::fromLatin1(name));
        ZarnDateClock clock = ZarnDateClock::System();
        clock.ShortDate = [locale](const orv::Date& d) {
            return locale.toString(QDate(int(d.Year()), int(d.Month()), int(d.Day())), QLocale::ShortFormat);
        };
        open(
            mEnumaratios::Fornitori,
            [&](wCliFor& w) {
                ASSERT_TRUE(w.txtDATANASCITA->DateValue()) << name;
                EXPECT_EQ(w.txtDATANASCITA->DateValue()->SQLDate(), "1980-02-03") << name;
                w.DataCtrl->cmdSave->click();
                EXPECT_EQ(w.DataCtrl->ErrorCode, 0) << name << w.DataCtrl->ErrorMessage.toStdString();
            },
            clock);
        EXPECT_EQ(column(mEnumaratios::Fornitori, "_DATANASCITA", 1), "1980-02-03") << name;
    }
}

// The lookups head their lists with the register's texts, translated alike,
// and make no register window for it.
TEST_F(Register, LookupsReadTheRegistersTexts) {
    orv::SetLocalizationTable({{"wCliFor.kLblNome", "Nome"}, {"wCliFor.kLblUrl", "Sito"}});
    wLookUp* lookup = wLookUp::Get(&db);
    EXPECT_EQ(lookup->lst->headerItem()->text(2), "Nome");
    EXPECT_EQ(lookup->lst->headerItem()->text(9), "Sito");
    EXPECT_EQ(wCliForTexts::LookupHeadings().size(), 10);
    for (QWidget* widget : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<wCliFor*>(widget));
    lookup->deleteLater();
}

}  // namespace
