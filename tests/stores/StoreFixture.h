#pragma once
// A fresh copy of the bundle's template database in a temporary folder, the
// two user records of the application, and a scripted UI that records every
// box a store shows.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "ScriptedUi.h"
#include "foundation/App.h"
#include "platform/Database.h"

class StoreTest : public testing::Test {
protected:
    StoreTest() {
        path = dir.filePath("Data.orvalendb");
        copied = QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path) &&
                 QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = std::make_shared<CurrentUser>();
        scripted.ui.AcknowledgeNotices(true);
    }
    ~StoreTest() override { App::Reset(); }
    void SetUp() override { ASSERT_TRUE(copied) << "no template database in the bundle"; }

    // Runs SQL on a connection of the test's own.
    orv::RecordSetPtr query(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        EXPECT_TRUE(own.Connect()) << own.ErrorMessage().toStdString();
        auto rs = own.SelectSQL(sql, params);
        EXPECT_TRUE(rs) << sql.toStdString() << ": " << own.ErrorMessage().toStdString();
        return rs ? *rs : nullptr;
    }
    void exec(const QString& sql, const orv::SqlParams& params = {}) {
        orv::Database own(path);
        ASSERT_TRUE(own.Connect());
        ASSERT_TRUE(own.ExecuteSQL(sql, params)) << sql.toStdString() << ": " << own.ErrorMessage().toStdString();
        ASSERT_TRUE(own.Commit());
    }
    // The text of one column of one row (selected by its key).
    QString cell(const QString& table, const QString& column, const QString& key, int64_t id) {
        auto rs = query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key),
                        {static_cast<long long>(id)});
        if (!rs || rs->RowCount() == 0) return QStringLiteral("<no row>");
        auto f = rs->IdxField(1);
        return f.IsNull() ? QStringLiteral("<null>") : f.StringValue();
    }
    // Points the store's connection at a file that does not exist.
    void breakConnection() { db.SetDatabaseFile(dir.filePath("missing.orvalendb")); }

    // The texts of the boxes shown, in order.
    QStringList boxes() const {
        QStringList out;
        for (const auto& m : scripted.ui.Messages()) out << m.title + "|" + m.text + "|" + m.explanation;
        return out;
    }

    QTemporaryDir dir;
    QString path;
    bool copied = false;
    orv::Database db;
    ScriptedUiScope scripted;
};
