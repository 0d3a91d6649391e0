#pragma once

// The enemy's side on a small battlefield: the combat world's singletons with a wave manager
// and its scene data (boss spawn point, one army and one hero region, the health bar and
// announcement texts), and helpers that build waves, formations and battles in code.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/presentation/StayInPlace.h"
#include "game/waves/ArmyFormationSpawner.h"
#include "game/waves/BossDeath.h"
#include "game/waves/SO_EliteWave.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/SO_Wave.h"
#include "game/waves/Wave.h"
#include "game/waves/WaveManager.h"
#include "tests/game/support/CombatWorld.h"

namespace wavetest {

using combattest::AttackKind;

struct WaveWorld : combattest::CombatWorld {
    game::WaveManager* waves = nullptr;
    engine::Transform* bossSpawn = nullptr;
    engine::SpriteRenderer* armyRegion = nullptr;
    engine::SpriteRenderer* heroRegion = nullptr;
    engine::ui::Slider* healthBar = nullptr;
    engine::ui::Text* bossName = nullptr;
    engine::ui::Text* healthValue = nullptr;
    engine::ui::Text* announcement = nullptr;
    engine::GameObject* blocker = nullptr;
    engine::Sprite regionSprite;  // 2 x 2 world units
    std::deque<game::SO_Wave> waveData;
    std::deque<game::SO_EnemyBattleData> battles;
    std::deque<game::SO_EliteWave> elites;

    explicit WaveWorld(uint64_t seed = 7) : CombatWorld(seed) {
        regionSprite.width = 32;
        regionSprite.height = 32;
        engine::GameObject* root = world.CreateGameObject("WaveManager");
        bossSpawn = world.CreateGameObject("Boss Spawn Point", root->transform())->transform();
        bossSpawn->SetPosition({0, 18, 0});
        armyRegion = Region("Army Region", {0, 14});
        heroRegion = Region("Hero Region", {-8, 12});
        healthBar = world.CreateGameObject("Boss Bar", root->transform())->AddComponent<engine::ui::Slider>();
        bossName = world.CreateGameObject("Boss Name", root->transform())->AddComponent<engine::ui::Text>();
        healthValue = world.CreateGameObject("Boss Health", root->transform())->AddComponent<engine::ui::Text>();
        announcement = world.CreateGameObject("Announcement", root->transform())->AddComponent<engine::ui::Text>();
        blocker = world.CreateGameObject("Blocker", root->transform());
        blocker->SetActive(false);
        waves = root->AddComponent<game::WaveManager>();
        waves->BossSpawnPoint = bossSpawn;
        waves->BossHealthBar = healthBar;
        waves->HealthBarName = bossName;
        waves->HealthBarValue = healthValue;
        waves->WaveAnnouncementText = announcement;
        waves->BossDeathBlocker = blocker;
        waves->ArmySpawnRegions = {armyRegion};
        waves->HeroSpawnRegions = {heroRegion};
        world.Frame(0.0);  // the manager's first frame
        world.log().Clear();
    }
    ~WaveWorld() { world.ResetScene(); }

    engine::SpriteRenderer* Region(const char* name, engine::Vector2 at) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = &regionSprite;
        return r;
    }

    // A boss type: an enemy that stands still unless released (StayInPlace on its template).
    game::SO_Unit& BossType(const std::string& key, float health = 1000.0f) {
        game::SO_Unit& boss = Type(key, game::kEnemyLayer, AttackKind::Instant);
        boss.Health = health;
        boss.MoveSpeed = 2.0f;
        auto& proto = TemplateOf(boss);
        proto.gameObject()->AddComponent<game::StayInPlace>()->SetEnabled(false);
        return boss;
    }

    // A formation of `points` spawn points in a row, one unit apart, spawning `unit`.
    game::ArmyFormationSpawner* Formation(const std::string& key, const game::SO_Unit* unit, int points,
                                          float interval = 0.0f) {
        auto* f = Make<game::ArmyFormationSpawner>(key);
        f->UnitToSpawn = unit;
        f->SpawnInterval = interval;
        for (int i = 0; i < points; ++i) {
            engine::GameObject* p = library.CreateGameObject("Point " + std::to_string(i), f->transform());
            p->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
            game::ArmyFormationSpawner::SpawnData d;
            d.SpawnPoint = p->transform();
            f->SpawnInfo.push_back(d);
        }
        return f;
    }

    game::SO_Wave& WaveData(const game::ArmyFormationSpawner* army, float start, int startCap, int maxCap,
                            float rampTime, int cost, float interval = 5.0f, game::ArmyType type = game::ArmyType::Regular) {
        game::SO_Wave& w = waveData.emplace_back();
        w.ArmyToSpawn = army;
        w.WaveStartTime = start;
        w.StartingPopCap = startCap;
        w.MaxPopCap = maxCap;
        w.TimeToReachMaxPop = rampTime;
        w.PopCost = cost;
        w.SpawnInterval = interval;
        w.Type = type;
        return w;
    }

    game::WaveDataGroup Group(const game::SO_Wave* data, float duration = 1000.0f, int stopIndex = -1) {
        game::WaveDataGroup g;
        g.Duration = duration;
        g.StopThisWaveWhenWaveXStarts = stopIndex;
        if (data != nullptr) g.WaveData = {data};
        return g;
    }

    game::SO_EnemyBattleData& Battle(const game::SO_Unit* boss, std::vector<game::WaveDataGroup> groups = {}) {
        game::SO_EnemyBattleData& b = battles.emplace_back();
        b.Boss = boss;
        b.WaveDataGroup = std::move(groups);
        return b;
    }

    game::SO_EliteWave& Elite(const game::SO_Unit* unit, int amount, int interval) {
        game::SO_EliteWave& e = elites.emplace_back();
        e.UnitToSpawn = unit;
        e.SpawnAmount = amount;
        e.SpawnInterval = interval;
        return e;
    }

    // The wave manager's battles: one group per wanted level, each listing its alternatives.
    void SetBattles(const std::vector<std::vector<const game::SO_EnemyBattleData*>>& byLevel) {
        waves->EnemyBattleData.clear();
        for (const auto& alternatives : byLevel) waves->EnemyBattleData.push_back({alternatives});
    }

    // Sets up the battle of a wanted level (and crisis level) as the battle start does.
    void Init(int wanted = 0, int crisis = 0) {
        player->WantedLevel = wanted;
        player->CrisisLevel = crisis;
        waves->InitWave();
    }

    // Frames of one fixed step each for the given game seconds (the tick resumes after them).
    void RunSeconds(float seconds) { Run(seconds); }

    // Enemy units of a type key alive on the field.
    int Alive(const std::string& key) {
        int n = 0;
        for (game::Unit* u : world.scene().FindObjectsOfType<game::Unit>()) {
            if (u->UnitData != nullptr && u->UnitData->Key == key && u->gameObject()->activeInHierarchy()) ++n;
        }
        return n;
    }
    game::Wave* WaveAt(size_t i) { return waves->waveDataGroupList()[i].wave.get(); }
};

}  // namespace wavetest
