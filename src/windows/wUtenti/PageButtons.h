#pragma once
// The window's page buttons: segments side by side, one selected at a time;
// choosing one reports its index.
#include "platform/Events.h"

#include <QWidget>

#include <cstdint>

class QButtonGroup;

class PageButtons : public QWidget {
    Q_OBJECT
public:
    explicit PageButtons(QWidget* parent = nullptr);
    // Appends a segment of that width; the control grows to fit its segments.
    void AddSegment(const QString& title, int width, bool selected = false);
    int SelectedSegment() const;
    // Selects a segment as a click does (and reports it).
    void Choose(int index);
    int Count() const;
    QWidget* Segment(int index) const;

    orv::Event<void(int index)> Action;

private:
    QButtonGroup* group_ = nullptr;
};
