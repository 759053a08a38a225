/*
 * Puts a check box inside an edit field and turns each toggle into a ToSave mark followed by
 * CheckAction.
 */
#include "zarnfields/ZarnEditCheck.h"

#include <QCheckBox>

ZarnEditCheck::ZarnEditCheck(QWidget* parent) : ZarnEditField(parent) {
    Chk = new QCheckBox(QStringLiteral("..."), this);
    Chk->setGeometry(0, 0, 130, kDesignHeight);
    // The box is the newer child and would otherwise cover the strip.
    rctObbl->raise();
    handFocusTo(Chk);
    font_.SetTargets({Chk});
    connect(Chk, &QCheckBox::toggled, this, [this] {
        ToSave = true;
        CheckAction();
    });
}

bool ZarnEditCheck::BooleanValue() const { return Chk->isChecked(); }
// Writing the state already held emits no toggle, so ToSave stays untouched.
void ZarnEditCheck::SetBooleanValue(bool v) { Chk->setChecked(v); }
QString ZarnEditCheck::Caption() const { return Chk->text(); }
void ZarnEditCheck::SetCaption(const QString& v) { Chk->setText(v); }
QWidget* ZarnEditCheck::innerControl() const { return Chk; }
