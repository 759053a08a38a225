/*
 * Opens the colour popup over a swatch in an owner window and checks where it lands, which colour
 * comes back and when its window is replaced. Get hands out one shared window until Close, after
 * which the next Get makes a new one with default settings. A round therefore sets the colour and
 * references, places the popup, shows it modally, reads the result and only then closes it. Since
 * the modal call blocks, the user's actions are queued beforehand and run from its event loop.
 */
#include "controls/wColor.h"

#include "MouseInput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// An owner window whose content starts at a given screen point, with a swatch.
struct Owner {
    QWidget window;
    orv::Rectangle* swatch = new orv::Rectangle(&window);

    Owner(QPoint at, QRect swatchBox) {
        // QWidget::setGeometry excludes the window frame, so the content itself starts at this
        // point.
        window.setGeometry(QRect(at, QSize(600, 400)));
        swatch->setGeometry(swatchBox);
    }
};

// Runs `during` once the modal showing has begun.
void showModalThen(wColor* pop, std::function<void()> during) {
    // Queued before the blocking call; a zero timer fires once the event loop inside it runs.
    // Passing pop as context drops the callback if the window is destroyed first.
    QTimer::singleShot(0, pop, std::move(during));
    // ShowModal does not return until the window is hidden, so `during` has to do something that
    // hides it.
    pop->ShowModal();
}

// The users window's round: colour in, place, show, colour out, close.
orv::Color pickRound(Owner& owner, std::function<void(wColor*)> during) {
    wColor* pop = wColor::Get();
    pop->SelectedColor = owner.swatch->FillColor();
    pop->ParentWindow = &owner.window;
    pop->ParentRectangle = owner.swatch;
    pop->SetLeftBottomPositionOnRect();
    showModalThen(pop, [pop, during] { during(pop); });
    // Picking only hides the window, so its SelectedColor can still be read until Close.
    EXPECT_FALSE(pop->isVisible());
    owner.swatch->SetFillColor(pop->SelectedColor);
    const orv::Color out = pop->SelectedColor;
    pop->Close();
    return out;
}

}  // namespace

// Below or centred on the swatch, and wholly on the screen where that would
// reach past one of its edges.
TEST(ColorPopup, Placements) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right and bottom are inclusive, hence the + 1; what remains is the last position
    // where the 216 x 198 popup still fits.
    const int right = screen.right() + 1 - 216, bottom = screen.bottom() + 1 - 198;
    const struct {
        QPoint owner;
        QRect swatch;
        QPoint below, centred;
    } cases[] = {
        {{300, 200}, {100, 50, 40, 20}, {400, 270}, {312, 161}},
        {{300, 200}, {100, 50, 41, 20}, {400, 270}, {312, 161}},
        {screen.topLeft(), {0, 0, 41, 20}, screen.topLeft() + QPoint(0, 20), screen.topLeft()},
        {{screen.right() - 100, 300}, {60, 50, 40, 20}, {right, 370}, {right, 261}},
        {{300, screen.bottom() - 100}, {100, 60, 40, 20}, {400, bottom}, {312, bottom}},
    };
    for (const auto& c : cases) {
        Owner owner(c.owner, c.swatch);
        wColor* pop = wColor::Get();
        pop->ParentWindow = &owner.window;
        pop->ParentRectangle = owner.swatch;
        // For the first case, below is 300 + 100 = 400 and 200 + 50 + 20 = 270; centred is 400 +
        // 20 - 108 = 312 and 250 + 10 - 99 = 161. A swatch 41 wide gives the same 312, as the half
        // pixel is dropped.
        pop->SetLeftBottomPositionOnRect();
        EXPECT_EQ(pop->pos(), c.below) << c.owner.x() << "," << c.owner.y();
        pop->SetCenterPositionOnRect();
        EXPECT_EQ(pop->pos(), c.centred) << c.owner.x() << "," << c.owner.y();
        pop->Close();
    }
}

TEST(ColorPopup, PlacedWithoutItsReferencesStaysPut) {
    wColor* pop = wColor::Get();
    pop->move(10, 20);
    pop->SetLeftBottomPositionOnRect();
    pop->SetCenterPositionOnRect();
    EXPECT_EQ(pop->pos(), QPoint(10, 20));
    pop->Close();
}

TEST(ColorPopup, ClickOnACellSetsTheSwatchAndHides) {
    Owner owner({300, 200}, {100, 50, 40, 20});
    owner.swatch->SetFillColor(0xFFFFFF);
    orv::Color seenInSwatch = 0;
    const orv::Color out = pickRound(owner, [&](wColor* pop) {
        ASSERT_TRUE(pop->isVisible());
        // Column 4 of row 2 is 2 * 12 + 4 = 28; the extra 3 pixels keep the point off the cell's
        // edge.
        click(*pop->qozaColorPicker1, {18 * 4 + 3, 18 * 2 + 3});  // entry 28
        // Read before pickRound writes the colour back, so this shows that the popup itself
        // coloured the swatch.
        seenInSwatch = owner.swatch->FillColor();
    });
    EXPECT_EQ(seenInSwatch, 0x007C00u);
    EXPECT_EQ(out, 0x007C00u);
    EXPECT_EQ(owner.swatch->FillColor(), 0x007C00u);
}

TEST(ColorPopup, StripClickAndLeavingGiveBackTheSwatchColour) {
    Owner owner({300, 200}, {100, 50, 40, 20});
    owner.swatch->SetFillColor(0x6E00DD);
    // Ten rows of 18 pixels end at 180, so y = 190 hits the strip, which holds the colour passed
    // in.
    EXPECT_EQ(pickRound(owner, [](wColor* pop) { click(*pop->qozaColorPicker1, {100, 190}); }), 0x6E00DDu);
    EXPECT_EQ(pickRound(owner,
                        [](wColor* pop) {
                            QEvent leave(QEvent::Leave);
                            QApplication::sendEvent(pop, &leave);
                        }),
              0x6E00DDu);
    EXPECT_EQ(owner.swatch->FillColor(), 0x6E00DDu);
}

TEST(ColorPopup, ShowingPassesTheCallersSettingsToTheGrid) {
    Owner owner({0, 0}, {10, 10, 40, 20});
    wColor* pop = wColor::Get();
    // Twelve columns of 18 pixels make 216; ten rows and the strip make 198.
    EXPECT_EQ(pop->size(), QSize(216, 198));
    EXPECT_EQ(pop->qozaColorPicker1->geometry(), QRect(0, 0, 216, 198));
    EXPECT_EQ(pop->qozaColorPicker1->CellWidth, 18);
    pop->SelectedColor = 0x0E86FE;
    pop->DrawBorderSelected = true;
    pop->BorderColorSelected = 0x101010;
    EXPECT_EQ(pop->qozaColorPicker1->SelectedColor, 0xFFFFFFu);  // not before it shows
    showModalThen(pop, [pop] {
        EXPECT_EQ(pop->qozaColorPicker1->SelectedColor, 0x0E86FEu);
        EXPECT_TRUE(pop->qozaColorPicker1->DrawBorderSelected);
        EXPECT_EQ(pop->qozaColorPicker1->BorderColorSelected, 0x101010u);
        // Nothing else in this callback hides the window, so without this the modal call would not
        // return.
        pop->Esci();
    });
    pop->SetVersion("2");
    EXPECT_EQ(pop->Version(), "1.01.12");
    pop->Close();
}

TEST(ColorPopup, EachRoundWorksOnAFreshWindow) {
    wColor* first = wColor::Get();
    EXPECT_EQ(wColor::Get(), first);
    first->SelectedColor = 0x123456;
    // QPointer turns null when its object is destroyed, which makes the deletion visible below.
    QPointer<wColor> closed(first);
    first->Close();
    wColor* second = wColor::Get();
    // The closed window is still waiting for deletion here, so the new one cannot reuse its
    // address and the comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->SelectedColor, 0xFFFFFFu);
    // Deferred deletions normally wait for the event loop; this carries them out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    second->Close();
}
