/*
 * Runs a petrified unit's statue from activation to its return to the pool. Enabling it starts a
 * timer; when that runs out during a battle, the action fires and the statue switches itself off,
 * which leads to OnDisable and the pool. The key from Initialize must be set by then, as it picks
 * the pool.
 */
#include "game/abilities/PetrifyUnit.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/units/Unit.h"

namespace game {

void PetrifyUnit::Describe(engine::TypeBuilder<PetrifyUnit>& t) {
    t.Field("SpriteGroup", &PetrifyUnit::SpriteGroup)
        .Field("SpriteMask", &PetrifyUnit::SpriteMask)
        .Field("TriggerActionDelay", &PetrifyUnit::TriggerActionDelay)
        .Field("CustomAction", &PetrifyUnit::CustomAction);
}

void PetrifyUnit::Initialize(const std::string& newKey, Unit* newOwningUnit, engine::Vector3 newScale,
                             const engine::Sprite* newSpriteMask) {
    key = newKey;
    owningUnit = newOwningUnit;
    if (engine::SpriteMask* mask = SpriteMask.get()) mask->sprite = newSpriteMask;
    if (engine::Transform* group = SpriteGroup.get()) group->SetLocalScale(newScale);
}

void PetrifyUnit::OnEnable() { StartRoutine(TriggerAfterDelay()); }

engine::Routine PetrifyUnit::TriggerAfterDelay() {
    co_await engine::WaitForSeconds(TriggerActionDelay);
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->GetGameState() != GameState::GameStart) co_return;
    engine::Vector3 p = transform()->position();
    // Has to precede SetActive(false), because OnDisable clears owningUnit and the action would
    // lose its owner.
    CustomActionSystem::Fire(CustomAction, {p.x, p.y}, owningUnit.get());
    gameObject()->SetActive(false);
}

void PetrifyUnit::OnDisable() {
    owningUnit = nullptr;
    // An object being destroyed must not enter the pool, where a later spawn could pick it up.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddGenericToPool(key, gameObject());
}

}  // namespace game
