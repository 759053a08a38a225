/*
 * Checks that the holder keeps one window at a time and calls the maker only when none is open. A
 * window with IsClosed and Retire counts as gone once it says so, a plain one once it is deleted.
 */
#include "foundation/SingleWindow.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that stays after its closing until the holder lets it go.
class Lingering : public QWidget {
public:
    bool IsClosed() const { return closed; }
    void Retire() {
        ++retired;
        deleteLater();
    }
    bool closed = false;
    int retired = 0;
};

// A window that is gone only once deleted.
class Plain : public QWidget {};

TEST(SingleWindow, OneWindowUntilItClosesThenAFreshOne) {
    SingleWindow<Lingering> holder;
    int made = 0;
    const auto make = [&made] { return ++made, new Lingering; };
    EXPECT_EQ(holder.Open(), nullptr);
    Lingering& first = holder.Get(make);
    EXPECT_EQ(&holder.Get(make), &first) << "the open one again";
    EXPECT_EQ(holder.Open(), &first);
    first.closed = true;
    EXPECT_EQ(holder.Open(), nullptr) << "closed counts as gone";
    EXPECT_EQ(first.retired, 0) << "let go only at the next opening";
    Lingering& second = holder.Get(make);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(first.retired, 1);
    EXPECT_EQ(made, 2);
    // No event loop runs here, so the deleteLater of Retire is carried out by hand. From this line
    // on, first must not be touched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete &second;
}

TEST(SingleWindow, ADeletedWindowIsMadeAgain) {
    SingleWindow<Plain> holder;
    Plain* first = &holder.Get([] { return new Plain; });
    delete first;
    EXPECT_EQ(holder.Open(), nullptr);
    Plain& second = holder.Get([] { return new Plain; });
    EXPECT_EQ(holder.Open(), &second);
    delete &second;
}

}  // namespace
