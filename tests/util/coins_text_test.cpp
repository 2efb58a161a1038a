/*
 * Checks coin texts against a table: commas below 100,000, then k, M or B with further digits cut
 * off, so 999,999 gives 999.9k and not 1000.0k.
 */
#include <gtest/gtest.h>

#include "util/coins_text.h"

TEST(CoinsText, GroupsThousandsThenShortensToThreeFiguresNeverRoundingUp) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},           {999, "999"},       {1000, "1,000"},     {12345, "12,345"},
        {99999, "99,999"},  {100000, "100.0k"}, {123456, "123.4k"},  {999999, "999.9k"},
        {1000000, "1.00M"}, {9999999, "9.99M"}, {12345678, "12.3M"}, {2000000000, "2.0B"},
        {-1500, "-1,500"},
    };
    for (const auto& [coins, shown] : cases) EXPECT_EQ(coinsText(coins), shown) << coins;
}
