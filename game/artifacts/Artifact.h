#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"

namespace game {

class CustomActionSystem;
class SO_Item;

// What an artifact is about, for sorting and describing; no rule reads them.
enum class ArtifactTag : int32_t {
    BuffDebuff = 0, Damage = 1, Deck = 2, Essence = 3, Graveyard = 4, Health = 5, Level = 6, Life = 7,
    Minion = 8, Pet = 9, Prefix = 10, Rebirth = 11, Soul = 12, Summon = 13, Wave = 14
};
WIGHTMOOR_ENUM(ArtifactTag, BuffDebuff, Damage, Deck, Essence, Graveyard, Health, Level, Life, Minion, Pet, Prefix,
               Rebirth, Soul, Summon, Wave)

// A battle modifier the player equips between battles. The object factory switches it on at the
// battle's start (SpawnArtifact); while on, its kind acts (fires an action once, at an interval
// or at every level-up, or strengthens summons). When the battle ends it switches itself off and
// goes back to the factory's artifact pool under its item's Key.
class Artifact : public engine::Behaviour {
public:
    const SO_Item* ItemData = nullptr;
    std::vector<ArtifactTag> Tags;

    // The item's Key: the artifact's pool and unlock key (empty without an item).
    const std::string& Key() const;

    // Switched on: listens for the battle's end.
    void OnEnable() override;
    // Switched off: stops listening and goes back to the pool.
    void OnDisable() override;
    void OnGameEnd();

    static void Describe(engine::TypeBuilder<Artifact>& t);

protected:
    Artifact() = default;
    // Fires the action the way every trigger does: a pooled copy at the artifact's position, with
    // the necromancer's champion as its owner.
    void FireAction(const CustomActionSystem* action);
};

}  // namespace game
