#pragma once
// A pair of small arrows, one above the other, that step a value: a press on
// the upper half raises Up, on the lower half Down; with the focus, the up
// and down keys do the same.
#include "platform/Canvas.h"
#include "platform/Events.h"

class UpDownArrows : public orv::Canvas {
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    orv::Event<void()> Up, Down;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
};
