#pragma once
// The interface pictures, each loaded from the bundle on first use and shared
// from then on. Null when the picture cannot be loaded (tried again next time).
#include "platform/Picture.h"

#include <QString>

// X(name, loaded with ".png" in its resource name)
// clang-format off
#define ORVALEN_PICTURES(X)                                                                             \
    X(ICO_ATT_INIT, true) X(ICO_ATT_MED, true) X(ICO_ATT_FIN, true) X(ICO_ATT_HIGHT, true)             \
    X(ICO_ATT_LOW, true) X(ICO_EMAIL_OK_64, true) X(ICO_EMAIL_KO_64, true) X(ICO_PLUS, false)            \
    X(ICO_PLUS_DIS, false) X(ICO_SETT, false) X(ICO_SETT_DIS, false) X(ICO_MINUS, false)                \
    X(ICO_MINUS_DIS, false) X(ICO_USER_EMAIL, false) X(ICO_USER_EMAIL_SEL, false) X(ICO_USER_TEL, false) \
    X(ICO_USER_TEL_SEL, false) X(ICO_USER_CELL, false) X(ICO_USER_CELL_SEL, false)                     \
    X(ICO_USER_TELINT, false) X(ICO_USER_TELINT_SEL, false) X(ICO_USER_SHARE, false)                   \
    X(ICO_USER_SHARE_SEL, false) X(ICO_USER_LOCK, false) X(ICO_USER_LOCK_SEL, false)                   \
    X(ICO_USER_SUPER, false) X(ICO_USER_SUPER_SEL, false) X(ICO_USER_16, false) X(ICO_DB, false)        \
    X(ICO_SPEAKER_PLAY, false) X(ICO_SPEAKER_STOP, false) X(ICO_LOGIN, false) X(ICO_MAIN_128, false)    \
    X(ICO_OPEN, false) X(ICO_DELETE, false) X(ICO_DOWNLOAD, false) X(ICO_TLB_CAL_DAY_24, false)         \
    X(ICO_TLB_CAL_WEEK_24, false) X(ICO_TLB_CAL_MONTH_24, false) X(ICO_TLB_CAL_YEAR_24, false)          \
    X(ICO_TLB_PREV_FAST_24, false) X(ICO_TLB_PREV_24, false) X(ICO_TLB_TODAY_24, false)                \
    X(ICO_TLB_NEXT_24, false) X(ICO_TLB_NEXT_FAST_24, false) X(ICO_TLB_PLUS_24, false)                 \
    X(ICO_TLB_RECYCLE_24, false) X(ICO_TLB_PRINT_24, false) X(ICO_TLB_ALLS_24, false)                  \
    X(ICO_TLB_TASKS_24, false) X(ICO_TLB_MICROPHONE_24, false) X(ICO_TLB_DATABASE_24, false)           \
    X(ICO_TLB_SETTING_24, false) X(ICO_TLB_USERS_24, false) X(ICO_TLB_CLIFOR_24, false)
// clang-format on

#define ORVALEN_DECLARE_PICTURE(name, png) const orv::Picture* name();
ORVALEN_PICTURES(ORVALEN_DECLARE_PICTURE)
#undef ORVALEN_DECLARE_PICTURE

namespace Pictures {
// The resource name an accessor asks for ("ICO_ATT_FIN.png", "ICO_DB").
QString ResourceName(const char* accessor, bool png);
// The file of a resource name in the bundle's "Pictures/" folder; a name
// without extension is its PNG file.
QString ResourceFile(const QString& resourceName);
}  // namespace Pictures
