#include "engine/physics/SlotBitSet.h"

namespace engine {

void SlotBitSet::Fit(size_t slots) {
    // Every gather leaves the words it read at zero, so the words kept are clear.
    halves_.resize(2 * ((slots + kSlotsPerWord - 1) / kSlotsPerWord), 0);
}

std::span<const uint32_t> SlotBitSet::TakeSlots() {
    // Only slot numbers are written here; callers look up what they need afterwards, all at once.
    const size_t words = halves_.size() / 2;
    slots_.resize(words * kSlotsPerWord + 4);
    uint32_t* const out = slots_.data();
    uint32_t* const halves = halves_.data();
    size_t found = 0;
    for (size_t w = 0; w < words; ++w) {
        const auto base = static_cast<uint32_t>(w * kSlotsPerWord);
        found += TakeBits(TakeWord(halves + 2 * w), out + found,
                          [base](int bit) { return base + static_cast<uint32_t>(bit); });
    }
    return {out, found};
}

}  // namespace engine
