/*
 * Checks how number texts become values and values become texts, first with NumberText alone and
 * then through the number field. NumberText is built from a locale's separators and a count of
 * decimals, and gives a grouped display form, an ungrouped editing form and a value. The field
 * cases set locale and decimals, write a text or a number, and read it back as shown text, as a
 * plain reading, or as a value to store, which can be refused. Reading limits a number that is too
 * large, while storing reports an error.
 */
#include "text_fields_support.h"
#include "zarnfields/NumberText.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QLocale kComma(QLocale::German, QLocale::Germany);        // "," decimal, "." grouping
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);  // "." decimal, "," grouping

// The same case in both locales: texts written with the comma locale's
// separators and with the point locale's.
struct FormCase {
    // Decimals kept by both forms: the display form groups the thousands, the editing form
    // doesn't.
    int digits;
    QString in, display, editing;     // comma locale
    QString inP, displayP, editingP;  // point locale
};

TEST(NumberText, DisplayAndEditingFormsInBothLocales) {
    // A zero before the separator is dropped when decimals follow, so 0,5 gives ,50, and a text
    // that is no number counts as zero. -0,4 rounds to zero and keeps its sign. Rounding works on
    // the written digits: 1,005 gives 1,01, although the double nearest to 1.005 lies below it and
    // would round to 1.00. A carry runs through the whole number, as in 999999999,9996 with three
    // decimals.
    const FormCase cases[] = {
        {2, "1234,5", "1.234,50", "1234,50", "1234.5", "1,234.50", "1234.50"},
        {2, "1.234,50", "1.234,50", "1234,50", "1,234.50", "1,234.50", "1234.50"},
        {0, "1234567", "1.234.567", "1234567", "1234567", "1,234,567", "1234567"},
        {2, "-5", "-5,00", "-5,00", "-5", "-5.00", "-5.00"},
        {2, "0,5", ",50", ",50", "0.5", ".50", ".50"},
        {2, "", ",00", ",00", "", ".00", ".00"},
        {0, "0", "0", "0", "0", "0", "0"},
        {0, "-0,4", "-0", "-0", "-0.4", "-0", "-0"},
        {2, "1,23456", "1,23", "1,23", "1.23456", "1.23", "1.23"},
        {2, "abc", ",00", ",00", "abc", ".00", ".00"},
        {3, "999999999,9996", "1.000.000.000,000", "1000000000,000", "999999999.9996", "1,000,000,000.000",
         "1000000000.000"},
        // Every digit kept, however long: a Double would make these other numbers.
        {0, "9007199254740993", "9.007.199.254.740.993", "9007199254740993", "9007199254740993",
         "9,007,199,254,740,993", "9007199254740993"},
        {2, "123456789012345678901,235", "123.456.789.012.345.678.901,24", "123456789012345678901,24",
         "123456789012345678901.235", "123,456,789,012,345,678,901.24", "123456789012345678901.24"},
        {2, "1,005", "1,01", "1,01", "1.005", "1.01", "1.01"},
    };
    for (const auto& c : cases) {
        const NumberText comma(NumberSeparators::Of(kComma), c.digits);
        EXPECT_EQ(comma.Format(c.in), c.display) << c.in.toStdString();
        EXPECT_EQ(comma.Normal(c.in), c.editing) << c.in.toStdString();
        const NumberText point(NumberSeparators::Of(kPoint), c.digits);
        EXPECT_EQ(point.Format(c.inP), c.displayP) << c.inP.toStdString();
        EXPECT_EQ(point.Normal(c.inP), c.editingP) << c.inP.toStdString();
    }
}

// Value rounds to the count of decimals first: 1,23456 gives 1.23, and 2,5 without decimals gives
// 3. A text that isn't wholly a number, such as 12abc, is worth 0 and not 12.
TEST(NumberText, ValuesOfTexts) {
    struct Case {
        int digits;
        QString text;  // comma locale
        double value;
    } cases[] = {
        {2, "", 0},    {2, "2,60", 2.6},        {2, "-2,50", -2.5},        {2, "1,23456", 1.23},
        {2, "-", 0},   {2, "1.234,50", 1234.5}, {0, "1.234.567", 1234567}, {2, "12abc", 0},
        {0, "2,5", 3}, {2, " 7,25 ", 7.25},
    };
    for (const auto& c : cases) {
        const NumberText t(NumberSeparators::Of(kComma), c.digits);
        EXPECT_DOUBLE_EQ(t.Value(c.text), c.value) << c.text.toStdString();
    }
    // PlainRead takes the longest number at the start and ignores the rest: -3.25e2 is read and
    // the x left, giving -325. Its separator is a point whatever the locale.
    EXPECT_DOUBLE_EQ(NumberText::PlainRead("-3.25e2x"), -325);
    EXPECT_DOUBLE_EQ(NumberText::PlainRead("12."), 12);
    EXPECT_DOUBLE_EQ(NumberText::PlainRead("-."), 0);
    EXPECT_DOUBLE_EQ(NumberText::PlainRead(""), 0);
    // The double sum is 0.30000000000000004; PlainText writes few enough digits to hide that
    // error. Large values are written out without an exponent.
    EXPECT_EQ(NumberText::PlainText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberText::PlainText(-7.5), "-7.5");
    EXPECT_EQ(NumberText::PlainText(1e20), "100000000000000000000");
}

// What an integer and a real column are given for a text: the number, or
// a refusal with the reason; never another number.
TEST(ZarnEditNumber, ValuesToStoreNeverBecomeOtherNumbers) {
    // 400 nines go past the largest double, about 1.8e308, so the real column must refuse them as
    // well.
    const QString huge(400, '9');
    struct Case {
        int digits;
        QString text;  // point locale
        // An empty optional stands for a refusal, here and in the field below.
        std::optional<int64_t> integer;
        std::optional<double> real;
    } cases[] = {
        {0, "9223372036854775807", INT64_MAX, 9223372036854775807.0},
        {0, "-9223372036854775808", INT64_MIN, -9223372036854775808.0},
        {0, "9223372036854775808", std::nullopt, 9223372036854775808.0},
        {0, "-9223372036854775809", std::nullopt, -9223372036854775809.0},
        {0, "99999999999999999999", std::nullopt, 1e20},
        {0, "99,999,999,999,999,999,999", std::nullopt, 1e20},
        {0, "9007199254740993", 9007199254740993, 9007199254740992.0},
        {1, "9223372036854775807.4", INT64_MAX, 9223372036854775807.0},
        {1, "9223372036854775807.5", std::nullopt, 9223372036854775807.0},
        {2, "-2.50", -3, -2.5},
        {2, "", 0, 0},
        {2, "abc", 0, 0},
        {0, huge, std::nullopt, std::nullopt},
        {0, "-" + huge, std::nullopt, std::nullopt},
    };
    // The integer is worked out from the digits, not through a double: 9007199254740993 is 2^53 +
    // 1, kept exactly as an integer while the nearest double is one less. Rounding comes before
    // the range check, so 9223372036854775807.4 fits and the same number with .5 rounds one past
    // the limit and is refused.
    for (const auto& c : cases) {
        ZarnEditNumber f;
        f.SetNumberLocale(kPoint);
        f.SetDecimalDigits(c.digits);
        f.Event_Open();
        f.Txt->setText(c.text);
        const orv::Result<int64_t> integer = f.IntegerToStore();
        const orv::Result<double> real = f.DoubleToStore();
        // Keeps the 400-digit texts out of the failure messages.
        const std::string what = c.text.left(30).toStdString();
        EXPECT_EQ(integer.ok() ? std::optional<int64_t>(*integer) : std::nullopt, c.integer) << what;
        // Has to stop the test on a mismatch, since the value is read through *real just below.
        ASSERT_EQ(real.ok(), c.real.has_value()) << what;
        if (c.real) {
            EXPECT_DOUBLE_EQ(*real, *c.real) << what;
        } else {
            // The message repeats the text as it stands in the field, grouping included.
            EXPECT_EQ(real.Error(), c.text + " is out of range for a number");
        }
        if (!c.integer) {
            EXPECT_EQ(integer.Error(), c.text + " is out of range: whole numbers go from -9,223,372,036,854,775,808 "
                                                "to 9,223,372,036,854,775,807");
            // Read for show, the nearer end of the range: defined, and never stored.
            EXPECT_EQ(f.IntegerValue(), c.text.startsWith('-') ? INT64_MIN : INT64_MAX) << what;
        }
    }
}

struct FieldCase {
    const char* what;
    int digits;
    // A function and not a value, because the rows go through three different setters.
    std::function<void(ZarnEditNumber&)> write;
    QString comma, point;  // the text shown afterwards in each locale
};

TEST(ZarnEditNumber, WrittenValuesInBothLocales) {
    // SetStringValue takes a point as the decimal separator in both locales, so 1234.5 shows as
    // 1.234,50 in the comma one. An empty text leaves the field empty, while a written 0 shows as
    // 0.
    const FieldCase cases[] = {
        {"integer 1234567", 0, [](ZarnEditNumber& f) { f.SetIntegerValue(1234567); }, "1.234.567", "1,234,567"},
        {"integer -5", 2, [](ZarnEditNumber& f) { f.SetIntegerValue(-5); }, "-5,00", "-5.00"},
        {"integer 0, no decimals", 0, [](ZarnEditNumber& f) { f.SetIntegerValue(0); }, "0", "0"},
        {"double 1234.5", 2, [](ZarnEditNumber& f) { f.SetDoubleValue(1234.5); }, "1.234,50", "1,234.50"},
        {"double 0", 0, [](ZarnEditNumber& f) { f.SetDoubleValue(0); }, "0", "0"},
        {"text 1234.5", 2, [](ZarnEditNumber& f) { f.SetStringValue("1234.5"); }, "1.234,50", "1,234.50"},
        {"empty text", 2, [](ZarnEditNumber& f) { f.SetStringValue(""); }, "", ""},
        {"empty text, no decimals", 0, [](ZarnEditNumber& f) { f.SetStringValue(""); }, "", ""},
    };
    for (const auto& c : cases) {
        for (bool comma : {true, false}) {
            ZarnEditNumber f;
            f.SetNumberLocale(comma ? kComma : kPoint);
            f.SetDecimalDigits(c.digits);
            f.Event_Open();
            // Gives the field something to lose: without it the rows with an empty text would pass
            // even if the write did nothing.
            f.SetStringValue("9");
            c.write(f);
            EXPECT_EQ(f.StringValue(), comma ? c.comma : c.point) << c.what;
        }
    }
}

TEST(ZarnEditNumber, DisplayFormReadsBackItsValue) {
    for (const QLocale& l : {kComma, kPoint}) {
        ZarnEditNumber f;
        f.SetNumberLocale(l);
        f.SetDecimalDigits(0);
        f.Event_Open();
        f.SetIntegerValue(1234567);
        // The field has no focus and shows the grouped form, so the reading must skip the
        // separators: 1.234.567 is 1234567, not 1.234.
        EXPECT_EQ(f.IntegerValue(), 1234567) << f.StringValue().toStdString();
        // The decimals change on an open field, and the next written value already uses them.
        f.SetDecimalDigits(2);
        f.SetDoubleValue(-9876543.21);
        EXPECT_DOUBLE_EQ(f.DoubleValue(), -9876543.21) << f.StringValue().toStdString();
        EXPECT_EQ(f.IntegerValue(), -9876543);
    }
}

TEST(ZarnEditNumber, ValueReadings) {
    ZarnEditNumber f;
    f.SetNumberLocale(kComma);
    f.Event_Open();
    struct Case {
        QString text;
        int64_t integer;
        // Integers round half away from zero: 2,60 gives 3 and -2,50 gives -3. No count of
        // decimals is set, and 1,23456 reading as 1.23 shows that the default is two.
        double dbl;
    } cases[] = {{"", 0, 0}, {"2,60", 3, 2.6}, {"-2,50", -3, -2.5}, {"1,23456", 1, 1.23}, {"-", 0, 0}};
    for (const auto& c : cases) {
        f.Txt->setText(c.text);
        EXPECT_EQ(f.IntegerValue(), c.integer) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(f.DoubleValue(), c.dbl) << c.text.toStdString();
    }
    f.Txt->setText("0,10");
    EXPECT_DOUBLE_EQ(f.DoubleValue(), 0.1);
    // The value goes through a float, so it is the float nearest to 0.1 widened to a double, which
    // isn't equal to the double 0.1.
    EXPECT_DOUBLE_EQ(f.SingleValue(), double(0.1f));
}

// Event_Open is left out on purpose: setting the locale must be enough for writing and reading.
TEST(ZarnEditNumber, ValuesWrittenBeforeOpeningReadInTheFieldsLocale) {
    for (bool comma : {true, false}) {
        ZarnEditNumber f;
        f.SetNumberLocale(comma ? kComma : kPoint);
        f.SetDoubleValue(1234.5);
        EXPECT_EQ(f.StringValue(), comma ? "1.234,50" : "1,234.50");
        f.SetStringValue("0.25");
        // 0.25 stays a quarter in the comma locale too, where the point is the grouping separator.
        EXPECT_DOUBLE_EQ(f.DoubleValue(), 0.25);
    }
}

TEST(ZarnEditNumber, OpeningTakesTheLocale) {
    ZarnEditNumber f;
    f.SetNumberLocale(kPoint);
    f.Event_Open();
    EXPECT_EQ(f.CharSeparator(), ".");
    EXPECT_EQ(f.Txt->placeholderText(), ".00");
    // No locale is set for this one; without decimals the placeholder has no separator that could
    // depend on it.
    ZarnEditNumber whole;
    whole.SetDecimalDigits(0);
    whole.Event_Open();
    EXPECT_EQ(whole.Txt->placeholderText(), "0");
}

}  // namespace
