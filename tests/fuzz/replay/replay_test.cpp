/*
 * Runs each fuzz target over its folder of seed files as ordinary GoogleTest cases, so that kept
 * inputs are tried again without a fuzzer.
 */
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void Replay(const char* name, void (*target)(const uint8_t*, size_t)) {
    const QDir dir(QStringLiteral(ORVALEN_CORPUS_DIR "/") + QLatin1String(name));
    const QStringList files = dir.entryList(QDir::Files);
    // A missing folder also lists as empty; without this check the loop would run zero times and
    // the test would pass.
    ASSERT_FALSE(files.isEmpty()) << "no seeds in " << dir.path().toStdString();
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Adds the seed's file name to GoogleTest failures raised while the target runs.
        SCOPED_TRACE(f.toStdString());
        target(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}

}  // namespace

TEST(FuzzCorpus, RRule) { Replay("rrule", FuzzRRule); }
TEST(FuzzCorpus, ICS) { Replay("ics", FuzzICS); }
TEST(FuzzCorpus, JSON) { Replay("json", FuzzJSON); }
TEST(FuzzCorpus, SettingsIni) { Replay("settings", FuzzSettingsIni); }
TEST(FuzzCorpus, LoginIni) { Replay("login", FuzzLoginIni); }
TEST(FuzzCorpus, PrintSetting) { Replay("printsetting", FuzzPrintSetting); }
TEST(FuzzCorpus, PictureFile) { Replay("picture_file", FuzzPictureFile); }
TEST(FuzzCorpus, PictureCell) { Replay("picture_cell", FuzzPictureCell); }
TEST(FuzzCorpus, SmtpReplies) { Replay("smtp", FuzzSmtpReplies); }
