#pragma once
// The picture store: pictures kept as PNG in a BLOB column of any table,
// chosen from a file, cleared, exported, and fitted to an image well.
#include <QString>

#include <optional>

#include "platform/Condition.h"
#include "platform/Database.h"
#include "platform/Picture.h"
#include "stores/StoreValue.h"

class QWidget;

class GESIMG {
public:
    orv::Database* DB = nullptr;

    // A picture file chosen by the user (jpg, jpeg or png); empty when cancelled.
    QString ApreDlgImg();
    // The picture shrunk to fit the well, keeping its shape and never enlarged;
    // nothing when no picture is given. Asks the well to repaint.
    std::optional<orv::Picture> RedimImg(const std::optional<orv::Picture>& picture, QWidget* well);
    // The row is chosen by a condition (its "?" placeholders bound from its
    // own values, then `values`); table and column are plain names. A blank
    // condition is refused. A success when the file's picture was stored as
    // PNG in the first matching row. Only a connection that cannot be had is
    // told here (the fatal form); any other failure, a file another copy
    // holds included, is the caller's to tell.
    Status SavePicInDatabase(const QString& file, const QString& table, const QString& column,
                             const orv::Condition& where, const orv::SqlParams& values);
    // The same for a picture already read (so that what is shown is what is stored).
    Status SavePicture(const orv::Picture& picture, const QString& table, const QString& column,
                       const orv::Condition& where, const orv::SqlParams& values);
    // A success when the first matching row's picture was cleared.
    Status DeletePicInDatabase(const QString& table, const QString& column, const orv::Condition& where,
                               const orv::SqlParams& values);
    // Offers the row's picture for saving as a PNG file: True when a file was
    // written, False when there was no picture or the user cancelled. A read
    // that fails is told here (the fatal form; of a file another copy holds,
    // the recoverable one) and answers False: a failure is the caller's to
    // tell, the file's that could not be written.
    Result<bool> GetPicFromDatabase(const QString& table, const QString& column, const orv::Condition& where,
                                    const orv::SqlParams& values);

private:
    Status writeColumn(const QString& routine, const QString& table, const QString& column, const orv::Condition& where,
                       const std::optional<QByteArray>& png);
};
