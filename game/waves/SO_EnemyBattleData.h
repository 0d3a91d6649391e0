#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class SO_Unit;
class SO_Wave;
class Wave;

// One wave slot of a battle: how long its wave runs, what may stop it early, and the
// alternative wave data of which one is drawn per battle. The battle data holds the designer's
// records; the wave manager copies them for each battle and fills in the run-time half (the
// drawn data and the wave built from it), so the data asset itself never changes.
struct WaveDataGroup {
    float Duration = 1.0f;                      // timeline seconds the wave runs once started
    int32_t StopThisWaveWhenWaveXStarts = -1;   // below 1: only the duration ends it
    float OverwriteStartTime = -1.0f;           // above -1: replaces the drawn data's start time
    std::vector<const SO_Wave*> WaveData;

    // ---- run time (not content) ----
    std::shared_ptr<Wave> wave;
    const SO_Wave* selectedWaveData = nullptr;

    // Draws the wave data and builds this battle's wave with the group's index. Without wave
    // data the slot stays empty (no wave).
    void Initialize(int index);
    // WaveData[r], r uniform in [0, count) from the battle's random generator; null when empty.
    const SO_Wave* GetRandomWaveData() const;

    static void Describe(engine::TypeBuilder<WaveDataGroup>& t);
};

// One battle: its boss, when the boss attacks and what it says, its waves, music and scenery.
class SO_EnemyBattleData : public engine::DataAsset {
public:
    const SO_Unit* Boss = nullptr;
    float BossMoveTime = 666.0f;  // "Boss will move towards player after this amount of seconds"
    std::string BossIntroMessage;
    std::string BossAttackMessage;
    bool ManualStartWave = false;  // the timeline waits for StartWave (the guided first battle)
    std::vector<game::WaveDataGroup> WaveDataGroup;
    const engine::AudioClip* BattleMusic = nullptr;
    const engine::GameObject* BattleGround = nullptr;

    static void Describe(engine::TypeBuilder<SO_EnemyBattleData>& t);
};

// The battles that are alternatives for one wanted level.
struct EnemyBattleDataGroup {
    std::vector<const SO_EnemyBattleData*> EnemyBattleDataList;

    static void Describe(engine::TypeBuilder<EnemyBattleDataGroup>& t);
};

}  // namespace game
