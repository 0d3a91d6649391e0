#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class CustomActionSystem;
class Projectile;

// Fires a custom action where a projectile's range runs out (a fireball that bursts at the end
// of its flight even when it missed), for the projectile's owner.
class ProjectileListener_Destination : public engine::Behaviour {
public:
    engine::Ref<Projectile> ProjectileToListen;
    const CustomActionSystem* ActionObject = nullptr;
    std::string key;

    void Start() override;

    static void Describe(engine::TypeBuilder<ProjectileListener_Destination>& t);
};

}  // namespace game
