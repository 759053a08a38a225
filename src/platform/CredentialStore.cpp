#include "platform/CredentialStore.h"

#include "platform/Waiting.h"

#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>
#include <optional>

namespace orv {

namespace {

// What a finished job left.
struct Outcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString message;
    QString text;
};

// Runs the job to its end in a local event loop (user input excluded). The
// store answers through the event loop, so timers and queued calls of the
// program may run meanwhile: callers ask it with no connection scope open.
template <typename Job>
Outcome runJob(const QString& service, const QString& account, const std::function<void(Job&)>& setUp) {
    Job job(service);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
    if (setUp) setUp(job);
    // As in any wait that runs the window's events: a window closed
    // meanwhile closes after it.
    std::optional<WindowsHeldDuringWait> held;
    if (WindowsHeldDuringWait::Here()) held.emplace();
    EventsRunningWait wait;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&] { wait.Finish(); });
    job.start();
    wait.Run();
    Outcome out;
    out.error = job.error();
    out.message = job.errorString();
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) out.text = job.textData();
    return out;
}

Failure unavailable(const Outcome& o) {
    return Failure{int(o.error), QStringLiteral("The system's credential store is not available: %1")
                                     .arg(o.message.isEmpty() ? QStringLiteral("unknown error") : o.message)};
}

}  // namespace

Status CredentialStore::Store(const QString& service, const QString& account, const QString& password) {
    const Outcome o = runJob<QKeychain::WritePasswordJob>(
        service, account, [&](QKeychain::WritePasswordJob& job) { job.setTextData(password); });
    if (o.error == QKeychain::NoError) return {};
    return unavailable(o);
}

Result<std::optional<QString>> CredentialStore::Read(const QString& service, const QString& account) {
    const Outcome o = runJob<QKeychain::ReadPasswordJob>(service, account, nullptr);
    if (o.error == QKeychain::EntryNotFound) return std::optional<QString>();
    if (o.error != QKeychain::NoError) return unavailable(o);
    return std::optional<QString>(o.text);
}

Status CredentialStore::Remove(const QString& service, const QString& account) {
    const Outcome o = runJob<QKeychain::DeletePasswordJob>(service, account, nullptr);
    if (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound) return {};
    return unavailable(o);
}

Result<bool> CredentialStore::Exists(const QString& service, const QString& account) {
    const Result<std::optional<QString>> read = Read(service, account);
    if (!read) return read.Why();
    return read->has_value();
}

}  // namespace orv
