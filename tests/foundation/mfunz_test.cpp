#include "foundation/mFunz.h"

#include "ScriptedUi.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(mFunz, CentringTruncatesTowardZero) {
    struct Case {
        int64_t origin, outer, inner, expected;
    } cases[] = {
        {0, 1440, 801, 319}, {0, 900, 600, 150},     {0, 1440, 1501, -30},
        {100, 400, 501, 49}, {-100, 400, 600, -200}, {0, 100, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mFunz::CenteredOffset(c.origin, c.outer, c.inner), c.expected)
            << c.origin << " " << c.outer << " " << c.inner;
}

TEST(mFunz, CentresOverTheParentKeepingTheSize) {
    QWidget parent, child;
    parent.setGeometry(100, 50, 400, 300);
    child.resize(501, 100);
    mFunz::CenterParent(&child, &parent);
    EXPECT_EQ(child.x(), 49);
    EXPECT_EQ(child.y(), 150);
    EXPECT_EQ(child.size(), QSize(501, 100));
    mFunz::CenterScreen(&child);
    EXPECT_EQ(child.size(), QSize(501, 100));
}

// Where a window opens among the screens there are: wholly on one, at its
// own size where that fits.
TEST(mFunz, WindowsOpenWhollyOnAScreenThatExists) {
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
        {"no screen at all", {3000, 100, 800, 600}, {}, {3000, 100, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(mFunz::PlaceOnScreens(c.wanted, c.screens), c.placed) << c.what;
}

// Centring over a window that stands near the screen's edge, or over one
// larger than the screen, still opens the window wholly on the screen.
TEST(mFunz, CentredWindowsStayOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent, child;
    parent.setGeometry(screen.right() - 100, screen.bottom() - 100, 400, 300);
    child.resize(300, 200);
    mFunz::CenterParent(&child, &parent);
    EXPECT_TRUE(screen.contains(QRect(child.pos(), child.size()))) << child.x() << "," << child.y();
    EXPECT_EQ(child.size(), QSize(300, 200));
    child.resize(screen.width() + 200, screen.height() + 100);
    mFunz::CenterScreen(&child);
    EXPECT_EQ(QRect(child.pos(), child.size()), screen) << "cut to the screen";
}

TEST(mFunz, GuidForm) {
    const QRegularExpression form("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString g = mFunz::GenerateNewGUID();
        ASSERT_EQ(g.size(), 36);
        EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200);
}

TEST(mFunz, DateHelpers) {
    orv::Date d(2019, 3, 15, 14, 35, 20);
    mFunz::SetTimeToZero(d);
    EXPECT_EQ(d.SQLDateTime(), "2019-03-15 00:00:00");
    // 15 March 2019 as a date field hands it over, in the system's order.
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    const QString typed = f.indexOf('y') < f.indexOf('M')   ? "2019/03/15"
                          : f.indexOf('d') < f.indexOf('M') ? "15/03/2019"
                                                            : "03/15/2019";
    EXPECT_EQ(mFunz::SetDataOraMinToStr(typed, "09:30"), "2019-03-15 09:30:00");
    EXPECT_EQ(mFunz::SetDataOraMinToStr(typed, "9:30"), "2019-03-15 9:30:00");
    EXPECT_EQ(mFunz::SetDataOraMinToStr("2019-03-15", "00:00"), "2019-03-15 00:00:00");
}

TEST(mFunz, Dialogs) {
    ScriptedUiScope s;
    s.ui.AnswerButton(0);
    mFunz::ShowDialog("Error", "Routine X", "", false);
    s.ui.AnswerButton("Yes");
    s.ui.AnswerButton("No");
    s.ui.AnswerButton(1);
    EXPECT_TRUE(mFunz::ShowQuestionYesNo("Attention", "Delete?", "Are you sure?"));
    EXPECT_FALSE(mFunz::ShowQuestionYesNo("Attention", "Delete?", "Are you sure?"));
    EXPECT_FALSE(mFunz::ShowQuestionYesNo("Attention", "Delete?", "Are you sure?"));
    const auto m = s.ui.Messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].buttons.size(), 1);
    EXPECT_EQ(m[0].explanation, "");
    EXPECT_EQ(m[1].icon, orv::MessageIcon::Question);
    EXPECT_EQ(m[1].buttons, QStringList({"Yes", "No"}));
    EXPECT_EQ(m[1].defaultButton, 1) << "a deletion is never confirmed by Return";
    EXPECT_EQ(m[1].cancelButton, 1) << "Escape answers No";
}

}  // namespace
