#pragma once
// Collects what Qt reports as a warning or worse while the log lives (Qt's
// handler before it still prints them). Qt's handler is a plain function, so
// the log in use is reached through one pointer; logs do not nest.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(&WarningLog::Handle)) { active_ = this; }
    ~WarningLog() {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    const QStringList& Warnings() const { return warnings_; }
    std::string Text() const { return warnings_.join("\n").toStdString(); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (active_ && type != QtDebugMsg && type != QtInfoMsg) active_->warnings_ << text;
        if (active_ && active_->previous_) active_->previous_(type, context, text);
    }
    static inline WarningLog* active_ = nullptr;
    QtMessageHandler previous_;
    QStringList warnings_;
};
