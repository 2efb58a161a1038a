/*
 * Checks how level numbers become four-digit names, how many zeros go in front of a number, and
 * how the number in an old name is padded again.
 */
#include "authoring/naming_numbers_helper.h"

#include <gtest/gtest.h>

namespace {

TEST(NamingNumbersHelper, NamesAreFourDigitsWideAfterThePrefix) {
    struct Case {
        int number;
        const char* name;
    };
    // The cases sit around each change in digit count, up to 1000, which needs no zeros.
    const Case cases[] = {{1, "Qel0001"},   {7, "Qel0007"},   {10, "Qel0010"},  {58, "Qel0058"},
                          {100, "Qel0100"}, {999, "Qel0999"}, {1000, "Qel1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(NamingNumbersHelper::getNameFromNumber(c.number, "Qel"), c.name) << c.number;
}

TEST(NamingNumbersHelper, TheZerosKeepTheirOldTable) {
    EXPECT_EQ(NamingNumbersHelper::getZerosString(1), "000");
    EXPECT_EQ(NamingNumbersHelper::getZerosString(2), "00");
    EXPECT_EQ(NamingNumbersHelper::getZerosString(3), "0");
    // A length of four gives three zeros again, not an empty string.
    EXPECT_EQ(NamingNumbersHelper::getZerosString(4), "000");
}

TEST(NamingNumbersHelper, AnOldNamesNumberIsFilledAgain) {
    // The text form finds the number with or without an extension; the last case passes the number
    // directly.
    EXPECT_EQ(NamingNumbersHelper::formatNameString(2, std::string("Qel12.json")), "0012");
    EXPECT_EQ(NamingNumbersHelper::formatNameString(2, std::string("Qel7")), "0007");
    EXPECT_EQ(NamingNumbersHelper::formatNameString(2, 58), "0058");
}

}  // namespace
