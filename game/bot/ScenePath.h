#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// A scene object's path from its root, its names joined by '/' ("Canvas/Title Page/Start"). A
// name shared with an earlier sibling gets its place among them ("Card[2]": the third child
// named Card), so every object has a path of its own, found again by FindByScenePath in a
// scene built the same way.
std::string ScenePathOf(const engine::GameObject& go);
// The object a ScenePathOf path names (shown or not), or null.
engine::GameObject* FindByScenePath(const engine::Scene& scene, std::string_view path);

}  // namespace game
