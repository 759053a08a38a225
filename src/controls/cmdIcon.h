#pragma once
// A flat button drawn on a canvas: a background that lights up under the
// pointer, a picture centred on it (another one while disabled), an optional
// one-line caption, and Click on every release of a press on it.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"
#include "platform/Picture.h"

#include <QPoint>
#include <QString>

class cmdIcon : public orv::Canvas {
    Q_OBJECT
public:
    explicit cmdIcon(QWidget* parent = nullptr);

    // Pictures are shared, not copied: the button keeps the one it is given.
    const orv::Picture* Icona() const { return mIcona; }
    void SetIcona(const orv::Picture* p) { mIcona = p; }
    const orv::Picture* IconaDisable() const { return mIconaDisable; }
    void SetIconaDisable(const orv::Picture* p) { mIconaDisable = p; }
    // The caption shows at the next repaint.
    QString Text() const { return mText; }
    void SetText(const QString& text) { mText = text; }
    orv::Color UnselectColor() const { return mUnselectColor; }
    void SetUnselectColor(orv::Color c);  // repaints
    orv::Color SelectColor() const { return mSelectColor; }
    void SetSelectColor(orv::Color c) { mSelectColor = c; }  // shows at the next repaint

    bool Highlight = false;
    orv::Color TextColor = 0x000000;
    bool IsOver = false;

    orv::Event<void()> Click;

    // The picture of the present state (null when it has none).
    const orv::Picture* CurrentPicture() const;
    // Where a picture's top-left corner goes to be centred, halves truncated toward zero.
    QPoint PictureOrigin(const orv::Picture& p) const;
    static constexpr int kTextLeft = 5;
    static constexpr int kTextBaseline = 17;
    static constexpr double kTextSize = 16;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseEnter() override { lightUp(); }
    void Event_MouseExit() override { lightDown(); }
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void lightUp();
    void lightDown();

    orv::Color mUnselectColor = 0x000000;
    orv::Color mSelectColor = 0x000000;
    const orv::Picture* mIcona = nullptr;
    const orv::Picture* mIconaDisable = nullptr;
    QString mText;
};
