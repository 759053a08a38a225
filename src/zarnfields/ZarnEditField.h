#pragma once
// What every data-entry field offers its window and the record navigator:
// the bound column, a free tag, the dirty flag, the required-marker strip
// with the layout it imposes on the inner control, and the common events.
//
// A field is a container of platform controls and draws nothing: its paint
// only re-applies the layout. A field class derives from ZarnEditField (or,
// without the strip, from ZarnFieldBinding alone), adds the event groups it
// raises, creates its inner control and answers innerControl() and
// sideButtonWidth().
#include "platform/Color.h"
#include "platform/Events.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

// The binding members, which every field has (the picture field only these).
struct ZarnFieldBinding {
    QString DbField;      // bound column; empty is not bound; the field never reads it
    QVariant Tag;         // free value for the host
    bool ToSave = false;  // set by every change of the value; only the host clears it
};

// Key-driven editing events. The text, note and number fields carry no
// arguments; the date field passes its text read as a date and the text.
template <typename... Args>
struct ZarnEditEvents {
    orv::Event<void(Args...)> BeforeEdit;  // a key went down in the inner control
    orv::Event<void(Args...)> AfterEdit;   // a key came up in the inner control
};
using ZarnTextEditEvents = ZarnEditEvents<>;

struct ZarnChangedEvent {
    orv::Event<void()> Changed;  // the value changed, typed or assigned
};

struct ZarnButtonEvent {
    // The side button was pressed; raised before anything else the field
    // does for the press. Fields with a pop-up stop when it answers true.
    orv::Event<bool()> ActionButton;
};

// Where the strip and the inner control go at a paint.
struct ZarnFieldLayout {
    int stripLeft = 0;
    int innerLeft = 0;
    int innerWidth = 0;

    static constexpr int kStripHidden = -50;
    // fieldWidth: the field's width; stripWidth: the strip's own width (given
    // at opening); buttonWidth: the shown side button's width, 0 without one.
    static ZarnFieldLayout For(int fieldWidth, bool required, int stripWidth, int buttonWidth);
    bool operator==(const ZarnFieldLayout&) const = default;
};

class ZarnEditField : public QWidget, public ZarnFieldBinding {
    Q_OBJECT
public:
    static constexpr int kDesignHeight = 22;
    static constexpr orv::Color kDefaultRequiredColor = 0xFB0106;

    explicit ZarnEditField(QWidget* parent = nullptr);

    bool Required = false;                             // shows the strip and shifts the inner control
    int64_t RequiredWidth = 3;                         // strip width, taken at opening
    orv::Color RequiredColor = kDefaultRequiredColor;  // strip fill, taken at opening

    orv::Event<void()> Open;  // last step of the field's opening

    // The opening: runs once, at the first show or when a host calls it
    // after its layout has set the field's properties.
    void Event_Open();
    bool IsOpened() const { return opened_; }

    // Re-applies the strip and inner-control layout, as every paint does.
    void ApplyLayout();

    QWidget* MarkerStrip() const { return rctObbl; }

protected:
    // The inner input control the layout moves and sizes.
    virtual QWidget* innerControl() const = 0;
    // Width of the side button when the field has one and it is shown.
    virtual int sideButtonWidth() const { return 0; }
    // The class's own opening steps, run after the kept value is emptied and
    // before the strip takes its width and colour.
    virtual void prepareOpening() {}
    // Empties the kept working value (the date field keeps its own).
    virtual void clearLastValue() {}
    // Re-lays out what follows the field's size (the inner controls anchored
    // to its edges); the strip and inner control's height are done here.
    virtual void followSize();

    // Inner-control key notifications: answering true swallows the key,
    // unless it is one of the text's editing keys (Home, End, Shift with
    // them or an arrow, select all, the clipboard, undo), which always reach
    // the text.
    virtual bool innerKeyDown(const QString& key) { return (void)key, false; }
    virtual void innerKeyUp(const QString& key) { (void)key; }
    // Routes the key presses and releases of w to innerKeyDown/innerKeyUp.
    void watchKeys(QWidget* w);
    // The field takes its focus through `inner`, and its policy with it, so
    // that it stands in a Tab order where its inner control would.
    void handFocusTo(QWidget* inner);

    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    QWidget* rctObbl = nullptr;  // the required-marker strip

private:
    void paintStrip(orv::Color c);
    QWidget* keySource_ = nullptr;
    bool opened_ = false;
};

// The strip's fill colour as it stands (for tests and screens).
orv::Color StripColor(const QWidget* strip);
