#pragma once
// A field of one text line with the side button `Cmd`: the text field and
// the number field share its controls, their layout and the display
// properties that go straight to the inner controls.
#include "zarnfields/ZarnEditField.h"
#include "zarnfields/ZarnFieldFont.h"

class QLineEdit;
class QPushButton;

class ZarnLineField : public ZarnEditField {
    Q_OBJECT
public:
    explicit ZarnLineField(QWidget* parent = nullptr);

    // Shows or hides the side button and gives the text the width left beside
    // it (the strip counts again at the next paint).
    bool ShowButton() const;
    void SetShowButton(bool v);

    orv::Color TextColorEdit() const;
    void SetTextColorEdit(orv::Color c);
    orv::Color BackColorEdit() const;
    void SetBackColorEdit(orv::Color c);
    bool Border() const;
    void SetBorder(bool v);
    // 0 default, 1 left, 2 centre, 3 right.
    int64_t TextAlignment() const;
    void SetTextAlignment(int64_t v);
    ZARN_FIELD_FONT_MEMBERS

    // Selects the whole text; the focus stays where it is.
    void SelectAll();

    QLineEdit* Txt = nullptr;
    QPushButton* Cmd = nullptr;

protected:
    QWidget* innerControl() const override;
    int sideButtonWidth() const override;
    void followSize() override;
    // The button reaches one pixel above the field's top edge.
    void liftButton();

    ZarnFieldFont font_;

private:
    int cmdBottomGap_ = 0;  // the button's distance from the bottom edge, kept on resizes
};
