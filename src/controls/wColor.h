#pragma once
// The colour pop-up: a small window without title bar holding one colour
// grid, shown under (or centred on) a colour swatch of its owner window. It
// hides as soon as a colour is picked or the pointer leaves it; a pick goes
// into the swatch and into SelectedColor.
//
// The caller's round: set SelectedColor, ParentWindow and ParentRectangle,
// place the pop-up, ShowModal (returns once it hides), read SelectedColor,
// Close. The next Get makes a fresh window.
#include "controls/qozaColorPicker.h"
#include "foundation/SingleWindow.h"
#include "platform/Color.h"
#include "platform/Popup.h"
#include "platform/Rectangle.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

class wColor : public orv::PopupWindow {
    Q_OBJECT
public:
    // The open pop-up, made on first use and after each Close.
    static wColor* Get();
    bool IsClosed() const { return closed_; }
    // Ends this pop-up; the next Get makes a new one.
    void Close();

    // Top-left corner on the swatch's bottom-left corner, or centre on the
    // swatch's centre; either way kept wholly on a screen.
    void SetLeftBottomPositionOnRect();
    void SetCenterPositionOnRect();
    // Hides the pop-up; a modal showing returns.
    void Esci();

    QString Version() const { return QStringLiteral("1.01.12"); }
    void SetVersion(const QString&) {}  // read-only: kept as it is

    QPointer<orv::Rectangle> ParentRectangle;
    QPointer<QWidget> ParentWindow;
    orv::Color SelectedColor = 0xFFFFFF;
    orv::Color BorderColorSelected = 0x555555;
    int64_t CellHeight = 18;
    int64_t CellWidth = 18;
    bool DrawBorderSelected = false;

    qozaColorPicker* qozaColorPicker1 = nullptr;

protected:
    wColor();
    void Event_Activate() override;
    void Event_MouseExit() override;

    std::array<orv::Color, qozaColorPicker::kCount> Colors{};  // held only: the grid has its own palette

private:
    void passSettings();
    void Event_Open();
    void grid_ColorSelected(orv::Color c);
    // The swatch on the screen, or nothing without both references.
    bool swatchOnScreen(QRect& box) const;

    bool closed_ = false;
    static inline SingleWindow<wColor> instance_;
};
