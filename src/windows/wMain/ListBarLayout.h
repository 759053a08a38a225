#pragma once
// Where the side bar's parts go and what one user row shows, worked out as
// data first; the painters only draw what these describe.
#include "platform/Color.h"
#include "windows/wMain/ListBarRowData.h"

#include <QPoint>
#include <QRect>
#include <variant>
#include <vector>

namespace orv {
class Graphics;
class Picture;
}  // namespace orv

namespace listbar {

constexpr int kRowHeight = 54;
constexpr int kStripWidth = 6;
constexpr int kButtonSize = 24;
constexpr int kSearchHeight = 26;

struct Fill {
    QRect box;
    orv::Color color = 0;
};
struct Line {
    QPoint from, to;
    orv::Color color = 0;
};
struct Image {
    const orv::Picture* picture = nullptr;
    QPoint at;  // top-left corner; drawn at the picture's own size
};
struct Text {
    QString text;
    QPoint at;  // left end of the baseline
    double size = 0;
    bool bold = false;
    orv::Color color = 0;
    double width = 0;  // above 0: cut to that width with an ellipsis
};
using Step = std::variant<Fill, Line, Image, Text>;

// Draws the steps in order, later ones over earlier ones.
void Paint(orv::Graphics& g, const std::vector<Step>& steps);

// The container of w by h pixels: its children's boxes and its lines.
struct ContainerLayout {
    QRect search, list, add, del, mod;
    std::vector<Step> steps;  // background and border lines
};
ContainerLayout LayOutContainer(int w, int h, bool viewBorder, orv::Color back, orv::Color border);

// The pictures of one row, by its selected state; any of them may be missing.
struct RowPictures {
    const orv::Picture *super = nullptr, *share = nullptr, *lock = nullptr;
    const orv::Picture *telInt = nullptr, *email = nullptr, *tel = nullptr, *cell = nullptr;
};
RowPictures PicturesFor(bool selected);

struct RowColours {
    orv::Color back = 0, text = 0, border = 0;
};

// Everything one row of a cell of w by h pixels draws, in drawing order.
std::vector<Step> PlanRow(const ListBarRowData& row, int w, int h, const RowColours& colours,
                          const RowPictures& pictures);

}  // namespace listbar
