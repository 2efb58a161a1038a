// The state table and the solver's seen set across their growth and from any starting size: the
// table keeps only tags and indexes and is made again from the caller's keys, the set keeps the
// keys in its slots and is made again from them, so a slip there loses or repeats states without
// changing a par.
#include "analysis/solver/state_table.h"

#include "analysis/solver/state_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// Distinct keys that differ only in their last word, so every word of a key takes part; each
// key's last bit is clear, as a search board leaves it.
std::vector<uint64_t> keysOf(std::size_t count, std::size_t words) {
    std::vector<uint64_t> keys(count * words, 0x5555'5555'5555'5555ULL);
    for (std::size_t k = 0; k < count; ++k) keys[k * words + words - 1] = k * 0x9e37'79b9ULL;
    return keys;
}

// Enough keys for a table at the first size to grow a few times.
constexpr std::size_t count = 600'000;

// The keys for a table that starts where the thread's last search left it: `lastNeed` slots, or
// 0 for a first search.
std::vector<uint64_t> keysAfter(std::size_t lastNeed, int words) {
    state_slots::rememberNeed(lastNeed);
    return keysOf(count, static_cast<std::size_t>(words));
}

template <int W>
void expectEachKeyOnce(int words, std::size_t lastNeed) {
    const std::vector<uint64_t> keys = keysAfter(lastNeed, words);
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

template <int W>
void expectSetHoldsEachKeyOnce(int words, std::size_t lastNeed) {
    const std::vector<uint64_t> keys = keysAfter(lastNeed, words);
    StateSet<W> seen(words);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < count; ++k) {
            const uint64_t* key = keys.data() + k * static_cast<std::size_t>(words);
            ASSERT_EQ(seen.insert(key, seen.prefetch(key)), pass == 0)
                << "key " << k << ", " << words << " words, pass " << pass;
        }
    EXPECT_EQ(seen.size(), count);
}

TEST(StateTable, FindsEveryKeyOnceFromAnyStartingSize) {
    // From the first size, through every kind of growth; and from a last search's size larger
    // than the keys need.
    for (const std::size_t lastNeed : {std::size_t{0}, std::size_t{1} << 21}) {
        SCOPED_TRACE(lastNeed);
        expectEachKeyOnce<1>(1, lastNeed);
        expectEachKeyOnce<2>(2, lastNeed);
        expectEachKeyOnce<3>(3, lastNeed);
        expectEachKeyOnce<4>(4, lastNeed);
        expectEachKeyOnce<0>(6, lastNeed);
        expectSetHoldsEachKeyOnce<1>(1, lastNeed);
        expectSetHoldsEachKeyOnce<2>(2, lastNeed);
        expectSetHoldsEachKeyOnce<3>(3, lastNeed);
        expectSetHoldsEachKeyOnce<4>(4, lastNeed);
        expectSetHoldsEachKeyOnce<0>(6, lastNeed);
    }
}
}  // namespace
