// The program's main road: start, log in as SUPER, create an event by
// dragging over free time in the main window's calendar, drag it to another
// day, wait out the delayed store, close, start again and find it all back.
#include "MainWindowFixture.h"

#include <QTest>

namespace {

// The first point of the calendar that shows that day and time (scanned on
// the control's own hit test, so the test follows the view's geometry).
std::optional<QPoint> PointFor(CalendarView& cal, const orv::Date& when) {
    for (int x = 2; x < cal.width(); x += 3) {
        for (int y = 2; y < cal.height(); y += 2) {
            const std::optional<orv::Date> d = cal.DateForXY(x, y);
            if (!d || d->Year() != when.Year() || d->Month() != when.Month() || d->Day() != when.Day()) continue;
            if (d->Hour() * 60 + d->Minute() >= when.Hour() * 60 + when.Minute()) return QPoint(x + 1, y + 1);
        }
    }
    return std::nullopt;
}

// The pointer comes over the start point, presses and moves in steps.
void Drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mouseMove(w, from);
    QApplication::processEvents();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(w, from + (to - from) * i / steps);
        QApplication::processEvents();
    }
}

class MainRoad : public MainWindowTest {
protected:
    // Drags over 10:00 to 11:30 of 10 March 2027 in the week view; the new
    // row's id.
    QString CreateByDrag(CalendarView* cal) {
        cal->SetDisplayDate(orv::Date(2027, 3, 10));
        (void)cal->grab();
        const std::optional<QPoint> from = PointFor(*cal, orv::Date(2027, 3, 10, 10, 0));
        const std::optional<QPoint> to = PointFor(*cal, orv::Date(2027, 3, 10, 11, 30));
        EXPECT_TRUE(from && to);
        if (!from || !to) return {};
        Drag(cal, *from, *to);
        QTest::mouseRelease(cal, Qt::LeftButton, {}, *to);
        QApplication::processEvents();
        const orv::RecordSetPtr rs = Select("SELECT * FROM EV01_EVENTI");
        EXPECT_TRUE(rs && rs->RowCount() == 1) << "the drag over free time stored an event";
        if (!rs || rs->RowCount() != 1) return {};
        EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue().left(13), "2027-03-10 10");
        EXPECT_EQ(rs->Field("EV01_ID_AN02").IntegerValue(), App::cSelUser->IdUtente);
        EXPECT_EQ(cal->GetEvents().size(), 1u);
        return rs->Field("EV01_ID").StringValue();
    }
};

TEST_F(MainRoad, StartDragCreateMoveStoreCloseAndFindItAgain) {
    wMain* w = Start();
    ASSERT_TRUE(w) << "the main window is shown";
    ASSERT_TRUE(App::cCurrUser->LoginOK);
    EXPECT_TRUE(App::cCurrUser->IsAdmin);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->LST->isVisible()) << "a super user has the side bar";
    EXPECT_EQ(w->StBar->Text(0), "Login: SUPER");
    EXPECT_EQ(w->StBar->Text(1), w->iniFile->pathDb);
    EXPECT_EQ(w->CalView->ViewType(), 3) << "a first run shows the week view";
    EXPECT_GE(w->LST->RowCount(), 1);

    CalendarView* cal = w->CalView;
    const QString id = CreateByDrag(cal);
    ASSERT_FALSE(id.isEmpty());

    // Columns a drag must leave alone.
    ASSERT_TRUE(Exec("UPDATE EV01_EVENTI SET EV01_NPRENOTAZIONE = 'B-7', EV01_PREZZO = '12.50', "
                     "EV01_DATACREAZ = '2026-01-02', EV01_ID_AN03 = 4, EV01_ID_AN04 = 9"));

    // The event where the last paint drew it (reading the list drops the
    // paint's display list, so the paint comes after), and the same time two
    // days on.
    const CalendarEvent& made = *cal->GetEvents().front();
    (void)cal->grab();
    const QPoint grip(int(made.DrawX + made.DrawW / 2), int(made.DrawY + made.DrawH / 2));
    const std::optional<orv::Date> gripTime = cal->DateForXY(grip.x(), grip.y());
    ASSERT_TRUE(gripTime);
    const std::optional<QPoint> target =
        PointFor(*cal, orv::Date(2027, 3, 12, gripTime->Hour(), gripTime->Minute()));
    ASSERT_TRUE(target);
    Drag(cal, grip, QPoint(target->x(), grip.y()));
    EXPECT_TRUE(w->StoreCall().Pending()) << "the drag armed the delayed store";
    EXPECT_EQ(w->StoreCall().Delay(), 1000);
    orv::RecordSetPtr rs = Select("SELECT EV01_DATAINI FROM EV01_EVENTI");
    EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue().left(10), "2027-03-10") << "nothing written before the delay";
    w->StoreCall().Fire();
    QTest::mouseRelease(cal, Qt::LeftButton, {}, *target);
    QApplication::processEvents();

    rs = Select("SELECT * FROM EV01_EVENTI WHERE EV01_ID = ?", {id});
    ASSERT_EQ(rs->RowCount(), 1);
    EXPECT_EQ(rs->Field("EV01_DATAINI").StringValue(), "2027-03-12 10:00:00");
    EXPECT_EQ(rs->Field("EV01_ORAINI").StringValue(), "10:00");
    EXPECT_EQ(rs->Field("EV01_DATAFIN").StringValue().left(10), "2027-03-12");
    EXPECT_EQ(rs->Field("EV01_NPRENOTAZIONE").StringValue(), "B-7");
    EXPECT_EQ(rs->Field("EV01_PREZZO").StringValue(), "12.50");
    EXPECT_EQ(rs->Field("EV01_DATACREAZ").StringValue(), "2026-01-02");
    EXPECT_EQ(rs->Field("EV01_ID_AN03").IntegerValue(), 4);
    EXPECT_EQ(rs->Field("EV01_ID_AN04").IntegerValue(), 9);
    EXPECT_EQ(rs->Field("EV01_ID_AN02").IntegerValue(), App::cCurrUser->IdUtente);

    w->setGeometry(120, 90, 1210, 780);
    QApplication::processEvents();
    const QRect placed = w->geometry();
    CloseWindow();

    w = Start();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CalView->ViewType(), 3) << "the remembered view";
    EXPECT_EQ(w->geometry().size(), placed.size()) << "the remembered size";
    EXPECT_EQ(w->geometry().topLeft(), placed.topLeft()) << "the remembered place";
    ASSERT_EQ(w->CalView->GetEvents().size(), 1u) << "the event comes back";
    const CalendarEventPtr e = w->CalView->GetEvents().front();
    EXPECT_EQ(e->ID, id);
    EXPECT_EQ(e->StartDate->SQLDateTime(), "2027-03-12 10:00:00");
}

}  // namespace
