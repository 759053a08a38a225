/*
 * Puts a drop-down list inside an edit field: Items holds the texts, BuildList copies them into
 * the box, and each change of index marks the field and raises Changed.
 */
#include "zarnfields/ZarnEditCombo.h"

#include <QComboBox>

ZarnEditCombo::ZarnEditCombo(QWidget* parent) : ZarnEditField(parent) {
    Cmb = new QComboBox(this);
    Cmb->setGeometry(0, 0, 130, kDesignHeight);
    rctObbl->raise();
    handFocusTo(Cmb);
    font_.SetTargets({Cmb});
    // Selections made by code arrive here too, so SelectItem can mark the field.
    connect(Cmb, &QComboBox::currentIndexChanged, this, [this] {
        ToSave = true;
        Changed();
    });
}

void ZarnEditCombo::prepareOpening() {
    Cmb->move(Cmb->x(), -1);
    BuildList(0);
}

// Lifted by a pixel, the list keeps its height and its gap at the bottom.
void ZarnEditCombo::followSize() {
    ZarnEditField::followSize();
    Cmb->resize(Cmb->width(), height());
}

QString ZarnEditCombo::StringValue() const { return Cmb->currentIndex() < 0 ? QString() : Cmb->currentText(); }
// Text not in the list gives index -1, which clears the selection, and StringValue then answers an
// empty string.
void ZarnEditCombo::SetStringValue(const QString& v) { Cmb->setCurrentIndex(Cmb->findText(v)); }
int64_t ZarnEditCombo::IntegerValue() const { return Cmb->currentIndex(); }

void ZarnEditCombo::ClearItems() {
    if (Items.isEmpty()) return;
    Items.clear();
    Cmb->clear();
}

void ZarnEditCombo::BuildList(int64_t index) {
    // Appends to what the box holds, so call ClearItems before refilling Items.
    Cmb->addItems(Items);
    SelectItem(index);
}

void ZarnEditCombo::SelectItem(int64_t index) {
    Cmb->setCurrentIndex(index >= 0 && index < Cmb->count() ? int(index) : -1);
}

QWidget* ZarnEditCombo::innerControl() const { return Cmb; }
