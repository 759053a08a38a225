#include "calendar/model/CalendarEvent.h"
#include <gtest/gtest.h>
TEST(CalendarEventSmoke, Builds) { SUCCEED(); }
