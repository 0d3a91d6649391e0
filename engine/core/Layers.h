#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/LayerMask.h"

namespace engine {

// The project's 32 layer names and which layers' colliders may touch each other. Content
// fills these in from the project settings; physics reads them.
class Layers {
public:
    Layers();

    const std::string& LayerToName(int layer) const;
    // The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    void SetName(int layer, std::string name);
    // A mask of the named layers; unknown names are left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collides);

private:
    std::array<std::string, 32> names_;
    std::array<uint32_t, 32> matrix_;
};

}  // namespace engine
