/*
 * Implements three self-painted widgets that turn mouse, key and focus input into events for their
 * host. In the list, clicks and keys both end in SetListIndex, which scrolls, stores the row and
 * raises SelectionChanged; the scroll bar's value is the one record of the scroll position, and a
 * change of it repaints. The list holds no row contents and asks its host to paint each cell. Its
 * row count must be set before a row can be selected. The button and the search field keep their
 * colours and repaint when one changes.
 */
#include "windows/wMain/ListBarParts.h"

#include "foundation/ZarnMojave.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "windows/wMain/ListBarLayout.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

using orv::Color;

namespace {
// Stores a colour; true when it differs from the one before.
bool Change(Color& slot, Color c) {
    if (slot == c) return false;
    slot = c;
    return true;
}

}  // namespace

// ---- the list ----

ListBarList::ListBarList(QWidget* parent, int rowHeight)
    : Canvas(parent),
      rowHeight_(rowHeight > 0 ? rowHeight : listbar::kRowHeight),
      scroll_(new QScrollBar(Qt::Vertical, this)) {
    scroll_->hide();
    scroll_->setSingleStep(rowHeight_);
    QObject::connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
}

// Leaves index_ alone even when its row is gone, so a caller that shrinks the list sets the
// selection afterwards.
void ListBarList::SetRowCount(int64_t rows) {
    rows_ = std::max<int64_t>(0, rows);
    UpdateScrollBar();
    update();
}

void ListBarList::SetListIndex(int64_t row) {
    // A row outside the list clears the selection instead of being ignored.
    if (row < -1 || row >= rows_) row = -1;
    // Comes before the equality test, so that selecting the current row again still brings it into
    // view, without raising an event.
    ScrollTo(row);
    if (row == index_) return;
    // Stored before the event is raised, so a handler that reads ListIndex gets the new row.
    index_ = row;
    update();
    SelectionChanged();
}

int ListBarList::ScrollOffset() const { return ScrollBarShown() ? scroll_->value() : 0; }
// Asks for the hidden flag rather than real visibility, so the answer also holds before the window
// is on screen.
bool ListBarList::ScrollBarShown() const { return !scroll_->isHidden(); }
int ListBarList::CellWidth() const { return width() - (ScrollBarShown() ? scroll_->width() : 0); }

int64_t ListBarList::RowAt(int y) const {
    if (y < 0 || y >= height()) return -1;
    // With rows of 54 pixels scrolled by 20, y = 40 gives 60 / 54 = row 1.
    const int64_t row = (int64_t(y) + ScrollOffset()) / rowHeight_;
    return row < rows_ ? row : -1;
}

void ListBarList::UpdateScrollBar() {
    // Twelve rows of 54 in a height of 547 overflow by 101, so the bar runs from 0 to 101. Without
    // overflow the range shrinks to 0, which also resets the scroll value.
    const int64_t overflow = rows_ * rowHeight_ - height();
    scroll_->setVisible(overflow > 0);
    scroll_->setRange(0, int(std::max<int64_t>(0, overflow)));
    scroll_->setPageStep(std::max(1, height()));
    const int w = scroll_->sizeHint().width();
    scroll_->setGeometry(width() - w, 0, w, height());
}

// Scrolls by the least distance that shows the whole row. In a height of 547 at value 0, row 10
// spans 540 to 594, so the value becomes 47; a row above the view is aligned to the top edge.
void ListBarList::ScrollTo(int64_t row) {
    if (row < 0 || !ScrollBarShown()) return;
    const int top = int(row * rowHeight_);
    if (top < scroll_->value())
        scroll_->setValue(top);
    else if (top + rowHeight_ > scroll_->value() + height())
        scroll_->setValue(top + rowHeight_ - height());
}

void ListBarList::resizeEvent(QResizeEvent* e) {
    Canvas::resizeEvent(e);
    UpdateScrollBar();
}

// Every slot of the visible height is a cell, also those past the last row.
void ListBarList::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    const int offset = ScrollOffset(), w = CellWidth();
    // Starts at the row cut by the top edge: an offset of 101 gives row 1 with top = -47. The
    // constructor keeps rowHeight_ above 0, which the division and the end of the loop rely on.
    for (int64_t row = offset / rowHeight_;; ++row) {
        const int top = int(row * rowHeight_) - offset;
        if (top >= height()) break;
        orv::Graphics cell = g.Clip(0, top, w, rowHeight_);
        CellBackgroundPaint(cell, row, 0);
    }
}

bool ListBarList::Event_MouseDown(int, int y) {
    setFocus(Qt::MouseFocusReason);
    const int64_t row = RowAt(y);
    // A press below the last row takes the focus but keeps the selection.
    if (row < 0) return true;
    // A handler may change the row count here; SetListIndex then checks the row against the new
    // count.
    CellClick(row, 0);
    SetListIndex(row);  // the click is never consumed: the row is selected after the host saw it
    return true;
}

void ListBarList::Event_DoubleClick(int, int) { DoubleClick(); }

bool ListBarList::Event_KeyDown(const QString& key) {
    if (rows_ == 0 || key.size() != 1) return false;
    int64_t to = index_;
    switch (key[0].unicode()) {
    // With no row selected (-1), both Up and Down go to row 0; at either end the selection stays
    // put.
    case orv::Keys::Up: to = index_ < 0 ? 0 : std::max<int64_t>(0, index_ - 1); break;
    case orv::Keys::Down: to = std::min(rows_ - 1, index_ + 1); break;
    case orv::Keys::Home: to = 0; break;
    case orv::Keys::End: to = rows_ - 1; break;
    default: return false;
    }
    SetListIndex(to);
    return true;
}

bool ListBarList::Event_MouseWheel(int, int, int, int deltaY) {
    if (!ScrollBarShown() || deltaY == 0) return false;
    // One unit of deltaY moves one row height, and the scroll bar clamps the result to its range.
    scroll_->setValue(scroll_->value() + deltaY * rowHeight_);
    return true;
}

// ---- the buttons ----

SideBarButton::SideBarButton(QWidget* parent) : Canvas(parent) { setFocusPolicy(Qt::NoFocus); }

void SideBarButton::SetSelectColor(Color c) {
    if (Change(select_, c)) update();
}

void SideBarButton::SetUnselectColor(Color c) {
    if (Change(unselect_, c)) update();
}

void SideBarButton::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    g.ForeColor = over_ ? select_ : unselect_;
    g.FillRect(0, 0, width(), height());
    const orv::Picture* p = isEnabled() ? Icona : IconaDisable;
    // A disabled button without an IconaDisable shows just its background.
    if (!p || p->IsNull()) return;
    const int x = (width() - p->Width()) / 2, y = (height() - p->Height()) / 2;
    if (!ZarnMojave::IsDarkMode()) {
        g.DrawPicture(*p, x, y);
        return;
    }
    // The glyphs are dark for a light bar and the disabled ones light: on the
    // dark bar the enabled glyph takes the bar's text colour, the disabled one
    // the dimmer disabled colour.
    const Color glyph = isEnabled() ? ZarnMojave::GetLeftBarTextColor() : ZarnMojave::GetButtonDisabledTextColor();
    // Tinted afresh at each paint, so a switch of mode needs no cached picture dropped.
    g.DrawPicture(orv::Picture(orv::TintedImage(p->image(), orv::toQColor(glyph))), x, y);
}

bool SideBarButton::Event_MouseDown(int, int) { return true; }

void SideBarButton::Event_MouseUp(int x, int y) {
    // Releasing outside the button cancels the click, as does disabling it during the press.
    if (isEnabled() && rect().contains(x, y)) Click();
}

void SideBarButton::Event_MouseEnter() {
    if (!isEnabled() || !Highlight) return;
    over_ = true;
    update();
}

void SideBarButton::Event_MouseExit() {
    over_ = false;
    update();
}

void SideBarButton::changeEvent(QEvent* e) {
    // Drops the highlight on disabling; enabling does not bring it back until the pointer enters
    // again.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) over_ = false;
    Canvas::changeEvent(e);
}

// ---- the search field ----

namespace {
constexpr int kIconBox = 22;
}

SideBarSearch::SideBarSearch(QWidget* parent) : Canvas(parent), edit_(new QLineEdit(this)) {
    setFocusPolicy(Qt::NoFocus);
    edit_->setFrame(false);
    // The focus belongs to the inner edit while the icons are painted here, so its focus changes
    // must be watched to recolour them.
    edit_->installEventFilter(this);
    QObject::connect(edit_, &QLineEdit::returnPressed, this, [this] { Search(edit_->text()); });
    // The clear cross appears and goes with the text, outside the edit's own area.
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] { update(); });
    // Gives the edit the default colours, since the setters skip a colour equal to the stored one.
    Restyle();
}

void SideBarSearch::SetBackgroundColor(Color c) {
    if (Change(back_, c)) Restyle();
}
void SideBarSearch::SetTextColor(Color c) {
    if (Change(text_, c)) Restyle();
}
void SideBarSearch::SetFocusColor(Color c) {
    if (Change(focus_, c)) update();
}
void SideBarSearch::SetIconColor(Color c) {
    if (Change(icon_, c)) update();
}

void SideBarSearch::Restyle() {
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, orv::toQColor(back_));
    p.setColor(QPalette::Window, orv::toQColor(back_));
    p.setColor(QPalette::Text, orv::toQColor(text_));
    edit_->setPalette(p);
    update();
}

QRect SideBarSearch::MagnifierBox() const { return {0, 0, kIconBox, height()}; }

QRect SideBarSearch::ClearBox() const {
    // The empty box contains no point, so without text the cross is neither painted nor clickable.
    return edit_->text().isEmpty() ? QRect() : QRect(width() - kIconBox, 0, kIconBox, height());
}

void SideBarSearch::resizeEvent(QResizeEvent* e) {
    Canvas::resizeEvent(e);
    // A width of 199 leaves the edit 155 pixels between the two icon boxes.
    edit_->setGeometry(kIconBox, 2, std::max(0, width() - 2 * kIconBox), std::max(0, height() - 4));
}

bool SideBarSearch::eventFilter(QObject* watched, QEvent* e) {
    // Only repaints; the event still goes on to the edit.
    if (watched == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return Canvas::eventFilter(watched, e);
}

void SideBarSearch::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    g.ForeColor = back_;
    g.FillRect(0, 0, width(), height());
    g.ForeColor = edit_->hasFocus() ? focus_ : icon_;
    g.AntiAlias = true;
    g.PenSize(2);
    const int cy = height() / 2;
    g.DrawOval(5, cy - 7, 10, 10);
    g.DrawLine(13, cy + 1, 17, cy + 5);
    const QRect clear = ClearBox();
    if (!clear.isEmpty()) {
        const int cx = clear.center().x();
        g.DrawLine(cx - 4, cy - 4, cx + 4, cy + 4);
        g.DrawLine(cx - 4, cy + 4, cx + 4, cy - 4);
    }
}

bool SideBarSearch::Event_MouseDown(int x, int y) {
    if (MagnifierBox().contains(x, y)) {
        Search(edit_->text());
    } else if (ClearBox().contains(x, y)) {
        // Cleared before Search is raised, so a handler that reads the field finds it empty too.
        edit_->clear();
        Search(QString());
    }
    edit_->setFocus(Qt::MouseFocusReason);
    return true;
}
