#include "platform/Speech.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextToSpeech>

namespace orv {

namespace {

class QtSpeechEngine : public SpeechEngine {
public:
    // The synthesizer goes with the application object at the latest: the
    // program's speech may outlive it.
    QtSpeechEngine() : tts_(new QTextToSpeech(QCoreApplication::instance())) {
        // A text handed over is under way until the engine says it speaks it:
        // the stop of the text it cuts off reports meanwhile and is no end.
        QObject::connect(tts_, &QTextToSpeech::stateChanged, tts_, [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Speaking || s == QTextToSpeech::Error) pending_ = false;
            if (s == QTextToSpeech::Speaking || s == QTextToSpeech::Paused || pending_) return;
            if (Finished) Finished();
        });
    }
    ~QtSpeechEngine() override { delete tts_.data(); }
    bool Usable() const override {
        return tts_ && tts_->state() != QTextToSpeech::Error &&
               tts_->errorReason() == QTextToSpeech::ErrorReason::NoError;
    }
    void Say(const QString& text) override {
        if (!tts_) return;
        pending_ = true;
        tts_->say(text);
    }
    void Stop() override {
        if (tts_) tts_->stop();
    }
    bool Speaking() const override { return tts_ && (pending_ || tts_->state() == QTextToSpeech::Speaking); }
    QString Problem() const override {
        if (Usable()) return {};
        const QString why = tts_ ? tts_->errorString() : QString();
        return why.isEmpty() ? QStringLiteral("the speech engine cannot speak") : why;
    }

private:
    QPointer<QTextToSpeech> tts_;
    bool pending_ = false;
};

}  // namespace

std::unique_ptr<SpeechEngine> SystemSpeechEngine() {
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    return std::make_unique<QtSpeechEngine>();
}

Speech::Speech(EngineMaker make) : make_(std::move(make)) {}

Speech::~Speech() {
    if (engine_) engine_->Finished = nullptr;
}

SpeechEngine* Speech::Engine() {
    if (!engine_ && make_) {
        engine_ = make_();
        make_ = nullptr;  // one attempt: a missing engine stays missing
        if (engine_) engine_->Finished = [this] { next(); };
    }
    return engine_.get();
}

void Speech::Speak(const QString& text, bool interrupt) {
    SpeechEngine* engine = Engine();
    if (!engine || !engine->Usable()) {
        waiting_.clear();
        return;
    }
    if (interrupt) {
        waiting_.clear();
        engine->Say(text);
        return;
    }
    if (engine->Speaking() || !waiting_.isEmpty()) {
        waiting_.append(text);
        return;
    }
    engine->Say(text);
}

void Speech::next() {
    // A late report of a text that was cut off finds the next one speaking.
    if (!engine_ || engine_->Speaking() || waiting_.isEmpty()) return;
    if (!engine_->Usable()) {
        waiting_.clear();
        return;
    }
    engine_->Say(waiting_.takeFirst());
}

}  // namespace orv
