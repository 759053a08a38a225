// Drawing routines of the views, empty until the view folders provide them;
// each view folder removes its lines here when it lands its own.
#include "calendar/control/CalendarView.h"

