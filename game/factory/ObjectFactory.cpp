/*
 * Hands out battle objects, reusing a pooled one where the key has one and cloning the template
 * otherwise, and takes them back when they are switched off. Units take the longest path: upgrade
 * lookup, clamping, pool or clone, initialisation, then events and statistics. Clones become
 * children of the factory, and that child count is what limits creation. The killingAll_ flag
 * closes both directions, spawning and pooling, so that KillAllActiveObjects can destroy the
 * children without their shutdown code refilling the pools or being counted as deaths.
 */
#include "game/factory/ObjectFactory.h"

#include <algorithm>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/artifacts/Artifact.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/SFX.h"
#include "game/flow/Singleton.h"
#include "game/units/Unit.h"
#include "game/waves/ArmyFormationSpawner.h"

namespace game {

namespace {
// The sides' layers (kEnemyLayer, kPlayerLayer) come with the unit types.

bool BattleRunning() {
    // Without a game manager no battle counts as running, so switched-off units are pooled
    // silently.
    const GameManager* gm = GameManager::Instance.get();
    return gm != nullptr && gm->currGameState() == GameState::GameStart;
}
}  // namespace

void ObjectFactory::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    gameStats_ = GameStats::Instance;
}

void ObjectFactory::OnEnable() { killingAll_ = false; }

// Switched off (or torn down with the scene), the factory takes nothing back and makes nothing:
// its children are going with it.
void ObjectFactory::OnDisable() { killingAll_ = true; }

void ObjectFactory::OnDestroy() { ClearSingleton(this, Instance); }

// The margin widens only the left and right limits. With Boundary_Right at 20 and a margin of 1, x
// = 25 becomes 21, while y stops exactly at the top or bottom boundary. Without a game manager the
// point is returned unchanged.
engine::Vector2 ObjectFactory::ClampToArea(engine::Vector2 p, float xMargin) const {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) return p;
    return {std::clamp(p.x, gm->Boundary_Left - xMargin, gm->Boundary_Right + xMargin),
            std::clamp(p.y, gm->Boundary_Bot, gm->Boundary_Top)};
}

// ---- units --------------------------------------------------------------------------------

Unit* ObjectFactory::SpawnUnit(const SO_Unit* data, engine::Vector2 spawnPosition, Prefixes prefix) {
    if (data == nullptr) {
        world().log().Warning("A minion to spawn is null, check SO_Unit!");
        return nullptr;
    }
    if (killingAll_) return nullptr;
    // Depths 0 to 7 may spawn, so the ninth spawn inside one chain is refused; the message
    // therefore prints the limit plus one. The flag keeps the log to one line until
    // KillAllActiveObjects resets it.
    if (spawnDepth_ >= kMaxNestedSpawns) {
        if (!nestingReported_) {
            nestingReported_ = true;
            world().log().Warning(engine::Format(
                "ObjectFactory: {0} spawns {1} deep, each inside the one before (a unit that raises its own kind as it "
                "appears?); the deeper ones are skipped",
                data->Key, kMaxNestedSpawns + 1));
        }
        return nullptr;
    }
    // Counts this spawn until the function returns by whatever path, early returns included.
    // Spawns made while the unit is switched on, initialised or announced therefore count as
    // nested in this one.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(spawnDepth_);
    // The upgraded data must be resolved before the pool lookup: its Key selects the queue, and
    // its template is the one cloned when that queue is empty.
    data = data->GetUnitDataWithUpgrades();
    engine::Vector2 p = ClampToArea(spawnPosition, 0.0f);
    Unit* unit = unitPool_.Take(data->Key);
    if (unit != nullptr) {
        // A pooled unit is moved before it is switched on, so code that runs on enabling sees the
        // new position and not the place where the unit was last used.
        unit->transform()->SetPosition(engine::Vector3(p.x, p.y, 0.0f));
        unit->gameObject()->SetActive(true);
    } else {
        if (data->UnitTemplate == nullptr) {
            world().log().Warning("SO_Unit " + data->Key + " has no UnitTemplate, check SO_Unit!");
            return nullptr;
        }
        unit = Create(data->UnitTemplate, engine::Vector3(p.x, p.y, 0.0f), engine::Quaternion::identity());
        if (unit == nullptr) return nullptr;
    }
    // Set before InitUnit so that initialisation and the event listeners can already read who
    // raised the unit. A reused unit also loses the value from its previous use here, even when
    // raisingType_ is null.
    unit->raisedBy = raisingType_;
    unit->InitUnit(data, prefix);
    OnUnitSpawned.Invoke(unit);
    // The side is read from the object's layer after InitUnit has run. Any layer other than the
    // player's is announced as NPC.
    if (unit->gameObject()->layer() == kPlayerLayer) {
        OnUnitSpawned_Player.Invoke(unit);
        // Only player units with a minion tag enter the summon statistics, although every player
        // unit is announced.
        if (data->tag != MinionTags::None) {
            // The reference taken in Awake is empty if the statistics object was not yet available
            // then, so it is looked up again on use.
            if (!gameStats_) gameStats_ = GameStats::Instance;
            if (GameStats* stats = gameStats_.get()) {
                stats->UpdateMinionGameStats_SummonAmount(data, 1);
                stats->TotalSummoned += 1;
            }
        }
    } else {
        OnUnitSpawned_NPC.Invoke(unit);
    }
    return unit;
}

Unit* ObjectFactory::SpawnUnitAtPoint(const SO_Unit* unitToSpawn, engine::Vector2 spawnPoint, Prefixes prefix) {
    return SpawnUnit(unitToSpawn, spawnPoint, prefix);
}

Unit* ObjectFactory::SpawnUnitAtPoint(const SO_Unit* unitToSpawn, engine::Vector2 spawnPoint, float offsetMin,
                                      float offsetMax, Prefixes prefix) {
    // Each axis gets its own draw, so the scatter fills a square, not a circle. From (4, 2) with
    // draws 0.5 and -0.25 the unit is requested at (4.5, 1.75), and SpawnUnit then clamps that.
    // Separate statements fix the order of the draws, which argument evaluation would not.
    float r1 = world().random().Range(offsetMin, offsetMax);
    float r2 = world().random().Range(offsetMin, offsetMax);
    return SpawnUnit(unitToSpawn, {spawnPoint.x + r1, spawnPoint.y + r2}, prefix);
}

Unit* ObjectFactory::SpawnUnitAtRegion(const SO_Unit* unitToSpawn, const engine::SpriteRenderer* spawnRegion,
                                       Prefixes prefix) {
    return SpawnUnit(unitToSpawn, GetRandomPointInRegion(spawnRegion), prefix);
}

void ObjectFactory::AddUnitToPool(Unit* unit) {
    // A unit without data has no key to be filed under, so it is neither pooled nor counted.
    if (unit == nullptr || killingAll_ || unit->UnitData == nullptr) return;
    // Pooling comes before the death event, so a listener that spawns the same key can be handed
    // this very unit.
    unitPool_.Add(unit->UnitData->Key, unit);
    // Outside a battle a unit that is switched off is neither counted nor announced.
    if (!BattleRunning()) return;
    if (unit->gameObject()->layer() == kEnemyLayer) {
        if (!gameStats_) gameStats_ = GameStats::Instance;
        if (GameStats* stats = gameStats_.get()) stats->TotalKills += 1;
        OnUnitDeath_NPC.Invoke(unit);
    } else {
        OnUnitDeath_Player.Invoke(unit);
    }
}

// ---- effects and sound players ----------------------------------------------------------------

VFX* ObjectFactory::SpawnVFX(const VFX* vfxToSpawn, engine::Vector2 spawnPosition, float vfxScaleMod) {
    return SpawnVFX(vfxToSpawn, spawnPosition, engine::Quaternion::identity(), vfxScaleMod);
}

VFX* ObjectFactory::SpawnVFX(const VFX* vfxToSpawn, engine::Vector2 spawnPosition, engine::Quaternion spawnRotation,
                             float vfxScaleMod) {
    if (vfxToSpawn == nullptr || killingAll_) return nullptr;
    // One unit of margin left and right: effects at the edge may show a little past it.
    engine::Vector2 p = ClampToArea(spawnPosition, 1.0f);
    // A scale of zero or below would hide or mirror the effect, so 0.1 is the smallest used.
    float scale = std::max(vfxScaleMod, 0.1f);
    VFX* vfx = vfxPool_.Take(vfxToSpawn->Key);
    if (vfx != nullptr) {
        vfx->transform()->SetPosition(engine::Vector3(p.x, p.y, 0.0f));
        vfx->transform()->SetRotation(spawnRotation);
        // The scale is assigned, not multiplied, so a reused effect does not keep the size of its
        // last use. A new clone gets the same treatment below, which replaces the template's own
        // scale.
        vfx->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
        vfx->gameObject()->SetActive(true);
        return vfx;
    }
    vfx = Create(vfxToSpawn, engine::Vector3(p.x, p.y, 0.0f), spawnRotation);
    if (vfx != nullptr) vfx->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    return vfx;
}

void ObjectFactory::AddVFXToPool(VFX* vfx) {
    if (vfx != nullptr && !killingAll_) vfxPool_.Add(vfx->Key, vfx);
}

SFX* ObjectFactory::SpawnSFX(const SFX* sfxToSpawn, engine::Vector2 spawnPosition, engine::Quaternion spawnRotation) {
    // Unlike effects, sound players keep the requested position without being clamped to the
    // playable area.
    if (sfxToSpawn == nullptr || killingAll_) return nullptr;
    SFX* sfx = sfxPool_.Take(sfxToSpawn->Key);
    if (sfx != nullptr) {
        sfx->transform()->SetPosition(engine::Vector3(spawnPosition.x, spawnPosition.y, 0.0f));
        sfx->transform()->SetRotation(spawnRotation);
        sfx->gameObject()->SetActive(true);
        return sfx;
    }
    return Create(sfxToSpawn, engine::Vector3(spawnPosition.x, spawnPosition.y, 0.0f), spawnRotation);
}

void ObjectFactory::AddSFXToPool(SFX* sfx) {
    if (sfx != nullptr && !killingAll_) sfxPool_.Add(sfx->Key, sfx);
}

// ---- buffs and debuffs ------------------------------------------------------------------------

BuffDebuff* ObjectFactory::SpawnBuffDebuff(const BuffDebuff* buffDebuff) {
    if (buffDebuff == nullptr || killingAll_) return nullptr;
    if (BuffDebuff* pooled = buffDebuffPool_.Take(buffDebuff->Key)) return pooled;
    return Create(buffDebuff, transform()->position(), engine::Quaternion::identity());
}

void ObjectFactory::AddBuffDebuffToPool(BuffDebuff* buffDebuff) {
    if (buffDebuff != nullptr && !killingAll_) buffDebuffPool_.Add(buffDebuff->Key, buffDebuff);
}

// ---- army formation spawners ------------------------------------------------------------------

void ObjectFactory::SpawnArmyFormationSpawner(const ArmyFormationSpawner* spawner,
                                              const engine::SpriteRenderer* spawnRegion) {
    if (spawner == nullptr || killingAll_) return;
    // The point is drawn before the pool is consulted, so a reused and a new formation consume the
    // same random numbers.
    const engine::Vector2 p = GetRandomPointInRegion(spawnRegion);
    if (ArmyFormationSpawner* pooled = armyFormationSpawnerPool_.Take(spawner->Key)) {
        pooled->transform()->SetPosition(engine::Vector3(p.x, p.y, 0.0f));
        pooled->gameObject()->SetActive(true);
        return;
    }
    Create(spawner, engine::Vector3(p.x, p.y, 0.0f), engine::Quaternion::identity());
}

void ObjectFactory::AddArmyFormationSpawnerToPool(ArmyFormationSpawner* spawner) {
    if (spawner != nullptr && !killingAll_) armyFormationSpawnerPool_.Add(spawner->Key, spawner);
}

// ---- generic pooled objects -------------------------------------------------------------------

engine::GameObject* ObjectFactory::SpawnGeneric(const std::string& key, const engine::GameObject* objToSpawn,
                                                engine::Vector2 spawnPosition, engine::Quaternion spawnRotation) {
    if (killingAll_) return nullptr;
    engine::Vector3 p(spawnPosition.x, spawnPosition.y, 0.0f);
    // The key is passed separately because a plain game object carries none. A pooled object is
    // enough by itself: the template may be null, and the object cap is not checked, since nothing
    // new is made.
    if (engine::GameObject* pooled = genericPool_.Take(key)) {
        pooled->transform()->SetPosition(p);
        pooled->transform()->SetRotation(spawnRotation);
        pooled->SetActive(true);
        return pooled;
    }
    // This path clones directly instead of going through Create, so it has to make the cap check
    // itself.
    if (objToSpawn == nullptr || !HasRoomForMore()) return nullptr;
    return gameObject()->scene().Instantiate(*objToSpawn, p, spawnRotation, transform());
}

Artifact* ObjectFactory::SpawnArtifact(const Artifact* artifact, engine::Vector2 position) {
    if (artifact == nullptr || killingAll_) return nullptr;
    const engine::Vector3 p(position.x, position.y, 0.0f);
    Artifact* spawned = artifactPool_.Take(artifact->Key());
    if (spawned == nullptr) spawned = Create(artifact, p, engine::Quaternion::identity());
    if (spawned == nullptr) return nullptr;
    // Pooled and new artifacts share these steps. For a new one the position is merely set again,
    // and the switch-on covers a template that is stored inactive.
    spawned->transform()->SetPosition(p);
    spawned->gameObject()->SetActive(true);
    return spawned;
}

void ObjectFactory::AddArtifactToPool(Artifact* artifact) {
    if (artifact != nullptr && !killingAll_) artifactPool_.Add(artifact->Key(), artifact);
}

void ObjectFactory::AddGenericToPool(const std::string& key, engine::GameObject* objToPool) {
    if (objToPool != nullptr && !killingAll_) genericPool_.Add(key, objToPool);
}

// ---- other ------------------------------------------------------------------------------------

engine::Vector2 ObjectFactory::GetRandomPointInRegion(const engine::SpriteRenderer* region) {
    // A missing region yields the world origin, not a failure, so callers still spawn something
    // there.
    if (region == nullptr) return engine::Vector2::zero();
    const GameManager* gm = GameManager::Instance.get();
    float ppu = gm != nullptr && gm->PixelsPerUnit > 0.0f ? gm->PixelsPerUnit : 16.0f;
    float width = region->sprite != nullptr ? static_cast<float>(region->sprite->width) : 0.0f;
    float height = region->sprite != nullptr ? static_cast<float>(region->sprite->height) : 0.0f;
    engine::Vector3 scale = region->transform()->localScale();
    // Sprite pixels become world units by way of pixels per unit: a sprite 320 wide at scale 2 and
    // 16 pixels per unit gives 2 * 320 * 0.5 / 16 = 20, so x falls within 20 of the centre.
    // Without a sprite both halves are zero and the centre itself is returned.
    float halfWidth = scale.x * width * 0.5f / ppu;
    float halfHeight = scale.y * height * 0.5f / ppu;
    engine::Vector3 centre = region->transform()->position();
    float x = centre.x + world().random().Range(-halfWidth, halfWidth);
    float y = centre.y + world().random().Range(-halfHeight, halfHeight);
    return {x, y};
}

bool ObjectFactory::HasRoomForMore() {
    // Everything the factory made is its child until the next battle (objects are pooled, not
    // destroyed one by one), so the children are what it holds.
    if (transform()->childCount() < kMaxObjects) return true;
    // The warning is given once, as a full factory would otherwise log on every refused spawn.
    if (!capReported_) {
        capReported_ = true;
        world().log().Warning(engine::Format(
            "ObjectFactory: the battle holds {0} objects, the most it may; no new ones are made until the next battle",
            kMaxObjects));
    }
    return false;
}

void ObjectFactory::KillAllActiveObjects() {
    capReported_ = false;
    nestingReported_ = false;
    // Remembers whether the factory was already switched off, so that clearing the field does not
    // reopen it for spawning.
    const bool wasOff = killingAll_;
    killingAll_ = true;
    // The children are copied to a list first, because destroying them while walking the
    // transform's own list could change it under the loop.
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : transform()->children()) children.push_back(child->gameObject());
    for (engine::GameObject* child : children) engine::Destroy(child);
    killingAll_ = wasOff;
    // The pools still hold references to the destroyed objects, so they are emptied to let the
    // next battle start with fresh queues.
    projectilePool_.Clear();
    unitPool_.Clear();
    vfxPool_.Clear();
    sfxPool_.Clear();
    buffDebuffPool_.Clear();
    armyFormationSpawnerPool_.Clear();
    genericPool_.Clear();
    artifactPool_.Clear();
}

}  // namespace game
