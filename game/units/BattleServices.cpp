/*
 * Gives combat code free functions in place of direct access to the game's singletons. Each call
 * looks its singleton up afresh through Instance, so nothing is cached here and a manager may
 * appear or vanish between calls. Queries answer with a neutral value when the owner is absent,
 * and commands then do nothing. Apart from the tutorial flag, which is set here directly, changes
 * of state are passed on to the owning object.
 */
#include "game/units/BattleServices.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/mutation/MutationManager.h"
#include "game/necromancer/Player.h"
#include "game/projectile/Projectile.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/units/Unit.h"
#include "game/waves/WaveManager.h"

namespace game::battle {

// The braces fill MinionBonuses by position, so this order must match the struct's fields: health,
// damage, aspd, range, area, crit, life. Swapping two of the floats would still compile and
// silently mix up the bonuses. The empty braces keep the struct's defaults, multipliers of 1 and
// additions of 0.
MinionBonuses PlayerMinionBonuses() {
    const MutationManager* mm = MutationManager::Instance.get();
    if (mm == nullptr) return {};
    return {mm->bonusHealth(), mm->bonusDamage(), mm->bonusASPD(), mm->bonusRange(),
            mm->bonusArea(),   mm->bonusCrit(),   mm->bonusLife()};
}

const SO_Unit* MinionEvolution(BaseMinionType family) {
    const MutationManager* mm = MutationManager::Instance.get();
    return mm != nullptr ? mm->MinionEvolution(family) : nullptr;
}

void OfferMutations() {
    if (MutationManager* mm = MutationManager::Instance.get()) mm->PopulateMutationList();
}

// Tests and sets the flag in one call, so asking already uses up the claim. Call it only when the
// circle is really being made.
bool ClaimTutorialFirstCircle() {
    // While the tutorial's interface exists (a player who has not won the first battle yet)
    // and its sequence has seen no circle since it began.
    const GameManager* gm = GameManager::Instance.get();
    engine::GameObject* ui = gm != nullptr ? gm->TutorialUI.get() : nullptr;
    // The sequence is looked up on the interface object itself, and a missing manager, interface
    // or component all end in the same false.
    TutorialSequence* tutorial = ui != nullptr ? ui->GetComponent<TutorialSequence>() : nullptr;
    if (tutorial == nullptr || tutorial->firstCircleSummoned) return false;
    tutorial->firstCircleSummoned = true;
    return true;
}
const Unit* Boss() {
    const WaveManager* waves = WaveManager::Instance.get();
    return waves != nullptr ? waves->GetBoss() : nullptr;
}

// Null can mean either no wave manager or a manager whose point is unset, and callers cannot tell
// the two apart.
const engine::Transform* BossSpawnPoint() {
    const WaveManager* waves = WaveManager::Instance.get();
    return waves != nullptr ? waves->BossSpawnPoint.get() : nullptr;
}

// Counts list entries without looking at what they hold.
int BattleDataCount() {
    const WaveManager* waves = WaveManager::Instance.get();
    return waves != nullptr ? static_cast<int>(waves->EnemyBattleData.size()) : 0;
}

int EliteWaveCount() {
    const WaveManager* waves = WaveManager::Instance.get();
    return waves != nullptr ? static_cast<int>(waves->EliteWaves.size()) : 0;
}

const Unit* Overlord() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->GetOverlord() : nullptr;
}

const engine::Transform* OverlordSpawnPoint() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->OverlordSpawnPoint.get() : nullptr;
}

// Each axis is clamped on its own: with a left edge of -10 and a right edge of 10, x = 14 becomes
// 10 while y is unaffected. std::clamp needs left <= right and bottom <= top, otherwise its
// behaviour is undefined.
engine::Vector2 ClampToPlayArea(engine::Vector2 point) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) return point;
    return {std::clamp(point.x, gm->Boundary_Left, gm->Boundary_Right), std::clamp(point.y, gm->Boundary_Bot, gm->Boundary_Top)};
}

int MinionUpgradeLevel(const std::string& key) {
    Player* player = Player::Instance.get();
    return player != nullptr ? player->GetMinionUpgradeLevel(key) : 0;
}

int NecromancerLevel() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->level : 0;
}

void IncreaseEssence(float amount) {
    if (Player* player = Player::Instance.get()) player->IncreaseEssence(amount);
}

engine::GameObject* GraveyardObject() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->GraveyardObject.get() : nullptr;
}

// Any of the three singletons can lead to the log, so they are tried in turn and the first one
// present decides. The pointer refers to the log of that singleton's world and is not the caller's
// to delete.
engine::Log* GameLog() {
    if (Player* p = Player::Instance.get()) return &p->world().log();
    if (ObjectFactory* f = ObjectFactory::Instance.get()) return &f->world().log();
    if (GameManager* gm = GameManager::Instance.get()) return &gm->world().log();
    return nullptr;
}

// A null clip is dropped here, so units without a sound can call this unconditionally.
void PlaySFX(const engine::AudioClip* clip, float volume, int priority, int maxInstances, bool overwriteOldest) {
    if (clip == nullptr) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(clip, volume, priority, maxInstances, overwriteOldest);
}

void SpawnVFX(const VFX* vfx, engine::Vector2 position, float scale) {
    if (vfx == nullptr) return;
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->SpawnVFX(vfx, position, scale);
}

void SpawnVFX(const VFX* vfx, engine::Vector2 position, engine::Quaternion rotation, float scale) {
    if (vfx == nullptr) return;
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->SpawnVFX(vfx, position, rotation, scale);
}

// Null comes back without a prototype or a factory, so check the result before using it. The
// object is requested unrotated.
engine::GameObject* SpawnGeneric(const std::string& key, const engine::GameObject* prototype, engine::Vector2 position) {
    if (prototype == nullptr) return nullptr;
    ObjectFactory* f = ObjectFactory::Instance.get();
    return f != nullptr ? f->SpawnGeneric(key, prototype, position, engine::Quaternion::identity()) : nullptr;
}

// Hands the factory a template and a neutral rotation but no position, and returns null when
// either the template or the factory is absent.
Projectile* SpawnProjectile(const Projectile* prototype) {
    ObjectFactory* f = ObjectFactory::Instance.get();
    if (f == nullptr || prototype == nullptr) return nullptr;
    return f->SpawnProjectile(prototype, engine::Quaternion::identity());
}

bool HasObjectFactory() { return ObjectFactory::Instance.get() != nullptr; }

// Without a factory the unit is simply left as it is. The pointer is passed on unchecked.
void ReturnUnitToPool(Unit* unit) {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->AddUnitToPool(unit);
}

void ReturnProjectileToPool(Projectile* projectile) {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->AddProjectileToPool(projectile);
}

// Damage dealt while no statistics object exists is not kept for later.
void CountMinionDamage(const SO_Unit* data, float damage) {
    if (GameStats* s = GameStats::Instance.get()) s->UpdateMinionGameStats_DamageDealt(data, damage);
}

}  // namespace game::battle
