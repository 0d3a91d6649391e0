/*
 * Turns a unit's data and the player's current mutation bonuses into the texts of a stat card.
 * SetStats works everything out again on each call, so a card follows a changed bonus when it is
 * next filled. For a summoner it also fills a nested card, held in summonedStats_ and hidden, not
 * destroyed, when a later unit summons nothing.
 */
#include "game/ui/UI_MinionStats.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/ui/LabelWriting.h"

namespace game {

void UI_MinionStats::SetStats(const SO_Unit* minionData) {
    if (minionData == nullptr) return;
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = minionData->UI_Icon;
    SetText(Description, minionData->Description);
    SetText(Tags, MinionTagsToString(minionData->tag));

    // The stat panels describe the player's minions: they show the run's mutation bonuses.
    const battle::MinionBonuses b = battle::PlayerMinionBonuses();
    // The factor is applied before the floor, so a penalty cannot push the figure below the
    // minimum. A health of 20 with a factor of 1.5 gives 30.
    const float health = std::max(minionData->Health * b.health, GameConstants::minHealth);
    // Lives take an added bonus, not a factor.
    const int life = minionData->Life + b.life;
    const float damage = std::max(minionData->Damage * b.damage, GameConstants::minDamage);
    const float rate = b.aspd * minionData->AttacksPerSecond;
    // Turns attacks per second into seconds between attacks: 2 attacks with a factor of 1.25 make
    // a rate of 2.5 and an interval of 0.4, before clamping. A rate of zero or less has no usable
    // inverse and shows the longest interval.
    const float interval =
        rate > 0.0f ? std::clamp(1.0f / rate, GameConstants::minASPD, GameConstants::maxASPD) : GameConstants::maxASPD;
    const float range = std::max(minionData->AttackRange * b.range, GameConstants::minRange);
    // The bonus is added as a fraction and capped before scaling to percent: 0.25 + 0.10 reads 35%
    // if the cap is no lower.
    const float crit = std::min(minionData->CritChance + b.crit, GameConstants::maxCrit) * 100.0f;
    const float area = std::max(minionData->AttackArea * b.area, GameConstants::minArea);
    SetText(Health, engine::Format("{0:F0}", health));
    SetText(Life, std::to_string(life));
    SetText(Damage, engine::Format("{0:F1}", damage));
    SetText(AttackSpeed, engine::Format("{0:F1}s", interval));
    SetText(AttackRange, engine::Format("{0:F1}", range));
    SetText(CritChance, engine::Format("{0:F0}%", crit));
    SetText(AttackArea, engine::Format("{0:F1}", area));
    SetShown(RangeGroup, HasAnyTag(minionData->tag, MinionTags::Range));
    SetShown(AreaGroup, HasAnyTag(minionData->tag, MinionTags::Area));
    SetShown(LifeGroup, !HasAnyTag(minionData->tag, MinionTags::Summoned));

    if (minionData->SummonerMinion != nullptr) {
        // The nested card is created for the first summoner shown and reused for later ones.
        if (!summonedStats_ && SummonedTemplate != nullptr) {
            engine::Transform* parent = MinionPanelGroup.get();
            if (parent == nullptr) parent = transform();
            summonedStats_ = engine::Instantiate(gameObject()->scene(), SummonedTemplate, parent->position(),
                                                 engine::Quaternion::identity(), parent);
        }
        if (UI_MinionStats* sub = summonedStats_.get()) {
            sub->gameObject()->SetActive(true);
            // The nested card runs this same method, so a summoned unit that itself summons goes
            // one level deeper if that card has a template too.
            sub->SetStats(minionData->SummonerMinion->GetUnitDataWithUpgrades());
        }
    } else if (UI_MinionStats* sub = summonedStats_.get()) {
        sub->gameObject()->SetActive(false);
    }
}

void UI_MinionStats::Describe(engine::TypeBuilder<UI_MinionStats>& t) {
    t.Field("Icon", &UI_MinionStats::Icon)
        .Field("Description", &UI_MinionStats::Description)
        .Field("Tags", &UI_MinionStats::Tags)
        .Field("Health", &UI_MinionStats::Health)
        .Field("Life", &UI_MinionStats::Life)
        .Field("Damage", &UI_MinionStats::Damage)
        .Field("AttackSpeed", &UI_MinionStats::AttackSpeed)
        .Field("AttackRange", &UI_MinionStats::AttackRange)
        .Field("CritChance", &UI_MinionStats::CritChance)
        .Field("AttackArea", &UI_MinionStats::AttackArea)
        .Field("RangeGroup", &UI_MinionStats::RangeGroup)
        .Field("AreaGroup", &UI_MinionStats::AreaGroup)
        .Field("LifeGroup", &UI_MinionStats::LifeGroup)
        .Field("MinionPanelGroup", &UI_MinionStats::MinionPanelGroup)
        .Field("SummonedTemplate", &UI_MinionStats::SummonedTemplate);
}

}  // namespace game
