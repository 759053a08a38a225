/*
 * Checks how a login travels between Login.ini, the system's credential store and the fields of
 * INI. The file holds three lines: the user, a password line that ends up empty once the password
 * has moved into the store, and a flag. GetLogin reads it and ScriviFileLogin writes it, each
 * showing its troubles through the scripted dialogs. The fixture gives each test its own keyring
 * entry, named by a static of INI. The case without a store runs this same program again as a
 * child process, because the bus address has to be wrong from its start.
 */
#include "foundation/INI.h"

#include "ScriptedUi.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "foundation/STARTUP.h"
#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class LoginTest : public DataFolderTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"))
            GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
        file = STARTUP().pathAppIni() + "Login.ini";
        // GetLogin does not make this folder itself: without it the default file cannot be created
        // and the program quits, as a case further down shows.
        QDir().mkpath(STARTUP().pathAppIni());
        // Tests run side by side on one keyring: each has its own entry.
        INI::CredentialService = "Orvalen test " + QUuid::createUuid().toString();
    }
    void TearDown() override {
        EXPECT_TRUE(orv::CredentialStore::Remove(INI::CredentialService, INI::CredentialAccount));
        INI::CredentialService = "Orvalen";
    }
    // A failed read fails the test and then looks like an empty entry. A read that succeeds but
    // finds nothing gives nullopt without a failure.
    std::optional<QString> stored() {
        const auto read = orv::CredentialStore::Read(INI::CredentialService, INI::CredentialAccount);
        EXPECT_TRUE(read) << read.Error().toStdString();
        return read ? *read : std::nullopt;
    }

    QString file;
    INI ini;
    ScriptedUiScope s;
};

TEST_F(LoginTest, MissingFileIsCreatedForSuperWithPasswordRequired) {
    ini.GetLogin();
    EXPECT_EQ(GetFile(file), "SUPER\n\n1\n");
    EXPECT_EQ(ini.LoginUser, "SUPER");
    EXPECT_EQ(ini.LoginPass, "");
    EXPECT_TRUE(ini.LoginReq);
    EXPECT_TRUE(s.ui.shown.empty());
}

// The third line must equal "1" once its line end is taken off, CRLF included: "1\r\n" asks for
// the password, while "1 \r\n" keeps its blank and does not. A missing third line counts as not
// required. Names keep their blanks, lines after the third are ignored, and an empty file gives an
// empty user, not the SUPER of a missing file.
TEST_F(LoginTest, PasswordRequiredOnlyForExactlyOne) {
    struct Case {
        const char* file;
        const char* user;
        bool required;
    } cases[] = {
        {"anna\n\n1\n", "anna", true},
        {"anna\n\n0\n", "anna", false},
        {"anna\n\n", "anna", false},
        {"anna\n", "anna", false},
        {"anna\r\n\r\n1 \r\n", "anna", false},
        {"anna\r\n\r\n1\r\n", "anna", true},
        {"", "", false},
        {" anna \n\n1\nmore\n", " anna ", true},
    };
    for (const auto& c : cases) {
        PutFile(file, c.file);
        // A new object for each row, so that values left from the row before cannot pass for this
        // row's.
        INI fresh;
        fresh.GetLogin();
        EXPECT_EQ(fresh.LoginUser, c.user) << c.file;
        EXPECT_EQ(fresh.LoginReq, c.required) << c.file;
        EXPECT_EQ(GetFile(file), c.file) << "reading leaves the file alone";
    }
}

// The flag 0 stands for a login that does not ask, so its password is worth keeping: GetLogin puts
// it in the store and rewrites the file with an empty second line.
TEST_F(LoginTest, ReadablePasswordMovesIntoTheStoreOnce) {
    PutFile(file, "anna\nsecret pw\n0\n");
    ini.GetLogin();
    EXPECT_EQ(ini.LoginPass, "secret pw");
    EXPECT_EQ(ini.LoginUser, "anna");
    EXPECT_FALSE(ini.LoginReq);
    EXPECT_EQ(GetFile(file), "anna\n\n0\n") << "the readable copy is gone";
    EXPECT_EQ(stored().value_or("<none>"), "secret pw");
    // The file no longer holds the password here, so a second object can only get it from the
    // store.
    INI next;
    next.GetLogin();
    EXPECT_EQ(next.LoginPass, "secret pw") << "from the store at the next start";
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(LoginTest, ReadablePasswordOfALoginThatAsksIsNotKept) {
    PutFile(file, "anna\nsecret pw\n1\n");
    ini.GetLogin();
    EXPECT_TRUE(ini.LoginReq);
    EXPECT_EQ(ini.LoginPass, "");
    EXPECT_EQ(GetFile(file), "anna\n\n1\n") << "the readable copy is gone";
    EXPECT_FALSE(stored().has_value()) << "only a chosen silent login is remembered";
}

TEST_F(LoginTest, WritingKeepsThePasswordOutOfTheFile) {
    ASSERT_TRUE(ini.ScriviFileLogin("bruno", "pw", false));
    EXPECT_EQ(GetFile(file), "bruno\n\n0\n");
    EXPECT_EQ(stored().value_or("<none>"), "pw");
    // A marker: writing the file must leave the fields in memory as they are.
    ini.LoginUser = "unchanged";
    // Same user as before, so the entry made by the first call has to be removed, not just left
    // unwritten.
    ASSERT_TRUE(ini.ScriviFileLogin("bruno", "", true));
    EXPECT_EQ(GetFile(file), "bruno\n\n1\n");
    EXPECT_FALSE(stored().has_value()) << "an empty password leaves none remembered";
    EXPECT_EQ(ini.LoginUser, "unchanged");
    // A line end pasted into the name never moves the flag to another line.
    ASSERT_TRUE(ini.ScriviFileLogin("bru\r\nno\n", "", true));
    // With its line ends kept, the name would fill two lines and push the flag to the fifth. The
    // third would then be empty and the login would stop asking for the password.
    EXPECT_EQ(GetFile(file), "bruno\n\n1\n");
    ini.GetLogin();
    EXPECT_TRUE(ini.LoginReq);
}

TEST_F(LoginTest, UnreadableOrUnwritableFileQuitsAfterItsMessages) {
    const char* read = "Error during read the Login file, the App will close";
    const char* write = "Errore during write the Login file, the App will close";
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* explanation;
    };
    // The order matters: the first case leaves a folder where the file belongs, the second tries
    // to write over it, and the third removes the whole settings folder and makes it anew, which
    // clears the way for the file of the last case.
    std::vector<Case> cases = {
        // A folder under the file's name cannot be read, by root either.
        {"folder in its place",
         [&] {
             QDir().mkpath(file);
             ini.GetLogin();
         },
         read},
        {"written over a folder", [&] { EXPECT_FALSE(ini.ScriviFileLogin("anna", "pw", true)); }, write},
        {"no settings folder to create it in",
         [&] {
             QDir(STARTUP().pathAppIni()).removeRecursively();
             ini.GetLogin();
             QDir().mkpath(STARTUP().pathAppIni());
         },
         write},
    };
    if (geteuid() != 0)  // root reads a file whatever its permissions
        cases.push_back({"no read permission",
                         [&] {
                             PutFile(file, "anna\n\n1\n");
                             // The file exists but its owner may only write it, so this is a
                             // failed read and not the missing file that GetLogin would create.
                             QFile::setPermissions(file, QFile::WriteOwner);
                             ini.GetLogin();
                             QFile::remove(file);
                         },
                         read});
    for (const auto& c : cases) {
        // A scope of its own for each case, so messages and quits are counted from zero. The two
        // answers serve the two boxes: first the system's error as "number - text", then the
        // program's own.
        ScriptedUiScope local;
        local.ui.AnswerButton(0);
        local.ui.AnswerButton(0);
        c.call();
        ASSERT_EQ(local.ui.Messages().size(), 2u) << c.name;
        EXPECT_TRUE(QRegularExpression("^\\d+ - .+").match(local.ui.Messages()[0].text).hasMatch())
            << c.name << ": " << local.ui.Messages()[0].text.toStdString();
        EXPECT_EQ(local.ui.Messages()[0].icon, orv::MessageIcon::Note) << c.name << ": a plain box";
        EXPECT_EQ(local.ui.Messages()[1].title, "Login file");
        EXPECT_EQ(local.ui.Messages()[1].text, "Login file error.");
        EXPECT_EQ(local.ui.Messages()[1].explanation.toStdString(), c.explanation) << c.name;
        EXPECT_EQ(local.ui.QuitCount(), 1) << c.name;
    }
    EXPECT_FALSE(stored().has_value()) << "nothing stored for a file that was not written";
}

}  // namespace

namespace {

// Set only by the parent test below. It makes the child's test skip in an ordinary run, and keeps
// a child from starting a further one.
bool isChild() { return qEnvironmentVariableIsSet("ORVALEN_LOGIN_CHILD"); }

// Runs in a child process whose session bus does not exist.
TEST(LoginWithoutStoreChild, ReadablePasswordStaysWhereItWas) {
    if (!isChild()) GTEST_SKIP() << "run by LoginWithoutStore.ReadablePasswordIsNeitherLostNorCopied";
    TempDataFolder data;
    const QString file = STARTUP().pathAppIni() + "Login.ini";
    PutFile(file, "anna\nsecret\n0\n");
    ScriptedUiScope s;
    s.ui.AcknowledgeNotices(true);
    INI ini;
    ini.GetLogin();
    EXPECT_EQ(ini.LoginPass, "secret") << "this run still logs in";
    EXPECT_EQ(GetFile(file), "anna\nsecret\n0\n") << "not emptied while the store refuses it";
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].icon, orv::MessageIcon::Caution);
    EXPECT_TRUE(s.ui.Messages()[0].explanation.startsWith("The system's credential store is not available"));
    // A new password is not written anywhere in clear either.
    EXPECT_TRUE(ini.ScriviFileLogin("anna", "new secret", false));
    // The call succeeds although the store refused the password: user and flag are written, the
    // password line is emptied, and the message is the only trace of the loss.
    EXPECT_EQ(GetFile(file), "anna\n\n0\n");
    EXPECT_EQ(s.ui.Messages().back().text, "The password could not be kept in the system's credential store.");
}

TEST(LoginWithoutStore, ReadablePasswordIsNeitherLostNorCopied) {
    if (isChild()) GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVALEN_LOGIN_CHILD", "1");
    // No socket exists at this path, so the child cannot reach a session bus and with it no Secret
    // Service.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvalen-bus");
    env.remove("DISPLAY");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LoginWithoutStoreChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code alone proves little, since a skipped test also ends with 0. This line of the
    // output appears only if the child's test really ran and passed.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

}  // namespace
