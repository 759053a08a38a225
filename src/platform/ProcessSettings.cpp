#include "platform/ProcessSettings.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orv {

void SetProcessSettings() {
#ifdef __GLIBC__
    (void)mallopt(M_MXFAST, 0);  // 0 is a value mallopt always takes
#endif
}

}  // namespace orv
