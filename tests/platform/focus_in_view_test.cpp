// The focus keeps to what shows: which controls are in view, and Tab, Shift+Tab
// and a window's activation passing over those that are not.
#include "platform/FocusInView.h"

#include "TabWalk.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(InView, AControlShowsWhileAnyPartOfItIsInsideItsWindowAndItsParents) {
    QWidget window;
    window.resize(200, 100);
    auto* group = new QWidget(&window);
    group->setGeometry(10, 10, 80, 40);
    const struct {
        const char* what;
        QWidget* parent;
        QRect place;
        bool shown;
    } cases[] = {
        {"inside", &window, {10, 10, 50, 20}, true},
        {"one column in from the left", &window, {-49, 10, 50, 20}, true},
        {"wholly left", &window, {-60, 10, 50, 20}, false},
        {"wholly above", &window, {10, -20, 50, 20}, false},
        {"beyond the right edge", &window, {200, 10, 50, 20}, false},
        {"below the bottom edge", &window, {10, 100, 50, 20}, false},
        {"empty", &window, {10, 10, 0, 20}, false},
        {"partly in its group", group, {70, 0, 20, 20}, true},
        {"in the window but cut away by its group", group, {90, 0, 20, 20}, false},
    };
    for (const auto& c : cases) {
        QWidget control(c.parent);
        control.setGeometry(c.place);
        EXPECT_EQ(orv::InView(&control), c.shown) << c.what;
    }
}

// A window that reaches past its screen holds controls inside it that no one
// sees: those wholly off the screen's usable area are out of view.
TEST(InView, AControlWhollyOffTheScreenIsOutOfView) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen.right() + 1 - 200, screen.bottom() + 1 - 100, 400, 200);
    const struct {
        const char* what;
        QRect place;
        bool shown;
    } cases[] = {
        {"on the screen", {10, 10, 50, 20}, true},
        {"across the right edge", {180, 10, 50, 20}, true},
        {"past the right edge", {200, 10, 50, 20}, false},
        {"past the bottom edge", {10, 100, 50, 20}, false},
    };
    for (const auto& c : cases) {
        QWidget control(&window);
        control.setGeometry(c.place);
        EXPECT_EQ(orv::InView(&control), c.shown) << c.what;
    }
}

// Three fields in a row, the middle one listed between the others but out of
// sight until it is moved in.
class OutOfView : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        for (auto [field, name, x] : {std::tuple{&a, "a", 0}, {&b, "b", -100}, {&c, "c", 100}}) {
            *field = new QLineEdit(&window);
            (*field)->setObjectName(name);
            (*field)->setGeometry(x, 10, 80, 22);
        }
        orv::TabPassesOverOutOfView(&window);
    }
    QWidget window;
    QLineEdit *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(OutOfView, TabPassesOverItBothWaysUntilItComesIntoView) {
    EXPECT_EQ(TabWalk(&window, a, 3), (QStringList{"c", "a", "c"}));
    EXPECT_EQ(TabWalk(&window, a, 3, true), (QStringList{"c", "a", "c"}));
    EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus) << "lifted for the press only";
    b->move(90, 40);
    EXPECT_EQ(TabWalk(&window, a, 3), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(TabWalk(&window, a, 3, true), (QStringList{"c", "b", "a"}));
}

// Controls made after the rule, also those that come with controls already in them.
TEST_F(OutOfView, ControlsAddedLaterAreCovered) {
    b->move(90, 40);
    auto* panel = new QWidget;
    auto* inner = new QLineEdit(panel);
    inner->setObjectName("inner");
    panel->setGeometry(-100, 50, 80, 22);
    panel->setParent(&window);
    auto* late = new QLineEdit(&window);
    late->setObjectName("late");
    late->setGeometry(0, 150, 80, 22);
    QWidget::setTabOrder(a, inner);
    QWidget::setTabOrder(inner, late);
    QWidget::setTabOrder(late, b);
    EXPECT_EQ(TabWalk(&window, a, 3), (QStringList{"b", "c", "a"}));
}

// An activated window gives its first focus to the first control in view, or
// to none: an unseen Close button first in the chain is passed over.
TEST(OutOfViewActivation, TheFirstFocusGoesToAControlInView) {
    for (const bool withShown : {true, false}) {
        QWidget window;
        window.resize(200, 100);
        auto* hidden = new QPushButton("Close", &window);
        hidden->setGeometry(-90, -30, 80, 20);
        auto* shown = new QLineEdit(&window);
        shown->setGeometry(10, withShown ? 10 : 110, 80, 22);
        orv::TabPassesOverOutOfView(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), withShown ? shown : nullptr) << withShown;
        EXPECT_EQ(hidden->focusPolicy(), Qt::StrongFocus);
    }
}

}  // namespace
