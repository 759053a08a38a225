/*
 * Plans the side bar's drawing as lists of steps, then draws such lists. LayOutContainer derives
 * the children's boxes and the border lines from the container's size; PlanRow turns one user
 * record into the steps of its row. Both only compute, and Paint alone touches a Graphics. Since
 * it draws front to back, the order in which steps are pushed decides what covers what.
 */
#include "windows/wMain/ListBarLayout.h"

#include "foundation/Pictures.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace listbar {

namespace {

// Joins the lambdas' call operators into one visitor, so that std::visit picks by the step's type;
// a new kind of Step without a lambda in Paint does not compile.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

// Contact texts are drawn at this size, the name at 16 and bold.
constexpr double kContactSize = 10;
constexpr double kNameSize = 16;

// Leaves out a missing or null picture, as Paint dereferences the pointer unchecked. The step
// keeps that pointer, so the picture must outlive the list.
void Add(std::vector<Step>& steps, const orv::Picture* picture, int x, int y) {
    if (picture && !picture->IsNull()) steps.push_back(Image{picture, {x, y}});
}

}  // namespace

void Paint(orv::Graphics& g, const std::vector<Step>& steps) {
    g.TextFont = "System";
    for (const Step& step : steps)
        std::visit(Overloaded{
                       [&](const Fill& f) {
                           g.ForeColor = f.color;
                           g.FillRect(f.box.x(), f.box.y(), f.box.width(), f.box.height());
                       },
                       [&](const Line& l) {
                           g.ForeColor = l.color;
                           g.DrawLine(l.from.x(), l.from.y(), l.to.x(), l.to.y());
                       },
                       [&](const Image& i) { g.DrawPicture(*i.picture, i.at.x(), i.at.y()); },
                       [&](const Text& t) {
                           g.ForeColor = t.color;
                           g.TextSize = t.size;
                           // Set for each text, so that the name's bold does not carry over to the
                           // contact texts.
                           g.Bold = t.bold;
                           // Otherwise cut only by the cell's edges.
                           g.DrawString(t.text, t.at.x(), t.at.y(), t.width, t.width > 0);
                       },
                   },
                   step);
}

ContainerLayout LayOutContainer(int w, int h, bool viewBorder, orv::Color back, orv::Color border) {
    ContainerLayout l;
    // The list and the search field stop one pixel short of the right border;
    // one line under the search field, one above the buttons.
    l.search = QRect(0, 0, w - 1, kSearchHeight);
    // With h = 600, listTop is 27 and buttonsTop 575: the list covers 27 to 573, the line lies at
    // 574, the buttons cover 575 to 598, and 599 is left to the bottom border.
    const int listTop = kSearchHeight + 1, buttonsTop = h - kButtonSize - 1;
    l.list = QRect(0, listTop, w - 1, buttonsTop - 1 - listTop);
    l.add = QRect(0, buttonsTop, kButtonSize, kButtonSize);
    l.del = QRect(kButtonSize, buttonsTop, kButtonSize, kButtonSize);
    l.mod = QRect(2 * kButtonSize, buttonsTop, kButtonSize, kButtonSize);

    l.steps.push_back(Fill{QRect(0, 0, w, h), back});
    if (viewBorder) {
        l.steps.push_back(Line{{w - 1, 0}, {w - 1, h}, border});
        l.steps.push_back(Line{{0, h - 1}, {w - 1, h - 1}, border});
        l.steps.push_back(Line{{1, listTop - 1}, {w - 2, listTop - 1}, border});
    }
    // Drawn even when viewBorder is off.
    l.steps.push_back(Line{{0, buttonsTop - 1}, {w, buttonsTop - 1}, border});
    return l;
}

RowPictures PicturesFor(bool selected) {
    // The values fill RowPictures by position and share one type, so a changed order here or in
    // the struct would swap pictures without a compile error.
    if (selected)
        return {ICO_USER_SUPER_SEL(), ICO_USER_SHARE_SEL(), ICO_USER_LOCK_SEL(), ICO_USER_TELINT_SEL(),
                ICO_USER_EMAIL_SEL(), ICO_USER_TEL_SEL(),   ICO_USER_CELL_SEL()};
    return {ICO_USER_SUPER(), ICO_USER_SHARE(), ICO_USER_LOCK(), ICO_USER_TELINT(),
            ICO_USER_EMAIL(), ICO_USER_TEL(),   ICO_USER_CELL()};
}

std::vector<Step> PlanRow(const ListBarRowData& row, int w, int h, const RowColours& colours,
                          const RowPictures& pictures) {
    std::vector<Step> s;
    s.push_back(Fill{QRect(0, 0, w, h), colours.back});
    s.push_back(Line{{0, h - 1}, {w, h - 1}, colours.border});

    // Badges in one column at the right, aligned on the super-user picture.
    const int badgeX = w - (pictures.super ? pictures.super->Width() : 0) - 3;
    // A 16 pixel wide super picture in a 200 pixel cell gives badgeX = 181, used by the other
    // badges even when this one is not drawn.
    if (row.Admin == "1") Add(s, pictures.super, badgeX, 1);
    if (row.TipoAnag == "0") Add(s, pictures.share, badgeX, 17);
    if (row.PswObb == "1") Add(s, pictures.lock, badgeX, 33);

    // Pushed after the background and the bottom line, so the strip covers the left end of both.
    s.push_back(Fill{QRect(0, 0, kStripWidth, h), StripColour(row.Colore)});
    constexpr int S = kStripWidth;
    s.push_back(Text{row.Nome, {S + 5, 15}, kNameSize, true, colours.text});
    auto contact = [&](const orv::Picture* picture, int x, int y, const QString& text, int textX) {
        // A missing picture does not move its text, which keeps the columns aligned from row to
        // row.
        Add(s, picture, x, y);
        s.push_back(Text{text, {textX, y + 11}, kContactSize, false, colours.text});
    };
    contact(pictures.telInt, S + 5, 18, row.Interno, S + 25);
    contact(pictures.email, S + 100, 18, row.Email, S + 120);
    contact(pictures.tel, S + 5, 35, row.Telefono, S + 26);
    contact(pictures.cell, S + 100, 35, row.Cellulare, S + 120);
    return s;
}

}  // namespace listbar
