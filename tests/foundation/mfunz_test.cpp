/*
 * Checks small helpers used across the program: centring windows, making identifiers, putting date
 * and time text together, and asking through message boxes. The window tests set geometry on
 * widgets that are never shown. The dialog test queues its answers first, makes the calls, and
 * then reads back what each box contained.
 */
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

TEST(mFunz, CentresOverTheParentKeepingTheSize) {
    QWidget parent, child;
    parent.setGeometry(100, 50, 400, 300);
    // The odd width tests the rounding: the parent's middle is at x 300, and 300 - 250.5 = 49.5
    // comes out as 49. Downwards it is even: 200 - 50 = 150.
    child.resize(501, 100);
    mFunz::CenterParent(&child, &parent);
    EXPECT_EQ(child.x(), 49);
    EXPECT_EQ(child.y(), 150);
    EXPECT_EQ(child.size(), QSize(501, 100));
    mFunz::CenterScreen(&child);
    EXPECT_EQ(child.size(), QSize(501, 100));
}

// Centring over a window that stands near the screen's edge, or over one
// larger than the screen, still opens the window wholly on the screen.
TEST(mFunz, CentredWindowsStayOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent, child;
    // Plain centring would put the child's left edge 50 pixels before the screen's right edge,
    // with most of its 300 pixels beyond it.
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
    // The form of a random UUID in capitals: the third group starts with the version 4, the fourth
    // with 8, 9, A or B.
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
    // The order is taken from where the letters stand in the system's format: in "M/d/yy" neither
    // y nor d comes before M, so the month goes first.
    const QString typed = f.indexOf('y') < f.indexOf('M')   ? "2019/03/15"
                          : f.indexOf('d') < f.indexOf('M') ? "15/03/2019"
                                                            : "03/15/2019";
    EXPECT_EQ(mFunz::SetDataOraMinToStr(typed, "09:30"), "2019-03-15 09:30:00");
    // The time is appended as typed, without a leading zero.
    EXPECT_EQ(mFunz::SetDataOraMinToStr(typed, "9:30"), "2019-03-15 9:30:00");
    EXPECT_EQ(mFunz::SetDataOraMinToStr("2019-03-15", "00:00"), "2019-03-15 00:00:00");
}

TEST(mFunz, Dialogs) {
    ScriptedUiScope s;
    s.ui.AnswerButton(0);
    mFunz::ShowDialog("Error", "Routine X", "", false);
    s.ui.AnswerButton("Yes");
    s.ui.AnswerButton("No");
    // By position this time: button 1 is "No", so the third question returns false like the
    // second.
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
