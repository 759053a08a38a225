#include "zarnfields/ZarnEditField.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(ZarnFieldLayout, StripAndInnerControl) {
    struct Case {
        int width;
        bool required;
        int strip, button;
        ZarnFieldLayout want;
    } cases[] = {
        {130, false, 3, 30, {-50, 0, 100}}, {130, true, 3, 30, {0, 3, 97}},  {130, false, 3, 0, {-50, 0, 130}},
        {130, true, 3, 0, {0, 3, 127}},     {200, true, 8, 30, {0, 8, 162}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZarnFieldLayout::For(c.width, c.required, c.strip, c.button), c.want)
            << c.width << " " << c.required << " " << c.strip << " " << c.button;
}

// The least field: one line edit and an optional side button width.
class Probe : public ZarnEditField {
public:
    explicit Probe(int button) : button_(button) {
        txt = new QLineEdit(this);
        txt->setGeometry(0, 0, 100, kDesignHeight);
    }
    QLineEdit* txt;
    std::vector<std::string> steps;

protected:
    QWidget* innerControl() const override { return txt; }
    int sideButtonWidth() const override { return button_; }
    void clearLastValue() override { steps.push_back("clear"); }
    void prepareOpening() override { steps.push_back("prepare"); }

private:
    int button_;
};

TEST(ZarnEditField, StripFollowsRequiredAtEachPaint) {
    Probe f(30);
    f.Event_Open();
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->x(), -50);
    EXPECT_EQ(f.txt->geometry(), QRect(0, 0, 100, 22));

    f.Required = true;
    EXPECT_EQ(f.MarkerStrip()->x(), -50) << "nothing moves before the paint";
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 22));
    EXPECT_EQ(f.txt->geometry(), QRect(3, 0, 97, 22));

    f.resize(200, 30);
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->geometry(), QRect(0, 0, 3, 30));
    EXPECT_EQ(f.txt->geometry(), QRect(3, 0, 167, 30));
}

TEST(ZarnEditField, OpeningOrderAndStripTakenOnce) {
    Probe f(0);
    f.RequiredWidth = 6;
    f.RequiredColor = 0x00FF00;
    f.Required = true;
    f.Open = [&] {
        f.steps.push_back("Open");
        EXPECT_EQ(f.MarkerStrip()->width(), 6);
        EXPECT_EQ(StripColor(f.MarkerStrip()), 0x00FF00u);
    };
    EXPECT_EQ(StripColor(f.MarkerStrip()), 0xFB0006u) << "the construction colour";
    f.show();  // the first show opens the field
    f.Event_Open();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"clear", "prepare", "Open"}));

    f.RequiredWidth = 10;
    f.RequiredColor = 0x0000FF;
    f.grab();
    EXPECT_EQ(f.MarkerStrip()->width(), 6);
    EXPECT_EQ(StripColor(f.MarkerStrip()), 0x00FF00u);
    EXPECT_EQ(f.txt->geometry(), QRect(6, 0, 124, 22));
}

}  // namespace
