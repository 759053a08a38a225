/*
 * Draws a row of picture buttons and turns a mouse release into a call of the host's Action. The
 * mouse handlers only record the pointer and ask for a repaint; the painting pass finds the button
 * under the pointer and, with a release pending, queues HandleClick to run after it. Drawing and
 * hit testing both take their positions from Layout, so a change to the spacing belongs there.
 */
#include "app/ZarnWinToolBar.h"

#include "platform/Graphics.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

ZarnWinToolBar::ZarnWinToolBar(QWidget* parent) : orv::Canvas(parent) {
    resize(300, 30);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hover highlight would
    // not follow the pointer.
    setMouseTracking(true);
    placeholder_.Id = "0";
}

ToolbarButton* ZarnWinToolBar::Buttons(int64_t index) { return index == 0 ? &placeholder_ : nullptr; }

void ZarnWinToolBar::AddButtons(const QString& id, const std::optional<orv::Picture>& picture, bool nextButtonSeparate,
                                bool selected, bool withMenu, QMenu* menuItem) {
    auto b = std::make_shared<ToolbarButton>();
    b->Id = id;
    b->Icona = picture;
    b->NextButtonSeparate = nextButtonSeparate;
    b->Selected = selected;
    b->WithMenu = withMenu;
    // The bar keeps the bare pointer and does not own the menu, which must outlive this record.
    b->MenuItemObj = menuItem;
    CommandButtons.push_back(std::move(b));
}

void ZarnWinToolBar::Start() { Invalidate(); }

// A click already queued holds its own share of its record, so that button outlives the emptied
// list until HandleClick is done.
void ZarnWinToolBar::Reset() {
    while (!CommandButtons.empty()) CommandButtons.pop_back();
}

void ZarnWinToolBar::DeselectAll() {
    for (auto it = CommandButtons.rbegin(); it != CommandButtons.rend(); ++it) (*it)->Selected = false;
    Invalidate();
}

std::vector<ZarnBarSlot> ZarnWinToolBar::Layout() {
    std::vector<ZarnBarSlot> spans;
    int64_t x = ButtonSpace;
    for (const ToolbarButtonPtr& b : CommandButtons) {
        b->Left = x;
        b->Top = 3;
        ZarnBarSlot s;
        s.x = x;
        // With the default spaces, a 24-pixel picture at x 5 puts the next button at 34, or at 64
        // with a separator; a menu's 16 more pixels make the width 40.
        s.w = (b->Icona ? b->Icona->Width() : kBlankButtonSize) + (b->WithMenu ? 16 : 0);
        s.h = b->Icona ? b->Icona->Height() : kBlankButtonSize;
        // Only the horizontal position counts, both ends included, so the bar is live over its
        // whole height.
        s.hovered = x <= MouseX && MouseX <= x + s.w;
        spans.push_back(s);
        x += s.w + ButtonSpace + (b->NextButtonSeparate ? SeparatorSpace : 0);
    }
    return spans;
}

ToolbarButtonPtr ZarnWinToolBar::HitButton() {
    const std::vector<ZarnBarSlot> spans = Layout();
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].hovered) return CommandButtons[i];
    return nullptr;
}

void ZarnWinToolBar::PaintSlot(orv::Graphics& g, const ToolbarButton& b, const ZarnBarSlot& s) const {
    if (s.hovered) {
        // The highlight goes under the picture with a margin of three pixels: for a 24-pixel
        // square at x 5, a 30 by 30 rectangle from x 2.
        g.ForeColor = OverColor;
        g.FillRect(double(s.x - 3), 0, double(s.w + 6), double(s.h + 6));
    }
    if (b.WithMenu) {
        const int64_t mid = g.Height() / 2;
        g.PenSize(1);
        g.ForeColor = IconMenucolor;
        // The triangle lies in the 16 pixels Layout added: for a width of 40 at x 5, its corners
        // are at x 33, 41 and 37.
        g.FillPolygon({QPointF(double(s.x + s.w - 12), double(mid)), QPointF(double(s.x + s.w - 4), double(mid)),
                       QPointF(double(s.x + s.w - 8), double(mid + 4))});
    }
    if (b.Icona) g.DrawPicture(*b.Icona, double(s.x), 3);
    if (b.Selected) {
        g.ForeColor = SelectedColor;
        g.FillRect(double(s.x), double(s.h + 2), double(s.w), 2);
    }
}

void ZarnWinToolBar::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    g.ForeColor = BackColor;
    g.FillRect(0, 0, g.Width(), g.Height());
    const std::vector<ZarnBarSlot> spans = Layout();
    ToolbarButtonPtr hit;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].hovered && Clicked && !hit) hit = CommandButtons[i];
        PaintSlot(g, *CommandButtons[i], spans[i]);
    }
    Clicked = false;  // a release that hit no button is dropped
    if (BorderBottom) {
        g.PenSize(1);
        g.ForeColor = BorderBottomColor;
        g.DrawLine(0, g.Height() - 1, g.Width(), g.Height() - 1);
    }
    if (hit) {
        // A zero timer runs the click from the event loop once painting is over; the captured
        // pointer keeps the record alive until then.
        QPointer<ZarnWinToolBar> self(this);
        QTimer::singleShot(0, this, [self, hit] {
            if (self) self->HandleClick(hit);
        });
    }
}

void ZarnWinToolBar::HandleClick(const ToolbarButtonPtr& b) {
    if (b->WithMenu && b->MenuItemObj && WindowParent) {
        const int64_t h = b->Icona ? b->Icona->Height() : kBlankButtonSize;
        // Under the button's picture; the chosen item is the menu's own business.
        menuRunner()(*b->MenuItemObj, mapToGlobal(QPoint(int(b->Left), int(3 + h))));
    }
    // Runs for menu buttons too, once the menu runner has returned.
    Action(*b);
}

void ZarnWinToolBar::Event_MouseMove(int x, int y) {
    MouseX = x;
    MouseY = y;
    Invalidate();
}

bool ZarnWinToolBar::Event_MouseDown(int, int) { return true; }

// The place of the press is not kept, so a release counts for the button under the pointer at the
// next pass, wherever the press began.
void ZarnWinToolBar::Event_MouseUp(int x, int y) {
    MouseX = x;
    MouseY = y;
    Invalidate();
    Clicked = true;
}

void ZarnWinToolBar::Event_MouseExit() {
    // At the default ButtonSpace, -1 lies left of the first span, so no button stays highlighted.
    MouseX = -1;
    MouseY = -1;
    Invalidate();
}
