#pragma once

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

// The pages that build lists and grids at run time (rows, cells, reward buttons) make and clear
// them the same way.

// A clone of a cell template as the last child of the container; null without either.
template <class T>
T* AddCell(engine::Transform* container, const T* cellTemplate) {
    if (container == nullptr || cellTemplate == nullptr) return nullptr;
    return engine::Instantiate(container->gameObject()->scene(), cellTemplate, container->position(),
                               engine::Quaternion::identity(), container);
}

// Destroys every child of the container.
inline void DestroyChildren(engine::Transform* container) {
    if (container == nullptr) return;
    const std::vector<engine::Transform*> children = container->children();  // a copy: destroying edits the list
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

}  // namespace game
