// The custom controls on a window background, in the light and the dark
// appearance: the colour grid with a selected colour, the colour pop-up under
// its swatch, icon buttons (normal, under the pointer, disabled) and group
// frames, square and rounded.
#include "Screens.h"

#include "controls/Gruppo.h"
#include "controls/cmdIcon.h"
#include "controls/qozaColorPicker.h"
#include "controls/wColor.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "platform/Rectangle.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

using screens::Appearance;

// A window's content area in the window's background colour.
class Backdrop : public QWidget {
public:
    // The colour is read once, here, so a Backdrop has to be built after the Appearance it should
    // follow; each screen below declares the two in that order.
    Backdrop() {
        QPalette p = palette();
        p.setColor(QPalette::Window, orv::toQColor(ZarnMojave::GetWindowBackColor()));
        setPalette(p);
        setAutoFillBackground(true);
    }
};

// The pickers are children of w and are deleted with it, and w goes before the Appearance declared
// above it. Two grids of 180 with margins of 20 give the width: 20 + 180 + 20 + 180 + 20 = 420.
QImage colorGrid(bool dark) {
    Appearance a(dark);
    Backdrop w;
    auto* plain = new qozaColorPicker(&w);
    plain->setGeometry(20, 20, 180, 165);
    plain->Event_Open();
    plain->SelectedColor = 0x3E9EFF;
    auto* outlined = new qozaColorPicker(&w);
    outlined->setGeometry(220, 20, 180, 165);
    outlined->Event_Open();
    outlined->SelectedColor = 0xDD6E00;
    outlined->DrawBorderSelected = true;
    return screens::grab(w, 420, 205);
}

// The users window's swatch with the pop-up placed under it, as on the screen.
QImage colorPopup(bool dark) {
    // The pop-up is a window of its own and would not appear in a grab of the owner, so the two
    // are grabbed apart and joined with a painter.
    Appearance a(dark);
    Backdrop owner;
    owner.setGeometry(0, 0, 340, 300);
    auto* swatch = new orv::Rectangle(&owner);
    swatch->setGeometry(100, 50, 40, 20);
    swatch->SetFillColor(0x7C007C);
    QImage out = screens::grab(owner, 340, 300);

    // The positioning call takes no arguments, so the owner and the swatch must be set on the
    // pop-up first. The pop-up comes from Get and is closed after its grab, not deleted.
    wColor* pop = wColor::Get();
    pop->SelectedColor = swatch->FillColor();
    pop->ParentWindow = &owner;
    pop->ParentRectangle = swatch;
    pop->SetLeftBottomPositionOnRect();
    // Turns the pop-up's screen position into one inside the owner's image. With the owner's
    // origin at (200, 100) and the pop-up at (300, 170), it is drawn at (100, 70), the swatch's
    // lower left corner.
    const QPoint at = pop->pos() - owner.mapToGlobal(QPoint(0, 0));
    const QImage popup = screens::grab(*pop, 216, 198);
    pop->Close();
    QPainter p(&out);
    p.drawImage(at, popup);
    return out;
}

void styleButton(cmdIcon& b, bool dark) {
    b.Highlight = true;
    b.SetUnselectColor(dark ? ZarnMojave::GetLeftBarBackColor() : 0xFFFFFF);
    b.SetSelectColor(dark ? ZarnMojave::GetButtonSelectedBackColor() : 0xD6DBFE);
}

QImage iconButtons(bool dark) {
    Appearance a(dark);
    Backdrop w;
    struct Row {
        const orv::Picture* icon;
        const orv::Picture* disabled;
    } rows[] = {{ICO_PLUS(), ICO_PLUS_DIS()}, {ICO_SETT(), ICO_SETT_DIS()}, {ICO_MINUS(), ICO_MINUS_DIS()}};
    // Rows start at y = 12, 48 and 84 and columns at the same x values. The loop leaves y at 120
    // for the title strip, and the image ends at 120 + 36 = 156, 12 below the strip.
    int y = 12;
    for (const Row& r : rows) {
        for (int state = 0; state < 3; ++state) {  // normal, under the pointer, disabled
            auto* b = new cmdIcon(&w);
            b->setGeometry(12 + state * 36, y, 24, 24);
            styleButton(*b, dark);
            b->SetIcona(r.icon);
            b->SetIconaDisable(r.disabled);
            // Set by hand, as no pointer moves over the button during a grab.
            b->IsOver = state == 1;
            b->setEnabled(state != 2);
        }
        y += 36;
    }
    auto* title = new cmdIcon(&w);  // the activity panel's title strip
    title->setGeometry(12, y, 198, 24);
    title->SetUnselectColor(ZarnMojave::GetGroupBorderColor());
    title->TextColor = ZarnMojave::GetGroupTextColor();
    title->SetText("Activities");
    title->setEnabled(false);
    return screens::grab(w, 222, y + 36);
}

// The frame belongs to parent, so callers may drop the result or use it to change a setting before
// the grab. A raggio of 0 gives square corners.
Gruppo* frame(QWidget* parent, QRect box, int64_t raggio, const QString& caption) {
    auto* g = new Gruppo(parent);
    g->setGeometry(box);
    g->Raggio = raggio;
    g->GroupColor = ZarnMojave::GetGroupBorderColor();
    g->BordColor = ZarnMojave::GetGroupBorderColor();
    g->ForeColor = ZarnMojave::GetGroupTextColor();
    g->GroupCaption = caption;
    g->TitleHeight = 24;
    g->TitleVisible = true;
    g->TitleFont = "System";
    g->TitleSize = 12;
    return g;
}

QImage groupFrames(bool dark) {
    Appearance a(dark);
    Backdrop w;
    frame(&w, {12, 12, 260, 120}, 0, "User");
    frame(&w, {284, 12, 260, 120}, 10, "Mail account");
    frame(&w, {12, 144, 260, 60}, 0, QString());
    // The caption is given on purpose: it would show up in the picture if TitleVisible were
    // ignored.
    Gruppo* untitled = frame(&w, {284, 144, 260, 60}, 10, "not shown");
    untitled->TitleVisible = false;
    return screens::grab(w, 556, 216);
}

// Runs during static initialisation. It stores closures and draws nothing, since widgets need a
// QApplication first.
const bool registered = [] {
    const struct {
        const char* name;
        QImage (*render)(bool);
    } all[] = {{"controls_color_grid", colorGrid},
               {"controls_color_popup", colorPopup},
               {"controls_icon_buttons", iconButtons},
               {"controls_group_frames", groupFrames}};
    for (const auto& s : all) {
        // Copied because s refers to the local array, which is gone by the time the closures run.
        auto render = s.render;
        screens::registry().push_back({QString(s.name) + "_light", [render] { return render(false); }});
        screens::registry().push_back({QString(s.name) + "_dark", [render] { return render(true); }});
    }
    return true;
}();

}  // namespace
