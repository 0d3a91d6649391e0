#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of the 32 scene layers, as a bit mask. Layer names live in the project settings
// (see LayerNames in the world) so that masks can be written by name in content.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        uint32_t v = 0;
        for (int l : layers) {
            if (l >= 0 && l < 32) v |= 1u << l;
        }
        return LayerMask(v);
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
