/*
 * Keeps the names of the 32 layers and a collision table with one 32-bit row per layer. Every pair
 * collides at first, and layer numbers outside 0..31 are ignored or answered with an empty name or
 * false.
 */
#include "engine/core/Layers.h"

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    matrix_.fill(0xFFFFFFFFu);
}

const std::string& Layers::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string kEmpty;
    return layer >= 0 && layer < 32 ? names_[static_cast<size_t>(layer)] : kEmpty;
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names_[static_cast<size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t v = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // Unknown names add nothing; with the starting names, "Water" and "UI" give 16 + 32 = 48.
        if (l >= 0) v |= 1u << l;
    }
    return LayerMask(v);
}

bool Layers::Collides(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix_[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void Layers::SetCollides(int a, int b, bool collides) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Written for both orders, keeping the table symmetric.
    auto set = [&](int x, int y) {
        if (collides) matrix_[static_cast<size_t>(x)] |= 1u << y;
        else matrix_[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

}  // namespace engine
