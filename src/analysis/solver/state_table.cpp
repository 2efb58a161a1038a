#include "analysis/solver/state_table.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr uint32_t kInitialSlots = 1u << 12;
// A thread keeps one table's memory for its next search, up to this many words: fresh memory
// costs a page fault per page, a reused buffer only its clearing.
constexpr std::size_t kSpareWords = std::size_t{1} << 23;

thread_local std::vector<uint64_t> spareSlots;

std::vector<uint64_t> zeroedSlots(std::size_t words) {
    std::vector<uint64_t> slots;
    if (spareSlots.capacity() >= words) slots.swap(spareSlots);
    slots.assign(words, 0);
    return slots;
}

void keepSpare(std::vector<uint64_t>& slots) {
    if (slots.capacity() <= kSpareWords && slots.capacity() > spareSlots.capacity())
        spareSlots.swap(slots);
}

uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

StateTable::StateTable(int wordsPerKey)
    : words_(wordsPerKey),
      stride_(static_cast<std::size_t>(wordsPerKey) + 1),
      slots_(zeroedSlots(kInitialSlots * stride_)),
      mask_(kInitialSlots - 1) {
    assert(wordsPerKey > 0);
}

StateTable::~StateTable() {
    keepSpare(slots_);
}

uint64_t StateTable::hash(const uint64_t* key) const {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (int w = 0; w < words_; ++w) h = (h ^ key[w]) * 0xff51afd7ed558ccdULL + (h >> 29);
    return mix(h);
}

uint64_t StateTable::prefetch(std::span<const uint64_t> key) const {
    const uint64_t h = hash(key.data());
    __builtin_prefetch(slots_.data() + (h & mask_) * stride_);
    return h;
}

StateTable::Insertion StateTable::insert(std::span<const uint64_t> key, uint64_t hash) {
    assert(static_cast<int>(key.size()) == words_);
    // Kept at most half full, so probes stay short.
    if ((static_cast<uint64_t>(count_) + 1) * 2 > mask_ + 1) grow();
    for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        uint64_t* entry = slots_.data() + slot * stride_;
        if (entry[words_] == 0) {
            std::copy(key.begin(), key.end(), entry);
            entry[words_] = count_ + 1;
            return {count_++, true};
        }
        uint64_t differ = 0;
        for (int w = 0; w < words_; ++w) differ |= entry[w] ^ key[w];
        if (differ == 0) return {static_cast<uint32_t>(entry[words_] - 1), false};
    }
}

void StateTable::grow() {
    std::vector<uint64_t> old = zeroedSlots((mask_ + 1) * 2 * stride_);
    old.swap(slots_);
    mask_ = (mask_ + 1) * 2 - 1;
    for (std::size_t at = 0; at < old.size(); at += stride_) {
        const uint64_t* entry = old.data() + at;
        if (entry[words_] == 0) continue;
        uint64_t slot = hash(entry) & mask_;
        while (slots_[slot * stride_ + words_] != 0) slot = (slot + 1) & mask_;
        std::copy(entry, entry + stride_, slots_.data() + slot * stride_);
    }
    keepSpare(old);
}
