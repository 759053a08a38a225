#include "platform/CredentialStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace orv {

namespace {

// Runs the job to its end in a local event loop.
void runJob(QKeychain::Job& job, const QString& account) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool failed(const QKeychain::Job& job, QString* error) {
    if (error)
        *error = QStringLiteral("The system's credential store is not available: %1")
                     .arg(job.errorString().isEmpty() ? QStringLiteral("unknown error") : job.errorString());
    return false;
}

bool succeeded(QString* error) {
    if (error) error->clear();
    return true;
}

}  // namespace

bool CredentialStore::Store(const QString& service, const QString& account, const QString& password,
                            QString* error) {
    QKeychain::WritePasswordJob job(service);
    job.setTextData(password);
    runJob(job, account);
    return job.error() == QKeychain::NoError ? succeeded(error) : failed(job, error);
}

std::optional<QString> CredentialStore::Read(const QString& service, const QString& account, QString* error) {
    QKeychain::ReadPasswordJob job(service);
    runJob(job, account);
    if (job.error() == QKeychain::EntryNotFound) {
        succeeded(error);
        return std::nullopt;
    }
    if (job.error() != QKeychain::NoError) {
        failed(job, error);
        return std::nullopt;
    }
    succeeded(error);
    return job.textData();
}

bool CredentialStore::Remove(const QString& service, const QString& account, QString* error) {
    QKeychain::DeletePasswordJob job(service);
    runJob(job, account);
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) return succeeded(error);
    return failed(job, error);
}

bool CredentialStore::Exists(const QString& service, const QString& account, QString* error) {
    return Read(service, account, error).has_value();
}

}  // namespace orv
