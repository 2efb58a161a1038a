#include "analysis/solver/state_table.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Buffers of up to this many words are kept for the next table.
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
};
// Freed buffers wait on one shelf for the next table of any thread, so that a few searches at a
// time (a board's pars) keep a few buffers, not a pair per thread that ever searched. The
// smallest go first past this many words in all.
constexpr std::size_t kShelfWords = std::size_t{1} << 25;
class Shelf {
public:
    ~Shelf() {
        for (const Spare& spare : spares_) freeWords(spare.words, spare.capacity);
    }
    // The smallest buffer that holds `words`, or none.
    Spare take(std::size_t words) {
        std::lock_guard lock(mutex_);
        auto best = spares_.end();
        for (auto it = spares_.begin(); it != spares_.end(); ++it)
            if (it->capacity >= words && (best == spares_.end() || it->capacity < best->capacity))
                best = it;
        if (best == spares_.end()) return {};
        const Spare taken = *best;
        held_ -= taken.capacity;
        spares_.erase(best);
        return taken;
    }
    void give(Spare spare) {
        if (spare.capacity > kSpareWords) return freeWords(spare.words, spare.capacity);
        std::lock_guard lock(mutex_);
        spares_.push_back(spare);
        held_ += spare.capacity;
        while (held_ > kShelfWords) {
            const auto smallest = std::min_element(
                spares_.begin(), spares_.end(),
                [](const Spare& a, const Spare& b) { return a.capacity < b.capacity; });
            held_ -= smallest->capacity;
            freeWords(smallest->words, smallest->capacity);
            spares_.erase(smallest);
        }
    }

private:
    std::mutex mutex_;
    std::vector<Spare> spares_;
    std::size_t held_ = 0;  // words
};
Shelf shelf;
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
    if (const Spare spare = shelf.take(words); spare.words) {
        words_ = spare.words;
        capacity_ = spare.capacity;
    } else {
        capacity_ = capacityFor(words);
        words_ = allocateWords(capacity_);
    }
    std::fill(words_, words_ + words, 0);
}

SlotBuffer::~SlotBuffer() {
    if (words_) shelf.give({words_, capacity_});
}

void SlotBuffer::swap(SlotBuffer& other) noexcept {
    std::swap(words_, other.words_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}
