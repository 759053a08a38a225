#pragma once
// One default value for a row the record navigator is about to insert: the
// column and its value, handed over in the navigator's BeforeRecordNew.
#include <QString>
#include <QVariant>

class ZarnDataField {
public:
    QString FieldName;
    QVariant FieldValue;
};
