#include "analysis/solver/state_table.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr uint32_t kInitialSlots = 1u << 12;

uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

StateTable::StateTable(int wordsPerKey)
    : words_(wordsPerKey), slots_(kInitialSlots, 0), mask_(kInitialSlots - 1) {
    assert(wordsPerKey > 0);
}

uint64_t StateTable::hash(std::span<const uint64_t> key) const {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (uint64_t word : key) h = mix(h ^ word);
    return h;
}

bool StateTable::equalAt(uint32_t index, std::span<const uint64_t> key) const {
    return std::equal(key.begin(), key.end(),
                      keys_.begin() + static_cast<std::ptrdiff_t>(index) * words_);
}

std::span<const uint64_t> StateTable::key(uint32_t index) const {
    assert(index < count_);
    return {keys_.data() + static_cast<std::size_t>(index) * words_,
            static_cast<std::size_t>(words_)};
}

StateTable::Insertion StateTable::insert(std::span<const uint64_t> key) {
    assert(static_cast<int>(key.size()) == words_);
    // Kept at most half full, so probes stay short.
    if ((static_cast<uint64_t>(count_) + 1) * 2 > slots_.size()) grow();
    for (uint64_t slot = hash(key) & mask_;; slot = (slot + 1) & mask_) {
        uint32_t entry = slots_[slot];
        if (entry == 0) {
            slots_[slot] = count_ + 1;
            keys_.insert(keys_.end(), key.begin(), key.end());
            return {count_++, true};
        }
        if (equalAt(entry - 1, key)) return {entry - 1, false};
    }
}

void StateTable::grow() {
    std::vector<uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (uint32_t index = 0; index < count_; ++index) {
        uint64_t slot = hash(key(index)) & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = index + 1;
    }
}
