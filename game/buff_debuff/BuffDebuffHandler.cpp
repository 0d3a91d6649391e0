/*
 * Keeps the list of effects running on one unit. AddBuffDebuff finds or spawns an entry and
 * activates it, FixedUpdate ticks the entries and sweeps out the finished ones, and EndAll empties
 * the list on death or switch-off. Being in the list is not enough for an effect to count: it also
 * has to pass Holds. Awake must have found the unit before anything can be added.
 */
#include "game/buff_debuff/BuffDebuffHandler.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void BuffDebuffHandler::Describe(engine::TypeBuilder<BuffDebuffHandler>&) {}

void BuffDebuffHandler::Awake() {
    thisUnit = GetComponent<Unit>();
    health_ = GetComponent<HealthSystem>();
    factory = ObjectFactory::Instance;
    // Registered under this handler, which is the key OnDestroy uses to remove it.
    if (health_ != nullptr) health_->OnDeath.AddListener(this, [this] { EndAll(true); });
}

BuffDebuff* BuffDebuffHandler::Find(const std::string& key) const {
    for (const auto& [k, effect] : buffDebuffs) {
        if (k == key) return effect.get();
    }
    return nullptr;
}

bool BuffDebuffHandler::Holds(const std::string& key, const BuffDebuff* effect) const {
    // The target check catches an effect object that now serves another unit; the Find check
    // catches one the list has already let go.
    return effect != nullptr && !effect->HasEffectEnded() && effect->target.get() == thisUnit && Find(key) == effect;
}

void BuffDebuffHandler::AddBuffDebuff(const BuffDebuff* buffdebuff, Unit* newCaster) {
    if (buffdebuff == nullptr || thisUnit == nullptr) return;
    BuffDebuff* effect = Find(buffdebuff->Key);
    // An entry whose effect ended outside a tick (or went on to another unit) is stale.
    if (effect != nullptr && !Holds(buffdebuff->Key, effect)) {
        // Find returns the first match, so the stale entry must go before a new one is appended
        // under the same key.
        std::erase_if(buffDebuffs, [&](const auto& e) { return e.first == buffdebuff->Key; });
        effect = nullptr;
    }
    if (effect == nullptr) {
        if (!factory) factory = ObjectFactory::Instance;
        ObjectFactory* f = factory.get();
        if (f == nullptr) return;
        effect = f->SpawnBuffDebuff(buffdebuff);
        if (effect == nullptr) return;
        buffDebuffs.emplace_back(buffdebuff->Key, engine::Ref<BuffDebuff>(effect));
    }
    effect->Activate(newCaster, thisUnit);
}

void BuffDebuffHandler::FixedUpdate() {
    if (buffDebuffs.empty()) return;
    const float dt = world().time().fixedDeltaTime;
    snapshot_.clear();
    // The ticks run over a copy of the references, because an effect's end may add to or empty
    // buffDebuffs, which would invalidate a loop over it.
    for (const auto& entry : buffDebuffs) snapshot_.push_back(entry.second);
    for (const engine::Ref<BuffDebuff>& ref : snapshot_) {
        BuffDebuff* effect = ref.get();
        // An effect's end (an explosion, a kill) may end others or this unit's life meanwhile.
        if (effect == nullptr || !Holds(effect->Key, effect)) continue;
        effect->Tick(dt);
    }
    // Ended entries are removed here in one sweep, after the ticking is over.
    std::erase_if(buffDebuffs, [&](const auto& e) { return !Holds(e.first, e.second.get()); });
}

void BuffDebuffHandler::EndAll(bool runEndActions) {
    if (buffDebuffs.empty()) return;
    std::vector<std::pair<std::string, engine::Ref<BuffDebuff>>> ending;
    // The list is emptied before any end action runs, so a nested call (a death that also switches
    // the unit off) finds nothing and no effect ends twice. Effects added meanwhile go into the
    // fresh list.
    ending.swap(buffDebuffs);
    for (const auto& [key, ref] : ending) {
        BuffDebuff* effect = ref.get();
        if (effect == nullptr || effect->HasEffectEnded() || effect->target.get() != thisUnit) continue;
        if (runEndActions) effect->End();
        else effect->gameObject()->SetActive(false);
    }
}

void BuffDebuffHandler::OnDisable() {
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    // Switched off by its final death (the unit goes to its pool within the death's raise): the
    // effects end as at any death. Switched off alive: they are dropped.
    bool died = health_ != nullptr && !health_->GetIsAlive();
    // If the death listener has already run, the list is empty and this does nothing.
    EndAll(died);
}

void BuffDebuffHandler::OnDestroy() {
    if (health_ != nullptr && !health_->IsDestroyed()) health_->OnDeath.RemoveListeners(this);
}

}  // namespace game
