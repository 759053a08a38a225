/*
 * Checks the login settings window against a login file, the ini values and the store behind
 * remembered(). The fixture logs in an administrator named SUPER and hands out the window through
 * window(). A test sets ini first, because the window fills its fields from it on opening, then
 * works the controls and reads back the file, ini and remembered(). Closing only posts the
 * window's deletion, so a test that needs it gone must deliver the deferred events before going
 * on.
 */
#include "windows/wSetting/wSetting.h"

#include "LoginFixture.h"
#include "controls/Gruppo.h"
#include "stores/UTENTI.h"
#include "windows/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

class SettingWindowTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // A skip in the base returns from the base's SetUp alone, so without this check the lines
        // below would still run.
        if (IsSkipped()) return;
        users.DB = &mainDb;
        App::cCurrUser->LoginOK = true;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->Username = "SUPER";
    }
    void TearDown() override {
        // Deleting null does nothing, so this also serves tests whose window has already gone. It
        // comes before the base's TearDown because the window works on host, which is built on
        // mainDb and ini.
        delete wSetting::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginFixture::TearDown();
    }
    wSetting& window() { return wSetting::Instance(host); }
    QStringList listed(wSetting& w) {
        QStringList out;
        for (int i = 0; i < w.cboUser->count(); ++i) out << w.cboUser->itemText(i);
        return out;
    }
    UTENTI users;
    // Members are built in the order they are declared, so users must stay above host, which takes
    // its address.
    LoginTestHost host{mainDb, ini, &users};
};

TEST_F(SettingWindowTest, OpeningShowsTheRememberedLogin) {
    ini.LoginUser = "O'BRIEN";
    ini.LoginPass = "pw'1";
    ini.LoginReq = false;
    wSetting& w = window();
    EXPECT_EQ(listed(w), QStringList({"SUPER", "anna", "o'brien", "nopass", "legacy"})) << "in the table's order";
    EXPECT_EQ(w.cboUser->currentText(), "o'brien") << "letter case ignored";
    EXPECT_EQ(w.txtPassword->text(), "pw'1");
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.optPassword[1]->isChecked());
    EXPECT_FALSE(w.optPassword[0]->isChecked());
    EXPECT_EQ(Form::Content(&w)->size(), QSize(600, 174)) << "below the menu bar";
    EXPECT_EQ(w.windowTitle(), "Setting");
    EXPECT_EQ(w.GrpRicPass->geometry(), QRect(20, 20, 560, 100));
    EXPECT_EQ(w.GrpRicPass->GroupCaption, "Request Password Startup");
    EXPECT_EQ(w.GrpRicPass->GroupColor, 0x636363u) << "grey 99 in the light appearance";
    EXPECT_EQ(w.GrpRicPass->ForeColor, 0xD9D9D9u);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SettingWindowTest, TheLastEqualNameOrElseTheFirstIsSelected) {
    addUser("Beta", hashed("b"), "False", "0", "", "");
    addUser("BETA", hashed("b"), "False", "0", "", "");
    struct Case {
        // Both added names equal "beta" when case is ignored, and the later row, BETA, wins. "
        // beta " gives the same once its blanks are dropped, while "nobody" and the empty name
        // match no row and fall back to the first, SUPER.
        const char* remembered;
        const char* selected;
    } cases[] = {{"beta", "BETA"}, {" beta ", "BETA"}, {"nobody", "SUPER"}, {"", "SUPER"}};
    for (const auto& c : cases) {
        ini.LoginUser = c.remembered;
        wSetting& w = window();
        EXPECT_EQ(w.cboUser->currentText(), c.selected) << c.remembered;
        // The next round needs a new window, since ini.LoginUser is read on opening.
        delete &w;
    }
}

TEST_F(SettingWindowTest, SaveWritesTheLoginWithoutThePasswordInTheFile) {
    ini.LoginUser = "anna";
    ini.LoginReq = true;
    wSetting& w = window();
    ASSERT_TRUE(w.optPassword[0]->isChecked());
    w.optPassword[1]->setChecked(true);
    w.txtPassword->setText("  s3 cret  ");
    w.show();
    QTest::keyClick(w.txtPassword, Qt::Key_Return);  // Return presses Save
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wSetting::Existing(), nullptr) << "closed";
    // The lines are the user, an empty one in place of the password, and 0 or 1 for LoginReq. The
    // password is found through remembered() instead.
    EXPECT_EQ(GetFile(loginFile), "anna\n\n0\n");
    EXPECT_EQ(remembered().value_or("<none>"), "s3 cret") << "blanks around it removed";
    EXPECT_EQ(ini.LoginUser, "anna");
    EXPECT_EQ(ini.LoginPass, "s3 cret");
    EXPECT_FALSE(ini.LoginReq);
    // The next opening shows what was saved.
    wSetting& again = window();
    EXPECT_TRUE(again.optPassword[1]->isChecked());
    EXPECT_EQ(again.cboUser->currentText(), "anna");
    EXPECT_EQ(again.txtPassword->text(), "s3 cret");
    // Asking for the password at start-up keeps none remembered.
    again.optPassword[0]->setChecked(true);
    again.btnSalva->click();
    EXPECT_EQ(GetFile(loginFile), "anna\n\n1\n");
    EXPECT_FALSE(remembered().has_value());
    EXPECT_TRUE(ini.LoginReq);
}

TEST_F(SettingWindowTest, ClosingWritesNothing) {
    // The file starts with 1 and the form is switched to the silent login, so a wrongful save
    // would show as 0 here and as "typed" in remembered().
    PutFile(loginFile, "anna\n\n1\n");
    ini.LoginUser = "anna";
    ini.LoginReq = true;
    for (auto close : std::vector<std::function<void(wSetting&)>>{
             [](wSetting& w) { w.btnAnnulla->click(); },
             [](wSetting& w) { QTest::keyClick(&w, Qt::Key_Escape); },
             [](wSetting& w) { w.close(); },
         }) {
        wSetting& w = window();
        w.show();
        w.optPassword[1]->setChecked(true);
        w.txtPassword->setText("typed");
        close(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(wSetting::Existing(), nullptr);
        EXPECT_EQ(GetFile(loginFile), "anna\n\n1\n");
        EXPECT_TRUE(ini.LoginReq);
        EXPECT_FALSE(remembered().has_value());
    }
}

TEST_F(SettingWindowTest, AnOrdinaryUserSeesOnlyHisOwnLogin) {
    App::cCurrUser->IsAdmin = false;
    App::cCurrUser->Username = "anna";
    ini.LoginUser = "o'brien";
    ini.LoginPass = "pw'1";
    ini.LoginReq = false;
    wSetting& w = window();
    EXPECT_EQ(listed(w), QStringList({"anna"}));
    EXPECT_EQ(w.txtPassword->text(), "") << "another user's password is not shown";
    // LoginReq is false, which would tick the second button if the remembered login were anna's
    // own.
    EXPECT_TRUE(w.optPassword[0]->isChecked()) << "nor whether his login is silent";
    const QString before = GetFile(loginFile);
    w.btnSalva->click();
    EXPECT_EQ(GetFile(loginFile), before) << "asking for his own password changes nobody's remembered login";
    EXPECT_EQ(remembered(), std::optional<QString>()) << "nothing stored";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // His own login, remembered as he typed it, blanks and all.
    ini.LoginUser = " ANNA ";
    ini.LoginPass = "s3cret";
    wSetting& own = window();
    EXPECT_EQ(own.txtPassword->text(), "s3cret");
    EXPECT_TRUE(own.optPassword[1]->isChecked()) << "his login is silent";
    own.btnSalva->click();
    // The name is written as the list spells it, "anna", not as the " ANNA " held in ini.
    EXPECT_EQ(GetFile(loginFile), "anna\n\n0\n");
}

TEST_F(SettingWindowTest, NoUsersLeaveAnEmptyList) {
    // The rows must go before window() is called, because the list is filled on opening.
    exec("DELETE FROM AN02_UTENTI");
    ini.LoginUser = "anna";
    wSetting& w = window();
    EXPECT_EQ(w.cboUser->count(), 0);
    w.optPassword[1]->setChecked(true);
    w.btnSalva->click();
    EXPECT_EQ(GetFile(loginFile), "\n\n0\n") << "saved as it is";
}

}  // namespace
