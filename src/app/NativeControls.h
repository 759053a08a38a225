#pragma once
// The native controls the main toolbar's items are made of, on Qt: a
// segmented control (one selected segment, or momentary segments), a
// pull-down button whose item 0 is its face, and a picture button. Each
// raises Action when the user works it.
#include "platform/Events.h"

#include <QList>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QAction;
class QButtonGroup;
class QMenu;

class NSSegmentedControl : public QWidget {
    Q_OBJECT
public:
    enum TrackingMode { SelectOne = 0, SelectAny = 1, Momentary = 2 };

    NSSegmentedControl(int left, int top, int width, int height);

    int segmentCount() const { return int(buttons_.size()); }
    void setSegmentCount(int count);
    int segmentStyle = 0;
    int trackingMode() const { return tracking_; }
    void setTrackingMode(int mode);
    // The selected segment, or for momentary tracking the one being
    // clicked while Action runs; -1 for none.
    int selectedSegment() const;
    void setSelectedSegment(int index);

    void setImageForSegment(int index, const QIcon& icon);
    QIcon imageForSegment(int index) const;
    void setTagForSegment(int index, int64_t tag);
    int64_t tagForSegment(int index) const;
    void setToolTipForSegment(int index, const QString& toolTip);
    void setWidthForSegment(int index, int width);
    int widthForSegment(int index) const;

    // The button drawing one segment (tests and screens).
    QToolButton* segmentButton(int index) const;

    orv::Event<void()> Action;

private:
    void Clicked(int index);
    QList<QToolButton*> buttons_;
    QList<int64_t> tags_;
    QButtonGroup* group_ = nullptr;
    int tracking_ = SelectOne;
    int clicked_ = -1;
};

class NSPopUpButton : public QToolButton {
    Q_OBJECT
public:
    NSPopUpButton(int left, int top, int width, int height);

    int bezelStyle = 0;
    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool on);
    // One item per title: a title already there moves to the end, as the
    // native button does, so spacers need titles of their own.
    void addItemsWithTitles(const QStringList& titles);
    QAction* itemAtIndex(int index) const;
    int numberOfItems() const { return int(items_.size()); }
    QStringList itemTitles() const;
    // The item the user chose last; -1 before any choice.
    int indexOfSelectedItem() const { return selected_; }
    // Item 0's picture, also the button's face when it pulls down.
    void setFaceImage(const QIcon& icon);
    // What choosing the item at `index` does (the menu's own road).
    void Choose(int index);

    orv::Event<void()> Action;

private:
    void Rebuild();
    QMenu* menu_ = nullptr;
    QList<QAction*> items_;
    bool pullsDown_ = false;
    int selected_ = -1;
};

class NSButton : public QToolButton {
    Q_OBJECT
public:
    NSButton(int left, int top, int width, int height);
    int bezelStyle = 0;
    void setImage(const QIcon& icon) { setIcon(icon); }

    orv::Event<void()> Action;
};
