#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class SpriteMask;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

class CustomActionSystem;
class Unit;

// A statue that stands where a unit was petrified: the unit's outline in stone (a sprite mask
// of its picture, scaled and facing as the unit did). After TriggerActionDelay seconds of game
// time, during a battle, it fires CustomAction (a shattering, say) for its owner and goes; a
// statue whose time comes outside a battle stays until the battlefield is cleared. Pooled in
// the generic pool under the key its spawner gives.
class PetrifyUnit : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> SpriteGroup;  // scaled to the petrified unit's look
    engine::Ref<engine::SpriteMask> SpriteMask;  // shaped by its picture
    float TriggerActionDelay = 1.0f;
    const CustomActionSystem* CustomAction = nullptr;
    engine::Ref<Unit> owningUnit;
    std::string key;

    void Initialize(const std::string& newKey, Unit* newOwningUnit, engine::Vector3 newScale,
                    const engine::Sprite* newSpriteMask);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<PetrifyUnit>& t);

private:
    engine::Routine TriggerAfterDelay();
};

}  // namespace game
