/*
 * The title bar is painted after the outline and so covers its top edge; without TitleVisible the
 * outline stands alone.
 */
#include "controls/Gruppo.h"

#include "platform/Graphics.h"

Gruppo::Gruppo(QWidget* parent) : orv::Canvas(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);  // the window shows inside the outline
}

// Converting before dividing keeps the fraction, as in 22 / 4 = 5.5.
double Gruppo::CaptionBaseline() const { return double(TitleHeight) / 4 * 3 - 1 + double(OffsetTitlePositionTop); }

void Gruppo::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    const int w = g.Width(), h = g.Height();
    g.ForeColor = GroupColor;
    if (Raggio > 0)
        g.DrawRoundRect(0, 0, w, h, double(Raggio), double(Raggio));
    else
        g.DrawRect(0, 0, w, h);
    if (!TitleVisible) return;
    // Filled in GroupColor, still set from the outline.
    g.FillRect(0, 0, w, double(TitleHeight));
    if (GroupCaption.isEmpty()) return;
    g.TextFont = TitleFont;
    g.TextSize = double(TitleSize);
    g.Bold = TitleBold;
    g.ForeColor = ForeColor;
    g.DrawString(GroupCaption, kCaptionLeft, CaptionBaseline());
}
