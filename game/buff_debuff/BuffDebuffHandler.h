#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class BuffDebuff;
class HealthSystem;
class ObjectFactory;
class Unit;

// The buffs and debuffs on one unit: at most one effect per key (applying it again refreshes
// it), every effect ticked once per fixed step, and all of them ended when the unit dies for
// good, so their end actions (explode, spawn, kill, petrify) run then too. A revival is not a
// death: effects stay and keep ticking through it. A unit switched off without dying (pooled
// at the end of a battle, or taken off the field) drops its effects without their end actions,
// so it never carries them into its next life.
class BuffDebuffHandler : public engine::Behaviour {
public:
    // Active effects by key, in the order they were first applied.
    std::vector<std::pair<std::string, engine::Ref<BuffDebuff>>> buffDebuffs;
    Unit* thisUnit = nullptr;
    engine::Ref<ObjectFactory> factory;

    // Applies the template to this unit on behalf of the caster: the effect it already holds
    // under that key, or a new one from the factory's pool.
    void AddBuffDebuff(const BuffDebuff* buffdebuff, Unit* newCaster);
    // The active effect under a key, or null.
    BuffDebuff* Find(const std::string& key) const;
    size_t activeCount() const { return buffDebuffs.size(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<BuffDebuffHandler>& t);

private:
    // Ends every effect; with runEndActions false they are switched off without their end
    // actions.
    void EndAll(bool runEndActions);
    // True while the effect still belongs to this unit under its key.
    bool Holds(const std::string& key, const BuffDebuff* effect) const;

    HealthSystem* health_ = nullptr;
    std::vector<engine::Ref<BuffDebuff>> snapshot_;  // reused by every tick
};

}  // namespace game
