#pragma once
// The picture store: pictures kept as PNG in a BLOB column of any table,
// chosen from a file, cleared, exported, and fitted to an image well.
#include <QString>

#include <optional>

#include "platform/Database.h"
#include "platform/Picture.h"

class QWidget;

class GESIMG {
public:
    orv::Database* DB = nullptr;

    // A picture file chosen by the user (jpg, jpeg or png); empty when cancelled.
    QString ApreDlgImg();
    // The picture shrunk to fit the well, keeping its shape and never enlarged;
    // nothing when no picture is given. Asks the well to repaint.
    std::optional<orv::Picture> RedimImg(const std::optional<orv::Picture>& picture, QWidget* well);
    // The row is chosen by a condition with "?" placeholders and its values;
    // table and column are program text. A blank condition is refused.
    // True when the file's picture was stored as PNG in the first matching row.
    bool SavePicInDatabase(const QString& file, const QString& table, const QString& column, const QString& where,
                           const orv::SqlParams& values);
    // True when the first matching row's picture was cleared.
    bool DeletePicInDatabase(const QString& table, const QString& column, const QString& where,
                             const orv::SqlParams& values);
    // Offers the row's picture for saving as a PNG file; True when a file was written.
    bool GetPicFromDatabase(const QString& table, const QString& column, const QString& where,
                            const orv::SqlParams& values);

private:
    bool writeColumn(const QString& routine, const QString& table, const QString& column, const QString& where,
                     const orv::SqlParams& values, const std::optional<QByteArray>& png);
};
