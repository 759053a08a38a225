/*
 * Stores, clears, exports and scales pictures kept in a column of a table the caller names. Saving
 * from a file reads it first and hands the picture to the save for pictures in memory; that save
 * and the delete both end in writeColumn, which writes PNG bytes or a null into one row and
 * commits. The export goes the other way, from a select to a file the user picks. The database
 * routines share the DB pointer, which starts as null and is set from outside; scaling does not
 * use it.
 */
#include "stores/GESIMG.h"

#include <QImageReader>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "foundation/ErrorReporter.h"
#include "platform/UiServices.h"
#include "stores/StoreSupport.h"

namespace {

// Names cannot be bound as SQL parameters, so table and column are checked here before they are
// put into a statement's text. An empty condition is refused because nothing would then say which
// row is meant.
Status validTarget(const QString& table, const QString& column, const orv::Condition& where) {
    if (!orv::IsIdentifier(table) || !orv::IsIdentifier(column))
        return Status::Failure(QStringLiteral("no such table or column"));
    if (where.IsEmpty()) return Status::Failure(QStringLiteral("no condition given"));
    return {};
}

}  // namespace

QString GESIMG::ApreDlgImg() {
    return orv::Ui().ChooseFileToOpen(QString(), QStringLiteral("image (*.jpg *.jpeg *.png)"), QString());
}

std::optional<orv::Picture> GESIMG::RedimImg(const std::optional<orv::Picture>& picture, QWidget* well) {
    if (!picture || picture->IsNull() || !well) return std::nullopt;
    const double pw = picture->Width(), ph = picture->Height();
    // The smallest ratio wins: an 800x600 picture in a 200x200 well gives 0.25, 0.33 and 1.0, so
    // it becomes 200x150. The 1.0 keeps a picture smaller than the well at its own size.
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

Status GESIMG::writeColumn(const QString& routine, const QString& table, const QString& column,
                           const orv::Condition& where, const std::optional<QByteArray>& png) {
    if (Status valid = validTarget(table, column, where); !valid) return valid;
    // The text must bring its own leading blank and WHERE, as the statement puts it straight after
    // the table name.
    const Result<QString> whereText = where.Where();
    if (!whereText) return whereText.Why();
    // The first row that meets the condition, as the select would give it.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid IN (SELECT rowid FROM %1%3 LIMIT 1)")
                            .arg(table, column, *whereText);
    // The picture's placeholder stands in SET, ahead of the condition's in the subselect, so its
    // value must come first. No PNG binds a null, which clears the column.
    orv::SqlParams params{png ? orv::SqlValue(orv::Blob{*png}) : orv::SqlValue()};
    params.insert(params.end(), where.Values().begin(), where.Values().end());
    orv::ConnectionScope scope(DB, orv::ConnectionScope::Write);
    if (!scope) {
        // A file another copy holds is the caller's to tell, as a refused write is.
        if (ErrorReporter::KindOf(scope.Opened().Why()) == ErrorReporter::FailureKind::NoConnection)
            ErrorReporter::Fatal(routine, scope.Opened().Why());
        return scope.Opened();
    }
    if (Status ran = DB->ExecuteSQL(sql, params); !ran) return ran;
    // An update that meets no row still runs without an error; only the count of changed rows
    // tells the caller that nothing was stored.
    const Result<int64_t> changed = stores::Changes(*DB);
    if (!changed) return changed.Why();
    if (*changed == 0) return Status::Failure(QStringLiteral("no row meets the condition"));
    return scope.Commit();
}

Status GESIMG::SavePicInDatabase(const QString& file, const QString& table, const QString& column,
                                 const orv::Condition& where, const orv::SqlParams& values) {
    if (file.isEmpty()) return Status::Failure(QStringLiteral("no file given"));
    // Any picture file Qt reads (the dialog offers jpg, jpeg and png), judged by its content.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return Status::Failure(file + QStringLiteral(": ") + reader.errorString());
    return SavePicture(orv::Picture(image), table, column, where, values);
}

Status GESIMG::SavePicture(const orv::Picture& picture, const QString& table, const QString& column,
                           const orv::Condition& where, const orv::SqlParams& values) {
    return writeColumn(QStringLiteral("Routine Error SavePicInDatabase module GESIMG "), table, column,
                       where.With(values), picture.ToPNG());
}

Status GESIMG::DeletePicInDatabase(const QString& table, const QString& column, const orv::Condition& where,
                                   const orv::SqlParams& values) {
    return writeColumn(QStringLiteral("Routine Error DeletePicInDatabase module GESIMG "), table, column,
                       where.With(values), std::nullopt);
}

Result<bool> GESIMG::GetPicFromDatabase(const QString& table, const QString& column, const orv::Condition& where,
                                        const orv::SqlParams& values) {
    if (Status valid = validTarget(table, column, where); !valid) return valid.Why();
    const Result<orv::RecordSetPtr> rs = stores::Select(DB, column, table, where.With(values));
    if (!rs) {
        ErrorReporter::Fatal(QStringLiteral("Routine Error GetPicFromDatabase module GESIMG "), rs.Why());
        return false;
    }
    std::optional<orv::Picture> pic;
    if (rs->RowCount() > 0) {
        const orv::DatabaseField f = rs->IdxField(1);
        if (!f.IsNull()) pic = orv::Picture::FromPNG(f.BlobValue());
    }
    // No row, a null column and bytes that give no picture all end here alike, before the user is
    // asked for a path.
    if (!pic || pic->IsNull()) return false;
    const QString path =
        orv::Ui().ChooseFileToSave(QStringLiteral("Save Picture"), QStringLiteral("image/png (*.png)"), QString());
    if (path.isEmpty()) return false;
    // A file that cannot be written is a failure, where the cancelled dialog above is a plain
    // False.
    if (!pic->Save(path)) return Result<bool>::Failure(path + QStringLiteral(": the picture could not be written"));
    return true;
}
