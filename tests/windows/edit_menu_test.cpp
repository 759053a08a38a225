// The six secondary windows' menu bar: the shared bar above the form, its
// File menu hidden and its Edit menu acting on the focused control by the
// main window's rule; the form keeps its size and its controls their places
// below the bar, and a resizable form its edge locks. The Edit menu of those
// and of the main window, opened and chosen in by the mouse and by keyboard.
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ActivityEditorFixture.h"
#include "EventEditorFixture.h"
#include "LoginFixture.h"
#include "RegisterHost.h"
#include "UsersWindowFixture.h"
#include "WarningLog.h"
#include "controls/Gruppo.h"
#include "foundation/MenuBars.h"
#include "platform/Files.h"
#include "windows/Form.h"
#include "windows/wCliFor/wCliFor.h"
#include "windows/wMain/wMain.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSearchField.h"

#include <functional>
#include <vector>

namespace {

// What the check needs of one window, given by its opener.
struct Probe {
    QLineEdit* field;  // a text field of the form
    bool masked;       // the field is a password field
    QWidget* other;    // a control with no text to edit
    QSize form;        // the form's size
    std::vector<std::pair<QWidget*, QRect>> places;  // controls where the form puts them
    QWidget* bottomLocked = nullptr;                 // of a resizable form: a control locked to its bottom
    // A text the field takes, what typing adds to it, and how the field
    // shows it once the focus has left (a number field groups it).
    QString sample = "alpha", typed = " beta", left = "alpha";
};
using Check = std::function<void(QWidget&, const Probe&)>;

QMenuBar* barOf(QWidget& w) {
    if (auto* main = qobject_cast<QMainWindow*>(&w)) return main->menuBar();
    return w.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QAction* editMenuOf(QMenuBar* bar) {
    for (QAction* a : bar->actions())
        if (a->objectName() == "EditMenu") return a;
    return nullptr;
}

QAction* editItemOf(QMenuBar* bar, const char* item) {
    for (QAction* a : editMenuOf(bar)->menu()->actions())
        if (a->objectName() == item) return a;
    return nullptr;
}

// The ways a user opens the Edit menu and chooses in it: Alt+E (first: the
// menu's first opening by keyboard is where the field lost its selection);
// the mouse; F10, then the arrow keys to the Edit menu; the mouse, Escape
// (the bar keeps the keyboard), then Alt+E. By keyboard an item is chosen
// by its letter, or with the arrow keys and Return.
enum class Route { Mouse, AltE, F10, MouseEscapeAltE };
const struct {
    Route route;
    const char* name;
} kRoutes[] = {{Route::AltE, "by Alt+E"},
               {Route::Mouse, "by the mouse"},
               {Route::F10, "by F10 and the arrows"},
               {Route::MouseEscapeAltE, "by the mouse, Escape, Alt+E"}};

// A key as the window system gives it: to the control with the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    ASSERT_TRUE(to) << "no control takes the key";
    QTest::keyClick(to, key, modifiers);
    QApplication::processEvents();
}

QMenu* openEditMenu(QMenuBar* bar, Route route) {
    QAction* edit = editMenuOf(bar);
    const auto click = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
        QApplication::processEvents();
    };
    switch (route) {
    case Route::Mouse: click(); break;
    case Route::AltE: press(Qt::Key_E, Qt::AltModifier); break;
    case Route::F10:
        press(Qt::Key_F10);
        EXPECT_TRUE(QApplication::activePopupWidget()) << "F10 opens the bar's first menu";
        for (int turn = 0; turn < 8 && QApplication::activePopupWidget() && bar->activeAction() != edit; ++turn)
            press(Qt::Key_Right);
        break;
    case Route::MouseEscapeAltE:
        click();
        press(Qt::Key_Escape);
        EXPECT_FALSE(edit->menu()->isVisible());
        press(Qt::Key_E, Qt::AltModifier);
        break;
    }
    EXPECT_TRUE(edit->menu()->isVisible()) << "the Edit menu opens from the window's bar";
    return edit->menu();
}

// The items the Edit menu offers as it opens now; then Escape closes it and
// leaves the bar.
QString offered(QMenuBar* bar, Route route) {
    QMenu* menu = openEditMenu(bar, route);
    QStringList on;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled()) on << a->objectName();
    press(Qt::Key_Escape);
    if (QApplication::focusWidget() == bar) press(Qt::Key_Escape);
    return on.join(' ');
}

// Chooses an item in the menu opened from the bar: a click, or its letter,
// or (an item without one) the arrow keys and Return.
void choose(QMenuBar* bar, const char* item, Route route) {
    QMenu* menu = openEditMenu(bar, route);
    QAction* a = editItemOf(bar, item);
    ASSERT_TRUE(a) << item;
    if (route == Route::Mouse) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    } else if (const QKeySequence letter = QKeySequence::mnemonic(a->text()); !letter.isEmpty()) {
        press(letter[0].key());
    } else {
        for (int turn = 0; turn < 10 && menu->activeAction() != a; ++turn) press(Qt::Key_Down);
        EXPECT_EQ(menu->activeAction(), a) << item << " is reached by the arrow keys";
        press(Qt::Key_Return);
    }
    if (menu->isVisible()) menu->hide();
    QApplication::processEvents();
}

void ExpectBarAboveTheForm(QWidget& w, const Probe& p) {
    QMenuBar* bar = barOf(w);
    ASSERT_TRUE(bar);
    QStringList shown;
    for (QAction* a : bar->actions())
        if (a->isVisible()) shown << a->objectName();
    EXPECT_EQ(shown.join(' '), "EditMenu") << "the File menu is hidden";
    EXPECT_EQ(editMenuOf(bar), MenuFileEdit().Item("EditMenu")) << "the one shared bar's menu";
    QWidget* form = Form::Content(&w);
    ASSERT_NE(form, &w);
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, w.width(), Form::BarHeight(&w)));
    EXPECT_EQ(form->geometry(), QRect(QPoint(0, bar->height()), p.form));
    EXPECT_EQ(w.size(), p.form + QSize(0, bar->height())) << "the window grows by the bar";
    for (const auto& [control, place] : p.places)
        EXPECT_EQ(QRect(control->mapTo(form, QPoint()), control->size()), place) << control->objectName().toStdString();
}

// What Qt warns of, without the offscreen platform's notes on every popup.
QStringList warnings(const WarningLog& log) {
    QStringList out;
    for (const QString& w : log.Warnings())
        if (!w.startsWith("This plugin does not support")) out << w;
    return out;
}

// The items on the field as the menu opens, and each one acting on the field
// and its selection, the focus back on the field after, which keeps the text
// it was given until the focus leaves it.
void ExpectEditItemsActOnTheField(QMenuBar* bar, const Probe& p, Route route) {
    const auto focusField = [&] {
        p.field->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), p.field);
    };
    const auto pick = [&](const char* item) {
        choose(bar, item, route);
        EXPECT_EQ(QApplication::focusWidget(), p.field) << "the field has the keyboard after " << item;
    };
    const QString sample = p.sample;
    focusField();
    QApplication::clipboard()->setText("clip");
    p.field->setText(sample);
    p.field->end(false);
    QTest::keyClicks(p.field, p.typed);
    EXPECT_EQ(p.field->text(), sample + p.typed);
    EXPECT_EQ(offered(bar, route), "EditUndo EditPaste EditSelectAll") << "typed, nothing selected";
    focusField();
    pick("EditUndo");
    // A password field's undo only clears it.
    EXPECT_EQ(p.field->text(), p.masked ? "" : sample) << "Undo takes the typing back";

    p.field->setText(sample);
    pick("EditSelectAll");
    EXPECT_EQ(p.field->selectedText(), sample);
    EXPECT_EQ(offered(bar, route),
              p.masked ? "EditPaste EditClear EditSelectAll" : "EditCut EditCopy EditPaste EditClear EditSelectAll");
    EXPECT_EQ(p.field->selectedText(), sample) << "the field keeps its selection while the bar has the keyboard";
    const QString part = sample.mid(1, 3);
    if (!p.masked) {  // a password never leaves: nothing to choose
        p.field->setSelection(1, 3);
        pick("EditCopy");
        EXPECT_EQ(QApplication::clipboard()->text(), part);
        EXPECT_EQ(p.field->text(), sample);
        EXPECT_EQ(p.field->selectedText(), part);
        pick("EditCut");
        EXPECT_EQ(p.field->text(), sample.left(1) + sample.mid(4));
        EXPECT_EQ(QApplication::clipboard()->text(), part);
    }
    p.field->clear();
    pick("EditPaste");
    const QString pasted = p.masked ? "clip" : part;
    EXPECT_EQ(p.field->text(), pasted);
    p.field->setSelection(1, 2);
    pick("EditClear");
    EXPECT_EQ(p.field->text(), pasted.left(1) + pasted.mid(3)) << "Elimina takes the selection away";

    // The menu opened and closed, then the focus leaves for good.
    p.field->setText(sample);
    p.field->setSelection(1, 3);
    offered(bar, route);
    EXPECT_EQ(p.field->text(), sample);
    EXPECT_EQ(p.field->selectedText(), part);
    p.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.field->text(), p.left) << "shown as a field left shows it";
}

void ExpectEditItemsAct(QWidget& w, const Probe& p) {
    QMenuBar* bar = barOf(w);
    ASSERT_TRUE(bar);
    const WarningLog log;
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    for (const auto& r : kRoutes) {
        SCOPED_TRACE(r.name);
        ExpectEditItemsActOnTheField(bar, p, r.route);
    }

    // Prepared on the field, chosen on a control without text: judged again, nothing happens.
    p.field->setFocus();
    p.field->setText(p.sample);
    p.field->selectAll();
    EXPECT_NE(offered(bar, Route::Mouse), "");
    p.other->setFocus();
    QApplication::processEvents();
    editItemOf(bar, "EditClear")->trigger();
    EXPECT_EQ(p.field->text(), p.left);
    for (const auto& r : kRoutes) {
        p.other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(offered(bar, r.route), "") << "nothing to edit there, " << r.name;
    }
    EXPECT_EQ(warnings(log).join('\n').toStdString(), "");
}

void ExpectEdgesFollowTheForm(QWidget& w, const Probe& p) {
    if (!p.bottomLocked) return;
    QWidget* form = Form::Content(&w);
    const QRect before = p.bottomLocked->geometry();
    const int gap = form->height() - before.bottom();
    w.resize(w.width(), w.height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(form->height(), p.form.height() + 40);
    EXPECT_EQ(form->height() - p.bottomLocked->geometry().bottom(), gap) << "keeps its distance to the form's bottom";
    w.resize(w.width(), w.height() - 40);
    QApplication::processEvents();
    EXPECT_EQ(p.bottomLocked->geometry(), before);
}

class SecondaryWindows : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        if (IsSkipped()) return;
        users.DB = &mainDb;
        registerHost.db = &db;
        scripted.ui.AcknowledgeNotices(true);
    }
    void TearDown() override {
        delete wLogin::Existing();
        delete wSetting::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginFixture::TearDown();
    }

    // Each opener runs the check while its window is shown, then closes it.
    void openLogin(const Check& check) {
        wLogin& w = wLogin::Instance(loginHost);
        w.show();
        check(w, {w.txtLogin->Txt,
                  false,
                  w.cmdOK,
                  {340, 158},
                  {{w.txtLogin, {100, 20, 140, 22}}, {w.cmdOK, {100, 88, 220, 26}}}});
        w.hide();
    }
    void openSetting(const Check& check) {
        wSetting& w = wSetting::Instance(loginHost);
        w.show();
        check(w, {w.txtPassword,
                  true,
                  w.cboUser,
                  {600, 174},
                  {{w.GrpRicPass, {20, 20, 560, 100}},
                   {w.txtPassword, {432, 85, 120, 22}},
                   {w.btnSalva, {500, 136, 80, 22}}}});
        w.hide();
    }
    void openUsers(const Check& check) {
        wUtenti& w = wUtenti::Instance(usersHost);
        w.ModalRunner = [&](wUtenti& shown) {
            check(shown, {shown.txtRagSoc->Txt,
                          false,
                          shown.cmdSalva,
                          {790, 600},
                          {{shown.GRD, {0, 0, 790, 230}}, {shown.cmdSalva, {608, 568, 80, 22}}},
                          shown.cmdSalva});
            shown.cmdAnnulla->click();
        };
        w.ShowModal(1, 1);
    }
    void openRegister(const Check& check) {
        QPointer<wCliFor> w = new wCliFor(registerHost, &registerHost.main, ZarnDateClock::System());
        w->ModalRunner = [&](wCliFor& shown) {
            check(shown, {shown.txtSearch->txtFind,
                          false,
                          shown.cmdAnnulla,
                          {800, 648},
                          {{shown.txtSearch, {0, 0, 800, 26}}, {shown.DataView, {0, 26, 800, 205}}},
                          shown.cmdAnnulla});
        };
        (void)w->ShowModal(mEnumaratios::Clienti);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || w->IsClosed());
    }
    // The register on a customer, for its number field (the weight).
    void openRegisterNumber(const Check& check) {
        exec("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_PESO) VALUES (1, 'Rossi', 70)");
        openRegister([&](QWidget& w, const Probe& shown) {
            auto& r = static_cast<wCliFor&>(w);
            ASSERT_TRUE(r.txtPESO->isEnabled());
            Probe p = shown;
            p.field = r.txtPESO->Txt;
            p.sample = "12345";
            p.typed = "6";
            p.left = r.txtPESO->SetFormatNumber(p.sample);
            ASSERT_NE(p.left, p.sample) << "the display form groups the digits";
            check(w, p);
        });
    }
    void openEvent(const Check& check) {
        wEventi& w = wEventi::Instance(eventHost);
        w.ModalRunner = [&](wEventi& shown) {
            check(shown, {shown.txtLuogo,
                          false,
                          shown.btnAnnulla,
                          {730, 565},
                          {{shown.txtTitolo, {160, 235, 260, 22}}, {shown.btnSalva, {640, 534, 80, 22}}}});
            if (shown.HasUnsavedChanges()) scripted.ui.AnswerButton(App::kYes());
            shown.btnAnnulla->click();
        };
        (void)w.ShowNew(
            MakeEvent(wEventi::kNuovoEvento(), orv::Date(2025, 3, 4, 10, 0), orv::Date(2025, 3, 4, 11, 30)));
    }
    void openActivity(const Check& check) {
        wAttivita& w = wAttivita::Instance(activityHost);
        w.ModalRunner = [&](wAttivita& shown) {
            check(shown, {shown.txtTitolo->Txt,
                          false,
                          shown.btnAnnulla,
                          {730, 565},
                          {{shown.grpAttivita, {10, 200, 710, 322}},
                           {shown.txtTitolo, {148, 236, 272, 22}},
                           {shown.btnSalva, {640, 534, 80, 22}}}});
            shown.btnAnnulla->click();
        };
        w.ShowNew();
    }

    // The main window, started as the program starts it, logged in as the
    // super user.
    void openMain(const Check& check) {
        orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
        InstallMainWindow();
        wMain::Services.RunLogin = [](wMain& w) {
            CurrentUser& u = *App::cCurrUser;
            u.IdUtente = 1;
            u.Username = "SUPER";
            u.IsAdmin = true;
            u.ColoreDefault = w.GetColorUser(1);
            u.LoginOK = true;
            return true;
        };
        App::Open();
        QApplication::processEvents();
        if (wMain* w = wMain::Existing()) {
            check(*w, {&w->LST->txtSearch().Field(), false, w->CalView, {}, {}});
            w->close();
            delete w;
        }
        QApplication::processEvents();
        wMain::Services = {};
        App::MainWindow = nullptr;
        orv::SetBundleFolder({});
    }

    using Opener = void (SecondaryWindows::*)(const Check&);
    struct Row {
        const char* window;
        Opener open;
    };
    static constexpr Row kSecondary[] = {
        {"wLogin", &SecondaryWindows::openLogin},  {"wSetting", &SecondaryWindows::openSetting},
        {"wUtenti", &SecondaryWindows::openUsers}, {"wCliFor", &SecondaryWindows::openRegister},
        {"wEventi", &SecondaryWindows::openEvent}, {"wAttivita", &SecondaryWindows::openActivity}};
    static constexpr Row kMain[] = {{"wMain", &SecondaryWindows::openMain}};
    static constexpr Row kNumberField[] = {{"wCliFor's number field", &SecondaryWindows::openRegisterNumber}};

    // The check in each of the windows, opened by the super user.
    template <size_t N>
    void inWindows(const Row (&rows)[N], const Check& check) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.window);
            UsersTestHost::LogIn(1, true);
            App::cCurrUser->Username = "SUPER";
            App::cSelUser->ColoreDefault = 0x3366CC;
            bool ran = false;
            (this->*row.open)([&](QWidget& w, const Probe& p) {
                ran = true;
                check(w, p);
            });
            EXPECT_TRUE(ran);
        }
    }
    void inEverySecondaryWindow(const Check& check) { inWindows(kSecondary, check); }
    // The six and the main window, whose bar has the same Edit menu, and a
    // number field.
    void inEveryWindow(const Check& check) {
        inWindows(kMain, check);
        inWindows(kSecondary, check);
        inWindows(kNumberField, check);
    }

    UTENTI users;
    LoginTestHost loginHost{mainDb, ini, &users};
    UsersTestHost usersHost;
    RegisterHost registerHost;
    EditorTestHost eventHost;
    ActivityTestHost activityHost;
    ScriptedUiScope scripted;
};

TEST_F(SecondaryWindows, ShowTheSharedBarAboveTheirForm) {
    inEverySecondaryWindow([](QWidget& w, const Probe& p) {
        ExpectBarAboveTheForm(w, p);
        ExpectEdgesFollowTheForm(w, p);
    });
}

TEST_F(SecondaryWindows, EditMenuActsOnTheFocusedControl) { inEveryWindow(ExpectEditItemsAct); }

}  // namespace
