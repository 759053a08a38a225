#pragma once
// The yes/no field: a check box with the required strip. Every change of the
// box, clicked or set by code, marks the field and raises CheckAction.
#include "zarnfields/ZarnEditField.h"
#include "zarnfields/ZarnFieldFont.h"

class QCheckBox;

class ZarnEditCheck : public ZarnEditField {
    Q_OBJECT
public:
    explicit ZarnEditCheck(QWidget* parent = nullptr);

    orv::Event<void()> CheckAction;  // after ToSave is set

    bool BooleanValue() const;
    void SetBooleanValue(bool v);
    // 1 ticked, 0 clear; writing anything but 1 clears the box.
    int64_t IntegerValue() const { return BooleanValue() ? 1 : 0; }
    void SetIntegerValue(int64_t v) { SetBooleanValue(v == 1); }
    QString Caption() const;
    void SetCaption(const QString& v);
    ZARN_FIELD_FONT_MEMBERS

    QCheckBox* Chk = nullptr;

protected:
    QWidget* innerControl() const override;

private:
    ZarnFieldFont font_;
};
