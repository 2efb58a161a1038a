#include "analysis/solver/state_table.h"

#include <algorithm>
#include <new>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// A thread keeps one table's memory for its next search, up to this many words.
constexpr std::size_t kSpareWords = std::size_t{1} << 23;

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
thread_local Spare spare;
}  // namespace

SlotBuffer::SlotBuffer(std::size_t words) : size_(words) {
    if (spare.capacity >= words) {
        words_ = std::exchange(spare.words, nullptr);
        capacity_ = std::exchange(spare.capacity, 0);
    } else {
        capacity_ = capacityFor(words);
        words_ = allocateWords(capacity_);
    }
    std::fill(words_, words_ + words, 0);
}

SlotBuffer::~SlotBuffer() {
    if (capacity_ <= kSpareWords && capacity_ > spare.capacity) {
        std::swap(words_, spare.words);
        std::swap(capacity_, spare.capacity);
    }
    freeWords(words_, capacity_);
}

void SlotBuffer::swap(SlotBuffer& other) noexcept {
    std::swap(words_, other.words_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}
