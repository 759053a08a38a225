/*
 * Turns a record of printer values into text, and keeps a printer set-up text in one file of the
 * settings folder. The two are separate paths: saving stores the text it is handed, not the
 * record's values, and loading returns the text without changing a field. Both get the file's
 * place from FilePath, whose empty result stands for no folder.
 */
#include "reports/printing/PRINTSETTINGS.h"

#include "foundation/App.h"
#include "foundation/STARTUP.h"
#include "platform/Files.h"

#include <QFileInfo>

QString PRINTSETTINGS::GetPrintSettings() const {
    // The lines come out in the order of this table. Margins are multiplied as whole numbers, so a
    // margin of 5 is written as MarginLeft=500, while a resolution of 300 is written as it stands.
    const std::pair<const char*, QString> lines[] = {
        {"DoNotAlterThis", DoNotAlterThis},
        {"ActualHorizontalResolution", QString::number(ActualHorizontalResolution)},
        {"ActualVerticalResolution", QString::number(ActualVerticalResolution)},
        {"MaxHorizontalResolution", QString::number(MaxHorizontalResolution)},
        {"MaxVerticalResolution", QString::number(MaxVerticalResolution)},
        {"MarginLeft", QString::number(MarginLeft * 100)},
        {"MarginRight", QString::number(MarginRight * 100)},
        {"MarginTop", QString::number(MarginTop * 100)},
        {"MarginBottom", QString::number(MarginBottom * 100)},
        {"MinMarginLeft", QString::number(MinMarginLeft * 100)},
        {"MinMarginRight", QString::number(MinMarginRight * 100)},
        {"MinMarginTop", QString::number(MinMarginTop * 100)},
        {"MinMarginBottom", QString::number(MinMarginBottom * 100)},
        {"PageSetupFlags", PageSetupFlags},
        {"DevModeStructureSizePS", DevModeStructureSizePS},
        {"DevModeStructurePS", DevModeStructurePS},
    };
    QString out;
    for (const auto& [key, value] : lines) out += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    return out;
}

void PRINTSETTINGS::SetAllResolution(int64_t value) {
    ActualHorizontalResolution = ActualVerticalResolution = value;
    MaxHorizontalResolution = MaxVerticalResolution = value;
}

void PRINTSETTINGS::SetAllMargin(int64_t value) { MarginLeft = MarginTop = MarginRight = MarginBottom = value; }

void PRINTSETTINGS::SetAllMinMargin(int64_t value) {
    MinMarginLeft = MinMarginTop = MinMarginRight = MinMarginBottom = value;
}

// No separator is added before the file name, so the folder's path has to end with its own.
// Without an application object the path is empty; saving then fails with a status and loading
// gives an empty text.
QString PRINTSETTINGS::FilePath() {
    if (!App::cStart) return {};
    return App::cStart->pathAppIni() + QStringLiteral("PrintSetting.ini");
}

orv::Status PRINTSETTINGS::SaveSettingToFile(const QString& setup) {
    const QString path = FilePath();
    if (path.isEmpty()) return orv::Status::Failure(QStringLiteral("There is no settings folder."));
    return orv::SaveTextFileAtomically(path, setup);
}

QString PRINTSETTINGS::LoadSettingFromFile() const {
    const QString path = FilePath();
    // Only a regular file is read: a FIFO or a device in its place would
    // block the print on opening, a folder has nothing to read.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    // An unreadable file counts as none: the default set-up.
    return orv::ReadTextFile(path).value_or(QString());
}
