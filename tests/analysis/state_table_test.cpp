// The state table across its growth and from any starting size: it keeps only tags and indexes
// and is made again from the caller's keys as it grows, so a slip there loses or repeats states
// without changing a par.
#include "analysis/solver/state_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// Distinct keys that differ only in their last word, so every word of a key takes part.
std::vector<uint64_t> keysOf(std::size_t count, std::size_t words) {
    std::vector<uint64_t> keys(count * words, 0x5555'5555'5555'5555ULL);
    for (std::size_t k = 0; k < count; ++k) keys[k * words + words - 1] = k * 0x9e37'79b9ULL;
    return keys;
}

// `lastNeed`: the slots the thread's last search needed, which the table starts at; 0 for a
// first search.
template <int W>
void expectEachKeyOnce(int words, std::size_t lastNeed) {
    // Enough keys for a table at the first size to grow a few times.
    constexpr std::size_t count = 600'000;
    const std::vector<uint64_t> keys = keysOf(count, static_cast<std::size_t>(words));
    state_slots::rememberNeed(lastNeed);
    StateTable<W> table(words);
    std::vector<uint64_t> kept;
    for (std::size_t k = 0; k < count; ++k) {
        const std::span<const uint64_t> key(keys.data() + k * words, words);
        const auto insertion = table.insert(key, kept);
        ASSERT_TRUE(insertion.inserted) << "key " << k << ", " << words << " words";
        ASSERT_EQ(insertion.index, k);
        kept.insert(kept.end(), key.begin(), key.end());
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto insertion = table.insert({keys.data() + k * words, std::size_t(words)}, kept);
        ASSERT_FALSE(insertion.inserted) << "key " << k << ", " << words << " words";
        ASSERT_EQ(insertion.index, k);
    }
    EXPECT_EQ(table.size(), count);
}

TEST(StateTable, FindsEveryKeyUnderItsIndexFromAnyStartingSize) {
    // From the first size, through every kind of growth; and from a last search's size larger
    // than the keys need.
    for (const std::size_t lastNeed : {std::size_t{0}, std::size_t{1} << 21}) {
        SCOPED_TRACE(lastNeed);
        expectEachKeyOnce<1>(1, lastNeed);
        expectEachKeyOnce<2>(2, lastNeed);
        expectEachKeyOnce<3>(3, lastNeed);
        expectEachKeyOnce<4>(4, lastNeed);
        expectEachKeyOnce<0>(6, lastNeed);
    }
}
}  // namespace
