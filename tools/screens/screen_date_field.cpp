// The date field (plain and required, with and without its button) and the
// date pop-up over three months, in the light and the dark appearance.
#include "Screens.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditDateWindow.h"

#include <QApplication>
#include <QPalette>

#include <memory>

namespace {

// The application's palette for one appearance while a screen is made.
class Appearance {
public:
    // Keeps a copy of the application palette for the destructor to put back. Declare it before
    // the widgets of a screen, so that they are destroyed before the palette changes again. The
    // light look replaces the window colour alone; the dark one starts from a fresh palette and
    // sets six roles.
    explicit Appearance(bool dark) : saved_(QApplication::palette()) {
        if (!dark) {
            QPalette p = saved_;
            p.setColor(QPalette::Window, QColor(0xE9, 0xE9, 0xE9));
            QApplication::setPalette(p);
            return;
        }
        QPalette p;
        p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
        p.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        p.setColor(QPalette::Text, QColor(0xDC, 0xDC, 0xDC));
        p.setColor(QPalette::Button, QColor(0x4A, 0x4A, 0x4A));
        p.setColor(QPalette::ButtonText, QColor(0xFF, 0xFF, 0xFF));
        QApplication::setPalette(p);
    }
    ~Appearance() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// Takes the system clock and replaces today's date and the short date text, so the pictures do not
// change with the day or the machine's date format.
ZarnDateClock FixedClock(const orv::Date& today) {
    ZarnDateClock c = ZarnDateClock::System();
    c.Now = [today] { return today; };
    c.ShortDate = [](const orv::Date&) { return QStringLiteral("31/12/01"); };
    return c;
}

QImage Fields(bool dark) {
    Appearance look(dark);
    QWidget host;
    host.setAutoFillBackground(true);
    const struct {
        bool required, button;
        const char* text;
    } rows[] = {
        {false, true, "05/03/2024"}, {true, true, "23/08/2025"}, {true, false, "29/02/2024"}, {true, true, ""},
        {false, false, ""},
    };
    // Declared after host so that the fields are destroyed first. Each then leaves its parent, and
    // host does not delete it a second time.
    std::vector<std::unique_ptr<ZarnEditDate>> fields;
    int y = 12;
    for (const auto& r : rows) {
        auto f = std::make_unique<ZarnEditDate>(&host, FixedClock(orv::Date(2025, 3, 14)));
        f->setGeometry(12, y, 153, 22);
        f->Required = r.required;
        f->SetShowButton(r.button);
        f->SetStringValue(QString::fromLatin1(r.text));
        fields.push_back(std::move(f));
        y += 32;
    }
    // Five rows in steps of 32 take y from 12 to 172, so the image is 168 high and the last field,
    // at 140 to 162, has 6 below it.
    return screens::grab(host, 177, y - 4);
}

QImage Popup(bool dark, const orv::Date& today, const orv::Date& shown) {
    Appearance look(dark);
    ZarnEditDateWindow w(FixedClock(today));
    // An empty runner lets ShowModal return at once instead of waiting for a user; the window is
    // grabbed afterwards.
    w.RunModal = [](ZarnEditDateWindow&) {};
    w.ShowModal(shown);
    return screens::grab(w, ZarnEditDateWindow::kWidth, ZarnEditDateWindow::kHeight);
}

const bool registered = [] {
    // Each pass adds four screens. The closures capture dark by value, as the loop variable is
    // gone when they run.
    for (bool dark : {false, true}) {
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        screens::Register("date_field_" + look, [dark] { return Fields(dark); });
        // February 2021 begins on a Monday; August 2021 on a Sunday, with
        // today and another day selected; March 2024 with today selected.
        screens::Register("date_popup_2021_02_" + look,
                          [dark] { return Popup(dark, orv::Date(2021, 8, 17), orv::Date(2021, 2, 10)); });
        screens::Register("date_popup_2021_08_" + look,
                          [dark] { return Popup(dark, orv::Date(2021, 8, 17), orv::Date(2021, 8, 25)); });
        screens::Register("date_popup_2024_03_" + look,
                          [dark] { return Popup(dark, orv::Date(2024, 3, 14), orv::Date(2024, 3, 14)); });
    }
    return true;
}();

}  // namespace
