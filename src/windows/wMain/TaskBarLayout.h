#pragma once
// Where the activities panel's parts go and what one activity row shows,
// worked out as data first; the panel only draws what these describe (with
// the side bar's steps and painter).
#include "platform/Color.h"
#include "stores/StoreValue.h"
#include "windows/wMain/ListBarLayout.h"

#include <QRect>
#include <QString>
#include <vector>

namespace taskbar {

constexpr int kRowHeight = 32;
constexpr int kStripeWidth = 3;
constexpr int kButtonSize = 24;
constexpr int kIconColumn = 18;  // the icons' left edge, from the row's right

// The panel of w by h pixels: its children's boxes and its own lines.
struct PanelLayout {
    QRect title, list, add, del, mod;
    std::vector<listbar::Step> steps;  // background and lines
};
PanelLayout LayOutPanel(int w, int h, bool viewBorder, orv::Color back, orv::Color border);

// The icon of a status or priority code; none for the codes without one.
const orv::Picture* StatusPicture(int64_t status);
const orv::Picture* PriorityPicture(int64_t priority);

struct RowColours {
    orv::Color back = 0, text = 0, border = 0;
};
// The labels before the dates and the percentage.
struct RowLabels {
    QString start, end, percent;
};

// Everything one activity row of a cell of w by h pixels draws, in drawing order.
std::vector<listbar::Step> PlanRow(const ActivityValues& v, int w, int h, const RowColours& colours,
                                   const RowLabels& labels);

}  // namespace taskbar
