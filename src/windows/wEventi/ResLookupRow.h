#pragma once
// The customer or supplier picked in the lookup window, handed back to the
// editor field by field, so a value holding "|" never moves the fields after it.
#include "windows/wLookUp/LookupRecord.h"

using ResLookupRow = LookupRecord;
