// The one placement rule of windows and pop-ups, and the anchors that name
// where each wants to stand.
#include "platform/Placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(Placement, CentringTruncatesTowardZero) {
    struct Case {
        int64_t origin, outer, inner, expected;
    } cases[] = {
        {0, 1440, 801, 319}, {0, 900, 600, 150},     {0, 1440, 1501, -30},
        {100, 400, 501, 49}, {-100, 400, 600, -200}, {0, 100, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::CenteredOffset(c.origin, c.outer, c.inner), c.expected)
            << c.origin << " " << c.outer << " " << c.inner;
}

TEST(Placement, AnchorsOnABox) {
    EXPECT_EQ(orv::PopupBelow({400, 250, 40, 20}), QPoint(400, 270));
    const struct {
        QRect box;
        QPoint centred;
    } cases[] = {{{400, 250, 40, 20}, {312, 161}},
                 {{400, 250, 41, 21}, {312, 161}},
                 {{0, 0, 41, 20}, {-87, -89}},
                 {{0, 0, 40, 20}, {-88, -89}}};
    for (const auto& c : cases) EXPECT_EQ(orv::CentredOn(c.box, {216, 198}), c.centred) << c.box.width();
    // Right edge on the box's, top on its bottom; a box narrower than the
    // pop-up leaves it reaching left of the box.
    EXPECT_EQ(orv::PopupBelowRight({120, 80, 130, 22}, 210), QPoint(40, 102));
    EXPECT_EQ(orv::PopupBelowRight({10, 699, 130, 22}, 210), QPoint(-70, 721));
}

TEST(Placement, UnderAFieldsButton) {
    QWidget window;
    window.setGeometry(300, 200, 400, 300);
    QWidget* field = new QWidget(&window);
    field->setGeometry(20, 30, 130, 24);
    QPushButton* button = new QPushButton(field);
    button->setGeometry(100, -1, 30, 22);
    const QPoint at = window.mapToGlobal(QPoint(20 + 130 - 210, 30 - 1 + 22));
    EXPECT_EQ(orv::PopupUnderButton(field, button, 210), at);
}

// Where a window opens among the screens there are: wholly on one, at its
// own size where that fits.
TEST(Placement, WindowsOpenWhollyOnAScreenThatExists) {
    const QRect wide(0, 0, 1600, 1000), second(1600, 0, 1280, 720), small(0, 0, 1280, 720);
    const QRect underPanel(0, 27, 1280, 693);  // a panel along the top
    struct Case {
        const char* what;
        QRect wanted;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"fits where it was", {100, 80, 1050, 675}, {wide}, {100, 80, 1050, 675}},
        {"on a monitor unplugged", {3000, 100, 1050, 675}, {wide}, {550, 100, 1050, 675}},
        {"above and left of every screen", {-5000, -4000, 800, 600}, {wide, second}, {0, 0, 800, 600}},
        {"below the nearest screen", {2000, 1000, 800, 600}, {wide, second}, {2000, 120, 800, 600}},
        {"ends below a small screen", {240, 60, 800, 678}, {small}, {240, 42, 800, 678}},
        {"under a panel", {240, 0, 800, 678}, {underPanel}, {240, 27, 800, 678}},
        {"larger than the screen", {100, 80, 1600, 1000}, {small}, {0, 0, 1280, 720}},
        {"taller only", {100, 80, 800, 900}, {small}, {100, 0, 800, 720}},
        {"mostly on the second screen", {1500, 100, 800, 600}, {wide, second}, {1600, 100, 800, 600}},
        {"mostly on the first screen", {1000, 100, 800, 600}, {wide, second}, {800, 100, 800, 600}},
        {"a pop-up under a field at the right edge", {1500, 300, 210, 220}, {wide}, {1390, 300, 210, 220}},
        {"a pop-up under a field at the bottom", {400, 990, 210, 220}, {wide}, {400, 780, 210, 220}},
        {"no screen at all", {3000, 100, 800, 600}, {}, {3000, 100, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(orv::PlaceOnScreens(c.wanted, c.screens), c.placed) << c.what;
}

// A frameless pop-up owned by a framed window is placed by its own frame
// (none), not by its owner's.
TEST(Placement, FramelessWindowsPlacedByTheirOwnEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();  // framed: its frame is what an unshown child would borrow
    ASSERT_NE(owner.frameGeometry(), owner.geometry());
    QWidget pop(&owner, Qt::Popup | Qt::FramelessWindowHint);
    pop.resize(210, 220);
    orv::PlaceWindow(&pop, {screen.right() - 50, screen.bottom() - 50});
    EXPECT_EQ(QRect(pop.pos(), pop.size()), QRect(screen.right() + 1 - 210, screen.bottom() + 1 - 220, 210, 220));
}

// A window is placed by the frame the window system knows, here a window
// manager's (20 above, 5 below), given in place of the platform's, whatever
// the widgets' own frame geometry says (2 all round, offscreen). Opened over
// an opener whose content fills the screen, so that its title bar lies above
// it, a window not shown yet opens with its whole frame, foot included, in
// the screen's area: at its size where that fits, else cut in height.
TEST(Placement, AWindowNotShownYetOpensWithItsWholeFrameOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins manager(1, 20, 1, 5);
    QWidget opener;
    opener.setGeometry(area);
    opener.show();
    const orv::FrameOf frameOf = [&](const QWidget& w) { return &w == &opener ? manager : QMargins(); };
    const int room = area.height() - 25;
    const struct {
        const char* what;
        QSize size, placed;
    } cases[] = {
        {"taller than the screen", {650, area.height() + 50}, {650, room}},
        {"as tall as the screen", {800, area.height()}, {800, room}},
        {"small", {400, 300}, {400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog window(&opener);
        window.resize(c.size);
        orv::PlaceWindow(&window, orv::CentredOn(QRect(opener.pos(), opener.size()), window.size()), frameOf);
        EXPECT_EQ(window.size(), c.placed) << window.width() << "x" << window.height();
        const QRect frame(window.pos(), window.size().grownBy(manager));
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

// A window already on the screen is kept there by the frame told for it,
// counted from its content, whatever frame Qt's own position still counts
// (none, where the window manager framed it after its placement; 2 all round
// here): its title bar comes down onto the screen, its foot up.
TEST(Placement, AnOpenWindowIsKeptOnTheScreenByTheFrameToldForIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins manager(1, 20, 1, 5);
    const orv::FrameOf frameOf = [&](const QWidget&) { return manager; };
    const struct {
        const char* what;
        QRect content, placed;
    } cases[] = {
        {"title bar above the screen",
         {area.left() + 100, area.top(), 400, 300},
         {area.left() + 100, area.top() + 20, 400, 300}},
        {"as tall as the screen",
         {area.left() + 100, area.top(), 400, area.height()},
         {area.left() + 100, area.top() + 20, 400, area.height() - 25}},
        {"fits", {area.left() + 100, area.top() + 40, 400, 300}, {area.left() + 100, area.top() + 40, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.show();
        QGuiApplication::processEvents();
        ASSERT_TRUE(window.windowHandle()->isExposed());
        window.setGeometry(c.content);
        orv::KeepOnScreen(&window, frameOf);
        EXPECT_EQ(window.geometry(), c.placed) << window.x() << "," << window.y();
    }
}

}  // namespace
