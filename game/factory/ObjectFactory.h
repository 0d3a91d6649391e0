#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "game/factory/KeyedPool.h"
#include "game/units/SO_Unit.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GameStats;
class Unit;
class VFX;
class SFX;
class Projectile;
class BuffDebuff;
class ArmyFormationSpawner;
class Artifact;

// The single owner of every object spawned during a battle: units, projectiles, effects,
// sound players, buffs and debuffs, army formation spawners, artifacts and generic pooled
// objects (custom actions, gravestones, the boss's death sequence, ...); kinds still to come
// bring their pools here when
// they land (see game/flow/PendingParts.h). Each kind has a pool keyed by the string key its template
// carries; spawning reuses the oldest pooled object of the key or clones the template, and an
// object that is switched off hands itself back (the Add...ToPool calls, made by the object,
// never by the spawner). Every created object is a child of the factory's own object, so
// KillAllActiveObjects can destroy them all at battle start and end. The factory also
// announces every unit that enters or leaves the battlefield.
class ObjectFactory : public engine::Behaviour {
public:
    inline static engine::Ref<ObjectFactory> Instance;

    // Hard caps on what content can make a battle hold, whatever its numbers say.
    // The most objects the factory holds at once (live and pooled): five for each unit of the
    // largest battle the skirmish fields (10,000 units), for their projectiles and effects.
    // Past it nothing new is made (pooled objects are still handed out) until the next battle.
    static constexpr int kMaxObjects = 50'000;
    // The most units one spawn request may bring: a formation's size, a wave's or a circle's
    // spawn count, a summoner's retinue. Code that spawns a number of units read from content
    // clamps it to this; the content check gives such fields this range.
    static constexpr int kMaxUnitsPerSpawn = 1'000;
    // How deep unit spawns may nest: a unit that raises others as it appears (a summoner's first
    // retinue, a spawn-on-enable) spawns from inside its own spawn. Content that makes a kind
    // raise its own kind would nest without end; past this depth the spawn is refused (once
    // logged a battle).
    static constexpr int kMaxNestedSpawns = 8;

    engine::Event<Unit*> OnUnitSpawned;
    engine::Event<Unit*> OnUnitSpawned_Player;
    engine::Event<Unit*> OnUnitSpawned_NPC;
    engine::Event<Unit*> OnUnitDeath_Player;
    engine::Event<Unit*> OnUnitDeath_NPC;

    // ---- units ----
    // Spawns the upgraded form of `data` at the position clamped into the playable area.
    // Null data logs "A minion to spawn is null, check SO_Unit!" and returns null.
    Unit* SpawnUnit(const SO_Unit* data, engine::Vector2 spawnPosition, Prefixes prefix);
    Unit* SpawnUnitAtPoint(const SO_Unit* unitToSpawn, engine::Vector2 spawnPoint, Prefixes prefix);
    // At (x + r1, y + r2), r1 then r2 drawn from [offsetMin, offsetMax].
    Unit* SpawnUnitAtPoint(const SO_Unit* unitToSpawn, engine::Vector2 spawnPoint, float offsetMin, float offsetMax,
                           Prefixes prefix);
    Unit* SpawnUnitAtRegion(const SO_Unit* unitToSpawn, const engine::SpriteRenderer* spawnRegion, Prefixes prefix);
    // Called by a unit when it is switched off. During a battle this is its death.
    void AddUnitToPool(Unit* unit);
    // The unit type on whose behalf units are spawned right now (see RaisedByScope); each unit
    // spawned takes it as its Unit::raisedBy.
    const SO_Unit* raisingType() const { return raisingType_; }
    void SetRaisingType(const SO_Unit* type) { raisingType_ = type; }

    // ---- effects and sound players ----
    VFX* SpawnVFX(const VFX* vfxToSpawn, engine::Vector2 spawnPosition, float vfxScaleMod);
    VFX* SpawnVFX(const VFX* vfxToSpawn, engine::Vector2 spawnPosition, engine::Quaternion spawnRotation,
                  float vfxScaleMod);
    void AddVFXToPool(VFX* vfx);
    SFX* SpawnSFX(const SFX* sfxToSpawn, engine::Vector2 spawnPosition, engine::Quaternion spawnRotation);
    void AddSFXToPool(SFX* sfx);

    // ---- buffs and debuffs ----
    // A pooled buff is returned unchanged, not switched on: its handler activates it.
    BuffDebuff* SpawnBuffDebuff(const BuffDebuff* buffDebuff);
    void AddBuffDebuffToPool(BuffDebuff* buffDebuff);

    // ---- army formation spawners ----
    // Places a pooled formation of the spawner's key (or a new one) at a uniform point of the
    // region and switches it on: it then spawns its units point by point.
    void SpawnArmyFormationSpawner(const ArmyFormationSpawner* spawner, const engine::SpriteRenderer* spawnRegion);
    void AddArmyFormationSpawnerToPool(ArmyFormationSpawner* spawner);

    // ---- artifacts ----
    // Switches on a pooled artifact of the artifact's Key (or a new one) at the position: it
    // acts from then on, until the battle's end sends it back.
    Artifact* SpawnArtifact(const Artifact* artifact, engine::Vector2 position = engine::Vector2::zero());
    void AddArtifactToPool(Artifact* artifact);

    // ---- generic pooled objects ----
    engine::GameObject* SpawnGeneric(const std::string& key, const engine::GameObject* objToSpawn,
                                     engine::Vector2 spawnPosition, engine::Quaternion spawnRotation);
    void AddGenericToPool(const std::string& key, engine::GameObject* objToPool);

    // ---- projectiles ----
    // A template, so the factory does not need the projectile's definition: the body is
    // compiled where the call is made, with the projectile's header included. The pool key is
    // the projectile's `Key`. A pooled projectile is returned unchanged (not moved, not
    // switched on): its caller places it.
    template <class P = Projectile>
    P* SpawnProjectile(const P* projectile, engine::Quaternion projectileRotation);
    template <class P = Projectile>
    void AddProjectileToPool(P* projectile) {
        if (!killingAll_) projectilePool_.Add(projectile->Key, projectile);
    }

    // ---- other ----
    // A uniform point of the rectangle the region's sprite covers (x drawn first).
    engine::Vector2 GetRandomPointInRegion(const engine::SpriteRenderer* region);
    // Destroys everything the factory made and empties every pool; nothing destroyed here
    // re-enters a pool or counts as a death.
    void KillAllActiveObjects();

    // Pooled (switched-off, reusable) objects per key, for tests and debug views.
    size_t PooledUnitCount(const std::string& key) const { return unitPool_.Count(key); }
    size_t PooledVFXCount(const std::string& key) const { return vfxPool_.Count(key); }
    size_t PooledSFXCount(const std::string& key) const { return sfxPool_.Count(key); }
    size_t PooledBuffDebuffCount(const std::string& key) const { return buffDebuffPool_.Count(key); }
    size_t PooledGenericCount(const std::string& key) const { return genericPool_.Count(key); }
    size_t PooledArmyFormationSpawnerCount(const std::string& key) const { return armyFormationSpawnerPool_.Count(key); }

    size_t PooledArtifactCount(const std::string& key) const { return artifactPool_.Count(key); }
    size_t PooledProjectileCount(const std::string& key) const { return projectilePool_.Count(key); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ObjectFactory>&) {}

private:
    // A new object from a template, made a child of the factory at a world placement.
    template <class T>
    T* Create(const T* prototype, engine::Vector3 position, engine::Quaternion rotation);
    // False (said once per battle) when the factory holds kMaxObjects already.
    bool HasRoomForMore();
    engine::Vector2 ClampToArea(engine::Vector2 p, float xMargin) const;

    KeyedPool<engine::Component> projectilePool_;
    KeyedPool<Unit> unitPool_;
    KeyedPool<VFX> vfxPool_;
    KeyedPool<SFX> sfxPool_;
    KeyedPool<BuffDebuff> buffDebuffPool_;
    KeyedPool<ArmyFormationSpawner> armyFormationSpawnerPool_;

    KeyedPool<Artifact> artifactPool_;
    KeyedPool<engine::GameObject> genericPool_;
    engine::Ref<GameStats> gameStats_;
    // Set while KillAllActiveObjects destroys (and while the factory is off): what is switched
    // off then is gone for good, and nothing new is made.
    bool killingAll_ = false;
    bool capReported_ = false;
    const SO_Unit* raisingType_ = nullptr;
    int spawnDepth_ = 0;
    bool nestingReported_ = false;
};

// ---- templates --------------------------------------------------------------------------

template <class T>
T* ObjectFactory::Create(const T* prototype, engine::Vector3 position, engine::Quaternion rotation) {
    if (prototype == nullptr || !HasRoomForMore()) return nullptr;
    return engine::Instantiate(gameObject()->scene(), prototype, position, rotation, transform());
}

template <class P>
P* ObjectFactory::SpawnProjectile(const P* projectile, engine::Quaternion projectileRotation) {
    if (projectile == nullptr || killingAll_) return nullptr;
    if (auto* pooled = dynamic_cast<P*>(projectilePool_.Take(projectile->Key))) return pooled;
    return Create(projectile, transform()->position(), projectileRotation);
}

}  // namespace game
