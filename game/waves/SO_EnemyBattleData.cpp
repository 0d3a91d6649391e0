/*
 * Declares the content fields of a battle and its wave slots, and turns a slot into a running
 * wave. Initialize draws one of the slot's alternatives through GetRandomWaveData and builds a
 * Wave from it with the slot's own duration, stop index and start time. It writes into the slot,
 * so it is meant for a battle's copy of the list.
 */
#include "game/waves/SO_EnemyBattleData.h"

#include "engine/content/FieldRange.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/units/SO_Unit.h"
#include "game/waves/SO_Wave.h"
#include "game/waves/Wave.h"
#include "game/waves/WaveManager.h"

namespace game {

void WaveDataGroup::Describe(engine::TypeBuilder<WaveDataGroup>& t) {
    t.Field("Duration", &WaveDataGroup::Duration).Range(engine::ranges::kSeconds)
        .Field("StopThisWaveWhenWaveXStarts", &WaveDataGroup::StopThisWaveWhenWaveXStarts).Range(-1, 1000)
        .Field("OverwriteStartTime", &WaveDataGroup::OverwriteStartTime).Range(-1, engine::ranges::kSeconds.max)
        .Field("WaveData", &WaveDataGroup::WaveData);
}

const SO_Wave* WaveDataGroup::GetRandomWaveData() const {
    if (WaveData.empty()) return nullptr;
    WaveManager* manager = WaveManager::Instance.get();
    // The random generator belongs to the manager's world, so without a manager the first
    // alternative is taken. A single alternative is returned without using up a random number.
    if (manager == nullptr || WaveData.size() == 1) return WaveData.front();
    return WaveData[static_cast<size_t>(manager->world().random().Range(0, static_cast<int>(WaveData.size())))];
}

void WaveDataGroup::Initialize(int index) {
    selectedWaveData = GetRandomWaveData();
    // Dropped before the check for missing data, so a slot that is set up again without data does
    // not keep its earlier wave.
    wave.reset();
    if (selectedWaveData == nullptr) return;
    wave = std::make_shared<Wave>(selectedWaveData, Duration, index, StopThisWaveWhenWaveXStarts, OverwriteStartTime);
}

void SO_EnemyBattleData::Describe(engine::TypeBuilder<SO_EnemyBattleData>& t) {
    t.Field("Boss", &SO_EnemyBattleData::Boss)
        .Field("BossMoveTime", &SO_EnemyBattleData::BossMoveTime).Range(engine::ranges::kSeconds)
        .Field("BossIntroMessage", &SO_EnemyBattleData::BossIntroMessage)
        .Field("BossAttackMessage", &SO_EnemyBattleData::BossAttackMessage)
        .Field("ManualStartWave", &SO_EnemyBattleData::ManualStartWave)
        .Field("WaveDataGroup", &SO_EnemyBattleData::WaveDataGroup)
        .Field("BattleMusic", &SO_EnemyBattleData::BattleMusic)
        .Field("BattleGround", &SO_EnemyBattleData::BattleGround);
}

void EnemyBattleDataGroup::Describe(engine::TypeBuilder<EnemyBattleDataGroup>& t) {
    t.Field("EnemyBattleDataList", &EnemyBattleDataGroup::EnemyBattleDataList);
}

}  // namespace game
