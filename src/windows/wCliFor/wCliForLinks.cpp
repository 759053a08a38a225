// The register window's photo buttons and its e-mail and web buttons.
#include "controls/cmdIcon.h"
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "stores/GESIMG.h"
#include "windows/wCliFor/ContactLinks.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditText.h"

void wCliFor::updatePictureButtons() {
    const bool shown = RecordShown();
    for (cmdIcon* b : {cmdImgOpen, cmdImgClear, cmdImgDownload}) b->setEnabled(shown);
}

// Stored in the shown row at once, then shown: the record counts as changed.
// A file that is no picture, or a row that cannot take it (another copy
// holding the file too), changes nothing and says why.
void wCliFor::cmdImgOpen_Click() {
    if (!RecordShown()) return;
    GESIMG store;
    store.DB = host_.DB();
    const QString file = store.ApreDlgImg();
    if (file.isEmpty()) return;
    PictureRead read = ReadPictureFile(file);
    if (!read) return orv::Ui().Notice(orv::MessageIcon::Caution, App::kAttenzione(), read.error);
    const Status stored =
        store.SavePicInDatabase(file, NomeTabella, Prefix + QStringLiteral("_PICTURE"), shownRow(), {});
    if (!stored) return ErrorReporter::Error(App::kImposSave(), stored.Why());
    imgPICTURE->SetImage(std::move(read.picture));
}

// The stored photo goes with the next save; leaving the record keeps it.
void wCliFor::cmdImgClear_Click() {
    if (RecordShown()) imgPICTURE->ClearAll();
}

// The stored photo, not the shown one. A failed read the store told; what
// is left to tell is a file that could not be written.
void wCliFor::cmdImgDownload_Click() {
    if (!RecordShown()) return;
    GESIMG store;
    store.DB = host_.DB();
    const Result<bool> written =
        store.GetPicFromDatabase(NomeTabella, Prefix + QStringLiteral("_PICTURE"), shownRow(), {});
    if (!written.ok()) orv::Ui().Notice(orv::MessageIcon::Caution, App::kAttenzione(), written.Error());
}

// An address that no program opens is named to the user.
bool wCliFor::txtEMAIL_ActionButton() {
    const QString typed = txtEMAIL->StringValue();
    if (const std::optional<QUrl> address = MailAddressOf(typed))
        ErrorReporter::ReportNotOpened(orv::OpenAddress(*address), typed);
    return false;
}

bool wCliFor::txtURL_ActionButton() {
    if (const std::optional<QString> address = WebAddressOf(txtURL->StringValue()))
        ErrorReporter::ReportNotOpened(orv::OpenAddress(QUrl(*address)), *address);
    return false;
}
