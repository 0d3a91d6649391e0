#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace engine {
struct Sprite;
}

namespace game {

class PowerSystem;
class SO_Item;
class SO_Unit;
class UnlockCondition;
class VFX;

// An overlord as the battle and the overlord page know it: its name, title and texts, the
// powers created before it enters the field, its picture, the unit type that stands on the
// battlefield (whose projectile and damage the rebirth volleys use), the effect of its rebirth,
// and what unlocking it costs (-1: coming soon, never chosen) in which currency, after which
// conditions.
class SO_Overlord : public engine::DataAsset {
public:
    std::string UID;
    std::string Name;
    std::string Title;
    std::string Description;
    std::string PowerDescription;
    // Created during the necromancer's set-up, before the overlord spawns (extra artifact slots
    // and such modifications).
    std::vector<const PowerSystem*> PrespawnPowers;
    const engine::Sprite* Image = nullptr;
    const SO_Unit* Overlord = nullptr;
    const VFX* RebirthVFX = nullptr;
    std::vector<const SO_Unit*> SummonList;  // designer data; no battle step reads it
    // Unlock: what the cost is paid in (the skull item: skulls), the cost, and conditions that
    // must be met first (templates; the unlock manager keeps a live copy of each).
    const SO_Item* TransactionType = nullptr;
    int UnlockCost = -1;
    std::vector<const UnlockCondition*> UnlockConditions;

    static void Describe(engine::TypeBuilder<SO_Overlord>& t);
};

}  // namespace game
