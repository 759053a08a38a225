// The field kit as a window places it, in the light and the dark appearance:
// each field plain and required, the search box, and the calculator opened
// under a number field.
#include "Screens.h"

#include "foundation/ZarnMojave.h"
#include "zarnfields/ZarnEditCheck.h"
#include "zarnfields/ZarnEditCombo.h"
#include "zarnfields/ZarnEditNumCalculator.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"
#include "zarnfields/ZarnSearchField.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace {

// A window of labelled rows, each field in both its plain and its required form.
class FieldsPanel : public QWidget {
public:
    FieldsPanel() {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, orv::toQColor(ZarnMojave::GetWindowBackColor()));
        p.setColor(QPalette::WindowText, orv::toQColor(ZarnMojave::GetWindowTextColor()));
        setPalette(p);
    }
    // The next free y position. add moves it on, and code that places its own widgets has to do
    // the same.
    int row = 10;

    // Makes the field twice, plain at x = 130 and required at x = 360, beside one label. The panel
    // owns them. A height of 22 moves row on by 34, one of 60 by 72.
    template <typename Field>
    void add(const QString& title, int height, const std::function<void(Field&)>& fill) {
        auto* label = new QLabel(title, this);
        label->setGeometry(10, row + 2, 110, 20);
        for (int required = 0; required < 2; ++required) {
            auto* f = new Field(this);
            f->move(130 + required * 230, row);
            f->resize(f->width() + 70, height);
            f->Required = required == 1;
            // Settings and values go in before Event_Open, so the field opens already configured.
            // ToSave is cleared last, so that neither step leaves the field marked as changed.
            fill(*f);
            f->Event_Open();
            f->ToSave = false;
        }
        row += height + 12;
    }
};

// Not part of add, because the pick list and the check box are made without these two colours.
template <typename Field>
void textLook(Field& f) {
    f.SetTextColorEdit(ZarnMojave::GetTextBoxTextColor());
    f.SetBackColorEdit(ZarnMojave::GetTextBoxBackColor());
}

QImage fields(bool dark) {
    screens::Appearance look(dark);
    FieldsPanel w;
    w.add<ZarnEditText>("Text", 22, [](ZarnEditText& f) {
        textLook(f);
        f.SetStringValue("Rossi Mario");
    });
    w.add<ZarnEditText>("Text, no button", 22, [](ZarnEditText& f) {
        textLook(f);
        f.SetShowButton(false);
        f.SetStringValue("info@example.com");
    });
    w.add<ZarnEditText>("Password", 22, [](ZarnEditText& f) {
        textLook(f);
        f.SetShowButton(false);
        f.SetPassword(true);
        f.SetStringValue("secret");
    });
    w.add<ZarnEditTextArea>("Note", 60, [](ZarnEditTextArea& f) {
        textLook(f);
        f.SetStringValue("Calls on Mondays.\nPrefers e-mail.");
    });
    w.add<ZarnEditCombo>("Pick list", 22, [](ZarnEditCombo& f) {
        f.AddNewItem("Private register");
        f.AddNewItem("Shared register");
    });
    // The locale is fixed so that the decimal comma does not depend on the machine.
    w.add<ZarnEditNumber>("Number", 22, [](ZarnEditNumber& f) {
        textLook(f);
        f.SetNumberLocale(QLocale(QLocale::Italian, QLocale::Italy));
        f.SetDoubleValue(1234.5);
    });
    // Gets no value, so that the picture shows the field empty.
    w.add<ZarnEditNumber>("Number, empty", 22, [](ZarnEditNumber& f) {
        textLook(f);
        f.SetShowButton(false);
        f.SetDecimalDigits(0);
    });
    w.add<ZarnEditCheck>("Check", 22, [](ZarnEditCheck& f) {
        f.SetCaption("Super user");
        f.SetBooleanValue(true);
    });
    // Placed by hand because it appears once, not as a pair. The eight rows above bring w.row from
    // 10 to 320, and the 40 added below makes the image 360 high.
    auto* search = new ZarnSearchField(&w);
    search->setGeometry(130, w.row, 400, 26);
    search->SetBackgroundColor(dark ? 0x1E1E1E : 0xFFFFFF);
    search->SetTextColor(dark ? 0xFFFFFF : 0x000000);
    search->txtFind->setText("Rossi");
    auto* label = new QLabel("Search box", &w);
    label->setGeometry(10, w.row + 4, 110, 20);
    w.row += 40;
    return screens::grab(w, 600, w.row);
}

}  // namespace

ORVALEN_SCREEN("fields_light") { return fields(false); }
ORVALEN_SCREEN("fields_dark") { return fields(true); }

// The calculator as it shows under a number field with "1234.5" typed.
ORVALEN_SCREEN("fields_calculator") {
    // The keypad is a separate widget with no link to the field, so the keys typed below leave the
    // field's 2469 as it is.
    FieldsPanel w;
    auto* f = new ZarnEditNumber(&w);
    f->setGeometry(10, 10, 200, 22);
    f->Event_Open();
    f->SetDoubleValue(2469);
    QImage panel = screens::grab(w, 220, 250);
    ZarnEditNumCalculator calc;
    // The calculation is started before the first key. Keys are passed as character codes, the
    // point included.
    calc.Engine().StartCalc();
    for (int64_t code : {'1', '2', '3', '4', '.', '5'}) calc.TastoPremuto(code);
    const QImage keypad = screens::grab(calc, 140, 200);
    QPainter p(&panel);
    // Lines up the right edges, 70 + 140 = 210, and starts at y = 31, one pixel over the field's
    // lower edge at 32, so that the borders meet.
    p.drawImage(10 + 200 - 140, 10 + 21, keypad);
    return panel;
}
