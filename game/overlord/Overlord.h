#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PowerSystem;
class Projectile;
class SO_Overlord;
class Unit;

// What sets the necromancer's champion apart from other units, on the champion's own unit: its
// death while a battle runs loses the battle, and after a rebirth it fires at every enemy
// around it at a fixed interval and marches on the enemy's castle, where it kills the boss.
class Overlord : public engine::Behaviour {
public:
    // ---- designer fields ----
    std::vector<const PowerSystem*> Powers;  // designer data; no battle step reads it
    float minAlpha = 0.1f;
    float maxAlpha = 1.0f;
    float attackInterval = 1.0f;  // game seconds between two volleys
    float attackRange = 10.0f;    // radius of a volley around the overlord

    // ---- run-time state ----
    const SO_Overlord* data = nullptr;
    engine::Ref<Unit> unit;
    engine::Ref<engine::SpriteRenderer> sprite;  // the "UnitSprite" child under the unit's flip object
    float currentSpriteAlpha = 0.1f;
    bool hasRebirth = false;
    bool canAttack = false;
    bool canMove = false;
    float moveSpeed = 1.0f;
    const Projectile* projectile = nullptr;
    float damage = 0.0f;
    engine::Ref<engine::Transform> attackOrigin;
    engine::LayerMask targetLayers;
    float castleY = 0.0f;

    // Called right after the champion has spawned, with the overlord description of the battle.
    void InitOverlord(const SO_Overlord* newData, Unit* newUnit);
    void OnDeath();
    // The rebirth's entry points, for what the scene wires to them.
    void OnRebirth();
    void OnRebirthProgress(float percentage);
    void ResetStats();
    void RemoveAllListeners();

    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Overlord>& t);

protected:
    // The battle's boss and the point it was spawned at (none without a wave timeline).
    virtual const Unit* Boss() const;
    virtual const engine::Transform* BossSpawnPoint() const;

private:
    engine::Routine AttackRoutine();
    void FireVolley();
    void SetSpriteAlpha(float alpha);

    engine::Transient<engine::RoutineHandle> attackRoutine_;
    bool listening_ = false;
};

}  // namespace game
