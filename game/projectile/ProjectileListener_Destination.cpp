/*
 * Subscribes in Start to a projectile's out-of-range event and answers each one by firing the
 * configured action.
 */
#include "game/projectile/ProjectileListener_Destination.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/projectile/Projectile.h"

namespace game {

void ProjectileListener_Destination::Describe(engine::TypeBuilder<ProjectileListener_Destination>& t) {
    t.Field("ProjectileToListen", &ProjectileListener_Destination::ProjectileToListen)
        .Field("ActionObject", &ProjectileListener_Destination::ActionObject);
}

void ProjectileListener_Destination::Start() {
    key = ActionObject != nullptr ? ActionObject->Key : std::string();
    Projectile* projectile = ProjectileToListen.get();
    // With no projectile to listen to, key is still set but nothing is subscribed.
    if (projectile == nullptr) return;
    projectile->OnReachMaxDistance.AddListener(this, [this](Unit* owner) {
        // The position is read when the event fires, so the action lands where this object is
        // then, not where it was at Start.
        engine::Vector3 p = transform()->position();
        CustomActionSystem::Fire(ActionObject, {p.x, p.y}, owner);
    });
}

}  // namespace game
