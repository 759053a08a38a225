#pragma once
// A compact row of toggle segments of equal width, each selected on its own
// (any number at once); the recurrence group's weekdays, Monday first.
#include <QWidget>

#include <vector>

class QToolButton;

class DaySegments : public QWidget {
    Q_OBJECT
public:
    explicit DaySegments(QWidget* parent = nullptr);
    // Appends a segment and fits the control to its segments.
    void AddSegment(const QString& title, int width);
    int SegmentCount() const { return int(segments_.size()); }
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    QToolButton* Segment(int index) const { return segments_.at(size_t(index)); }

private:
    std::vector<QToolButton*> segments_;
};
