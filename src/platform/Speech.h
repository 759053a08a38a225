#pragma once
// Speaking texts through the system's synthesizer. Speak returns at once;
// an interrupting text cuts off what is being spoken, any other waits for
// it. The synthesizer of Qt 6.4 only cuts off (its say() stops the text in
// progress), so the texts that wait are queued here.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orv {

// What a synthesizer offers the queue.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // False without a synthesizer or an audio output: nothing is spoken.
    virtual bool Usable() const = 0;
    // Speaks the text, cutting off the one in progress.
    virtual void Say(const QString& text) = 0;
    virtual void Stop() = 0;
    virtual bool Speaking() const = 0;
    // Why the engine cannot speak; empty while it can.
    virtual QString Problem() const = 0;
    // Raised when a text has been spoken to its end or stopped.
    std::function<void()> Finished;
};

// Qt TextToSpeech on the system's default engine.
std::unique_ptr<SpeechEngine> SystemSpeechEngine();

class Speech {
public:
    // The engine is made at the first text spoken, so a program that never
    // speaks never loads a synthesizer.
    using EngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;
    explicit Speech(EngineMaker make = SystemSpeechEngine);
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    void Speak(const QString& text, bool interrupt);
    // The texts waiting for the one in progress.
    const QStringList& Waiting() const { return waiting_; }
    // The engine, made on demand (null when none could be made).
    SpeechEngine* Engine();

private:
    void next();

    EngineMaker make_;
    std::unique_ptr<SpeechEngine> engine_;
    QStringList waiting_;
};

}  // namespace orv
