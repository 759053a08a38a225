/*
 * Reads and fills the two user records that App holds by pointer. The record reads return copies,
 * and stand in an id of 0 or a blank record while a pointer is null.
 */
#include "stores/Session.h"

#include "foundation/App.h"

namespace session {

int64_t SelectedUserId() { return App::cSelUser ? App::cSelUser->IdUtente : 0; }
int64_t LoggedInUserId() { return App::cCurrUser ? App::cCurrUser->IdUtente : 0; }
// With nobody logged in, the kind falls back to the shared one.
int64_t LoggedInUserKind() { return App::cCurrUser ? App::cCurrUser->TipoAnagrafica : kAnagCondivisa; }
CurrentUser LoggedInUser() { return App::cCurrUser ? *App::cCurrUser : CurrentUser{}; }
CurrentUser SelectedUser() { return App::cSelUser ? *App::cSelUser : CurrentUser{}; }
bool LoggedInIsSuperUser() { return App::IsSuperUser(); }

CurrentUser PrintedUser() {
    const CurrentUser selected = SelectedUser();
    // An ordinary user 3 viewing user 5 gets record 3; a super user gets 5.
    if (LoggedInIsSuperUser() || selected.IdUtente == LoggedInUserId()) return selected;
    return LoggedInUser();
}

void FillSelectedUser(const SelectedUserFields& f) {
    // Without a selected record the fields are dropped silently.
    if (!App::cSelUser) return;
    CurrentUser& u = *App::cSelUser;
    u.IdUtente = f.id;
    u.TipoAnagrafica = f.kind;
    u.Username = f.username;
    u.IsAdmin = f.isAdmin;
    u.ColoreDefault = f.colour;
    u.RagSoc = f.ragSoc;
}

}  // namespace session
