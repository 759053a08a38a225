// The About window: its fixed size and colours, its texts filled when it
// opens, and closing on a click or on Escape.
#include "app/wInfoSu.h"
#include "foundation/App.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(AboutWindow, OpensWithTitleAndVersionAtFixedSize) {
    QWidget main;
    main.setWindowTitle("  Orvalen ");
    auto* w = new wInfoSu(&main);
    w->show();
    EXPECT_EQ(w->lblVers()->text(), "Ver. " + App::Version());
    EXPECT_EQ(w->lblVers()->text(), "Ver. 2.1.3");
    EXPECT_EQ(w->lblTitle()->text(), "Orvalen");
    EXPECT_EQ(w->size(), QSize(440, 250));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(w->picIcon()->geometry(), QRect(292, 77, 128, 128));
    EXPECT_EQ(w->cmdAnnulla()->text(), "Close");
    EXPECT_LT(w->cmdAnnulla()->geometry().right(), 0) << "never seen";
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.pixel(5, 120) & 0xFFFFFF, 0xFF5533u);
    delete w;
}

// The unseen Close takes no focus, from the opening or from Tab, so Space
// cannot press it; Escape closes the window all the same.
TEST(AboutWindow, ClosesOnClickAndOnEscape) {
    for (const bool byClick : {true, false}) {
        QPointer<wInfoSu> w = new wInfoSu(nullptr);
        w->show();
        QApplication::setActiveWindow(w.data());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        if (byClick) {
            QTest::mousePress(w.data(), Qt::LeftButton, {}, QPoint(100, 120));
            QTest::mouseRelease(w.data(), Qt::LeftButton, {}, QPoint(100, 120));
        } else {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space}) QTest::keyClick(w.data(), key);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
            EXPECT_TRUE(w->isVisible());
            QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << (byClick ? "click" : "escape");
    }
}
