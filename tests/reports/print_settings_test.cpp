// The stored printer set-up: the sixteen values' text, and "PrintSetting.ini"
// written whole, replaced in one step and read back.
#include "PrintFixture.h"
#include "TestFiles.h"
#include "platform/report/PrinterSetup.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Without any setter the text holds the defaults, in a fixed order that the indexes below rely on.
// A margin is written as a hundred times its field and a resolution as it stands, so 2 becomes 200
// and -1 becomes -100, while 300 stays 300.
TEST(PrintSettingsValues, SixteenLinesInTheirOwnOrderAndTheGroupSetters) {
    PRINTSETTINGS s;
    EXPECT_EQ(s.GetPrintSettings(),
              "DoNotAlterThis=SetupString.2\nActualHorizontalResolution=300\nActualVerticalResolution=300\n"
              "MaxHorizontalResolution=300\nMaxVerticalResolution=300\nMarginLeft=0\nMarginRight=0\nMarginTop=0\n"
              "MarginBottom=0\nMinMarginLeft=0\nMinMarginRight=0\nMinMarginTop=0\nMinMarginBottom=0\n"
              "PageSetupFlags=8\nDevModeStructureSizePS=1044\nDevModeStructurePS=Star PST100\n");
    s.SetAllMargin(2);
    s.MinMarginLeft = -1;
    const QStringList lines = s.GetPrintSettings().split('\n');
    for (int i : {5, 6, 7, 8}) EXPECT_TRUE(lines[i].endsWith("=200")) << lines[i].toStdString();
    EXPECT_EQ(lines[9], "MinMarginLeft=-100");
    EXPECT_EQ(lines[12], "MinMarginBottom=0");
    s.SetAllMinMargin(3);
    EXPECT_EQ(s.MinMarginBottom, 3) << "the field declared fourth";
    // Three fields at 3 each make 9, so the -1 given to MinMarginLeft above has been overwritten
    // too.
    EXPECT_EQ(s.MinMarginLeft + s.MinMarginTop + s.MinMarginRight, 9);
    s.SetAllResolution(150);
    EXPECT_EQ(
        s.ActualHorizontalResolution + s.ActualVerticalResolution + s.MaxHorizontalResolution + s.MaxVerticalResolution,
        600);
}

class PrintSettingsFile : public PrintTest {
protected:
    QString file() const { return PRINTSETTINGS::FilePath(); }
    // The load with a FIFO as the file. A writer waits on the FIFO, so a load
    // that opens it reads "fed" rather than hanging; afterwards the test
    // opens the reading end itself, which lets a writer still waiting go.
    QString fifoSetUp() {
        const QByteArray fifo = QFile::encodeName(file());
        EXPECT_EQ(mkfifo(fifo.constData(), 0600), 0);
        // Opening a FIFO for writing blocks until someone opens it for reading, so the writer
        // needs a thread of its own or the test would stop here.
        std::thread writer([&fifo] {
            const int fd = open(fifo.constData(), O_WRONLY);
            if (fd >= 0) (void)!write(fd, "fed", 3), close(fd);
        });
        const QString loaded = settings.LoadSettingFromFile();
        // With O_NONBLOCK this open returns at once, writer or no writer. It has to come before
        // join(), which would otherwise wait for ever on a writer that no load has released, and
        // the reader is closed only after join() so that the write still finds a reading end.
        const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (reader >= 0) close(reader);
        // The FIFO must go, because the caller next writes an ordinary file under the same path.
        EXPECT_TRUE(QFile::remove(file()));
        return loaded;
    }
    PRINTSETTINGS settings;
};

TEST_F(PrintSettingsFile, RoundTripReplacesTheWholeFile) {
    EXPECT_TRUE(file().endsWith("/Orvalen Data/IniFiles/PrintSetting.ini")) << file().toStdString();
    EXPECT_EQ(settings.LoadSettingFromFile(), "") << "first run: nothing stored";
    // The added character takes two bytes in UTF-8, so the comparison of raw bytes below would
    // show any other encoding.
    const QString setup = orv::PrinterSetup().SetupString() + QString::fromUtf8(";n\xc3\xa4me");
    ASSERT_TRUE(settings.SaveSettingToFile(setup));
    EXPECT_EQ(settings.LoadSettingFromFile(), setup);
    EXPECT_EQ(GetFile(file()), setup.toUtf8()) << "the text alone, in UTF-8, no line end added";
    ASSERT_TRUE(settings.SaveSettingToFile("short"));
    EXPECT_EQ(GetFile(file()), "short") << "nothing of the longer text is left";
    ASSERT_TRUE(settings.SaveSettingToFile(""));
    // An empty text and a missing file both load as "", so only the file's existence shows that
    // the empty text was stored.
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(settings.LoadSettingFromFile(), "");
}

TEST_F(PrintSettingsFile, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(settings.SaveSettingToFile("kept set-up"));
    {
        // The limit lives only in this block. Both texts are longer than its 4 bytes, so the old
        // one can survive only if the failed save never wrote over it.
        const FileSizeLimit limit(4);
        EXPECT_FALSE(settings.SaveSettingToFile("a set-up longer than the limit"));
    }
    EXPECT_EQ(settings.LoadSettingFromFile(), "kept set-up");
}

TEST_F(PrintSettingsFile, UnreadableOrForeignFileMeansTheDefaultSetUp) {
    // mkpath() makes the parent folders as well as a folder at the file's own path. Only that last
    // one is removed below, which leaves the FIFO and the file a place to be created in.
    ASSERT_TRUE(QDir().mkpath(file())) << "a folder where the file should be";
    EXPECT_EQ(settings.LoadSettingFromFile(), "");
    ASSERT_TRUE(QDir(file()).removeRecursively());
    EXPECT_EQ(fifoSetUp(), "") << "a FIFO means the default set-up, and is never opened";
    // The byte 0xFF occurs in no valid UTF-8 text. The space after it also ends the hex escape,
    // which would otherwise take in following hex digits.
    PutFile(file(), "SetupString.2\xff garbage");
    orv::PrinterSetup setup;
    setup.SetSetupString(settings.LoadSettingFromFile());
    EXPECT_EQ(setup.SetupString(), orv::PrinterSetup().SetupString());
    // This comes last because the cases above need the settings folder that it takes away.
    App::cStart.reset();
    EXPECT_EQ(settings.LoadSettingFromFile(), "") << "no settings folder";
    EXPECT_FALSE(settings.SaveSettingToFile("x"));
}

}  // namespace
