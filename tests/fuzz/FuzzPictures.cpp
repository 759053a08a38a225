// Pictures from outside: a file the user chooses or drops, and the bytes of
// a picture's BLOB cell, each through every reader the program has for it.
#include "FuzzProcess.h"
#include "FuzzTargets.h"

#include "platform/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "stores/GESIMG.h"
#include "zarnfields/ZarnEditImage.h"

#include <QWidget>

namespace {

const QString kTable = QStringLiteral("PICS"), kColumn = QStringLiteral("PICTURE");

// As the forms and the users window show a picture: fitted to a well, and in
// a picture field zoomed to its width and painted.
void show(const std::optional<orv::Picture>& picture) {
    GESIMG store;
    QWidget well;
    well.resize(120, 90);
    (void)store.RedimImg(picture, &well);
    ZarnEditImage field;
    field.resize(160, 120);
    field.SetImage(picture);
    field.ZoomAllWidth();
    (void)field.grab();
}

// The cell's bytes as a printed list with pictures draws them: stretched to
// their box and at a point per pixel.
void print(orv::RecordSet& rows) {
    auto body = std::make_shared<orv::ReportSection>("Body", 40);
    for (bool stretch : {true, false}) {
        auto picture = std::make_shared<orv::ReportPicture>(stretch ? "Stretched" : "Plain");
        picture->Left = stretch ? 5 : 60;
        picture->Width = picture->Height = 30;
        picture->DataField = kColumn;
        picture->Stretch = stretch;
        body->Add(picture);
    }
    auto group = std::make_shared<orv::ReportGroup>("detailGroup");
    group->DetailSection = body;
    const orv::ReportFonts fonts;
    orv::Report report;
    report.Fonts = &fonts;
    report.AddGroup(group);
    report.Now = [] { return orv::Date(2019, 5, 17, 9, 30); };
    rows.MoveFirst();
    if (report.Run(&rows)) (void)report.Document()->Page(1);
}

bool storeCell(const FuzzProcess& process, const QByteArray& bytes) {
    orv::Database own(process.PicturesFile());
    return own.Connect() && own.ExecuteSQL("UPDATE PICS SET PICTURE = ? WHERE ID = 1", {orv::Blob{bytes}}) &&
           own.Commit();
}

}  // namespace

void FuzzPictureFile(const uint8_t* data, size_t size) {
    FuzzProcess& process = FuzzProcess::Get();
    const QString path = process.Path(QStringLiteral("picture"));
    if (!process.Write(path, data, size)) return;
    // A picture field's file, dropped or chosen.
    const PictureRead read = ReadPictureFile(path);
    show(read.picture);
    (void)orv::Picture::Open(path);
    // The picture store's file: any picture Qt reads, stored as PNG.
    GESIMG store;
    store.DB = &process.Pictures();
    (void)store.SavePicInDatabase(path, kTable, kColumn, "ID = ?", {1LL});
}

void FuzzPictureCell(const uint8_t* data, size_t size) {
    FuzzProcess& process = FuzzProcess::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!storeCell(process, bytes)) return;
    // The store's export: read and decoded, the save dialog then answered with no file.
    GESIMG store;
    store.DB = &process.Pictures();
    (void)store.GetPicFromDatabase(kTable, kColumn, "ID = ?", {1LL});
    orv::Database own(process.PicturesFile());
    const orv::Result<orv::RecordSetPtr> rows = own.SelectSQL("SELECT ID, PICTURE FROM PICS WHERE ID = 1");
    if (!rows || (*rows)->RowCount() == 0) return;
    const orv::DatabaseField cell = (*rows)->Field(kColumn);
    show(cell.IsNull() ? std::nullopt : orv::Picture::FromPNG(cell.BlobValue()));
    print(**rows);
}
