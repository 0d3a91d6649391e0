/*
 * Each attack launch triggers the whole haunt in one call: search, jump, blow and effects, with no
 * state carried to the next. The search decides whether anything happens at all; until it succeeds
 * the unit is neither moved nor retargeted.
 */
#include "game/abilities/BansheeHaunt.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"

namespace game {

void BansheeHaunt::Describe(engine::TypeBuilder<BansheeHaunt>& t) {
    t.Field("TargetLayers", &BansheeHaunt::TargetLayers)
        .Field("DamageType", &BansheeHaunt::DamageType)
        .Field("DamageScalePerDistance", &BansheeHaunt::DamageScalePerDistance).Range(0, 1000)
        .Field("HauntVFX_Start", &BansheeHaunt::HauntVFX_Start)
        .Field("HauntVFX_End", &BansheeHaunt::HauntVFX_End);
}

void BansheeHaunt::Awake() {
    owner = GetComponent<Unit>();
    // The launch's own target is ignored, since Haunt picks its own.
    if (auto* attack = GetComponent<AttackSystem>()) attack->OnAttackLaunch.AddListener(this, [this](Unit*) { Haunt(); });
}

void BansheeHaunt::Haunt() {
    if (owner == nullptr || owner->AttackStyle == nullptr) return;
    AttackSystem& attack = *owner->AttackStyle;
    const engine::Vector2 from = owner->position2D();
    // The first of the farthest wins; nothing right on top of the unit is ever taken.
    Unit* farthest = nullptr;
    float a = 0.0f;
    bool found = false;
    for (engine::Collider2D* c : world().GetSystem<engine::Physics2D>().OverlapCircleAll(
             from, attack.GetAttackRange() + scanRadiusBonusRange, TargetLayers)) {
        const engine::Vector3 p = c->transform()->position();
        const float d = engine::Vector2::Distance(from, {p.x, p.y});
        if (d <= a) continue;
        a = d;
        // The farthest collider alone decides. If it carries no living unit the haunt is dropped,
        // with no second try on a nearer one.
        farthest = c->gameObject()->GetComponent<Unit>();
        found = true;
    }
    if (!found || farthest == nullptr || !farthest->IsUnitAlive()) return;

    // `from` was taken before the jump, so this effect stays at the place the unit leaves.
    battle::SpawnVFX(HauntVFX_Start, from, 1.0f);
    owner->OverwriteTarget(farthest);
    const engine::Vector2 to = farthest->position2D();
    owner->transform()->SetPosition({to.x, to.y, 0.0f});
    const float d = attack.damage;
    // `a` still holds the distance before the jump. With damage 10, scale 1 and bonus range 0.5, a
    // flight of 4.5 strikes for 40; one of 1.2 would give 7 and is raised to 10.
    const float strike = std::max(d, (a - scanRadiusBonusRange) * DamageScalePerDistance * d);
    {
        // The scope must enclose DealDamage, so that the blow is attributed to this unit's
        // ability; it ends before the arrival effect.
        DamageSourceScope source(owner, DamageSourceKind::Ability, *this);
        attack.DealDamage(farthest, strike, DamageType);
    }
    battle::SpawnVFX(HauntVFX_End, to, 1.0f);
}

}  // namespace game
