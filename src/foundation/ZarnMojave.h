#pragma once
// The program's colours for the light and the dark appearance, asked anew at
// every call.
#include <QPalette>

#include <cstdint>

class QAbstractButton;
class QWidget;

namespace ZarnMojave {

// Dark when the application palette's window colour is dark (Qt 6.4 has no
// colour-scheme query).
bool IsDarkMode();
// A window paints its own background colour (0xRRGGBB) in the light
// appearance; in the dark one the system's window colour shows. Every window
// of one class shares the colour (its class needs Q_OBJECT).
void ApplyWindowBackground(QWidget& window, uint32_t lightColor);
// A colour (0xRRGGBB) of a control of ours, over the palette its parent
// shows, kept in the palette of the control's class (it needs Q_OBJECT) for
// the reason above: every control of the class shows it.
void ApplyClassColor(QWidget& control, QPalette::ColorRole role, uint32_t color);
// A checked button is drawn only a shade darker than the others, which the
// dark appearance cannot show: there it takes the selection colour. Called
// whenever the button's check state changes.
void ShowCheckState(QAbstractButton& button);

uint32_t GetLeftBarBackColor();
uint32_t GetLeftBarTextColor();
uint32_t GetLeftBarTextColorSel();
uint32_t GetMenuTextColor();
uint32_t GetMenuBackColorOver();
uint32_t GetMenuTextColorOver();
uint32_t GetWindowBackColor();
uint32_t GetWindowTextColor();
uint32_t GetTextBoxBackColor();
uint32_t GetTextBoxTextColor();
uint32_t GetButtonSelectedTextColor();
uint32_t GetButtonSelectedBackColor();
uint32_t GetButtonDisabledTextColor();
uint32_t GetButtonDefaultBackColor();
uint32_t GetWindowBorder();
uint32_t GetMenuTextColorDisable();
uint32_t GetGridRowBackColor();
uint32_t GetGridRowAlternativeBackColor();
uint32_t GetGroupBackColor();
uint32_t GetGroupTextColor();
uint32_t GetGroupBorderColor();

}  // namespace ZarnMojave
