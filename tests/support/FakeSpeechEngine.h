#pragma once
// A speech engine as Qt 6.4's: Say cuts off the text in progress (logged
// as "cut"); a text speaks until the test ends it.
#include "platform/Speech.h"

#include <QStringList>

class FakeSpeechEngine : public orv::SpeechEngine {
public:
    explicit FakeSpeechEngine(QStringList& log, bool usable = true) : log_(log), usable_(usable) {}
    bool Usable() const override { return usable_; }
    void Say(const QString& text) override {
        if (speaking_) log_ << QStringLiteral("cut");
        log_ << text;
        speaking_ = true;
    }
    void Stop() override { speaking_ = false; }
    bool Speaking() const override { return speaking_; }
    QString Problem() const override { return usable_ ? QString() : QStringLiteral("no audio"); }
    // The text in progress has been spoken to its end.
    void End() {
        speaking_ = false;
        if (Finished) Finished();
    }

private:
    QStringList& log_;
    bool usable_;
    bool speaking_ = false;
};

// A speech over a fake engine, with what it said.
struct FakeSpeech {
    QStringList log;
    FakeSpeechEngine* engine = nullptr;
    orv::Speech speech{[this] {
        auto e = std::make_unique<FakeSpeechEngine>(log);
        engine = e.get();
        return e;
    }};
};
