#include "analysis/solver/state_table.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// A thread keeps two tables' memory for its next search, each up to this many words.
constexpr std::size_t kSpareWords = std::size_t{1} << 22;

constexpr std::size_t kPageWords = kHugePageBytes / sizeof(uint64_t);

// Small tables stay in small pages: a huge page is cleared whole at its first touch.
std::align_val_t alignmentFor(std::size_t capacity) {
    return std::align_val_t{capacity >= kPageWords ? kHugePageBytes : 64};
}

// Large buffers in whole huge pages, so that the advice covers their ends too.
std::size_t capacityFor(std::size_t words) {
    return words >= kPageWords ? (words + kPageWords - 1) / kPageWords * kPageWords : words;
}

uint64_t* allocateWords(std::size_t capacity) {
    const std::size_t bytes = capacity * sizeof(uint64_t);
    void* memory = ::operator new(bytes, alignmentFor(capacity));
#ifdef MADV_HUGEPAGE
    if (capacity >= kPageWords) madvise(memory, bytes, MADV_HUGEPAGE);  // advice: all works without
#endif
    return static_cast<uint64_t*>(memory);
}

void freeWords(uint64_t* words, std::size_t capacity) {
    if (words) ::operator delete(words, alignmentFor(capacity));
}

struct Spare {
    uint64_t* words = nullptr;
    std::size_t capacity = 0;
    ~Spare() { freeWords(words, capacity); }
};
// Two: a table that grows holds its old slots and its new ones at once.
thread_local Spare spares[2];

// The smallest spare that holds `words`, or none.
Spare* spareFor(std::size_t words) {
    Spare* best = nullptr;
    for (Spare& spare : spares)
        if (spare.capacity >= words && (!best || spare.capacity < best->capacity)) best = &spare;
    return best;
}
}  // namespace

namespace state_slots {
namespace {
// At most half the largest spare: a table that starts there grows once in spare memory.
constexpr std::size_t kMostStartSlots = kSpareWords / 2;
thread_local std::size_t lastNeed = 0;
}  // namespace

std::size_t startSlots(std::size_t fewest, std::size_t slotWords) {
    return std::clamp(lastNeed, fewest,
                      std::max(fewest, std::bit_floor(kMostStartSlots / slotWords)));
}

void rememberNeed(std::size_t slots) {
    lastNeed = slots;
}
}  // namespace state_slots

SlotBuffer::SlotBuffer(std::size_t words) : size_(words) {
    if (Spare* spare = spareFor(words)) {
        words_ = std::exchange(spare->words, nullptr);
        capacity_ = std::exchange(spare->capacity, 0);
    } else {
        capacity_ = capacityFor(words);
        words_ = allocateWords(capacity_);
    }
    std::fill(words_, words_ + words, 0);
}

SlotBuffer::~SlotBuffer() {
    Spare& smallest = spares[0].capacity <= spares[1].capacity ? spares[0] : spares[1];
    if (capacity_ <= kSpareWords && capacity_ > smallest.capacity) {
        std::swap(words_, smallest.words);
        std::swap(capacity_, smallest.capacity);
    }
    freeWords(words_, capacity_);
}

void SlotBuffer::swap(SlotBuffer& other) noexcept {
    std::swap(words_, other.words_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}
