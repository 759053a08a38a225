#include "foundation/mFunz.h"

#include "foundation/App.h"
#include "platform/UiServices.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mFunz {

void ShowDialog(const QString& title, const QString& message, const QString& explanation, bool question) {
    orv::MessageSpec s;
    s.title = title;
    s.text = message;
    s.explanation = explanation;
    if (question) {
        s.icon = orv::MessageIcon::Question;
        s.buttons = {App::kYes()};
    }
    orv::Ui().ShowMessage(s);
}

bool ShowQuestionYesNo(const QString& title, const QString& message, const QString& explanation) {
    // Every question asked this way confirms a deletion: Return and Escape
    // both answer No.
    return orv::Ui().AskYesNo(orv::MessageIcon::Question, title, message, explanation, App::kYes(), "No", true);
}

int64_t CenteredOffset(int64_t origin, int64_t outer, int64_t inner) {
    return int64_t(std::trunc(double(origin) + double(outer - inner) / 2.0));
}

void CenterScreen(QWidget* window) {
    if (!window) return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return;
    const QRect full = screens.first()->geometry();
    window->move(int(CenteredOffset(full.left(), full.width(), window->width())),
                 int(CenteredOffset(full.top(), full.height(), window->height())));
    KeepOnScreen(window);
}

void CenterParent(QWidget* window, const QWidget* parent) {
    if (!window || !parent) return;
    window->move(int(CenteredOffset(parent->x(), parent->width(), window->width())),
                 int(CenteredOffset(parent->y(), parent->height(), window->height())));
    KeepOnScreen(window);
}

namespace {

// How far apart two rectangles lie (0 when they touch or overlap), squared.
int64_t gapSquared(const QRect& a, const QRect& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t(b.left()) - a.right(), int64_t(a.left()) - b.right()});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.top()) - a.bottom(), int64_t(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

int64_t area(const QRect& r) { return r.isEmpty() ? 0 : int64_t(r.width()) * r.height(); }

// The screen the window belongs on: the one it covers most, else the nearest.
const QRect* chooseScreen(const QRect& wanted, const QList<QRect>& screens) {
    const QRect* best = nullptr;
    int64_t covered = 0;
    for (const QRect& s : screens)
        if (const int64_t a = area(s & wanted); a > covered) covered = a, best = &s;
    if (best) return best;
    int64_t gap = 0;
    for (const QRect& s : screens)
        if (const int64_t g = gapSquared(s, wanted); !best || g < gap) gap = g, best = &s;
    return best;
}

// The start of a span of `length` moved by the least into [from, from + room).
int into(int start, int length, int from, int room) { return std::clamp(start, from, from + room - length); }

// A frame's extent around the content: the window's own once shown, else its
// parent window's, which the same window manager draws.
QMargins frameOf(const QWidget* window) {
    const auto margins = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    const QMargins own = margins(window);
    if (!own.isNull() || window->isVisible()) return own;
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return parent && parent->isVisible() ? margins(parent) : own;
}

}  // namespace

QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& screens) {
    const QRect* screen = chooseScreen(wanted, screens);
    if (!screen || screen->isEmpty()) return wanted;
    const int w = std::min(wanted.width(), screen->width()), h = std::min(wanted.height(), screen->height());
    return {into(wanted.left(), w, screen->left(), screen->width()),
            into(wanted.top(), h, screen->top(), screen->height()), w, h};
}

void KeepOnScreen(QWidget* window) {
    if (!window) return;
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    // Frame position, frame size: what a move and the screen speak of.
    const QMargins frame = frameOf(window);
    const QRect wanted(window->pos(), window->size().grownBy(frame));
    const QRect placed = PlaceOnScreens(wanted, screens);
    if (placed.size() != wanted.size()) window->resize(placed.size().shrunkBy(frame));
    if (placed.topLeft() != wanted.topLeft()) window->move(placed.topLeft());
}

std::pair<orv::Date, orv::Date> NewEventRange(const orv::Date& start) {
    orv::Date end = start;
    end.SetMinute(end.Minute() + 60);
    if (!end.SameDay(start)) {
        end = start;
        end.SetTime(23, 59, 59);
    }
    return {start, end};
}

void SetTimeToZero(orv::Date& date) {
    date.SetMinute(0);
    date.SetSecond(0);
    date.SetHour(0);
}

QString SetDataOraMinToStr(const QString& dateText, const QString& timeText) {
    orv::Date d;
    if (!orv::ParseDate(dateText, d))
        if (auto sql = orv::Date::ParseSQLDateTime(dateText.trimmed())) d = *sql;
    return d.SQLDate() + " " + timeText + ":00";
}

QString GenerateNewGUID() {
    quint8 b[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b), 4);
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    QString hex = QByteArray(reinterpret_cast<const char*>(b), 16).toHex().toUpper();
    return hex.mid(0, 8) + "-" + hex.mid(8, 4) + "-" + hex.mid(12, 4) + "-" + hex.mid(16, 4) + "-" + hex.mid(20);
}

}  // namespace mFunz
