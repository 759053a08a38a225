#pragma once
// The event editor's customer or supplier lookup: wLookUp::Pick(editor, db,
// kind) opens it and answers the contact picked (see LookupOf).
#include "windows/wLookUp/LookupWindow.h"

class wLookUp : public LookupOf<wLookUp> {
    Q_OBJECT
    friend class LookupOf<wLookUp>;
    explicit wLookUp(orv::Database* db);
};
