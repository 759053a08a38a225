/*
 * Turns a result row into a card and maps clicks back onto its icons. Layout computes positions
 * and colours as plain data, Paint draws them unchanged, and HitTest works from the same distances
 * to the right edge, so drawing and clicking must be changed together.
 */
#include "windows/wQuickFind/ResultCard.h"

#include "calendar/model/CalendarModel.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "windows/wQuickFind/SearchRow.h"
#include "windows/wQuickFind/wQuickFindTexts.h"

namespace ResultCard {

namespace {

using T = wQuickFindTexts;
constexpr int kLeftX = 20, kLeftWrap = 200, kRightX = 220;
constexpr int kPlayFromRight = 84, kStopFromRight = 42;

QString labelled(const QString& label, const QString& value) { return label + QStringLiteral(": ") + value; }

}  // namespace

CardLayout Layout(const QStringList& v, int width, int height, orv::Color ink, QSize play, QSize stop) {
    using namespace SearchRow;
    CardLayout c;
    c.width = width;
    c.height = height;
    // Clearing the top byte, which holds transparency, makes the strip opaque and leaves that byte
    // free for the wash's 200.
    const orv::Color colour = CalendarModel::String2Color(v.value(Colour)) & 0xFFFFFFu;
    c.wash = colour | (orv::Color(200) << 24);  // 55 of 255 opaque
    c.strip = colour;
    c.ink = ink;
    auto left = [&](const QString& text, double y) { c.texts.push_back({text, kLeftX, y, kLeftWrap}); };
    left(labelled(T::kDataIni(), v.value(StartDate)), 15);
    if (AllDay(v)) {
        // Without times the end date moves up to the line where the start time would stand.
        left(labelled(T::kDataFin(), v.value(EndDate)), 30);
        left(T::kGiornataIntera(), 50);
    } else {
        left(labelled(T::kOraIni(), v.value(StartTime)), 30);
        left(labelled(T::kDataFin(), v.value(EndDate)), 50);
        left(labelled(T::kOraFin(), v.value(EndTime)), 65);
    }
    // The right block runs to the cell's edge, under the icons.
    const double rightWrap = width - kRightX;
    c.texts.push_back({labelled(T::kTitolo(), v.value(Title)), kRightX, 15, rightWrap});
    c.texts.push_back({labelled(T::kNote(), v.value(Description)), kRightX, 30, rightWrap});
    // In a cell 600 wide and 70 high, a play icon 32 high lands at (516, 19), and stop starts at x
    // 558.
    c.play = QPointF(width - kPlayFromRight, (height - play.height()) / 2.0);
    c.stop = QPointF(width - kStopFromRight, (height - stop.height()) / 2.0);
    return c;
}

// The order matters: the wash covers the whole cell, so strip, texts and icons must follow it. A
// null icon is skipped.
void Paint(orv::Graphics& g, const CardLayout& c, const orv::Picture* play, const orv::Picture* stop) {
    g.ForeColor = c.wash;
    g.FillRect(0, 0, c.width, c.height);
    g.ForeColor = c.strip;
    g.FillRect(0, 0, c.stripWidth, c.height);
    g.ForeColor = c.ink;
    g.Bold = g.Italic = false;
    g.AntiAlias = true;
    g.TextSize = c.textSize;
    for (const CardText& t : c.texts) g.DrawString(t.text, t.x, t.y, t.wrap);
    if (play) g.DrawPicture(*play, c.play.x(), c.play.y());
    if (stop) g.DrawPicture(*stop, c.stop.x(), c.stop.y());
}

// Both ends of each range count as hits. With a column 600 wide, play answers from 516 to 548 and
// stop from 558 to 590, whatever the pictures' widths. The right ends are literals, so moving an
// icon means changing them too.
Hit HitTest(int x, int y, int columnWidth, int rowHeight, int playHeight) {
    const int top = (rowHeight - playHeight) / 2;
    if (y < top || y > top + playHeight) return Hit::None;
    if (x >= columnWidth - kPlayFromRight && x <= columnWidth - 52) return Hit::Play;
    if (x >= columnWidth - kStopFromRight && x <= columnWidth - 10) return Hit::Stop;
    return Hit::None;
}

}  // namespace ResultCard
