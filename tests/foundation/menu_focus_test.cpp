// The menu bars' stand-in for the control they took the focus from.
#include "foundation/MenuFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

// The bar takes the keyboard as Qt gives it (Alt pressed and let go): the
// bar has the focus, stands for the control it took it from, and that
// control keeps its selection, the cursor's end included.
TEST(MenuFocus, TheBarStandsForTheControlWithItsSelection) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu edit("&Edit");
    edit.addAction("Undo");
    bar->addMenu(&edit);
    layout->setMenuBar(bar);
    auto* line = new QLineEdit("alpha beta");
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText("10:30");
    auto* notes = new QPlainTextEdit("first line");
    for (QWidget* w : std::initializer_list<QWidget*>{line, combo, notes}) layout->addWidget(w);
    editcommands::MenuFocus focus;
    focus.Follow(bar);
    window.show();
    QApplication::setActiveWindow(&window);

    const auto selection = [&](QWidget* w) -> std::pair<QString, int> {
        if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return {e->selectedText(), e->cursorPosition()};
        const QTextCursor c = static_cast<QPlainTextEdit*>(w)->textCursor();
        return {c.selectedText(), c.position()};
    };
    const std::pair<QWidget*, std::function<void()>> cases[] = {
        {line, [&] { line->setSelection(10, -4); }},  // "beta", the cursor at its start
        {combo, [&] { combo->lineEdit()->setSelection(3, 2); }},
        {notes, [&] {
             QTextCursor c = notes->textCursor();
             c.setPosition(5);
             c.setPosition(0, QTextCursor::KeepAnchor);
             notes->setTextCursor(c);
         }}};
    for (const auto& [w, select] : cases) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setFocus();
        QApplication::processEvents();
        select();
        const auto before = selection(w);
        ASSERT_FALSE(before.first.isEmpty());
        EXPECT_EQ(focus.Control(), w);
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), bar) << "the bar has the keyboard";
        EXPECT_EQ(focus.Control(), w);
        EXPECT_EQ(selection(w), before);
        QTest::keyClick(bar, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w) << "Escape gives the focus back";
        EXPECT_EQ(selection(w), before);
    }
    bar->setFocus(Qt::MenuBarFocusReason);  // the focus the bar keeps after Alt+E from itself
    focus.GiveBack();
    EXPECT_EQ(QApplication::focusWidget(), notes);
}
