#pragma once
// The printer set-up kept from one print to the next: the set-up text of the
// last confirmed page set-up, stored whole in "PrintSetting.ini" in the
// settings folder and read back before each print. Beside it a record of
// printer values with fixed defaults, written out as "key=value" lines.
#include "platform/Result.h"

#include <QString>
#include <cstdint>

class PRINTSETTINGS {
public:
    virtual ~PRINTSETTINGS() = default;

    QString DoNotAlterThis = QStringLiteral("SetupString.2");
    int64_t ActualHorizontalResolution = 300;
    int64_t ActualVerticalResolution = 300;
    int64_t MinMarginBottom = 0;
    QString PageSetupFlags = QStringLiteral("8");
    QString DevModeStructureSizePS = QStringLiteral("1044");
    QString DevModeStructurePS = QStringLiteral("Star PST100");
    int64_t MaxHorizontalResolution = 300;
    int64_t MaxVerticalResolution = 300;
    int64_t MarginLeft = 0;
    int64_t MarginRight = 0;
    int64_t MarginTop = 0;
    int64_t MarginBottom = 0;
    int64_t MinMarginLeft = 0;
    int64_t MinMarginRight = 0;
    int64_t MinMarginTop = 0;

    // Sixteen "key=value" lines, each ending in a line end; margins are
    // written in hundredths.
    virtual QString GetPrintSettings() const;
    // The four resolutions, actual and maximum.
    virtual void SetAllResolution(int64_t value);
    virtual void SetAllMargin(int64_t value);
    virtual void SetAllMinMargin(int64_t value);
    // Stores the set-up text as the file's whole content, replacing the old
    // file in one step: a failed write leaves the old one whole.
    [[nodiscard]] virtual orv::Status SaveSettingToFile(const QString& setup);
    // The stored set-up text; empty when there is none or it cannot be read
    // (the callers then keep the default set-up).
    virtual QString LoadSettingFromFile() const;

    // The file's path; empty when there is no settings folder.
    static QString FilePath();
};
