/*
 * Drives a ZarnSearchField in a shown window with simulated keys and clicks, then checks its
 * callbacks, focus, icon colours, pixels, layout and repaints. Each test builds a Box, whose
 * callbacks append to one log. Taking the log also empties it, so a check sees only what happened
 * since the previous take. The plain line edit beside the field gives the focus somewhere else to
 * go.
 */
#include "text_fields_support.h"
#include "zarnfields/ZarnSearchField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Box {
    Box() {
        box = new ZarnSearchField(&window);
        other = new QLineEdit(&window);
        other->move(0, 40);
        box->Search = [this](const QString& t) { log << "Search(" + t + ")"; };
        box->ClearField = [this] { log << "ClearField"; };
        // Qt gives focusWidget() only for an active window, so the window is shown, activated and
        // its events run before any focus is set. Starting on the other edit leaves the search
        // field unfocused.
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        other->setFocus();
    }
    // Entries are joined by a space in call order, so one string checks both which callbacks ran
    // and their sequence.
    QString take() {
        const QString s = log.join(' ');
        log.clear();
        return s;
    }
    QWidget window;
    ZarnSearchField* box;
    QLineEdit* other;
    QStringList log;
};

TEST(ZarnSearchField, SearchesAndClearing) {
    Box b;
    b.box->SetTextFocus();
    QTest::keyClick(b.box->txtFind, Qt::Key_Return);
    EXPECT_EQ(b.take(), "Search()") << "an empty field searches too";
    QTest::keyClicks(b.box->txtFind, " Rossi ");
    EXPECT_EQ(b.take(), "") << "typing searches nothing";
    QTest::keyClick(b.box->txtFind, Qt::Key_Enter);
    EXPECT_EQ(b.take(), "") << "the keypad's Enter is no Return";
    QTest::keyClick(b.box->txtFind, Qt::Key_Return);
    EXPECT_EQ(b.take(), "Search( Rossi )");

    // Pressed on the icon, let go elsewhere: the icon acts all the same.
    QTest::mousePress(b.box->cmdFind, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b.box->cmdFind, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(b.take(), "Search( Rossi )");

    // This replacement also records the text at the moment of the call: the field is already empty
    // by then, and the empty search has come first.
    b.box->ClearField = [&] { b.log << "ClearField with \"" + b.box->txtFind->text() + "\""; };
    QTest::mouseClick(b.box->cmdIcoCancel, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_EQ(b.take(), "Search() ClearField with \"\"");
    EXPECT_EQ(QApplication::focusWidget(), b.box->txtFind) << "the cross leaves the focus";
    // Clearing a field that is already empty still raises both callbacks.
    QTest::mouseClick(b.box->cmdIcoCancel, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_EQ(b.take(), "Search() ClearField with \"\"");

    b.box->txtFind->setText("abc");
    // Setting the text raised no search of its own, or the log would hold two entries here.
    b.box->SearchNow();
    EXPECT_EQ(b.take(), "Search(abc)");
    b.other->setFocus();
    // Here SelectAll takes the focus as well, unlike the one of ZarnEditText.
    b.box->SelectAll();
    EXPECT_EQ(QApplication::focusWidget(), b.box->txtFind);
    EXPECT_EQ(b.box->txtFind->selectedText(), "abc");
    EXPECT_EQ(b.take(), "");
}

TEST(ZarnSearchField, IconColoursFollowTheFocus) {
    Box b;
    EXPECT_EQ(b.box->ColorFind(), 0xB3B3B3u);
    b.box->IconColor = 0x00FF00;
    EXPECT_EQ(b.box->ColorFind(), 0xB3B3B3u) << "a new colour shows at the next focus change";
    b.box->SetTextFocus();
    EXPECT_EQ(b.box->ColorFind(), 0x66CCFEu);
    b.other->setFocus();
    EXPECT_EQ(b.box->ColorFind(), 0x00FF00u);
}

TEST(ZarnSearchField, DrawnIconsAndWidening) {
    Box b;
    b.box->SetBackgroundColor(0x202020);
    const QImage img = b.box->grab().toImage();
    // The mask drops the alpha byte, so a pixel compares with a plain RGB number.
    auto at = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    const QRgb ink = 0xB3B3B3, back = 0x202020;
    // The magnifier at (1, 2): a ring around a hole of the box's colour.
    EXPECT_EQ(at(1 + 6, 2 + 9), ink);
    EXPECT_EQ(at(1 + 10, 2 + 9), back);
    EXPECT_EQ(at(1 + 15, 2 + 15), ink) << "the handle";
    // The cross at (177, 2): a disc with an X cut out.
    EXPECT_EQ(at(177 + 11, 2 + 6), ink);
    EXPECT_EQ(at(177 + 10, 2 + 10), back);
    EXPECT_EQ(at(100, 1), back);

    // The cross stays 23 from the right edge (400 - 23 = 377) and the text takes the width less
    // 50; the magnifier does not move.
    b.box->resize(400, 26);
    EXPECT_EQ(b.box->txtFind->geometry(), QRect(25, 4, 350, 20));
    EXPECT_EQ(b.box->cmdIcoCancel->pos(), QPoint(377, 2));
    EXPECT_EQ(b.box->cmdFind->pos(), QPoint(1, 2));
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False lets the paint go on to the widget, so counting changes nothing.
        return false;
    }
};

TEST(ZarnSearchField, PaintsSettle) {
    Box b;
    PaintCounter counter;
    b.box->installEventFilter(&counter);
    b.box->update();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const int settled = counter.paints;
    // The first rounds absorb the paints of showing and update(); a paint that asked for another
    // would raise the count in these.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(counter.paints, settled) << "the box and its icons do not repaint each other";
    EXPECT_LE(settled, 3);
}

}  // namespace
