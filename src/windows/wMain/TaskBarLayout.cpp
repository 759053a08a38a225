/*
 * Turns sizes, colours and activity values into boxes and lists of drawing steps without drawing
 * anything itself. LayOutPanel gives the panel's child boxes and its lines, and PlanRow gives one
 * row's fills, line, texts and icons. Steps are listed from the background up, so a later one
 * covers an earlier one. Values that do not map to a date or an icon leave that part empty and the
 * rest of the row intact.
 */
#include "windows/wMain/TaskBarLayout.h"

#include "foundation/Pictures.h"
#include "platform/Picture.h"
#include "windows/wAttivita/ActivityValues.h"

namespace taskbar {

using listbar::Fill;
using listbar::Image;
using listbar::Line;
using listbar::Text;

PanelLayout LayOutPanel(int w, int h, bool viewBorder, orv::Color back, orv::Color border) {
    PanelLayout l;
    // The title strip and the list keep the design's one-pixel margins; the
    // buttons sit one pixel above the bottom edge.
    l.title = QRect(1, 2, w - 2, 24);
    l.list = QRect(1, 27, w - 1, h - 53);
    const int buttonsTop = h - kButtonSize - 1;
    l.add = QRect(1, buttonsTop, kButtonSize, kButtonSize);
    l.del = QRect(1 + kButtonSize, buttonsTop, kButtonSize, kButtonSize);
    l.mod = QRect(1 + 2 * kButtonSize, buttonsTop, kButtonSize, kButtonSize);

    // The lines fall in the gaps between the boxes. With h = 627 the title covers 2 to 25, t is
    // 26, the list covers 27 to 600, b is 601 and the buttons start at 602.
    const int t = l.list.top() - 1, b = buttonsTop - 1;
    l.steps.push_back(Fill{QRect(0, 0, w, h), back});
    if (viewBorder) {
        l.steps.push_back(Line{{0, 0}, {0, h}, border});
        l.steps.push_back(Line{{0, h - 1}, {w, h - 1}, border});
        l.steps.push_back(Line{{1, t}, {w - 2, t}, border});
    }
    l.steps.push_back(Line{{0, t}, {w, t}, border});
    l.steps.push_back(Line{{0, b}, {w, b}, border});
    return l;
}

const orv::Picture* StatusPicture(int64_t status) {
    switch (status) {
    case kStatoInCorso: return ICO_ATT_INIT();
    case kStatoCompletata: return ICO_ATT_FIN();
    case kStatoInAttesa: return ICO_ATT_MED();
    default: return nullptr;
    }
}

const orv::Picture* PriorityPicture(int64_t priority) {
    switch (priority) {
    case kPrioritaBassa: return ICO_ATT_LOW();
    case kPrioritaAlta: return ICO_ATT_HIGHT();
    default: return nullptr;
    }
}

namespace {

// A day that does not read shows no date after its label.
QString DayText(const StoreValue& v) {
    const auto d = activity::EntryDate(v);
    return d ? d->ShortDate() : QString();
}

// Codes without an icon arrive here as null and add no step.
void AddPicture(std::vector<listbar::Step>& s, const orv::Picture* p, int x, int y) {
    if (p && !p->IsNull()) s.push_back(Image{p, {x, y}});
}

}  // namespace

std::vector<listbar::Step> PlanRow(const ActivityValues& v, int w, int h, const RowColours& colours,
                                   const RowLabels& labels) {
    std::vector<listbar::Step> s;
    // At most nine steps: two fills, one line, four texts and two icons.
    s.reserve(9);
    s.push_back(Fill{QRect(0, 0, w, h), colours.back});
    // Follows the background fill, which would otherwise cover the stripe at the right edge.
    s.push_back(Fill{QRect(w - kStripeWidth, 0, kStripeWidth, h), ColorFromText(v[kAttColore].Text())});
    s.push_back(Line{{0, h - 1}, {w, h - 1}, colours.border});
    const QString sep = QStringLiteral(": ");
    s.push_back(Text{v[kAttTitolo].Text(), {3, 13}, 12, true, colours.text});
    // A long short date (one with the month's name) stops short of the next text.
    s.push_back(Text{labels.start + sep + DayText(v[kAttDataIni]), {4, 27}, 10, false, colours.text, 89 - 4 - 2});
    s.push_back(Text{labels.end + sep + DayText(v[kAttDataFin]), {89, 27}, 10, false, colours.text, 169 - 89 - 2});
    s.push_back(Text{
        labels.percent + sep + v[kAttCompletamento].Text() + QStringLiteral("%"), {169, 27}, 10, false, colours.text});
    // The status icon takes the upper half of the 32-pixel row and the priority icon the lower
    // half, from y = 16.
    AddPicture(s, StatusPicture(activity::EntryInteger(v[kAttStato])), w - kIconColumn, 0);
    AddPicture(s, PriorityPicture(activity::EntryInteger(v[kAttPriorita])), w - kIconColumn, 16);
    return s;
}

}  // namespace taskbar
