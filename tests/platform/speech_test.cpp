// The speech queue over an engine that only cuts off, and one text through
// the system's real engine where the machine can play it.
#include "platform/Speech.h"
#include "FakeSpeechEngine.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTextToSpeech>
#include <gtest/gtest.h>

namespace {

using Queue = FakeSpeech;

TEST(SpeechQueue, ATextThatDoesNotInterruptWaitsForTheOneInProgress) {
    Queue q;
    q.speech.Speak("one", false);
    q.speech.Speak("two", false);
    q.speech.Speak("three", false);
    EXPECT_EQ(q.log, QStringList{"one"});
    EXPECT_EQ(q.speech.Waiting(), (QStringList{"two", "three"}));
    q.engine->End();
    q.engine->End();
    EXPECT_EQ(q.log, (QStringList{"one", "two", "three"})) << "each followed in full";
    q.engine->End();
    EXPECT_TRUE(q.speech.Waiting().isEmpty());
}

TEST(SpeechQueue, AnInterruptingTextCutsOffAndDropsWhatWaits) {
    Queue q;
    q.speech.Speak("row 1", false);
    q.speech.Speak("later", false);
    q.speech.Speak(" , ", true);
    q.speech.Speak("row 2", false);
    EXPECT_EQ(q.log, (QStringList{"row 1", "cut", " , "}));
    EXPECT_EQ(q.speech.Waiting(), QStringList{"row 2"}) << "the stop text is not cut off by the next row";
    q.engine->End();
    EXPECT_EQ(q.log, (QStringList{"row 1", "cut", " , ", "row 2"}));
}

TEST(SpeechQueue, ALateReportOfACutTextStartsNothing) {
    Queue q;
    q.speech.Speak("a", false);
    q.speech.Speak("b", true);
    q.speech.Speak("c", false);
    // The engine's report of the end of "a" arrives after "b" began.
    ASSERT_TRUE(q.engine->Finished);
    q.engine->Finished();
    EXPECT_EQ(q.log, (QStringList{"a", "cut", "b"}));
    EXPECT_EQ(q.speech.Waiting(), QStringList{"c"});
}

TEST(SpeechQueue, WithoutAnEngineOrAudioNothingHappens) {
    orv::Speech none([] { return std::unique_ptr<orv::SpeechEngine>(); });
    none.Speak("hello", false);
    none.Speak("again", true);
    EXPECT_EQ(none.Engine(), nullptr);
    EXPECT_TRUE(none.Waiting().isEmpty());

    QStringList log;
    orv::Speech mute([&log] { return std::make_unique<FakeSpeechEngine>(log, false); });
    mute.Speak("hello", false);
    mute.Speak("again", false);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(mute.Waiting().isEmpty());
}

// The real synthesizer (Debian's flite plugin) speaks one text to its end.
TEST(SystemSpeech, SpeaksOneTextThroughTheRealEngine) {
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
        GTEST_SKIP() << "no flite speech engine installed";
    orv::Speech speech;
    orv::SpeechEngine* engine = speech.Engine();
    ASSERT_NE(engine, nullptr);
    if (!engine->Usable()) GTEST_SKIP() << "no audio output here: " << engine->Problem().toStdString();
    bool finished = false;
    auto chained = engine->Finished;
    engine->Finished = [&] {
        finished = true;
        if (chained) chained();
    };
    speech.Speak(QStringLiteral("Dentist"), false);
    // The engine's own reports end the wait; the bound only keeps a stuck
    // engine from holding the suite.
    for (int turn = 0; turn < 3000 && !finished && engine->Usable(); ++turn) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    if (!engine->Usable()) GTEST_SKIP() << "the audio output refused the speech: " << engine->Problem().toStdString();
    EXPECT_TRUE(finished);
}

}  // namespace
