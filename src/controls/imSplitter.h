#pragma once
// A thin bar that the user drags to share its parent between the controls on
// its two sides. A bar wider than high lies horizontally and moves up and
// down; any other bar stands and moves left and right. The before side is
// towards the parent's start edge (left, top), the after side towards its
// end edge. Released close to an edge, the bar docks there.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Events.h"

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class imSplitter : public orv::Canvas {
    Q_OBJECT
public:
    enum class imSplitterIs : int64_t { DockedBefore = 0, DockedAfter = 1, NotDocked = 2 };

    explicit imSplitter(QWidget* parent = nullptr);

    // Registers an element on one side. After every accepted move an element
    // of AddControl grows or shrinks with the space on its side (an after
    // element also moves its near edge); an element of AddControlNoResize
    // travels with the bar. Nothing is adjusted at once; null is not taken.
    void AddControl(QWidget* ctl, bool before);
    void AddControlNoResize(QWidget* ctl, bool before);

    // Moves the bar by (dx, dy); a component given as 0 is the pointer's
    // travel since the last press or accepted move. A move that leaves the
    // range MinBeforeArea..extent-MinAfterArea, or that would give a resized
    // element a size below zero, is refused without any event.
    virtual void MoveSplitter(int64_t dx, int64_t dy);
    // Moves the bar to its outermost position at the start (True) or end edge
    // and marks it docked, also when that move is refused. Nothing on a docked bar.
    virtual void Dock(bool before);

    // Fixes the orientation and the pointer shape; runs on the first show
    // unless the host calls it earlier.
    void Event_Open();
    bool IsOpened() const { return opened_; }

    orv::Color BackColor() const { return mBackColor; }
    void SetBackColor(orv::Color c) { mBackColor = c; }  // shows at the next paint
    bool IsDocked() const { return mIsDocked; }
    imSplitterIs IsDockedPosition() const { return mIsDockedPosition; }
    bool IsHorizontalSplitter() const { return mIsHorizontalSplitter; }
    // The bar's position on its axis and its parent's extent there.
    int64_t Position() const;
    int64_t ParentExtent() const;

    // Screen position of the pointer at the last press or accepted move.
    int64_t lastX = 0;
    int64_t lastY = 0;

    // Settings.
    bool DockBefore = true;  // stored; docking does not read it
    int64_t DockBeforeSize = 40;
    bool DockAfter = true;  // stored; docking does not read it
    int64_t DockAfterSize = 40;
    int64_t DoubleClickAction = 0;  // 0 none, 1 dock at the start edge, 2 at the end edge
    int64_t MinBeforeArea = 0;
    int64_t MinAfterArea = 0;
    bool HasBackColor = false;

    // The pointer's position on the screen; replaceable for tests.
    std::function<QPoint()> PointerPosition;

    // Events to the host.
    orv::Event<void(bool before)> Docked;
    orv::Event<void(bool wasBefore)> Undocked;
    orv::Event<void(int64_t left, int64_t top)> SplitterMoved;
    orv::Event<bool(int64_t x, int64_t y)> MouseDown;  // its answer is not used
    orv::Event<void(int64_t x, int64_t y)> MouseDrag;
    orv::Event<void()> Open;
    orv::Event<void(orv::Graphics& g)> Paint;
    orv::Event<void(int64_t x, int64_t y)> DoubleClick;
    orv::Event<void(int64_t x, int64_t y)> MouseUp;
    orv::Event<void()> MouseEnter;
    orv::Event<void()> MouseExit;

protected:
    using Elements = std::vector<QPointer<QWidget>>;

    // The walks after an accepted move, in the order the move step runs them.
    // A vertical bar uses dx only, a horizontal bar dy only.
    void AdjustControlsBefore(int64_t dx, int64_t dy);
    void AdjustControlsBeforeNoResize(int64_t dx, int64_t dy);
    void AdjustControlsAfter(int64_t dx, int64_t dy);
    void AdjustControlsAfterNoResize(int64_t dx, int64_t dy);

    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;
    void Event_MouseEnter() override { MouseEnter(); }
    void Event_MouseExit() override { MouseExit(); }
    void showEvent(QShowEvent* e) override;

    Elements CtrlArrayBefore;
    Elements CtrlArrayAfter;
    Elements CtrlArrayAfterNoResize;
    Elements CtrlArrayBeforeNoResize;

private:
    bool inRange(int64_t p) const;
    // Whether moving by d along the axis leaves every resized element a size of at least zero.
    bool keepsSizes(int64_t d) const;
    void adjust(const Elements& list, int64_t d, bool moves, int sizeSign);
    void takePointer();

    bool opened_ = false;
    bool mIsDocked = false;
    orv::Color mBackColor = 0xC0C0C0;
    bool mIsHorizontalSplitter = false;
    imSplitterIs mIsDockedPosition = imSplitterIs::NotDocked;
};
