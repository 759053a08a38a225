#include "FuzzProcess.h"

#include "foundation/App.h"
#include "foundation/INI.h"
#include "foundation/STARTUP.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void cannot(const char* what, const QString& why) {
    std::fprintf(stderr, "fuzz set-up: %s: %s\n", what, qPrintable(why));
    std::abort();
}

constexpr int kPictureMegabytes = 4;

// In memory where the machine has such a folder: the settings files and the
// picture table are synced to disk at every write, at every input.
QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/orvalen-fuzz-XXXXXX");
}

}  // namespace

void FuzzExpect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

FuzzProcess& FuzzProcess::Get() {
    // One per process: the folder and the application outlive every input.
    static FuzzProcess process;
    return process;
}

FuzzProcess::FuzzProcess() : dir_(scratchTemplate()) {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    if (!dir_.isValid()) cannot("no scratch folder", dir_.errorString());
    // The program's data folder is found through XDG_DATA_HOME: here it is
    // the scratch folder, never the user's.
    qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
    if (!App::cStart) App::cStart = std::make_unique<STARTUP>();
    if (!QDir().mkpath(App::cStart->pathAppIni())) cannot("no settings folder", App::cStart->pathAppIni());
    // A remembered login goes under a name of this process's own.
    INI::CredentialService = QStringLiteral("Orvalen fuzz ") + QUuid::createUuid().toString();
    (void)orv::SetUi(std::make_unique<orv::AnsweringUiServices>());
    // Qt refuses to decode a picture past this size (the readers' own limits
    // lie above it): a file of a few bytes may claim millions of pixels, and
    // pushing them through the sanitizers takes longer than an input may.
    QImageReader::setAllocationLimit(kPictureMegabytes);
    makePictureTable();
}

FuzzProcess::~FuzzProcess() { (void)orv::SetUi(nullptr); }

void FuzzProcess::makePictureTable() {
    orv::Database own(PicturesFile());
    if (const orv::Status made = own.CreateDatabaseFile(); !made) cannot("no picture database", made.Error());
    for (const char* sql : {"CREATE TABLE PICS (ID INTEGER PRIMARY KEY, PICTURE BLOB)",
                            "INSERT INTO PICS (ID) VALUES (1)"})
        if (const orv::Status ran = own.ExecuteSQL(QString::fromLatin1(sql)); !ran) cannot(sql, ran.Error());
    if (const orv::Status kept = own.Commit(); !kept) cannot("no picture table", kept.Error());
    pictures_.SetDatabaseFile(PicturesFile());
}

bool FuzzProcess::Write(const QString& path, const uint8_t* data, size_t size) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}
