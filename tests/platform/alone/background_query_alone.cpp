// A program that uses BackgroundQuery and nothing else of the platform,
// linked with the platform's archive and only the libraries that class
// needs: no libcurl, no print support. It reads one row of an empty
// database; exits 0 when the row came and the read finished.
#include "platform/BackgroundQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath("empty.db");
    if (!dir.isValid() || !QFile(file).open(QIODevice::WriteOnly)) return 2;  // an empty file is a database
    orv::BackgroundQuery query;
    int64_t read = -1;
    QObject::connect(&query, &orv::BackgroundQuery::Batch,
                     [&](const orv::RecordSetPtr& rows) { read = rows->IdxField(1).IntegerValue(); });
    orv::Status outcome = orv::Status::Failure(QStringLiteral("no end"));
    QObject::connect(
        &query, &orv::BackgroundQuery::Finished, &app,
        [&](const orv::Status& ended) {
            outcome = ended;
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    query.Start(file, {QStringLiteral("SELECT 42"), {}});
    (void)QCoreApplication::exec();
    if (!outcome) std::fprintf(stderr, "%s\n", qPrintable(outcome.Error()));
    return outcome && read == 42 ? 0 : 1;
}
