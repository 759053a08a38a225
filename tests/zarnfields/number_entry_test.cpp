// What a number's text takes from typing and pasting, one character at a
// time (the number field's own tests show it in the field).
#include "text_fields_support.h"
#include "zarnfields/NumberEntry.h"

#include <gtest/gtest.h>

namespace {

using Refusal = NumberEntry::Refusal;

TEST(NumberEntry, TypingRule) {
    const NumberEntry decimal{",", true, true, 0};
    const NumberEntry hours{",", false, false, 6};
    struct Case {
        const NumberEntry& rule;
        QString text;
        int from, to;
        QString typed;
        QString result;  // the text when taken
        Refusal refusal;
    } cases[] = {
        {decimal, "12", 2, 2, "5", "125", Refusal::None},
        {decimal, "12", 2, 2, ".5", "12,5", Refusal::None},
        {decimal, "12,5", 4, 4, ",", "", Refusal::NoNumber},
        {decimal, "12,5", 0, 4, "3,7", "3,7", Refusal::None},  // over a selection that held the separator
        {decimal, "-5", 0, 2, "-3", "-3", Refusal::None},
        {decimal, "12", 0, 0, "-", "-12", Refusal::None},
        {decimal, "12", 1, 1, "-", "", Refusal::NoNumber},
        {decimal, "-12", 0, 0, "5", "", Refusal::NoNumber},  // no digit before the sign
        {decimal, "", 0, 0, "--5", "", Refusal::NoNumber},
        {decimal, "", 0, 0, "1e400", "", Refusal::NoNumber},
        {decimal, "", 0, 0, "0x1F", "", Refusal::NoNumber},
        {decimal, "", 0, 0, "1 000", "", Refusal::NoNumber},
        {decimal, "", 0, 0, QString::fromUtf8("٤٢"), "", Refusal::NoNumber},
        {decimal, "", 0, 0, "1.234,50", "", Refusal::NoNumber},
        {hours, "", 0, 0, "2.5", "", Refusal::Decimals},
        {hours, "", 0, 0, "1,5", "", Refusal::Decimals},
        {hours, "", 0, 0, "-1", "", Refusal::NoNumber},
        {hours, "12345", 5, 5, "6", "123456", Refusal::None},
        {hours, "123456", 6, 6, "7", "", Refusal::TooManyDigits},
        {hours, "123456", 0, 6, "7", "7", Refusal::None},
        // The text around what goes in is not judged: a stored "2.5" takes a digit.
        {hours, "2.5", 3, 3, "1", "2.51", Refusal::None},
    };
    for (const auto& c : cases) {
        const NumberEntry::Outcome o = c.rule.Insert(c.text, c.from, c.to, c.typed);
        const std::string what = (c.text + " + " + c.typed).toStdString();
        EXPECT_EQ(o.refusal, c.refusal) << what;
        EXPECT_EQ(o.text, c.refusal == Refusal::None ? c.result : c.text) << what;
    }
    EXPECT_EQ(decimal.Insert("12", 0, 0, "-").cursor, 1);
    EXPECT_EQ(decimal.Insert("12", 2, 2, ".5").cursor, 4);
}

}  // namespace
