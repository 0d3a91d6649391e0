/*
 * Turns each attack launch into a row of area hits leading away from the unit. AttackInitialized
 * copies the attack's numbers, AttackLaunch sets start, direction and count, and the coroutine
 * calls Slam until the count runs out. Until the attack is initialized the radius is 0 and the
 * damage 1.
 */
#include "game/abilities/LineSlam.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void LineSlam::Describe(engine::TypeBuilder<LineSlam>& t) {
    t.Field("SlamCount", &LineSlam::SlamCount).Range(engine::ranges::kCount)
        .Field("SubsequentSlamDelay", &LineSlam::SubsequentSlamDelay).Range(engine::ranges::kSeconds)
        .Field("SlamVFX", &LineSlam::SlamVFX);
}

void LineSlam::Awake() {
    owner = GetComponent<Unit>();
    if (owner != nullptr) targetLayers = owner->TargetLayers;
    if (auto* attack = GetComponent<AttackSystem>()) {
        attack->OnAttackLaunch.AddListener(this, [this](Unit* target) { AttackLaunch(target); });
        attack->OnAttackInitialized.AddListener(this, [this] { AttackInitialized(); });
    }
}

// The copies hold until the next OnAttackInitialized, so slams use the numbers of that moment and
// not the current AttackStyle values.
void LineSlam::AttackInitialized() {
    if (owner == nullptr || owner->AttackStyle == nullptr) return;
    finalSlamRadius = owner->AttackStyle->attackArea;
    finalDamage = owner->AttackStyle->damage;
    vfxScale = battle::PlayerMinionBonuses().area;
}

void LineSlam::AttackLaunch(Unit* target) {
    if (owner == nullptr || target == nullptr) return;
    currSlamCount = SlamCount;
    slamPosition = target->position2D();
    const engine::Vector2 line = slamPosition - owner->position2D();
    const float length = line.magnitude();
    // Avoids dividing by zero when the target stands on the unit; the direction is then zero and
    // the slams stay on one spot. Otherwise an offset of (3, 4) has length 5 and gives (0.6, 0.8).
    slamDirection = length > 0.00001f ? line / length : engine::Vector2::zero();
    StartRoutine(Slams());
}

engine::Routine LineSlam::Slams() {
    // Two attacks' lines share one count and one position: the newer resets them and the older
    // carries on over what is left.
    while (currSlamCount > 0 && gameObject()->activeInHierarchy()) {
        // Lowered before the wait, so a count of 3 gives three slams, the first with no delay.
        currSlamCount -= 1;
        Slam();
        co_await engine::WaitForSeconds(SubsequentSlamDelay);
    }
}

void LineSlam::Slam() {
    const std::vector<Unit*> found = UnitsInCircle(world(), slamPosition, finalSlamRadius, targetLayers);
    battle::SpawnVFX(SlamVFX, slamPosition, vfxScale);
    // Moved only after the query and the effect have used the old point. With a radius of 1.5 the
    // next centre lies 3 further on.
    slamPosition += slamDirection * (2.0f * finalSlamRadius);
    if (owner == nullptr || owner->AttackStyle == nullptr) return;
    DamageSourceScope source(owner, DamageSourceKind::Ability, *this);
    for (Unit* u : found) {
        if (u->IsUnitAlive()) owner->AttackStyle->DealDamage(u, finalDamage, DamageTypes::Normal);
    }
}

}  // namespace game
