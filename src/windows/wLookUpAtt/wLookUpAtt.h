#pragma once
// The activity editor's customer or supplier lookup: the event editor's
// lookup with its own texts, taking the light or dark background again at
// every activation. wLookUpAtt::Pick(editor, db, kind) as wLookUp's.
#include "windows/wLookUp/LookupWindow.h"

class wLookUpAtt : public LookupOf<wLookUpAtt> {
    Q_OBJECT
    friend class LookupOf<wLookUpAtt>;
    explicit wLookUpAtt(orv::Database* db);
};
