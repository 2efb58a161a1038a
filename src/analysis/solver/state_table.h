#pragma once
// The solver's set of seen states: fixed-width keys of 64-bit words in an open-addressing table.
// Each slot holds the key itself beside its index, so a probe costs one cache miss, not two. A
// state's index is its insertion order, which is also the breadth-first order in which the
// solver expands it.
#include <cstdint>
#include <span>
#include <vector>

class StateTable {
public:
    explicit StateTable(int wordsPerKey);
    ~StateTable();
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    struct Insertion {
        uint32_t index;
        bool inserted;  // false: the key was already there under `index`
    };
    Insertion insert(std::span<const uint64_t> key) { return insert(key, hash(key.data())); }
    // The same with the key's hash already taken; `prefetch` takes it and starts loading the
    // slot, so a batch of keys waits for memory once rather than once per key.
    Insertion insert(std::span<const uint64_t> key, uint64_t hash);
    uint64_t prefetch(std::span<const uint64_t> key) const;

    uint32_t size() const { return count_; }
    int wordsPerKey() const { return words_; }

private:
    uint64_t hash(const uint64_t* key) const;
    void grow();

    int words_;
    std::size_t stride_;  // words per slot: the key, then index + 1 (0 marks an empty slot)
    uint32_t count_ = 0;
    std::vector<uint64_t> slots_;
    uint64_t mask_ = 0;
};
