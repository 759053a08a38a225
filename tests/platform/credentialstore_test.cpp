/*
 * Checks the password store against a running Secret Service and against a session bus that does
 * not exist. The same program plays both parts: the last test starts it again with a marker in the
 * environment, and the marker makes the child test run while the others skip. Tests that need the
 * service skip unless the environment announces one.
 */
#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

using orv::CredentialStore;

namespace {

bool haveStore() { return qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"); }
// Set only for the process that the last test starts. It also keeps that process from starting
// another.
bool isChild() { return qEnvironmentVariableIsSet("ORVALEN_CREDENTIAL_CHILD"); }

// The text of a read: the password, "<none>" for no entry, "<failed>".
QString readText(const QString& service, const QString& account) {
    const orv::Result<std::optional<QString>> r = CredentialStore::Read(service, account);
    return !r ? QStringLiteral("<failed>") : r->value_or(QStringLiteral("<none>"));
}

TEST(CredentialStore, StoresReadsAndRemoves) {
    if (isChild()) GTEST_SKIP();
    if (!haveStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    // A fresh name for each run keeps these entries apart from those of earlier runs and of the
    // user.
    const QString service = "Orvalen test " + QUuid::createUuid().toString();
    const orv::Result<bool> exists = CredentialStore::Exists(service, "anna");
    ASSERT_TRUE(exists.ok()) << exists.Error().toStdString();
    EXPECT_FALSE(*exists);
    EXPECT_EQ(readText(service, "anna"), "<none>") << "a missing entry is no failure";

    const orv::Status stored = CredentialStore::Store(service, "anna", "s3cret è");
    ASSERT_TRUE(stored) << stored.Error().toStdString();
    ASSERT_TRUE(CredentialStore::Store(service, "bruno", "other"));
    EXPECT_EQ(readText(service, "anna"), "s3cret è");
    EXPECT_TRUE(CredentialStore::Exists(service, "anna").value_or(false));
    // Storing again under the same service and account replaces the password.
    ASSERT_TRUE(CredentialStore::Store(service, "anna", "changed"));
    EXPECT_EQ(readText(service, "anna"), "changed");
    ASSERT_TRUE(CredentialStore::Store(service, "carla", ""));
    EXPECT_EQ(readText(service, "carla"), "") << "an empty password is a password";

    EXPECT_TRUE(CredentialStore::Remove(service, "anna"));
    // The fallback is the opposite of what is expected, here and in the check for true above, so a
    // failed call cannot pass for the right answer.
    EXPECT_FALSE(CredentialStore::Exists(service, "anna").value_or(true));
    EXPECT_TRUE(CredentialStore::Remove(service, "anna")) << "removing a missing entry";
    EXPECT_EQ(readText(service, "bruno"), "other") << "other accounts untouched";
    // The store outlives the test, so the remaining entries are removed by hand.
    EXPECT_TRUE(CredentialStore::Remove(service, "bruno"));
    EXPECT_TRUE(CredentialStore::Remove(service, "carla"));
}

// A window closed while the store answers (its wait runs the window's
// events) stays until the code that waited is done, then closes.
TEST(CredentialStore, AWindowClosedDuringItsWaitClosesAfterIt) {
    if (isChild()) GTEST_SKIP();
    if (!haveStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    const QString service = "Orvalen test " + QUuid::createUuid().toString();
    QWidget window;
    window.show();
    bool stoodAfter = false, done = false;
    // Queued, so that the code runs inside the event loop started by the wait at the end of the
    // test.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // Posted before the store is asked, so the close is delivered while Exists waits. The
            // window must still be visible when Exists returns.
            QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
            EXPECT_TRUE(CredentialStore::Exists(service, "anna").ok());
            stoodAfter = window.isVisible();
            done = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && !window.isVisible(); }, 60000));
    EXPECT_TRUE(stoodAfter);
}

// Runs in a child process whose session bus does not exist.
TEST(CredentialStoreChild, FailsClearlyWithoutAStore) {
    if (!isChild()) GTEST_SKIP() << "run by CredentialStore.NoStoreFailsClearlyAndKeepsNothing";
    const orv::Status stored = CredentialStore::Store("Orvalen test", "anna", "secret");
    EXPECT_FALSE(stored);
    EXPECT_TRUE(stored.Error().startsWith("The system's credential store is not available: "))
        << stored.Error().toStdString();
    // The prefix alone has 48 characters, so more than 50 means that at least three characters of
    // reason follow it.
    EXPECT_GT(stored.Error().size(), 50);
    const orv::Result<std::optional<QString>> read = CredentialStore::Read("Orvalen test", "anna");
    EXPECT_FALSE(read);
    EXPECT_FALSE(read.Error().isEmpty());
    // Removing a missing entry succeeds when a store answers, so this failure shows that an absent
    // store is not mistaken for an absent entry.
    EXPECT_FALSE(CredentialStore::Remove("Orvalen test", "anna"));
    const orv::Result<bool> exists = CredentialStore::Exists("Orvalen test", "anna");
    EXPECT_FALSE(exists.ok());
    EXPECT_FALSE(exists.Error().isEmpty());
    printf("message: %s\n", qPrintable(stored.Error()));
}

TEST(CredentialStore, NoStoreFailsClearlyAndKeepsNothing) {
    if (isChild()) GTEST_SKIP();
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVALEN_CREDENTIAL_CHILD", "1");
    // No socket exists at this path, so the child cannot reach the session bus of its parent.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvalen-bus");
    // Home, configuration and data folders all point into the temporary folder, so a password file
    // written to any of them would be found by the search below.
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.remove("DISPLAY");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CredentialStoreChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code is also 0 when the test was skipped or the filter matched nothing. Only this
    // line proves that it ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    // Nothing was written anywhere in clear: the child's home stays empty of it.
    QProcess grep;
    // "secret" is the password the child tried to store. grep lists the files that contain it, so
    // empty output means none does.
    grep.start("grep", QStringList{"-r", "-l", "secret", home.path()});
    grep.waitForFinished();
    EXPECT_TRUE(grep.readAllStandardOutput().isEmpty());
}

}  // namespace
