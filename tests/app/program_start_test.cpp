// The program itself, started as the start-up benchmark and the start trials
// start it (ORVALEN_EXIT_AFTER_FIRST_PAINT set): a start that stops at a
// window waiting for a person says which, and ends by itself.
#include "HotJournal.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramStart : public testing::Test {
protected:
    // A start that hangs fails once this has passed: not a measure of the start.
    static constexpr int kBound = 120000;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
        // A remembered login of SUPER, so that the start goes straight to its database.
        QFile login(QFileInfo(database).path() + "/Login.ini");
        ASSERT_TRUE(login.open(QIODevice::WriteOnly) && login.write("SUPER\n\n0\n") > 0);
    }

    // The program's standard output up to its end; empty when it did not end
    // by itself (it is killed then).
    QByteArray RunToItsEnd() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        env.insert("ORVALEN_EXIT_AFTER_FIRST_PAINT", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ORVALEN_PROGRAM), {});
        if (!program.waitForFinished(kBound)) {
            program.kill();
            (void)program.waitForFinished(kBound);
            ADD_FAILURE() << "the program was still running: " << program.readAllStandardOutput().toStdString();
            return {};
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        return program.readAllStandardOutput();
    }

    QTemporaryDir home;
    const QString database = home.filePath(".local/share/Orvalen Data/IniFiles/Data.orvalendb");
};

// The refused file's box shows while the main window's first activation
// runs, which keeps the window from closing: a quit alone never ended it.
TEST_F(ProgramStart, EndsAtTheBoxOfARefusedDatabase) {
    QFile junk(database);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(8192, 'x')) == 8192);
    junk.close();
    const QByteArray said = RunToItsEnd();
    EXPECT_TRUE(said.startsWith("waiting at QMessageBox \"Orvalen Database\": The database cannot be used."))
        << said.toStdString();
}

TEST_F(ProgramStart, EndsAtTheNoticeOfAHeldDatabase) {
    ASSERT_TRUE(QFile::copy(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb", database));
    ASSERT_TRUE(QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner));
    {
        orv::Database db(database);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit() && db.Close());
    }
    hotjournal::Holder holder(database);
    ASSERT_TRUE(holder.Holding());
    const QByteArray said = RunToItsEnd();
    EXPECT_TRUE(said.startsWith("waiting at QDialog \"Database\"")) << said.toStdString();
}

}  // namespace
