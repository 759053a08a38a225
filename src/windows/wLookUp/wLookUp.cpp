/*
 * Binds the shared lookup to the "wLookUp" text keys, with the background applied once, at
 * opening.
 */
#include "windows/wLookUp/wLookUp.h"

wLookUp::wLookUp(orv::Database* db) : LookupOf({"wLookUp", false}, db) {}
