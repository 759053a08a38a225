/*
 * Hooks a field's three callbacks and gathers the events as words, which take() joins with spaces
 * and clears for the next step; the PrintTo overloads let GoogleTest show rectangles and strings
 * readably.
 */
#pragma once
// Records the events a field raises, in order, with ToSave as it stood.
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

struct EventLog {
    QStringList seen;
    template <typename Field>
    void watchEdits(Field& f) {
        // The callbacks keep this log's address, so it must stay in place while the field can call
        // them.
        f.BeforeEdit = [this] { seen << "BeforeEdit"; };
        f.AfterEdit = [this] { seen << "AfterEdit"; };
        f.Changed = [this, &f] { seen << (f.ToSave ? "Changed" : "Changed without ToSave"); };
    }
    QString take() {
        const QString s = seen.join(' ');
        seen.clear();
        return s;
    }
};

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
