#include "zarnfields/ZarnInnerText.h"

#include "foundation/ZarnMojave.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// The colour a layout set is kept on the control: the dark appearance shows
// the white box with black text that every layout uses in its own text-box
// colours, so those fields match the system's fields beside them.
const char* propertyName(QPalette::ColorRole role) {
    return role == QPalette::Text ? "zarnTextColorEdit" : "zarnBackColorEdit";
}

orv::Color shownColor(QPalette::ColorRole role, orv::Color c) {
    if (!ZarnMojave::IsDarkMode()) return c;
    if (role == QPalette::Base && c == 0xFFFFFF) return ZarnMojave::GetTextBoxBackColor();
    if (role == QPalette::Text && c == 0x000000) return ZarnMojave::GetTextBoxTextColor();
    return c;
}

orv::Color paletteColor(const QWidget* w, QPalette::ColorRole role) {
    const QVariant set = w->property(propertyName(role));
    if (set.isValid()) return orv::Color(set.toUInt());
    return orv::fromQColor(w->palette().color(role)) & 0xFFFFFF;
}

void setPaletteColor(QWidget* w, QPalette::ColorRole role, orv::Color c) {
    c &= 0xFFFFFF;
    w->setProperty(propertyName(role), QVariant::fromValue(uint(c)));
    // A disabled control keeps the style's colours, so it looks disabled.
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, role, orv::toQColor(shownColor(role, c)));
    w->setPalette(p);
}

}  // namespace

orv::Color InnerTextColor(const QWidget* w) { return paletteColor(w, QPalette::Text); }
void SetInnerTextColor(QWidget* w, orv::Color c) { setPaletteColor(w, QPalette::Text, c); }
orv::Color InnerBackColor(const QWidget* w) { return paletteColor(w, QPalette::Base); }
void SetInnerBackColor(QWidget* w, orv::Color c) { setPaletteColor(w, QPalette::Base, c); }

Qt::Alignment AlignmentFromCode(int64_t code) {
    switch (code) {
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int64_t AlignmentCode(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return 2;
    if (a & Qt::AlignRight) return 3;
    return 1;
}
