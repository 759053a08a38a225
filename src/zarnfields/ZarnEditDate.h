#pragma once
// The date field of the field kit: a text box in which a date is typed and
// completed to the field form (day and month in the system's order, "/"
// between the parts), shortcut keys that step it, and a calendar button that
// opens the shared month-grid pop-up under the field.
//
// The field reads its own text in its own order and separator, so a field
// always reads back what it shows, whatever order the system writes dates in.
#include "platform/Color.h"
#include "platform/Date.h"
#include "zarnfields/ZarnEditDateText.h"
#include "zarnfields/ZarnEditField.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class ZarnEditDateWindow;

class ZarnEditDate : public ZarnEditField,
                     public ZarnEditEvents<std::optional<orv::Date>, QString>,
                     public ZarnChangedEvent,
                     public ZarnButtonEvent {
    Q_OBJECT
public:
    using EnumTipoData = ZarnDateOrder;
    static constexpr int kTextLimit = 10;

    explicit ZarnEditDate(QWidget* parent = nullptr, ZarnDateClock clock = ZarnDateClock::System());

    // Text between the parts; its first character is the one separator key
    // the text box lets through.
    QString Separator = QStringLiteral("/");
    bool UseFocusRing = false;
    // The pop-up the button opens; the shared one when unset.
    ZarnEditDateWindow* PopupWindow = nullptr;

    // Order of day and month, from the system's short date at the opening.
    EnumTipoData TipoData() const { return tipoData_; }

    // The text read as a date (a new value each time), or nullopt.
    std::optional<orv::Date> DateValue() const;
    // The day the typed text names: read in the field form, else completed
    // as Return completes it where that reads the typed parts as a day. None
    // for the empty text, and for a text Return would empty or answer with
    // its fixed fallback day, which nobody typed.
    std::optional<orv::Date> TypedDate() const;
    // Something typed that names no day as TypedDate reads it.
    bool TypedNoDate() const;
    // Shows the TypedDate as Return does: rewritten in the field form, then
    // AfterEdit, then Changed when the day differs. A text that names no day
    // stays as typed.
    void ConfirmTyping();
    // Shows the field form of d; an absent d empties the text. No event.
    void SetDateValue(const std::optional<orv::Date>& d);
    // The text exactly as shown.
    QString StringValue() const;
    // Shows the completion of s (the empty text for nothing). No event.
    void SetStringValue(const QString& s);

    orv::Color BackColorEdit() const;
    void SetBackColorEdit(orv::Color c);
    orv::Color TextColorEdit() const;
    void SetTextColorEdit(orv::Color c);
    bool Border() const;
    void SetBorder(bool on);
    bool ShowButton() const;
    void SetShowButton(bool v);

    // The day the field last took as its value: written by the value setters
    // and by Return, compared by Return to decide on Changed.
    const std::optional<orv::Date>& lastDate() const { return lastDate_; }

    // The field form of d.
    virtual QString FixDate(const orv::Date& d) const;
    // s completed and normalised to the field form, or the empty text.
    virtual QString ExtraFixDate(const QString& s) const;
    // Selects the whole text; the focus stays where it is.
    virtual void SelectAll();

    QLineEdit* Txt() const { return txt_; }
    QPushButton* Cmd() const { return cmd_; }
    QWidget* rctObblStrip() const { return rctObbl; }

    // The inner controls' notifications.
    bool Txt_KeyDown(const QString& key);
    void Txt_KeyUp(const QString& key);
    void Txt_TextChange();
    void Cmd_Action();

protected:
    QWidget* innerControl() const override;
    int sideButtonWidth() const override;
    void prepareOpening() override;
    void followSize() override;
    bool innerKeyDown(const QString& key) override { return Txt_KeyDown(key); }
    void innerKeyUp(const QString& key) override { Txt_KeyUp(key); }

private:
    ZarnDateForm Form() const { return {tipoData_, Separator}; }
    std::optional<orv::Date> Read(const QString& text) const;
    void RaiseAfterEdit();
    void TakeWrittenValue();
    void CheckKey(const QString& key);
    void StepDate(int days, int months);
    void ConfirmText();
    void ShowConfirmed(const QString& text);
    // Right edge on the field's, top on the button's bottom; kept on a screen.
    void PlacePopup(ZarnEditDateWindow& w) const;
    void TakePopupResult(const ZarnEditDateWindow& w);
    void PlaceButton(int top, int height);

    ZarnDateClock clock_;
    EnumTipoData systemOrder() const;
    EnumTipoData tipoData_ = EnumTipoData::DayFirst;
    std::optional<orv::Date> lastDate_;
    QLineEdit* txt_ = nullptr;
    QPushButton* cmd_ = nullptr;
    int cmdBottomGap_ = 0;  // the button's distance to the bottom edge, kept on resize
};
