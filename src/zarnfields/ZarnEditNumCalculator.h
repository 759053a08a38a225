#pragma once
// The number field's pop-up calculator: a readout bar over a keypad of 20
// keys, worked by mouse or keyboard. "Ok" hands the readout back; Escape, or
// the window losing activation, cancels. One window serves every field: it
// hides rather than closes, so its operands outlive a showing.
#include "foundation/SingleWindow.h"
#include "platform/Color.h"
#include "zarnfields/CalculatorEngine.h"

#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class ZarnEditNumCalculator : public QDialog {
    Q_OBJECT
public:
    // One key of the keypad, as laid out.
    struct Key {
        enum class Role { Delx, Percent, Cancel, Operator, Number, Punto, Ok };
        Role role;
        int64_t index;  // the digit, or the operator's index; 0 for the others
        QString caption;
        QRect place;
        orv::Color captionColor;
        std::optional<orv::Color> backColor;  // none: no back colour, no bevel
        bool bold = false;
    };
    static std::vector<Key> Keypad();

    explicit ZarnEditNumCalculator(QWidget* parent = nullptr);
    // The one window, made at the first use.
    static ZarnEditNumCalculator& Instance();

    // Results, filled by "Ok" and cleared by a cancel.
    int64_t IntegerValue = 0;
    double DoubleValue = 0;
    float SingleValue = 0;
    QString StringValue;
    bool Canceled = false;

    orv::Color BackColorResult() const;
    void SetBackColorResult(orv::Color c);
    orv::Color TextColorResult() const;
    void SetTextColorResult(orv::Color c);

    // Shows the window modally from a fresh entry and returns once it has
    // hidden itself. Tests replace how the modal loop runs.
    void ShowModal();
    std::function<void(ZarnEditNumCalculator&)> ModalRunner;

    // The key handling of the keypad and the keyboard (character codes).
    void TastoPremuto(int64_t code);
    void PushNumber(int64_t digit);
    void PushOperator(int64_t index);
    void PushPunto();
    void PushDelx();
    void PushPercent();
    void ClearCalc();
    void CmdOk_Action();
    // Escape and the loss of activation: nothing is handed back.
    void CancelCalc();

    CalculatorEngine& Engine() { return engine_; }
    QLabel* Readout = nullptr;
    QPushButton* KeyButton(Key::Role role, int64_t index = 0) const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override { CancelCalc(); }

private:
    void buildKeypad();
    void runKey(const Key& k);
    void showReadout();
    void divideByZero();

    CalculatorEngine engine_;
    QFrame* rctTop = nullptr;
    QWidget* picFocus = nullptr;
    std::vector<std::pair<Key, QPushButton*>> keys_;
    // The division message takes the activation away and gives it back:
    // neither is the user leaving or opening the calculator.
    bool inMessage_ = false;
    bool resumeAfterMessage_ = false;
    static inline SingleWindow<ZarnEditNumCalculator> instance_;
};
