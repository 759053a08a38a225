/*
 * Builds an editable event from a localized title and the given range, then replaces the fallback
 * colour with the current user's default when App::cCurrUser is set.
 */
#include "windows/wEventi/NewEvent.h"

#include "foundation/App.h"
#include "windows/wEventi/wEventiTexts.h"

namespace {

// Before anyone logs in there is no user's colour.
constexpr uint32_t kNoUserColour = 0x4986E7;

}  // namespace

CalendarEventPtr NewEventOfRange(const orv::Date& start, const orv::Date& end) {
    auto e = std::make_shared<CalendarEvent>(wEventiTexts::kNuovoEvento(), start, end, kNoUserColour, QString(),
                                             QString(), QString(), true);
    if (App::cCurrUser) e->EventColor = App::cCurrUser->ColoreDefault;
    return e;
}
