/*
 * Sends synthetic Qt events to a canvas and checks which handlers of a recording subclass they
 * reach, in what order and with which values. Events go through QApplication::sendEvent, which
 * returns only after delivery, so a test can read the record on its next line. Key translation is
 * also checked on its own, painting goes into a picture, and a replaced menu runner stands in for
 * the popup, so no test shows a window.
 */
#include "platform/Canvas.h"
#include "platform/Picture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Records the notifications it gets, and takes presses when told to.
class Probe : public orv::Canvas {
public:
    // The answer Event_MouseDown gives. It decides whether later moves and the release reach the
    // drag and up handlers.
    bool takePress = true;
    bool takeKey = false;
    QStringList log;
    QString lastKey;
    // Overwritten by each wheel event, not summed, so a check sees the last turn alone.
    int wheelX = 0, wheelY = 0;
    orv::DropItem dropped;
    // The action belongs to the menu it was added to and may be gone once the event is done.
    // Compare the pointer with null, but do not follow it.
    QAction* chosen = nullptr;

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>&) override {
        g.ForeColor = orv::RGB(0, 0, 255);
        g.FillRect(0, 0, g.Width(), g.Height());
        log << "paint";
    }
    bool Event_MouseDown(int x, int y) override {
        // The contextual state is asked while the press is being handled, so a right click at 1,2
        // is logged as "down 1 2 contextual".
        log << QString("down %1 %2%3").arg(x).arg(y).arg(IsContextualClick() ? " contextual" : "");
        return takePress;
    }
    void Event_MouseDrag(int x, int y) override { log << QString("drag %1 %2").arg(x).arg(y); }
    void Event_MouseUp(int x, int y) override { log << QString("up %1 %2").arg(x).arg(y); }
    void Event_MouseMove(int x, int y) override { log << QString("move %1 %2").arg(x).arg(y); }
    void Event_DoubleClick(int x, int y) override { log << QString("double %1 %2").arg(x).arg(y); }
    bool Event_MouseWheel(int, int, int dx, int dy) override {
        wheelX = dx;
        wheelY = dy;
        return true;
    }
    bool Event_KeyDown(const QString& key) override {
        lastKey = key;
        return takeKey;
    }
    bool Event_ConstructContextualMenu(QMenu& base, int x, int y) override {
        log << QString("menu %1 %2").arg(x).arg(y);
        base.addAction("Delete");
        return true;
    }
    bool Event_ContextualMenuAction(QAction* hit) override {
        chosen = hit;
        return true;
    }
    void Event_DropObject(const orv::DropItem& item, int, int) override { dropped = item; }
};

// `button` is the one that changed and `held` the set down after the event: a press lists its
// button in both, a release leaves it out of `held`, and a move has no changed button.
void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(Canvas, KeyCodesOfTheSpecialKeys) {
    // Return (13) and Enter (3) have different codes, so a handler can tell the two keys apart.
    const struct {
        int key;
        int code;
    } cases[] = {{Qt::Key_Return, 13}, {Qt::Key_Enter, 3},    {Qt::Key_Tab, 9},     {Qt::Key_Backspace, 8},
                 {Qt::Key_Escape, 27}, {Qt::Key_Left, 28},    {Qt::Key_Right, 29},  {Qt::Key_Up, 30},
                 {Qt::Key_Down, 31},   {Qt::Key_Delete, 127}, {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12},
                 {Qt::Key_Home, 1},    {Qt::Key_End, 4}};
    for (const auto& c : cases) {
        // The text passed in must lose to the key's own code here, while an ordinary key such as A
        // gives its text back.
        const QString text = orv::KeyText(c.key, "ignored");
        ASSERT_EQ(text.size(), 1) << c.key;
        EXPECT_EQ(text.at(0).unicode(), c.code) << c.key;
    }
    EXPECT_EQ(orv::KeyText(Qt::Key_A, "a"), "a");
}

TEST(Canvas, KeyPressArrivesAsKeyText) {
    Probe p;
    // The event carries no text, so character 28 can come only from the key code.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&p, &down);
    EXPECT_EQ(p.lastKey, QString(QChar(28)));
    // The key counts as held although the handler returned false for it. The release then clears
    // it under the same text.
    EXPECT_TRUE(p.KeyHeld(QString(QChar(28))));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&p, &up);
    EXPECT_FALSE(p.KeyHeld(QString(QChar(28))));
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&p, &typed);
    EXPECT_EQ(p.lastKey, "x");
}

// Drag and release follow only a press that the control took.
TEST(Canvas, PressDecidesWhetherDragAndReleaseFollow) {
    Probe p;
    p.resize(100, 100);
    mouse(p, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    mouse(p, QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton);
    mouse(p, QEvent::MouseMove, {20, 21}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(p.log, QStringList({"down 5 6", "drag 7 8", "up 9 9", "move 20 21"}));

    p.log.clear();
    p.takePress = false;
    mouse(p, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    // After a refused press, a move with the button down is reported neither as a drag nor as a
    // plain move.
    mouse(p, QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(p.log, QStringList({"down 5 6"}));

    p.log.clear();
    // Presses are still refused here. The double click nevertheless reports a press first and then
    // the double click, both at 3,4.
    mouse(p, QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton);
    mouse(p, QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(p.log, QStringList({"down 1 2 contextual", "down 3 4", "double 3 4"}));
}

TEST(Canvas, WheelGivesStepsDownPositive) {
    Probe p;
    // Qt gives 120 units for one notch, positive away from the user. The canvas turns the sign
    // round, so -240 becomes 2 and 120 becomes -1.
    auto turn = [&](QPoint delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(&p, &e);
    };
    turn({0, -240});  // toward the user
    EXPECT_EQ(p.wheelY, 2);
    turn({0, 120});
    EXPECT_EQ(p.wheelY, -1);
    turn({0, 30});  // a touch pad's fraction of a notch still moves once
    EXPECT_EQ(p.wheelY, -1);
    turn({-120, 0});
    EXPECT_EQ(p.wheelX, 1);
    // A sideways turn reports 0 for the vertical axis, so the -1 of the turn before does not
    // linger.
    EXPECT_EQ(p.wheelY, 0);
}

TEST(Canvas, PaintsIntoAPicture) {
    Probe p;
    p.resize(30, 20);
    orv::Picture pic = p.PaintToPicture();
    EXPECT_EQ(pic.Width(), 30);
    EXPECT_EQ(pic.Height(), 20);
    // The last pixel of a 30 by 20 picture is 29,19. A fill or a picture one pixel short would
    // show here.
    EXPECT_EQ(pic.Pixel(29, 19), orv::RGB(0, 0, 255));
    EXPECT_EQ(p.log, QStringList({"paint"}));
}

TEST(Canvas, ContextualMenuIsBuiltThenItsChoiceDelivered) {
    Probe p;
    // The runner is shared by all canvases, so it is copied here and put back before the checks.
    // The replacement refers to this test's locals and must not outlive them.
    auto saved = orv::Canvas::menuRunner();
    QStringList shown;
    orv::Canvas::menuRunner() = [&](QMenu& m, const QPoint&) {
        for (QAction* a : m.actions()) shown << a->text();
        // An empty menu gives null here instead of an index out of range.
        return m.actions().value(0);
    };
    // The local and global points differ, so the logged 11,12 proves that the handler gets widget
    // coordinates.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(11, 12), QPoint(111, 112));
    QApplication::sendEvent(&p, &e);
    orv::Canvas::menuRunner() = saved;
    EXPECT_EQ(p.log, QStringList({"menu 11 12"}));
    EXPECT_EQ(shown, QStringList({"Delete"}));
    ASSERT_NE(p.chosen, nullptr);
}

TEST(Canvas, DropDeliversTheLocalFiles) {
    Probe p;
    p.AcceptFileDrop(true);
    QMimeData data;
    // The web address between the two files must be left out, with the order of the files kept.
    data.setUrls(
        {QUrl::fromLocalFile("/tmp/a.ics"), QUrl("https://example.invalid/b"), QUrl::fromLocalFile("/tmp/c.vcs")});
    // Both events only point to `data`, which must therefore outlive them.
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent e(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &e);
    EXPECT_EQ(p.dropped.files, QStringList({"/tmp/a.ics", "/tmp/c.vcs"}));
}
