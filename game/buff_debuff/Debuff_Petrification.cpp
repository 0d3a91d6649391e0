/*
 * Spawns a copy of PetrifyTemplate at the target's position when the effect ends, and hands it the
 * caster, the target's scale and its sprite.
 */
#include "game/buff_debuff/Debuff_Petrification.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void Debuff_Petrification::Describe(engine::TypeBuilder<Debuff_Petrification>& t) {
    t.Base<BuffDebuff>().Field("PetrifyTemplate", &Debuff_Petrification::PetrifyTemplate);
}

void Debuff_Petrification::EndEffect() {
    Unit* t = target.get();
    if (t == nullptr || PetrifyTemplate == nullptr) return;
    engine::GameObject* go = battle::SpawnGeneric(Key, PetrifyTemplate->gameObject(), t->position2D());
    auto* statue = go != nullptr ? go->GetComponent<PetrifyUnit>() : nullptr;
    // Covers both a spawn that gave nothing and an object without the component.
    if (statue == nullptr) return;
    engine::Vector3 scale{1, 1, 1};
    // The scale comes from the animator's transform, not the unit's own; without an animator it
    // stays at 1 on each axis.
    if (engine::Animator* animator = t->SpriteAnimator.get()) scale = animator->transform()->localScale();
    statue->Initialize(Key, caster.get(), scale, t->UnitData != nullptr ? t->UnitData->UnitSprite : nullptr);
}

}  // namespace game
