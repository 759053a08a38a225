#include "ScriptedUi.h"
#include "text_fields_support.h"
#include "zarnfields/ZarnEditNumCalculator.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QLocale kComma(QLocale::Italian, QLocale::Italy);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// A number field beside a second line in an active window, so that the focus
// can come and go.
struct Form {
    explicit Form(const QLocale& l, int digits = 2) {
        f = new ZarnEditNumber(&window);
        f->SetNumberLocale(l);
        f->SetDecimalDigits(digits);
        other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        other->setFocus();
    }
    // Types into the field, which takes the focus first.
    QString type(const QString& keys) {
        f->Txt->setFocus();
        QTest::keyClicks(f->Txt, keys);
        return f->StringValue();
    }
    QWidget window;
    ZarnEditNumber* f;
    QLineEdit* other;
};

TEST(ZarnEditNumber, KeyFilter) {
    struct Case {
        const char* typed;
        bool comma;
        QString shown;
    } cases[] = {
        {"12a b+=", true, "12"},
        {"12.", true, "12,"},
        {"12.5.,", true, "12,5"},
        {"12,", false, "12."},
        {"1,5,.", false, "1.5"},
        {"-12", true, "-12"},
        {"--12", true, "-12"},
        // A minus after digits would be dropped at the next rewrite: refused.
        {"12-", true, "12"},
        {"1-2", false, "12"},
    };
    for (const auto& c : cases) {
        Form form(c.comma ? kComma : kPoint);
        form.f->Event_Open();
        EXPECT_EQ(form.type(c.typed), c.shown) << c.typed;
    }
    Form form(kComma);
    form.type("12");
    QTest::keyClick(form.f->Txt, Qt::Key_Home);
    QTest::keyClick(form.f->Txt, Qt::Key_Minus);
    EXPECT_EQ(form.f->StringValue(), "-12") << "a sign typed in front is kept";
    QTest::keyClick(form.f->Txt, Qt::Key_Escape);
    QTest::keyClick(form.f->Txt, Qt::Key_Enter);
    EXPECT_EQ(form.f->StringValue(), "-12");
}

TEST(ZarnEditNumber, EventsOfTypingAndOfAssignment) {
    Form form(kComma);
    form.f->Event_Open();
    EventLog log;
    log.watchEdits(*form.f);
    form.type("7");
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
    QTest::keyClick(form.f->Txt, Qt::Key_A);
    EXPECT_EQ(log.take(), "BeforeEdit AfterEdit") << "a refused key changes nothing";
    QTest::keyClick(form.f->Txt, Qt::Key_Left);
    EXPECT_EQ(log.take(), "BeforeEdit AfterEdit");

    form.f->ToSave = false;
    form.f->SetIntegerValue(5);
    EXPECT_EQ(log.take(), "") << "a written value raises nothing";
    EXPECT_TRUE(form.f->ToSave);
    // The text moved away from the one the last release saw: the next
    // release reports it even for a key that changes nothing.
    QTest::keyClick(form.f->Txt, Qt::Key_Right);
    EXPECT_EQ(log.take(), "BeforeEdit Changed AfterEdit");
}

TEST(ZarnEditNumber, FormsFollowTheFocus) {
    Form form(kComma);
    form.f->Event_Open();
    form.f->SetDoubleValue(1234.5);
    EXPECT_EQ(form.f->StringValue(), "1.234,50");
    form.f->Txt->setFocus();
    EXPECT_EQ(form.f->StringValue(), "1234,50");
    form.other->setFocus();
    EXPECT_EQ(form.f->StringValue(), "1.234,50");

    form.type(QString());
    form.f->Txt->setText("12,5");
    QTest::mouseClick(form.f->Txt, Qt::LeftButton);
    EXPECT_EQ(form.f->StringValue(), "12,50") << "a click rewrites even with the focus inside";

    form.f->Txt->clear();
    form.other->setFocus();
    form.f->Txt->setFocus();
    form.other->setFocus();
    EXPECT_EQ(form.f->StringValue(), "") << "an empty field stays empty";
}

TEST(ZarnEditNumber, LayoutWithTheStrip) {
    ZarnEditNumber f;
    f.Required = true;
    f.Event_Open();
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(f.Txt->geometry(), QRect(3, 0, 97, 22));
    EXPECT_EQ(f.Cmd->geometry(), QRect(100, -1, 30, 22));
    f.Required = false;
    f.SetShowButton(false);
    f.grab();
    EXPECT_EQ(f.Txt->geometry(), QRect(0, 0, 130, 22));
    EXPECT_EQ(f.TextAlignment(), 3);
}

// The calculator run by a script in place of its modal loop.
struct CalculatorButton {
    CalculatorButton() {
        calc.ModalRunner = [this](ZarnEditNumCalculator& c) {
            shownAt = c.pos();
            if (script) script(c);
        };
        form.f->SetCalculator(&calc);
        form.f->Event_Open();
        log.watchEdits(*form.f);
        form.f->ActionButton = [this] {
            log.seen << "ActionButton";
            return stop;
        };
    }
    Form form{kComma};
    ZarnEditNumCalculator calc;
    std::function<void(ZarnEditNumCalculator&)> script;
    QPoint shownAt;
    bool stop = false;
    EventLog log;
};

TEST(ZarnEditNumber, CalculatorResultAndCancel) {
    CalculatorButton b;
    b.form.f->CalculatorBackColor = 0x102030;
    b.script = [](ZarnEditNumCalculator& c) {
        EXPECT_EQ(c.BackColorResult(), 0x102030u);
        for (int64_t code : {'7', '.', '5', '-'}) c.TastoPremuto(code);
        c.TastoPremuto('-');
        c.TastoPremuto('1');
        c.TastoPremuto('5');
        c.TastoPremuto(13);  // 7.5 - -15 = 22.5
        c.CmdOk_Action();
    };
    b.form.f->Cmd->click();
    EXPECT_EQ(b.log.take(), "ActionButton BeforeEdit AfterEdit Changed");
    EXPECT_EQ(b.form.f->StringValue(), "22,50");
    const QPoint fieldRight = b.form.f->mapToGlobal(QPoint(b.form.f->width(), 0));
    EXPECT_EQ(b.shownAt.x() + b.calc.width(), fieldRight.x());
    EXPECT_EQ(b.shownAt.y(), b.form.f->Cmd->mapToGlobal(QPoint(0, b.form.f->Cmd->height())).y());

    b.script = [](ZarnEditNumCalculator& c) {
        c.TastoPremuto('9');
        c.CancelCalc();
    };
    b.form.f->Cmd->click();
    EXPECT_EQ(b.log.take(), "ActionButton BeforeEdit AfterEdit Changed");
    EXPECT_EQ(b.form.f->StringValue(), "22,50") << "a cancel leaves the text";

    b.stop = true;
    b.script = [](ZarnEditNumCalculator&) { ADD_FAILURE() << "the calculator opened"; };
    b.form.f->Cmd->click();
    EXPECT_EQ(b.log.take(), "ActionButton");
}

TEST(ZarnEditNumber, CalculatorNegativeResult) {
    CalculatorButton b;
    b.script = [](ZarnEditNumCalculator& c) {
        c.PushOperator(2);
        c.PushNumber(7);
        c.PushPunto();
        c.PushNumber(5);
        c.CmdOk_Action();
    };
    b.form.f->Cmd->click();
    EXPECT_EQ(b.calc.StringValue, "-7.5");
    EXPECT_EQ(b.form.f->StringValue(), "-7,50");
}

}  // namespace
