/*
 * Checks the program's colours in the light and the dark appearance. The getters take no argument
 * and follow the application's palette at each call, so Appearance changes the palette's window
 * colour and the table gives the value expected on either side. Nothing may be cached between
 * calls, which the last block checks by switching in between.
 */
#include "foundation/ZarnMojave.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Sets the application palette's window colour for the test's life.
struct Appearance {
    // The old palette is saved before the change, and the new one starts as its copy, so nothing
    // but the window colour differs.
    explicit Appearance(bool dark) : old(QApplication::palette()) {
        QPalette p = old;
        p.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xEF, 0xEF, 0xEF));
        QApplication::setPalette(p);
    }
    ~Appearance() { QApplication::setPalette(old); }
    QPalette old;
};

TEST(ZarnMojave, BothAppearances) {
    struct Case {
        uint32_t (*get)();
        uint32_t light, dark;
    } cases[] = {
        {ZarnMojave::GetLeftBarBackColor, 0xF5F4F5, 0x2D2D2D},
        {ZarnMojave::GetLeftBarTextColor, 0x212121, 0xBCBCBC},
        {ZarnMojave::GetLeftBarTextColorSel, 0xF4F4F4, 0xFFFFFF},
        {ZarnMojave::GetMenuTextColor, 0x000000, 0xFFFFFF},
        {ZarnMojave::GetMenuBackColorOver, 0x247FF4, 0x0056D9},
        {ZarnMojave::GetMenuTextColorOver, 0xFFFFFF, 0xFFFFFF},
        {ZarnMojave::GetWindowBackColor, 0xE9E9E9, 0x323232},
        {ZarnMojave::GetWindowTextColor, 0x222222, 0xFFFFFF},
        {ZarnMojave::GetTextBoxBackColor, 0xFFFFFF, 0x2A2A2A},
        {ZarnMojave::GetTextBoxTextColor, 0x262626, 0xDCDCDC},
        {ZarnMojave::GetButtonSelectedTextColor, 0xF1F1F1, 0x3C3C3C},
        {ZarnMojave::GetButtonSelectedBackColor, 0x686868, 0xC8C8C8},
        {ZarnMojave::GetButtonDisabledTextColor, 0xD0CECA, 0x909090},
        {ZarnMojave::GetButtonDefaultBackColor, 0x3892FD, 0x1069CC},
        {ZarnMojave::GetWindowBorder, 0xB4B4B4, 0x0F0F0F},
        {ZarnMojave::GetMenuTextColorDisable, 0xD0CECA, 0x909090},
        {ZarnMojave::GetGridRowBackColor, 0xE1E1E1, 0x222324},
        {ZarnMojave::GetGridRowAlternativeBackColor, 0xF1F2F2, 0x18191B},
        {ZarnMojave::GetGroupBackColor, 0xC7C7C7, 0x29292A},
        {ZarnMojave::GetGroupTextColor, 0xD9D9D9, 0xD9D9D9},
        {ZarnMojave::GetGroupBorderColor, 0x636363, 0x444444},
    };
    for (bool dark : {false, true}) {
        Appearance a(dark);
        EXPECT_EQ(ZarnMojave::IsDarkMode(), dark);
        // A failure names the getter by its place in the table, counted from 0. Two rows have the
        // same value on both sides and cannot tell the appearances apart.
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(cases[i].get(), dark ? cases[i].dark : cases[i].light)
                << "getter " << i << (dark ? " dark" : " light");
    }
    {
        Appearance light(false);
        EXPECT_EQ(ZarnMojave::GetWindowBackColor(), 0xE9E9E9u);
        // Made while the light one still lives, so it saves the light palette. Destruction runs in
        // reverse: this one gives back the light palette, then the other gives back the original.
        Appearance dark(true);  // a switch shows at the next call
        EXPECT_EQ(ZarnMojave::GetWindowBackColor(), 0x323232u);
    }
}

}  // namespace
