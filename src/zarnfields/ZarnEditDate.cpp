/*
 * Turns typed, stepped or picked input into one date text and raises the edit events around it.
 * The text in txt_ is the value: reads parse it with Form(), which pairs tipoData_ with Separator,
 * and dates are written back through FixDate in that same form. Key presses are filtered in
 * Txt_KeyDown and acted on at the release in CheckKey. Return and ConfirmTyping end in
 * ShowConfirmed, the calendar button in TakePopupResult. lastDate_ holds the day ShowConfirmed
 * compares with to decide on Changed; the value setters refresh it, so Return right after a
 * written date reports no change.
 */
#include "zarnfields/ZarnEditDate.h"

#include "platform/Canvas.h"
#include "platform/Placement.h"
#include "zarnfields/ZarnEditDateWindow.h"
#include "zarnfields/ZarnInnerText.h"

#include <QLineEdit>
#include <QPushButton>

ZarnEditDate::ZarnEditDate(QWidget* parent, ZarnDateClock clock) : ZarnEditField(parent), clock_(std::move(clock)) {
    txt_ = new QLineEdit(this);
    txt_->setGeometry(0, 0, 100, kDesignHeight);
    txt_->setMaxLength(kTextLimit);
    txt_->setFrame(true);
    SetBackColorEdit(0xFFFFFF);
    SetTextColorEdit(0x000000);
    cmd_ = new QPushButton(QStringLiteral("..."), this);
    // In a dialog an auto-default button can be pressed by Return, the key that has to confirm the
    // typed text here.
    cmd_->setAutoDefault(false);
    PlaceButton(0, kDesignHeight);
    connect(txt_, &QLineEdit::textChanged, this, [this] { Txt_TextChange(); });
    connect(cmd_, &QPushButton::clicked, this, [this] { Cmd_Action(); });
    watchKeys(txt_);
    // The order from the start: a host may show a value before the opening.
    tipoData_ = systemOrder();
}

// Records the gap under the button as well, because followSize works out the button's height from
// it; a move that skipped the gap would give a wrong height at the next resize.
void ZarnEditDate::PlaceButton(int top, int height) {
    cmd_->setGeometry(width() - 30, top, 30, height);
    cmdBottomGap_ = this->height() - (top + height);
}

QWidget* ZarnEditDate::innerControl() const { return txt_; }

int ZarnEditDate::sideButtonWidth() const { return ShowButton() ? cmd_->width() : 0; }

ZarnEditDate::EnumTipoData ZarnEditDate::systemOrder() const {
    // 31 cannot be a month, so the place of 31 and 12 in the formatted sample shows which part the
    // system writes first.
    return ZarnDateText::OrderFromShortDate(clock_.ShortDate(orv::Date(2001, 12, 31)));
}

void ZarnEditDate::prepareOpening() {
    // A date shown before the opening is shown again in the order taken now,
    // so that it reads back as the same date; that is no change of the value.
    const std::optional<orv::Date> shown = DateValue();
    // The shown date has to be read before this line, since DateValue parses with tipoData_. A
    // text 12/10 meaning 12 October under day first becomes 10/12 under month first.
    tipoData_ = systemOrder();
    if (shown && FixDate(*shown) != txt_->text()) {
        const bool changed = ToSave;
        txt_->setText(FixDate(*shown));
        // setText has just set ToSave through Txt_TextChange, so the earlier flag is put back.
        ToSave = changed;
    }
    txt_->setPlaceholderText(ZarnDateText::CueText(tipoData_));
    PlaceButton(-1, kDesignHeight);
    txt_->setAttribute(Qt::WA_MacShowFocusRect, UseFocusRing);
}

// With the button's top at -1 and a bottom gap of 1, a field 40 high gives a button height of 40 +
// 1 - 1 = 40.
void ZarnEditDate::followSize() {
    ZarnEditField::followSize();
    // The button keeps to the right edge and the text box stretches with
    // the field.
    cmd_->setGeometry(width() - cmd_->width(), cmd_->y(), cmd_->width(), height() - cmd_->y() - cmdBottomGap_);
    txt_->resize(width() - sideButtonWidth() - txt_->x(), txt_->height());
}

std::optional<orv::Date> ZarnEditDate::Read(const QString& text) const {
    return ZarnDateText::ReadFieldDate(text, Form());
}

std::optional<orv::Date> ZarnEditDate::DateValue() const { return Read(txt_->text()); }

// The strict field form is tried first, so completion with the clock's date is reached only by
// text that does not already read as a full date.
std::optional<orv::Date> ZarnEditDate::TypedDate() const {
    const QString typed = txt_->text();
    if (std::optional<orv::Date> read = Read(typed)) return read;
    return ZarnDateText::ReadTypedDate(typed, Form(), clock_.Now());
}

bool ZarnEditDate::TypedNoDate() const { return !txt_->text().isEmpty() && !TypedDate(); }

void ZarnEditDate::ConfirmTyping() {
    const std::optional<orv::Date> d = TypedDate();
    if (d && FixDate(*d) != txt_->text()) ShowConfirmed(FixDate(*d));
}

// A text that reads as no date leaves lastDate_ as it was.
void ZarnEditDate::TakeWrittenValue() {
    if (auto d = DateValue()) lastDate_ = d;
}

void ZarnEditDate::SetDateValue(const std::optional<orv::Date>& d) {
    txt_->setText(d ? FixDate(*d) : QString());
    TakeWrittenValue();
}

QString ZarnEditDate::StringValue() const { return txt_->text(); }

void ZarnEditDate::SetStringValue(const QString& s) {
    txt_->setText(ExtraFixDate(s));
    TakeWrittenValue();
}

orv::Color ZarnEditDate::BackColorEdit() const { return InnerBackColor(txt_); }
void ZarnEditDate::SetBackColorEdit(orv::Color c) { SetInnerBackColor(txt_, c); }
orv::Color ZarnEditDate::TextColorEdit() const { return InnerTextColor(txt_); }
void ZarnEditDate::SetTextColorEdit(orv::Color c) { SetInnerTextColor(txt_, c); }

bool ZarnEditDate::Border() const { return txt_->hasFrame(); }

void ZarnEditDate::SetBorder(bool on) { txt_->setFrame(on); }

// isHidden tells whether the button itself was hidden; isVisible would also be false while the
// field's window is not yet shown, and the text box would then take the button's room.
bool ZarnEditDate::ShowButton() const { return !cmd_->isHidden(); }

void ZarnEditDate::SetShowButton(bool v) {
    cmd_->setVisible(v);
    if (v) {
        cmd_->setGeometry(cmd_->x(), -1, cmd_->width(), kDesignHeight);
        // The button has just been given a new top and height, so the gap that followSize keeps is
        // measured again.
        cmdBottomGap_ = height() - (cmd_->y() + cmd_->height());
    }
    // The strip and the text box's left wait for the next paint.
    txt_->resize(width() - (v ? cmd_->width() : 0), txt_->height());
}

QString ZarnEditDate::FixDate(const orv::Date& d) const { return ZarnDateText::FieldFormText(d, Form()); }

QString ZarnEditDate::ExtraFixDate(const QString& s) const {
    const auto d = ZarnDateText::CompleteTypedDate(s, Form(), clock_.Now());
    return d ? FixDate(*d) : QString();
}

void ZarnEditDate::SelectAll() { txt_->selectAll(); }

// Keys ------------------------------------------------------------------------

bool ZarnEditDate::Txt_KeyDown(const QString& key) {
    // Raised for each key handed in, including those refused below, and before the key can alter
    // the text.
    BeforeEdit(DateValue(), txt_->text());
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    const bool digit = code >= u'0' && code <= u'9';
    // The emptiness test guards at(0); with an empty Separator no separator key is let through.
    const bool separator = !Separator.isEmpty() && code == Separator.at(0).unicode();
    const bool editing = code == orv::Keys::Left || code == orv::Keys::Right || code == orv::Keys::Up ||
                         code == orv::Keys::Down || code == orv::Keys::Return || code == orv::Keys::Backspace ||
                         code == orv::Keys::Tab || code == orv::Keys::Delete;
    const bool shortcut = key == QLatin1String("+") || key == QLatin1String("-") || key.toUpper() == QLatin1String("D");
    // True means the key is refused, as it is for an empty key. The shortcut keys pass here and do
    // their work in CheckKey.
    return !(digit || separator || editing || shortcut);
}

void ZarnEditDate::Txt_KeyUp(const QString& key) { CheckKey(key); }

// textChanged also fires when the program calls setText, so written values set ToSave as well as
// typed ones.
void ZarnEditDate::Txt_TextChange() { ToSave = true; }

void ZarnEditDate::RaiseAfterEdit() { AfterEdit(DateValue(), txt_->text()); }

// Steps and D raise AfterEdit but neither raise Changed nor touch lastDate_. Several steps
// followed by Return therefore give one Changed, and only if the final day differs from lastDate_.
void ZarnEditDate::CheckKey(const QString& key) {
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (key.toUpper() == QLatin1String("D")) {
        txt_->setText(FixDate(clock_.Now()));
    } else if (key == QLatin1String("+")) {
        StepDate(1, 0);
    } else if (key == QLatin1String("-")) {
        StepDate(-1, 0);
    } else if (code == orv::Keys::Up) {
        StepDate(0, 1);
    } else if (code == orv::Keys::Down) {
        StepDate(0, -1);
    } else if (code == orv::Keys::Return) {
        // ShowConfirmed raises AfterEdit itself, so leaving here keeps Return from raising it
        // twice.
        ConfirmText();
        return;
    }
    RaiseAfterEdit();
}

// One day or one month on or back; the date's carry settles month and year
// ends (31 January and a month on is early March). A text that is no date
// is emptied.
void ZarnEditDate::StepDate(int days, int months) {
    std::optional<orv::Date> d = DateValue();
    if (!d) {
        txt_->setText(QString());
        return;
    }
    if (days) d->SetDay(d->Day() + days);
    if (months) d->SetMonth(d->Month() + months);
    txt_->setText(FixDate(*d));
}

void ZarnEditDate::ConfirmText() {
    const QString typed = txt_->text();
    const std::optional<orv::Date> read = Read(typed);
    ShowConfirmed(read ? FixDate(*read) : ExtraFixDate(typed));
}

// The text is written first, so that handlers of both events read the new value. Going from a date
// to an empty text counts as a change; empty to empty does not.
void ZarnEditDate::ShowConfirmed(const QString& text) {
    txt_->setText(text);
    const std::optional<orv::Date> now = DateValue();
    AfterEdit(now, txt_->text());
    // Compared by calendar day; the time of day does not count.
    const bool changed = now ? (!lastDate_ || !lastDate_->SameDay(*now)) : lastDate_.has_value();
    // lastDate_ is still the earlier day while Changed runs, so a handler can compare the two.
    if (changed) Changed();
    lastDate_ = now;
}

// Calendar button -------------------------------------------------------------

void ZarnEditDate::PlacePopup(ZarnEditDateWindow& w) const {
    orv::PlaceWindow(&w, orv::PopupUnderButton(this, cmd_, w.width()));
}

void ZarnEditDate::Cmd_Action() {
    // A handler that answers true replaces the pop-up, and no edit events are raised from here.
    if (ActionButton()) return;
    BeforeEdit(DateValue(), txt_->text());
    ZarnEditDateWindow& w = PopupWindow ? *PopupWindow : ZarnEditDateWindow::Instance();
    PlacePopup(w);
    // Read again: a BeforeEdit handler may have rewritten the text.
    const orv::Date start = DateValue().value_or(clock_.Now());
    // The pop-up may be shared between fields, so the selection left by an earlier use is
    // overwritten before it opens.
    w.DateSelected = start;
    w.ShowModal(start);
    TakePopupResult(w);
}

// Only a picked day is written: Escape or leaving the pop-up keeps the text
// as it was, an empty field included.
void ZarnEditDate::TakePopupResult(const ZarnEditDateWindow& w) {
    // AfterEdit follows even without a pick, to match the BeforeEdit in Cmd_Action. Changed
    // follows any picked day, with no comparison against the earlier one.
    const bool picked = w.DayPicked() && w.DateSelected;
    if (picked) txt_->setText(FixDate(*w.DateSelected));
    RaiseAfterEdit();
    if (picked) Changed();
}
