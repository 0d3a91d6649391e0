/*
 * Runs the enemy side of a battle from set-up to the boss's death. InitWave picks the battle,
 * builds its waves, spawns the boss and sets the timeline step. StartWave then starts Tick, which
 * once a game second ticks the waves, fires elite entries and frees the boss when its time comes.
 * Boss health events form a second path: they redraw the bar and may start a wave early. Both
 * paths meet in currWaveIndex, which the waves raise as they start. InitWave has to succeed before
 * StartWave does anything, and StopWaveManager ends the routines.
 */
#include "game/waves/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/presentation/StayInPlace.h"
#include "game/ui/UI_UnitCounter.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/BossDeath.h"
#include "game/waves/SO_EliteWave.h"
#include "game/waves/Wave.h"

namespace game {

void WaveManager::Describe(engine::TypeBuilder<WaveManager>& t) {
    t.Field("BossSpawnPoint", &WaveManager::BossSpawnPoint)
        .Field("BossHealthBar", &WaveManager::BossHealthBar)
        .Field("HealthBarName", &WaveManager::HealthBarName)
        .Field("HealthBarValue", &WaveManager::HealthBarValue)
        .Field("BossDeathTemplate", &WaveManager::BossDeathTemplate)
        .Field("BossDeathBlocker", &WaveManager::BossDeathBlocker)
        .Field("ArmySpawnRegions", &WaveManager::ArmySpawnRegions)
        .Field("HeroSpawnRegions", &WaveManager::HeroSpawnRegions)
        .Field("WaveAnnouncementText", &WaveManager::WaveAnnouncementText)
        .Field("AnnouncementShowDuration", &WaveManager::AnnouncementShowDuration).Range(engine::ranges::kSeconds)
        .Field("waveTickTime", &WaveManager::waveTickTime).Range(0, 100)
        .Field("EnemyBattleData", &WaveManager::EnemyBattleData)
        .Field("EliteWaves", &WaveManager::EliteWaves)
        .Field("BalanceOfPowerBar", &WaveManager::BalanceOfPowerBar)
        .Field("BattlefieldSpawnParent", &WaveManager::BattlefieldSpawnParent);
    // What the interface may call.
    t.Method("StartWave", &WaveManager::StartWave)
        .Method("ShowWaveNotice", &WaveManager::ShowWaveNotice);
}

// ---- hooks ------------------------------------------------------------------------------------

void WaveManager::Awake() { RegisterSingleton(this, Instance); }

void WaveManager::OnDestroy() { ClearSingleton(this, Instance); }

void WaveManager::Start() {
    SetAnnouncementAlpha(0.0f);
    if (engine::ui::Text* text = WaveAnnouncementText.get()) text->gameObject()->SetActive(false);
    // The regions are placement aids: drawn under everything if they are drawn at all.
    for (const auto* regions : {&ArmySpawnRegions, &HeroSpawnRegions}) {
        for (const engine::Ref<engine::SpriteRenderer>& r : *regions) {
            if (engine::SpriteRenderer* sprite = r.get()) sprite->sortingOrder = 0;
        }
    }
}

// ---- the battle's set-up ----------------------------------------------------------------------

float WaveManager::TimelineStep(float tickTime, const std::vector<const SO_EliteWave*>& eliteWaves, int crisis) {
    float step = tickTime;
    // The crisis level switches on that many entries from the front of the list; a level beyond
    // the end switches on the whole list.
    const int on = std::min(crisis, static_cast<int>(eliteWaves.size()));
    for (int i = 0; i < on; ++i) {
        const SO_EliteWave* e = eliteWaves[static_cast<size_t>(i)];
        // With a tick time of 1 and two entries without a unit among those switched on, the step
        // is 3: the timeline moves three seconds for each second of waiting.
        if (e != nullptr && e->UnitToSpawn == nullptr) step += 1.0f;
    }
    return step;
}

void WaveManager::InitWave() {
    engine::Log& log = world().log();
    const Player* player = Player::Instance.get();
    if (EnemyBattleData.empty()) {
        log.Warning("WaveManager has no EnemyBattleData: the battle has no enemy side");
        return;
    }
    const int last = static_cast<int>(EnemyBattleData.size()) - 1;
    // A wanted level past the end uses the last group: level 7 with five groups gives index 4.
    // Without a player the first group is used.
    const int wanted = std::clamp(player != nullptr ? player->GetActualWantedLevel() : 0, 0, last);
    crisisLevel = player != nullptr ? std::max(player->CrisisLevel, 0) : 0;

    const std::vector<const SO_EnemyBattleData*>& choices = EnemyBattleData[static_cast<size_t>(wanted)].EnemyBattleDataList;
    const SO_EnemyBattleData* battle = nullptr;
    if (choices.size() == 1) battle = choices.front();
    else if (!choices.empty()) battle = choices[static_cast<size_t>(world().random().Range(0, static_cast<int>(choices.size())))];
    if (battle == nullptr) {
        log.Warning(engine::Format("WaveManager: wanted level {0} has no battle, check EnemyBattleData!", wanted));
        return;
    }
    currBattleData_ = battle;

    // Set before any wave can start, because each start adds 1 and the stop indices and health
    // thresholds are compared with the result.
    currWaveIndex = -1;
    *waveDataGroupList_ = battle->WaveDataGroup;  // this battle's copy; the data asset stays as it is
    // Builds the waves, which look up WaveManager::Instance and copy its spawn regions, so both
    // have to be in place before this.
    for (size_t i = 0; i < waveDataGroupList_->size(); ++i) (*waveDataGroupList_)[i].Initialize(static_cast<int>(i));

    const size_t n = waveDataGroupList_->size();
    currThreatLevel = 0;
    // One slot is open from the beginning and the others share the health bar evenly: four slots
    // give thresholds at 0.75, 0.5 and 0.25.
    currHealthThreshold = n > 0 ? 1.0f - 1.0f / static_cast<float>(n) : 0.0f;
    healthThresholdDecrement = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;

    bossData_ = battle->Boss;
    if (engine::ui::Text* name = HealthBarName.get()) name->text = bossData_ != nullptr ? bossData_->Name : std::string();
    bossMoveTime = battle->BossMoveTime;
    // Needs bossData_ and the thresholds set above, since spawning fills the health bar, and that
    // already checks the health against the threshold.
    SpawnBoss();

    if (engine::GameObject* old = battlefield_->get()) engine::Destroy(old);
    *battlefield_ = nullptr;
    if (battle->BattleGround != nullptr) {
        *battlefield_ = gameObject()->scene().Instantiate(*battle->BattleGround, BattlefieldSpawnParent.get());
    }

    if (UI_UnitCounter* bar = BalanceOfPowerBar.get()) {
        bar->InitCounter(bossData_ != nullptr ? bossData_->UnitSprite : nullptr, NecromancerIcon());
    }

    // Has to be set before StartWave, which returns at once while it is false. With
    // ManualStartWave the battle stays in this state, boss in place and timeline at rest, until
    // StartWave is called.
    isWaveInit = true;
    actualWaveTickTime = TimelineStep(waveTickTime, EliteWaves, crisisLevel);
    if (!battle->ManualStartWave) StartWave();
}

const engine::Sprite* WaveManager::NecromancerIcon() const {
    const Player* player = Player::Instance.get();
    const SO_Necromancer* necromancer = player != nullptr ? player->necromancerData() : nullptr;
    return necromancer != nullptr ? necromancer->Icon : nullptr;
}

void WaveManager::StartWave() {
    if (!isWaveInit) return;
    // A second call while the timeline runs is ignored; two Tick routines would move it twice a
    // second and repeat the announcement.
    if (*tick_ && world().routines().IsRunning(*tick_)) return;
    *tick_ = StartRoutine(Tick());
    const std::string name = bossData_ != nullptr ? bossData_->Name : std::string();
    ShowAnnouncement(name + kMessageSeparator + (currBattleData_ != nullptr ? currBattleData_->BossIntroMessage : ""));
    if (GameManager* gm = GameManager::Instance.get()) {
        if (currBattleData_ != nullptr && currBattleData_->BattleMusic != nullptr) gm->PlayBGM(currBattleData_->BattleMusic);
    }
}

engine::Routine WaveManager::Tick() {
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        // The wait is one second of game time, but the timeline moves by the step from InitWave,
        // so a larger step brings waves, elites and the boss's attack sooner.
        currElapsedTime += actualWaveTickTime;
        // By index: a wave's spawns run code that could, in principle, reach the list.
        for (size_t i = 0; i < waveDataGroupList_->size(); ++i) {
            // A shared pointer of its own keeps the wave alive through its tick, even if the list
            // is changed meanwhile.
            std::shared_ptr<Wave> wave = (*waveDataGroupList_)[i].wave;
            if (wave) wave->TickWave(actualWaveTickTime);
        }
        const int on = std::min(crisisLevel, static_cast<int>(EliteWaves.size()));
        for (int i = 0; i < on; ++i) SpawnEliteWave(i);
        // Asked again on every tick past the move time; isBossMoving makes it take effect once.
        if (currElapsedTime >= bossMoveTime) EnableBossMovement();
        // Tested after the work and again after the wait, since StopWaveManager may clear the flag
        // during either, and a stopped battle must not get another tick.
        if (!isWaveInit) break;
        co_await engine::WaitForSeconds(1.0f);
        if (!isWaveInit) break;
    }
}

void WaveManager::StopWaveManager() {
    isWaveInit = false;
    currElapsedTime = 0.0f;
    isBossMoving = false;
    // A threshold of 0 makes CheckHealthThreshold return at once, so later changes of the boss's
    // health start no waves.
    currHealthThreshold = 0.0f;
    healthThresholdDecrement = 0.0f;
    if (engine::GameObject* blocker = BossDeathBlocker.get()) blocker->SetActive(false);
    // Ends the timeline and a running announcement. The handles are cleared as well, so that the
    // next StartWave does not find an old tick.
    StopAllRoutines();
    *tick_ = {};
    *announce_ = {};
    // No announcement is left half faded for the next battle's interface.
    SetAnnouncementAlpha(0.0f);
    if (engine::ui::Text* text = WaveAnnouncementText.get()) text->gameObject()->SetActive(false);
}

// ---- elite waves ------------------------------------------------------------------------------

void WaveManager::SpawnEliteWave(int eliteWaveIndex) {
    if (eliteWaveIndex < 0 || eliteWaveIndex >= static_cast<int>(EliteWaves.size())) return;
    const SO_EliteWave* elite = EliteWaves[static_cast<size_t>(eliteWaveIndex)];
    if (elite == nullptr || elite->UnitToSpawn == nullptr) return;
    // Compared by the timeline, not by ticks: with a step of 1 and an interval of 10 the entry
    // fires at 10, 20 and so on. With a step of 2 the timeline meets just the even seconds, so an
    // interval of 5 also fires at 10 and 20.
    const auto second = static_cast<long long>(std::floor(currElapsedTime));
    // An interval below 1 (the designers' -1) fires on every tick; no whole second divides by 0.
    if (elite->SpawnInterval >= 1 && second % elite->SpawnInterval != 0) return;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || ArmySpawnRegions.empty()) return;
    const int amount = std::min(elite->SpawnAmount, ObjectFactory::kMaxUnitsPerSpawn);
    for (int i = 0; i < amount; ++i) {
        // Drawn anew for each unit, so one firing is spread over the army regions.
        const int r = world().random().Range(0, static_cast<int>(ArmySpawnRegions.size()));
        const engine::Vector2 at = factory->GetRandomPointInRegion(ArmySpawnRegions[static_cast<size_t>(r)].get());
        factory->SpawnUnit(elite->UnitToSpawn, at, Prefixes::None);
    }
}

// ---- the boss ---------------------------------------------------------------------------------

void WaveManager::SpawnBoss() {
    // Takes this manager's listeners off the previous boss first; otherwise its health events
    // would still reach the new battle.
    ForgetBoss();
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || bossData_ == nullptr) {
        if (bossData_ == nullptr) world().log().Warning("WaveManager: the battle has no Boss, check SO_EnemyBattleData!");
        return;
    }
    engine::Vector2 at = engine::Vector2::zero();
    if (const engine::Transform* point = BossSpawnPoint.get()) at = {point->position().x, point->position().y};
    Unit* unit = factory->SpawnUnit(bossData_, at, Prefixes::None);
    if (unit == nullptr) return;
    boss_ = unit;
    // The boss is held in two ways, by the pin at its spawn position and by an agent that may not
    // move. EnableBossMovement has to undo both.
    if (StayInPlace* pin = unit->GetComponent<StayInPlace>()) {
        pin->originalPos = unit->transform()->position();
        pin->SetEnabled(true);
    }
    if (engine::PathAgent* agent = unit->pathAgent()) agent->canMove = false;
    if (HealthSystem* health = unit->Health) {
        health->OnDamageTaken.AddListener(this, [this](Unit* u, float d, DamageTypes t) { BossTakeDamage(u, d, t); });
        // Heals and changes of the maximum show on the bar too; they pass no threshold.
        health->OnHeal.AddListener(this, [this](float) { UpdateBossHealthBar(); });
        health->OnMaxHealthChanged.AddListener(this, [this](float) { UpdateBossHealthBar(); });
        health->OnDeath.AddListener(this, [this] { BossDeath(); });
    }
    // Fills the bar for the new boss now; otherwise it would keep its old value until the first
    // health event.
    UpdateBossHealthBar();
}

void WaveManager::ForgetBoss() {
    if (Unit* old = boss_.get()) {
        if (HealthSystem* health = old->Health) {
            health->OnDamageTaken.RemoveListeners(this);
            health->OnHeal.RemoveListeners(this);
            health->OnMaxHealthChanged.RemoveListeners(this);
            health->OnDeath.RemoveListeners(this);
        }
    }
    boss_ = nullptr;
}

void WaveManager::EnableBossMovement() {
    if (isBossMoving) return;
    Unit* unit = boss_.get();
    // Checked before the flag is set, so a boss that is missing, inactive or dead does not use up
    // the one announcement, and the next tick asks again.
    if (unit == nullptr || !unit->gameObject()->activeInHierarchy() || !unit->IsUnitAlive()) return;
    isBossMoving = true;
    if (StayInPlace* pin = unit->GetComponent<StayInPlace>()) pin->SetEnabled(false);
    if (engine::PathAgent* agent = unit->pathAgent()) agent->canMove = true;
    const std::string name = bossData_ != nullptr ? bossData_->Name : std::string();
    ShowAnnouncement(name + kMessageSeparator + (currBattleData_ != nullptr ? currBattleData_->BossAttackMessage : ""));
}

std::string WaveManager::HealthText(float hp, float maxHP) {
    // The killing blow leaves the health below 0 for a moment: the bar shows 0, never less.
    hp = std::max(hp, 0.0f);
    // A maximum of 0 counts as 0 percent instead of dividing by it. Health of 250 out of 1000
    // reads "250 / 1000 (25%)".
    const float p = maxHP > 0.0f ? hp / maxHP : 0.0f;
    return engine::Format("{0:F0} / {1:F0} ({2:F0}%)", hp, maxHP, p * 100.0f);
}

void WaveManager::UpdateBossHealthBar() {
    const Unit* unit = boss_.get();
    if (unit == nullptr || unit->Health == nullptr) return;
    const float hp = unit->Health->hp;
    const float maxHP = unit->Health->maxHP;
    const float p = maxHP > 0.0f ? hp / maxHP : 0.0f;
    if (engine::ui::Slider* bar = BossHealthBar.get()) bar->SetValue(std::clamp(p, 0.0f, 1.0f));
    if (engine::ui::Text* value = HealthBarValue.get()) value->text = HealthText(hp, maxHP);
    // Gets the share without the clamp used for the bar, so a killing blow arrives as 0 or less
    // and is turned away there.
    CheckHealthThreshold(p);
}

void WaveManager::CheckHealthThreshold(float newHealthPercent) {
    // One call passes one threshold at the most. With four slots, a blow from full health to 10
    // percent passes 0.75 and starts one wave at the most; the next call at that health passes
    // 0.5.
    if (newHealthPercent <= 0.0f || currHealthThreshold <= 0.0f || newHealthPercent > currHealthThreshold) return;
    currHealthThreshold -= healthThresholdDecrement;
    currThreatLevel += 1;
    const int n = static_cast<int>(waveDataGroupList_->size());
    // A wave is started early just when the timeline is behind: at threat level 1 with one wave
    // started (index 0), slot 1 starts now; with two started nothing happens. The upper bound
    // matters because repeated subtraction can leave the last threshold slightly above 0, and one
    // more crossing would then index past the list.
    if (currWaveIndex < currThreatLevel && currThreatLevel <= n - 1) {
        if (std::shared_ptr<Wave> wave = (*waveDataGroupList_)[static_cast<size_t>(currThreatLevel)].wave) wave->StartWave();
    }
}

void WaveManager::BossTakeDamage(Unit*, float, DamageTypes) { UpdateBossHealthBar(); }

void WaveManager::BossDeath() {
    Unit* unit = boss_.get();
    // Taken off first, so that a further death event from this boss does not run the sequence
    // twice.
    if (unit != nullptr && unit->Health != nullptr) unit->Health->OnDeath.RemoveListeners(this);
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->currGameState() != GameState::GameStart) return;
    // Read before ForgetBoss clears boss_, since the sequence has to appear where the boss fell.
    const engine::Vector3 where = unit != nullptr ? unit->transform()->position() : engine::Vector3{};
    ForgetBoss();
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory != nullptr && BossDeathTemplate != nullptr) {
        engine::GameObject* sequence =
            factory->SpawnGeneric(kBossDeathKey, BossDeathTemplate, {where.x, where.y}, engine::Quaternion::identity());
        if (sequence != nullptr) {
            // The class needs its namespace here, because inside WaveManager the plain name finds
            // the member function BossDeath.
            if (game::BossDeath* death = sequence->GetComponent<game::BossDeath>()) {
                death->Initialize(bossData_ != nullptr ? bossData_->UnitSprite : nullptr);
            }
        }
    } else {
        world().log().Warning("WaveManager has no BossDeathTemplate: the boss's death cannot end the battle");
    }
    // Stays active until StopWaveManager switches it off.
    if (engine::GameObject* blocker = BossDeathBlocker.get()) blocker->SetActive(true);
}

// ---- announcements ----------------------------------------------------------------------------

float WaveManager::AnnouncementAlpha() const {
    const engine::ui::Text* text = WaveAnnouncementText.get();
    // A missing text counts as fully faded, which lets HideAnnouncement finish without one.
    return text != nullptr ? text->color.a : 0.0f;
}

void WaveManager::SetAnnouncementAlpha(float alpha) {
    if (engine::ui::Text* text = WaveAnnouncementText.get()) text->color.a = alpha;
}

void WaveManager::ShowAnnouncement(const std::string& message) {
    *announcement_ = message;
    // Just one announcement may drive the text; two routines would pull its alpha in opposite
    // directions.
    if (*announce_) StopRoutine(*announce_);
    *announce_ = StartRoutine(Announce(message));
}

bool WaveManager::FadeStep(float target, float& lastTime) {
    const float now = world().time().time;
    const float step = std::max(now - lastTime, 0.0f);
    lastTime = now;
    const float alpha = AnnouncementAlpha();
    // Moves alpha by the seconds passed and stops exactly on the target: from 0.98 towards 1 with
    // 0.05 passed, min(1.03, 1) gives 1. That is why the exact comparison below can succeed.
    const float next = target > alpha ? std::min(alpha + step, target) : std::max(alpha - step, target);
    SetAnnouncementAlpha(next);
    return next == target;
}

// The message is taken by value because the routine outlives the call: its frame needs its own
// copy once the caller's string is gone.
engine::Routine WaveManager::Announce(std::string message) {
    engine::ui::Text* text = WaveAnnouncementText.get();
    if (text == nullptr) co_return;
    // Alpha is left as it is, so a message that replaces another one goes on from the brightness
    // already reached instead of blinking out.
    text->gameObject()->SetActive(true);
    text->text = message;
    // Faded by the game time that passed, one step a fixed step long at the most: a fade takes
    // a second of game time whatever the frame rate.
    const float fixedStep = world().time().fixedDeltaTime;
    float last = world().time().time;
    while (AnnouncementAlpha() < 1.0f) {
        co_await engine::WaitForSeconds(fixedStep);
        FadeStep(1.0f, last);
    }
    co_await engine::WaitForSeconds(AnnouncementShowDuration);
    // Waiting here makes the fade-out part of the announcement, which is not finished until the
    // text is hidden.
    co_await HideAnnouncement();
}

engine::Routine WaveManager::HideAnnouncement() {
    const float fixedStep = world().time().fixedDeltaTime;
    float last = world().time().time;
    while (AnnouncementAlpha() > 0.0f) {
        co_await engine::WaitForSeconds(fixedStep);
        FadeStep(0.0f, last);
    }
    // Looked up again, because the text may have gone away during the waits.
    if (engine::ui::Text* text = WaveAnnouncementText.get()) text->gameObject()->SetActive(false);
}

}  // namespace game
