#pragma once
// The solver's set of seen states: fixed-width keys of 64-bit words stored back to back, found
// through an open-addressing table of indexes. A state's index is its insertion order, which is
// also the breadth-first order in which the solver expands it.
#include <cstdint>
#include <span>
#include <vector>

class StateTable {
public:
    explicit StateTable(int wordsPerKey);

    struct Insertion {
        uint32_t index;
        bool inserted;  // false: the key was already there under `index`
    };
    Insertion insert(std::span<const uint64_t> key);

    std::span<const uint64_t> key(uint32_t index) const;
    uint32_t size() const { return count_; }
    int wordsPerKey() const { return words_; }

private:
    uint64_t hash(std::span<const uint64_t> key) const;
    bool equalAt(uint32_t index, std::span<const uint64_t> key) const;
    void grow();

    int words_;
    uint32_t count_ = 0;
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> slots_;  // index + 1; 0 marks an empty slot
    uint64_t mask_ = 0;
};
