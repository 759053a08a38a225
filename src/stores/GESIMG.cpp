#include "stores/GESIMG.h"

#include <QImageReader>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/UiServices.h"
#include "stores/StoreSupport.h"

namespace {

bool validTarget(const QString& table, const QString& column, const QString& where) {
    return orv::IsIdentifier(table) && orv::IsIdentifier(column) && !where.trimmed().isEmpty();
}

}  // namespace

QString GESIMG::ApreDlgImg() {
    return orv::Ui().ChooseFileToOpen(QString(), QStringLiteral("image (*.jpg *.jpeg *.png)"), QString());
}

std::optional<orv::Picture> GESIMG::RedimImg(const std::optional<orv::Picture>& picture, QWidget* well) {
    if (!picture || picture->IsNull() || !well) return std::nullopt;
    const double pw = picture->Width(), ph = picture->Height();
    const double factor = std::min({double(well->width()) / pw, double(well->height()) / ph, 1.0});
    // A side that would truncate to nothing keeps one pixel: the platform makes no empty picture.
    const int w = std::max(1, static_cast<int>(std::trunc(pw * factor)));
    const int h = std::max(1, static_cast<int>(std::trunc(ph * factor)));
    QImage scaled = picture->image()
                        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    well->update();
    return orv::Picture(scaled);
}

bool GESIMG::writeColumn(const QString& routine, const QString& table, const QString& column, const QString& where,
                         const orv::SqlParams& values, const std::optional<QByteArray>& png) {
    if (!DB || !validTarget(table, column, where)) return false;
    if (!DB->Connect()) {
        DB->Close();
        stores::Fatal(routine);
        return false;
    }
    // The first row that meets the condition, as the select would give it.
    orv::SqlParams params;
    params.push_back(png ? orv::SqlValue(orv::Blob{*png}) : orv::SqlValue());
    params.insert(params.end(), values.begin(), values.end());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid IN (SELECT rowid FROM %1 WHERE (%3) LIMIT 1)")
                            .arg(table, column, where);
    const bool ok = DB->ExecuteSQL(sql, params) && stores::Changes(*DB) > 0 && DB->Commit();
    if (!ok) DB->Rollback();
    DB->Close();
    return ok;
}

bool GESIMG::SavePicInDatabase(const QString& file, const QString& table, const QString& column, const QString& where,
                               const orv::SqlParams& values) {
    if (file.isEmpty()) return false;
    // Any picture file Qt reads (the dialog offers jpg, jpeg and png), judged by its content.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    return writeColumn(QStringLiteral("Routine Error SavePicInDatabase module GESIMG "), table, column, where, values,
                       orv::Picture(image).ToPNG());
}

bool GESIMG::DeletePicInDatabase(const QString& table, const QString& column, const QString& where,
                                 const orv::SqlParams& values) {
    return writeColumn(QStringLiteral("Routine Error DeletePicInDatabase module GESIMG "), table, column, where,
                       values, std::nullopt);
}

bool GESIMG::GetPicFromDatabase(const QString& table, const QString& column, const QString& where,
                                const orv::SqlParams& values) {
    if (!DB || !validTarget(table, column, where)) return false;
    if (!DB->Connect()) {
        DB->Close();
        stores::Fatal(QStringLiteral("Routine Error GetPicFromDatabase module GESIMG "));
        return false;
    }
    const orv::RecordSetPtr rs =
        DB->SelectSQL(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) LIMIT 1").arg(column, table, where), values);
    DB->Close();
    std::optional<orv::Picture> pic;
    if (rs && rs->RowCount() > 0) {
        const orv::DatabaseField f = rs->IdxField(1);
        if (!f.IsNull()) pic = orv::Picture::FromPNG(f.BlobValue());
    }
    if (!pic || pic->IsNull()) return false;
    const QString path = orv::Ui().ChooseFileToSave(QStringLiteral("Save Picture"), QStringLiteral("image/png (*.png)"),
                                                    QString());
    if (path.isEmpty()) return false;
    return pic->Save(path);
}
