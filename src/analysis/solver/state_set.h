#pragma once
// The solver's set of seen states: fixed-width keys of 64-bit words kept in the slots of an
// open-addressing table, so that a probe reads one cache line and never a second array. A key's
// last bit is always clear (the search board leaves it free): a used slot carries it set, and an
// empty slot is all zero. The search keeps its keys in insertion order on its own; the set only
// answers "seen before?". W is the words per key when fixed at compile time, so that hashing and
// comparing a key are a few unrolled instructions; 0 takes the width from the constructor.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "analysis/solver/state_table.h"

template <int W = 0>
class StateSet {
public:
    explicit StateSet(int wordsPerKey)
        : words_(static_cast<std::size_t>(wordsPerKey)),
          slots_(state_slots::startSlots(state_slots::firstSlots(words()), words()) * words()),
          mask_(slots_.size() / words() - 1) {
        assert(wordsPerKey > 0 && (W == 0 || W == wordsPerKey));
    }
    // The slots that would hold this search's states at most half full.
    ~StateSet() { state_slots::rememberNeed(std::bit_ceil((uint64_t{count_} + 1) * 2)); }
    StateSet(const StateSet&) = delete;
    StateSet& operator=(const StateSet&) = delete;

    // Starts loading the key's slot and returns the key's hash for `insert`: a batch of keys
    // prefetched before any is inserted waits for memory once rather than once per key.
    uint64_t prefetch(const uint64_t* key) const {
        const uint64_t hash = hashOf(key);
        __builtin_prefetch(slots_.data() + (hash & mask_) * words());
        return hash;
    }
    // Adds the key of this hash; false when it was there already. Without `mayGrow` a set due to
    // grow takes the key in the slots it has, more than half full.
    bool insert(const uint64_t* key, uint64_t hash, bool mayGrow = true) {
        if (mayGrow && growsNext()) grow();
        const std::size_t words = this->words();
        const std::size_t last = words - 1;
        const uint64_t lastWord = key[last] | kUsed;
        for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            uint64_t* at = slots_.data() + slot * words;
            if (at[last] == 0) {
                std::copy_n(key, last, at);
                at[last] = lastWord;
                ++count_;
                return true;
            }
            uint64_t differ = at[last] ^ lastWord;
            for (std::size_t w = 0; w < last; ++w) differ |= at[w] ^ key[w];
            if (differ == 0) return false;
        }
    }

    // The next insert that may grow makes the slots again, two or four times as many.
    bool growsNext() const { return state_slots::full(count_, mask_ + 1); }
    std::size_t slots() const { return mask_ + 1; }
    std::size_t slotsAfterGrowth() const { return state_slots::grownSlots(slots(), words()); }
    // Seven eighths of the slots are taken: probes grow long, and soon none is free.
    bool crowded() const { return (uint64_t{count_} + 1) * 8 > (mask_ + 1) * 7; }

    uint32_t size() const { return count_; }
    std::uint64_t bytes() const { return slots_.size() * sizeof(uint64_t); }

private:
    static constexpr uint64_t kUsed = uint64_t{1} << 63;

    std::size_t words() const { return W > 0 ? static_cast<std::size_t>(W) : words_; }
    uint64_t hashOf(const uint64_t* key) const {
        return state_slots::hashKey(key, words(), ~kUsed);
    }

    // The slots are made again from the old ones.
    void grow() {
        const std::size_t words = this->words();
        const std::size_t slots = state_slots::grownSlots(mask_ + 1, words);
        SlotBuffer bigger(slots * words);
        bigger.swap(slots_);
        mask_ = slots - 1;
        for (std::size_t old = 0; old < bigger.size(); old += words) {
            const uint64_t* key = bigger.data() + old;
            if (key[words - 1] == 0) continue;
            uint64_t slot = hashOf(key) & mask_;
            while (slots_.data()[slot * words + words - 1] != 0) slot = (slot + 1) & mask_;
            std::copy_n(key, words, slots_.data() + slot * words);
        }
    }

    std::size_t words_;
    uint32_t count_ = 0;
    SlotBuffer slots_;
    uint64_t mask_ = 0;
};
