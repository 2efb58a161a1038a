#pragma once
// The solver's set of seen states: fixed-width keys of 64-bit words in an open-addressing table.
// Each slot holds the key itself beside its index, so a probe costs one cache miss, not two. A
// state's index is its insertion order, which is also the breadth-first order in which the
// solver expands it. W is the words per key when fixed at compile time, so that hashing and
// comparing a key are a few unrolled instructions; 0 takes the width from the constructor.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

// Zeroed memory for a table's slots. A probe lands anywhere in it, so with small pages nearly
// every probe also misses the processor's cache of page addresses: it asks the system for huge
// pages where there are any. The thread keeps the two largest buffers it freed, for the old and
// new slots of its next table as it grows: fresh memory costs a page fault per page, a reused
// buffer only its clearing.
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
inline uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace state_slots

template <int W = 0>
class StateTable {
public:
    explicit StateTable(int wordsPerKey)
        : words_(static_cast<std::size_t>(wordsPerKey)),
          slots_(initialSlots() * stride()),
          mask_(initialSlots() - 1) {
        assert(wordsPerKey > 0 && (W == 0 || W == wordsPerKey));
    }
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    struct Insertion {
        uint32_t index;
        bool inserted;  // false: the key was already there under `index`
    };
    Insertion insert(std::span<const uint64_t> key) { return insert(key.data(), hash(key.data())); }
    // The same with the key's hash already taken; `prefetch` takes it and starts loading the
    // slot, so a batch of keys waits for memory once rather than once per key.
    Insertion insert(const uint64_t* key, uint64_t hash) {
        // Kept at most half full, so probes stay short.
        if ((static_cast<uint64_t>(count_) + 1) * 2 > mask_ + 1) grow();
        for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            uint64_t* entry = slots_.data() + slot * stride();
            if (entry[words()] == 0) {
                for (std::size_t w = 0; w < words(); ++w) entry[w] = key[w];
                entry[words()] = count_ + 1;
                return {count_++, true};
            }
            uint64_t differ = 0;
            for (std::size_t w = 0; w < words(); ++w) differ |= entry[w] ^ key[w];
            if (differ == 0) return {static_cast<uint32_t>(entry[words()] - 1), false};
        }
    }
    uint64_t prefetch(const uint64_t* key) const {
        const uint64_t h = hash(key);
        __builtin_prefetch(slots_.data() + (h & mask_) * stride());
        return h;
    }

    uint32_t size() const { return count_; }
    int wordsPerKey() const { return static_cast<int>(words()); }

private:
    // Each doubling reads the old slots and clears and fills new ones: a search of some ten
    // thousand states and more spends less time starting at about a megabyte than growing into
    // it, and a small one loses little clearing it.
    static constexpr std::size_t kInitialBytes = std::size_t{1} << 20;
    std::size_t initialSlots() const {
        return std::bit_floor(std::max<std::size_t>(4096, kInitialBytes / (stride() * 8)));
    }

    std::size_t words() const { return W > 0 ? static_cast<std::size_t>(W) : words_; }
    std::size_t stride() const { return words() + 1; }  // the key, then index + 1 (0: empty)

    uint64_t hash(const uint64_t* key) const {
        uint64_t h = 0x9e3779b97f4a7c15ULL;
        for (std::size_t w = 0; w < words(); ++w)
            h = (h ^ key[w]) * 0xff51afd7ed558ccdULL + (h >> 29);
        return state_slots::mix(h);
    }

    void grow() {
        SlotBuffer old((mask_ + 1) * 2 * stride());
        old.swap(slots_);
        mask_ = (mask_ + 1) * 2 - 1;
        for (std::size_t at = 0; at < old.size(); at += stride()) {
            const uint64_t* entry = old.data() + at;
            if (entry[words()] == 0) continue;
            uint64_t slot = hash(entry) & mask_;
            while (slots_.data()[slot * stride() + words()] != 0) slot = (slot + 1) & mask_;
            for (std::size_t w = 0; w < stride(); ++w)
                slots_.data()[slot * stride() + w] = entry[w];
        }
    }

    std::size_t words_;
    uint32_t count_ = 0;
    SlotBuffer slots_;
    uint64_t mask_ = 0;
};
