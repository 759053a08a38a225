// Drawing in a process that can start no more threads, as a machine short of
// memory leaves the program after a large start: the thread kept at launch
// draws the fill, where the pool would otherwise wait for ever for a thread
// it could not start; so it does after other threads came and went since
// the launch, their stacks still held. One that cannot be had at launch is said, and the
// process ends. Each case runs in a process of its own (the test's drawing
// program), under a limit of its address space.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(DrawingThreadTest, AFillIsDrawnWhenNoMoreThreadsCanBeStarted) {
    struct Case {
        const char* mode;
        int exitCode;
        const char* said;
    } cases[] = {{"keep", 0, "drawn"}, {"thread", 0, "drawn"}, {"late", 4, "no drawing thread"}};
    for (const Case& c : cases) {
        QProcess trial;
        trial.start(QStringLiteral(ORVALEN_DRAWING_TRIAL), {QString::fromLatin1(c.mode), QStringLiteral("1")});
        // A bound for a fill that waits for ever, so that the test ends.
        const bool ended = trial.waitForFinished(120000);
        if (!ended) trial.kill();
        trial.waitForFinished();
        const QByteArray said = trial.readAllStandardOutput();
        EXPECT_TRUE(ended) << c.mode << ": still waiting to draw";
        EXPECT_EQ(trial.exitStatus(), QProcess::NormalExit) << c.mode;
        EXPECT_EQ(trial.exitCode(), c.exitCode) << c.mode << ": " << trial.readAllStandardError().toStdString();
        EXPECT_TRUE(said.startsWith(c.said)) << c.mode << ": " << said.toStdString();
    }
}

}  // namespace
