/*
 * Checks that an event can be called with or without a handler: unset, it answers the empty value
 * of its result type, and set, it runs the handler assigned last.
 */
#include "platform/Events.h"

#include <gtest/gtest.h>

#include <string>

TEST(Events, UnsetAnswersEmptyValue) {
    orv::Event<bool(int)> handled;
    orv::Event<int*()> pointer;
    orv::Event<std::string()> text;
    orv::Event<void(int)> notify;
    EXPECT_FALSE(handled.isSet());
    EXPECT_FALSE(handled(3));
    EXPECT_EQ(pointer(), nullptr);
    EXPECT_EQ(text(), "");
    notify(1);  // no effect, no crash
}

TEST(Events, SetIsCalledAndReplaceable) {
    orv::Event<bool(int)> handled;
    int seen = 0;
    handled = [&](int v) {
        seen = v;
        return true;
    };
    EXPECT_TRUE(handled(7));
    EXPECT_EQ(seen, 7);
    handled = [](int) { return false; };
    EXPECT_FALSE(handled(1));
    // Assigning nullptr brings the event back to its unset state.
    handled = nullptr;
    EXPECT_FALSE(handled.isSet());
}
