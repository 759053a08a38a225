#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using orv::CredentialStore;

namespace {

bool haveStore() { return qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"); }
bool isChild() { return qEnvironmentVariableIsSet("ORVALEN_CREDENTIAL_CHILD"); }

TEST(CredentialStore, StoresReadsAndRemoves) {
    if (isChild()) GTEST_SKIP();
    if (!haveStore()) GTEST_SKIP() << "needs the Secret Service of scripts/run-tests.sh";
    const QString service = "Orvalen test " + QUuid::createUuid().toString();
    QString err;
    EXPECT_FALSE(CredentialStore::Exists(service, "anna", &err));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_FALSE(CredentialStore::Read(service, "anna", &err).has_value());
    EXPECT_TRUE(err.isEmpty()) << "a missing entry is no failure";

    ASSERT_TRUE(CredentialStore::Store(service, "anna", "s3cret è", &err)) << err.toStdString();
    ASSERT_TRUE(CredentialStore::Store(service, "bruno", "other", &err));
    EXPECT_EQ(CredentialStore::Read(service, "anna", &err).value_or("<none>"), "s3cret è");
    EXPECT_TRUE(CredentialStore::Exists(service, "anna"));
    ASSERT_TRUE(CredentialStore::Store(service, "anna", "changed", &err));
    EXPECT_EQ(CredentialStore::Read(service, "anna").value_or("<none>"), "changed");
    ASSERT_TRUE(CredentialStore::Store(service, "carla", "", &err));
    EXPECT_EQ(CredentialStore::Read(service, "carla").value_or("<none>"), "") << "an empty password is a password";

    EXPECT_TRUE(CredentialStore::Remove(service, "anna", &err));
    EXPECT_FALSE(CredentialStore::Exists(service, "anna"));
    EXPECT_TRUE(CredentialStore::Remove(service, "anna", &err)) << "removing a missing entry";
    EXPECT_EQ(CredentialStore::Read(service, "bruno").value_or("<none>"), "other") << "other accounts untouched";
    CredentialStore::Remove(service, "bruno");
    CredentialStore::Remove(service, "carla");
}

// Runs in a child process whose session bus does not exist.
TEST(CredentialStoreChild, FailsClearlyWithoutAStore) {
    if (!isChild()) GTEST_SKIP() << "run by CredentialStore.NoStoreFailsClearlyAndKeepsNothing";
    QString err;
    EXPECT_FALSE(CredentialStore::Store("Orvalen test", "anna", "secret", &err));
    EXPECT_TRUE(err.startsWith("The system's credential store is not available: ")) << err.toStdString();
    EXPECT_GT(err.size(), 50);
    EXPECT_FALSE(CredentialStore::Read("Orvalen test", "anna", &err).has_value());
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(CredentialStore::Remove("Orvalen test", "anna", &err));
    EXPECT_FALSE(CredentialStore::Exists("Orvalen test", "anna", &err));
    EXPECT_FALSE(err.isEmpty());
    printf("message: %s\n", qPrintable(err));
}

TEST(CredentialStore, NoStoreFailsClearlyAndKeepsNothing) {
    if (isChild()) GTEST_SKIP();
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVALEN_CREDENTIAL_CHILD", "1");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvalen-bus");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.remove("DISPLAY");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CredentialStoreChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    // Nothing was written anywhere in clear: the child's home stays empty of it.
    QProcess grep;
    grep.start("grep", QStringList{"-r", "-l", "secret", home.path()});
    grep.waitForFinished();
    EXPECT_TRUE(grep.readAllStandardOutput().isEmpty());
}

}  // namespace
