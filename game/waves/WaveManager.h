#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "game/units/UnitTypes.h"
#include "game/waves/SO_EnemyBattleData.h"

namespace engine {
class GameObject;
struct Sprite;
class SpriteRenderer;
class Transform;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_EliteWave;
class SO_Unit;
class UI_UnitCounter;
class Unit;

// The enemy's side of a battle. When the battle starts it picks the battle for the player's
// wanted level, builds one wave per wave data group, spawns the boss pinned at its spawn point
// and puts up the battle's scenery; once the timeline runs, a tick every second of game time
// advances the timeline clock (faster with each crisis step that has no unit), ticks every
// wave, fires the elite spawns of the crisis level and releases the boss at its move time.
// The boss's health bar follows its health; each evenly spaced threshold it falls through
// starts the next wave early. The boss's death during a battle hands over to the boss-death
// sequence, which wins the battle. Announcements fade in and out in one line.
class WaveManager : public engine::Behaviour {
public:
    inline static engine::Ref<WaveManager> Instance;

    // ---- designer fields (the scene sets them) ----
    engine::Ref<engine::Transform> BossSpawnPoint;
    engine::Ref<engine::ui::Slider> BossHealthBar;
    engine::Ref<engine::ui::Text> HealthBarName;
    engine::Ref<engine::ui::Text> HealthBarValue;
    const engine::GameObject* BossDeathTemplate = nullptr;  // carries the BossDeath component
    engine::Ref<engine::GameObject> BossDeathBlocker;
    std::vector<engine::Ref<engine::SpriteRenderer>> ArmySpawnRegions;
    std::vector<engine::Ref<engine::SpriteRenderer>> HeroSpawnRegions;
    engine::Ref<engine::ui::Text> WaveAnnouncementText;
    float AnnouncementShowDuration = 2.5f;
    float waveTickTime = 1.0f;
    std::vector<EnemyBattleDataGroup> EnemyBattleData;  // by wanted level
    std::vector<const SO_EliteWave*> EliteWaves;        // by crisis step
    engine::Ref<UI_UnitCounter> BalanceOfPowerBar;
    engine::Ref<engine::Transform> BattlefieldSpawnParent;

    // ---- run-time state ----
    int currWaveIndex = 0;  // -1 before any wave of the battle has started
    float currElapsedTime = 0.0f;
    bool isBossMoving = false;
    float bossMoveTime = 0.0f;
    bool isWaveInit = false;
    float currHealthThreshold = 0.0f;
    float healthThresholdDecrement = 0.0f;
    int currThreatLevel = 0;
    int crisisLevel = 0;
    float actualWaveTickTime = 1.0f;

    // The pool key the boss-death sequence is spawned under.
    static constexpr const char* kBossDeathKey = "BossDeath";
    // Between the boss's name and its message in an announcement.
    static constexpr const char* kMessageSeparator = ": \n ";

    const std::vector<WaveDataGroup>& waveDataGroupList() const { return *waveDataGroupList_; }
    std::vector<WaveDataGroup>& waveDataGroupList() { return *waveDataGroupList_; }
    const SO_EnemyBattleData* currBattleData() const { return currBattleData_; }
    const SO_Unit* bossData() const { return bossData_; }
    Unit* boss() const { return boss_.get(); }
    Unit* GetBoss() const { return boss_.get(); }
    engine::GameObject* battlefield() const { return battlefield_->get(); }
    // The announcement on screen now (empty when none has been shown).
    const std::string& currAnnouncement() const { return *announcement_; }

    // Sets up the battle of the player's wanted level and, unless it waits for the tutorial,
    // starts its timeline.
    void InitWave();
    // Starts the timeline: the tick, the boss's introduction and the battle's music. The tick
    // runs once however often this is called.
    void StartWave();
    void StopWaveManager();
    void SpawnEliteWave(int eliteWaveIndex);
    void SpawnBoss();
    void UpdateBossHealthBar();
    void CheckHealthThreshold(float newHealthPercent);
    void BossTakeDamage(Unit* unit, float damage, DamageTypes damageType);
    void BossDeath();
    void EnableBossMovement();
    // Shows the message in the announcement line at once (replacing whatever it showed),
    // fades it in, holds it and fades it out.
    void ShowAnnouncement(const std::string& message);
    void ShowWaveNotice(const std::string& message) { ShowAnnouncement(message); }

    // The timeline step with the first `crisis` elite entries on: waveTickTime plus one for
    // each of them that has no unit.
    static float TimelineStep(float waveTickTime, const std::vector<const SO_EliteWave*>& eliteWaves, int crisis);
    // The health bar's text: "hp / maxHP (p%)", each figure with no decimals.
    static std::string HealthText(float hp, float maxHP);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<WaveManager>& t);

private:
    engine::Routine Tick();
    engine::Routine Announce(std::string message);
    engine::Routine HideAnnouncement();
    // Moves the announcement's opacity toward `target` by the game time that passed since the
    // last step (a fade takes one second of game time); true once it is there.
    bool FadeStep(float target, float& lastTime);
    void SetAnnouncementAlpha(float alpha);
    float AnnouncementAlpha() const;
    // Stops listening to the boss's health and forgets it.
    void ForgetBoss();
    // The chosen necromancer's icon for the balance-of-power bar (none without one).
    const engine::Sprite* NecromancerIcon() const;

    engine::Transient<std::vector<WaveDataGroup>> waveDataGroupList_;
    const SO_EnemyBattleData* currBattleData_ = nullptr;
    const SO_Unit* bossData_ = nullptr;
    engine::Ref<Unit> boss_;
    engine::Transient<engine::Ref<engine::GameObject>> battlefield_;
    engine::Transient<engine::RoutineHandle> tick_;
    engine::Transient<engine::RoutineHandle> announce_;
    engine::Transient<std::string> announcement_;
};

}  // namespace game
