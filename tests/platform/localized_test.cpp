/*
 * Checks that Tr answers from the table last set and otherwise returns the English text passed in;
 * the table outlasts the calls, so the test ends by emptying it.
 */
#include "platform/Localized.h"

#include <gtest/gtest.h>

TEST(Localized, EnglishUnlessTheTableSaysOtherwise) {
    EXPECT_EQ(orv::Tr("wLogin.kLblLogin", "Login"), "Login");
    orv::SetLocalizationTable({{"wLogin.kLblLogin", "Accesso"}});
    EXPECT_EQ(orv::Tr("wLogin.kLblLogin", "Login"), "Accesso");
    EXPECT_EQ(orv::Tr("wLogin.kLblPassword", "Password"), "Password") << "a key the table lacks";
    EXPECT_EQ(orv::Tr(QString("wLogin.kLblLogin"), QString("Login")), "Accesso");
    orv::SetLocalizationTable({});
    EXPECT_EQ(orv::Tr("wLogin.kLblLogin", "Login"), "Login");
}
