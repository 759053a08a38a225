// The event the editor opens for a new range, the same whichever command
// asked for it.
#include "windows/wEventi/NewEvent.h"

#include "foundation/App.h"
#include "platform/Localized.h"

#include <gtest/gtest.h>

namespace {

struct NewEvent : testing::Test {
    void TearDown() override {
        orv::SetLocalizationTable({});
        App::Reset();
    }
};

TEST_F(NewEvent, TitledEditableAndInTheLoggedInUsersColour) {
    App::cCurrUser = std::make_shared<CurrentUser>();
    App::cCurrUser->ColoreDefault = 0x40A0C0;
    const orv::Date start(2025, 3, 4, 10, 0), end(2025, 3, 4, 11, 30);
    const CalendarEventPtr e = NewEventOfRange(start, end);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Title, "New event");
    EXPECT_EQ(e->StartDate, start);
    EXPECT_EQ(e->EndDate, end);
    EXPECT_TRUE(e->Editable);
    EXPECT_EQ(e->EventColor, 0x40A0C0u);
    EXPECT_TRUE(e->Location.isEmpty() && e->Description.isEmpty() && e->ID.isEmpty());
    EXPECT_FALSE(e->Recurrence);
    // The title is the editor's own text, translated with it.
    orv::SetLocalizationTable({{"wEventi.kNuovoEvento", "Nuovo evento"}});
    EXPECT_EQ(NewEventOfRange(start, end)->Title, "Nuovo evento");
}

TEST_F(NewEvent, BeforeAnyLoginTheCalendarsOwnColour) {
    App::Reset();
    EXPECT_EQ(NewEventOfRange(orv::Date(2025, 3, 4, 10, 0), orv::Date(2025, 3, 4, 11, 0))->EventColor, 0x4986E7u);
}

}  // namespace
