#pragma once
// The one-line text field: every typed or assigned change marks it to be
// saved and is reported; keys always reach the text.
#include "zarnfields/ZarnLineField.h"

class ZarnEditText : public ZarnLineField, public ZarnTextEditEvents, public ZarnChangedEvent, public ZarnButtonEvent {
    Q_OBJECT
public:
    explicit ZarnEditText(QWidget* parent = nullptr);

    QString StringValue() const;
    void SetStringValue(const QString& v);
    // The most characters typing leaves (0: no limit); a text set in code
    // or loaded is kept whole.
    int64_t LimitText() const;
    void SetLimitText(int64_t v);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    // Masks what is shown; StringValue still gives the text.
    bool Password() const;
    void SetPassword(bool v);

protected:
    void clearLastValue() override { lastValue.clear(); }
    void prepareOpening() override { liftButton(); }
    bool innerKeyDown(const QString& key) override;
    void innerKeyUp(const QString& key) override;

private:
    class TypingLimitValidator;
    QString lastValue;
    TypingLimitValidator* limit_ = nullptr;
};
