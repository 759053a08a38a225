#pragma once
// One result row of the event search painted as a card: a wash and a strip
// of the event's colour, its dates and times on the left, title and notes
// on the right, the play and stop icons at the right end. The layout is
// data, computed from the row's texts; the paint only draws it.
#include "platform/Color.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {
class Graphics;
class Picture;
}  // namespace orv

struct CardText {
    QString text;
    double x = 0, y = 0;  // the first line's baseline
    double wrap = 0;
};

struct CardLayout {
    int width = 0, height = 0;
    orv::Color wash = 0;   // the event's colour, mostly see-through
    orv::Color strip = 0;  // the event's colour
    int stripWidth = 10;
    orv::Color ink = 0;  // every text of the card
    double textSize = 12;
    std::vector<CardText> texts;
    QPointF play, stop;  // the icons' top-left corners
};

namespace ResultCard {

// The card of a row's values (SearchRow) in a cell w by h; `ink` is the
// text colour (the selected row's or the others'); the icons' sizes place them.
CardLayout Layout(const QStringList& values, int width, int height, orv::Color ink, QSize play, QSize stop);
void Paint(orv::Graphics& g, const CardLayout& card, const orv::Picture* play, const orv::Picture* stop);

// Where a click in a row falls: play and stop share one band as high as the
// play icon, centred in the row; between and around the icons only the
// selection changes.
enum class Hit { None, Play, Stop };
Hit HitTest(int x, int y, int columnWidth, int rowHeight, int playHeight);

}  // namespace ResultCard
