/*
 * Checks a pick list whose entries are first collected by AddNewItem and then put into the combo
 * box by BuildList, which also selects a row. Refilling therefore takes ClearItems, the additions
 * and BuildList, in that order. A selection sets ToSave and raises Changed.
 */
#include "zarnfields/ZarnEditCombo.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

TEST(ZarnEditCombo, LayoutAfterOpening) {
    ZarnEditCombo f;
    f.Event_Open();
    f.grab();
    // When the field isn't required, the strip is parked left of the visible area.
    EXPECT_EQ(f.MarkerStrip()->x(), -50);
    EXPECT_EQ(f.Cmb->geometry(), QRect(0, -1, 130, 22));
    f.Required = true;
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(f.Cmb->geometry(), QRect(3, -1, 127, 22));
}

TEST(ZarnEditCombo, ItemsAndTheList) {
    ZarnEditCombo f;
    f.Event_Open();
    EXPECT_EQ(f.IntegerValue(), -1);
    EXPECT_EQ(f.StringValue(), "");

    f.AddNewItem("Private");
    f.AddNewItem("Shared");
    EXPECT_EQ(f.Cmb->count(), 0) << "the list shows entries after BuildList";
    f.BuildList(1);
    EXPECT_EQ(f.Cmb->count(), 2);
    EXPECT_EQ(f.IntegerValue(), 1);
    EXPECT_EQ(f.StringValue(), "Shared");

    f.BuildList(0);
    EXPECT_EQ(f.Cmb->count(), 4) << "BuildList appends without emptying";

    // A host coming up again refills the same field.
    for (int round = 0; round < 2; ++round) {
        f.ClearItems();
        f.AddNewItem("Private");
        f.AddNewItem("Shared");
        f.BuildList(0);
        EXPECT_EQ(f.Cmb->count(), 2);
        EXPECT_EQ(f.StringValue(), "Private");
    }
    f.Items.clear();
    // ClearItems empties the rows while Items still has entries, so clearing Items by hand first
    // leaves the old rows standing.
    f.ClearItems();
    EXPECT_EQ(f.Cmb->count(), 2) << "with Items empty the rows stay";

    // A row past the end selects nothing, and the index becomes -1.
    f.SelectItem(7);
    EXPECT_EQ(f.IntegerValue(), -1);
    EXPECT_EQ(f.StringValue(), "");
}

TEST(ZarnEditCombo, APickMarksAndReportsOnce) {
    ZarnEditCombo f;
    f.Event_Open();
    f.AddNewItem("a");
    f.AddNewItem("b");
    f.BuildList(0);
    f.ToSave = false;
    int changed = 0;
    f.Changed = [&] {
        // The mark is set before the event, so a handler can rely on it.
        EXPECT_TRUE(f.ToSave);
        ++changed;
    };
    f.SelectItem(1);
    EXPECT_EQ(changed, 1);
    f.SetIntegerValue(0);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(f.StringValue(), "a");
}

}  // namespace
