#include "zarnfields/ZarnInnerText.h"

#include <QPalette>
#include <QWidget>

static orv::Color paletteColor(const QWidget* w, QPalette::ColorRole role) {
    return orv::fromQColor(w->palette().color(role)) & 0xFFFFFF;
}

static void setPaletteColor(QWidget* w, QPalette::ColorRole role, orv::Color c) {
    QPalette p = w->palette();
    p.setColor(role, orv::toQColor(c & 0xFFFFFF));
    w->setPalette(p);
}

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
