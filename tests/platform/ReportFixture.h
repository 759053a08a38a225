#pragma once
// Record sets and report pieces for the report engine's tests.
#include "platform/Database.h"
#include "platform/report/Report.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Record sets from a scratch database: N rows of N (1, 2, ...), TITLE
// ("Row 1", ...) and COLORE ("&c" and six hex digits of N * 4660).
class ReportData {
public:
    ReportData() {
        db_.SetDatabaseFile(dir_.filePath("report.db"));
        EXPECT_TRUE(db_.CreateDatabaseFile()) << db_.ErrorMessage().toStdString();
    }
    orv::RecordSetPtr Rows(int n) {
        return select(
            "WITH RECURSIVE r(i) AS (SELECT 1 WHERE ? > 0 UNION ALL SELECT i + 1 FROM r WHERE i < ?)"
            " SELECT i AS N, 'Row ' || i AS TITLE, printf('&c%06X', i * 4660) AS COLORE FROM r",
            {n, n});
    }
    // One row per picture, its bytes in PICTURE.
    orv::RecordSetPtr Pictures(const QList<QByteArray>& pictures) {
        QString sql;
        orv::SqlParams params;
        for (int i = 0; i < pictures.size(); ++i) {
            sql +=
                QString(i ? " UNION ALL " : "") + QString("SELECT %1 AS N, 'Row %1' AS TITLE, ? AS PICTURE").arg(i + 1);
            params.push_back(orv::Blob{pictures[i]});
        }
        return select(sql, params);
    }
    // One row with the text in V.
    orv::RecordSetPtr Value(const QString& v) { return select("SELECT ? AS V", {v}); }

private:
    orv::RecordSetPtr select(const QString& sql, const orv::SqlParams& params) {
        auto rs = db_.SelectSQL(sql, params);
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        return rs ? *rs : nullptr;
    }
    QTemporaryDir dir_;
    orv::Database db_;
};

template <typename T, typename F>
std::shared_ptr<T> MakeItem(const char* name, double left, double top, double width, double height, F configure) {
    auto item = std::make_shared<T>(name);
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    configure(*item);
    return item;
}
template <typename T>
std::shared_ptr<T> MakeItem(const char* name, double left, double top, double width, double height) {
    return MakeItem<T>(name, left, top, width, height, [](T&) {});
}

// The display entries an item put on page n.
inline std::vector<const orv::ReportPageEntry*> Entries(const orv::ReportDocument& doc, int64_t n,
                                                        const QString& item) {
    std::vector<const orv::ReportPageEntry*> out;
    if (const orv::ReportPage* page = doc.PageEntries(n))
        for (const auto& e : page->entries)
            if (e.item == item) out.push_back(&e);
    return out;
}
inline const orv::ReportPageEntry* EntryOf(const orv::ReportDocument& doc, int64_t n, const QString& item) {
    auto all = Entries(doc, n, item);
    return all.empty() ? nullptr : all.front();
}
// The texts an item printed on page n, in order.
inline QStringList Texts(const orv::ReportDocument& doc, int64_t n, const QString& item) {
    QStringList out;
    for (const auto* e : Entries(doc, n, item))
        if (e->kind == orv::ReportPageEntry::Kind::Text) out << e->text;
    return out;
}
