// The users window over a real database file: opening by mode and rights,
// the grid, showing a user (the password placeholders), the save rules in
// order with their boxes, New and Delete, and the layout by rights.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include "../zarnfields/AppearanceScope.h"
#include "TabWalk.h"
#include "UsersWindowFixture.h"
#include "controls/wColor.h"
#include "foundation/ErrorReporter.h"
#include "foundation/PasswordHash.h"
#include "platform/Rectangle.h"
#include "windows/Form.h"
#include "windows/wUtenti/PageButtons.h"
#include "windows/wUtenti/UserPasswords.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditText.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a box explains of a step that another copy's hold of the file refused.
QString Locked() { return "5 - database is locked\n\n" + ErrorReporter::kHeldByAnotherCopy(); }

using UserPasswords::Placeholder;

TEST_F(UsersWindowTest, OpensByModeAndPurgesTheNewRowAtClosing) {
    const int64_t b = host.addUser("bruno", "Bianchi");
    const int64_t a = host.addUser("anna", "Alfa");
    App::cSelUser->IdUtente = b;
    // Mode 2 without an id: the shown user's row, found by id wherever it sorts.
    open(2, -1, [&](wUtenti& w) {
        ASSERT_EQ(w.GRD->RowCount(), 3);
        EXPECT_EQ(w.GRD->Cell(0, 1), "Alfa");
        EXPECT_EQ(w.GRD->Cell(2, 1), "SUPER");
        EXPECT_EQ(shownId(w), b);
        EXPECT_EQ(w.IdSelezionato, b);
        EXPECT_EQ(w.txtUsername->StringValue(), "bruno");
        EXPECT_TRUE(w.cmdElimina->isEnabled());
        EXPECT_EQ(App::cSelUser->IdUtente, b);
    });
    open(2, a, [&](wUtenti& w) {
        EXPECT_EQ(shownId(w), a);
        // Centred over the main window (at 100, 80 and 1000 by 700), within the frame's margin.
        EXPECT_NEAR(w.x(), 205, 3);
        EXPECT_NEAR(w.y(), 80 + (700 - w.height()) / 2, 3);
    });
    // An id that no row holds selects nobody; a mode of neither kind shows nothing.
    open(2, 9999, [&](wUtenti& w) {
        EXPECT_EQ(w.GRD->SelectedRow(), -1);
        EXPECT_EQ(w.GRD->NRigaGriglia(9999), -1);
        EXPECT_EQ(w.GRD->NRigaGriglia(0), 0);
    });
    open(0, -1, [&](wUtenti& w) { EXPECT_EQ(w.GRD->RowCount(), 0); });

    // Mode 1: the users in order, then the new row holding only its id, selected.
    int64_t fresh = 0;
    open(1, -1, [&](wUtenti& w) {
        ASSERT_EQ(w.GRD->RowCount(), 4);
        EXPECT_EQ(w.GRD->SelectedRow(), 3);
        fresh = w.GRD->IdOfRow(3);
        EXPECT_EQ(w.IdSelezionato, fresh);
        for (int c = 1; c < GridUtenti::kColumns; ++c) EXPECT_EQ(w.GRD->Cell(3, c), "") << c;
        EXPECT_EQ(host.col(fresh, "AN02_FLGADMIN"), "False");
        EXPECT_EQ(host.col(fresh, "AN02_FLGPSWOBB"), "False");
        EXPECT_EQ(host.col(fresh, "AN02_TIPOANAG"), "0");
        EXPECT_EQ(host.col(fresh, "AN02_COLORE"), "&c247FF4");
        EXPECT_TRUE(w.cmdElimina->isEnabled());
    });
    EXPECT_EQ(host.col(fresh, "AN02_ID"), "<no row>") << "closing purged the never-filled row";
    EXPECT_EQ(host.col(b, "AN02_USERNAME"), "bruno");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(UsersWindowTest, AFailedInsertAddsNoRowAndShowsWhy) {
    host.exec("CREATE TRIGGER no_insert BEFORE INSERT ON AN02_UTENTI BEGIN SELECT RAISE(ABORT, 'full'); END");
    open(1, -1, [&](wUtenti& w) {
        EXPECT_EQ(w.GRD->RowCount(), 1);
        EXPECT_EQ(w.GRD->SelectedRow(), -1);
        EXPECT_EQ(w.IdSelezionato, 0);
    });
    // New while a user is shown: the form lets go of him.
    open(2, 1, [&](wUtenti& w) {
        w.cmdNuovo->click();
        EXPECT_EQ(w.GRD->SelectedRow(), -1);
        EXPECT_EQ(w.IdSelezionato, 0);
        EXPECT_EQ(w.txtUsername->StringValue(), "");
        EXPECT_FALSE(w.txtUsername->Txt->isEnabled()) << "nothing typed reaches the shown user";
        EXPECT_FALSE(w.cmdSalva->isEnabled());
    });
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& box : shown) {
        EXPECT_TRUE(box.startsWith("Error|Unable to save|19 - ")) << box.toStdString();
        EXPECT_TRUE(box.contains("full")) << box.toStdString();
    }
}

TEST_F(UsersWindowTest, AnEmptyTableGetsExactlyOneNewUser) {
    wUtenti& w = wUtenti::Instance(host);
    w.ModalRunner = [&](wUtenti& win) {
        host.exec("DELETE FROM AN02_UTENTI");
        win.InserisceRigaVuota();
        ASSERT_EQ(win.GRD->RowCount(), 1);
        EXPECT_EQ(win.GRD->SelectedRow(), 0);
        EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI"), 1);
    };
    w.ShowModal(0, -1);
}

TEST_F(UsersWindowTest, GridStripesFollowTheAppearance) {
    host.addUser("b", "Beta");
    host.addUser("c", "Gamma");
    struct Case {
        bool dark;
        QColor even, odd;
    };
    for (const Case& c : {Case{false, QColor(241, 242, 242), QColor(225, 225, 225)},
                          Case{true, QColor(24, 25, 27), QColor(34, 35, 36)}}) {
        const AppearanceScope look(c.dark);
        EXPECT_EQ(orv::toQColor(GridUtenti::CellBackgroundPaint(0)), c.even);
        EXPECT_EQ(orv::toQColor(GridUtenti::CellBackgroundPaint(1)), c.odd);
        GridUtenti grid;
        grid.Store = &host.store;
        grid.resize(400, 200);
        ASSERT_TRUE(grid.PopolaGrigliaUtenti());
        ASSERT_EQ(grid.RowCount(), 3);
        const QImage shot = grid.grab().toImage();
        const int h = grid.StripeHeight(), top = grid.header()->height();
        // Rows 0 to 2, then two places below the last user.
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(shot.pixelColor(300, top + row * h + h / 2), row % 2 ? c.odd : c.even)
                << "dark " << c.dark << " row " << row;
    }
}

// The password fields as a user is shown: stored password and required flag.
TEST_F(UsersWindowTest, PasswordPlaceholdersAsTheUserIsShown) {
    const QString hash = QString::fromStdString(pwhash::Hash("secret"));
    struct Case {
        QString stored;
        QString required;
        QString shown;
        bool enabled;
    };
    const Case cases[] = {{hash, "True", Placeholder(), true},
                          {hash, "False", "", false},
                          {"", "True", "", true},
                          {"", "false", "", false}};
    for (const Case& c : cases) {
        const int64_t id = host.addUser("u" + c.required + QString::number(c.stored.size()), "R", false,
                                        "AN02_PASSWORD, AN02_FLGPSWOBB", {c.stored, c.required});
        open(2, id, [&](wUtenti& w) {
            for (ZarnEditText* t : {w.txtPassword, w.txtConfPsw}) {
                EXPECT_EQ(t->StringValue(), c.shown) << c.required.toStdString();
                EXPECT_EQ(t->isEnabled(), c.enabled);
                EXPECT_EQ(t->Required, c.enabled);
                EXPECT_TRUE(t->Password());
            }
        });
    }
}

TEST_F(UsersWindowTest, ShowsTheColumnsAsStored) {
    const int64_t id = host.addUser(
        "mario", "Rossi", true,
        "AN02_COLORE, AN02_TIPOANAG, AN02_SMTP_ON, AN02_AUTH_ON, AN02_SSL_TIPO, AN02_ACC_TEST_OK, AN02_NOTE",
        {"&c4986E7", 2, 1, 2, orv::SqlValue(), orv::SqlValue(), "notes"});
    host.exec("UPDATE AN02_UTENTI SET AN02_COLORE = '', AN02_TIPOANAG = NULL WHERE AN02_ID = 1");
    open(2, id, [&](wUtenti& w) {
        EXPECT_EQ(w.rctColor->FillColor(), orv::RGB(73, 134, 231));
        EXPECT_TRUE(w.rbtTipoAnag[1]->isChecked());
        EXPECT_TRUE(w.chkAdmin->isChecked());
        EXPECT_TRUE(w.chkAccUsaServer->isChecked());
        EXPECT_FALSE(w.chkAccAuth->isChecked()) << "only 1 ticks it";
        EXPECT_FALSE(w.txtAccUser->isEnabled());
        EXPECT_TRUE(w.txtAccServer->isEnabled());
        EXPECT_EQ(w.cboAccSSL->currentIndex(), 0);
        EXPECT_FALSE(w.TestOKShown());
        EXPECT_EQ(w.lblValId->text(), QString::number(id));
        // The page buttons choose the page; showing a user keeps it.
        w.segAnag->Choose(2);
        EXPECT_EQ(w.pageAnag->currentIndex(), 2);
        w.GRD->SelectRow(w.GRD->NRigaGriglia(1));
        EXPECT_EQ(w.pageAnag->currentIndex(), 2);
        EXPECT_EQ(w.txtUsername->StringValue(), "SUPER");
        EXPECT_FALSE(w.cmdElimina->isEnabled()) << "the logged-in user";
        EXPECT_EQ(w.rctColor->FillColor(), 0u) << "no colour text reads black";
        EXPECT_TRUE(w.rbtTipoAnag[0]->isChecked()) << "NULL is shared";
        // A click that leaves no row selected shows the last row again.
        w.GRD->clearSelection();
        EXPECT_EQ(shownId(w), 1);
    });
}

// Saving: the rules in order, each with its box, nothing written when one refuses.
class UsersSave : public UsersWindowTest {
protected:
    void SetUp() override {
        UsersWindowTest::SetUp();
        other = host.addUser("bruno", "Bianchi");
        scripted.ui.AcknowledgeNotices(true);
    }
    // The form of the user shown, saved; the boxes it showed.
    QStringList save(wUtenti& w) {
        boxes();
        w.cmdSalva->click();
        icons.clear();
        for (const auto& m : scripted.ui.Messages()) icons.push_back(m.icon);
        return boxes();
    }
    int64_t other = 0;
    std::vector<orv::MessageIcon> icons;  // of the boxes of the last save
};

TEST_F(UsersSave, RulesInOrderWithTheirBoxes) {
    open(2, other, [&](wUtenti& w) {
        // The name of another user: the caution box, the name emptied, nothing written.
        w.txtUsername->SetStringValue("  SUPER ");
        w.txtRagSoc->SetStringValue("changed");
        EXPECT_EQ(save(w), QStringList{"Attention|Unable to save \n\nExisting username|"});
        EXPECT_EQ(icons, std::vector{orv::MessageIcon::Caution});
        EXPECT_EQ(w.txtUsername->StringValue(), "");
        EXPECT_EQ(host.col(other, "AN02_RAGSOC"), "Bianchi");
        // A name differing in letter case only is another name.
        w.txtUsername->SetStringValue("super");
        w.chkPswObb->setChecked(true);
        EXPECT_EQ(save(w), QStringList{"User|Unable to save|Required field missing"});
        w.txtPassword->SetStringValue("Secret ");
        w.txtConfPsw->SetStringValue(" secret");
        EXPECT_EQ(save(w), QStringList{"User|Unable to save|Incorrect password"}) << "letter case counts";
        EXPECT_TRUE(w.txtPassword->Txt->hasFocus() || !w.isActiveWindow());
        w.txtConfPsw->SetStringValue("  Secret");
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_EQ(host.col(other, "AN02_USERNAME"), "super");
        EXPECT_EQ(host.col(other, "AN02_RAGSOC"), "changed");
        EXPECT_TRUE(pwhash::Verify(host.col(other, "AN02_PASSWORD").toStdString(), "Secret"));
        EXPECT_EQ(w.txtPassword->StringValue(), Placeholder()) << "shown again as stored";
        EXPECT_EQ(shownId(w), other);
        EXPECT_EQ(w.txtAccPorta->text(), "0");
        EXPECT_EQ(host.col(other, "AN02_SMTP_PORTA"), "0");
        EXPECT_EQ(host.col(other, "AN02_FLGADMIN"), "FALSE");
        EXPECT_EQ(host.col(other, "AN02_FLGPSWOBB"), "True");

        // The only super user keeps his rights.
        w.GRD->SelectRow(w.GRD->NRigaGriglia(1));
        w.chkAdmin->setChecked(false);
        const auto stop = save(w);
        EXPECT_EQ(stop, QStringList{"Attention|Unable to save \n\nThere are no more \"Super User\" users.|"});
        EXPECT_EQ(icons, std::vector{orv::MessageIcon::Stop});
        EXPECT_EQ(host.col(1, "AN02_FLGADMIN"), "True");
    });
}

TEST_F(UsersSave, TheNameCheckComesBeforeTheRequiredFields) {
    host.addUser("", "Nameless");
    open(2, other, [&](wUtenti& w) {
        w.txtUsername->SetStringValue("  ");
        EXPECT_EQ(save(w), QStringList{"Attention|Unable to save \n\nExisting username|"});
    });
}

// Another copy of the program deleted the shown user: Save says so, writes
// no row, and the form keeps what was typed, on the same user.
TEST_F(UsersSave, AUserDeletedMeanwhileIsNotSavedAndTheTypingStays) {
    open(2, other, [&](wUtenti& w) {
        w.txtRagSoc->SetStringValue("Bianchi & Co.");
        w.txtNome->setText("Bruno");
        w.txaNote->setPlainText("typed before the save");
        host.exec("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(other)});
        EXPECT_EQ(save(w), QStringList{"User|Unable to save|The user is no longer in the database: another user may "
                                       "have deleted it."});
        EXPECT_EQ(host.col(other, "AN02_ID"), "<no row>") << "not made again";
        EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI"), 1);
        EXPECT_EQ(host.col(1, "AN02_RAGSOC"), "SUPER");
        EXPECT_EQ(shownId(w), other);
        EXPECT_EQ(w.IdSelezionato, other);
        EXPECT_EQ(w.txtRagSoc->StringValue(), "Bianchi & Co.");
        EXPECT_EQ(w.txtNome->text(), "Bruno");
        EXPECT_EQ(w.txaNote->toPlainText(), "typed before the save");
        EXPECT_EQ(w.txtUsername->StringValue(), "bruno");
    });
}

TEST_F(UsersSave, PlaceholdersKeepClearOrReplaceByTheEditedFlag) {
    const QString hash = QString::fromStdString(pwhash::Hash("old"));
    host.exec("UPDATE AN02_UTENTI SET AN02_PASSWORD = ?, AN02_FLGPSWOBB = 'True' WHERE AN02_ID = ?",
              {hash, static_cast<long long>(other)});
    open(2, other, [&](wUtenti& w) {
        // Untouched: the stored hash stays as it is.
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_EQ(host.col(other, "AN02_PASSWORD"), hash);
        // One field typed over, the other still the placeholder: the confirmation rule.
        w.txtPassword->SetStringValue("new");
        EXPECT_EQ(save(w), QStringList{"User|Unable to save|Incorrect password"});
        EXPECT_EQ(host.col(other, "AN02_PASSWORD"), hash);
        // The placeholder's own text typed again is a password like any other.
        w.txtPassword->SetStringValue(Placeholder());
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_TRUE(pwhash::Verify(host.col(other, "AN02_PASSWORD").toStdString(), Placeholder().toStdString()));
        // Both emptied with the box unticked: no password.
        w.chkPswObb->setChecked(false);
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_EQ(host.col(other, "AN02_PASSWORD"), "");
        EXPECT_EQ(host.col(other, "AN02_FLGPSWOBB"), "False");
    });
}

TEST_F(UsersSave, AFailedReadOfTheNameCheckStopsTheSave) {
    open(2, other, [&](wUtenti& w) {
        w.txtRagSoc->SetStringValue("changed");
        host.db.SetDatabaseFile(host.dir.filePath("missing.orvalendb"));
        const QStringList shown = save(w);
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_TRUE(shown[0].startsWith("Error|Routine LeggiUtenti module UTENTI|"));
        host.db.SetDatabaseFile(host.path);
    });
    EXPECT_EQ(host.col(other, "AN02_RAGSOC"), "Bianchi");
}

TEST_F(UsersSave, ANewUserIsSavedAndSortedWhereHeBelongs) {
    open(1, -1, [&](wUtenti& w) {
        const int64_t fresh = w.IdSelezionato;
        w.txtRagSoc->SetStringValue("Aaron");
        w.txtUsername->SetStringValue("aaron");
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_EQ(w.GRD->SelectedRow(), 0);
        EXPECT_EQ(shownId(w), fresh);
        // New twice leaves one never-filled row; Delete's question "No" keeps it.
        w.cmdNuovo->click();
        w.cmdNuovo->click();
        EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI WHERE AN02_USERNAME = ''"), 1);
        EXPECT_EQ(w.GRD->RowCount(), 4);
    });
    EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI"), 3);
}

TEST_F(UsersSave, DeleteTakesTheUserAndHisDataButNeverTheLastSuperUserNorTheLoggedIn) {
    host.exec("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO) VALUES (?, 'his')", {static_cast<long long>(other)});
    open(2, other, [&](wUtenti& w) {
        scripted.ui.AnswerButton("No");
        w.cmdElimina->click();
        EXPECT_EQ(host.col(other, "AN02_USERNAME"), "bruno");
        EXPECT_EQ(shownId(w), other);
        scripted.ui.AnswerButton(App::kYes());
        w.cmdElimina->click();
        EXPECT_EQ(host.col(other, "AN02_ID"), "<no row>");
        EXPECT_EQ(host.count("SELECT COUNT(*) FROM EV01_EVENTI"), 0);
        EXPECT_EQ(w.GRD->RowCount(), 1);
        EXPECT_EQ(w.GRD->SelectedRow(), 0);
        boxes();
        // The logged-in user, even with his button pressed by code.
        scripted.ui.AnswerButton(App::kYes());
        w.cmdElimina_Action();
        EXPECT_EQ(boxes().last(), "User|Unable to delete|" + wUtenti::kUtenteCollegato());
        EXPECT_EQ(host.col(1, "AN02_USERNAME"), "SUPER");
    });
    // The only super user, shown to another super user who logged in meanwhile.
    const int64_t second = host.addUser("carla", "Carla", false);
    UsersTestHost::LogIn(second, true);
    open(2, 1, [&](wUtenti& w) {
        scripted.ui.AnswerButton(App::kYes());
        w.cmdElimina->click();
        EXPECT_EQ(boxes().last(), "User|Unable to delete|There are not more directors");
        EXPECT_EQ(host.col(1, "AN02_USERNAME"), "SUPER");
    });
}

// Another copy of the program holds the file's write lock while it saves:
// Save, Delete, the picture, New and the closing each tell the database's
// reason in the error box and the program goes on. The form keeps the
// typing, which saves once the file is free; a New that could not begin
// leaves nobody shown, so that nothing typed next reaches the shown user.
TEST_F(UsersSave, UnderAHeldLockEveryStepTellsItsReasonAndKeepsTheTyping) {
    host.db.SetBusyTimeout(0);  // the held lock fails at once
    orv::Database locker(host.path);
    ASSERT_TRUE(locker.Connect());
    const QString file = host.dir.filePath("face.png");
    QImage face(20, 10, QImage::Format_RGB32);
    face.fill(QColor(20, 200, 40));
    ASSERT_TRUE(face.save(file, "PNG"));
    host.exec("UPDATE AN02_UTENTI SET AN02_PICTURE = ? WHERE AN02_ID = ?",
              {orv::Blob{orv::Picture(face).ToPNG()}, static_cast<long long>(other)});
    const QString locked = Locked();
    open(2, other, [&](wUtenti& w) {
        ASSERT_TRUE(w.picImage->GetImage());
        w.txtRagSoc->SetStringValue("Bianchi & Co.");
        w.txaNote->setPlainText("typed while the file was held");
        ASSERT_TRUE(locker.BeginWrite());
        EXPECT_EQ(save(w), QStringList{"Error|Routine Error AggiornaRiga module UTENTI|" + locked});
        scripted.ui.AnswerButton(App::kYes());
        w.cmdElimina->click();
        scripted.ui.AnswerFile(file);
        w.cmdImgOpen_Click();
        w.cmdImgClear_Click();
        EXPECT_EQ(boxes().filter(QRegularExpression("^Error\\|")),
                  (QStringList{"Error|Unable to delete|" + locked, "Error|Unable to save|" + locked,
                               "Error|Unable to save|" + locked}));
        EXPECT_EQ(shownId(w), other);
        EXPECT_EQ(w.IdSelezionato, other);
        EXPECT_EQ(w.GRD->RowCount(), 2) << "no new user";
        EXPECT_EQ(w.txtRagSoc->StringValue(), "Bianchi & Co.");
        EXPECT_EQ(w.txaNote->toPlainText(), "typed while the file was held");
        EXPECT_TRUE(w.picImage->GetImage()) << "the picture is still stored";
        EXPECT_EQ(host.col(other, "AN02_RAGSOC"), "Bianchi");

        ASSERT_TRUE(locker.Rollback());
        EXPECT_EQ(save(w), QStringList{});
        EXPECT_EQ(host.col(other, "AN02_RAGSOC"), "Bianchi & Co.");
        EXPECT_EQ(host.col(other, "AN02_NOTE"), "typed while the file was held");

        ASSERT_TRUE(locker.BeginWrite());
        w.cmdNuovo->click();
        EXPECT_EQ(boxes(), QStringList{"Error|Routine Error CancellaRigheVuote module UTENTI |" + locked});
        EXPECT_EQ(w.GRD->SelectedRow(), -1);
        EXPECT_EQ(w.IdSelezionato, 0);
        EXPECT_EQ(w.txtRagSoc->StringValue(), "");
        ASSERT_TRUE(w.picImage->GetImage());
        EXPECT_EQ(w.picImage->GetImage()->Width(), 1) << "the empty field's picture";
        EXPECT_FALSE(w.txtRagSoc->Txt->isEnabled()) << "no typing";
        EXPECT_FALSE(w.cmdSalva->isEnabled());
        EXPECT_FALSE(w.cmdElimina->isEnabled());
        EXPECT_EQ(w.GRD->RowCount(), 2) << "no new user";
        ASSERT_TRUE(locker.Rollback());
        // A row chosen again takes typing again.
        w.GRD->SelectRow(w.GRD->NRigaGriglia(other));
        EXPECT_EQ(w.txtRagSoc->StringValue(), "Bianchi & Co.");
        EXPECT_TRUE(w.txtRagSoc->Txt->isEnabled());
        EXPECT_TRUE(w.cmdSalva->isEnabled() && w.cmdElimina->isEnabled());
        w.cmdNuovo->click();
        EXPECT_EQ(w.GRD->RowCount(), 3);
        ASSERT_TRUE(locker.BeginWrite());
    });
    // The closing's purge: its box, and the never-filled user waits for the next one.
    EXPECT_EQ(boxes().filter(QRegularExpression("^Error\\|")),
              QStringList{"Error|Routine Error CancellaRigheVuote module UTENTI |" + locked});
    ASSERT_TRUE(locker.Rollback());
    EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI"), 3);
    EXPECT_EQ(scripted.ui.QuitCount(), 0) << "a busy file is never fatal";
}

// Opened to add a user while another copy holds the file: no row, and why.
TEST_F(UsersWindowTest, ANewUserUnderAHeldLockSaysWhy) {
    host.db.SetBusyTimeout(0);
    orv::Database locker(host.path);
    ASSERT_TRUE(locker.Connect());
    ASSERT_TRUE(locker.BeginWrite());
    open(1, -1, [&](wUtenti& w) {
        EXPECT_EQ(w.GRD->RowCount(), 1);
        EXPECT_EQ(w.GRD->SelectedRow(), -1);
    });
    ASSERT_TRUE(locker.Rollback());
    EXPECT_EQ(boxes(), (QStringList{"Error|Unable to save|" + Locked(),
                                    "Error|Routine Error CancellaRigheVuote module UTENTI |" + Locked()}));
    EXPECT_EQ(scripted.ui.QuitCount(), 0);
}

TEST_F(UsersWindowTest, WithoutASelectedRowTheRowActionsDoNothing) {
    open(0, -1, [&](wUtenti& w) {
        w.cmdSalva->click();
        w.cmdElimina_Action();
        w.cmdImgOpen_Click();
        w.cmdImgClear_Click();
        w.cmdImgDownload_Click();
        w.rctColor_MouseUp(1, 1);
        w.cmdTestAccount->click();
        EXPECT_TRUE(scripted.ui.shown.empty());
    });
    EXPECT_EQ(host.col(1, "AN02_RAGSOC"), "SUPER");
}

TEST_F(UsersWindowTest, LayoutByRights) {
    open(2, 1, [&](wUtenti& w) {
        // The window is its form and the menu bar above it.
        const int bar = Form::BarHeight(&w);
        EXPECT_EQ(w.size(), QSize(wUtenti::kWidth, wUtenti::kHeight + bar));
        EXPECT_EQ(w.minimumSize(), QSize(790, 600 + bar));
        EXPECT_TRUE(w.GRD->isVisible() && w.chkAdmin->isVisible() && w.cmdNuovo->isVisible());
        EXPECT_EQ(w.segAnag->geometry(), QRect(0, 235, 300, 24));
        // Wider and taller: the grid takes both, the buttons follow their edges.
        w.resize(890, 650 + bar);
        EXPECT_EQ(w.GRD->geometry(), QRect(0, 0, 890, 280));
        EXPECT_EQ(w.cmdNuovo->geometry().topLeft(), QPoint(800, 618));
        EXPECT_EQ(w.cmdAnnulla->geometry().topLeft(), QPoint(10, 618));
        EXPECT_EQ(w.pageAnag->geometry(), QRect(0, 307, 890, 301));
    });
    const int64_t own = host.addUser("ugo", "Ugo");
    UsersTestHost::LogIn(own, false);
    open(2, own, [&](wUtenti& w) {
        EXPECT_FALSE(w.GRD->isVisible());
        EXPECT_FALSE(w.chkAdmin->isVisible());
        EXPECT_FALSE(w.cmdNuovo->isVisible());
        EXPECT_FALSE(w.cmdElimina->isVisible());
        EXPECT_TRUE(w.cmdSalva->isVisible() && w.cmdAnnulla->isVisible());
        EXPECT_EQ(Form::Content(&w)->height(), wUtenti::kReducedHeight);
        EXPECT_EQ(w.height(), wUtenti::kReducedHeight + Form::BarHeight(&w));
        EXPECT_EQ(w.minimumHeight(), w.maximumHeight());
        // The page buttons and the bottom buttons are inside the form.
        EXPECT_GE(w.segAnag->geometry().top(), 0);
        EXPECT_LE(w.cmdSalva->geometry().bottom(), Form::Content(&w)->height());
        EXPECT_EQ(shownId(w), own);
        EXPECT_EQ(w.txtUsername->StringValue(), "ugo");

        // His rights stay his own, and another user's record is not his to save.
        w.chkAdmin->setChecked(true);
        w.cmdSalva->click();
        EXPECT_EQ(host.col(own, "AN02_FLGADMIN"), "FALSE");
        boxes();
        w.GRD->SelectRow(w.GRD->NRigaGriglia(1));
        w.txtRagSoc->SetStringValue("taken over");
        w.cmdSalva->click();
        EXPECT_EQ(boxes(), QStringList{"User|Unable to save|" + wUtenti::kSoloPropriUtente()});
        EXPECT_EQ(host.col(1, "AN02_RAGSOC"), "SUPER");
    });
    // Opened on another user's record, or to add one, he gets his own.
    for (int64_t stato : {1, 2}) open(stato, 1, [&](wUtenti& w) { EXPECT_EQ(shownId(w), own); });
    EXPECT_EQ(host.count("SELECT COUNT(*) FROM AN02_UTENTI"), 2) << "no new row";
}

TEST_F(UsersWindowTest, TextsAreTheirDefaults) {
    EXPECT_EQ(wUtenti::kAnagrafica(), "Registries ");
    EXPECT_EQ(wUtenti::kAccServer(), "Server SMTP ");
    EXPECT_EQ(wUtenti::kSuperUserRequired(), "There are no more \"Super User\" users.");
    open(0, -1, [&](wUtenti& w) {
        EXPECT_EQ(w.windowTitle(), "Users");
        EXPECT_EQ(w.GRD->headerItem()->text(0), "ID");
        EXPECT_EQ(w.GRD->headerItem()->text(9), "Fax");
        EXPECT_EQ(w.GRD->headerItem()->text(14), "Name/Surname");
        EXPECT_EQ(w.GRD->headerItem()->text(15), "Surname");
        EXPECT_EQ(w.GRD->columnWidth(0), 0);
        EXPECT_EQ(w.rbtTipoAnag[1]->text(), "Private");
        EXPECT_EQ(w.lblAccUser1->text(), "Port");
        EXPECT_FALSE(w.lblValId->isVisible());
        EXPECT_FALSE(w.txtAccServer->isEnabled());
        EXPECT_TRUE(w.txtAccNomeVis->isEnabled());
    });
}

TEST_F(UsersWindowTest, TheColourIsChosenUnderTheSwatchAndStoredBySave) {
    const int64_t id = host.addUser("anna", "Anna", false, "AN02_COLORE", {"&c112233"});
    open(2, id, [&](wUtenti& w) {
        int rounds = 0;
        w.ColorRunner = [&](wColor& pop) {
            ++rounds;
            EXPECT_EQ(pop.SelectedColor, orv::RGB(0x11, 0x22, 0x33));
            EXPECT_EQ(pop.pos(), w.rctColor->mapToGlobal(QPoint(0, w.rctColor->height())));
            pop.SelectedColor = orv::RGB(0xE7, 0x4C, 0x3C);
        };
        QTest::mousePress(w.rctColor, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(w.rctColor, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(rounds, 1);
        EXPECT_EQ(w.rctColor->FillColor(), orv::RGB(0xE7, 0x4C, 0x3C));
        EXPECT_EQ(host.col(id, "AN02_COLORE"), "&c112233") << "nothing stored before Save";
        w.cmdSalva->click();
    });
    EXPECT_EQ(host.col(id, "AN02_COLORE"), "&cE74C3C");
}

// A file that is no picture stores nothing, says why, and leaves the shown
// picture as it was.
TEST_F(UsersWindowTest, AFileThatIsNoPictureIsRefusedAndChangesNothing) {
    const int64_t id = host.addUser("anna", "Anna");
    const QString file = host.dir.filePath("notes.jpg");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    open(2, id, [&](wUtenti& w) {
        const auto imageOf = [&] { return w.picImage->GetImage() ? w.picImage->GetImage()->image() : QImage(); };
        const QImage before = imageOf();
        scripted.ui.AnswerFile(file);
        w.cmdImgOpen_Click();
        EXPECT_EQ(host.col(id, "AN02_PICTURE"), "<null>");
        EXPECT_EQ(imageOf(), before);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(App::kAttenzione() + "|\"notes.jpg\"")) << shown[0].toStdString();
    });
}

// Files dropped on the picture: the field shows exactly what the row holds,
// after the drop and when the user is shown again; a refusal is one box.
TEST_F(UsersWindowTest, ADroppedPictureIsShownAsStored) {
    const int64_t id = host.addUser("anna", "Anna");
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(host.dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return f.fileName();
    };
    QImage old(8, 8, QImage::Format_ARGB32);
    old.fill(QColor(20, 40, 200));
    host.exec("UPDATE AN02_UTENTI SET AN02_PICTURE = ? WHERE AN02_ID = ?",
              {orv::Blob{orv::Picture(old).ToPNG()}, static_cast<long long>(id)});
    QImage face(40, 30, QImage::Format_ARGB32);
    face.fill(QColor(200, 40, 40));
    const QString picture = host.dir.filePath("face.png");
    ASSERT_TRUE(face.save(picture, "PNG"));
    const QString text = put("notes.txt", "a text file");
    const QString broken = put("broken.png", "not a picture");

    const auto stored = [&] {
        const auto rs =
            host.query("SELECT AN02_PICTURE FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(id)});
        const auto p = orv::Picture::FromPNG(rs->IdxField(1).BlobValue());
        return p ? p->image().convertToFormat(QImage::Format_ARGB32) : QImage();
    };
    open(2, id, [&](wUtenti& w) {
        const auto shown = [&] {
            return w.picImage->GetImage() ? w.picImage->GetImage()->image().convertToFormat(QImage::Format_ARGB32)
                                          : QImage();
        };
        const auto drop = [&](const QStringList& paths) {
            QList<QUrl> urls;
            for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
            QMimeData mime;
            mime.setUrls(urls);
            QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.picImage->pic(), &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent e(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.picImage->pic(), &e);
        };
        w.segAnag->Choose(1);
        ASSERT_EQ(shown().size(), QSize(8, 8));
        boxes();

        // A text file, then a picture: the picture is stored, and shown as stored.
        drop({text, picture});
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(stored().size(), QSize(40, 30));
        EXPECT_EQ(shown(), stored());
        w.GRD->SelectRow(w.GRD->NRigaGriglia(1));
        w.GRD->SelectRow(w.GRD->NRigaGriglia(id));
        EXPECT_EQ(shown(), stored()) << "shown again from the row";

        // A picture file that holds no picture: one box, nothing changes.
        drop({broken});
        const QStringList refused = boxes();
        ASSERT_EQ(refused.size(), 1) << refused.join("\n").toStdString();
        EXPECT_TRUE(refused[0].contains("broken.png")) << refused[0].toStdString();
        EXPECT_EQ(stored().size(), QSize(40, 30));
        EXPECT_EQ(shown(), stored());
    });
}

TEST_F(UsersWindowTest, PictureActionsWriteAtOnce) {
    const int64_t id = host.addUser("anna", "Anna");
    const QString file = host.dir.filePath("face.jpg");
    QImage face(40, 30, QImage::Format_RGB32);
    face.fill(QColor(200, 40, 40));
    ASSERT_TRUE(face.save(file, "JPG"));
    open(2, id, [&](wUtenti& w) {
        scripted.ui.AnswerFile(file);
        w.cmdImgOpen_Click();
        EXPECT_NE(host.col(id, "AN02_PICTURE"), "<null>") << "stored without a save";
        ASSERT_TRUE(w.picImage->GetImage());
        EXPECT_EQ(w.picImage->GetImage()->image().width(), 40);
        scripted.ui.AnswerFile({});
        w.cmdImgOpen_Click();
        EXPECT_NE(host.col(id, "AN02_PICTURE"), "<null>") << "a cancelled dialog changes nothing";
        w.cmdImgClear_Click();
        EXPECT_EQ(host.col(id, "AN02_PICTURE"), "<null>");
        // Nothing stored: saving it to a file asks for no file.
        w.cmdImgDownload_Click();
    });
    EXPECT_FALSE(scripted.ui.HasPendingAnswers());
}

TEST_F(UsersWindowTest, AccountBoxesEnableTheirFields) {
    open(2, 1, [&](wUtenti& w) {
        w.chkAccUsaServer->setChecked(true);
        EXPECT_TRUE(w.txtAccServer->isEnabled() && w.txtAccPorta->isEnabled() && w.cboAccSSL->isEnabled());
        EXPECT_TRUE(w.chkAccAuth->isChecked() && w.chkAccAuth->isEnabled());
        EXPECT_TRUE(w.txtAccUser->isEnabled() && w.txtAccPass->isEnabled() && w.chkAccShowPass->isEnabled());
        w.txtAccPass->setText("typed");
        w.chkAccShowPass->setChecked(true);
        EXPECT_EQ(w.txtAccPass->echoMode(), QLineEdit::Normal);
        w.chkAccUsaServer->setChecked(false);
        EXPECT_FALSE(w.chkAccAuth->isChecked() || w.txtAccPass->isEnabled() || w.chkAccShowPass->isEnabled());
        EXPECT_EQ(w.txtAccPass->text(), "typed");
        EXPECT_EQ(w.txtAccPass->echoMode(), QLineEdit::Normal) << "unticking the login keeps the mask as it is";
    });
}

// No button of the window stands for Return, on any page, whatever holds the focus.
TEST_F(UsersWindowTest, NoButtonIsTheDefaultOnAnyPage) {
    open(2, 1, [&](wUtenti& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        for (int page = 0; page < 3; ++page) {
            w.segAnag->Choose(page);
            for (QPushButton* b : w.findChildren<QPushButton*>()) {
                if (!b->isVisible()) continue;
                b->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                for (const QPushButton* any : w.findChildren<QPushButton*>())
                    EXPECT_FALSE(any->isDefault() || any->autoDefault())
                        << "page " << page << ": " << any->text().toStdString() << " with the focus on "
                        << b->text().toStdString();
            }
        }
        // Return on a page button changes no page.
        w.segAnag->Choose(0);
        w.segAnag->Segment(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.segAnag->Segment(2), Qt::Key_Return);
        EXPECT_EQ(w.pageAnag->currentIndex(), 0);
        // The arrows go from page button to page button, choosing as they go.
        w.segAnag->Segment(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.segAnag->Segment(0), Qt::Key_Right);
        EXPECT_EQ(w.pageAnag->currentIndex(), 1);
    });
}

// The Tab key walks each page in the form's order, and the reduced window
// without the controls it hides. The page buttons and the register's radio
// pair are one stop each, on the chosen one (the arrows move within them),
// also where the second is chosen.
TEST_F(UsersWindowTest, TabWalksTheFormInItsOrder) {
    const auto page0 = [](int kind) {
        return QStringList{"txtRagSoc.QLineEdit",
                           "txtIndirizzo",
                           "txtCap",
                           "txtLocalita",
                           "txtProvincia",
                           "txtPIva",
                           "txtNome",
                           "txtCognome",
                           "txtUsername.QLineEdit",
                           "chkAdmin",
                           "chkPswObb",
                           "txtPassword.QLineEdit",
                           "txtConfPsw.QLineEdit",
                           "txtTelInterno",
                           "txtTelefono",
                           "txtFax",
                           "txtCellulare",
                           "txtUrl",
                           QStringLiteral("rbtTipoAnag[%1]").arg(kind)};
    };
    const QStringList page1{"txtCodice", "txtCodFiscale", "txaNote", "picImage.orv::Canvas"};
    const QStringList page2{"txtAccNomeVis", "txtEmail",       "chkAccUsaServer", "txtAccServer",
                            "txtAccPorta",   "cboAccSSL",      "chkAccAuth",      "txtAccUser",
                            "txtAccPass",    "chkAccShowPass", "cmdTestAccount"};
    const QStringList bottom{"cmdSalva", "cmdNuovo", "cmdAnnulla"};
    const auto pages = [](int page) { return QStringList{QStringLiteral("segAnag.QPushButton(%1)").arg(page)}; };
    QStringList reduced = page0(0);
    reduced.removeOne("txtRagSoc.QLineEdit");
    reduced.removeOne("chkAdmin");
    struct Case {
        const char* what;
        bool super;
        int page;
        int kind;  // the shared or private choice
        const char* start;
        QStringList expected;
    };
    const Case cases[] = {
        {"registry page", true, 0, 0, "GRD", pages(0) + page0(0) + bottom + QStringList{"GRD"}},
        {"private registry", true, 0, 1, "GRD", pages(0) + page0(1) + bottom + QStringList{"GRD"}},
        {"additional data", true, 1, 0, "GRD", pages(1) + page1 + bottom + QStringList{"GRD"}},
        {"mail account", true, 2, 0, "GRD", pages(2) + page2 + bottom + QStringList{"GRD"}},
        {"reduced window", false, 0, 0, "txtRagSoc",
         reduced + QStringList{"cmdSalva", "cmdAnnulla"} + pages(0) + QStringList{"txtRagSoc.QLineEdit"}},
    };
    const int64_t own = host.addUser("ugo", "Ugo");
    for (const Case& c : cases) {
        UsersTestHost::LogIn(c.super ? 1 : own, c.super);
        open(2, c.super ? 1 : own, [&](wUtenti& w) {
            // Every field enabled, so that the walk meets each of them.
            w.chkPswObb->setChecked(true);
            w.chkAccUsaServer->setChecked(true);
            w.rbtTipoAnag[c.kind]->setChecked(true);
            w.segAnag->Choose(c.page);
            QWidget* start = w.findChild<QWidget*>(c.start);
            ASSERT_NE(start, nullptr) << c.start;
            EXPECT_EQ(TabWalk(&w, start, int(c.expected.size())).join(" ").toStdString(),
                      c.expected.join(" ").toStdString())
                << c.what;
        });
    }
}

}  // namespace
