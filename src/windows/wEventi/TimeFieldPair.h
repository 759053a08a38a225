#pragma once
// A start and an end time box as the event editor and the print window use
// them: editable combo boxes with the 48 half-hour rows, keys limited to
// digits, the colon and control keys, a typed time completed when its box is
// left, and the end list rebuilt from the start time whenever it changes.
// The rules themselves are EventTimes'.
#include <QObject>
#include <QRect>

class Form;
class QComboBox;
class QWidget;
class ZarnEditDate;

class TimeFieldPair : public QObject {
public:
    // Watches both boxes for their keys and their leaving, and the start box
    // for its changes; the boxes stay their window's. The window keeps the
    // pair in a member, so the pair goes before the boxes do and never
    // watches a box being destroyed.
    TimeFieldPair(QComboBox* start, QComboBox* end);

    // An editable time box with no completion from its list.
    static QComboBox* MakeBox(const Form& f, QWidget* parent, const QRect& r);

    // A box's full list, no row chosen, an empty text.
    static void FillList(QComboBox* box);
    // True when the key is refused.
    static bool KeyRefused(const QString& key);
    // The box's text completed to a time where the rules can.
    static void Complete(QComboBox* box);
    // The end list from the first half hour after the start text; the end
    // text is kept unless its hour is at most the start's, when it becomes
    // the list's first row. An empty list keeps the end text as it is.
    void RebuildEndList();

    QComboBox* Start() const { return start_; }
    QComboBox* End() const { return end_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QComboBox* start_;
    QComboBox* end_;
};
