#pragma once
// What the readers of files need around them, made once for a fuzzer's
// process and reused by every input: a Qt application on the offscreen
// platform (unless the process has one), a private data folder with its
// settings folder, a picture table, and a UI that answers every dialog at
// once, as a person choosing nothing would.
#include "platform/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

class QApplication;

// A reader's promise broken: the fuzzer stops on it as on a crash.
void FuzzExpect(bool holds, const char* promise);

class FuzzProcess {
public:
    // The one of this process, made on first use.
    static FuzzProcess& Get();
    ~FuzzProcess();
    FuzzProcess(const FuzzProcess&) = delete;
    FuzzProcess& operator=(const FuzzProcess&) = delete;

    // Replaces the file's whole content with the bytes; false when it could
    // not be written (the input is then skipped).
    [[nodiscard]] bool Write(const QString& path, const uint8_t* data, size_t size) const;
    // A file of the scratch folder.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The table PICS (ID, PICTURE) with the row ID 1, for the picture store.
    orv::Database& Pictures() { return pictures_; }
    QString PicturesFile() const { return Path(QStringLiteral("pictures.sqlite")); }

private:
    FuzzProcess();
    void makePictureTable();

    int argc_ = 1;
    char name_[8] = "fuzzer";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    QTemporaryDir dir_;
    orv::Database pictures_;
};
