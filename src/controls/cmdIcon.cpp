#include "controls/cmdIcon.h"

#include "platform/Graphics.h"

cmdIcon::cmdIcon(QWidget* parent) : orv::Canvas(parent) {}

void cmdIcon::SetUnselectColor(orv::Color c) {
    mUnselectColor = c;
    Invalidate(true);
}

const orv::Picture* cmdIcon::CurrentPicture() const { return isEnabled() ? mIcona : mIconaDisable; }

QPoint cmdIcon::PictureOrigin(const orv::Picture& p) const {
    // int() truncates toward zero: an odd difference leaves the extra pixel
    // right or below, and a picture larger than the button still centres.
    return QPoint(int((width() - p.Width()) / 2.0), int((height() - p.Height()) / 2.0));
}

void cmdIcon::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    g.ForeColor = IsOver ? mSelectColor : mUnselectColor;
    g.FillRect(0, 0, g.Width(), g.Height());
    if (const orv::Picture* p = CurrentPicture(); p && !p->IsNull()) {
        const QPoint at = PictureOrigin(*p);
        g.DrawPicture(*p, at.x(), at.y());
    }
    if (!mText.isEmpty()) {
        g.TextFont = QStringLiteral("System");
        g.TextSize = kTextSize;
        g.Bold = false;
        g.ForeColor = TextColor;
        g.DrawString(mText, kTextLeft, kTextBaseline);
    }
}

void cmdIcon::lightUp() {
    if (!isEnabled() || !Highlight) return;
    IsOver = true;
    Invalidate(true);
}

void cmdIcon::lightDown() {
    IsOver = false;
    Invalidate(true);
}

void cmdIcon::focusInEvent(QFocusEvent* e) {
    orv::Canvas::focusInEvent(e);
    lightUp();
}

void cmdIcon::focusOutEvent(QFocusEvent* e) {
    orv::Canvas::focusOutEvent(e);
    lightDown();
}

// The press is claimed so that its release comes here, wherever it happens.
bool cmdIcon::Event_MouseDown(int, int) { return true; }
void cmdIcon::Event_MouseUp(int, int) { Click(); }
