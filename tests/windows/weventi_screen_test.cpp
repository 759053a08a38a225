// The event editor stays on its screen and keeps the focus to what shows on
// it, also when it widens for its recurrence. CTest runs these once more on a
// screen narrower than the wide editor (tests/support/small-screen.json).
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "EventEditorFixture.h"
#include "TabWalk.h"
#include "windows/wEventi/DaySegments.h"
#include "zarnfields/ZarnEditText.h"

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The frame wholly on the screen, and every Tab stop from the title on it:
// some part of the control inside the window and on the screen.
void expectOnItsScreen(wEventi& w, const char* when) {
    const QRect screen = screenArea();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << when << ": " << frame.x() << "," << frame.y() << " " << frame.width();
    TabWalk(&w, w.txtTitolo->Txt, 0);
    const QRect window(w.mapToGlobal(QPoint(0, 0)), w.size());
    for (int press = 1; press <= 40; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        const QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr) << when << ", press " << press;
        const QRect at(f->mapToGlobal(QPoint(0, 0)), f->size());
        EXPECT_TRUE(at.intersects(screen) && at.intersects(window))
            << when << ", press " << press << ": " << FocusName(f, &w).toStdString() << " at " << at.x();
    }
}

using EventEditorOnItsScreen = EventEditorTest;

// The weekly event opened from the calendar: it opens wide, on its screen.
TEST_F(EventEditorOnItsScreen, AStoredWeeklyEventOpensOnItsScreen) {
    const int64_t id = host.addEvent("weekly", "1");
    host.exec("UPDATE EV01_EVENTI SET EV01_RICORRENZA = ? WHERE EV01_ID = ?",
              {QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=5"), static_cast<long long>(id)});
    host.main.show();  // as the calendar is: the unshown editor borrows its frame
    openStored(id, [this](wEventi& w) {
        ASSERT_TRUE(w.cmdDays->isVisible());
        expectOnItsScreen(w, "opened");
        closeEditor(w);
    });
}

// Against the screen's right edge, ticking the recurrence widens the window:
// it moves, and is cut where the screen is narrower, to stay on the screen.
TEST_F(EventEditorOnItsScreen, RecurrenceTickedAtTheEdgeKeepsTheWindowOnItsScreen) {
    openNew([this](wEventi& w) {
        const QRect screen = screenArea();
        w.move(screen.right() + 1 - w.frameGeometry().width(), w.frameGeometry().y());
        QApplication::processEvents();
        w.chkRecurrence->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.chkRecurrence, Qt::Key_Space);
        w.cboTipo->setCurrentText(wEventi::kRecTipoWeekly());
        ASSERT_TRUE(w.cmdDays->isVisible());
        expectOnItsScreen(w, "widened");
        closeEditor(w);
    });
}

}  // namespace
