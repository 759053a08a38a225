/*
 * Exercises the model's list of events: adding, removing by event or by ID, clearing, and holding
 * repaints back. Events and DisplayEvents are separate lists, and repaint requests are counted in
 * RedisplayRequests, so the tests compare that count before and after a call. IDs of removed
 * events collect in DeletedIDs, which outlives the events themselves.
 */
#include "CalendarTestSupport.h"

#include <QRegularExpression>
#include <QSet>

TEST(EventList, AddGivesAutomaticIDsThatNeverRepeat) {
    TestModel m;
    // The selection is set and FirstDate() called beforehand, so that the later check shows
    // whether AddEvent() clears them.
    m.SelStart = D(2025, 1, 1);
    m.SelEnd = D(2025, 1, 2);
    (void)m.FirstDate();
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        auto e = MakeEvent("x", D(2025, 1, 1, 9));
        m.AddEvent(e);
        EXPECT_TRUE(QRegularExpression("^auto\\d{10,}$").match(e->ID).hasMatch()) << e->ID.toStdString();
        seen.insert(e->ID);
    }
    TestModel other;  // another calendar of the same run
    for (int i = 0; i < 500; ++i) {
        auto e = MakeEvent("y", D(2025, 1, 1, 9));
        other.AddEvent(e);
        seen.insert(e->ID);
    }
    // 2000 IDs from one model and 500 from another leave 2500 in the set only if none repeats,
    // even across models.
    EXPECT_EQ(seen.size(), 2500);
    EXPECT_FALSE(m.SelStart || m.SelEnd || m.mFirstDate || m.mLastDate);
    auto kept = MakeEvent("x", D(2025, 1, 1, 9), std::nullopt, nullptr, "42");
    m.AddEvent(kept);
    m.AddEvent(kept);
    EXPECT_EQ(kept->ID, "42");
    // The 2000 automatic events plus one event added twice make 2002: a pointer already listed is
    // accepted again and requests its own repaint.
    EXPECT_EQ(m.Events.size(), 2002u);
    EXPECT_EQ(m.RedisplayRequests, 2002);
    EXPECT_THROW(m.AddEvent(nullptr), NilObjectException);
}

TEST(EventList, RemoveRecordsStoredIDsOnly) {
    TestModel m;
    auto e17 = MakeEvent("a", D(2025, 1, 1, 9), std::nullopt, nullptr, "17");
    m.AddEvent(e17);
    m.DisplayEvents = m.Events;
    const int64_t before = m.RedisplayRequests;
    m.RemoveEvent(e17, true);
    EXPECT_TRUE(m.Events.empty() && m.DisplayEvents.empty());
    EXPECT_EQ(m.RedisplayRequests, before + 1);
    m.RemoveEvent(e17, true);  // not listed: recorded, no repaint
    EXPECT_EQ(m.DeletedIDs, (QStringList{"17", "17"}));
    EXPECT_EQ(m.RedisplayRequests, before + 1);
    // Automatic IDs in either letter case and blank ones are not recorded, nor is "18" with the
    // flag false, so DeletedIDs stays at two.
    for (const char* id : {"auto0012345678", "AUTO99", "   "})
        m.RemoveEvent(MakeEvent("x", D(2025, 1, 1), std::nullopt, nullptr, id), true);
    m.RemoveEvent(MakeEvent("x", D(2025, 1, 1), std::nullopt, nullptr, "18"), false);
    EXPECT_EQ(m.DeletedIDs.size(), 2);
    EXPECT_NO_THROW(m.RemoveEvent(nullptr, false));
    EXPECT_THROW(m.RemoveEvent(nullptr, true), NilObjectException);

    m.AddEvent(MakeEvent("b", D(2025, 1, 1), std::nullopt, nullptr, "5"));
    m.DeleteAllEvents();
    EXPECT_TRUE(m.Events.empty());
    EXPECT_EQ(m.DeletedIDs.size(), 2);  // kept for the next export
}

TEST(EventList, RemoveByIDTakesTheLastOfEachAndRepaintsOnce) {
    TestModel m;
    std::vector<CalendarEventPtr> es;
    for (const char* id : {"3", "5", "7", "5"}) {
        es.push_back(MakeEvent(id, D(2025, 1, 1), std::nullopt, nullptr, id));
        m.AddEvent(es.back());
    }
    const int64_t before = m.RedisplayRequests;
    // es[1] and es[3] share the ID 5; the later one goes, then es[2]. An unknown ID is neither an
    // error nor recorded.
    m.RemoveEventByID("5", QStringLiteral("7"), "nothing");
    EXPECT_EQ(m.Events, (std::vector<CalendarEventPtr>{es[0], es[1]}));
    EXPECT_EQ(m.DeletedIDs, (QStringList{"5", "7"}));
    EXPECT_EQ(m.RedisplayRequests, before + 1);
    EXPECT_FALSE(m.Freeze);
    m.RemoveEventByID(QStringList{"3", "3", "5"});  // letter case and repeats
    EXPECT_TRUE(m.Events.empty());
    TestModel empty;
    empty.RemoveEventByID(QStringList{});
    EXPECT_EQ(empty.RedisplayRequests, 1);
}

TEST(EventList, GetEventsIsTheLiveList) {
    TestModel m;
    m.DisplayEvents.push_back(MakeEvent("d", D(2025, 1, 1)));
    m.GetEvents().push_back(MakeEvent("x", D(2025, 1, 1)));
    EXPECT_EQ(m.Events.size(), 1u);
    EXPECT_TRUE(m.DisplayEvents.empty());
}

TEST(EventList, FreezeHoldsRepaintsBack) {
    TestModel m;
    m.Freeze = true;
    m.DisplayEvents.push_back(MakeEvent("d", D(2025, 1, 1)));
    // While frozen, the display list keeps its event; the same call after the freeze empties it
    // and counts one repaint.
    m.Redisplay(true);
    EXPECT_EQ(m.RedisplayRequests, 0);
    EXPECT_EQ(m.DisplayEvents.size(), 1u);
    EXPECT_TRUE(m.FullRefresh);
    m.Freeze = false;
    m.Redisplay(true);
    EXPECT_TRUE(m.DisplayEvents.empty());
    EXPECT_EQ(m.RedisplayRequests, 1);
}
