#pragma once
// States by index, for a walk that needs each state's number (the measures' state graph):
// fixed-width keys of 64-bit words, found by an open-addressing table of one word a slot, a
// state's index beside a tag of its key's hash. The keys themselves are the caller's, in
// insertion order: a probe reads one only when the tags agree, which is nearly always a key seen
// before, and the table stays small to clear and to grow. A state's index is its insertion
// order. W is the words per key when fixed at compile time, so that hashing and comparing
// a key are a few unrolled instructions; 0 takes the width from the constructor.
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Zeroed memory for a table's slots. A probe lands anywhere in it, so with small pages nearly
// every probe also misses the processor's cache of page addresses: it asks the system for huge
// pages where there are any. Freed buffers are kept for the next tables of any thread, so the old
// and new slots of a growing table and the next search's reuse memory: fresh memory costs a page
// fault per page, a reused buffer only its clearing.
class SlotBuffer {
public:
    SlotBuffer() = default;
    explicit SlotBuffer(std::size_t words);
    ~SlotBuffer();
    SlotBuffer(const SlotBuffer&) = delete;
    SlotBuffer& operator=(const SlotBuffer&) = delete;
    void swap(SlotBuffer& other) noexcept;

    uint64_t* data() const { return words_; }
    std::size_t size() const { return size_; }

private:
    uint64_t* words_ = nullptr;
    std::size_t size_ = 0;      // words in use
    std::size_t capacity_ = 0;  // words held
};

namespace state_slots {
// A thread's next search is most often like its last one, as a pack or a generator's candidates
// are solved one after another: its table starts at the size the last one needed, in slots of
// `slotWords` words, and no smaller than `fewest`.
std::size_t startSlots(std::size_t fewest, std::size_t slotWords = 1);
void rememberNeed(std::size_t slots);

// Each growth clears and fills new slots: a search of some ten thousand states and more spends
// less time starting at a megabyte than growing into it, and a small one loses little clearing
// it. A table starts no smaller. Slot counts are powers of two: a key's slot is its hash masked.
inline std::size_t firstSlots(std::size_t slotWords) {
    return std::bit_floor((std::size_t{1} << 20) / sizeof(uint64_t) / slotWords);
}
// Kept at most half full, so probes stay short.
inline bool full(uint64_t count, std::size_t slots) {
    return (count + 1) * 2 > slots;
}
// The growth from a megabyte goes to four times that: a search that outgrows a megabyte mostly
// runs to hundreds of thousands of states, and each growth skipped saves filling the slots again.
inline std::size_t grownSlots(std::size_t slots, std::size_t slotWords) {
    return slots * (slots == firstSlots(slotWords) ? 4 : 2);
}

inline uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A key's hash; `lastMask` is and-ed into its last word. Probes are cache misses, so a hash that
// spreads keys evenly pays for its multiplications: a cheaper one measured slower.
inline uint64_t hashKey(const uint64_t* key, std::size_t words, uint64_t lastMask = ~uint64_t{0}) {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t w = 0; w < words; ++w) {
        const uint64_t k = w + 1 == words ? key[w] & lastMask : key[w];
        h = (h ^ k) * 0xff51afd7ed558ccdULL + (h >> 29);
    }
    return mix(h);
}
}  // namespace state_slots

template <int W = 0>
class StateTable {
public:
    explicit StateTable(int wordsPerKey)
        : words_(static_cast<std::size_t>(wordsPerKey)),
          slots_(state_slots::startSlots(state_slots::firstSlots(1))),
          mask_(slots_.size() - 1) {
        assert(wordsPerKey > 0 && (W == 0 || W == wordsPerKey));
    }
    // The slots that would hold this search's states at most half full.
    ~StateTable() { state_slots::rememberNeed(std::bit_ceil((uint64_t{count_} + 1) * 2)); }
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    struct Insertion {
        uint32_t index;
        bool inserted;  // false: the key was already there under `index`
    };
    // `keys` are the keys inserted so far, one after another in insertion order: the caller
    // keeps them, and appends a key when it is inserted, before the next insertion.
    Insertion insert(std::span<const uint64_t> key, std::span<const uint64_t> keys) {
        if (state_slots::full(count_, mask_ + 1)) grow(keys.data());
        const uint64_t hash = this->hash(key.data());
        const Probe probe = locate(key.data(), keys.data(), hash);
        if (probe.found) return {probe.index, false};
        slots_.data()[probe.slot] = (hash >> 32) << 32 | (uint64_t{count_} + 1);
        return {count_++, true};
    }
    // The index of a key inserted before; nothing for a new one.
    std::optional<uint32_t> find(std::span<const uint64_t> key,
                                 std::span<const uint64_t> keys) const {
        const Probe probe = locate(key.data(), keys.data(), hash(key.data()));
        if (!probe.found) return std::nullopt;
        return probe.index;
    }

    uint32_t size() const { return count_; }
    int wordsPerKey() const { return static_cast<int>(words()); }

private:
    std::size_t words() const { return W > 0 ? static_cast<std::size_t>(W) : words_; }

    uint64_t hash(const uint64_t* key) const { return state_slots::hashKey(key, words()); }

    struct Probe {
        uint64_t slot;   // the empty slot the key would take, when not found
        uint32_t index;  // when found
        bool found;
    };
    Probe locate(const uint64_t* key, const uint64_t* keys, uint64_t hash) const {
        const uint64_t tag = hash >> 32;
        for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const uint64_t entry = slots_.data()[slot];
            if (entry == 0) return {slot, 0, false};
            if (entry >> 32 != tag) continue;
            const auto index = static_cast<uint32_t>(entry) - 1;
            const uint64_t* seen = keys + index * words();
            uint64_t differ = 0;
            for (std::size_t w = 0; w < words(); ++w) differ |= seen[w] ^ key[w];
            if (differ == 0) return {slot, index, true};
        }
    }

    // The slots are made again from the keys, read in order.
    void grow(const uint64_t* keys) {
        const std::size_t slots = state_slots::grownSlots(mask_ + 1, 1);
        SlotBuffer bigger(slots);
        bigger.swap(slots_);
        mask_ = slots - 1;
        for (uint32_t index = 0; index < count_; ++index) {
            const uint64_t h = hash(keys + index * words());
            uint64_t slot = h & mask_;
            while (slots_.data()[slot] != 0) slot = (slot + 1) & mask_;
            slots_.data()[slot] = (h >> 32) << 32 | (uint64_t{index} + 1);
        }
    }

    std::size_t words_;
    uint32_t count_ = 0;
    // Per slot, the high half of its key's hash above its key's index + 1 (0: empty).
    SlotBuffer slots_;
    uint64_t mask_ = 0;
};
