#pragma once
// The multi-line note field: the text field's behaviour on a text area,
// without a side button.
#include "zarnfields/ZarnEditField.h"
#include "zarnfields/ZarnFieldFont.h"

class QTextEdit;

class ZarnEditTextArea : public ZarnEditField, public ZarnTextEditEvents, public ZarnChangedEvent {
    Q_OBJECT
public:
    explicit ZarnEditTextArea(QWidget* parent = nullptr);

    QString StringValue() const;
    void SetStringValue(const QString& v);
    orv::Color TextColorEdit() const;
    void SetTextColorEdit(orv::Color c);
    orv::Color BackColorEdit() const;
    void SetBackColorEdit(orv::Color c);
    bool Border() const;
    void SetBorder(bool v);
    // Without it the text stays on one line: no wrapping, Return is refused.
    bool Multiline() const;
    void SetMultiline(bool v);
    bool ScrollBarHorizontal() const;
    void SetScrollBarHorizontal(bool v);
    bool ScrollBarVertical() const;
    void SetScrollBarVertical(bool v);
    bool Styled() const;
    void SetStyled(bool v);
    // 0: the font's own line height.
    double LineHeight() const;
    void SetLineHeight(double v);
    double LineSpacing() const;
    void SetLineSpacing(double v);
    // 0: no limit; typing stops at it, a text set in code is kept whole.
    int64_t LimitText() const;
    void SetLimitText(int64_t v);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    ZARN_FIELD_FONT_MEMBERS

    void SelectAll();

    QTextEdit* Txt = nullptr;

protected:
    QWidget* innerControl() const override;
    void clearLastValue() override { lastValue.clear(); }
    bool innerKeyDown(const QString& key) override;
    void innerKeyUp(const QString& key) override;

private:
    void applyLineFormat();
    void textChanged();

    QString lastValue;
    qsizetype shownLength_ = 0;  // the text's length as last shown, for the typing limit
    ZarnFieldFont font_;
};
