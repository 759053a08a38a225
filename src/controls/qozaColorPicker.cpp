/*
 * Paints the colour grid with its strip and picks a colour by reading a pixel from a drawing of
 * the control, not by working out a cell. Opening copies the palette into mColors, which painting
 * reads. A release draws the control into a picture, stores the colour found under the pointer,
 * raises ColorSelected and then redraws. The strip belongs to that drawing too, so a release on it
 * picks the strip's colour, or the border's colour on its border.
 */
#include "controls/qozaColorPicker.h"

#include "foundation/App.h"
#include "platform/Picture.h"

const qozaColorPicker::ColorTable& qozaColorPicker::Palette() {
    // A grey scale, then nine rows of the same twelve hues from dark to light.
    // The few odd values (0x00DDDC, the FE blues of 78, 90, 102) are the palette's own.
    static constexpr ColorTable palette = {
        0xFFFFFF, 0xEAEAEA, 0xD5D5D5, 0xC0C0C0, 0xABABAB, 0x969696, 0x818181, 0x6C6C6C, 0x575757, 0x424242, 0x2D2D2D,
        0x000000, 0x4C0000, 0x4C2600, 0x4C4C00, 0x264C00, 0x004C00, 0x004C26, 0x004C4C, 0x00264C, 0x00004C, 0x26004C,
        0x4C004C, 0x4C0026, 0x7C0000, 0x7C3E00, 0x7C7C00, 0x3E7C00, 0x007C00, 0x007C3E, 0x007C7C, 0x003E7C, 0x00007C,
        0x3E007C, 0x7C007C, 0x7C003E, 0xAC0000, 0xAC5600, 0xACAC00, 0x56AC00, 0x00AC00, 0x00AC56, 0x00ACAC, 0x0056AC,
        0x0000AC, 0x5600AC, 0xAC00AC, 0xAC0056, 0xDD0000, 0xDD6E00, 0xDDDD00, 0x6EDD00, 0x00DD00, 0x00DD6E, 0x00DDDC,
        0x006EDD, 0x0000DD, 0x6E00DD, 0xDD00DD, 0xDD006E, 0xFE0E0E, 0xFE860E, 0xFEFE0E, 0x86FE0E, 0x0EFE0E, 0x0EFE86,
        0x0EFEFE, 0x0E86FE, 0x0E0EFE, 0x860EFE, 0xFE0EFE, 0xFE0E86, 0xFF3E3E, 0xFF9E3E, 0xFFFF3E, 0x9EFF3E, 0x3EFF3E,
        0x3EFF9E, 0x3EFFFE, 0x3E9EFF, 0x3E3EFF, 0x9E3EFF, 0xFF3EFF, 0xFF3E9E, 0xFF6E6E, 0xFFB66E, 0xFFFF6E, 0xB6FF6E,
        0x6EFF6E, 0x6EFFB6, 0x6EFFFE, 0x6EB6FF, 0x6E6EFF, 0xB66EFF, 0xFF6EFF, 0xFF6EB6, 0xFF9E9E, 0xFFCE9E, 0xFFFF9E,
        0xCEFF9E, 0x9EFF9E, 0x9EFFCE, 0x9EFFFE, 0x9ECEFF, 0x9E9EFF, 0xCE9EFF, 0xFF9EFF, 0xFF9ECE, 0xFECECE, 0xFEE6CE,
        0xFEFECE, 0xE6FECE, 0xCEFECE, 0xCEFEE6, 0xCEFEFE, 0xCEE6FE, 0xCECEFE, 0xE6CEFE, 0xFECEFE, 0xFECEE6,
    };
    return palette;
}

qozaColorPicker::qozaColorPicker(QWidget* parent) : orv::Canvas(parent) { setFocusPolicy(Qt::NoFocus); }

void qozaColorPicker::Event_Open() {
    if (opened_) return;
    opened_ = true;
    mColors = Palette();
    Open();
}

void qozaColorPicker::showEvent(QShowEvent* e) {
    orv::Canvas::showEvent(e);
    if (!opened_) Event_Open();
}

QRect qozaColorPicker::CellBox(int i) const {
    // Cells run row by row: with the default size of 15, cell 25 is in column 1 of row 2, at (15,
    // 30).
    return QRect(int((i % kColumns) * CellWidth), int((i / kColumns) * CellHeight), int(CellWidth), int(CellHeight));
}

QRect qozaColorPicker::StripBox() const {
    // One cell high, directly under the last row: y 150 and width 180 at the default cell size.
    return QRect(0, int(kRows * CellHeight), int(kColumns * CellWidth), int(CellHeight));
}

void qozaColorPicker::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    for (int i = 0; i < kCount; ++i) {
        const QRect cell = CellBox(i);
        g.ForeColor = mColors[size_t(i)];
        g.FillRect(cell.x(), cell.y(), cell.width(), cell.height());
    }
    const QRect strip = StripBox();
    g.ForeColor = SelectedColor;
    g.FillRect(strip.x(), strip.y(), strip.width(), strip.height());
    if (DrawBorderSelected) {
        g.ForeColor = BorderColorSelected;
        g.DrawRect(strip.x(), strip.y(), strip.width(), strip.height());
    }
}

// Claims the press so that the release, where the picking happens, comes here.
bool qozaColorPicker::Event_MouseDown(int, int) { return true; }

namespace {

// Switches the application's drawing flag on for one scope and back after it.
class DrawingFlagOn {
public:
    DrawingFlagOn() : saved_(App::UseGDIPlus) { App::UseGDIPlus = true; }
    // The destructor puts the former value back on every way out of the scope, even when drawing
    // throws.
    ~DrawingFlagOn() { App::UseGDIPlus = saved_; }
    // A copy would restore the flag a second time, at the end of its own life.
    DrawingFlagOn(const DrawingFlagOn&) = delete;
    DrawingFlagOn& operator=(const DrawingFlagOn&) = delete;

private:
    bool saved_;
};

}  // namespace

void qozaColorPicker::Event_MouseUp(int x, int y) {
    // A press dragged out of the control and released there picks nothing:
    // only a colour drawn inside the control may be chosen.
    if (!rect().contains(x, y)) return;
    orv::Color picked;
    {
        // The inner scope ends before ColorSelected is raised, so handlers run with the flag's
        // former value.
        DrawingFlagOn flag;
        const orv::Picture drawn = PaintToPicture();
        // The mask keeps the low 24 bits, the form the palette entries have.
        picked = drawn.Pixel(x, y) & 0xFFFFFF;
    }
    SelectedColor = picked;
    ColorSelected(picked);
    Redraw();
}

void qozaColorPicker::Event_MouseEnter() { setCursor(Qt::DragCopyCursor); }
void qozaColorPicker::Event_MouseExit() { setCursor(Qt::ArrowCursor); }

void qozaColorPicker::Redraw() {
    // Each line reads the width afresh, so the second undoes the first; this relies on no size
    // limit refusing the extra pixel.
    resize(width() + 1, height());
    resize(width() - 1, height());
    update();
}
