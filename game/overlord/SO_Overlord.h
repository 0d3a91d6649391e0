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
class SO_Unit;
class VFX;

// An overlord as the battle and the overlord page know it: its name, title and texts, the
// powers created before it enters the field, its picture, the unit type that stands on the
// battlefield (whose projectile and damage the rebirth volleys use), the effect of its rebirth,
// and what unlocking it costs (-1: coming soon, never chosen).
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
    int UnlockCost = -1;

    static void Describe(engine::TypeBuilder<SO_Overlord>& t);
};

}  // namespace game
