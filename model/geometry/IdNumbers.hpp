#pragma once
// Dense numbers for ids, so that the graph passes over thousands of walls index arrays instead of hashing
// through node-based maps: an open-addressing table with linear probing, grown at half full.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/Uuid.hpp"

namespace tavrelo::detail {

// Both halves of the id reach every bit of the hash, so that ids written by hand with long runs of zeros
// (as a plan description may hold) still spread over the table.
inline std::uint64_t mixedHash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a ^ (b * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct IdKey {
    static std::uint64_t word(const Uuid& id, std::size_t offset) {
        std::uint64_t value;
        std::memcpy(&value, id.bytes().data() + offset, 8);
        return value;
    }
    static std::uint64_t hash(const Uuid& id) { return mixedHash(word(id, 0), word(id, 8)); }
    static bool equal(const Uuid& a, const Uuid& b) {
        return word(a, 0) == word(b, 0) && word(a, 8) == word(b, 8);
    }
};

struct PairKey {
    static std::uint64_t hash(std::uint64_t key) { return mixedHash(key, key >> 32); }
    static bool equal(std::uint64_t a, std::uint64_t b) { return a == b; }
};

// Gives each distinct key the next number, 0, 1, 2, ... in the order keys are first met.
template <class Key, class Traits> class Numbers {
public:
    explicit Numbers(std::size_t expected = 8) { resize(capacityFor(expected)); }

    // The key's number, given now when it has none yet.
    std::uint32_t number(const Key& key) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        std::size_t slot = Traits::hash(key) & mask_;
        while (slots_[slot] != empty) {
            if (Traits::equal(keys_[slots_[slot]], key)) return slots_[slot];
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = static_cast<std::uint32_t>(count_);
        keys_.push_back(key);
        return static_cast<std::uint32_t>(count_++);
    }

    // Gives the key a number; false when it had one already.
    bool insert(const Key& key) {
        const std::size_t before = count_;
        number(key);
        return count_ > before;
    }

    // Whether the key was given a number, and which.
    std::optional<std::uint32_t> find(const Key& key) const {
        std::size_t slot = Traits::hash(key) & mask_;
        while (slots_[slot] != empty) {
            if (Traits::equal(keys_[slots_[slot]], key)) return slots_[slot];
            slot = (slot + 1) & mask_;
        }
        return std::nullopt;
    }

    bool contains(const Key& key) const { return find(key).has_value(); }
    std::size_t size() const { return count_; }

private:
    static constexpr std::uint32_t empty = 0xFFFFFFFFu;

    static std::size_t capacityFor(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        return capacity;
    }

    void resize(std::size_t capacity) {
        slots_.assign(capacity, empty);
        mask_ = capacity - 1;
        keys_.reserve(capacity / 2);
    }

    void grow() {
        resize(slots_.size() * 2);
        for (std::uint32_t n = 0; n < count_; ++n) {
            std::size_t slot = Traits::hash(keys_[n]) & mask_;
            while (slots_[slot] != empty)
                slot = (slot + 1) & mask_;
            slots_[slot] = n;
        }
    }

    std::vector<std::uint32_t> slots_; // numbers of the keys, or empty
    std::vector<Key> keys_;            // by number
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

using IdNumbers = Numbers<Uuid, IdKey>;
using PairNumbers = Numbers<std::uint64_t, PairKey>;

// A key for the unordered pair of two numbers.
inline std::uint64_t unorderedPair(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{b} << 32) | a : (std::uint64_t{a} << 32) | b;
}

} // namespace tavrelo::detail
