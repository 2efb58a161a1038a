#include "analysis/solver/state_table.h"

namespace {
// A thread keeps one table's memory for its next search, up to this many words.
constexpr std::size_t kSpareWords = std::size_t{1} << 23;

thread_local std::vector<uint64_t> spareSlots;
}  // namespace

namespace state_slots {
std::vector<uint64_t> zeroed(std::size_t words) {
    std::vector<uint64_t> slots;
    if (spareSlots.capacity() >= words) slots.swap(spareSlots);
    slots.assign(words, 0);
    return slots;
}

void keepSpare(std::vector<uint64_t>& slots) {
    if (slots.capacity() <= kSpareWords && slots.capacity() > spareSlots.capacity())
        spareSlots.swap(slots);
}
}  // namespace state_slots
