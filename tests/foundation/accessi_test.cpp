#include "foundation/ACCESSI.h"

#include "foundation/DB.h"
#include "ScriptedUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AccessiTest : public testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<DB>(dir.filePath("Data.orvalendb"));
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(db->ExecuteSQL(
            "CREATE TABLE AN02_UTENTI (AN02_ID INTEGER PRIMARY KEY, AN02_USERNAME TEXT, AN02_DATAULTACC TEXT);"
            "INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('SUPER'), ('anna'), ('O''Brien');"));
        db->Close();
        acc.DB = db.get();
    }
    QTemporaryDir dir;
    std::unique_ptr<DB> db;
    ACCESSI acc;
    ScriptedUiScope s;
};

TEST_F(AccessiTest, ReadsByBoundConditionAndStaysReadable) {
    struct Case {
        QString condition;
        orv::SqlParams values;
        QString order;
        QStringList users;
    } cases[] = {
        {"  ", {}, "  ", {"SUPER", "anna", "O'Brien"}},
        {"AN02_USERNAME = ?", {QString("anna")}, "", {"anna"}},
        {"AN02_USERNAME = ?", {QString("O'Brien")}, "", {"O'Brien"}},
        {"AN02_USERNAME = ?", {QString("x' OR '1'='1")}, "", {}},
        {"AN02_ID > ?", {1}, "AN02_USERNAME DESC", {"anna", "O'Brien"}},
    };
    for (const auto& c : cases) {
        auto rs = acc.LeggiAN02(c.condition, c.values, c.order);
        ASSERT_TRUE(rs) << c.condition.toStdString();
        EXPECT_FALSE(db->IsConnected()) << "closed before the rows are read";
        QStringList users;
        for (; !rs->AtEOF(); rs->MoveNext()) users << rs->Field("AN02_USERNAME").StringValue();
        EXPECT_EQ(users, c.users) << c.condition.toStdString();
    }
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(AccessiTest, StampsTheLastAccess) {
    EXPECT_EQ(acc.AggDataUltAcc(2, orv::Date(2024, 5, 6, 7, 8, 9)), 2);
    auto rs = acc.LeggiAN02("AN02_ID = ?", {2}, "");
    EXPECT_EQ(rs->Field("AN02_DATAULTACC").StringValue(), "2024-05-06 07:08:09");
    EXPECT_EQ(acc.AggDataUltAcc(99, orv::Date()), 99) << "no row: nothing changes";
    EXPECT_TRUE(s.ui.shown.empty());
}

TEST_F(AccessiTest, FailuresAreFatal) {
    DB missing(dir.filePath("gone.orvalendb"));
    struct Case {
        std::function<void()> call;
        QString text;
    } cases[] = {
        {[&] { EXPECT_EQ(acc.LeggiAN02("NOSUCH = ?", {1}, ""), nullptr); }, "Routine Error LeggiAN02 module ACCESSI "},
        {[&] {
             acc.DB = &missing;
             acc.LeggiAN02("", {}, "");
         },
         "Routine Error LeggiAN02 module ACCESSI "},
        {[&] { EXPECT_EQ(acc.AggDataUltAcc(3, orv::Date()), 3); }, "Routine Error AggDataUltAcc module ACCESSI "},
    };
    for (const auto& c : cases) {
        ScriptedUiScope local;
        local.ui.AnswerButton(0);
        c.call();
        ASSERT_EQ(local.ui.Messages().size(), 1u);
        EXPECT_EQ(local.ui.Messages()[0].icon, orv::MessageIcon::Stop);
        EXPECT_EQ(local.ui.Messages()[0].title, "Error");
        EXPECT_EQ(local.ui.Messages()[0].text, c.text + "\n\nThe program will be closed.");
        EXPECT_EQ(local.ui.QuitCount(), 1);
    }
}

}  // namespace
