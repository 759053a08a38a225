#pragma once
// A titled frame around a group of fields: an outline, square or rounded,
// and a solid title bar across its top with a caption. The fields are placed
// over it by the window; the inside is never painted.
#include "platform/Canvas.h"
#include "platform/Color.h"

#include <QString>
#include <cstdint>

class Gruppo : public orv::Canvas {
    Q_OBJECT
public:
    explicit Gruppo(QWidget* parent = nullptr);

    // The caption's baseline, in real numbers (a TitleHeight of 22 gives 15.5).
    double CaptionBaseline() const;
    static constexpr int kCaptionLeft = 5;

    // Changes show at the next repaint.
    int64_t Raggio = 0;  // corner arcs; 0 or less is square
    orv::Color GroupColor = 0x000000;
    QString GroupCaption;
    orv::Color ForeColor = 0x000000;
    int64_t TitleHeight = 0;
    bool TitleVisible = false;
    int64_t OffsetTitlePositionTop = 0;
    orv::Color BordColor = 0x000000;  // set by the hosts; not drawn
    QString TitleFont;
    int64_t TitleSize = 0;  // 0 is the default size
    bool TitleBold = false;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
};
