/*
 * Sets an object's local scale to defaultScale divided by a given parent's, either from code or
 * through a binding that names the parent by path.
 */
#include "game/presentation/AbsoluteScale.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void AbsoluteScale::SetAbsoluteScale(engine::GameObject* parentObj) {
    if (parentObj == nullptr) return;
    // Only this one object's local scale counts, not that of its own ancestors. With defaultScale
    // 1, a parent at (2, 4, 0) gives 0.5 and 0.25, and z stays as it was.
    const engine::Vector3 parent = parentObj->transform()->localScale();
    const engine::Vector3 own = transform()->localScale();
    auto divide = [this](float p, float keep) { return p != 0.0f ? defaultScale / p : keep; };
    transform()->SetLocalScale({divide(parent.x, own.x), divide(parent.y, own.y), divide(parent.z, own.z)});
}

void AbsoluteScale::Describe(engine::TypeBuilder<AbsoluteScale>& t) {
    t.Field("defaultScale", &AbsoluteScale::defaultScale);
    // A binding names the parent object by its path in the scene ("" for the object's own parent).
    t.Method("SetAbsoluteScale", [](AbsoluteScale& a, const std::string& path) {
        // Stays null for an object without a parent, which SetAbsoluteScale ignores.
        engine::GameObject* parent = nullptr;
        if (path.empty()) {
            if (engine::Transform* p = a.transform()->parent()) parent = p->gameObject();
        } else {
            parent = a.gameObject()->scene().Find(path, true);
        }
        a.SetAbsoluteScale(parent);
    });
}

}  // namespace game
