#pragma once
// The pick-list field: its value is the position of the picked row. The
// entries are gathered in Items first and copied into the list by BuildList.
#include "zarnfields/ZarnEditField.h"
#include "zarnfields/ZarnFieldFont.h"

#include <QStringList>

class QComboBox;

class ZarnEditCombo : public ZarnEditField, public ZarnChangedEvent {
    Q_OBJECT
public:
    explicit ZarnEditCombo(QWidget* parent = nullptr);

    // The picked row's text; empty with no row picked.
    QString StringValue() const;
    // Picks the first row with that text, or none; no window writes other
    // than the empty text.
    void SetStringValue(const QString& v);
    // The picked row, -1 for none; writing picks that row like SelectItem.
    int64_t IntegerValue() const;
    void SetIntegerValue(int64_t v) { SelectItem(v); }
    ZARN_FIELD_FONT_MEMBERS

    QStringList Items;
    void AddNewItem(const QString& text) { Items << text; }
    // Empties Items and the list; with Items already empty nothing changes.
    void ClearItems();
    // Appends Items after the rows the list holds, then picks row `index`.
    void BuildList(int64_t index);
    // An index outside the rows picks none and reports nothing else.
    void SelectItem(int64_t index);

    QComboBox* Cmb = nullptr;

protected:
    QWidget* innerControl() const override;
    void clearLastValue() override { lastValue.clear(); }
    void prepareOpening() override;
    void followSize() override;

private:
    QString lastValue;
    ZarnFieldFont font_;
};
