/*
 * Binds the shared lookup to the "wLookUpAtt" text keys, with the background applied at every
 * activation.
 */
#include "windows/wLookUpAtt/wLookUpAtt.h"

wLookUpAtt::wLookUpAtt(orv::Database* db) : LookupOf({"wLookUpAtt", true}, db) {}
