/*
 * Ties two editable combo boxes together so that the end list follows the start text. Signals of
 * the start box rebuild the end list, while an event filter on both boxes and their line edits
 * refuses keys and completes the text when the focus leaves.
 */
#include "windows/wEventi/TimeFieldPair.h"

#include "platform/Canvas.h"
#include "windows/Form.h"
#include "windows/wEventi/EventTimes.h"
#include "zarnfields/ZarnEditDate.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

// Both boxes must already be editable, as MakeBox() leaves them: lineEdit() is null on a box that
// is not.
TimeFieldPair::TimeFieldPair(QComboBox* start, QComboBox* end) : start_(start), end_(end) {
    connect(start_, &QComboBox::editTextChanged, this, [this] { RebuildEndList(); });
    connect(start_, &QComboBox::currentIndexChanged, this, [this] { RebuildEndList(); });
    // An editable combo box takes the focus itself and hands keys on to its
    // text, so both are watched.
    for (QComboBox* box : {start_, end_}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
}

QComboBox* TimeFieldPair::MakeBox(const Form& f, QWidget* parent, const QRect& r) {
    auto* c = f.Place(new QComboBox(parent), r);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void TimeFieldPair::FillList(QComboBox* box) {
    const QSignalBlocker quiet(box);
    box->addItems(EventTimes::FullTimeList());
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

bool TimeFieldPair::KeyRefused(const QString& key) { return !EventTimes::TimeKeyAllowed(key); }

void TimeFieldPair::Complete(QComboBox* box) { box->setEditText(EventTimes::CompleteTime(box->currentText())); }

void TimeFieldPair::RebuildEndList() {
    const QString s = start_->currentText();
    const QString e = end_->currentText();
    const QSignalBlocker quiet(end_);
    end_->clear();
    for (int k = EventTimes::EndListStart(s); k <= 47; ++k) end_->addItem(EventTimes::TimeRow(k));
    end_->setCurrentIndex(-1);
    end_->setEditText(e);
    // With a start of 14:00, an end of 13:30 becomes 14:30 because 13 <= 14, while 15:00 stays.
    if (end_->count() > 0 && EventTimes::LeadingNumber(end_->currentText()) <= EventTimes::LeadingNumber(s))
        end_->setCurrentIndex(0);
}

bool TimeFieldPair::eventFilter(QObject* watched, QEvent* e) {
    for (QComboBox* box : {start_, end_}) {
        if (watched != box && watched != box->lineEdit()) continue;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true swallows a refused key before the box or its line edit sees it.
            return KeyRefused(orv::KeyText(k->key(), k->text()));
        }
        if (e->type() == QEvent::FocusOut) {
            Complete(box);
            // Completion that leaves the start text unchanged emits no signal, so the end list is
            // rebuilt here as well.
            if (box == start_) RebuildEndList();
        }
    }
    return QObject::eventFilter(watched, e);
}
