#pragma once
// A grid of 120 fixed colours, 12 columns by 10 rows of equal cells, with a
// strip under it that shows the selected colour. A release over the control
// selects the colour drawn under the pointer.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

class qozaColorPicker : public orv::Canvas {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 10;
    static constexpr int kCount = kColumns * kRows;
    using ColorTable = std::array<orv::Color, kCount>;

    // The palette in display order, row by row.
    static const ColorTable& Palette();

    explicit qozaColorPicker(QWidget* parent = nullptr);

    // Fills the palette and raises Open; runs on the first show unless the
    // host calls it earlier.
    void Event_Open();
    bool IsOpened() const { return opened_; }

    // Repaints the control at once (by a size change).
    virtual void Redraw();

    // Where cell i and the strip under the grid are drawn.
    QRect CellBox(int i) const;
    QRect StripBox() const;

    QString Version() const { return QStringLiteral("1.01.12"); }
    void SetVersion(const QString&) {}  // read-only: kept as it is

    // Plain values: assigning one repaints nothing by itself.
    orv::Color SelectedColor = 0xFFFFFF;
    int64_t CellWidth = 15;
    int64_t CellHeight = 15;
    bool DrawBorderSelected = false;
    orv::Color BorderColorSelected = 0x555555;

    orv::Event<void()> Open;
    // After a pick; SelectedColor already holds the colour.
    orv::Event<void(orv::Color c)> ColorSelected;

    const ColorTable& Colors() const { return mColors; }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void showEvent(QShowEvent* e) override;

    ColorTable mColors{};  // black until the control opens

private:
    bool opened_ = false;
};
