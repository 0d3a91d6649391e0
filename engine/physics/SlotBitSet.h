#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The candidates of one physics query: one bit per collider slot, set by the broad phase and
// gathered, in slot order, by the query. Gathering clears what it reads, so the set is empty
// between queries and a query never pays for clearing it.
//
// Layout. Slot s is bit s % 60 of 64-bit word s / 60; the four top bits of every word are
// spare, never a slot's. A word is kept as two 32-bit halves (2w: its low bits, 2w + 1: its high
// bits) because the broad phase's four-lane circle test writes one 32-bit value per lane. The
// spare bits let a gather set them and scan any word without testing it for zero first.
class SlotBitSet {
public:
    static constexpr uint32_t kSlotsPerWord = 60;
    static constexpr uint64_t kSpareBits = ~uint64_t{0} << kSlotsPerWord;

    // The half that holds a slot's bit, and the bit within that half.
    static uint32_t HalfOf(uint32_t slot) { return 2 * (slot / kSlotsPerWord) + slot % kSlotsPerWord / 32; }
    static uint32_t BitOf(uint32_t slot) { return uint32_t{1} << (slot % kSlotsPerWord % 32); }

    // Makes room for slots [0, slots). Called where the number of slots changes, so that
    // setting needs no check; the set stays empty.
    void Fit(size_t slots);
    size_t slotCapacity() const { return halves_.size() / 2 * kSlotsPerWord; }

    void Set(uint32_t slot) { halves_[HalfOf(slot)] |= BitOf(slot); }
    // The halves themselves, for the broad phase's circle test, which ORs precomputed
    // (HalfOf, BitOf) pairs into them.
    uint32_t* halves() { return halves_.data(); }

    // The set slots in ascending order; the set is left empty. The span lives until the next
    // call.
    std::span<const uint32_t> TakeSlots();
    // table[slot] for the first `capacity` set slots in ascending order, written to out; returns
    // how many. The set is left empty. table holds one entry per slot (table.size() slots).
    template <class T>
    size_t TakeEntries(std::span<T* const> table, T** out, size_t capacity);

private:
    // A word from its two halves, which are cleared.
    static uint64_t TakeWord(uint32_t* halves) {
        const uint64_t word = halves[0] | uint64_t{halves[1]} << 32;
        halves[0] = 0;
        halves[1] = 0;
        return word;
    }
    // Writes value(bit) for each slot bit of a word, lowest first, and returns how many; up to
    // four places past those may be written as well.
    template <class T, class F>
    [[gnu::always_inline]] static size_t TakeBits(uint64_t word, T* out, F value);
    // The number of the lowest set bit of a word that is not zero (std::countr_zero would also
    // test for zero).
    static int LowestBit(uint64_t word) {
#if defined(__GNUC__) || defined(__clang__)
        return __builtin_ctzll(word);
#else
        return std::countr_zero(word);
#endif
    }

    std::vector<uint32_t> halves_;
    std::vector<uint32_t> slots_;  // TakeSlots' result
};

// The bit scan, with the loop unrolled. The word is read with its spare bits set, so it is never
// zero and the first four iterations (count trailing zeros, clear the lowest bit) need no test.
// Iterations that land on spare bits come after every slot bit and write past the results; the
// spare bits left over say how many of the four were spare. A word with more than four slots
// takes four more unrolled iterations under one branch and a loop only past eight: most words
// hold a few slots, and the exit of a short loop is a branch misprediction more often than not.
template <class T, class F>
[[gnu::always_inline]] inline size_t SlotBitSet::TakeBits(uint64_t word, T* out, F value) {
    // Set bits in each value of four bits (a bit count is a library call on the baseline x86-64
    // instruction set).
    static constexpr uint8_t kBitsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    static_assert(kSpareBits >> kSlotsPerWord == 0xF, "four unrolled iterations need four spare bits");
    word |= kSpareBits;
    for (int k = 0; k < 4; ++k) {
        out[k] = value(LowestBit(word));
        word &= word - 1;
    }
    size_t n = kBitsIn[word >> kSlotsPerWord];
    if ((word & ~kSpareBits) == 0) return n;
    for (int k = 0; k < 4; ++k) {
        out[n + static_cast<size_t>(k)] = value(LowestBit(word));
        word &= word - 1;
    }
    n += kBitsIn[word >> kSlotsPerWord];
    for (word &= ~kSpareBits; word != 0; word &= word - 1) out[n++] = value(LowestBit(word));
    return n;
}

template <class T>
size_t SlotBitSet::TakeEntries(std::span<T* const> table, T** out, size_t capacity) {
    const size_t words = halves_.size() / 2;
    if (words == 0 || capacity == 0) {
        std::fill(halves_.begin(), halves_.end(), 0);
        return 0;
    }
    T* const* here = table.data();
    uint32_t* at = halves_.data();
    uint32_t* const end = at + 2 * words;
    // An iteration on a spare bit reads an entry among the next word's first slots, so the fast
    // form takes only the words with 64 entries of the table from their start; the last few
    // take the careful loop below.
    const size_t slots = table.size();
    uint32_t* const roomyEnd = at + 2 * (slots >= 64 ? std::min(words, (slots - 64) / kSlotsPerWord + 1) : 0);
    T** written = out;
    // A word writes at most 60 + 4 places, so a run of words that has that much room left for
    // each needs no test of the room inside it.
    for (;;) {
        const size_t room = capacity - static_cast<size_t>(written - out);
        const size_t run = std::min(static_cast<size_t>(roomyEnd - at) / 2, room / (4 + kSlotsPerWord));
        if (run == 0) break;
        for (uint32_t* const runEnd = at + 2 * run; at != runEnd; at += 2, here += kSlotsPerWord) {
            written += TakeBits(TakeWord(at), written, [here](int bit) { return here[bit]; });
        }
    }
    size_t found = static_cast<size_t>(written - out);
    for (; at != end; at += 2, here += kSlotsPerWord) {
        for (uint64_t word = TakeWord(at); word != 0 && found < capacity; word &= word - 1) {
            out[found++] = here[LowestBit(word)];
        }
    }
    return found;
}

}  // namespace engine
