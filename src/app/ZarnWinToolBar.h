#pragma once
// A horizontal bar of picture buttons that draws everything itself: hover
// highlight, selected underline, a triangle on buttons with a menu. A click
// pops the button's menu up (when the bar has a window) and then reports
// the button to the host through Action.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"
#include "platform/Picture.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

// One button of the bar: a record the bar draws, not a child control.
struct ToolbarButton {
    std::optional<orv::Picture> Icona;  // its size is the button's size
    int64_t Left = 0;                   // where the last pass drew it
    int64_t Top = 0;
    bool NextButtonSeparate = false;
    bool Selected = false;
    QString Id;
    bool WithMenu = false;
    QMenu* MenuItemObj = nullptr;
};
using ToolbarButtonPtr = std::shared_ptr<ToolbarButton>;

// Where one button stands in a pass: its span and its picture's height.
struct ZarnBarSlot {
    int64_t x = 0, w = 0, h = 0;
    bool hovered = false;
};

class ZarnWinToolBar : public orv::Canvas {
    Q_OBJECT
public:
    explicit ZarnWinToolBar(QWidget* parent = nullptr);

    std::vector<ToolbarButtonPtr> CommandButtons;
    int64_t ButtonSpace = 5;
    int64_t SeparatorSpace = 30;
    bool BorderBottom = true;
    orv::Color BorderBottomColor = 0x808080;
    orv::Color OverColor = 0xC0C0C0;
    int64_t MouseX = -1;
    int64_t MouseY = -1;
    bool Clicked = false;
    orv::Color IconMenucolor = 0x232323;
    orv::Color SelectedColor = 0x232323;
    orv::Color BackColor = 0xFFFFFF;
    QWidget* WindowParent = nullptr;

    orv::Event<void(ToolbarButton&)> Action;

    // A button without a picture takes this square, drawn empty.
    static constexpr int64_t kBlankButtonSize = 24;

    // The member of the "Buttons" set (only the layout's placeholder, 0).
    ToolbarButton* Buttons(int64_t index);
    void AddButtons(const QString& id, const std::optional<orv::Picture>& picture, bool nextButtonSeparate,
                    bool selected, bool withMenu, QMenu* menuItem);
    void Start();
    void Reset();
    void DeselectAll();

    // The buttons' places for the pointer as it stands; also sets each
    // button's Left and Top.
    std::vector<ZarnBarSlot> Layout();
    // The button a pending release hit (the first one whose span holds the
    // pointer), or null.
    ToolbarButtonPtr HitButton();

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseExit() override;

private:
    void PaintSlot(orv::Graphics& g, const ToolbarButton& b, const ZarnBarSlot& s) const;
    // The click found by a painting pass, handled right after it: painting
    // cannot run a menu's own event loop.
    void HandleClick(const ToolbarButtonPtr& b);

    ToolbarButton placeholder_;
};
