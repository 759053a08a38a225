// The white box with black text that the layouts give the fields shows in the
// text-box colours of the dark appearance; the set colours read back as set.
// A disabled field looks disabled, whatever colours it was given.
#include "AppearanceScope.h"
#include "foundation/ZarnMojave.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// The colour painted inside the text box, away from its frame and text.
orv::Color Painted(QLineEdit& txt) {
    txt.resize(120, 22);
    QImage img(txt.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    txt.render(&img);
    return orv::fromQColor(img.pixelColor(txt.width() - 6, txt.height() / 2)) & 0xFFFFFF;
}

struct Case {
    bool dark;
    orv::Color back;    // set as BackColorEdit
    orv::Color shown;   // painted
    orv::Color text;    // set as TextColorEdit
    orv::Color inText;  // the text box's text colour
};

TEST(FieldAppearance, DefaultBoxFollowsTheAppearanceOthersStay) {
    const Case cases[] = {
        {false, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000},
        {true, 0xFFFFFF, 0x2A2A2A, 0x000000, 0xDCDCDC},
        {true, 0xFFEEDD, 0xFFEEDD, 0x112233, 0x112233},
        {false, 0xFFEEDD, 0xFFEEDD, 0x112233, 0x112233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << " back " << std::hex << c.back);
        AppearanceScope look(c.dark);
        ASSERT_EQ(ZarnMojave::IsDarkMode(), c.dark);
        ZarnEditText text;
        text.SetBackColorEdit(c.back);
        text.SetTextColorEdit(c.text);
        ZarnEditDate date;
        date.SetBackColorEdit(c.back);
        date.SetTextColorEdit(c.text);
        EXPECT_EQ(text.BackColorEdit(), c.back);
        EXPECT_EQ(text.TextColorEdit(), c.text);
        EXPECT_EQ(date.BackColorEdit(), c.back);
        EXPECT_EQ(date.TextColorEdit(), c.text);
        for (QLineEdit* txt : {text.Txt, date.Txt()}) {
            EXPECT_EQ(Painted(*txt), c.shown);
            EXPECT_EQ(orv::fromQColor(txt->palette().color(QPalette::Text)) & 0xFFFFFF, c.inText);
        }
    }
}

TEST(FieldAppearance, ADisabledFieldLooksAsAnyDisabledTextBox) {
    for (const orv::Color back : {orv::Color(0xFFFFFF), orv::Color(0xFFEEDD)}) {
        SCOPED_TRACE(testing::Message() << "back " << std::hex << back);
        QLineEdit plain;
        plain.setEnabled(false);
        const orv::Color disabledBack = Painted(plain);
        const QColor disabledText = plain.palette().color(QPalette::Disabled, QPalette::Text);
        ZarnEditText text;
        ZarnEditNumber number;
        ZarnEditDate date;
        text.SetBackColorEdit(back);
        number.SetBackColorEdit(back);
        date.SetBackColorEdit(back);
        for (QLineEdit* txt : {text.Txt, number.Txt, date.Txt()}) {
            ASSERT_EQ(Painted(*txt), back) << "enabled";
            txt->parentWidget()->setEnabled(false);
            EXPECT_EQ(Painted(*txt), disabledBack);
            EXPECT_EQ(txt->palette().color(QPalette::Disabled, QPalette::Text), disabledText);
            txt->parentWidget()->setEnabled(true);
            EXPECT_EQ(Painted(*txt), back) << "enabled again";
        }
    }
}

}  // namespace
