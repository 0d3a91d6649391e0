#pragma once

#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "game/units/UnitTypes.h"

namespace engine {
class AudioClip;
class GameObject;
class Log;
class Transform;
}  // namespace engine

namespace game {

class Unit;
class Projectile;
class SO_Unit;
class VFX;

// What the combat code and the necromancer's economy need from the rest of the game, in one
// place: the factory's pools, the sound player, statistics, and the run-wide values of the
// necromancer, the mutations, the tutorial and the wave timeline. Each call reads the owning singleton through its Instance and falls back to
// the neutral value when that singleton is absent (no bonus, no boss, no overlord), so units
// fight the same in a bare skirmish as on the full battlefield.
namespace battle {

// The run-wide minion bonuses of the mutations; player-side units read them at every spawn.
struct MinionBonuses {
    float health = 1.0f;  // multipliers
    float damage = 1.0f;
    float aspd = 1.0f;
    float range = 1.0f;
    float area = 1.0f;
    float crit = 0.0f;  // added to the crit chance
    int life = 0;       // added lives
};
MinionBonuses PlayerMinionBonuses();
// The evolved form registered for a minion family in this battle (none without one).
const SO_Unit* MinionEvolution(BaseMinionType family);
// A level-up's choice of mutations (nothing to choose without a mutation manager).
void OfferMutations();
// True once, for the first circle the guided first battle has the player buy, which is always
// the pool's first type (the tutorial's flag is set by the call); false once that circle is
// made, and without a tutorial.
bool ClaimTutorialFirstCircle();

// The battle's boss and the necromancer's overlord (none when absent).
const Unit* Boss();
const Unit* Overlord();
// The direction markers' turning lines. Null when the owner or the point is absent.
const engine::Transform* OverlordSpawnPoint();
const engine::Transform* BossSpawnPoint();
// The wave manager's battle data entries and elite waves (0 without a wave manager): the
// wanted and crisis levels' caps.
int BattleDataCount();
int EliteWaveCount();

// The point held inside the playable area of the game manager (unchanged without one).
engine::Vector2 ClampToPlayArea(engine::Vector2 point);

// The offering level the player owns for a unit key (0 when none or when there is no player).
int MinionUpgradeLevel(const std::string& key);

// The necromancer's economy, for the actions that grant essence or change the board: the
// necromancer's level (0 without a necromancer), essence given to it (nothing without one), and
// the graveyard board (null when the battlefield has none).
int NecromancerLevel();
void IncreaseEssence(float amount);
engine::GameObject* GraveyardObject();

// The game's log (the world of any singleton); null outside a running game.
engine::Log* GameLog();

// Through the game's sound player (volume 0..1, priority, at most `maxInstances` at once).
void PlaySFX(const engine::AudioClip* clip, float volume, int priority, int maxInstances, bool overwriteOldest);
// Through the object factory; all do nothing without one (or without a template).
void SpawnVFX(const VFX* vfx, engine::Vector2 position, float scale);
void SpawnVFX(const VFX* vfx, engine::Vector2 position, engine::Quaternion rotation, float scale);
engine::GameObject* SpawnGeneric(const std::string& key, const engine::GameObject* prototype, engine::Vector2 position);
Projectile* SpawnProjectile(const Projectile* prototype);
bool HasObjectFactory();
// Called by the pooled objects themselves when they are switched off.
void ReturnUnitToPool(Unit* unit);
void ReturnProjectileToPool(Projectile* projectile);

// Player-side damage per unit type for the battle statistics.
void CountMinionDamage(const SO_Unit* data, float damage);

}  // namespace battle
}  // namespace game
