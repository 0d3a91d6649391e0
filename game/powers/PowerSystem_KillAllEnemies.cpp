/*
 * Searches the whole battlefield once on activation and deals a huge amount of true damage to each
 * living unit found there, sparing the boss. The area comes from the game manager, the blow from
 * the overlord where possible, and one effect and one sound close the strike.
 */
#include "game/powers/PowerSystem_KillAllEnemies.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_KillAllEnemies::ActivatePower() {
    const GameManager* gm = GameManager::Instance.get();
    // Two opposite corners, left/top and right/bottom, span the search area. Without a game
    // manager a fixed area 20 wide and 42 high takes its place.
    const engine::Vector2 a = gm != nullptr ? engine::Vector2{gm->Boundary_Left, gm->Boundary_Top} : engine::Vector2{-10, 23};
    const engine::Vector2 b = gm != nullptr ? engine::Vector2{gm->Boundary_Right, gm->Boundary_Bot} : engine::Vector2{10, -19};
    std::vector<engine::Collider2D*> found = world().GetSystem<engine::Physics2D>().OverlapAreaAll(a, b, TargetLayers);
    if (found.empty()) return;
    Unit* overlord = powers::Overlord();
    const Unit* boss = battle::Boss();
    for (engine::Collider2D* c : found) {
        Unit* u = c->gameObject()->GetComponent<Unit>();
        // Also drops colliders whose object has no Unit, so u can be used freely below.
        if (!powers::Alive(u) || u == boss) continue;
        // The overlord's attack style deals the blow if there is one; otherwise the target's
        // health system takes it directly, with a source that may be null.
        if (overlord != nullptr && overlord->AttackStyle != nullptr) {
            overlord->AttackStyle->DealDamage(u, 999999.0f, DamageTypes::True);
        } else if (u->Health != nullptr) {
            u->Health->Damage(overlord, 999999.0f, DamageTypes::True);
        }
    }
    battle::SpawnVFX(VFXToSpawn, {0.0f, 0.0f}, 1.0f);
    battle::PlaySFX(SoundToPlay, 1.0f, 10, 1, true);
}

void PowerSystem_KillAllEnemies::Describe(engine::TypeBuilder<PowerSystem_KillAllEnemies>& t) {
    t.Base<PowerSystem>()
        .Field("TargetLayers", &PowerSystem_KillAllEnemies::TargetLayers)
        .Field("VFXToSpawn", &PowerSystem_KillAllEnemies::VFXToSpawn)
        .Field("SoundToPlay", &PowerSystem_KillAllEnemies::SoundToPlay);
}

}  // namespace game
