#pragma once
// The application's two user records as the stores read and fill them: the
// user whose calendar is shown and the logged-in user.
#include <QString>

#include <cstdint>

#include "foundation/CurrentUser.h"
#include "platform/Color.h"

namespace session {

int64_t SelectedUserId();
int64_t LoggedInUserId();
// The logged-in user's register kind: 1 private, any other value shared.
int64_t LoggedInUserKind();
// The two records as they stand (a blank record before there is one).
CurrentUser LoggedInUser();
CurrentUser SelectedUser();
// The logged-in user is a super user.
bool LoggedInIsSuperUser();

// The user whose events and register are printed: the selected user when
// the logged-in user is a super user or is that user, else the logged-in one.
CurrentUser PrintedUser();

// The fields of the selected user that a users-table row fills.
struct SelectedUserFields {
    int64_t id = 0;
    int64_t kind = 0;
    QString username;
    bool isAdmin = false;
    orv::Color colour = 0;
    QString ragSoc;
};
void FillSelectedUser(const SelectedUserFields& f);

}  // namespace session
