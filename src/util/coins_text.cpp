/*
 * Picks a form by size and does the shortening in integers, so 999,999 becomes 9,999 tenths and
 * reads "999.9k" instead of rounding up to a thousand.
 */
#include "util/coins_text.h"

#include <cstdio>

namespace {
constexpr long long kLongestWhole = 99'999;

std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: 1234567 gets its commas at
    // 4, then at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// `value` / `unit`, cut (not rounded) to `decimals` places, and the unit's letter.
std::string shortened(long long value, long long unit, int decimals, char letter) {
    long long scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const long long cut = value * scale / unit;
    char text[32];
    // The remainder is padded with zeros: 1,050,000 is cut to 105 and reads "1.05M", where plain
    // %lld would give "1.5M".
    std::snprintf(text, sizeof text, "%lld.%0*lld%c", cut / scale, decimals, cut % scale, letter);
    return text;
}
}  // namespace

std::string coinsText(long long coins) {
    if (coins < 0) return "-" + coinsText(-coins);
    if (coins <= kLongestWhole) return grouped(coins);
    if (coins < 1'000'000) return shortened(coins, 1'000, 1, 'k');
    if (coins < 10'000'000) return shortened(coins, 1'000'000, 2, 'M');
    if (coins < 1'000'000'000) return shortened(coins, 1'000'000, 1, 'M');
    return shortened(coins, 1'000'000'000, 1, 'B');
}
