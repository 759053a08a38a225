// The settings files of the settings folder, each written with the fuzzer's
// bytes and read by the program's own reader, then kept and read again.
#include "FuzzProcess.h"
#include "FuzzTargets.h"

#include "foundation/INI.h"
#include "platform/CredentialStore.h"
#include "platform/report/PrinterSetup.h"
#include "reports/printing/PRINTSETTINGS.h"

#include <QPrinter>
#include <QWidget>

namespace {

INI settingsHolder() {
    INI ini;
    ini.nameFileIni = QStringLiteral("Orvalen.ini");
    return ini;
}

}  // namespace

void FuzzSettingsIni(const uint8_t* data, size_t size) {
    FuzzProcess& process = FuzzProcess::Get();
    INI ini = settingsHolder();
    if (!process.Write(ini.FileIniPath(), data, size)) return;
    (void)ini.LeggiFileIni();
    for (int64_t n = 0; n <= 10; ++n) (void)ini.LeggiRigaDaIniFile(n);
    // The main window placed by the file, then its place kept.
    QWidget window;
    window.resize(640, 480);
    ini.ApplyGeometry(&window);
    ini.Window = &window;
    if (!ini.SalvaFileIni()) return;
    const QString kept = ini.SettingsText();
    INI again = settingsHolder();
    (void)again.LeggiFileIni();
    FuzzExpect(again.SettingsText() == kept, "the settings kept read back as they were");
}

void FuzzLoginIni(const uint8_t* data, size_t size) {
    FuzzProcess& process = FuzzProcess::Get();
    INI ini;
    if (!process.Write(ini.FileLoginPath(), data, size)) return;
    ini.GetLogin();
    INI again;
    again.GetLogin();
    FuzzExpect(again.LoginUser == ini.LoginUser && again.LoginReq == ini.LoginReq,
           "the login read back as it was after its file was rewritten");
    (void)orv::CredentialStore::Remove(INI::CredentialService, INI::CredentialAccount);
}

void FuzzPrintSetting(const uint8_t* data, size_t size) {
    FuzzProcess& process = FuzzProcess::Get();
    PRINTSETTINGS settings;
    if (!process.Write(PRINTSETTINGS::FilePath(), data, size)) return;
    // As a print takes it: the stored set-up over the default one.
    orv::PrinterSetup setup;
    if (const QString stored = settings.LoadSettingFromFile(); !stored.isEmpty()) setup.SetSetupString(stored);
    const QString kept = setup.SetupString();
    orv::PrinterSetup again;
    again.SetSetupString(kept);
    FuzzExpect(again.SetupString() == kept, "a set-up kept reads back as itself");
    (void)setup.HorizontalResolution();
    (void)setup.VerticalResolution();
    (void)setup.PaperSize();
    // A PDF printer: no printer of the machine is asked.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    setup.ApplyTo(printer);
    setup.TakeFrom(printer);
    (void)setup.SetupString();
}
